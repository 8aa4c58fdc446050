// Playing by keyboard and screen reader: the focus through the victory dance, the arrow keys on
// the board, and what a screen reader is told of the cards and the news.
#include "QtFixtures.h"
#include "SpokenNews.h"
#include "desktop/Announcer.h"
#include "desktop/ButtonGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <set>

namespace pairlume::testing {
namespace {

// Pairs: cards c and c + 6 share face c + 1.
constexpr std::array<int, CardCount> Deal = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};

class KeyboardTest : public MainWindowFixture {
protected:
    void SetUp() override {
        ScriptDeal(Deal);
        MainWindowFixture::SetUp();
        window->Load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The greeting is told once the window is active; nothing else is pending after it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->announcer()->message().isEmpty(); }));
    }

    QWidget* Focus() const { return QApplication::focusWidget(); }

    // A key pressed where the keyboard focus is, as the desktop delivers it.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(Focus(), nullptr);
        QTest::keyClick(Focus(), key, modifiers);
    }

    // Turns a card as a keyboard player does: focus on it, then Space.
    void Turn(int card) {
        window->cmdButton(card)->setFocus();
        Press(Qt::Key_Space);
    }

    void FindPair(int card) {
        Turn(card);
        Turn(card < 6 ? card + 6 : card - 6);
    }

    // One tick of the dance, driven by hand: the dance's own timer is stopped, and so is the
    // flash, so that nothing happens between the test's steps.
    void DanceTick() {
        QMetaObject::invokeMethod(window->timer(GameTimer::VicDanceTimer), "timeout");
    }
    void HoldTheClocks() {
        window->timer(GameTimer::VicDanceTimer)->stop();
        window->timer(GameTimer::Timer1)->stop();
    }

    void WinAndHoldTheDance() {
        for (int card = 0; card < 6; ++card) {
            FindPair(card);
        }
        HoldTheClocks();
        DanceTick();
    }

    // The board as a right-to-left language lays it out: card 1 top right.
    void Mirror() {
        ButtonGrid* board = window->board();
        board->setLayoutDirection(Qt::RightToLeft);
        for (int card = 0; card < CardCount; ++card) {
            QPushButton* button = window->cmdButton(card);
            QRect place = button->geometry();
            place.moveLeft(board->width() - place.right() - 1);
            button->setGeometry(place);
        }
    }
};

// The modifiers held with a key in the tables below, alone and together.
const std::vector<Qt::KeyboardModifiers> HeldModifiers = {
    Qt::ShiftModifier,
    Qt::ControlModifier,
    Qt::AltModifier,
    Qt::MetaModifier,
    Qt::ShiftModifier | Qt::ControlModifier,
    Qt::ControlModifier | Qt::AltModifier,
    Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier,
    Qt::ShiftModifier | Qt::KeypadModifier,
};

std::string Named(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    return QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString();
}

// What may change during the dance: nothing but the dance's own steps.
struct DanceState {
    std::int16_t dancePosition;
    std::int16_t danceLaps;
    std::int16_t pairsFound;
    std::int16_t pickState;
    qsizetype sounds;
    bool operator==(const DanceState&) const = default;
};

// Every key the board acts on, with and without modifiers, pressed again and again at moments
// through the whole dance, changes nothing but the dance's own steps, never quits and never takes
// the focus off the board (to a button, where a following Space would press it); the deal that
// ends the dance gives the first card the focus, and Space, Return and both Enter keys then turn
// it. Moments, in ticks of the dance: at the win, the first step, the end of the first lap, the
// start of the second, the last step.
TEST_F(KeyboardTest, KeysDuringTheVictoryDanceDoNothingAndTheDealGivesTheFirstCardTheFocus) {
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> turningKeys = {
        {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier}};
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = turningKeys;
    for (const Qt::Key key :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End}) {
        for (const Qt::KeyboardModifiers modifiers : HeldModifiers) {
            keys.emplace_back(key, modifiers);
        }
    }
    const std::vector<int> moments = {0, 1, 11, 12, 13, 24};

    for (int card = 0; card < 6; ++card) {
        FindPair(card);
    }
    ASSERT_EQ(window->game().record().pairsFound, FaceCount);
    HoldTheClocks();
    ASSERT_EQ(Focus(), window->board());
    const GameRecord& r = window->game().record();
    const auto state = [&] {
        return DanceState{r.dancePosition, r.danceLaps, r.pairsFound, r.pickState,
                          sound.calls.size()};
    };
    int ticks = 0;
    for (const int moment : moments) {
        SCOPED_TRACE("after tick " + std::to_string(moment));
        for (; ticks < moment; ++ticks) {
            DanceTick();
        }
        for (const auto& [key, modifiers] : keys) {
            SCOPED_TRACE(Named(key, modifiers));
            const DanceState before = state();
            for (int press = 0; press < 3; ++press) {
                Press(key, modifiers);
            }
            Press(Qt::Key_Space);
            ASSERT_TRUE(window->isVisible());
            ASSERT_EQ(Focus(), window->board());
            EXPECT_EQ(state(), before);
        }
    }
    ScriptDeal(Deal);
    DanceTick(); // the 25th: the dance ends with a new deal
    ASSERT_EQ(window->game().record().pairsFound, 0);
    for (const auto& [key, modifiers] : turningKeys) {
        SCOPED_TRACE(Named(key, modifiers));
        ASSERT_EQ(Focus(), window->cmdButton(0));
        Press(key, modifiers);
        EXPECT_EQ(window->game().record().pickState, PickOne);
        Press(key, modifiers); // turned back down, ready for the next key
        EXPECT_EQ(window->game().record().pickState, PickNone);
    }
}

