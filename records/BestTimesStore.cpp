// The file of best times.
#include "records/BestTimesStore.h"

#include "desktop/BidiIsolate.h"
#include "desktop/FileProblems.h"
#include "game/Constants.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QMetaObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace pairlume {

struct BestTimesStore::FileGames {
    enum class State { Missing, Valid, Damaged, TooLarge, Newer, Unreadable };
    State state = State::Missing;
    QList<WonGameRecord> games;
    int skipped = 0;          // games that could not have been played
    QString reason;           // why an unreadable file could not be read
    bool setAside = false;    // the file was damaged and is now kept aside
    CarefulFile::Stamp stamp; // the version read
};

namespace {

using FileGames = BestTimesStore::FileGames;

QString Shown(const QString& pathOrReason) {
    return IsolatedForLayout(QDir::toNativeSeparators(pathOrReason));
}

// A whole number within [low, high], or nothing.
std::optional<qint64> WholeNumber(const QJsonValue& value, double low, double high) {
    const double number = value.toDouble();
    if (!(number >= low && number <= high) || std::floor(number) != number) {
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

// The date of a game. Dates as this program writes them ("2026-12-16T20:59:28.123Z") are read
// digit by digit, which takes a thousand games a fraction of what Qt's general reader takes;
// any other ISO 8601 form goes to that reader.
QDateTime ParseUtc(const QString& text) {
    constexpr qsizetype Length = 24;
    const auto number = [&text](qsizetype from, qsizetype digits) {
        int value = 0;
        for (qsizetype i = from; i < from + digits; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') {
                return -1;
            }
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (text.size() == Length && text[4] == u'-' && text[7] == u'-' && text[10] == u'T' &&
        text[13] == u':' && text[16] == u':' && text[19] == u'.' && text[23] == u'Z') {
        const int year = number(0, 4); // -1 for a field that is not all digits ("2O26")
        const QDate date(year, number(5, 2), number(8, 2));
        const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
        if (year >= 0 && date.isValid() && time.isValid()) {
            return QDateTime(date, time, Qt::UTC);
        }
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}

// The date of a game as it is written: ISO 8601 in UTC, to the millisecond.
QByteArray FormatUtc(const QDateTime& at) {
    const QDateTime utc = at.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", date.year(),
                  date.month(), date.day(), time.hour(), time.minute(), time.second(), time.msec());
    return text;
}

// The fields of a game this version reads; any other is kept as it was.
const QStringList KnownFields = {QStringLiteral("ms"), QStringLiteral("moves"),
                                 QStringLiteral("slips"), QStringLiteral("player"),
                                 QStringLiteral("won")};

// Reads one game. Nothing if a field is missing or of the wrong type (the file is damaged), a
// record with no date if the values make no game (the game is skipped).
std::optional<WonGameRecord> ParseGame(const QJsonValue& value) {
    const QJsonObject game = value.toObject();
    const QJsonValue ms = game.value(QLatin1String("ms"));
    const QJsonValue moves = game.value(QLatin1String("moves"));
    const QJsonValue player = game.value(QLatin1String("player"));
    const QJsonValue won = game.value(QLatin1String("won"));
    if (!value.isObject() || !ms.isDouble() || !moves.isDouble() || !player.isString() ||
        !won.isString()) {
        return std::nullopt;
    }
    WonGameRecord record;
    // Whatever else the game holds is kept for the next write: a later version's fields, and
    // slips this version cannot make sense of (read as unknown).
    for (auto field = game.begin(); field != game.end(); ++field) {
        if (!KnownFields.contains(field.key())) {
            record.extras.insert(field.key(), field.value());
        }
    }
    const auto milliseconds = WholeNumber(ms, 0, BestTimes::MaxMilliseconds);
    const auto moveCount = WholeNumber(moves, BestTimes::MinMoves, 1e9);
    if (milliseconds && moveCount) {
        record.milliseconds = *milliseconds;
        record.moves = static_cast<int>(*moveCount);
        record.player = player.toString();
        record.wonAt = ParseUtc(won.toString());
        // No more slips than mismatches: moves beyond the six that find the pairs.
        const QJsonValue slips = game.value(QLatin1String("slips"));
        const auto slipCount = slips.isDouble()
                                   ? WholeNumber(slips, 0, record.moves - BestTimes::MinMoves)
                                   : std::nullopt;
        if (slipCount) {
            record.slips = static_cast<int>(*slipCount);
        } else if (!slips.isUndefined()) {
            record.extras.insert(QLatin1String("slips"), slips);
        }
    }
    return record;
}

FileGames Parse(const QByteArray& bytes) {
    FileGames file;
    file.state = FileGames::State::Damaged;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    const QJsonObject top = document.object();
    const QJsonValue format = top.value(QLatin1String("format"));
    const QJsonValue games = top.value(QLatin1String("games"));
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !WholeNumber(format, 1, 1e9)) {
        return file;
    }
    // A later format may have changed anything but its version number: what reads as games
    // of this format is shown, the rest passed over.
    const bool newer = format.toDouble() > BestTimesStore::Format;
    if (!games.isArray() && !newer) {
        return file;
    }
    const QJsonArray entries = games.toArray();
    file.games.reserve(entries.size());
    for (const QJsonValue& entry : entries) {
        const std::optional<WonGameRecord> game = ParseGame(entry);
        if (!game && !newer) {
            file.games.clear();
            return file;
        }
        if (game && IsPossibleGame(*game)) {
            file.games.append(*game);
        } else {
            ++file.skipped;
        }
    }
    file.state = newer ? FileGames::State::Newer : FileGames::State::Valid;
    return file;
}

// Whether text holds a "format" field of a later format than this one's. A later version of the
// game may keep more, or write what this one cannot parse: what it wrote is never set aside.
// A player's name never reads as such a field: its quotes are escaped.
bool NamesNewerFormat(const QByteArray& text) {
    static const QRegularExpression Format(QStringLiteral(R"("format"\s*:\s*(\d{1,9})[^\d])"));
    for (const QRegularExpressionMatch& match : Format.globalMatch(QString::fromLatin1(text))) {
        if (match.captured(1).toLongLong() > BestTimesStore::Format) {
            return true;
        }
    }
    return false;
}

// The same for a file too large to read whole, a block at a time.
bool FileNamesNewerFormat(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    constexpr qint64 Block = 64 * 1024;
    constexpr qsizetype Overlap = 64; // a field cut by a block's end is seen whole in the next
    QByteArray carried;
    while (true) {
        const QByteArray block = file.read(Block);
        if (block.isEmpty()) {
            return false;
        }
        const QByteArray text = carried + block;
        if (NamesNewerFormat(text)) {
            return true;
        }
        carried = text.right(Overlap);
    }
}

void AppendJsonString(QByteArray& out, const QString& text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// A value as compact JSON text.
QByteArray JsonText(const QJsonValue& value) {
    if (value.isObject()) {
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    }
    if (value.isArray()) {
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    }
    // A lone value: written inside an array, then taken out of its brackets.
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2);
}

// One game a line, so that the file reads well in an editor.
QByteArray Serialize(const QList<WonGameRecord>& games) {
    QByteArray out =
        "{\"format\": " + QByteArray::number(BestTimesStore::Format) + ", \"games\": [";
    out.reserve(100 * games.size() + 32);
    for (qsizetype i = 0; i < games.size(); ++i) {
        const WonGameRecord& game = games[i];
        out += i == 0 ? "\n" : ",\n";
        out += "  {\"ms\": " + QByteArray::number(game.milliseconds);
        out += ", \"moves\": " + QByteArray::number(game.moves);
        if (game.slips) {
            out += ", \"slips\": " + QByteArray::number(*game.slips);
        }
        out += ", \"player\": ";
        AppendJsonString(out, game.player);
        out += ", \"won\": \"" + FormatUtc(game.wonAt) + '"';
        // Fields of a later version follow, in the order of their names, as compact JSON.
        for (auto field = game.extras.begin(); field != game.extras.end(); ++field) {
            out += ", ";
            AppendJsonString(out, field.key());
            out += ": ";
            out += JsonText(field.value());
        }
        out += '}';
    }
    out += games.isEmpty() ? "]}\n" : "\n]}\n";
    return out;
}

} // namespace

QString BestTimesStore::DefaultFilePath() {
    // The XDG rule: a relative XDG_DATA_HOME is ignored. Qt's own lookup would take it as it is,
    // and without HOME would fall back to the filesystem's root.
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
            return {};
        }
        data = home + QStringLiteral("/.local/share");
    }
    const QString app = QString::fromUtf8(AppTitle.data(), static_cast<qsizetype>(AppTitle.size()));
    return QDir::cleanPath(data + QLatin1Char('/') + app + QStringLiteral("/best-times.json"));
}

