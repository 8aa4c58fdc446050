// The file of best times in the user's data folder, written atomically under a lock.
//
// The file is UTF-8 JSON:
//
//   {"format": 1,
//    "games": [{"ms": 23412, "moves": 9, "player": "Tav", "won": "2026-12-16T20:59:28.123Z"}]}
//
// "format" is the version of this layout. Each game holds the milliseconds from its first card
// turned to its sixth pair, its moves (turns of two different cards), the player's name as
// greeted (cut to BestTimes::MaxPlayerLength), and when it was won (ISO 8601 in UTC, to the
// millisecond). The array is in the order of play: each copy of the game appends its wins as it
// saves them, and that order, not the dates (a clock may be wrong), decides which games are the
// oldest and which the last ten. A reader skips games that could not have been played (negative
// times, times over the clock's 32 767 seconds, fewer than six moves, a date that is no date) and
// keeps the file as it was beside it before writing it anew; a file it cannot read at all, or
// over MaxFileBytes, it renames aside and starts afresh, only ever while holding the lock; a file
// of a later format, whatever its size, it shows as far as it can read and never writes.
#pragma once

#include "records/BestTimes.h"
#include "records/CarefulFile.h"
#include "records/RecordStore.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <thread>

class QObject;

namespace pairlume {

class BestTimesStore final : public RecordStore {
public:
    static constexpr int Format = 1;
    // The most one game can take in the file: the fixed fields take under 100 bytes, and a name
    // of MaxPlayerLength UTF-16 units at most 6 bytes each (a control character, escaped).
    static constexpr qint64 MaxGameBytes = 512;
    // Anything larger is not a file of this game: the most games the table keeps, each as large
    // as a game can be, still fit, so that every file the game writes is one it reads back.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    static_assert(BestTimes::MaxPlayerLength * 6 + 100 <= MaxGameBytes);
    static_assert(BestTimes::MaxStored * MaxGameBytes + 64 <= MaxFileBytes);

    // The default file: $XDG_DATA_HOME/Pairlume/best-times.json, else
    // ~/.local/share/Pairlume/best-times.json; a relative XDG_DATA_HOME is ignored. Without a
    // home folder there is no file (an empty path), and every save fails plainly.
    static QString DefaultFilePath();
    explicit BestTimesStore(QString filePath = DefaultFilePath());
    // Waits for a write still running in the background.
    ~BestTimesStore() override;
    BestTimesStore(const BestTimesStore&) = delete;
    BestTimesStore& operator=(const BestTimesStore&) = delete;

    // Reads the file (cheap: called off the start path, after the window is shown). Damaged,
    // oversized and newer-format files are handled as the header's comment says; a damaged one
    // is read again and set aside under the lock, and left for the next save when another copy
    // holds the lock (it may be writing it at that moment).
    void Load() override;
    const BestTimes& table() const {
        WaitForSave();
        return table_;
    }

    // Adds a won game to the table in memory, at once, and says what it meant (for the notice
    // shown from the win until the next deal). When another copy of the game has written the
    // file since this one read it (its stamp tells, at the cost of a stat), the table is first
    // brought up to date with it, so that what the notice tells holds against every copy's
    // games. No writing here.
    RecordNews Add(const WonGameRecord& game) override;
    // Writes what Add() added: takes the lock, re-reads the file, merges (no game of another
    // running copy is lost), and replaces the file atomically. Games that could not be written
    // stay in memory and are tried again at the next save.
    void Save();
    // Save() on a thread of its own: the lock, the re-read and the disk's flush of the new file
    // (some 15 ms of a 20 ms save with a thousand games) cost the window's thread nothing. Every
    // other call first waits for that write to end, so the store is never used from two threads
    // at once. saved then runs on context's thread; a context that goes away first calls
    // WaitForSave() before it does.
    void SaveInBackground(QObject* context, std::function<void()> saved) override;
    // Save() as the program ends: a failure is told again even when the games it concerns were
    // told of, and says that they are lost.
    void SaveAtClose() override;
    // Returns once a write running in the background has ended.
    void WaitForSave() const override;
    // Empties the table and the file, or neither: when the file cannot be written (another copy
    // holds the lock past the wait, a read-only disk, a file of a newer format), nothing is
    // cleared and the plain-words reason is returned, for the player; empty once cleared.
    QString Clear();

    // Plain-words problems not yet told to the player (damaged file kept aside at PATH; could
    // not write PATH: REASON; newer format: shown, not written). TakeProblems() returns them and
    // forgets them. A problem is told once, but a failure to write is told again whenever it
    // concerns a game that no earlier telling covered, and at the save at close.
    QStringList TakeProblems() override;
    // True while the table holds games that are not on disk.
    bool HasUnsavedGames() const override {
        WaitForSave();
        return !unsaved_.isEmpty();
    }

    const QString& filePath() const { return file_.path(); }

    struct FileGames; // what a reading of the file found

private:
    void SaveNow();
    // Reads the file. Under the lock, one that is damaged or too large goes aside and reads as
    // missing; without it, it is left as it is.
    FileGames ReadFile(bool locked);
    // Brings the table up to date with the file when another copy has written it since.
    void CatchUp();
    // Takes the lock and re-reads the file for a rewrite: what it holds, or nothing when it must
    // not or cannot be written (why is then the system's reason, or empty for no home folder,
    // a newer format or an unreadable file).
    std::optional<FileGames> ReadForRewrite(CarefulFile::Lock& lock, QString& why);
    // Writes the given games, after the lock is held and the file re-read. False if not written.
    bool WriteGames(const QList<WonGameRecord>& games);
    void Tell(const QString& problem);
    void TellUnwritten(const QString& reason);

    CarefulFile file_;
    BestTimes table_;
    QList<WonGameRecord> unsaved_; // added since the last save that reached the file
    bool newerFormat_ = false;     // the file is of a later format: never written
    bool unreadable_ = false;      // the file could not be read nor kept aside: never written
    QString unreadableReason_;
    CarefulFile::Stamp seen_; // the version of the file the table was last brought up to date with
    QStringList problems_;
    QStringList unwrittenProblems_; // failures to write, dropped once their games are written
    QSet<QString> told_;
    QList<WonGameRecord> toldUnsaved_; // the unwritten games a told failure spoke of
    bool closing_ = false;             // the save at close: a failure means games lost
    mutable std::thread saver_;        // the write running in the background, if any
};

} // namespace pairlume
