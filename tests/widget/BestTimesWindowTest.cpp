// Best times as the player sees them: the window's rows and what a screen reader reads of them,
// Clear, the File menu's entry, and the notice of a record between a win and the next deal.
#include "QtFixtures.h"
#include "SpokenNews.h"
#include "records/BestTimesStore.h"
#include "records/CarefulFile.h"
#include "window/ProgressPlot.h"
#include "window/WindowLayout.h"
#include "window/frmBestTimes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace pairlume::testing {
namespace {

constexpr std::array<int, CardCount> Deal = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
constexpr int WaitMs = 10000;

QDateTime Day(int day, int hour = 12) {
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC);
}

WonGameRecord Won(qint64 milliseconds, int moves, const QString& player, const QDateTime& at,
                  std::optional<int> slips = std::nullopt) {
    return WonGameRecord{milliseconds, moves, player, at, slips};
}

// What a screen reader reads of a row: the name of each cell, in column order.
QString RowName(QTreeWidget* grid, int row) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QAccessibleTableInterface* cells = table->tableInterface();
    QStringList names;
    for (int column = 0; column < grid->columnCount(); ++column) {
        names << cells->cellAt(row, column)->text(QAccessible::Name);
    }
    return names.join(QLatin1Char(' '));
}

QStringList RowTexts(QTreeWidget* grid, int row) {
    QStringList texts;
    for (int column = 0; column < grid->columnCount(); ++column) {
        texts << grid->topLevelItem(row)->text(column);
    }
    return texts;
}

// Numbers and dates in a locale of known form, whatever the machine's.
class EnglishLocale {
public:
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~EnglishLocale() { QLocale::setDefault(QLocale::system()); }
};

class BestTimesWindowTest : public ::testing::Test {
protected:
    EnglishLocale locale;

    // Twelve games written to a file and read back by a store of their own, as at a start: ties
    // on time go to fewer moves, then to the earlier game; the two slowest fall out of the top ten.
    // Tav's first win and Quenna's were won before slips were counted.
    void SetUp() override {
        BestTimesStore writer(path);
        writer.Load();
        const QList<WonGameRecord> games = {
            Won(27100, 9, QStringLiteral("Tav"), Day(1)),
            Won(23400, 9, QStringLiteral("Tav"), Day(16), 1),
            Won(23400, 7, QStringLiteral("Quenna"), Day(5)),
            Won(23400, 7, QStringLiteral("<b>Birro</b>"), Day(3), 1),
            Won(40000, 12, QStringLiteral("Tav"), Day(2), 2),
            Won(31000, 10, QStringLiteral("Quenna"), Day(4)),
            Won(45500, 14, QStringLiteral("Tav"), Day(6), 0),
            Won(50000, 15, QStringLiteral("Tav"), Day(7), 1),
            Won(52000, 15, QStringLiteral("Tav"), Day(8), 0),
            Won(60000, 16, QStringLiteral("Tav"), Day(9), 3),
            Won(61000, 16, QStringLiteral("Tav"), Day(10), 0),
            Won(62000, 16, QStringLiteral("Tav"), Day(11), 1),
        };
        for (const WonGameRecord& game : games) {
            writer.Add(game);
        }
        writer.Save();
        ASSERT_TRUE(writer.TakeProblems().isEmpty());
        store.Load();
        ASSERT_EQ(store.table().games().size(), games.size());
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("best-times.json"));
    BestTimesStore store{path};
};

