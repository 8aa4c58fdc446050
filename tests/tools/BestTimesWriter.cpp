// One running copy of the game's best times, driven a line at a time, so that a test can make two
// copies load, win and save in any order it likes.
//
//   pairlume-best-times-writer FILE
//
// Loads FILE and prints "loaded N". Then, for each line read:
//   add PLAYER MS MINUTE   adds a game of MS milliseconds, won MINUTE minutes after a fixed
//                          moment; prints "added"
//   save                   saves; prints "saved N" (the games the table shows) or "unsaved N",
//                          then one line for each problem told
//   hold                   takes the file's lock, as a copy does while it writes, and keeps it;
//                          prints "held" or "not held"
//   release                lets the lock go; prints "released"
#include "records/BestTimesStore.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pairlume-best-times-writer FILE\n");
        return 2;
    }
    pairlume::BestTimesStore store(QString::fromLocal8Bit(argv[1]));
    store.Load();
    std::cout << "loaded " << store.table().games().size() << std::endl;
    pairlume::CarefulFile::Lock held;
    const QDateTime epoch =
        QDateTime::fromString(QStringLiteral("2026-12-16T20:00:00Z"), Qt::ISODate);
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "add") {
            std::string player;
            qint64 ms = 0;
            int minute = 0;
            words >> player >> ms >> minute;
            store.Add({ms, 9, QString::fromStdString(player), epoch.addSecs(60 * minute)});
            std::cout << "added" << std::endl;
        } else if (command == "hold") {
            held = pairlume::CarefulFile(QString::fromLocal8Bit(argv[1])).TakeLock();
            std::cout << (held.held() ? "held" : "not held") << std::endl;
        } else if (command == "release") {
            held = {};
            std::cout << "released" << std::endl;
        } else if (command == "save") {
            store.Save();
            std::cout << (store.HasUnsavedGames() ? "unsaved " : "saved ")
                      << store.table().games().size() << std::endl;
            for (const QString& problem : store.TakeProblems()) {
                std::cout << problem.toStdString() << std::endl;
            }
        }
    }
    return 0;
}
