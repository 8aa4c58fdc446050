// The main window over its controls: pictures, colours, texts, timers, layout and commands.
#include "LayoutChecks.h"
#include "QtFixtures.h"
#include "SpokenNews.h"
#include "desktop/Announcer.h"
#include "window/WindowLayout.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

namespace pairlume::testing {
namespace {

constexpr std::array<int, CardCount> Deal = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};

QImage ShownImage(QPushButton* button) {
    const QIcon::Mode mode = button->isEnabled() ? QIcon::Normal : QIcon::Disabled;
    return button->icon().pixmap(Layout::CardPicture, 1.0, mode).toImage();
}

QColor CentreColor(QPushButton* button) {
    const QImage image = ShownImage(button);
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QColor TextColor(QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

class MainWindowTest : public MainWindowFixture {
protected:
    void SetUp() override {
        ScriptDeal(Deal);
        MainWindowFixture::SetUp();
        window->Load();
    }
    void Click(int card) { window->cmdButton(card)->click(); }
    // Delivers one tick of the timer at once, as its timeout would.
    void Tick(GameTimer t) {
        ASSERT_TRUE(QMetaObject::invokeMethod(window->timer(t), "timeout", Qt::DirectConnection));
    }
    // Card c's partner in the scripted deal.
    static int Partner(int c) { return c < 6 ? c + 6 : c - 6; }
};

TEST_F(MainWindowTest, StartsWithTwelveBacksOnBlueAndTheGreeting) {
    EXPECT_TRUE(fatalErrors.isEmpty());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Welcome to Pairlume!"));
    EXPECT_EQ(window->lblStatus(0)->text(),
              QStringLiteral("Hello, Tav.  Try to find matching cards."));
    EXPECT_EQ(window->lblStatus(1)->text(), QString());
    EXPECT_EQ(window->board()->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(TextColor(window->lblStatus(0)), QColor(255, 255, 0));
    EXPECT_EQ(TextColor(window->lblStatus(1)), QColor(255, 255, 0));
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_TRUE(window->cmdButton(card)->isEnabled()) << card;
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(0)) << card;
        EXPECT_EQ(window->board()->description(window->cmdButton(card)),
                  QStringLiteral("face down"));
    }
    for (GameTimer t : {GameTimer::Timer1, GameTimer::turndownTimer, GameTimer::elapsedTimer,
                        GameTimer::VicDanceTimer}) {
        EXPECT_FALSE(window->timer(t)->isActive());
    }
    EXPECT_EQ(sound.calls, QStringList({QStringLiteral("stop"),
                                        QStringLiteral("play ") + media.path("Sstart.w")}));
}

TEST_F(MainWindowTest, PlayerNameIsShownAsPlainText) {
    names.stored = true;
    names.value = "<b>x</b><img src=/etc/passwd>";
    window->cmdNewGame()->click();
    EXPECT_EQ(window->lblStatus(0)->textFormat(), Qt::PlainText);
    EXPECT_EQ(window->lblStatus(0)->text(),
              QStringLiteral("Hello, <b>x</b><img src=/etc/passwd>.  Try to find matching cards."));
}

TEST_F(MainWindowTest, HugeNameGivesTheLabelOnlyWhatItCanShow) {
    names.stored = true;
    names.value = std::string(5 * 1024 * 1024, 'x');
    window->cmdNewGame()->click();
    const QString shown = window->lblStatus(0)->text();
    EXPECT_LE(shown.size(), frmMain::MaxStatusCharacters + 1);
    // What fits on the line is unchanged: the greeting and the start of the name.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Hello, ") + QString(400, QLatin1Char('x'))));
    // An ordinary greeting is never cut.
    names.value = std::string(300, 'y');
    window->cmdNewGame()->click();
    EXPECT_TRUE(
        window->lblStatus(0)->text().endsWith(QStringLiteral(".  Try to find matching cards.")));
}

// A text too long for its line wraps at a word boundary onto the line below, within the box.
TEST_F(MainWindowTest, StatusLinesWrapAtWordBoundaries) {
    names.stored = true;
    names.value = "Bartholomew Quillsworth";
    window->cmdNewGame()->click();
    window->SetStatusText(1, "Elapsed time: 12 seconds, and then a few more words.");
    for (int line : {0, 1}) {
        SCOPED_TRACE(line);
        QLabel* label = window->lblStatus(line);
        EXPECT_TRUE(label->wordWrap());
        const QImage shown = window->board()->grab(label->geometry()).toImage();
        // Yellow text on blue: where the ink is, row by row.
        const int lineHeight = label->fontMetrics().lineSpacing();
        int firstLineRight = -1;
        bool secondLineInk = false;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 128 && c.blue() < 128) {
                    if (y < lineHeight) {
                        firstLineRight = std::max(firstLineRight, x);
                    } else {
                        secondLineInk = true;
                    }
                }
            }
        }
        EXPECT_TRUE(secondLineInk);
        // Not cut at the right edge in the middle of a word.
        EXPECT_GT(firstLineRight, 0);
        EXPECT_LT(firstLineRight, shown.width() - label->fontMetrics().averageCharWidth());
    }
}