TEST_F(BestTimesWindowTest, RowsAreRankedAndReadAsOneSentenceEach) {
    const WonGameRecord newest = Won(31000, 10, QStringLiteral("Quenna"), Day(4));
    frmBestTimes window(store, QStringLiteral("Tav"), newest);
    window.Load();
    QTreeWidget* grid = window.grdTopTen();
    ASSERT_EQ(grid->topLevelItemCount(), BestTimes::TopCount);
    EXPECT_FALSE(window.lblEmpty()->isVisibleTo(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Best Times"));

    const QLocale shown;
    const auto date = [&](int day) {
        return shown.toString(QDate(2026, 12, day), QLocale::ShortFormat);
    };
    EXPECT_EQ(RowTexts(grid, 0),
              (QStringList{QStringLiteral("1"), QStringLiteral("23.4\u00a0s"), QStringLiteral("7"),
                           QStringLiteral("1"), QStringLiteral("<b>Birro</b>"), date(3)}));
    EXPECT_EQ(RowTexts(grid, 1)[4], QStringLiteral("Quenna"));
    EXPECT_EQ(RowTexts(grid, 2)[4], QStringLiteral("Tav"));
    EXPECT_EQ(RowTexts(grid, 3)[1], QStringLiteral("27.1\u00a0s"));
    EXPECT_EQ(
        RowTexts(grid, 4),
        (QStringList{QStringLiteral("5 (new)"), QStringLiteral("31.0\u00a0s"), QStringLiteral("10"),
                     QStringLiteral("\u2013"), QStringLiteral("Quenna"), date(4)}));
    EXPECT_EQ(RowTexts(grid, 9)[1], QStringLiteral("60.0\u00a0s"));

    // One sentence a row, each cell its part in words in column order; the newest row says so,
    // in bold and in words, and has the focus.
    const QString longDate = shown.toString(QDate(2026, 12, 16), QLocale::LongFormat);
    EXPECT_EQ(RowName(grid, 2), QStringLiteral("3rd. 23.4 seconds. 9 moves. 1 slip. Tav. ") +
                                    longDate + QLatin1Char('.'));
    EXPECT_TRUE(RowName(grid, 4).startsWith(
        QStringLiteral("5th, new. 31.0 seconds. 10 moves. Slips not counted. Quenna. ")));
    // Each row's slips, shown and read: none counted, one, none, several.
    const struct {
        int row;
        const char* shown;
        const char* read;
    } slips[] = {{1, "\u2013", "Slips not counted."},
                 {5, "2", "2 slips."},
                 {6, "0", "0 slips."},
                 {9, "3", "3 slips."}};
    for (const auto& c : slips) {
        EXPECT_EQ(RowTexts(grid, c.row)[3], QString::fromUtf8(c.shown)) << c.row;
        EXPECT_TRUE(RowName(grid, c.row)
                        .contains(QStringLiteral(" moves. ") + QString::fromUtf8(c.read) +
                                  QLatin1Char(' ')))
            << RowName(grid, c.row).toStdString();
    }
    for (int row = 0; row < grid->topLevelItemCount(); ++row) {
        EXPECT_EQ(grid->topLevelItem(row)->font(1).bold(), row == 4) << row;
        EXPECT_EQ(RowName(grid, row).contains(QStringLiteral(", new.")), row == 4) << row;
    }
    EXPECT_EQ(grid->currentItem(), grid->topLevelItem(4));

    // The named player's own figures: the best, the mean of the last ten, the count.
    EXPECT_EQ(window.lblSummary()->text(),
              QStringLiteral("Games of Tav:\nBest time: 23.4\u00a0s\n"
                             "Average of your last 9 wins: 46.7\u00a0s\n"
                             "Slips in your last 8 counted wins: 1.0 on average\nGames won: 9"));
    EXPECT_EQ(window.lblSummary()->textFormat(), Qt::PlainText);
}

TEST_F(BestTimesWindowTest, WithoutANewGameTheFocusStartsOnTheFirstRowAndEscCloses) {
    frmBestTimes window(store, QStringLiteral("Nobody"), std::nullopt);
    window.Load();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitMs));
    EXPECT_EQ(window.grdTopTen()->currentItem(), window.grdTopTen()->topLevelItem(0));
    EXPECT_EQ(QApplication::focusWidget(), window.grdTopTen());
    for (int row = 0; row < BestTimes::TopCount; ++row) {
        EXPECT_FALSE(window.grdTopTen()->topLevelItem(row)->font(0).bold()) << row;
    }
    EXPECT_TRUE(window.lblSummary()->text().endsWith(
        QStringLiteral("Best time: \u2013\nAverage of the last ten wins: \u2013\n"
                       "Slips: none counted yet\nGames won: 0")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// Without a game won while the game runs, the named player's latest stored win is marked and has
// the focus, and the figures below say how many wins they average, in full words for a screen
// reader.
TEST_F(BestTimesWindowTest, ThePlayersLatestWinIsMarkedAndFocusedFirst) {
    frmBestTimes window(store, QStringLiteral("Quenna"), std::nullopt);
    window.Load();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitMs));
    QTreeWidget* grid = window.grdTopTen();
    // Quenna's wins: 31.0 s (5th) on the 4th, her latest 23.4 s (2nd) on the 5th.
    ASSERT_EQ(grid->currentItem(), grid->topLevelItem(1));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    for (int row = 0; row < grid->topLevelItemCount(); ++row) {
        EXPECT_EQ(grid->topLevelItem(row)->font(0).bold(), row == 1) << row;
    }
    const QString latest = RowName(grid, 1);
    EXPECT_TRUE(latest.startsWith(QStringLiteral("2nd, your latest win. 23.4 seconds. 7 moves.")))
        << latest.toStdString();
    EXPECT_EQ(grid->topLevelItem(1)->text(0), QStringLiteral("2"));

    // Away from the table and back: the focus comes back to the same row.
    QTest::keyClick(grid, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->currentItem(), grid->topLevelItem(1));

    EXPECT_EQ(window.lblSummary()->text(),
              QStringLiteral("Games of Quenna:\nBest time: 23.4\u00a0s\n"
                             "Average of your last 2 wins: 27.2\u00a0s\nSlips: none counted yet\n"
                             "Games won: 2"));
    EXPECT_EQ(window.lblSummary()->accessibleName(),
              QStringLiteral("Games of Quenna: Best time: 23.4 seconds. "
                             "Average of your last 2 wins: 27.2 seconds. Slips: none counted yet. "
                             "Games won: 2."));

    // One win has no average to speak of: its time is given as what it is.
    window.Refresh(QStringLiteral("<b>Birro</b>"), std::nullopt);
    EXPECT_TRUE(window.lblSummary()->text().contains(
        QStringLiteral("\nTime of your only win: 23.4\u00a0s\nSlips in your last counted win: 1\n"
                       "Games won: 1")));
}

// The slips of the player's last ten wins, read back from the file: averaged over the ten once
// every one of them was counted, shown and read alike.
TEST_F(BestTimesWindowTest, TheLastTenWinsSlipsAreAveraged) {
    {
        BestTimesStore writer(path);
        writer.Load();
        writer.Add(Won(70000, 16, QStringLiteral("Tav"), Day(20), 0));
        writer.Add(Won(71000, 16, QStringLiteral("Tav"), Day(21), 0));
        writer.Save();
    }
    BestTimesStore reread(path);
    reread.Load();
    frmBestTimes window(reread, QStringLiteral("Tav"), std::nullopt);
    window.Load();
    // Tav's first win, the only one not counted, is no longer among the last ten: 8 slips in 10.
    EXPECT_TRUE(window.lblSummary()->text().contains(
        QStringLiteral("\nSlips in the last ten wins: 0.8 on average\n")))
        << window.lblSummary()->text().toStdString();
    EXPECT_TRUE(window.lblSummary()->accessibleName().contains(
        QStringLiteral(" Slips in the last ten wins: 0.8 on average. ")))
        << window.lblSummary()->accessibleName().toStdString();
    // The plot is given each win's slips, none for the win from before they were counted.
    const QList<PlottedWin>& wins = window.plotProgress()->wins();
    ASSERT_EQ(wins.size(), 11);
    EXPECT_EQ(wins.front().slips, std::nullopt);
    EXPECT_EQ(wins.at(1).slips, 1);
    EXPECT_EQ(wins.back().slips, 0);
}

// The button of a box that plays the role, or none.
QAbstractButton* ButtonOf(const QMessageBox* box, QMessageBox::ButtonRole role) {
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role) {
            return button;
        }
    }
    return nullptr;
}

