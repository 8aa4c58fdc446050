// The floor for start-up measurements: the least a Qt Widgets program showing what the game shows
// at start can do. One window of the game's size with a menu bar holding one menu, twelve
// 110x110 buttons each showing the card back read and decoded from the game's own picture file,
// two text lines in the game's bold sans-serif fonts and two captioned buttons, standing where
// the game's do. No settings, no sound, no timers, no window icon, no translations.
//
// With --no-text it is the older floor: the twelve icon buttons alone, no menu and no text, so no
// font is ever loaded.
//
// Usage: bench-floor [--no-text] [--size WIDTHxHEIGHT] [--data FOLDER]

#include "FloorWindow.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <cstdio>

namespace {

QFont BoldSans(qreal pointSize) {
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // The game's window: a 529x501 board below a menu bar whose height depends on the font.
    // The start-up bench passes the size it measured on the game's window.
    QSize size(529, 501);
    QString data = QStringLiteral(PAIRLUME_BENCH_DATA);
    bool text = true;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--no-text")) {
            text = false;
        } else if (i + 1 < args.size() && args[i] == QLatin1String("--size")) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() == 2) {
                size = QSize(wh[0].toInt(), wh[1].toInt());
            }
        } else if (i + 1 < args.size() && args[i] == QLatin1String("--data")) {
            data = args[++i];
        }
    }

    QMainWindow window;
    QWidget* board = pairlume::bench::SetUpFloorWindow(window, QStringLiteral("Floor"), text);
    window.setFixedSize(size);

    const QString back = data + QStringLiteral("/CardBack.b");
    for (int i = 0; i < 12; ++i) {
        auto* button = new QPushButton(board);
        button->setGeometry(16 + 128 * (i % 4), 16 + 128 * (i / 4), 110, 110);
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
    if (text) {
        // The game's two status lines (13.5 and 8.25 pt bold) and its two commands (13.5 pt
        // bold), with the texts the game shows at start.
        auto* message =
            new QLabel(QStringLiteral("Hello, Tav.  Try to find matching cards."), board);
        message->setGeometry(16, 400, 497, 41);
        message->setFont(BoldSans(13.5));
        message->setWordWrap(true);
        auto* clock = new QLabel(board); // the game's clock line is empty until the first card
        clock->setGeometry(16, 448, 209, 41);
        clock->setFont(BoldSans(8.25));
        clock->setWordWrap(true);
        auto* quit = new QPushButton(QStringLiteral("Quit"), board);
        quit->setGeometry(240, 448, 129, 41);
        quit->setFont(BoldSans(13.5));
        auto* newGame = new QPushButton(QStringLiteral("New Game"), board);
        newGame->setGeometry(384, 448, 129, 41);
        newGame->setFont(BoldSans(13.5));
    }
    window.show();
    return QApplication::exec();
}