TEST_F(MainWindowTest, FoundPairStaysFaceUpUnalteredAndDisabled) {
    Click(2);
    EXPECT_EQ(CentreColor(window->cmdButton(2)), StandInColor(3));
    EXPECT_EQ(window->board()->description(window->cmdButton(2)), QStringLiteral("Drop"));
    Click(Partner(2));
    for (int card : {2, Partner(2)}) {
        EXPECT_FALSE(window->cmdButton(card)->isEnabled());
        // Shown through the disabled picture, in its own colours rather than greyed.
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(3)) << card;
        // Read as found, with its face, not merely as unavailable.
        EXPECT_EQ(window->board()->description(window->cmdButton(card)),
                  QStringLiteral("Drop, found"));
    }
    EXPECT_TRUE(window->timer(GameTimer::Timer1)->isActive());
    EXPECT_TRUE(window->timer(GameTimer::elapsedTimer)->isActive());
    EXPECT_EQ(sound.calls.last(), QStringLiteral("play ") + media.path("Snd3.w"));
}

TEST_F(MainWindowTest, WonGameDancesThenDealsAnewByItself) {
    for (int c = 0; c < 6; ++c) {
        Click(c);
        Click(Partner(c));
    }
    EXPECT_EQ(window->lblStatus(0)->text(), QStringLiteral("Great job, Tav  Have a nice day."));
    EXPECT_TRUE(window->timer(GameTimer::VicDanceTimer)->isActive());
    EXPECT_FALSE(window->timer(GameTimer::elapsedTimer)->isActive());
    ScriptDeal(Deal);
    // The dance timer's own ticks, as many as the dance takes, deal the next game.
    int ticks = 0;
    while (window->timer(GameTimer::VicDanceTimer)->isActive() && ticks < 100) {
        Tick(GameTimer::VicDanceTimer);
        ++ticks;
    }
    EXPECT_EQ(ticks, 25) << "two laps of twelve, then the deal";
    EXPECT_EQ(sound.calls.filter(QStringLiteral("Svic.w")).size(), 2);
    EXPECT_EQ(window->lblStatus(0)->text(),
              QStringLiteral("Hello, Tav.  Try to find matching cards."));
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_TRUE(window->cmdButton(card)->isEnabled()) << card;
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(0)) << card;
    }
}

// Each of the window's timers: its interval, started by the game when its moment comes, and its
// tick reaching the right rule, seen in what the window shows. The ticks are delivered at once,
// so no test waits on a clock; the rules behind each tick are PlayTest's.
struct TimerCase {
    const char* label;
    GameTimer timer;
    int intervalMs;
    void (*before)(frmMain& window); // plays until the timer runs
    void (*afterTick)(frmMain& window, const RecordingSoundOutput& sound,
                      const StandInMedia& media);
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.label;
}