// Clear asks first, with a button named for what it does and Cancel, the default: only that
// button empties the table and the file.
TEST_F(BestTimesWindowTest, ClearForgetsOnlyAfterClear) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    struct Answer {
        const char* label;
        std::function<void(QMessageBox*)> give;
        bool cleared;
    };
    const Answer answers[] = {
        {"Cancel", [](QMessageBox* box) { ButtonOf(box, QMessageBox::RejectRole)->click(); },
         false},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"Return on the default",
         [](QMessageBox* box) { QTest::keyClick(box->defaultButton(), Qt::Key_Return); }, false},
        {"Closed", [](QMessageBox* box) { box->close(); }, false},
        {"Clear", [](QMessageBox* box) { ButtonOf(box, QMessageBox::AcceptRole)->click(); }, true},
    };
    frmBestTimes window(store, QStringLiteral("Tav"), std::nullopt);
    window.Load();
    for (const Answer& answer : answers) {
        window.cmdClear()->click();
        QMessageBox* question = window.clearQuestion();
        ASSERT_NE(question, nullptr) << answer.label;
        ASSERT_EQ(question->buttons().size(), 2) << answer.label;
        ASSERT_NE(ButtonOf(question, QMessageBox::AcceptRole), nullptr) << answer.label;
        EXPECT_EQ(ButtonOf(question, QMessageBox::AcceptRole)->text(), QStringLiteral("&Clear"));
        EXPECT_EQ(question->defaultButton(), ButtonOf(question, QMessageBox::RejectRole));
        EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("Cancel"));
        answer.give(question);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.clearQuestion(); }, WaitMs))
            << answer.label;
        EXPECT_EQ(window.grdTopTen()->topLevelItemCount(), answer.cleared ? 0 : 10) << answer.label;
        BestTimesStore reread(path);
        reread.Load();
        EXPECT_EQ(reread.table().games().size(), answer.cleared ? 0 : 12) << answer.label;
        if (!answer.cleared) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), stored) << answer.label;
            file.close();
        }
    }
    // Emptied: the window says how to fill it, and that text takes the focus.
    EXPECT_TRUE(window.lblEmpty()->isVisible());
    EXPECT_FALSE(window.grdTopTen()->isVisible());
    EXPECT_EQ(window.lblEmpty()->text(),
              QStringLiteral("No best times yet: win a game to set one."));
    EXPECT_FALSE(window.cmdClear()->isEnabled());
}

