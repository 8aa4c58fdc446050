// The file of best times: what it reads, what it writes, and what it does with files it cannot use.
#include "records/BestTimesStore.h"
#include "DiskFaults.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pairlume {
namespace {

const QDateTime FirstWin = QDateTime(QDate(2026, 12, 16), QTime(20, 59, 28, 123), Qt::UTC);

WonGameRecord Won(qint64 ms, int moves, const QString& player, int minute,
                  std::optional<int> slips = std::nullopt) {
    return {ms, moves, player, FirstWin.addSecs(60 * minute), slips, {}};
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "(missing)";
    }
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

const QByteArray TwoGames = R"({"format": 1, "games": [
  {"ms": 23412, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"},
  {"ms": 31000, "moves": 12, "player": "Zoë", "won": "2026-12-16T21:00:28.123Z"}
]}
)";

class BestTimesStoreTest : public ::testing::Test {
protected:
    QString FilePath() const {
        return home.filePath(QStringLiteral("data/Pairlume/best-times.json"));
    }
    // The files beside the store's, by name, with the lock left out.
    QStringList Folder() const {
        return QDir(QFileInfo(FilePath()).path())
            .entryList(QDir::Files | QDir::Hidden, QDir::Name)
            .filter(QRegularExpression(QStringLiteral("^(?!.*\\.lock$)")));
    }

    QTemporaryDir home;
};

TEST_F(BestTimesStoreTest, WrittenGamesComeBackExactlyInEveryScript) {
    const QList<WonGameRecord> games = {
        Won(23412, 9, QStringLiteral("Tav"), 0),
        Won(31000, 12, QStringLiteral("Zoë Ødegård"), 1, 4),
        Won(19876, 7, QStringLiteral("Ђорђе"), 2, 0),
        Won(45001, 14, QStringLiteral("مريم"), 3),
        Won(27300, 8, QStringLiteral("佐藤 花子"), 4),
    };
    {
        BestTimesStore store(FilePath());
        store.Load();
        for (const WonGameRecord& game : games) {
            store.Add(game);
        }
        EXPECT_TRUE(store.HasUnsavedGames());
        store.Save();
        EXPECT_FALSE(store.HasUnsavedGames());
        EXPECT_EQ(store.TakeProblems(), QStringList());
    }
    const QByteArray written = ReadBytes(FilePath());
    EXPECT_TRUE(written.contains(
        R"({"ms": 23412, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"})"))
        << written.constData();
    EXPECT_TRUE(written.contains(R"({"ms": 19876, "moves": 7, "slips": 0, "player": "Ђорђе")"))
        << written.constData();

    BestTimesStore again(FilePath());
    again.Load();
    EXPECT_EQ(again.table().games(), games);
    EXPECT_EQ(again.TakeProblems(), QStringList());
    EXPECT_EQ(Folder(), QStringList{QStringLiteral("best-times.json")});
}

// A name is the player's own text: quotes, backslashes, every control character and NUL among
// it come back from the file as they went in, and the file stays one the game reads.
TEST_F(BestTimesStoreTest, NamesWithCharactersTheFileMustEscapeComeBackAsTheyWere) {
    QString controls;
    for (char16_t c = 0; c < 0x20; ++c) {
        controls += QChar(c);
    }
    const QString nul(QChar(u'\0'));
    const QString names[] = {
        QStringLiteral("\"Tav\""),
        QStringLiteral("back\\slash\\"),
        QStringLiteral("\\\"\\u0041\\n"), // what an escape looks like, as plain text
        QStringLiteral("Ann\", \"format\": 2, \"x\": \""),
        controls,
        nul,
        QStringLiteral("Zo") + nul + QStringLiteral("ë") + nul,
        QStringLiteral("del\x7f tab\t line\u2028end \U0001F600"),
    };
    QList<WonGameRecord> games;
    for (const QString& name : names) {
        games.append(Won(23412 + games.size(), 9, name, static_cast<int>(games.size())));
    }
    {
        BestTimesStore store(FilePath());
        store.Load();
        for (const WonGameRecord& game : games) {
            store.Add(game);
        }
        store.Save();
        EXPECT_FALSE(store.HasUnsavedGames());
        EXPECT_EQ(store.TakeProblems(), QStringList());
    }
    BestTimesStore again(FilePath());
    again.Load();
    EXPECT_EQ(again.TakeProblems(), QStringList());
    ASSERT_EQ(again.table().games().size(), games.size());
    for (qsizetype i = 0; i < games.size(); ++i) {
        EXPECT_EQ(again.table().games()[i].player, games[i].player) << "name " << i;
    }
    EXPECT_EQ(again.table().games(), games);
    EXPECT_EQ(Folder(), QStringList{QStringLiteral("best-times.json")});
}

TEST_F(BestTimesStoreTest, AddIsInMemoryUntilSaved) {
    BestTimesStore store(FilePath());
    store.Load();
    const RecordNews news = store.Add(Won(23412, 9, QStringLiteral("Tav"), 0));
    EXPECT_TRUE(news.personalBest);
    EXPECT_EQ(news.topTenRank, 1);
    EXPECT_EQ(store.table().games().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(FilePath()));
    store.Save();
    EXPECT_TRUE(QFileInfo::exists(FilePath()));
}

