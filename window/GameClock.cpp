// The time a game has been played.
#include "window/GameClock.h"

#include <QElapsedTimer>
#include <utility>

namespace pairlume {

namespace {

// Adds up a game's time from its finished running stretches, kept in banked_, and, unless paused,
// the one open since runningSince_; after Invalidate, Pause and Resume do nothing until Start.
qint64 MonotonicMilliseconds() {
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin.elapsed();
}

} // namespace

GameClock::GameClock() : GameClock(MonotonicMilliseconds) {}

GameClock::GameClock(TimeSource now) : now_(std::move(now)) {}

void GameClock::Start() {
    runningSince_ = now_();
    banked_ = 0;
    valid_ = true;
    paused_ = false;
}

void GameClock::Pause() {
    if (!valid_ || paused_) {
        return;
    }
    banked_ += now_() - runningSince_;
    paused_ = true;
}

void GameClock::Resume() {
    if (!valid_ || !paused_) {
        return;
    }
    // A new stretch begins here, which leaves the pause out: started at 1000, paused at 4000 and
    // resumed at 9000, the clock reads 5000 at 11000.
    runningSince_ = now_();
    paused_ = false;
}

void GameClock::Invalidate() {
    valid_ = false;
    paused_ = false;
    banked_ = 0;
}

qint64 GameClock::elapsed() const {
    if (!valid_) {
        return 0;
    }
    return paused_ ? banked_ : banked_ + now_() - runningSince_;
}

} // namespace pairlume
