// Turns the signals that ask a program to end (SIGTERM at a logout or a service stop, SIGHUP when
// the terminal or session goes, SIGINT from Ctrl+C) into a call on the Qt thread, so that the
// game closes as its Quit button closes it.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace pairlume {

class QuitSignals final : public QObject {
public:
    // One instance at a time. quit runs on this object's thread, once, at the first of the
    // signals; a second signal then ends the program the usual way.
    explicit QuitSignals(std::function<void()> quit, QObject* parent = nullptr);
    // Gives the signals back their usual handling.
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // False when the pipe could not be made: the signals then keep their usual handling.
    bool active() const { return notifier_ != nullptr; }

private:
    void Received();

    std::function<void()> quit_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace pairlume