// --- Files as they may be found ------------------------------------------------------------------

QByteArray RandomBytes() {
    std::mt19937 random(20261216);
    QByteArray bytes(4096, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

QByteArray TooLarge() {
    // A valid file padded to 2 MiB: its size alone keeps it from being read.
    QByteArray bytes = TwoGames;
    bytes.append(QByteArray(2 * 1024 * 1024 - bytes.size(), ' '));
    return bytes;
}

enum class Found { Read, KeptAside, Newer };

struct FileCase {
    const char* label;
    QByteArray bytes;
    Found found;
    int gamesShown;
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.label;
}

class BestTimesFileTest : public BestTimesStoreTest,
                          public ::testing::WithParamInterface<FileCase> {};

// Whatever the file held is still on disk byte for byte after a load and a save: in place, or
// kept aside where the player is told.
TEST_P(BestTimesFileTest, NothingIsLostAndThePlayerIsToldWhereItWent) {
    const FileCase& c = GetParam();
    if (c.bytes != "(missing)") {
        WriteBytes(FilePath(), c.bytes);
    }
    const QString aside = FilePath() + QStringLiteral(".damaged");
    BestTimesStore store(FilePath());

    store.Load();

    EXPECT_EQ(store.table().games().size(), c.gamesShown);
    const QStringList problems = store.TakeProblems();
    if (c.found == Found::KeptAside) {
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        EXPECT_FALSE(QFileInfo::exists(FilePath()));
        ASSERT_EQ(problems.size(), 1);
        EXPECT_TRUE(problems[0].contains(aside)) << problems[0].toStdString();
    } else {
        EXPECT_EQ(problems, QStringList());
        EXPECT_EQ(ReadBytes(FilePath()), c.bytes);
    }

    store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
    store.Save();

    const QStringList afterSave = store.TakeProblems();
    if (c.found == Found::Newer) {
        // Never written over: the new game is shown, kept in memory, and the player told why.
        EXPECT_EQ(ReadBytes(FilePath()), c.bytes);
        EXPECT_TRUE(store.HasUnsavedGames());
        EXPECT_EQ(store.table().games().size(), c.gamesShown + 1);
        ASSERT_EQ(afterSave.size(), 1);
        EXPECT_TRUE(afterSave[0].contains(QStringLiteral("newer"))) << afterSave[0].toStdString();
    } else {
        EXPECT_FALSE(store.HasUnsavedGames());
        EXPECT_EQ(afterSave, QStringList());
        BestTimesStore reread(FilePath());
        reread.Load();
        EXPECT_EQ(reread.table().games(), store.table().games());
        EXPECT_EQ(reread.table().games().size(), c.gamesShown + 1);
    }
    if (c.found == Found::KeptAside) {
        EXPECT_EQ(ReadBytes(aside), c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BestTimesFileTest,
    ::testing::Values(FileCase{"Missing", "(missing)", Found::Read, 0},
                      FileCase{"Valid", TwoGames, Found::Read, 2},
                      FileCase{"Empty", "", Found::KeptAside, 0},
                      FileCase{"Truncated", TwoGames.left(100), Found::KeptAside, 0},
                      FileCase{"RandomBytes", RandomBytes(), Found::KeptAside, 0},
                      FileCase{"NotAnObject", "[1, 2, 3]\n", Found::KeptAside, 0},
                      FileCase{"TimeIsText",
                               R"({"format": 1, "games": [
  {"ms": "fast", "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"}]})",
                               Found::KeptAside, 0},
                      FileCase{"NameIsANumber",
                               R"({"format": 1, "games": [
  {"ms": 23412, "moves": 9, "player": 7, "won": "2026-12-16T20:59:28.123Z"}]})",
                               Found::KeptAside, 0},
                      FileCase{"NoFormat", R"({"games": []})", Found::KeptAside, 0},
                      FileCase{"TwoMebibytes", TooLarge(), Found::KeptAside, 0},
                      // What a later format holds is shown as far as it reads as games of this one.
                      // A newer version may write what this one cannot parse: left alone too.
                      FileCase{"NewerFormatNotParsed",
                               "{\"format\": 3, \"games\": [/* kept elsewhere */]}\n", Found::Newer,
                               0},
                      FileCase{"NewerFormat",
                               R"({"format": 2, "boards": 3, "games": [
  {"ms": 23412, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z", "board": 1},
  {"seconds": 12, "player": "Tav"}
]}
)",
                               Found::Newer, 1}),
    [](const ::testing::TestParamInfo<FileCase>& c) { return c.param.label; });

