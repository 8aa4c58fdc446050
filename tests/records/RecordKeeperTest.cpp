// The record keeper over a store that writes when told to and fails when scripted to: when a
// win's write starts, what is tried again, and when the player is told.
#include "records/RecordKeeper.h"
#include "records/BestTimesStore.h"
#include "records/CarefulFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace pairlume {
namespace {

QCoreApplication& Application() {
    static int argc = 1;
    static char name[] = "RecordKeeperTest";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

// Runs what was queued on this thread: the write's start after a win, its report after it ends.
void RunQueued() {
    QCoreApplication::sendPostedEvents();
}

WonGameRecord Won(int second) {
    return {23000 + second, 9, QStringLiteral("Tav"),
            QDateTime(QDate(2026, 12, 16), QTime(21, 0, second), Qt::UTC)};
}

// A store in memory. A write in the background stays running until someone waits for it, as a
// slow disk would; each write succeeds or fails as the script says (succeeds once it runs out).
class FakeStore final : public RecordStore {
public:
    QList<bool> outcomes; // of the writes in turn
    QStringList log;      // "load", "add", "write 2", "write 1 at close"
    QList<WonGameRecord> unsaved;
    QList<WonGameRecord> onDisk;
    QStringList problems;
    bool running = false;

    void Load() override { log << QStringLiteral("load"); }
    RecordNews Add(const WonGameRecord& game) override {
        WaitForSave();
        log << QStringLiteral("add");
        unsaved << game;
        return {true, 1, std::nullopt};
    }
    void SaveInBackground(QObject* context, std::function<void()> saved) override {
        WaitForSave();
        if (unsaved.isEmpty()) {
            return;
        }
        running = true;
        context_ = context;
        saved_ = std::move(saved);
    }
    void SaveAtClose() override {
        WaitForSave();
        Write(QStringLiteral(" at close"));
    }
    // Ends the running write: the games reach the disk, or stay and a problem is told.
    void WaitForSave() const override {
        auto* self = const_cast<FakeStore*>(this);
        if (std::exchange(self->running, false)) {
            self->Write({});
            QMetaObject::invokeMethod(context_, std::exchange(self->saved_, {}),
                                      Qt::QueuedConnection);
        }
    }
    bool HasUnsavedGames() const override {
        WaitForSave();
        return !unsaved.isEmpty();
    }
    QStringList TakeProblems() override {
        WaitForSave();
        return std::exchange(problems, {});
    }

private:
    void Write(const QString& when) {
        log << QStringLiteral("write %1%2").arg(unsaved.size()).arg(when);
        if (outcomes.isEmpty() || outcomes.takeFirst()) {
            onDisk << std::exchange(unsaved, {});
        } else {
            problems << QStringLiteral("not written%1: %2 games").arg(when).arg(unsaved.size());
        }
    }

    QObject* context_ = nullptr;
    std::function<void()> saved_;
};

class RecordKeeperTest : public ::testing::Test {
protected:
    void SetUp() override { Application(); }

    FakeStore store;
    QStringList told;
    RecordKeeper keeper{&store, [this](const QString& problems) { told << problems; }};
};

// The win is known at once and its write starts as soon as the winning click is handled, not at
// the next deal: a kill during the dance finds it on disk. A problem of that write waits for the
// deal, so that no message comes up over the dance.
TEST_F(RecordKeeperTest, AWinIsWrittenDuringItsDanceAndItsProblemToldAtTheDeal) {
    store.outcomes = {false};
    const std::optional<RecordNews> news = keeper.Won(Won(1));
    ASSERT_TRUE(news);
    EXPECT_TRUE(news->personalBest);
    EXPECT_EQ(keeper.lastWin(), Won(1));
    // Nothing of the write in the winning click itself.
    EXPECT_EQ(store.log, (QStringList{QStringLiteral("load"), QStringLiteral("add")}));
    EXPECT_FALSE(store.running);

    RunQueued();
    EXPECT_TRUE(store.running) << "the write did not start before the deal";
    store.WaitForSave();
    RunQueued();
    EXPECT_EQ(store.log.last(), QStringLiteral("write 1"));
    EXPECT_EQ(told, QStringList()) << "told during the dance";

    keeper.Dealt();
    EXPECT_EQ(told, QStringList{QStringLiteral("not written: 1 games")});
    keeper.Dealt();
    EXPECT_EQ(told.size(), 1);
}

// Every game not on disk is written again by the next win's write and as the game closes; what
// the close could not write is returned for the player to read before the window goes.
TEST_F(RecordKeeperTest, EveryUnwrittenGameIsTriedAgainUntilTheGameCloses) {
    struct Case {
        const char* label;
        int wins;
        bool lastDealt; // else the last win's write is still running when the game closes
        QList<bool> outcomes;
        QStringList writes;
        QString atClose;
    };
    const auto list = [](std::initializer_list<const char*> texts) {
        QStringList out;
        for (const char* text : texts) {
            out << QString::fromUtf8(text);
        }
        return out;
    };
    const Case cases[] = {
        {"written at once", 2, true, {true, true}, list({"write 1", "write 1"}), {}},
        {"a failed write is tried with the next win",
         2,
         true,
         {false, true},
         list({"write 1", "write 2"}),
         {}},
        {"and as the game closes, long after its dance",
         1,
         true,
         {false, true},
         list({"write 1", "write 1 at close"}),
         {}},
        {"or during the next dance",
         2,
         false,
         {false, false, true},
         list({"write 1", "write 2", "write 2 at close"}),
         {}},
        {"a failure at close is told",
         1,
         true,
         {false, false},
         list({"write 1", "write 1 at close"}),
         QStringLiteral("not written at close: 1 games")},
        {"a win closed during its write", 1, false, {}, list({"write 1"}), {}},
    };
    for (const Case& c : cases) {
        FakeStore fake;
        fake.outcomes = c.outcomes;
        RecordKeeper records(&fake, [](const QString&) {});
        for (int win = 0; win < c.wins; ++win) {
            records.Won(Won(win));
            RunQueued();
            if (win + 1 < c.wins || c.lastDealt) {
                fake.WaitForSave();
                RunQueued();
                records.Dealt();
            }
        }
        const QString atClose = records.Close();
        QStringList writes = fake.log.filter(QStringLiteral("write"));
        EXPECT_EQ(writes, c.writes) << c.label;
        // The close's own failure comes last, after whatever was not told yet.
        EXPECT_EQ(atClose.contains(QStringLiteral("at close")), !c.atClose.isEmpty()) << c.label;
        if (!c.atClose.isEmpty()) {
            EXPECT_TRUE(atClose.endsWith(c.atClose)) << c.label << ": " << atClose.toStdString();
        }
        EXPECT_EQ(fake.unsaved.isEmpty(), c.atClose.isEmpty()) << c.label;
        EXPECT_EQ(fake.onDisk.size() + fake.unsaved.size(), c.wins) << c.label;
        // Nothing is written or told once closed.
        EXPECT_EQ(records.Close(), QString()) << c.label;
        EXPECT_FALSE(records.Won(Won(59))) << c.label;
        RunQueued();
        EXPECT_EQ(fake.log.filter(QStringLiteral("write")), writes) << c.label;
    }
}

// Problems found at load are told at once, unless a win is dancing: then at its deal.
TEST_F(RecordKeeperTest, ProblemsAreToldAtOnceExceptDuringADance) {
    store.problems = {QStringLiteral("damaged")};
    keeper.Load();
    keeper.Load();
    EXPECT_EQ(store.log, QStringList{QStringLiteral("load")});
    EXPECT_EQ(told, QStringList{QStringLiteral("damaged")});

    keeper.Won(Won(1));
    store.problems = {QStringLiteral("kept aside"), QStringLiteral("newer")};
    keeper.TellProblems(); // as the Best Times window's Clear does
    EXPECT_EQ(told.size(), 1);
    keeper.Dealt();
    EXPECT_EQ(told.last(), QStringLiteral("kept aside\n\nnewer"));
}

// --- Over the real store, its writes held up by the lock of another copy ------------------------

// The real store, noting each write's report: whether it came on the thread the keeper lives on.
class WatchedStore final : public RecordStore {
public:
    explicit WatchedStore(const QString& path) : store(path) {}

    void Load() override { store.Load(); }
    RecordNews Add(const WonGameRecord& game) override { return store.Add(game); }
    void SaveInBackground(QObject* context, std::function<void()> saved) override {
        store.SaveInBackground(context, [this, saved = std::move(saved)] {
            reports.append(QThread::currentThread() == QCoreApplication::instance()->thread());
            saved();
        });
    }
    void SaveAtClose() override { store.SaveAtClose(); }
    void WaitForSave() const override { store.WaitForSave(); }
    bool HasUnsavedGames() const override { return store.HasUnsavedGames(); }
    QStringList TakeProblems() override { return store.TakeProblems(); }

    BestTimesStore store;
    QList<bool> reports;
};

// Runs this thread's events until done() holds, or a generous limit passes.
bool RunUntil(const std::function<bool()>& done) {
    bool expired = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&expired] { expired = true; });
    limit.start(30000);
    while (!done() && !expired) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return done();
}

