// Playing the game's sounds through the audio server's own client library.
#pragma once

#include "media/SoundPlayer.h"

#include <memory>

namespace pairlume {

// Plays through one playback stream of the audio server, kept open and running (silent between
// sounds): a new sound drops whatever is still queued on the server and takes its place at once,
// with no stream to start.
//
// Nothing here waits for the server. The connection is made on a thread of its own, and made
// again whenever the server goes away, stops answering or drops the stream, so the window never
// waits for a server that is slow, hung or missing, and a server that comes later is used when
// it comes. A sound that cannot be handed to the server soon after it is asked for is dropped,
// never played late. One line on standard error says when sound is lost, one when it is back.
class StreamSoundOutput final : public SoundOutput {
public:
    // When the connection begins: at once, or at ConnectNow(), so that loading the library does
    // not compete with work that must not wait, such as the window's first appearance.
    enum class Connect { AtOnce, Later };
    // enabled: false connects to nothing until SetEnabled(true).
    explicit StreamSoundOutput(bool enabled = true, Connect when = Connect::AtOnce);
    ~StreamSoundOutput() override;
    StreamSoundOutput(const StreamSoundOutput&) = delete;
    StreamSoundOutput& operator=(const StreamSoundOutput&) = delete;
    void stop() override;
    void play(const QString& path, const QByteArray& wave) override;
    void beep() override;
    // Off: the sound on its way is cut and the connection closed, so the server holds no stream
    // of the game; on: connects at once, for the next sound.
    void SetEnabled(bool enabled) override;
    // Begins the connection put off by Connect::Later, when the sounds are on. A sound asked
    // for before it waits, as it waits for the library, and is dropped if it has grown stale.
    void ConnectNow();

private:
    struct Connection;
    // Loads libpulse and connects, on a thread of its own, unless the sounds are off or it has
    // begun already.
    void StartConnectionIfWanted();
    void StartConnection();
    std::unique_ptr<Connection> pulse_; // null only when no client thread could be started
    bool waitForConnectNow_ = false;    // Connect::Later, until ConnectNow()
};

} // namespace pairlume