// Games that could not have been played are left out, and the file as it was is kept beside it
// before it is first written anew.
TEST_F(BestTimesStoreTest, ImpossibleGamesAreSkippedAndTheOriginalIsKeptBeforeTheRewrite) {
    const QByteArray original = R"({"format": 1, "games": [
  {"ms": -5, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"},
  {"ms": 32767001, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"},
  {"ms": 23412, "moves": 5, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"},
  {"ms": 23412.5, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"},
  {"ms": 23412, "moves": 9, "player": "Tav", "won": "last Tuesday"},
  {"ms": 23412, "moves": 9, "player": "Tav", "won": "2O26-12-16T20:59:28.123Z"},
  {"ms": 31000, "moves": 12, "player": "Zoë", "won": "2026-12-16T21:00:28.123Z"}
]}
)";
    WriteBytes(FilePath(), original);
    BestTimesStore store(FilePath());
    store.Load();
    EXPECT_EQ(store.table().games(),
              QList<WonGameRecord>{Won(31000, 12, QStringLiteral("Zoë"), 1)});
    EXPECT_EQ(store.TakeProblems(), QStringList());
    EXPECT_EQ(ReadBytes(FilePath()), original);

    store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
    store.Save();

    const QString aside = FilePath() + QStringLiteral(".damaged");
    EXPECT_EQ(ReadBytes(aside), original);
    const QStringList problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(aside)) << problems[0].toStdString();
    BestTimesStore reread(FilePath());
    reread.Load();
    EXPECT_EQ(reread.table().games().size(), 2);
    EXPECT_EQ(reread.TakeProblems(), QStringList());
}

TEST_F(BestTimesStoreTest, AnEarlierKeptFileIsNeverReplaced) {
    WriteBytes(FilePath() + QStringLiteral(".damaged"), "first");
    WriteBytes(FilePath() + QStringLiteral(".damaged-2"), "second");
    WriteBytes(FilePath(), "third");
    BestTimesStore store(FilePath());
    store.Load();
    EXPECT_EQ(ReadBytes(FilePath() + QStringLiteral(".damaged")), "first");
    EXPECT_EQ(ReadBytes(FilePath() + QStringLiteral(".damaged-2")), "second");
    EXPECT_EQ(ReadBytes(FilePath() + QStringLiteral(".damaged-3")), "third");
    // Told once.
    EXPECT_EQ(store.TakeProblems().size(), 1);
    EXPECT_EQ(store.TakeProblems(), QStringList());
}

// A copy of the game that died while saving leaves its lock behind; the next save takes it over
// at once instead of failing.
TEST_F(BestTimesStoreTest, ALockLeftByACopyThatDiedIsTakenOver) {
    WriteBytes(FilePath(), TwoGames);
    const pid_t dead = ::fork();
    if (dead == 0) {
        ::_exit(0);
    }
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    WriteBytes(FilePath() + QStringLiteral(".lock"), QByteArray::number(dead) + "\npairlume\n" +
                                                         QSysInfo::machineHostName().toUtf8() +
                                                         "\n");

    BestTimesStore store(FilePath());
    store.Load();
    store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
    store.Save();

    EXPECT_EQ(store.TakeProblems(), QStringList());
    EXPECT_FALSE(store.HasUnsavedGames());
    EXPECT_FALSE(QFileInfo::exists(FilePath() + QStringLiteral(".lock")));
    BestTimesStore reread(FilePath());
    reread.Load();
    EXPECT_EQ(reread.table().games().size(), 3);
}

// --- What the store does with the file on disk, case by case
// --------------------------------------

// A file of the given games, in the given order, as the game writes it.
QByteArray GamesFile(const QList<WonGameRecord>& games, int format = 1) {
    QByteArray out = "{\"format\": " + QByteArray::number(format) + ", \"games\": [";
    for (qsizetype i = 0; i < games.size(); ++i) {
        const WonGameRecord& game = games[i];
        out += (i == 0 ? "\n" : ",\n") +
               QStringLiteral(R"(  {"ms": %1, "moves": %2, "player": "%3", "won": "%4"})")
                   .arg(game.milliseconds)
                   .arg(game.moves)
                   .arg(game.player, game.wonAt.toString(Qt::ISODateWithMs))
                   .toUtf8();
    }
    return out + "\n]}\n";
}

// Games as this version writes them: one won before slips were counted, one with a slip, one
// with fields of a later version, and one whose slips (more than its mismatches, or not a
// number) this version cannot use.
const QByteArray FieldsOfALaterVersion = R"({"format": 1, "games": [
  {"ms": 23412, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"},
  {"ms": 24000, "moves": 7, "slips": 1, "player": "Tav", "won": "2026-12-16T21:00:28.123Z"},
  {"ms": 25000, "moves": 6, "slips": 0, "player": "Zoë", "won": "2026-12-16T21:01:28.123Z", "board": 3, "hints": {"by":"Ann","seen":[1,2.5,"x",null,true]}, "score": -1.25},
  {"ms": 26000, "moves": 8, "player": "Bo", "won": "2026-12-16T21:02:28.123Z", "slips": "two", "z": []},
  {"ms": 27000, "moves": 8, "player": "Bo", "won": "2026-12-16T21:03:28.123Z", "slips": 3}
]}
)";

QList<WonGameRecord> GamesIn(const QString& path) {
    BestTimesStore store(path);
    store.Load();
    return store.table().games();
}

// A full table: Ann's ten best, then Bo's slower games up to the limit, a minute apart in 2026.
QList<WonGameRecord> FullTable() {
    QList<WonGameRecord> games;
    for (int i = 0; i < BestTimes::MaxKept; ++i) {
        games.append(i < BestTimes::TopCount ? Won(1000 + i, 9, QStringLiteral("Ann"), i)
                                             : Won(90000 + i, 9, QStringLiteral("Bo"), i));
    }
    return games;
}