// Clear while another copy of the game holds the file's lock: the file cannot be emptied, so the
// table is not either, and the player is told why in words of its own.
TEST_F(BestTimesWindowTest, ClearThatCannotReachTheFileClearsNothing) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    QLockFile otherCopy(path + QStringLiteral(".lock"));
    ASSERT_TRUE(otherCopy.tryLock(0));
    frmBestTimes window(store, QStringLiteral("Tav"), std::nullopt);
    window.Load();

    window.cmdClear()->click();
    ASSERT_NE(window.clearQuestion(), nullptr);
    ASSERT_NE(ButtonOf(window.clearQuestion(), QMessageBox::AcceptRole), nullptr);
    ButtonOf(window.clearQuestion(), QMessageBox::AcceptRole)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.clearRefusal() != nullptr; }, WaitMs));

    EXPECT_TRUE(window.clearRefusal()->text().startsWith(
        QStringLiteral("The best times were not cleared:")))
        << window.clearRefusal()->text().toStdString();
    EXPECT_EQ(window.grdTopTen()->topLevelItemCount(), 10);
    EXPECT_TRUE(window.cmdClear()->isEnabled());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), stored);
}

// The notice's sentence for each kind of record, and none for a win that sets none.
TEST(RecordTextsTest, NoticeSaysWhatTheWinMeant) {
    const EnglishLocale locale;
    const WonGameRecord game = Won(23456, 9, QStringLiteral("Tav"), Day(16));
    struct Case {
        RecordNews news;
        const char* expected;
    };
    const Case cases[] = {
        {{true, 1, 27100}, "New best time: 23.4\u00a0s (was 27.1\u00a0s), 9 moves"},
        {{true, 3, std::nullopt}, "New best time: 23.4\u00a0s, 9 moves"},
        {{true, 0, 27100}, "New best time: 23.4\u00a0s (was 27.1\u00a0s), 9 moves"},
        // Beaten by less than a tenth: as many decimals as tell the two times apart.
        {{true, 1, 23499}, "New best time: 23.45\u00a0s (was 23.49\u00a0s), 9 moves"},
        {{true, 1, 23459}, "New best time: 23.456\u00a0s (was 23.459\u00a0s), 9 moves"},
        {{false, 4, 20000}, "Top ten, rank 4: 23.4\u00a0s, 9 moves"},
        {{false, 0, 20000}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordTexts::Notice(c.news, game), QString::fromUtf8(c.expected)) << c.expected;
    }
    EXPECT_EQ(RecordTexts::Time(59), QStringLiteral("0.0\u00a0s"));
    EXPECT_EQ(RecordTexts::Time(32767999), QStringLiteral("32,767.9\u00a0s"));
}

