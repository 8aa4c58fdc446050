// Reading the system's font configuration ahead, while the application starts.
#pragma once

#include <thread>

namespace pairlume {

// Loads fontconfig's configuration and font lists on a thread of its own. The first text the
// window lays out would otherwise load them on the window's thread: dozens of configuration
// files parsed and every font cache read, at every start. Started first thing in main(), it runs
// while the application connects to the display and loads its plugins.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // Waits until the configuration is loaded. Called before the first text is laid out: a
    // second thread asking fontconfig meanwhile would load its own copy of everything beside
    // this one, and throw one away.
    void Wait();

private:
    std::thread thread_;
};

} // namespace pairlume