const QDateTime DeadBattery = QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);

struct StoreCase {
    const char* label;
    std::function<void(const QString& path)> prepare;
    // What the copy of the game does, its file already prepared and the store not yet loaded.
    std::function<void(BestTimesStore& store, const QString& path)> play;
    // What the file on disk (and the table) must then hold.
    std::function<void(BestTimesStore& store, const QString& path)> check;
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.label;
}

class BestTimesCaseTest : public BestTimesStoreTest,
                          public ::testing::WithParamInterface<StoreCase> {};

TEST_P(BestTimesCaseTest, TheFileHoldsWhatThePlayerWasShown) {
    const StoreCase& c = GetParam();
    QDir().mkpath(QFileInfo(FilePath()).path());
    c.prepare(FilePath());
    BestTimesStore store(FilePath());
    c.play(store, FilePath());
    c.check(store, FilePath());
}

const StoreCase StoreCases[] = {
    // The largest file the game can write: as many games as are ever kept, each of a different
    // player (so each is a player's best), with names as long as the settings allow (1000
    // characters) of characters the file must escape, and the largest values.
    {"TheLargestFileReadsBack", [](const QString&) {},
     [](BestTimesStore& store, const QString&) {
         store.Load();
         for (int i = 0; i < BestTimes::MaxStored + 10; ++i) {
             const QString name =
                 QString(QChar(u'A' + i / 50)) + QChar(u'A' + i % 50) + QString(998, QChar(1));
             store.Add({BestTimes::MaxMilliseconds, 999999999, name, FirstWin.addSecs(i)});
         }
         store.Save();
     },
     [](BestTimesStore& store, const QString& path) {
         EXPECT_FALSE(store.HasUnsavedGames());
         EXPECT_EQ(store.table().games().size(), BestTimes::MaxStored);
         EXPECT_GT(QFileInfo(path).size(), BestTimes::MaxStored * 400);
         BestTimesStore reread(path);
         reread.Load();
         EXPECT_TRUE(reread.TakeProblems().isEmpty());
         EXPECT_EQ(reread.table().games(), store.table().games());
         EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged")));
     }},
    // Clear while another copy holds the lock: nothing is cleared, and the player is told so.
    {"ClearUnderAnotherCopysLockClearsNothing",
     [](const QString& path) { WriteBytes(path, TwoGames); },
     [](BestTimesStore& store, const QString& path) {
         store.Load();
         QLockFile other(path + QStringLiteral(".lock"));
         ASSERT_TRUE(other.tryLock(0));
         const QString refused = store.Clear();
         EXPECT_TRUE(refused.contains(QStringLiteral("not cleared"))) << refused.toStdString();
         EXPECT_TRUE(refused.contains(QStringLiteral("another running copy")))
             << refused.toStdString();
     },
     [](BestTimesStore& store, const QString& path) {
         EXPECT_EQ(store.table().games().size(), 2);
         EXPECT_EQ(ReadBytes(path), TwoGames);
         // Once the lock is free, Clear empties both.
         EXPECT_EQ(store.Clear(), QString());
         EXPECT_TRUE(store.table().games().isEmpty());
         EXPECT_TRUE(GamesIn(path).isEmpty());
     }},
    // A player whose only game is among the oldest of a full file keeps it, and a slower win of
    // theirs is no new best.
    {"APlayersOnlyOldGameOutlastsTheLimit",
     [](const QString& path) {
         QList<WonGameRecord> games = FullTable();
         games.insert(BestTimes::TopCount, Won(50000, 9, QStringLiteral("Cy"), -1));
         games.removeLast();
         WriteBytes(path, GamesFile(games));
     },
     [](BestTimesStore& store, const QString&) {
         store.Load();
         store.Add(Won(95000, 9, QStringLiteral("Di"), 2000));
         store.Add(Won(96000, 9, QStringLiteral("Di"), 2001));
         store.Save();
     },
     [](BestTimesStore&, const QString& path) {
         BestTimesStore reread(path);
         reread.Load();
         EXPECT_TRUE(reread.table().games().contains(Won(50000, 9, QStringLiteral("Cy"), -1)));
         EXPECT_EQ(reread.table().games().size(), BestTimes::MaxKept);
         EXPECT_FALSE(reread.Add(Won(60000, 9, QStringLiteral("Cy"), 2002)).personalBest);
     }},
    // A win under a clock set back is the newest game all the same: written last, and not the
    // first to go at the limit.
    {"AWinUnderAClockSetBackIsKept",
     [](const QString& path) { WriteBytes(path, GamesFile(FullTable())); },
     [](BestTimesStore& store, const QString&) {
         store.Load();
         store.Add({95000, 9, QStringLiteral("Bo"), DeadBattery});
         store.Save();
     },
     [](BestTimesStore&, const QString& path) {
         const QList<WonGameRecord> games = GamesIn(path);
         ASSERT_EQ(games.size(), BestTimes::MaxKept);
         EXPECT_EQ(games.back(), (WonGameRecord{95000, 9, QStringLiteral("Bo"), DeadBattery}));
         // The oldest ordinary game went: Bo's first, his best, stays.
         EXPECT_EQ(games.at(BestTimes::TopCount), FullTable().at(BestTimes::TopCount));
         EXPECT_EQ(games.at(BestTimes::TopCount + 1), FullTable().at(BestTimes::TopCount + 2));
     }},
    // A game dated far ahead stays where it was played: the wins after it are the last ten.
    {"AGameDatedFarAheadIsNotTheNewest",
     [](const QString& path) {
         const QDateTime farAhead(QDate(2099, 1, 1), QTime(0, 0), Qt::UTC);
         WriteBytes(path, GamesFile({{20000, 9, QStringLiteral("Tav"), farAhead}}));
     },
     [](BestTimesStore& store, const QString&) {
         store.Load();
         for (int i = 0; i < BestTimes::TopCount; ++i) {
             store.Add(Won(30000, 9, QStringLiteral("Tav"), i));
         }
         store.Save();
     },
     [](BestTimesStore&, const QString& path) {
         BestTimesStore reread(path);
         reread.Load();
         EXPECT_EQ(reread.table().games().front().milliseconds, 20000);
         EXPECT_EQ(reread.table().SummaryFor(QStringLiteral("Tav")).averageOfLastTenMilliseconds,
                   30000);
     }},
    // Found damaged at the save: the games this copy showed are written again, beside the kept
    // damaged file.
    {"ADamagedFileAtTheSaveLosesNoShownGame",
     [](const QString& path) { WriteBytes(path, TwoGames); },
     [](BestTimesStore& store, const QString& path) {
         store.Load();
         WriteBytes(path, "{\"format\": 1, \"games\": [{\"ms\": ");
         store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
         store.Save();
     },
     [](BestTimesStore& store, const QString& path) {
         EXPECT_EQ(ReadBytes(path + QStringLiteral(".damaged")),
                   "{\"format\": 1, \"games\": [{\"ms\": ");
         EXPECT_EQ(GamesIn(path).size(), 3);
         EXPECT_EQ(store.table().games().size(), 3);
     }},
    // A newer version's file, however large, is neither set aside nor written.
    {"ALargeFileOfANewerFormatIsLeftAlone",
     [](const QString& path) {
         QByteArray bytes = GamesFile(FullTable(), 2);
         bytes.append(QByteArray(2 * 1024 * 1024, ' '));
         WriteBytes(path, bytes);
     },
     [](BestTimesStore& store, const QString&) {
         store.Load();
         store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
         store.Save();
     },
     [](BestTimesStore& store, const QString& path) {
         EXPECT_GT(QFileInfo(path).size(), 2 * 1024 * 1024);
         EXPECT_TRUE(ReadBytes(path).startsWith("{\"format\": 2,"));
         EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".damaged")));
         EXPECT_TRUE(store.HasUnsavedGames());
         const QStringList problems = store.TakeProblems();
         ASSERT_EQ(problems.size(), 1);
         EXPECT_TRUE(problems[0].contains(QStringLiteral("newer"))) << problems[0].toStdString();
     }},
    // A pipe at the file's place is not waited on, never read nor replaced, and the player is
    // told why the games are not written.
    {"APipeInThePlaceOfTheFileIsLeftAlone",
     [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
     [](BestTimesStore& store, const QString&) {
         store.Load();
         store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
         store.Save();
     },
     [](BestTimesStore& store, const QString& path) {
         struct stat info {};
         ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
         EXPECT_TRUE(S_ISFIFO(info.st_mode));
         EXPECT_TRUE(store.HasUnsavedGames());
         const QStringList problems = store.TakeProblems();
         ASSERT_EQ(problems.size(), 1);
         EXPECT_TRUE(problems[0].contains(QStringLiteral("not a regular file")))
             << problems[0].toStdString();
     }},
    // Each game's fields this version does not know (a later version's) are written back as they
    // were, and so are slips that make no sense here; games won before slips were counted have
    // none, and keep having none.
    {"UnknownFieldsSurviveARewriteByteForByte",
     [](const QString& path) { WriteBytes(path, FieldsOfALaterVersion); },
     [](BestTimesStore& store, const QString&) {
         store.Load();
         store.Add(Won(40000, 10, QStringLiteral("Tav"), 30, 2));
         store.Save();
     },
     [](BestTimesStore& store, const QString& path) {
         EXPECT_EQ(store.TakeProblems(), QStringList());
         QByteArray expected = FieldsOfALaterVersion;
         expected.chop(4); // "\n]}\n"
         expected += ",\n  {\"ms\": 40000, \"moves\": 10, \"slips\": 2, \"player\": \"Tav\", "
                     "\"won\": \"2026-12-16T21:29:28.123Z\"}\n]}\n";
         EXPECT_EQ(ReadBytes(path), expected);
         const QList<WonGameRecord> games = GamesIn(path);
         ASSERT_EQ(games.size(), 6);
         const std::optional<int> slips[] = {std::nullopt, 1, 0, std::nullopt, std::nullopt, 2};
         for (qsizetype i = 0; i < games.size(); ++i) {
             EXPECT_EQ(games[i].slips, slips[static_cast<size_t>(i)]) << "game " << i;
         }
     }},
    // Trial writes a killed copy left behind, beside the file and beside its lock, go at the
    // next save.
    {"StaleTrialFilesGoAtTheNextSave",
     [](const QString& path) {
         WriteBytes(path, TwoGames);
         WriteBytes(path + QStringLiteral(".trial-a1B2c3"), QByteArray(64 * 1024, '\0'));
         WriteBytes(path + QStringLiteral(".lock.trial-Zz9yX8"), QByteArray(64 * 1024, '\0'));
     },
     [](BestTimesStore& store, const QString&) {
         store.Load();
         store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
         store.Save();
     },
     [](BestTimesStore& store, const QString& path) {
         EXPECT_FALSE(store.HasUnsavedGames());
         EXPECT_EQ(QDir(QFileInfo(path).path())
                       .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
                   QStringList{QStringLiteral("best-times.json")});
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, BestTimesCaseTest, ::testing::ValuesIn(StoreCases),
                         [](const ::testing::TestParamInfo<StoreCase>& c) {
                             return c.param.label;
                         });

TEST(BestTimesPathTest, FollowsXdgDataHomeIgnoringARelativeOneAndNeedsAHome) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray data = qgetenv("XDG_DATA_HOME");
    const bool dataSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    struct Case {
        const char* home;
        const char* data;
        QString expected;
    };
    for (const Case& c :
         {Case{"/h", "/d", QStringLiteral("/d/Pairlume/best-times.json")},
          Case{"/h", "", QStringLiteral("/h/.local/share/Pairlume/best-times.json")},
          Case{"/h", "d", QStringLiteral("/h/.local/share/Pairlume/best-times.json")},
          Case{"", "/d", QStringLiteral("/d/Pairlume/best-times.json")}, Case{"", "d", QString()},
          Case{"", "", QString()}}) {
        qputenv("HOME", c.home);
        qputenv("XDG_DATA_HOME", c.data);
        EXPECT_EQ(BestTimesStore::DefaultFilePath(), c.expected) << c.home << " " << c.data;
    }
    qputenv("HOME", home);
    if (dataSet) {
        qputenv("XDG_DATA_HOME", data);
    } else {
        qunsetenv("XDG_DATA_HOME");
    }
}

// --- Two copies of the game ---------------------------------------------------------------------

// A running copy of the best times in a process of its own, spoken to a line at a time.
class Copy {
public:
    explicit Copy(const QString& file) {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
            return;
        }
        const QByteArray path = QFile::encodeName(file);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) {
                ::close(fd);
            }
            ::execl(PAIRLUME_BEST_TIMES_WRITER, PAIRLUME_BEST_TIMES_WRITER, path.constData(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = ::fdopen(toChild[1], "w");
        out_ = ::fdopen(fromChild[0], "r");
    }
    ~Copy() {
        if (in_ != nullptr) {
            std::fclose(in_);
        }
        if (out_ != nullptr) {
            std::fclose(out_);
        }
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
    }
    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    // Sends a command (none for the first line) and returns the answer's first line.
    std::string Say(const std::string& command = {}) {
        if (in_ == nullptr || out_ == nullptr) {
            return "(not started)";
        }
        if (!command.empty()) {
            std::fputs((command + "\n").c_str(), in_);
            std::fflush(in_);
        }
        char line[4096];
        if (std::fgets(line, sizeof line, out_) == nullptr) {
            return "(ended)";
        }
        std::string answer(line);
        if (!answer.empty() && answer.back() == '\n') {
            answer.pop_back();
        }
        return answer;
    }

private:
    pid_t pid_ = -1;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
};

TEST_F(BestTimesStoreTest, TwoCopiesSavingInTurnLoseNoneOfEachOthersGames) {
    WriteBytes(FilePath(), TwoGames);
    Copy first(FilePath());
    Copy second(FilePath());
    ASSERT_EQ(first.Say(), "loaded 2");
    ASSERT_EQ(second.Say(), "loaded 2");

    // Each saves after the other has, from a table it loaded before the other's games existed.
    EXPECT_EQ(first.Say("add Ann 30000 10"), "added");
    EXPECT_EQ(first.Say("save"), "saved 3");
    EXPECT_EQ(second.Say("add Bo 31000 11"), "added");
    EXPECT_EQ(second.Say("save"), "saved 4");
    EXPECT_EQ(first.Say("add Ann 32000 12"), "added");
    EXPECT_EQ(first.Say("save"), "saved 5");
    EXPECT_EQ(second.Say("add Bo 33000 13"), "added");
    EXPECT_EQ(second.Say("save"), "saved 6");

    BestTimesStore store(FilePath());
    store.Load();
    QList<qint64> times;
    for (const WonGameRecord& game : store.table().games()) {
        times.append(game.milliseconds);
    }
    // In the order of play, whatever the dates say: the four new ones, dated before the two
    // stored, come after them.
    EXPECT_EQ(times, (QList<qint64>{23412, 31000, 30000, 31000, 32000, 33000}));
}

// A copy that loaded before another saved a faster win tells no "new best" the other has beaten:
// the table is brought up to date with the file before the notice is worked out.
TEST_F(BestTimesStoreTest, TheNoticeCountsWhatAnotherCopySavedSinceTheLoad) {
    WriteBytes(FilePath(), TwoGames); // Tav's best: 23.412 s
    BestTimesStore store(FilePath());
    store.Load();
    Copy other(FilePath());
    ASSERT_EQ(other.Say(), "loaded 2");
    EXPECT_EQ(other.Say("add Tav 20000 30"), "added");
    EXPECT_EQ(other.Say("save"), "saved 3");

    const RecordNews news = store.Add(Won(21000, 9, QStringLiteral("Tav"), 40));

    EXPECT_FALSE(news.personalBest);
    EXPECT_EQ(news.previousBestMilliseconds, 20000);
    EXPECT_EQ(news.topTenRank, 2);
    store.Save();
    EXPECT_EQ(GamesIn(FilePath()).size(), 4);
}

// Another running copy holds the lock past the wait: nothing is written and nothing reported
// saved; the games stay in memory, the player is told that another copy is writing the file, and
// the save after it lets go writes them.
TEST_F(BestTimesStoreTest, ALockHeldByARunningCopyRefusesTheSaveUntilItLetsGo) {
    WriteBytes(FilePath(), TwoGames);
    Copy other(FilePath());
    ASSERT_EQ(other.Say(), "loaded 2");
    ASSERT_EQ(other.Say("hold"), "held");
    BestTimesStore store(FilePath());
    store.Load();

    store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
    store.Save();

    EXPECT_TRUE(store.HasUnsavedGames());
    EXPECT_EQ(store.table().games().size(), 3);
    EXPECT_EQ(ReadBytes(FilePath()), TwoGames);
    const QStringList problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(FilePath())) << problems[0].toStdString();
    EXPECT_TRUE(
        problems[0].contains(QStringLiteral("another running copy of the game is writing to it")))
        << problems[0].toStdString();

    EXPECT_EQ(other.Say("release"), "released");
    store.Save();
    EXPECT_FALSE(store.HasUnsavedGames());
    EXPECT_EQ(store.TakeProblems(), QStringList());
    EXPECT_EQ(GamesIn(FilePath()).size(), 3);
}

