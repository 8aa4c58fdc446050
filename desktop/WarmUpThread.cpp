// Work the start-up does ahead, on a thread of its own.
#include "desktop/WarmUpThread.h"

#include <system_error>

namespace pairlume {

WarmUpThread::WarmUpThread(void (*work)()) {
    try {
        thread_ = std::thread(work);
    } catch (const std::system_error&) {
        // No thread to spare.
    }
}

WarmUpThread::~WarmUpThread() {
    Wait();
}

void WarmUpThread::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

} // namespace pairlume