class BestTimesInGameTest : public MainWindowFixture {
protected:
    EnglishLocale locale;
    void SetUp() override {
        ScriptDeal(Deal);
        keepBestTimes = true;
        MainWindowFixture::SetUp();
        window->Load();
    }
    void WinByClicks() {
        for (int c = 0; c < 6; ++c) {
            window->cmdButton(c)->click();
            window->cmdButton(c + 6)->click();
        }
    }
    void DanceToTheNextDeal() {
        ScriptDeal(Deal);
        for (int ticks = 0; window->timer(GameTimer::VicDanceTimer)->isActive() && ticks < 100;
             ++ticks) {
            ASSERT_TRUE(QMetaObject::invokeMethod(window->timer(GameTimer::VicDanceTimer),
                                                  "timeout", Qt::DirectConnection));
        }
    }
};

TEST_F(BestTimesInGameTest, FileMenuOpensOneWindowRightAfterPreferences) {
    const QList<QAction*> entries = window->menuBar()->actions().first()->menu()->actions();
    ASSERT_EQ(entries.size(), 8);
    EXPECT_EQ(entries[4], window->menuPreferences());
    EXPECT_EQ(entries[5], window->menuBestTimes());
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_TRUE(entries[6]->isSeparator());
    EXPECT_EQ(entries[7], window->menuExit());
    EXPECT_EQ(window->menuBestTimes()->text(), QStringLiteral("Best &Times..."));

    window->menuBestTimes()->trigger();
    QPointer<frmBestTimes> first = window->bestTimesWindow();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(first->lblEmpty()->isVisible());
    // Modeless, like Options.
    EXPECT_FALSE(first->isModal());
    window->menuBestTimes()->trigger();
    EXPECT_EQ(window->bestTimesWindow(), first.data());
    first->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first; }, WaitMs));
}