// A copy that starts while another holds the lock (it may be replacing the file that moment)
// sets nothing aside; the next save, under the lock, keeps the damaged file and tells.
TEST_F(BestTimesStoreTest, ADamagedFileIsSetAsideOnlyUnderTheLock) {
    Copy other(FilePath());
    ASSERT_EQ(other.Say(), "loaded 0");
    ASSERT_EQ(other.Say("hold"), "held");
    const QByteArray damaged = "{\"format\": 1, \"games\": [{\"ms\": 2";
    WriteBytes(FilePath(), damaged);
    BestTimesStore store(FilePath());

    store.Load();

    EXPECT_EQ(ReadBytes(FilePath()), damaged);
    EXPECT_FALSE(QFileInfo::exists(FilePath() + QStringLiteral(".damaged")));
    EXPECT_TRUE(store.table().games().isEmpty());
    EXPECT_EQ(other.Say("release"), "released");
    store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
    store.Save();
    EXPECT_EQ(ReadBytes(FilePath() + QStringLiteral(".damaged")), damaged);
    EXPECT_EQ(GamesIn(FilePath()).size(), 1);
    EXPECT_EQ(store.TakeProblems().size(), 1);
}

// --- Folders that cannot be written
// ---------------------------------------------------------------

using testing::DiskFault;
using testing::DiskFaultMaker;