// New Game in the menu during the dance deals at once, and the focus goes back to the cards too.
TEST_F(KeyboardTest, NewGameDuringTheDanceGivesTheFirstCardTheFocus) {
    for (int card = 0; card < 6; ++card) {
        FindPair(card);
    }
    HoldTheClocks();
    DanceTick();
    ASSERT_EQ(Focus(), window->board());
    window->menuNewGame()->trigger();
    EXPECT_EQ(Focus(), window->cmdButton(0));
    // The board takes the focus only while no card can: Tab passes it by again.
    window->cmdExit()->setFocus();
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), window->cmdButton(11));
}

// A found pair whose second card had the focus passes it to the next card still in play, never
// out of the board to Quit.
TEST_F(KeyboardTest, FindingAPairPassesTheFocusToTheNextCardInPlay) {
    Turn(5);
    Turn(11);
    EXPECT_EQ(Focus(), window->cmdButton(0));
    Turn(7);
    Turn(1);
    EXPECT_EQ(Focus(), window->cmdButton(2));
}

struct ArrowCase {
    const char* name;
    std::set<int> found; // cards of pairs already found
    int from;
    Qt::Key key;
    int to;
};

// The arrow keys go to the next card in play in their direction in the same row or column,
// skipping found cards, and stop at the edges; Home and End go to the first and last card in
// play. Board, rows of cards:   0  1  2  3 /  4  5  6  7 /  8  9 10 11.
TEST_F(KeyboardTest, ArrowKeysHomeAndEndMoveAroundTheBoard) {
    const std::set<int> none;
    const std::set<int> middle = {1, 7, 2, 8};   // faces 2 and 3
    const std::set<int> corners = {0, 6, 5, 11}; // faces 1 and 6
    const std::vector<ArrowCase> cases = {
        {"top left, right", none, 0, Qt::Key_Right, 1},
        {"top left, down", none, 0, Qt::Key_Down, 4},
        {"top left, left edge", none, 0, Qt::Key_Left, 0},
        {"top left, top edge", none, 0, Qt::Key_Up, 0},
        {"top right, left", none, 3, Qt::Key_Left, 2},
        {"top right, down", none, 3, Qt::Key_Down, 7},
        {"top right, right edge: not on to Quit", none, 3, Qt::Key_Right, 3},
        {"top right, top edge", none, 3, Qt::Key_Up, 3},
        {"bottom left, up", none, 8, Qt::Key_Up, 4},
        {"bottom left, right", none, 8, Qt::Key_Right, 9},
        {"bottom left, bottom edge", none, 8, Qt::Key_Down, 8},
        {"bottom left, left edge", none, 8, Qt::Key_Left, 8},
        {"bottom right, up", none, 11, Qt::Key_Up, 7},
        {"bottom right, left", none, 11, Qt::Key_Left, 10},
        {"bottom right, right edge", none, 11, Qt::Key_Right, 11},
        {"bottom right, bottom edge", none, 11, Qt::Key_Down, 11},
        {"middle, Home", none, 5, Qt::Key_Home, 0},
        {"middle, End", none, 5, Qt::Key_End, 11},
        {"over two found cards, right", middle, 0, Qt::Key_Right, 3},
        {"over two found cards, left", middle, 3, Qt::Key_Left, 0},
        {"over a found card, down", middle, 3, Qt::Key_Down, 11},
        {"over a found card, up", middle, 11, Qt::Key_Up, 3},
        {"found card to the right edge: stays", middle, 6, Qt::Key_Right, 6},
        {"found card to the left edge: stays", middle, 9, Qt::Key_Left, 9},
        {"found card to the bottom edge: stays", middle, 4, Qt::Key_Down, 4},
        {"found card to the top edge: stays", middle, 5, Qt::Key_Up, 5},
        {"Home skips found cards", corners, 7, Qt::Key_Home, 1},
        {"End skips found cards", corners, 7, Qt::Key_End, 10},
        {"keypad arrow", none, 0, Qt::Key_Down, 4},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptDeal(Deal);
        window->menuNewGame()->trigger();
        for (int card : c.found) {
            if (card < 6) {
                FindPair(card);
            }
        }
        ASSERT_EQ(window->game().record().pairsFound,
                  static_cast<std::int16_t>(c.found.size() / 2));
        window->cmdButton(c.from)->setFocus();
        const bool keypad = std::string_view(c.name) == "keypad arrow";
        Press(c.key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(Focus(), window->cmdButton(c.to)) << "expected card " << c.to;
        EXPECT_EQ(window->game().record().pickState, PickNone) << "a move turned a card";
    }
}

// On a mirrored board (right-to-left languages) card 1 stands top right: Left still goes to the
// card on the left, and the columns a screen reader hears count from the right.
TEST_F(KeyboardTest, ArrowKeysFollowTheCardsPlacesOnAMirroredBoard) {
    Mirror();
    const std::vector<std::tuple<int, Qt::Key, int>> cases = {
        {0, Qt::Key_Left, 1}, {0, Qt::Key_Right, 0}, {1, Qt::Key_Right, 0},
        {3, Qt::Key_Left, 3}, {0, Qt::Key_Down, 4},  {6, Qt::Key_Right, 5}};
    for (const auto& [from, key, to] : cases) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString() + " from " + std::to_string(from));
        window->cmdButton(from)->setFocus();
        Press(key);
        EXPECT_EQ(Focus(), window->cmdButton(to));
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->cmdButton(0))->text(QAccessible::Name),
              QStringLiteral("Card 1, row 1, column 1"));
}