BestTimesStore::BestTimesStore(QString filePath) : file_(std::move(filePath)) {}

BestTimesStore::~BestTimesStore() {
    WaitForSave();
}

void BestTimesStore::WaitForSave() const {
    if (saver_.joinable()) {
        saver_.join();
    }
}

void BestTimesStore::Load() {
    WaitForSave();
    if (filePath().isEmpty()) {
        return;
    }
    FileGames file = ReadFile(false);
    if (file.state == FileGames::State::Damaged || file.state == FileGames::State::TooLarge) {
        // Set aside only what is still damaged under the lock: another copy may be replacing it
        // this very moment. Holding the lock longer than the wait, it is left to the next save.
        const CarefulFile::Lock lock = file_.TakeLock();
        file = lock.held() ? ReadFile(true) : FileGames{};
    }
    QList<WonGameRecord> games = std::move(file.games);
    games.append(unsaved_);
    table_ = BestTimes(std::move(games));
    seen_ = file.stamp;
}

BestTimesStore::FileGames BestTimesStore::ReadFile(bool locked) {
    FileGames file;
    const CarefulFile::Contents contents = file_.Read(MaxFileBytes);
    switch (contents.state) {
    case CarefulFile::Contents::State::Missing:
        return file;
    case CarefulFile::Contents::State::Unreadable:
        file.state = FileGames::State::Unreadable;
        file.reason = contents.reason;
        break;
    case CarefulFile::Contents::State::TooLarge:
        // A later version of the game may keep far more: what it wrote is never set aside.
        file.state =
            FileNamesNewerFormat(filePath()) ? FileGames::State::Newer : FileGames::State::TooLarge;
        break;
    case CarefulFile::Contents::State::Read:
        file = Parse(contents.bytes);
        if (file.state == FileGames::State::Damaged && NamesNewerFormat(contents.bytes)) {
            file.state = FileGames::State::Newer; // shown not at all, and never written
        }
        break;
    }
    file.stamp = contents.stamp;
    if (file.state == FileGames::State::Newer) {
        newerFormat_ = true;
    }
    if (!locked &&
        (file.state == FileGames::State::Damaged || file.state == FileGames::State::TooLarge)) {
        return file;
    }
    if (file.state == FileGames::State::Damaged || file.state == FileGames::State::TooLarge) {
        const CarefulFile::Kept kept = file_.MoveAside();
        if (!kept.path.isEmpty()) {
            QString told;
            if (file.state == FileGames::State::Damaged) {
                //: %1 is the best times file, %2 where it was kept.
                told = QCoreApplication::translate(
                    "BestTimesStore", "The best times file \"%1\" could not be read, so it was "
                                      "kept as \"%2\" and the best times start afresh.");
            } else {
                //: %1 is the best times file, %2 where it was kept.
                told = QCoreApplication::translate(
                    "BestTimesStore", "The best times file \"%1\" is too large to be read, so "
                                      "it was kept as \"%2\" and the best times start afresh.");
            }
            Tell(told.arg(Shown(filePath()), Shown(kept.path)));
            file = FileGames{};
            file.setAside = true;
            return file;
        }
        file.state = FileGames::State::Unreadable;
        file.reason = kept.reason;
    }
    if (file.state == FileGames::State::Unreadable) {
        // Never written over: what it holds may still be the player's.
        unreadable_ = true;
        unreadableReason_ = file.reason;
        //: %1 is the best times file, %2 the system's reason, such as "Permission denied".
        Tell(QCoreApplication::translate("BestTimesStore",
                                         "The best times file \"%1\" could not be read: %2. It "
                                         "is left as it is. Games you win from now on are kept "
                                         "only until you close the game.")
                 .arg(Shown(filePath()), Shown(file.reason)));
    }
    return file;
}

