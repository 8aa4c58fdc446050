// The record keeper over a store that writes when told to and fails when scripted to: when a
// win's write starts, what is tried again, and when the player is told.
#include "records/RecordKeeper.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>

#include <gtest/gtest.h>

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