class TimerWiringTest : public MainWindowTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerWiringTest, RunsAtItsIntervalAndItsTickDoesItsJob) {
    const TimerCase& c = GetParam();
    c.before(*window);
    QTimer* timer = window->timer(c.timer);
    ASSERT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), c.intervalMs);
    EXPECT_FALSE(timer->isSingleShot());
    Tick(c.timer);
    c.afterTick(*window, sound, media);
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerWiringTest,
    ::testing::Values(
        // The flash after a pair: each tick toggles board and lines, the second back to blue.
        TimerCase{"Flash", GameTimer::Timer1, 300,
                  [](frmMain& w) {
                      w.cmdButton(0)->click();
                      w.cmdButton(6)->click();
                  },
                  [](frmMain& w, const RecordingSoundOutput&, const StandInMedia&) {
                      EXPECT_EQ(w.board()->palette().color(QPalette::Window), QColor(255, 255, 0));
                      EXPECT_EQ(TextColor(w.lblStatus(0)), QColor(64, 64, 0));
                      EXPECT_EQ(TextColor(w.lblStatus(1)), QColor(64, 64, 0));
                      ASSERT_TRUE(QMetaObject::invokeMethod(w.timer(GameTimer::Timer1), "timeout",
                                                            Qt::DirectConnection));
                      EXPECT_EQ(w.board()->palette().color(QPalette::Window), QColor(0, 0, 255));
                      EXPECT_EQ(TextColor(w.lblStatus(0)), QColor(255, 255, 0));
                      EXPECT_EQ(TextColor(w.lblStatus(1)), QColor(255, 255, 0));
                  }},
        // A mismatch: the tick turns both cards back, with their sound, and stops itself.
        TimerCase{"TurnBack", GameTimer::turndownTimer, 800,
                  [](frmMain& w) {
                      w.cmdButton(0)->click();
                      w.cmdButton(1)->click();
                  },
                  [](frmMain& w, const RecordingSoundOutput& sound, const StandInMedia& media) {
                      for (int card : {0, 1}) {
                          EXPECT_EQ(CentreColor(w.cmdButton(card)), StandInColor(0)) << card;
                          EXPECT_TRUE(w.cmdButton(card)->isEnabled()) << card;
                      }
                      EXPECT_EQ(sound.calls.last(),
                                QStringLiteral("play ") + media.path("Sdown.w"));
                      EXPECT_FALSE(w.timer(GameTimer::turndownTimer)->isActive());
                  }},
        // The clock, from the first card on.
        TimerCase{"Clock", GameTimer::elapsedTimer, 1000,
                  [](frmMain& w) { w.cmdButton(0)->click(); },
                  [](frmMain& w, const RecordingSoundOutput&, const StandInMedia&) {
                      EXPECT_EQ(w.lblStatus(1)->text(), QStringLiteral("Elapsed time: 1 seconds."));
                      EXPECT_TRUE(w.timer(GameTimer::elapsedTimer)->isActive());
                  }},
        // The victory dance: the first tick gives the second card its back.
        TimerCase{"VictoryDance", GameTimer::VicDanceTimer, 100,
                  [](frmMain& w) {
                      for (int c = 0; c < 6; ++c) {
                          w.cmdButton(c)->click();
                          w.cmdButton(c + 6)->click();
                      }
                  },
                  [](frmMain& w, const RecordingSoundOutput&, const StandInMedia&) {
                      EXPECT_EQ(CentreColor(w.cmdButton(0)), StandInColor(1));
                      EXPECT_EQ(CentreColor(w.cmdButton(1)), StandInColor(0));
                      EXPECT_EQ(CentreColor(w.cmdButton(2)), StandInColor(3));
                      EXPECT_FALSE(w.cmdButton(1)->isEnabled());
                  }}),
    [](const ::testing::TestParamInfo<TimerCase>& p) { return p.param.label; });

