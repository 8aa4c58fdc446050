// libpulse, loaded when the sound output first connects rather than when the program starts.
#pragma once

#include <pulse/pulseaudio.h>

namespace pairlume {

// Every function of libpulse the sound output calls. Linking libpulse would map it and some
// twenty libraries of its own (libsndfile and its codecs, libsystemd, ...) before the window
// could appear; loaded on the sound output's own thread, they cost the start nothing.
#define PAIRLUME_PULSE_FUNCTIONS(X)                                                                \
    X(pa_bytes_to_usec)                                                                            \
    X(pa_context_connect)                                                                          \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_get_server_info)                                                                  \
    X(pa_context_get_state)                                                                        \
    X(pa_context_new)                                                                              \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_unref)                                                                            \
    X(pa_frame_size)                                                                               \
    X(pa_gettimeofday)                                                                             \
    X(pa_operation_cancel)                                                                         \
    X(pa_operation_unref)                                                                          \
    X(pa_rtclock_now)                                                                              \
    X(pa_sample_spec_valid)                                                                        \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_cork)                                                                              \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_flush)                                                                             \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_new)                                                                               \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_set_write_callback)                                                                \
    X(pa_stream_unref)                                                                             \
    X(pa_stream_update_timing_info)                                                                \
    X(pa_stream_write)                                                                             \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_timeval_add)                                                                              \
    X(pa_usec_to_bytes)

struct PulseFunctions {
#define PAIRLUME_PULSE_POINTER(name) decltype(&::name) name = nullptr;
    PAIRLUME_PULSE_FUNCTIONS(PAIRLUME_PULSE_POINTER)
#undef PAIRLUME_PULSE_POINTER
};

// Loads libpulse and finds each function, once for the whole program (later calls wait for the
// first and give its result): false when the library or one of its functions is missing.
bool LoadPulse();

// The functions found; only once LoadPulse has returned true.
const PulseFunctions& Pulse();

} // namespace pairlume
