// The main window over its controls: pictures, colours, texts, timers, layout and commands.
#include "QtFixtures.h"
#include "WindowLayout.h"

#include <QAction>
#include <QLabel>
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

QColor TextColor(QLabel* label) { return label->palette().color(QPalette::WindowText); }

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
    EXPECT_EQ(window->lblStatus(0)->text(), QStringLiteral("Hello, Tav.  Try to find matching cards."));
    EXPECT_EQ(window->lblStatus(1)->text(), QString());
    EXPECT_EQ(window->board()->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_EQ(TextColor(window->lblStatus(0)), QColor(255, 255, 0));
    EXPECT_EQ(TextColor(window->lblStatus(1)), QColor(255, 255, 0));
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_TRUE(window->cmdButton(card)->isEnabled()) << card;
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(0)) << card;
        EXPECT_EQ(window->cmdButton(card)->accessibleDescription(), QStringLiteral("face down"));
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

TEST_F(MainWindowTest, FoundPairStaysFaceUpUnalteredAndDisabled) {
    Click(2);
    EXPECT_EQ(CentreColor(window->cmdButton(2)), StandInColor(3));
    EXPECT_EQ(window->cmdButton(2)->accessibleDescription(), QStringLiteral("Drop"));
    Click(Partner(2));
    for (int card : {2, Partner(2)}) {
        EXPECT_FALSE(window->cmdButton(card)->isEnabled());
        // Shown through the disabled picture, in its own colours rather than greyed.
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(3)) << card;
        EXPECT_EQ(window->cmdButton(card)->accessibleDescription(), QStringLiteral("Drop"));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->timer(GameTimer::turndownTimer)->isActive(); },
                                10000));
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->timer(GameTimer::Timer1)->isActive(); },
                                10000));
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
    EXPECT_EQ(window->lblStatus(0)->text(), QStringLiteral("Hello, Tav.  Try to find matching cards."));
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

TEST_F(MainWindowTest, MissingPictureIsReportedWithFileAndCause) {
    QFile::remove(media.path("Card4.b"));
    window->cmdNewGame()->click();
    ASSERT_FALSE(fatalErrors.isEmpty());
    EXPECT_TRUE(fatalErrors.first().contains(media.path("Card4.b")));
    EXPECT_TRUE(fatalErrors.first().contains(QStringLiteral("file not found")));
}

} // namespace
} // namespace pairlume::testing