void BestTimesStore::CatchUp() {
    if (filePath().isEmpty() || newerFormat_ || unreadable_ || file_.StampNow() == seen_) {
        return;
    }
    // Read without the lock: every write replaces the file whole. A file found damaged now is
    // left to the next save, which sets it aside under the lock.
    const CarefulFile::Contents contents = file_.Read(MaxFileBytes);
    QList<WonGameRecord> games;
    if (contents.state == CarefulFile::Contents::State::Read) {
        const FileGames file = Parse(contents.bytes);
        if (file.state != FileGames::State::Valid) {
            return;
        }
        games = file.games;
    } else if (contents.state != CarefulFile::Contents::State::Missing) {
        return;
    }
    for (const WonGameRecord& game : unsaved_) {
        if (!games.contains(game)) {
            games.append(game);
        }
    }
    table_ = BestTimes(std::move(games));
    seen_ = contents.stamp;
}

RecordNews BestTimesStore::Add(const WonGameRecord& won) {
    WaitForSave();
    CatchUp();
    const WonGameRecord game = AsRecorded(won);
    const RecordNews news = table_.Add(game);
    if (IsPossibleGame(game)) {
        unsaved_.append(game);
    }
    return news;
}

void BestTimesStore::Save() {
    WaitForSave();
    SaveNow();
}

