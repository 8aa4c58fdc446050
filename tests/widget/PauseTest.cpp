// Pausing a game: what the clock line, the cards, the timers and the kept time do across a pause,
// in each state a game can be in, with the timers driven by ticks and the kept time by a clock of
// the test's own.
#include "QtFixtures.h"
#include "SpokenNews.h"
#include "window/WindowLayout.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace pairlume::testing {
namespace {

constexpr std::array<int, CardCount> Deal = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
constexpr std::array<GameTimer, 4> AllTimers = {GameTimer::Timer1, GameTimer::turndownTimer,
                                                GameTimer::elapsedTimer, GameTimer::VicDanceTimer};
const QString PauseNotice = QStringLiteral("Paused: press P or click a card to go on.");

QColor CentreColor(QPushButton* button) {
    const QIcon::Mode mode = button->isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QImage image = button->icon().pixmap(Layout::CardPicture, 1.0, mode).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class PauseFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        ScriptDeal(Deal);
        MainWindowFixture::SetUp();
        window->gameClock() = GameClock([this] { return now; });
        window->Load();
    }

public:
    void Click(int card) { window->cmdButton(card)->click(); }
    void Tick(GameTimer t) {
        ASSERT_TRUE(QMetaObject::invokeMethod(window->timer(t), "timeout", Qt::DirectConnection));
    }

protected:
    // What the player sees of the board and what runs behind it.
    struct Seen {
        std::array<QRgb, CardCount> pictures{};
        std::array<bool, CardCount> enabled{};
        std::array<QString, CardCount> descriptions{};
        std::array<bool, 4> running{};
        QString clockLine;
        QString message;
        bool operator==(const Seen&) const = default;
    };
    Seen Look() const {
        Seen seen;
        for (int card = 0; card < CardCount; ++card) {
            QPushButton* button = window->cmdButton(card);
            seen.pictures.at(static_cast<size_t>(card)) = CentreColor(button).rgb();
            seen.enabled.at(static_cast<size_t>(card)) = button->isEnabled();
            seen.descriptions.at(static_cast<size_t>(card)) = window->board()->description(button);
        }
        for (size_t i = 0; i < AllTimers.size(); ++i) {
            seen.running.at(i) = window->timer(AllTimers.at(i))->isActive();
        }
        seen.clockLine = window->lblStatus(1)->text();
        seen.message = window->lblStatus(0)->text();
        return seen;
    }
    QString RecordLine() const {
        return window->lblRecord() && !window->lblRecord()->isHidden() ? window->lblRecord()->text()
                                                                       : QString();
    }

    qint64 now = 1000; // the kept time's clock, in milliseconds
};

// The game's states, each reached by clicks and ticks from a new deal.
struct StateCase {
    const char* label;
    void (*play)(PauseFixture& test);
    bool pausable;
};

void PlayNothing(PauseFixture&) {}
void PlayOneCardUp(PauseFixture& test) {
    test.Click(0);
}
void PlayMismatch(PauseFixture& test) {
    test.Click(0);
    test.Click(1);
}
void PlayPairFlashing(PauseFixture& test) {
    test.Click(0);
    test.Click(6);
    test.Tick(GameTimer::Timer1); // the board turned yellow
    test.Tick(GameTimer::elapsedTimer);
}
void PlayToTheDance(PauseFixture& test) {
    for (int c = 0; c < 6; ++c) {
        test.Click(c);
        test.Click(c + 6);
    }
    test.Tick(GameTimer::VicDanceTimer);
}

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << c.label;
}

class PauseStateTest : public PauseFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(PauseStateTest, PauseHoldsEverythingAndResumeGoesOnFromIt) {
    const StateCase& c = GetParam();
    c.play(*this);
    const Seen before = Look();
    const qint64 keptBefore = window->gameClock().elapsed();
    QAction* entry = window->menuPause();
    EXPECT_EQ(window->CanPause(), c.pausable);
    EXPECT_EQ(entry->isEnabled(), c.pausable);
    entry->trigger();
    if (!c.pausable) {
        EXPECT_FALSE(window->isPaused());
        EXPECT_FALSE(entry->isChecked());
        EXPECT_EQ(Look(), before);
        EXPECT_EQ(RecordLine(), QString());
        return;
    }

    ASSERT_TRUE(window->isPaused());
    EXPECT_TRUE(entry->isChecked());
    const Seen paused = Look();
    for (int card = 0; card < CardCount; ++card) {
        const size_t i = static_cast<size_t>(card);
        EXPECT_EQ(QColor(paused.pictures.at(i)), StandInColor(0)) << "card " << card;
        EXPECT_TRUE(paused.enabled.at(i)) << "card " << card << " cannot be clicked to go on";
        EXPECT_EQ(paused.descriptions.at(i), QStringLiteral("face down")) << "card " << card;
    }
    for (size_t i = 0; i < AllTimers.size(); ++i) {
        EXPECT_FALSE(paused.running.at(i)) << TimerName(AllTimers.at(i));
    }
    EXPECT_EQ(paused.clockLine, before.clockLine);
    EXPECT_EQ(paused.message, before.message);
    EXPECT_EQ(RecordLine(), PauseNotice);

    // A long pause adds nothing to the kept time.
    now += 600000;
    EXPECT_EQ(window->gameClock().elapsed(), keptBefore);

