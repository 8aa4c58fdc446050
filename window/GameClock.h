// The time a game has been played: from its first card to its win, with the pauses left out.
#pragma once

#include <QtGlobal>
#include <functional>

namespace pairlume {

class GameClock {
public:
    // now: a monotonic clock in milliseconds; the system's own by default.
    using TimeSource = std::function<qint64()>;
    GameClock();
    explicit GameClock(TimeSource now);

    // Starts counting from zero, running.
    void Start();
    // Stops counting until Resume; a clock already paused, or not started, stays as it is.
    void Pause();
    void Resume();
    // Forgets the game: the clock counts nothing until the next Start.
    void Invalidate();

    bool isValid() const { return valid_; }
    bool isPaused() const { return paused_; }
    // The time counted since Start, pauses excluded.
    qint64 elapsed() const;

private:
    TimeSource now_;
    qint64 runningSince_ = 0;
    qint64 banked_ = 0; // counted before the latest pause
    bool valid_ = false;
    bool paused_ = false;
};

} // namespace pairlume