// A win shows and speaks its record after the congratulation, which stays as it is, beside the
// cards, until the next deal; the file is written during the dance, as soon as the winning click
// has been handled.
TEST_F(BestTimesInGameTest, ARecordIsShownAndToldUntilTheNextDealAndWrittenAtOnce) {
    SpokenNews news(window->announcer());
    // Read once the window is drawn, off the way to the screen; there is nothing to read yet.
    EXPECT_FALSE(window->records().loaded());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !news.heard.isEmpty(); }, WaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->records().loaded(); }, WaitMs));
    EXPECT_TRUE(bestTimes.table().games().isEmpty());
    news.heard.clear();

    WinByClicks();
    EXPECT_EQ(window->lblStatus(0)->text(), QStringLiteral("Great job, Tav  Have a nice day."));
    QLabel* notice = window->lblRecord();
    ASSERT_TRUE(notice->isVisible());
    const QRegularExpression first(QStringLiteral("^New best time: \\d+\\.\\d\u00a0s, 6 moves$"));
    EXPECT_TRUE(first.match(notice->text()).hasMatch()) << notice->text().toStdString();
    EXPECT_EQ(news.heard.last(),
              QStringLiteral("Moon, pair found. Great job, Tav  Have a nice day. ") +
                  notice->text());
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_FALSE(notice->geometry().intersects(window->cmdButton(card)->geometry())) << card;
    }
    EXPECT_FALSE(notice->geometry().intersects(window->lblStatus(1)->geometry()));
    // The congratulation keeps its place and shows whole above the notice.
    EXPECT_EQ(window->lblStatus(0)->y(), Layout::StatusRect(0).y());
    EXPECT_LE(window->lblStatus(0)->y() + window->lblStatus(0)->fontMetrics().height(),
              notice->y());
    ASSERT_EQ(bestTimes.table().games().size(), 1);
    EXPECT_EQ(bestTimes.table().games().first().moves, 6);

    // What the winning click left queued runs, no tick of the dance: the write starts, and once it
    // ends the file holds the win while the dance still goes on.
    QCoreApplication::sendPostedEvents();
    bestTimes.WaitForSave();
    EXPECT_TRUE(window->timer(GameTimer::VicDanceTimer)->isActive());
    EXPECT_TRUE(notice->isVisible());
    BestTimesStore reread(bestTimesPath);
    reread.Load();
    ASSERT_EQ(reread.table().games().size(), 1) << "not written during the dance";
    EXPECT_EQ(reread.table().games().first().player, QStringLiteral("Tav"));
    EXPECT_EQ(reread.table().games().first().moves, 6);

    DanceToTheNextDeal();
    EXPECT_EQ(window->lblStatus(0)->text(),
              QStringLiteral("Hello, Tav.  Try to find matching cards."));
    EXPECT_FALSE(notice->isVisible());

    // The window opened now marks that game as new and starts on it.
    window->menuBestTimes()->trigger();
    QTreeWidget* grid = window->bestTimesWindow()->grdTopTen();
    ASSERT_EQ(grid->topLevelItemCount(), 1);
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("1 (new)"));
    EXPECT_EQ(grid->currentItem(), grid->topLevelItem(0));
}

// Quit during the dance leaves no next deal to save after: the win is written as the window
// closes.
TEST_F(BestTimesInGameTest, AWinIsKeptWhenThePlayerQuitsDuringTheDance) {
    WinByClicks();
    ASSERT_TRUE(window->timer(GameTimer::VicDanceTimer)->isActive());
    window->cmdExit()->click();
    BestTimesStore reread(bestTimesPath);
    reread.Load();
    ASSERT_EQ(reread.table().games().size(), 1);
    EXPECT_EQ(reread.table().games().first().moves, 6);
    EXPECT_FALSE(bestTimes.HasUnsavedGames());
}