    entry->trigger();
    EXPECT_FALSE(window->isPaused());
    EXPECT_FALSE(entry->isChecked());
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(RecordLine(), QString());
    // Each timer that ran goes on with no more than the time it had left, and takes its own
    // interval again from its next tick.
    const std::array<int, 4> intervals = {Timer1IntervalMs, TurndownIntervalMs, ElapsedIntervalMs,
                                          VicDanceIntervalMs};
    for (size_t i = 0; i < AllTimers.size(); ++i) {
        QTimer* timer = window->timer(AllTimers.at(i));
        if (!timer->isActive()) {
            continue;
        }
        EXPECT_LE(timer->interval(), intervals.at(i)) << TimerName(AllTimers.at(i));
        Tick(AllTimers.at(i));
        if (timer->isActive()) {
            EXPECT_EQ(timer->interval(), intervals.at(i)) << TimerName(AllTimers.at(i));
        }
    }
    // The kept time runs again from where it stood.
    now += 2500;
    EXPECT_EQ(window->gameClock().elapsed(), keptBefore + 2500);
}

std::string StateName(const ::testing::TestParamInfo<StateCase>& state) {
    return state.param.label;
}

INSTANTIATE_TEST_SUITE_P(States, PauseStateTest,
                         ::testing::Values(StateCase{"BeforeTheFirstCard", PlayNothing, false},
                                           StateCase{"OneCardUp", PlayOneCardUp, true},
                                           StateCase{"MismatchOnShow", PlayMismatch, true},
                                           StateCase{"FlashRunning", PlayPairFlashing, true},
                                           StateCase{"Dance", PlayToTheDance, false}),
                         StateName);

using PauseTest = PauseFixture;

// A click on a card while paused only ends the pause: the card stays face down, and the card
// turned before the pause is still the turn's first.
TEST_F(PauseTest, ClickOnACardOnlyResumes) {
    Click(0);
    window->Pause();
    Click(5);
    EXPECT_FALSE(window->isPaused());
    EXPECT_EQ(window->game().record().pickState, PickOne);
    EXPECT_EQ(CentreColor(window->cmdButton(5)), StandInColor(0));
    EXPECT_EQ(CentreColor(window->cmdButton(0)), StandInColor(1));
    // The next click plays on: a mismatch, turned back by its timer's tick.
    Click(5);
    EXPECT_EQ(window->game().record().pickState, PickMismatch);
    Tick(GameTimer::turndownTimer);
    EXPECT_EQ(CentreColor(window->cmdButton(5)), StandInColor(0));
    EXPECT_EQ(window->game().record().pickState, PickNone);
}

// New Game deals at once while paused, and the pause ends with the game it paused.
TEST_F(PauseTest, NewGameEndsThePause) {
    Click(0);
    Click(6);
    window->Pause();
    ScriptDeal(Deal);
    window->cmdNewGame()->click();
    EXPECT_FALSE(window->isPaused());
    EXPECT_FALSE(window->menuPause()->isEnabled());
    EXPECT_EQ(RecordLine(), QString());
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_TRUE(window->cmdButton(card)->isEnabled()) << card;
        EXPECT_EQ(CentreColor(window->cmdButton(card)), StandInColor(0)) << card;
    }
    for (GameTimer t : AllTimers) {
        EXPECT_FALSE(window->timer(t)->isActive()) << TimerName(t);
    }
}

// A won game with a pause is kept with its time excluding the pause.
TEST_F(PauseTest, KeptTimeOfAWinLeavesThePauseOut) {
    keepBestTimes = true;
    window.reset();
    Build();
    window->gameClock() = GameClock([this] { return now; });
    ScriptDeal(Deal);
    window->Load();
    Click(0);
    now += 4000;
    window->Pause();
    now += 90000;
    window->Resume();
    now += 3000;
    Click(6);
    for (int c = 1; c < 6; ++c) {
        Click(c);
        Click(c + 6);
    }
    const QList<WonGameRecord>& games = bestTimes.table().games();
    ASSERT_EQ(games.size(), 1);
    EXPECT_EQ(games.first().milliseconds, 7000);
}

// P and the Pause key toggle the pause; a screen reader hears the change and nothing else, and
// the focus stays on its card.
TEST_F(PauseTest, KeysPauseAndResumeAndAScreenReaderHearsIt) {
    SpokenNews news(window->announcer());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QPushButton* card = window->cmdButton(4);
    card->setFocus();
    QTest::keyClick(card, Qt::Key_P);
    EXPECT_FALSE(window->isPaused()) << "paused before the first card";
    QTest::keyClick(card, Qt::Key_Space);
    ASSERT_EQ(window->game().record().pickState, PickOne);
    news.heard.clear();

    for (const auto& [key, paused, heard] :
         {std::tuple{Qt::Key_P, true, "Paused."}, std::tuple{Qt::Key_P, false, "Resumed."},
          std::tuple{Qt::Key_Pause, true, "Paused."},
          std::tuple{Qt::Key_Pause, false, "Resumed."}}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(window->isPaused(), paused) << heard;
        EXPECT_EQ(news.heard, QStringList{QString::fromLatin1(heard)});
        EXPECT_EQ(QApplication::focusWidget(), card) << heard;
        news.heard.clear();
    }
    EXPECT_EQ(CentreColor(card), StandInColor(5));
}

} // namespace
} // namespace pairlume::testing
