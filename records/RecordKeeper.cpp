// The life of the won games while the game runs.
#include "records/RecordKeeper.h"

#include <QMetaObject>

#include <utility>

namespace pairlume {

RecordKeeper::RecordKeeper(RecordStore* store, std::function<void(const QString&)> tell)
    : store_(store), tell_(std::move(tell)) {}

RecordKeeper::~RecordKeeper() {
    if (store_) {
        store_->WaitForSave();
    }
}

void RecordKeeper::Load() {
    if (!store_ || loaded_) {
        return;
    }
    loaded_ = true;
    store_->Load();
    TellProblems();
}

std::optional<RecordNews> RecordKeeper::Won(const WonGameRecord& game) {
    if (!store_ || closed_) {
        return std::nullopt;
    }
    winWaitsForDeal_ = true;
    Load();
    const RecordNews news = store_->Add(game);
    lastWin_ = game;
    // Queued: whatever the window does with the win in this click (the notice, a table on show)
    // reads the store before the write takes it over.
    QMetaObject::invokeMethod(
        this, [this] { StartSave(); }, Qt::QueuedConnection);
    return news;
}

void RecordKeeper::StartSave() {
    if (!closed_) {
        store_->SaveInBackground(this, [this] { TellProblems(); });
    }
}

void RecordKeeper::Dealt() {
    if (std::exchange(winWaitsForDeal_, false)) {
        TellProblems();
    }
}

void RecordKeeper::TellProblems() {
    if (!store_ || closed_ || winWaitsForDeal_) {
        return;
    }
    if (const QString problems = TakeProblems(); !problems.isEmpty()) {
        tell_(problems);
    }
}

QString RecordKeeper::TakeProblems() {
    return store_->TakeProblems().join(QStringLiteral("\n\n"));
}

QString RecordKeeper::Close() {
    if (!store_ || std::exchange(closed_, true)) {
        return {};
    }
    store_->WaitForSave();
    if (store_->HasUnsavedGames()) {
        store_->SaveAtClose();
    }
    return TakeProblems();
}

} // namespace pairlume
