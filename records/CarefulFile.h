// Careful work on one file of player data: read with a size limit, written atomically under a
// lock beside it, a damaged file kept aside byte for byte, and every failure in the system's own
// words. Knows nothing of what the file holds.
#pragma once

#include "desktop/FileProblems.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace pairlume {

class CarefulFile {
public:
    explicit CarefulFile(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }

    // What tells one version of the file from another without reading it: every write replaces
    // the file (a new inode), and an edit in place changes its size or modification time.
    struct Stamp {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    // The file's stamp now (a stat, a few microseconds).
    Stamp StampNow() const;

    struct Contents {
        enum class State { Missing, Read, TooLarge, Unreadable };
        State state = State::Missing;
        QByteArray bytes;
        QString reason; // the system's reason when Unreadable
        Stamp stamp;    // the version that was read (or measured, when TooLarge)
    };
    // The whole file, unless it is larger than maxBytes (then nothing of it is read). Only a
    // regular file is read, and it is opened without blocking (a FIFO in its place is refused at
    // once); what is measured is what was opened, so a file that goes away before it is opened
    // reads as missing.
    Contents Read(qint64 maxBytes) const;

    // Holds the lock beside the file ("<file>.lock") while it lives. Another copy of the program
    // holds it only for the moment a read-merge-write takes, so taking it waits a second at most;
    // a lock whose owner died, or that has been held far longer than any write takes, is stale
    // and taken over.
    class Lock {
    public:
        bool held() const { return held_; }
        const QString& reason() const { return reason_; } // why it is not held

    private:
        friend class CarefulFile;
        std::unique_ptr<QLockFile> file_;
        bool held_ = false;
        QString reason_;
    };
    // Makes the file's folder where it is missing, then takes the lock.
    [[nodiscard]] Lock TakeLock() const;

    // Replaces the file with bytes at once or not at all. Empty on success, else the system's
    // reason.
    [[nodiscard]] QString Write(const QByteArray& bytes) const;

    // Where a damaged file went ("<file>.damaged", "<file>.damaged-2", ...), or why it could not
    // go: an earlier kept file is never replaced.
    struct Kept {
        QString path;   // empty when nothing was kept
        QString reason; // the system's reason when nothing was kept
    };
    // Renames the file aside: from then on it is missing.
    [[nodiscard]] Kept MoveAside() const;
    // Copies the file aside byte for byte, and leaves it in place.
    [[nodiscard]] Kept CopyAside() const;

    // How long a lock may be held before another copy takes it over, and how long taking it
    // waits.
    static constexpr int StaleLockMs = 10000;
    static constexpr int LockWaitMs = 1000;

private:
    QString path_;
};

} // namespace pairlume
