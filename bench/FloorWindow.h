#pragma once

// The frame both start-up floors share: a main window titled `title` whose central widget is a
// board of the game's size, with the game's File menu when `withMenu`.

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QWidget>

namespace pairlume::bench {

inline QWidget* SetUpFloorWindow(QMainWindow& window, const QString& title, bool withMenu) {
    window.setWindowTitle(title);
    auto* board = new QWidget(&window);
    board->setFixedSize(529, 501);
    window.setCentralWidget(board);
    if (withMenu) {
        QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&File"));
        menu->addAction(QStringLiteral("&New Game"));
        menu->addSeparator();
        menu->addAction(QStringLiteral("&Preferences..."));
        menu->addSeparator();
        menu->addAction(QStringLiteral("&Exit"));
    }
    return board;
}

} // namespace pairlume::bench
