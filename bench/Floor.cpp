// The floor for start-up measurements: the least a Qt Widgets program showing the game's board
// can do. One window of the game's size with twelve 110x110 buttons, each showing the card back
// read and decoded from the game's own picture file, as the game does at start. No menu, no
// text, no settings, no sound, no timers.
//
// Usage: bench-floor [--size WIDTHxHEIGHT] [--data FOLDER]
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // The game's window: a 529x501 board below a menu bar whose height depends on the font.
    // The start-up bench passes the size it measured on the game's window.
    QSize size(529, 501);
    QString data = QStringLiteral(PAIRLUME_BENCH_DATA);
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[i + 1].split(QLatin1Char('x'));
            if (wh.size() == 2) {
                size = QSize(wh[0].toInt(), wh[1].toInt());
            }
        } else if (args[i] == QLatin1String("--data")) {
            data = args[i + 1];
        }
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(size);
    const int top = size.height() - 501; // where the game's board starts below its menu bar
    const QString back = data + QStringLiteral("/CardBack.b");
    for (int i = 0; i < 12; ++i) {
        auto* button = new QPushButton(&window);
        button->setGeometry(16 + 128 * (i % 4), top + 16 + 128 * (i / 4), 110, 110);
        button->setIconSize(QSize(100, 100));
        // Through QImage, not QPixmap(path): that one keeps a process-wide cache by file name,
        // and the floor would then decode one picture where the game decodes twelve.
        const QPixmap picture = QPixmap::fromImage(QImage(back));
        if (picture.isNull()) {
            std::fprintf(stderr, "bench-floor: cannot load %s\n", qUtf8Printable(back));
            return 1;
        }
        button->setIcon(QIcon(picture));
    }
    window.show();
    return QApplication::exec();
}
