// The main window over its controls: pictures, colours, texts, timers, layout and commands.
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

TEST_F(MainWindowTest, TimersHaveTheirIntervals) {
    EXPECT_EQ(window->timer(GameTimer::Timer1)->interval(), 300);
    EXPECT_EQ(window->timer(GameTimer::turndownTimer)->interval(), 800);
    EXPECT_EQ(window->timer(GameTimer::elapsedTimer)->interval(), 1000);
    EXPECT_EQ(window->timer(GameTimer::VicDanceTimer)->interval(), 100);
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

TEST_F(MainWindowTest, MismatchTurnsBackByItself) {
    Click(0);
    Click(1);
    EXPECT_EQ(CentreColor(window->cmdButton(1)), StandInColor(2));
    EXPECT_TRUE(window->timer(GameTimer::turndownTimer)->isActive());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window->timer(GameTimer::turndownTimer)->isActive(); }, 10000));
    for (int card : {0, 1}) {
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(0)) << card;
        EXPECT_TRUE(window->cmdButton(card)->isEnabled());
    }
    EXPECT_EQ(sound.calls.last(), QStringLiteral("play ") + media.path("Sdown.w"));
}

TEST_F(MainWindowTest, ClockLineCountsWhileTheGameRuns) {
    Click(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->lblStatus(1)->text().isEmpty(); }, 10000));
    EXPECT_EQ(window->lblStatus(1)->text(), QStringLiteral("Elapsed time: 1 seconds."));
}

TEST_F(MainWindowTest, FlashTogglesColoursThenStopsOnBlue) {
    Click(0);
    Click(Partner(0));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return window->board()->palette().color(QPalette::Window) == QColor(255, 255, 0); },
        10000));
    EXPECT_EQ(TextColor(window->lblStatus(0)), QColor(64, 64, 0));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !window->timer(GameTimer::Timer1)->isActive(); }, 10000));
    EXPECT_EQ(window->GetBoardColor(), Blue);
    EXPECT_EQ(TextColor(window->lblStatus(1)), QColor(255, 255, 0));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->cmdButton(0)->isEnabled(); }, 15000));
    EXPECT_EQ(sound.calls.filter(QStringLiteral("Svic.w")).size(), 2);
    EXPECT_EQ(window->lblStatus(0)->text(),
              QStringLiteral("Hello, Tav.  Try to find matching cards."));
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(0)) << card;
    }
}

TEST_F(MainWindowTest, RunningTimerIsNotRestartedWhenEnabledAgain) {
    window->SetTimerEnabled(GameTimer::elapsedTimer, true);
    QTest::qWait(600);
    const int remaining = window->timer(GameTimer::elapsedTimer)->remainingTime();
    window->SetTimerEnabled(GameTimer::elapsedTimer, true);
    EXPECT_LE(window->timer(GameTimer::elapsedTimer)->remainingTime(), remaining);
}

TEST_F(MainWindowTest, DisablingFromItsOwnTickStopsTheTimer) {
    QTimer* timer = window->timer(GameTimer::VicDanceTimer);
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, [&] {
        ++ticks;
        window->SetTimerEnabled(GameTimer::VicDanceTimer, false);
    });
    window->SetTimerEnabled(GameTimer::VicDanceTimer, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
    QTest::qWait(350);
    EXPECT_EQ(ticks, 1);
}

TEST_F(MainWindowTest, GetBoardColorReturnsWhatWasSet) {
    for (Color c : {Yellow, DarkOlive, Color{1, 2, 3}, Blue}) {
        window->SetBoardColor(c);
        EXPECT_EQ(window->GetBoardColor(), c);
    }
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
    EXPECT_EQ(window->board()->size(), QSize(529, 501));
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    const int left[] = {16, 144, 272, 400};
    const int top[] = {16, 144, 272};
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_EQ(window->cmdButton(card)->geometry(),
                  QRect(left[card % 4], top[card / 4], 110, 110))
            << card;
        EXPECT_EQ(window->cmdButton(card)->text(), QString());
        EXPECT_EQ(window->cmdButton(card)->accessibleName(),
                  QStringLiteral("Card %1").arg(card + 1));
    }
    EXPECT_EQ(window->lblStatus(0)->geometry(), QRect(16, 400, 497, 41));
    EXPECT_EQ(window->lblStatus(1)->geometry(), QRect(16, 448, 209, 41));
    EXPECT_EQ(window->cmdExit()->geometry(), QRect(240, 448, 129, 41));
    EXPECT_EQ(window->cmdNewGame()->geometry(), QRect(384, 448, 129, 41));
    EXPECT_EQ(window->cmdExit()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(window->cmdNewGame()->text(), QStringLiteral("New Game"));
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

TEST_F(MainWindowTest, MenuHoldsNewGamePreferencesAndExitWithoutShortcuts) {
    auto* menu = qobject_cast<QMenu*>(window->menuNewGame()->parent());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&File"));
    QStringList entries;
    for (QAction* action : menu->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        EXPECT_TRUE(action->shortcut().isEmpty());
    }
    EXPECT_EQ(entries, QStringList({QStringLiteral("&New Game"), QStringLiteral("-"),
                                    QStringLiteral("&Preferences..."), QStringLiteral("-"),
                                    QStringLiteral("&Exit")}));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 10000));
    EXPECT_EQ(heard, QStringList{QStringLiteral("No match. Cards turned back.")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->lblStatus(1)->text().isEmpty(); }, 5000));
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 10000));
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

TEST_F(MainWindowTest, NoTimerFiresAfterTheWindowIsClosed) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    Click(0);
    Click(Partner(0)); // a flash and the clock now run
    Click(1);
    Click(2); // and a turn-back waits
    window->close();
    const qsizetype sounds = sound.calls.size();
    const QString clock = window->lblStatus(1)->text();
    const Color board = window->GetBoardColor();
    QTest::qWait(1500);
    EXPECT_EQ(sound.calls.size(), sounds);
    EXPECT_EQ(window->lblStatus(1)->text(), clock);
    EXPECT_EQ(window->GetBoardColor(), board);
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
