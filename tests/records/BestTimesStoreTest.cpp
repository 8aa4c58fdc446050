// The file of best times: what it reads, what it writes, and what it does with files it cannot use.
#include "records/BestTimesStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pairlume {
namespace {

const QDateTime FirstWin = QDateTime(QDate(2026, 12, 16), QTime(20, 59, 28, 123), Qt::UTC);

WonGameRecord Won(qint64 ms, int moves, const QString& player, int minute) {
    return {ms, moves, player, FirstWin.addSecs(60 * minute)};
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "(missing)";
    }
    return file.readAll();
}

class StoreTest : public ::testing::Test {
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

TEST_F(StoreTest, WrittenGamesComeBackExactlyInEveryScript) {
    const QList<WonGameRecord> games = {
        Won(23412, 9, QStringLiteral("Tav"), 0),
        Won(31000, 12, QStringLiteral("Zoë Ødegård"), 1),
        Won(19876, 7, QStringLiteral("Ђорђе"), 2),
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

    BestTimesStore again(FilePath());
    again.Load();
    EXPECT_EQ(again.table().games(), games);
    EXPECT_EQ(again.TakeProblems(), QStringList());
    EXPECT_EQ(Folder(), QStringList{QStringLiteral("best-times.json")});
}

TEST_F(StoreTest, AddIsInMemoryUntilSaved) {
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

} // namespace
} // namespace pairlume