// A win that cannot be written is told after its dance, and tried once more as the player quits:
// that failure is shown in a message the player reads while the window is still there.
TEST_F(BestTimesInGameTest, AWinNotWrittenIsToldAgainBeforeTheWindowGoes) {
    // The data folder's place is taken by a file: every write fails, whatever the user's rights.
    const QString blocked = dataFolder.filePath(QStringLiteral("blocked"));
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BestTimesStore store(blocked + QStringLiteral("/best-times.json"));
    // The window over this store goes before the store does.
    const std::shared_ptr<void> closeFirst(nullptr, [this](void*) { window.reset(); });
    window.reset();
    ScriptDeal(Deal);
    window = std::make_unique<frmMain>(
        media.folder(), sound, names, random,
        [this](const QString& message) { fatalErrors << message; }, &store);
    window->Load();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WaitMs));
    window->LoadBestTimes();

    WinByClicks();
    QCoreApplication::sendPostedEvents();
    store.WaitForSave();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->recordProblemBox(), nullptr) << "told during the dance";
    DanceToTheNextDeal();
    QMessageBox* during = window->recordProblemBox();
    ASSERT_NE(during, nullptr);
    EXPECT_TRUE(during->text().contains(QStringLiteral("Not a directory")))
        << during->text().toStdString();
    during->close();

    // Read and dismissed from a timer, as the message holds the quit until it is.
    QString atQuit;
    bool windowThere = false;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            atQuit = box->text();
            windowThere = window->isVisible();
            box->defaultButton()->click();
        }
    });
    reader.start(20);
    window->cmdExit()->click();
    reader.stop();
    EXPECT_TRUE(atQuit.contains(QStringLiteral("Not a directory"))) << atQuit.toStdString();
    EXPECT_TRUE(atQuit.contains(QStringLiteral("are lost"))) << atQuit.toStdString();
    EXPECT_TRUE(windowThere);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(store.HasUnsavedGames());
}

// The window goes while a win's write runs, held up by another copy's lock: it waits for the
// write and tries once more as it goes; the write's report, queued for the window, never comes;
// the game stays with the store, which writes it once the other copy lets go.
TEST_F(BestTimesInGameTest, TheWindowGoesWhileAWinsWriteRuns) {
    CarefulFile::Lock otherCopy = CarefulFile(bestTimesPath).TakeLock();
    ASSERT_TRUE(otherCopy.held());
    WinByClicks();
    QCoreApplication::sendPostedEvents(); // the write starts, and waits for the lock

    window.reset();
    // Once the write has ended (the store waits for it, if the window did not), whatever it
    // queued is delivered: nothing may reach the window gone.
    EXPECT_TRUE(bestTimes.HasUnsavedGames());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(QFile::exists(bestTimesPath));
    // What could not be written was taken to be told (on standard error, with no window left).
    EXPECT_EQ(bestTimes.TakeProblems(), QStringList());
    otherCopy = {};
    bestTimes.SaveAtClose();
    EXPECT_FALSE(bestTimes.HasUnsavedGames());
    BestTimesStore reread(bestTimesPath);
    reread.Load();
    ASSERT_EQ(reread.table().games().size(), 1);
    EXPECT_EQ(reread.table().games().first().moves, 6);
}

// The message of a missing picture ends the game at once: the win dancing when the picture went
// missing is on disk before the message shows.
TEST_F(BestTimesInGameTest, AWinIsOnDiskBeforeAMissingPictureEndsTheGame) {
    QString message;
    std::optional<qsizetype> gamesOnDisk;
    window.reset();
    ScriptDeal(Deal);
    window = std::make_unique<frmMain>(
        media.folder(), sound, names, random,
        [&](const QString& shown) {
            message = shown;
            BestTimesStore reread(bestTimesPath);
            reread.Load();
            gamesOnDisk = reread.table().games().size();
        },
        &bestTimes);
    window->Load();
    WinByClicks();
    // The dance turns the cards to their back one after another.
    ASSERT_TRUE(QFile::remove(media.path(QStringLiteral("CardBack.b"))));
    DanceToTheNextDeal();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot load the card picture")))
        << message.toStdString();
    EXPECT_EQ(gamesOnDisk, 1);
    EXPECT_FALSE(bestTimes.HasUnsavedGames());
}

// A game left by New Game is no win and records nothing.
TEST_F(BestTimesInGameTest, AGameLeftUnfinishedRecordsNothing) {
    for (int c = 0; c < 5; ++c) {
        window->cmdButton(c)->click();
        window->cmdButton(c + 6)->click();
    }
    window->cmdNewGame()->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(bestTimes.table().games().isEmpty());
    EXPECT_EQ(window->lblRecord(), nullptr);
    EXPECT_FALSE(QFile::exists(bestTimesPath));
}

} // namespace
} // namespace pairlume::testing