struct UnwritableCase {
    const char* label;
    DiskFaultMaker make; // the store has no path at all when null: no home folder
    const char* reason;  // the system's reason, as the player is told it
    // The file could not be read: told once, in words that cover every game won from then on.
    bool toldForEveryGame = false;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.label;
}

class BestTimesUnwritableTest : public BestTimesStoreTest,
                                public ::testing::WithParamInterface<UnwritableCase> {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folder())); }
    void TearDown() override { fault.undo(); }
    QString Folder() const { return QFileInfo(FilePath()).path(); }

    DiskFault fault;
};

// Play goes on with the game in memory; the player is told what could not be written where and
// why, once for each game; nothing on disk changes.
TEST_P(BestTimesUnwritableTest, GamesStayInMemoryAndThePlayerIsToldOncePerGame) {
    const UnwritableCase& c = GetParam();
    BestTimesStore store(c.make ? FilePath() : QString());
    if (c.make) {
        fault = c.make(Folder(), FilePath(), TwoGames);
    }
    ASSERT_FALSE(fault.error) << fault.error->toStdString();
    const QString shownPath =
        c.make ? FilePath() : QStringLiteral("$HOME/.local/share/Pairlume/best-times.json");
    const bool folderIsFile = QFileInfo(Folder()).isFile();
    const QString onDisk = folderIsFile ? Folder() : FilePath();
    const QByteArray before = ReadBytes(onDisk);

    store.Load();
    const int loaded = static_cast<int>(store.table().games().size());
    store.Add(Won(40000, 10, QStringLiteral("Tav"), 30));
    store.Save();

    EXPECT_TRUE(store.HasUnsavedGames());
    EXPECT_EQ(store.table().games().size(), loaded + 1);
    const QStringList problems = store.TakeProblems();
    ASSERT_EQ(problems.size(), 1) << problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(problems[0].contains(shownPath)) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains(QString::fromUtf8(c.reason))) << problems[0].toStdString();
    EXPECT_EQ(ReadBytes(onDisk), before);
    EXPECT_EQ(QFileInfo::exists(onDisk), c.make != nullptr);

    // Saved again after the next win: still not written, and told again, as it concerns a game
    // the first telling did not; a save of no new game is not told of again.
    store.Add(Won(41000, 10, QStringLiteral("Tav"), 31));
    store.Save();
    EXPECT_EQ(store.TakeProblems(), c.toldForEveryGame ? QStringList() : problems);
    store.Save();
    EXPECT_EQ(store.TakeProblems(), QStringList());
    EXPECT_EQ(store.table().games().size(), loaded + 2);
    EXPECT_EQ(ReadBytes(onDisk), before);

    // As the game closes, once more: told whatever was told before, and the games now lost.
    store.SaveAtClose();
    const QStringList atClose = store.TakeProblems();
    ASSERT_EQ(atClose.size(), 1);
    EXPECT_TRUE(atClose[0].contains(c.toldForEveryGame ? FilePath() : QString::fromUtf8(c.reason)))
        << atClose[0].toStdString();
    EXPECT_TRUE(atClose[0].contains(QStringLiteral("are lost"))) << atClose[0].toStdString();
    EXPECT_TRUE(store.HasUnsavedGames());
    EXPECT_EQ(ReadBytes(onDisk), before);
}

