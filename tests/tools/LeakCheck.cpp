// Deals many games in the real main window, as the player does with New Game, turning two cards
// in each and now and then opening and closing the options dialog and the Best Times window; every
// twentieth game is played to its end through the window's buttons with the real timers running,
// so the turn-back, the flash, the clock, the dance, the win's write on its own thread and the
// next deal all run their handlers. Then it tears everything down. Built with AddressSanitizer, its
// leak checker reports at exit whatever was not freed, so a leak of the window, the rules, the
// timers' work or the dialog shows up multiplied by the number of games.
//
//   pairlume-leak-check <media folder> <games>
#include "game/ClockSeededRandom.h"
#include "media/StreamSoundOutput.h"
#include "options/PlayerNameStore.h"
#include "records/BestTimesStore.h"
#include "window/frmBestTimes.h"
#include "window/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using pairlume::GameTimer;

// Generous: each of these comes within 2.5 s on an idle machine.
constexpr int WaitMs = 30000;

bool WaitFor(const char* what, const std::function<bool()>& done) {
    if (QTest::qWaitFor(done, WaitMs)) {
        return true;
    }
    std::fprintf(stderr, "timed out waiting for %s\n", what);
    return false;
}

// One game from the deal to the next deal, clicked through the card buttons: a mismatch left to
// turn back, the first pair's flash and a tick of the clock waited out, then the other pairs and
// the whole victory dance.
bool PlayWonGame(pairlume::frmMain& window) {
    const pairlume::GameRecord& record = window.game().record();
    auto running = [&window](GameTimer timer) { return window.timer(timer)->isActive(); };
    std::map<std::string, std::vector<int>> cardsOfFace;
    for (int card = 0; card < pairlume::CardCount; ++card) {
        cardsOfFace[record.cardFace.at(static_cast<size_t>(card))].push_back(card);
    }
    int other = 1;
    while (record.cardFace.at(static_cast<size_t>(other)) == record.cardFace[0]) {
        ++other;
    }
    window.cmdButton(0)->click();
    window.cmdButton(other)->click();
    if (!WaitFor("a mismatch to turn back", [&] { return !running(GameTimer::turndownTimer); })) {
        return false;
    }
    bool first = true;
    for (const auto& [face, cards] : cardsOfFace) {
        window.cmdButton(cards.at(0))->click();
        window.cmdButton(cards.at(1))->click();
        if (first && !WaitFor("the flash to end and the clock to tick", [&] {
                return !running(GameTimer::Timer1) && record.elapsedSeconds >= 1;
            })) {
            return false;
        }
        first = false;
    }
    if (record.pairsFound != pairlume::FaceCount || !running(GameTimer::VicDanceTimer)) {
        std::fprintf(stderr, "the game was not won: %d pairs found\n", record.pairsFound);
        return false;
    }
    return WaitFor("the dance to deal the next game",
                   [&] { return !running(GameTimer::VicDanceTimer) && record.pairsFound == 0; });
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <media folder> <games>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int games = std::atoi(argv[2]);
    // The player's own settings and best times stay untouched.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QTemporaryDir data;
    QApplication app(argc, argv);

    pairlume::StreamSoundOutput sound;
    pairlume::PlayerNameStore names;
    pairlume::ClockSeededRandom random;
    pairlume::BestTimesStore bestTimes(data.filePath(QStringLiteral("best-times.json")));
    bool failed = false;
    int won = 0;
    {
        pairlume::frmMain window(
            QString::fromLocal8Bit(argv[1]), sound, names, random,
            [&failed](const QString& message) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(message));
                failed = true;
            },
            &bestTimes);
        window.Load();
        window.show();
        for (int game = 0; game < games && !failed; ++game) {
            window.cmdNewGame()->click();
            if (game % 20 == 10) {
                failed = !PlayWonGame(window);
                won += failed ? 0 : 1;
                continue;
            }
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
            } else if (game % 20 == 15) {
                // Opened, then asked for again: the window on show fills itself anew.
                window.menuBestTimes()->trigger();
                window.menuBestTimes()->trigger();
                QApplication::processEvents();
                if (window.bestTimesWindow()) {
                    window.bestTimesWindow()->close();
                }
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            QApplication::processEvents();
        }
        // One game left open with the options dialog and the Best Times window showing: closing
        // the window must free all three.
        window.menuPreferences()->trigger();
        window.menuBestTimes()->trigger();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    // Every win reached the file.
    pairlume::BestTimesStore reread(bestTimes.filePath());
    reread.Load();
    const auto kept = static_cast<int>(reread.table().games().size());
    if (kept != won) {
        std::fprintf(stderr, "%d games won, %d kept in the file\n", won, kept);
        failed = true;
    }
    std::printf("dealt %d games, %d of them played to the end with the real timers and kept\n",
                games, won);
    return failed ? 1 : 0;
}
