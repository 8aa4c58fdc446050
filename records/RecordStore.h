// Where won games are kept, as the record keeper uses it: a table in memory written to a file.
#pragma once

#include "records/BestTimes.h"

#include <QStringList>

#include <functional>

class QObject;

namespace pairlume {

class RecordStore {
public:
    virtual ~RecordStore() = default;

    // Reads what is kept.
    virtual void Load() = 0;
    // Adds a won game in memory only, at once, and says what it meant.
    virtual RecordNews Add(const WonGameRecord& game) = 0;
    // Writes every game not yet written, on a thread of its own; saved then runs on context's
    // thread. Nothing happens when every game is written already.
    virtual void SaveInBackground(QObject* context, std::function<void()> saved) = 0;
    // Writes every game not yet written before the program ends, and tells a failure whatever
    // was told before, in words that say the games are lost.
    virtual void SaveAtClose() = 0;
    // Returns once a write running in the background has ended.
    virtual void WaitForSave() const = 0;
    // True while games are kept in memory that are not on disk.
    virtual bool HasUnsavedGames() const = 0;
    // Plain-words problems not yet told to the player; taking them forgets them.
    virtual QStringList TakeProblems() = 0;
};

} // namespace pairlume