// Shift, Ctrl, Alt and Meta, alone or together, with an arrow, Home or End move as the key alone
// does, and at an edge the focus stays on the board: a button would take the key for Tab, so that
// Shift+Right on the last card went on to Quit and a following Space quit the game. Space then
// turns the card moved to. Board:  0  1  2  3 /  4  5  6  7 /  8  9 10 11, mirrored on the right.
TEST_F(KeyboardTest, ModifiedArrowsHomeAndEndMoveAsTheKeyAloneInBothDirections) {
    struct Case {
        int from;
        Qt::Key key;
        int toLeftToRight;
        int toMirrored;
    };
    const std::vector<Case> cases = {
        {0, Qt::Key_Left, 0, 1},    {0, Qt::Key_Right, 1, 0}, {3, Qt::Key_Right, 3, 2},
        {3, Qt::Key_Left, 2, 3},    {8, Qt::Key_Left, 8, 9},  {11, Qt::Key_Right, 11, 10},
        {0, Qt::Key_Up, 0, 0},      {0, Qt::Key_Down, 4, 4},  {5, Qt::Key_Up, 1, 1},
        {11, Qt::Key_Down, 11, 11}, {5, Qt::Key_Home, 0, 0},  {5, Qt::Key_End, 11, 11},
    };
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored ? "mirrored" : "left to right");
        if (mirrored) {
            Mirror();
        }
        for (const Qt::KeyboardModifiers modifiers : HeldModifiers) {
            for (const Case& c : cases) {
                SCOPED_TRACE(Named(c.key, modifiers) + " from card " + std::to_string(c.from));
                const int to = mirrored ? c.toMirrored : c.toLeftToRight;
                window->cmdButton(c.from)->setFocus();
                Press(c.key, modifiers);
                ASSERT_EQ(Focus(), window->cmdButton(to)) << "expected card " << to;
                Press(Qt::Key_Space);
                ASSERT_TRUE(window->isVisible());
                EXPECT_EQ(window->game().record().pickState, PickOne);
                EXPECT_EQ(window->game().record().currentCard, to);
                Press(Qt::Key_Space); // turned back down
                ASSERT_EQ(window->game().record().pickState, PickNone);
            }
        }
    }
    // Tab still leaves the board, in the window's order.
    window->cmdButton(11)->setFocus();
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), window->cmdExit());
    window->cmdButton(0)->setFocus();
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), window->cmdNewGame());
}

// Keys the board has no use for go on to the window, from a card and from the board itself.
TEST_F(KeyboardTest, KeysTheBoardDoesNotUseReachTheWindow) {
    class KeyRecorder final : public QObject {
    public:
        std::vector<int> keys;

    protected:
        bool eventFilter(QObject*, QEvent* event) override {
            // Pressing Shift or Ctrl on its own is a key press too, which nobody takes.
            const int key = event->type() == QEvent::KeyPress
                                ? static_cast<QKeyEvent*>(event)->key()
                                : Qt::Key_unknown;
            if (key != Qt::Key_unknown && key != Qt::Key_Shift && key != Qt::Key_Control) {
                keys.push_back(key);
            }
            return false;
        }
    } recorder;
    window->installEventFilter(&recorder);
    window->cmdButton(5)->setFocus();
    Press(Qt::Key_Escape);
    Press(Qt::Key_F5, Qt::ShiftModifier);
    Press(Qt::Key_Right, Qt::ShiftModifier); // the board's own
    EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_Escape, Qt::Key_F5}));
    recorder.keys.clear();
    WinAndHoldTheDance();
    ASSERT_EQ(Focus(), window->board());
    Press(Qt::Key_Escape);
    Press(Qt::Key_Space); // taken: it would press a button
    Press(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(recorder.keys, (std::vector<int>{Qt::Key_Escape}));
    window->removeEventFilter(&recorder);
}

