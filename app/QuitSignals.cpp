// Signals that ask the program to end, handled on the Qt thread.
#include "app/QuitSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace pairlume {

namespace {

constexpr std::array<int, 3> QuitSignalNumbers = {SIGTERM, SIGHUP, SIGINT};

// The pipe's writing end, for the handler: the handler may only make async-signal-safe calls, so
// all it does is write one byte that the Qt thread's notifier then reads.
volatile std::sig_atomic_t writeEnd = -1;

extern "C" void OnQuitSignal(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a wake-up; nothing more is needed.
    [[maybe_unused]] const ssize_t written = ::write(static_cast<int>(writeEnd), &byte, 1);
    errno = saved;
}

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject* parent)
    : QObject(parent), quit_(std::move(quit)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    writeEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::Received);
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls never see EINTR; the handler is used once, and a second signal ends the
    // program at once, as a player pressing Ctrl+C twice expects.
    action.sa_flags = static_cast<int>(SA_RESTART | SA_RESETHAND);
    for (const int number : QuitSignalNumbers) {
        sigaction(number, &action, nullptr);
    }
}

QuitSignals::~QuitSignals() {
    for (const int number : QuitSignalNumbers) {
        std::signal(number, SIG_DFL);
    }
    writeEnd = -1;
    for (const int end : pipe_) {
        if (end >= 0) {
            ::close(end);
        }
    }
}

void QuitSignals::Received() {
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    if (quit_) {
        std::exchange(quit_, nullptr)();
    }
}

} // namespace pairlume