class RecordKeeperOverTheFileTest : public ::testing::Test {
protected:
    void SetUp() override { Application(); }

    static QList<WonGameRecord> GamesOnDisk(const QString& file) {
        BestTimesStore reread(file);
        reread.Load();
        return reread.table().games();
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("best-times.json"));
    WatchedStore store{path};
    QStringList told;
    std::unique_ptr<RecordKeeper> keeper = std::make_unique<RecordKeeper>(
        &store, [this](const QString& problems) { told << problems; });
    // Another copy of the game in the middle of its write: every save waits for it, then gives up.
    CarefulFile::Lock otherCopy = CarefulFile(path).TakeLock();
};

// A write that fails reports back on the keeper's thread, after it has ended; its problem is told
// at the deal, once, and the next win's write takes the game along.
TEST_F(RecordKeeperOverTheFileTest, AFailedWriteReportsOnTheKeepersThreadAndIsToldAtTheDeal) {
    ASSERT_TRUE(otherCopy.held());
    keeper->Won(Won(1));
    RunQueued();
    ASSERT_TRUE(RunUntil([this] { return store.reports.size() == 1; }));
    EXPECT_EQ(store.reports, QList<bool>{true});
    EXPECT_EQ(told, QStringList()) << "told during the dance";
    EXPECT_TRUE(store.HasUnsavedGames());

    keeper->Dealt();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(
        told[0].contains(QStringLiteral("another running copy of the game is writing to it")))
        << told[0].toStdString();

    otherCopy = {};
    keeper->Won(Won(2));
    RunQueued();
    ASSERT_TRUE(RunUntil([this] { return store.reports.size() == 2; }));
    keeper->Dealt();
    EXPECT_EQ(told.size(), 1);
    EXPECT_FALSE(store.HasUnsavedGames());
    EXPECT_EQ(GamesOnDisk(path), (QList<WonGameRecord>{Won(1), Won(2)}));
}