// What a game shows and plays from its first pair to the next deal, with every flash tick and
// every dance tick delivered at once.
struct PlayedGame {
    QList<QColor> boardShown;    // at each flash tick
    QList<QColor> linesShown;    // both lines' text, at each flash tick
    QList<bool> rulesSetYellow;  // what the rules set, at each flash tick
    QList<bool> flashRunning;    // after each flash tick
    bool cardBackDanced = false; // a found card showed its back before the deal
    bool facesStayed = true;     // every card showed its face until the deal
    int danceTicks = 0;
    QStringList sounds;
    QStringList messages;
};

class MotionTest : public MainWindowTest {
protected:
    void FlashTick(PlayedGame& g) {
        Tick(GameTimer::Timer1);
        g.boardShown << window->board()->palette().color(QPalette::Window);
        g.linesShown << TextColor(window->lblStatus(0)) << TextColor(window->lblStatus(1));
        g.rulesSetYellow << (window->GetBoardColor() == Yellow);
        g.flashRunning << window->timer(GameTimer::Timer1)->isActive();
    }
    PlayedGame PlayFromFirstPairToNextDeal() {
        PlayedGame g;
        sound.calls.clear();
        Click(0);
        Click(Partner(0));
        for (int tick = 0; tick < 5; ++tick) {
            FlashTick(g);
        }
        for (int c = 1; c < 6; ++c) {
            Click(c);
            Click(Partner(c));
        }
        g.messages << window->lblStatus(0)->text();
        ScriptDeal(Deal);
        while (window->timer(GameTimer::VicDanceTimer)->isActive() && g.danceTicks < 100) {
            FlashTick(g); // the flash runs on through the victory
            Tick(GameTimer::VicDanceTimer);
            ++g.danceTicks;
            if (!window->cmdButton(0)->isEnabled()) { // not dealt yet
                for (int card = 0; card < CardCount; ++card) {
                    const QColor shown = CentreColor(window->cmdButton(card));
                    g.cardBackDanced = g.cardBackDanced || shown == StandInColor(0);
                    g.facesStayed =
                        g.facesStayed && shown == StandInColor(Deal.at(static_cast<size_t>(card)));
                }
            }
        }
        g.messages << window->lblStatus(0)->text();
        g.sounds = sound.calls;
        return g;
    }
};

TEST_F(MotionTest, ReducedMotionKeepsTheWindowStillAndEverythingElseAsItWas) {
    const PlayedGame moving = PlayFromFirstPairToNextDeal();
    window->SetReducedMotion(true);
    const PlayedGame still = PlayFromFirstPairToNextDeal();

    // Without it the window flashes and a card back runs along the row.
    EXPECT_TRUE(moving.boardShown.contains(QColor(255, 255, 0)));
    EXPECT_TRUE(moving.linesShown.contains(QColor(64, 64, 0)));
    EXPECT_TRUE(moving.cardBackDanced);
    // With it the window stays blue with yellow lines, and the faces stay.
    EXPECT_EQ(still.boardShown, QList<QColor>(still.boardShown.size(), QColor(0, 0, 255)));
    EXPECT_EQ(still.linesShown, QList<QColor>(still.linesShown.size(), QColor(255, 255, 0)));
    EXPECT_FALSE(still.cardBackDanced);
    EXPECT_TRUE(still.facesStayed);
    // The rules toggle, stop the flash, dance, sound and deal at the same ticks either way.
    EXPECT_EQ(still.rulesSetYellow, moving.rulesSetYellow);
    EXPECT_EQ(still.flashRunning, moving.flashRunning);
    EXPECT_EQ(still.danceTicks, moving.danceTicks);
    EXPECT_EQ(still.sounds, moving.sounds);
    EXPECT_EQ(still.messages, moving.messages);
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(0)) << "dealt anew: " << card;
    }
}

