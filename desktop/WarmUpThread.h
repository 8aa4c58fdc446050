// Work the start-up does ahead, on a thread of its own.
#pragma once

#include <thread>

namespace pairlume {

// Runs one piece of start-up work on a thread of its own from construction, and waits for it at
// the latest when destroyed. Where no thread can be had, nothing runs ahead: whoever needs the
// work then does it on its own thread, as it would without this.
class WarmUpThread {
public:
    WarmUpThread(const WarmUpThread&) = delete;
    WarmUpThread& operator=(const WarmUpThread&) = delete;

    // Waits until the work is done.
    void Wait();

protected:
    explicit WarmUpThread(void (*work)());
    ~WarmUpThread();

private:
    std::thread thread_;
};

} // namespace pairlume
