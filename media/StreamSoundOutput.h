// Playing the game's sounds through the audio server's own client library.
#pragma once

#include "media/SoundPlayer.h"

#include <memory>

namespace pairlume {

// Plays through one playback stream of the audio server, opened once for the program's life and
// kept running (silent between sounds): a new sound drops whatever is still queued on the server
// and takes its place at once, with no stream to start. With no audio server it stays silent and
// says so once; if the server goes away later, it stays silent.
class StreamSoundOutput final : public SoundOutput {
public:
    StreamSoundOutput();
    ~StreamSoundOutput() override;
    StreamSoundOutput(const StreamSoundOutput&) = delete;
    StreamSoundOutput& operator=(const StreamSoundOutput&) = delete;
    void stop() override;
    void play(const QString& path, const QByteArray& wave) override;
    void beep() override;

private:
    struct Connection;
    std::unique_ptr<Connection> pulse_; // null when there is no audio server
};

} // namespace pairlume