TEST_F(MotionTest, ChangeDuringAFlashShowsAtOnce) {
    Click(0);
    Click(Partner(0));
    Tick(GameTimer::Timer1); // the rules turn the window yellow
    window->SetReducedMotion(true);
    EXPECT_EQ(window->board()->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(TextColor(window->lblStatus(0)), QColor(255, 255, 0));
    EXPECT_EQ(window->GetBoardColor(), Yellow);
    window->SetReducedMotion(false);
    EXPECT_EQ(window->board()->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(TextColor(window->lblStatus(1)), QColor(64, 64, 0));
}

TEST_F(MainWindowTest, RunningTimerIsNotRestartedWhenEnabledAgain) {
    QTimer* clock = window->timer(GameTimer::elapsedTimer);
    window->SetTimerEnabled(GameTimer::elapsedTimer, true);
    // Long enough for a restart to show: the time left would then be the whole interval again.
    QTest::qWait(50);
    const int remaining = clock->remainingTime();
    ASSERT_TRUE(clock->isActive());
    ASSERT_LT(remaining, clock->interval());
    window->SetTimerEnabled(GameTimer::elapsedTimer, true);
    EXPECT_TRUE(clock->isActive()); // a stopped timer's -1 would pass the next check
    EXPECT_LE(clock->remainingTime(), remaining);
}

// The board's layout by its properties: twelve square cards in three rows of four in reading
// order, the picture within each card, the status lines and commands below, nothing outside the
// board or on top of another control, every caption whole.
TEST_F(MainWindowTest, ControlsLieOnTheBoardApartAndReadable) {
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_EQ(window->centralWidget(), window->board());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);

    QList<QWidget*> controls;
    for (int card = 0; card < CardCount; ++card) {
        SCOPED_TRACE(card);
        QPushButton* button = window->cmdButton(card);
        controls << button;
        EXPECT_EQ(button->width(), button->height());
        EXPECT_EQ(button->size(), window->cmdButton(0)->size());
        EXPECT_EQ(button->text(), QString());
        EXPECT_EQ(button->accessibleName(), QStringLiteral("Card %1").arg(card + 1));
        // The picture shows whole, inside the button's frame.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->iconSize().width(), contents.width());
        EXPECT_LE(button->iconSize().height(), contents.height());
        // Row by row, left to right, rows and columns aligned.
        const QPushButton* first = window->cmdButton(card % 4);
        const QPushButton* rowStart = window->cmdButton(card - card % 4);
        EXPECT_EQ(button->x(), first->x());
        EXPECT_EQ(button->y(), rowStart->y());
        if (card % 4 > 0) {
            EXPECT_GT(button->x(), window->cmdButton(card - 1)->geometry().right());
        }
        if (card >= 4) {
            EXPECT_GT(button->y(), window->cmdButton(card - 4)->geometry().bottom());
        }
    }
    controls << window->lblStatus(0) << window->lblStatus(1) << window->cmdExit()
             << window->cmdNewGame();
    ExpectInsideAndApart(window->board(), controls);
    // The message line spans the board below the cards; the clock and the commands share the
    // line below it, Quit before New Game.
    const QRect lastCard = window->cmdButton(CardCount - 1)->geometry();
    EXPECT_GT(window->lblStatus(0)->y(), lastCard.bottom());
    EXPECT_GT(window->lblStatus(1)->y(), window->lblStatus(0)->y());
    EXPECT_EQ(window->cmdExit()->y(), window->lblStatus(1)->y());
    EXPECT_EQ(window->cmdNewGame()->y(), window->lblStatus(1)->y());
    EXPECT_LT(window->cmdExit()->x(), window->cmdNewGame()->x());

    EXPECT_EQ(window->cmdExit()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(window->cmdNewGame()->text(), QStringLiteral("New Game"));
    ExpectCaptionFits(window->cmdExit());
    ExpectCaptionFits(window->cmdNewGame());
    ExpectTextFits(window->lblStatus(0));
    for (QWidget* w :
         {static_cast<QWidget*>(window->lblStatus(0)), static_cast<QWidget*>(window->cmdExit()),
          static_cast<QWidget*>(window->cmdNewGame())}) {
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 13.5);
        EXPECT_TRUE(w->font().bold());
    }
    EXPECT_DOUBLE_EQ(window->lblStatus(1)->font().pointSizeF(), 8.25);
    EXPECT_TRUE(window->lblStatus(1)->font().bold());
    EXPECT_EQ(window->cmdNewGame()->palette().color(QPalette::Button), QColor(255, 255, 0));
    EXPECT_EQ(window->cmdExit()->palette().color(QPalette::Button), QColor(255, 255, 0));
}

// The File menu by keyboard, as a player without a mouse uses it: Alt+F opens it, and each
// entry's access key does that entry's job. No entry has a shortcut of its own.
TEST_F(MainWindowTest, FileMenuEntriesWorkByTheirAccessKeys) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const auto openFileMenu = [this]() -> QMenu* {
        QTest::keyClick(window.get(), Qt::Key_F, Qt::AltModifier);
        QMenu* menu = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 5000);
        EXPECT_TRUE(opened) << "Alt+F opened no menu";
        return menu;
    };

    QMenu* menu = openFileMenu();
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
    EXPECT_EQ(entries, QStringList({QStringLiteral("&New Game"), QStringLiteral("P&ause"),
                                    QStringLiteral("-"), QStringLiteral("&Sounds"),
                                    QStringLiteral("&Preferences..."), QStringLiteral("-"),
                                    QStringLiteral("&Exit")}));

    // New Game: a card turned a moment ago is face down again.
    menu->close();
    Click(0);
    ASSERT_EQ(window->game().record().pickState, 1);
    // Pause and Sounds: checked while on, off and on again by their keys.
    QTest::keyClick(openFileMenu(), Qt::Key_A);
    EXPECT_TRUE(window->isPaused());
    EXPECT_TRUE(window->menuPause()->isChecked());
    QTest::keyClick(openFileMenu(), Qt::Key_A);
    EXPECT_FALSE(window->isPaused());
    EXPECT_TRUE(window->menuSounds()->isChecked());
    QTest::keyClick(openFileMenu(), Qt::Key_S);
    EXPECT_FALSE(window->menuSounds()->isChecked());
    QTest::keyClick(openFileMenu(), Qt::Key_S);
    EXPECT_TRUE(window->menuSounds()->isChecked());
    ScriptDeal(Deal);
    QTest::keyClick(openFileMenu(), Qt::Key_N);
    EXPECT_EQ(window->game().record().pickState, 0);
    EXPECT_EQ(CentreColor(window->cmdButton(0)), StandInColor(0));

    QTest::keyClick(openFileMenu(), Qt::Key_P);
    ASSERT_NE(window->options(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window->options()));
    window->options()->close();

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(openFileMenu(), Qt::Key_E);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, TellsAScreenReaderEachEventOnceAndGivesTheFocusBackAfterTheWin) {
    SpokenNews news(window->announcer());
    QStringList& heard = news.heard;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The greeting of the first deal waits until the window is there to be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 5000));
    EXPECT_EQ(heard, QStringList{QStringLiteral("Hello, Tav.  Try to find matching cards.")});
    heard.clear();

    Click(0);
    Click(0);
    Click(0);
    Click(1);
    EXPECT_EQ(heard, (QStringList{QStringLiteral("Sun"), QStringLiteral("Face down."),
                                  QStringLiteral("Sun"), QStringLiteral("Leaf")}));
    heard.clear();
    // Clicks on show are ignored, and so is the clock: neither says anything.
    Click(2);
    EXPECT_TRUE(heard.isEmpty());
    Tick(GameTimer::turndownTimer);
    EXPECT_EQ(heard, QStringList{QStringLiteral("No match. Cards turned back.")});
    Tick(GameTimer::elapsedTimer);
    ASSERT_FALSE(window->lblStatus(1)->text().isEmpty());
    EXPECT_EQ(heard.size(), 1);
    heard.clear();

    for (int card = 0; card < 6; ++card) {
        window->cmdButton(card)->setFocus();
        Click(card);
        Click(Partner(card));
    }
    const QStringList pairs = {QStringLiteral("Sun"),  QStringLiteral("Leaf"),
                               QStringLiteral("Drop"), QStringLiteral("Heart"),
                               QStringLiteral("Star"), QStringLiteral("Moon")};
    ASSERT_EQ(heard.size(), 12);
    for (int face = 0; face < 6; ++face) {
        EXPECT_EQ(heard[2 * face], pairs[face]);
        EXPECT_EQ(heard[2 * face + 1],
                  face < 5 ? pairs[face] + QStringLiteral(", pair found.")
                           : QStringLiteral("Moon, pair found. Great job, Tav  Have a nice day."));
    }
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_TRUE(window->board()->description(window->cmdButton(card)).endsWith(", found"))
            << card;
    }
    // Every card disabled: the board keeps the focus. The next deal gives it back to the cards.
    EXPECT_EQ(window->focusWidget(), window->board());
    heard.clear();
    // The dance says nothing until its end deals the next game.
    for (int ticks = 0; window->timer(GameTimer::VicDanceTimer)->isActive() && ticks < 100;
         ++ticks) {
        EXPECT_TRUE(heard.isEmpty()) << ticks;
        Tick(GameTimer::VicDanceTimer);
    }
    EXPECT_EQ(heard,
              QStringList{QStringLiteral("New game. Hello, Tav.  Try to find matching cards.")});
    EXPECT_EQ(window->focusWidget(), window->cmdButton(0));
}

