// Deals many games in the real main window, as the player does with New Game, turning two cards
// in each and now and then opening and closing the options dialog; then tears everything down.
// Built with AddressSanitizer, its leak checker reports at exit whatever was not freed, so a
// leak of the window, the rules or the dialog shows up multiplied by the number of games.
//
//   pairlume-leak-check <media folder> <games>
#include "ClockSeededRandom.h"
#include "PlayerNameStore.h"
#include "SoundPlayer.h"
#include "frmMain.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <media folder> <games>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int games = std::atoi(argv[2]);
    QApplication app(argc, argv);
    // The player's own settings stay untouched.
    QTemporaryDir config;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());

    pairlume::StreamSoundOutput sound;
    pairlume::PlayerNameStore names;
    pairlume::ClockSeededRandom random;
    bool failed = false;
    {
        pairlume::frmMain window(QString::fromLocal8Bit(argv[1]), sound, names, random,
                                 [&failed](const QString& message) {
                                     std::fprintf(stderr, "%s\n", qUtf8Printable(message));
                                     failed = true;
                                 });
        window.Load();
        window.show();
        for (int game = 0; game < games && !failed; ++game) {
            window.cmdNewGame()->click();
            // Two cards: a pair (flash) or a mismatch (the turn-back timer), both cut off by the
            // next deal.
            window.cmdButton(game % 12)->click();
            window.cmdButton((game + 5) % 12)->click();
            if (game % 20 == 0) {
                window.menuPreferences()->trigger();
                QApplication::processEvents();
                if (window.options()) {
                    window.options()->close();
                }
                // The closed dialog deletes itself later; outside an event loop only this runs it.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            QApplication::processEvents();
        }
        // One game left open with the options dialog showing: closing the window must free both.
        window.menuPreferences()->trigger();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    std::printf("dealt %d games\n", games);
    return failed ? 1 : 0;
}