const UnwritableCase WritableAgain[] = {
    {"ReadOnlyFolder", testing::ReadOnlyFolder, "Read-only file system"},
    {"FullDisk", testing::FullDisk, "No space left on device"},
    {"FolderIsAFile", testing::FolderIsAFile, "Not a directory"},
};

INSTANTIATE_TEST_SUITE_P(Folders, BestTimesUnwritableTest,
                         ::testing::Values(WritableAgain[0], WritableAgain[1], WritableAgain[2],
                                           UnwritableCase{"FileIsAFolder", testing::FileIsAFolder,
                                                          "Is a directory", true},
                                           UnwritableCase{"NoHome", nullptr, "HOME is not set"}),
                         [](const ::testing::TestParamInfo<UnwritableCase>& c) {
                             return c.param.label;
                         });

// The folder can be written again while the game still runs: the next save writes every game
// kept in memory since the first that could not be written, after those the file holds then. (A
// file that could not be read is never written over in this run, and a missing home folder does
// not come back: neither has such a row.)
class BestTimesWritableAgainTest : public BestTimesUnwritableTest {
protected:
    const QList<WonGameRecord> won = {Won(40000, 10, QStringLiteral("Tav"), 30),
                                      Won(41000, 11, QStringLiteral("Zoë"), 31),
                                      Won(42000, 12, QStringLiteral("Tav"), 32)};