TEST_F(MainWindowTest, SaysNothingWithoutAScreenReader) {
    ASSERT_FALSE(QAccessible::isActive());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    int told = 0;
    QObject::connect(window->announcer(), &Announcer::told, window.get(), [&told] { ++told; });
    Click(0);
    // The message is kept, but no notification is ever shown.
    EXPECT_EQ(window->announcer()->message(), QStringLiteral("Sun"));
    EXPECT_EQ(told, 0);
}

TEST_F(MainWindowTest, FocusStartsOnTheFirstCardAndWalksTheCardsThenQuitThenNewGame) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(QApplication::focusWidget(), window->cmdButton(0));
    // A found pair drops out of the keyboard order.
    Click(1);
    Click(Partner(1));
    window->cmdButton(0)->setFocus();
    QList<QWidget*> order;
    for (int step = 0; step < 12; ++step) {
        order << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QList<QWidget*> expected;
    for (int card = 0; card < CardCount; ++card) {
        if (card != 1 && card != Partner(1)) {
            expected << window->cmdButton(card);
        }
    }
    expected << window->cmdExit() << window->cmdNewGame();
    EXPECT_EQ(order, expected);
}

// Neither window offers to maximise, and a request to maximise it (as Qt's own title bar on
// Wayland makes) leaves it as it was.
TEST_F(MainWindowTest, FixedSizeWindowsAreNeverMaximised) {
    window->show();
    frmOptions options(names, [](const QUrl&) { return true; });
    options.Load();
    for (QWidget* w : std::initializer_list<QWidget*>{window.get(), &options}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        const QSize size = w->size();
        w->showMaximized();
        EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(w->size(), size);
    }
}