// A second win's write waits for the first to end before it starts, whether the second win came
// before the first write started or while it ran: the store is never used from two threads at
// once. What both failed to write is told once at the deal, and written as the game closes.
TEST_F(RecordKeeperOverTheFileTest, ASecondWriteWaitsForTheFirst) {
    for (const bool whileRunning : {false, true}) {
        SCOPED_TRACE(whileRunning ? "the second win while the first write runs"
                                  : "both wins before the first write starts");
        const QString file =
            folder.filePath(whileRunning ? QStringLiteral("b.json") : QStringLiteral("a.json"));
        CarefulFile::Lock other = CarefulFile(file).TakeLock();
        ASSERT_TRUE(other.held());
        WatchedStore watched(file);
        QStringList heard;
        RecordKeeper records(&watched, [&heard](const QString& problems) { heard << problems; });

        records.Won(Won(1));
        if (whileRunning) {
            RunQueued(); // the first write starts, and waits for the lock
        }
        records.Won(Won(2));
        RunQueued();
        ASSERT_TRUE(RunUntil([&watched] { return watched.reports.size() == 2; }));
        EXPECT_EQ(watched.reports, (QList<bool>{true, true}));
        records.Dealt();
        ASSERT_EQ(heard.size(), 1);
        EXPECT_TRUE(
            heard[0].contains(QStringLiteral("another running copy of the game is writing to it")))
            << heard[0].toStdString();

        other = {};
        EXPECT_EQ(records.Close(), QString());
        EXPECT_EQ(GamesOnDisk(file), (QList<WonGameRecord>{Won(1), Won(2)}));
    }
}

// The keeper's owner goes while a write runs: it waits for the write, whose report then goes
// nowhere; the game stays with the store for its save at close.
TEST_F(RecordKeeperOverTheFileTest, TheKeeperGoesWhileItsWriteRuns) {
    ASSERT_TRUE(otherCopy.held());
    keeper->Won(Won(1));
    RunQueued(); // the write starts, and waits for the lock
    keeper.reset();
    EXPECT_TRUE(store.HasUnsavedGames());
    RunQueued();
    EXPECT_EQ(store.reports, QList<bool>());
    EXPECT_EQ(told, QStringList());

    otherCopy = {};
    store.SaveAtClose();
    EXPECT_FALSE(store.HasUnsavedGames());
    EXPECT_EQ(GamesOnDisk(path), QList<WonGameRecord>{Won(1)});
}

TEST(RecordKeeperWithoutStoreTest, KeepsAndTellsNothing) {
    Application();
    QStringList told;
    RecordKeeper keeper(nullptr, [&told](const QString& problems) { told << problems; });
    EXPECT_FALSE(keeper.keeps());
    keeper.Load();
    EXPECT_FALSE(keeper.Won(Won(1)));
    keeper.Dealt();
    EXPECT_EQ(keeper.Close(), QString());
    EXPECT_EQ(told, QStringList());
}

} // namespace
} // namespace pairlume
