// When the sound output tries to reach the audio server again, and how long a sound asked for
// may wait to be handed over. Pure arithmetic on one monotonic clock that the caller reads (in
// microseconds), so that it can be driven without a server or real time.
#pragma once

#include <algorithm>
#include <cstdint>

namespace pairlume {

class ReconnectSchedule {
public:
    using Micros = std::uint64_t;
    // The first try half a second after the loss, then ever further apart up to the longest
    // wait, and never two tries less than a second apart.
    static constexpr Micros FirstRetry = 500000;
    static constexpr Micros LongestRetry = 8000000;
    static constexpr Micros TryInterval = 1000000;
    // A sound not handed to the server this long after it was asked for belongs to a moment
    // that has passed.
    static constexpr Micros Fresh = 500000;

    // An attempt to connect begins at now.
    void Tried(Micros now) { triedAt_ = now; }

    // A connection is ready, or the player turned the sounds on: the next loss starts from the
    // first wait again.
    void Reset() { delay_ = FirstRetry; }

    // The connection was lost or the attempt failed at now: returns when the next try is due.
    Micros Failed(Micros now) {
        due_ = std::max(now + delay_, triedAt_ + TryInterval);
        delay_ = std::min(delay_ * 2, LongestRetry);
        return due_;
    }

    // A sound is asked for at now while there is no connection: the next try comes as early as
    // the interval between tries allows. Returns true when that moves it forward (to Due()).
    bool Asked(Micros now) {
        const Micros at = std::max(now, triedAt_ + TryInterval);
        if (at >= due_) {
            return false;
        }
        due_ = at;
        return true;
    }

    Micros Due() const { return due_; }

    // Whether a sound asked for at askedAt may still be handed over at now.
    static bool IsFresh(Micros askedAt, Micros now) { return now - askedAt <= Fresh; }

private:
    Micros triedAt_ = 0;
    Micros due_ = 0;
    Micros delay_ = FirstRetry;
};

} // namespace pairlume