    // Plays the row's fault under a loaded store and adds the first `failing` wins, each save
    // failing.
    void FailToSave(BestTimesStore& store, int failing) {
        fault = GetParam().make(Folder(), FilePath(), TwoGames);
        ASSERT_FALSE(fault.error) << fault.error->toStdString();
        store.Load();
        for (int i = 0; i < failing; ++i) {
            store.Add(won[i]);
            store.Save();
        }
        ASSERT_TRUE(store.HasUnsavedGames());
    }

    // Undoes the fault and saves the next win; returns the games the file held before.
    QList<WonGameRecord> SaveWhenWritable(BestTimesStore& store, int next) {
        std::exchange(fault.undo, [] {})();
        QList<WonGameRecord> underneath = GamesIn(FilePath());
        store.Add(won[next]);
        store.Save();
        return underneath;
    }
};

TEST_P(BestTimesWritableAgainTest, TheNextSaveWritesEveryKeptGame) {
    BestTimesStore store(FilePath());
    ASSERT_NO_FATAL_FAILURE(FailToSave(store, 2));
    ASSERT_EQ(store.TakeProblems().size(), 2);

    const QList<WonGameRecord> underneath = SaveWhenWritable(store, 2);

    EXPECT_FALSE(store.HasUnsavedGames());
    EXPECT_EQ(store.TakeProblems(), QStringList());
    EXPECT_EQ(GamesIn(FilePath()), underneath + won);
    EXPECT_EQ(store.table().games(), underneath + won);
}

// A failure the player has not been told of yet is not told once a later save has written its
// games: the message would say they are kept only until the game closes when they are on disk.
TEST_P(BestTimesWritableAgainTest, AFailureNotYetToldGoesOnceItsGamesAreWritten) {
    BestTimesStore store(FilePath());
    ASSERT_NO_FATAL_FAILURE(FailToSave(store, 1));

    const QList<WonGameRecord> underneath = SaveWhenWritable(store, 1);

    EXPECT_FALSE(store.HasUnsavedGames());
    EXPECT_EQ(store.TakeProblems(), QStringList());
    EXPECT_EQ(GamesIn(FilePath()), underneath + won.mid(0, 2));
}

INSTANTIATE_TEST_SUITE_P(Folders, BestTimesWritableAgainTest, ::testing::ValuesIn(WritableAgain),
                         [](const ::testing::TestParamInfo<UnwritableCase>& c) {
                             return c.param.label;
                         });

} // namespace
} // namespace pairlume