void BestTimesStore::SaveInBackground(QObject* context, std::function<void()> saved) {
    WaitForSave();
    if (unsaved_.isEmpty()) {
        return;
    }
    saver_ = std::thread([this, context, saved = std::move(saved)] {
        SaveNow();
        QMetaObject::invokeMethod(context, saved, Qt::QueuedConnection);
    });
}

void BestTimesStore::SaveAtClose() {
    WaitForSave();
    closing_ = true;
    SaveNow();
    closing_ = false;
}

void BestTimesStore::SaveNow() {
    if (unsaved_.isEmpty()) {
        return;
    }
    CarefulFile::Lock lock;
    QString why;
    std::optional<FileGames> file = ReadForRewrite(lock, why);
    if (!file) {
        TellUnwritten(why);
        return; // the games stay in the table and in unsaved_ for the next try
    }
    // The file holds what every copy of the game has written, in the order of play; this copy
    // adds its own after them. A file just found damaged and set aside held nothing to go by:
    // the table, as this copy last read it, is what is written again.
    QList<WonGameRecord> games = file->setAside ? table_.games() : std::move(file->games);
    for (const WonGameRecord& game : unsaved_) {
        if (!games.contains(game)) {
            games.append(game);
        }
    }
    table_ = BestTimes(std::move(games));
    if (WriteGames(table_.games())) {
        unsaved_.clear();
        // A failure not yet told spoke of games that are on disk now.
        unwrittenProblems_.clear();
        seen_ = file_.StampNow();
    }
}

QString BestTimesStore::Clear() {
    WaitForSave();
    if (filePath().isEmpty()) { // nothing was ever written: there is only the table to empty
        table_.Clear();
        unsaved_.clear();
        return {};
    }
    CarefulFile::Lock lock;
    QString why;
    if (ReadForRewrite(lock, why)) {
        why = file_.Write(Serialize({}));
        if (why.isEmpty()) {
            table_.Clear();
            unsaved_.clear();
            seen_ = file_.StampNow();
            return {};
        }
    } else if (newerFormat_) {
        //: Why the best times were not cleared: the file was written by a later version.
        why = QCoreApplication::translate("BestTimesStore",
                                          "it comes from a newer version of the game");
    } else if (unreadable_) {
        why = unreadableReason_;
    }
    //: Told when Clear was chosen but the file could not be changed; %1 is the best times file,
    //: %2 the reason, such as "another running copy of the game is writing to it".
    return QCoreApplication::translate("BestTimesStore",
                                       "The best times were not cleared: \"%1\" could not be "
                                       "written: %2. Every won game is still kept.")
        .arg(Shown(filePath()), Shown(why));
}

