// The life of the won games while the game runs: read once, a win added and written at once,
// problems told when the player can read them, and every game still unwritten tried again as the
// game closes.
#pragma once

#include "records/BestTimes.h"
#include "records/RecordStore.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace pairlume {

class RecordKeeper final : public QObject {
public:
    // Without a store nothing is kept and nothing told. tell shows the player what became of the
    // file while the game runs (several problems come as one text, a blank line between them).
    RecordKeeper(RecordStore* store, std::function<void(const QString& problems)> tell);
    // Waits for a write still running: it reports back to this object.
    ~RecordKeeper() override;
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;

    bool keeps() const { return store_ != nullptr; }
    // Reads the stored games, once; problems are told at once unless a win waits for its deal.
    void Load();
    bool loaded() const { return loaded_; }

    // The sixth pair: the game is added in memory and what it meant returned at once, for the
    // notice; its write starts on a thread of its own once the winning click has been handled,
    // together with every game an earlier save failed to write. Until the next deal, problems are
    // held back, so that no message comes up in the middle of the dance.
    std::optional<RecordNews> Won(const WonGameRecord& game);
    // A new deal is on the screen: problems held back since the win are told.
    void Dealt();
    // Tells whatever the store has to tell, unless a win waits for its deal.
    void TellProblems();

    // The game is closing: waits for a running write, writes every game still unwritten, and
    // returns what the player must read before the window goes (empty when all is well). Nothing
    // is written or told after it.
    QString Close();
    bool closed() const { return closed_; }

    // This session's last win, for the Best Times window to mark.
    const std::optional<WonGameRecord>& lastWin() const { return lastWin_; }

private:
    void StartSave();
    QString TakeProblems();

    RecordStore* store_;
    std::function<void(const QString&)> tell_;
    bool loaded_ = false;
    bool winWaitsForDeal_ = false;
    bool closed_ = false;
    std::optional<WonGameRecord> lastWin_;
};

} // namespace pairlume