// F10 opens the File menu at its first entry wherever the focus is on the board, as Alt+F does;
// Esc closes it onto the menu bar, and Esc again gives the focus back to the card it was on.
TEST_F(KeyboardTest, F10OpensTheFileMenuAtItsFirstEntry) {
    window->cmdButton(5)->setFocus();
    Press(Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->menuAction(), window->menuBar()->actions().front());
    EXPECT_EQ(menu->activeAction(), window->menuNewGame());
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    ASSERT_EQ(Focus(), window->menuBar());
    Press(Qt::Key_Escape);
    EXPECT_EQ(Focus(), window->cmdButton(5));
}

// A screen reader hears each card's name with its row and column, as a push button it can press.
TEST_F(KeyboardTest, ScreenReaderHearsWhereEachCardLies) {
    for (int card = 0; card < CardCount; ++card) {
        QAccessibleInterface* iface =
            QAccessible::queryAccessibleInterface(window->cmdButton(card));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Card %1, row %2, column %3")
                                                      .arg(card + 1)
                                                      .arg(card / 4 + 1)
                                                      .arg(card % 4 + 1));
        EXPECT_EQ(iface->text(QAccessible::Description), QStringLiteral("face down"));
        EXPECT_TRUE(iface->state().focusable);
    }
    // Pressed through the screen reader, a card turns.
    QAccessibleInterface* card3 = QAccessible::queryAccessibleInterface(window->cmdButton(2));
    QAccessibleActionInterface* actions = card3->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->game().record().pickState == PickOne; }));
    EXPECT_EQ(window->game().record().currentCard, 2);
}

// Two messages told a moment apart are each read with their own words, however late the screen
// reader comes to read them: the second never renames the first.
TEST_F(KeyboardTest, EachMessageKeepsItsOwnWordsUntilItIsRead) {
    SpokenNews news(window->announcer());
    Turn(0); // "Sun"
    Turn(0); // "Face down."
    Turn(0);
    Turn(6); // the pair
    window->announcer()->Announce(QStringLiteral("one"));
    window->announcer()->Announce(QStringLiteral("two"));
    const QStringList told = {QStringLiteral("Sun"), QStringLiteral("Face down."),
                              QStringLiteral("Sun"), QStringLiteral("Sun, pair found."),
                              QStringLiteral("one"), QStringLiteral("two")};
    ASSERT_EQ(news.heard, told);
    // Read later, as a screen reader does, each notification still says what it was shown for.
    for (qsizetype i = 0; i < told.size(); ++i) {
        ASSERT_TRUE(news.shown[i]);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(news.shown[i])->text(QAccessible::Name),
                  told[i]);
        EXPECT_TRUE(news.shown[i]->isVisible());
    }
}

// The Other name box as a screen reader reads it: the whole name, one run of text without
// attributes over all of it (a screen reader builds the line it speaks from those runs, and runs of
// no length made Orca leave out the last letter), selected, and editable.
TEST_F(KeyboardTest, ScreenReaderReadsTheWholeNameInTheOtherBox) {
    const QString name = QStringLiteral("Birro Vale");
    names.WritePlayerName(name.toStdString());
    frmOptions options(names, [](const QUrl&) { return true; });
    options.Load();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(options.txOtherPlayerName());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::EditableText);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Custom player name"));
    EXPECT_TRUE(box->state().editable);
    QAccessibleTextInterface* text = box->textInterface();
    ASSERT_NE(text, nullptr);
    const int length = static_cast<int>(name.size());
    ASSERT_EQ(text->characterCount(), length);
    EXPECT_EQ(text->text(0, length), name);
    for (int offset = 0; offset < length; ++offset) {
        int start = -1;
        int end = -1;
        EXPECT_EQ(text->attributes(offset, &start, &end), QString());
        EXPECT_EQ(std::pair(start, end), std::pair(0, length)) << "at " << offset;
    }
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, length));
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              name);
    ASSERT_NE(box->editableTextInterface(), nullptr);
    box->editableTextInterface()->replaceText(0, 5, QStringLiteral("Quenna"));
    EXPECT_EQ(options.txOtherPlayerName()->text(), QStringLiteral("Quenna Vale"));
}

} // namespace
} // namespace pairlume::testing