// Space, Return and the keypad's Enter each press the focused button.
TEST_F(MainWindowTest, SpaceReturnAndEnterPressTheFocusedButton) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        window->cmdNewGame()->setFocus();
        QTest::keyClick(window->cmdNewGame(), key, modifiers);
        EXPECT_EQ(window->game().record().pickState, 0);
        window->cmdButton(0)->setFocus();
        QTest::keyClick(window->cmdButton(0), key, modifiers);
        EXPECT_EQ(CentreColor(window->cmdButton(0)), StandInColor(1));
        EXPECT_EQ(window->game().record().pickState, 1);
    }
    // A held Return presses once; Return with Ctrl or Alt presses nothing.
    QSignalSpy clicks(window->cmdButton(1), &QPushButton::clicked);
    window->cmdButton(1)->setFocus();
    QTest::keyPress(window->cmdButton(1), Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window->cmdButton(1), &repeat);
    QTest::keyRelease(window->cmdButton(1), Qt::Key_Return);
    QTest::keyClick(window->cmdButton(1), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(window->cmdButton(1), Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(clicks.count(), 1);

    window->cmdExit()->setFocus();
    QTest::keyClick(window->cmdExit(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
}

// Mid-game: a pair found and flashing, a mismatch on show, the clock running.
void MidGame(frmMain& w) {
    w.cmdButton(0)->click();
    w.cmdButton(6)->click();
    w.cmdButton(1)->click();
    w.cmdButton(2)->click();
}

TEST_F(MainWindowTest, NewGameButtonAndMenuEntryDoTheSame) {
    struct Snapshot {
        QStringList pictures;
        QList<bool> enabled;
        QList<bool> timers;
        QStringList texts;
        QColor board;
        bool operator==(const Snapshot&) const = default;
    };
    auto snapshot = [this] {
        Snapshot s;
        for (int card = 0; card < CardCount; ++card) {
            s.enabled << window->cmdButton(card)->isEnabled();
            s.pictures << window->board()->description(window->cmdButton(card));
        }
        for (GameTimer t : {GameTimer::Timer1, GameTimer::turndownTimer, GameTimer::elapsedTimer,
                            GameTimer::VicDanceTimer}) {
            s.timers << window->timer(t)->isActive();
        }
        s.texts << window->windowTitle() << window->lblStatus(0)->text()
                << window->lblStatus(1)->text();
        s.board = window->board()->palette().color(QPalette::Window);
        return s;
    };
    MidGame(*window);
    ScriptDeal(Deal);
    window->cmdNewGame()->click();
    const Snapshot byButton = snapshot();
    MidGame(*window);
    ScriptDeal(Deal);
    window->menuNewGame()->trigger();
    EXPECT_TRUE(snapshot() == byButton);
    EXPECT_EQ(byButton.timers, QList<bool>({false, false, false, false}));
    EXPECT_EQ(byButton.enabled, QList<bool>(CardCount, true));
}

TEST_F(MainWindowTest, QuitAndExitCloseTheWindow) {
    for (QAction* exit : {static_cast<QAction*>(nullptr), window->menuExit()}) {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        exit ? exit->trigger() : window->cmdExit()->click();
        EXPECT_FALSE(window->isVisible());
    }
}

TEST_F(MainWindowTest, NoTimerRunsAfterTheWindowIsClosed) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Click(0);
    Click(Partner(0)); // a flash and the clock now run
    Click(1);
    Click(2); // and a turn-back waits
    for (GameTimer t : {GameTimer::Timer1, GameTimer::turndownTimer, GameTimer::elapsedTimer}) {
        ASSERT_TRUE(window->timer(t)->isActive());
    }
    window->close();
    // A stopped timer never fires: nothing more can sound, count or flash.
    for (GameTimer t : {GameTimer::Timer1, GameTimer::turndownTimer, GameTimer::elapsedTimer,
                        GameTimer::VicDanceTimer}) {
        EXPECT_FALSE(window->timer(t)->isActive()) << static_cast<int>(t);
    }
}

TEST_F(MainWindowTest, MissingPictureIsReportedWithFileAndCause) {
    QFile::remove(media.path("Card4.b"));
    window->cmdNewGame()->click();
    ASSERT_FALSE(fatalErrors.isEmpty());
    EXPECT_TRUE(fatalErrors.first().contains(media.path("Card4.b")));
    EXPECT_TRUE(fatalErrors.first().contains(QStringLiteral("file not found")));
}

} // namespace
} // namespace pairlume::testing