std::optional<BestTimesStore::FileGames> BestTimesStore::ReadForRewrite(CarefulFile::Lock& lock,
                                                                        QString& why) {
    why.clear();
    if (filePath().isEmpty() || newerFormat_ || unreadable_) {
        return std::nullopt;
    }
    lock = file_.TakeLock();
    if (!lock.held()) {
        why = lock.reason();
        return std::nullopt;
    }
    RemoveTrialFiles(filePath());
    FileGames file = ReadFile(true);
    if (newerFormat_ || unreadable_) {
        return std::nullopt;
    }
    if (file.skipped > 0) {
        const CarefulFile::Kept kept = file_.CopyAside();
        if (kept.path.isEmpty()) {
            why = kept.reason;
            return std::nullopt;
        }
        //: %1 is the best times file, %2 the copy of it as it was.
        Tell(QCoreApplication::translate("BestTimesStore",
                                         "Some games in the best times file \"%1\" are "
                                         "impossible and were left out; a copy of the file as it "
                                         "was is kept as \"%2\".")
                 .arg(Shown(filePath()), Shown(kept.path)));
    }
    return file;
}

bool BestTimesStore::WriteGames(const QList<WonGameRecord>& games) {
    const QString reason = file_.Write(Serialize(games));
    if (!reason.isEmpty()) {
        TellUnwritten(reason);
        return false;
    }
    return true;
}

void BestTimesStore::Tell(const QString& problem) {
    if (!told_.contains(problem)) {
        told_.insert(problem);
        problems_.append(problem);
    }
}

// Why games were not written: no home folder, a file of a later format, or the system's reason.
// A file that could not be read has been told of already, and so has one of a later format: both
// messages say that the games won are kept only until the game is closed, which is said again
// then. A failure to write is told again whenever it concerns a game no earlier telling covered,
// and when the game closes.
void BestTimesStore::TellUnwritten(const QString& reason) {
    if ((unreadable_ || newerFormat_) && closing_) {
        if (!unsaved_.isEmpty()) {
            //: Told as the game closes, when the file could not be read or comes from a newer
            //: version of the game. %1 is the best times file.
            problems_.append(QCoreApplication::translate("BestTimesStore",
                                                         "The games won since the last save "
                                                         "could not be written to the best "
                                                         "times file \"%1\" and are lost.")
                                 .arg(Shown(filePath())));
        }
        return;
    }
    if (unreadable_) {
        return;
    }
    if (newerFormat_) {
        //: %1 is the best times file.
        Tell(QCoreApplication::translate("BestTimesStore",
                                         "The best times file \"%1\" comes from a newer "
                                         "version of the game: it is shown but not changed. Games "
                                         "you win from now on are kept only until you close the "
                                         "game.")
                 .arg(Shown(filePath())));
        return;
    }
    const bool told = !unsaved_.isEmpty() &&
                      std::all_of(unsaved_.begin(), unsaved_.end(),
                                  [this](const auto& game) { return toldUnsaved_.contains(game); });
    if (told && !closing_) {
        return;
    }
    toldUnsaved_ = unsaved_;
    QString path = filePath();
    QString why = reason;
    if (path.isEmpty()) {
        path = QStringLiteral("$HOME/.local/share/Pairlume/best-times.json");
        //: Why best times were not written when the environment names no home folder.
        why = QCoreApplication::translate("BestTimesStore",
                                          "there is no home folder (HOME is not set)");
    }
    QString problem;
    if (closing_) {
        //: Told as the game closes. %1 is the best times file, %2 the system's reason, such as
        //: "Read-only file system".
        problem = QCoreApplication::translate("BestTimesStore",
                                              "Best times could not be written to \"%1\": %2. "
                                              "The games won since the last save are lost.");
    } else {
        //: %1 is the best times file, %2 the system's reason, such as "Read-only file system".
        problem = QCoreApplication::translate("BestTimesStore",
                                              "Best times could not be written to \"%1\": %2. "
                                              "Games you win from now on are kept only until "
                                              "you close the game.");
    }
    // Told even when the same words were told before: they now concern other games.
    unwrittenProblems_.append(problem.arg(Shown(path), Shown(why)));
}

QStringList BestTimesStore::TakeProblems() {
    WaitForSave();
    QStringList problems = std::exchange(problems_, {});
    problems.append(std::exchange(unwrittenProblems_, {}));
    return problems;
}

} // namespace pairlume
