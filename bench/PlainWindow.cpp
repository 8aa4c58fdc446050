// The plain floor for start-up measurements: a Qt Widgets window of the game's size with a menu
// bar holding one menu, twelve 110x110 buttons whose 100x100 icons are painted in memory (no
// file is read or decoded), and two labels in the application's default font. No settings, no
// sound, no timers, no window icon, no translations, no font of its own.
//
// It is what any Qt program showing a board of icon buttons must pay at least; the floor with
// text (Floor.cpp) adds what the game's own look costs: the card back read and decoded from its
// file, and the game's bold fonts in two sizes.
//
// Usage: bench-plain-window [--size WIDTHxHEIGHT]

#include "FloorWindow.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);

    // The start-up bench passes the size it measured on the game's window.
    QSize size(529, 501);
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--size")) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() == 2) {
                size = QSize(wh[0].toInt(), wh[1].toInt());
            }
        }
    }

    QMainWindow window;
    QWidget* board = pairlume::bench::SetUpFloorWindow(window, QStringLiteral("Plain"), true);
    window.setFixedSize(size);

    for (int i = 0; i < 12; ++i) {
        auto* button = new QPushButton(board);
        button->setGeometry(16 + 128 * (i % 4), 16 + 128 * (i / 4), 110, 110);
        button->setIconSize(QSize(100, 100));
        // Each icon painted on its own, as a card back would be: a coloured square with a disc.
        QPixmap picture(100, 100);
        picture.fill(QColor(0, 0, 160));
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(240, 200, 0));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(20, 20, 60, 60));
        painter.end();
        button->setIcon(QIcon(picture));
    }
    auto* message = new QLabel(QStringLiteral("Hello, Tav.  Try to find matching cards."), board);
    message->setGeometry(16, 400, 497, 41);
    auto* clock = new QLabel(QStringLiteral("0:00"), board);
    clock->setGeometry(16, 448, 209, 41);

    window.show();
    return QApplication::exec();
}
