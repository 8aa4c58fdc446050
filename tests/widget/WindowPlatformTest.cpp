// The choice of windowing system handed to QApplication.
#include "desktop/WindowPlatform.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pairlume::testing {
namespace {

std::vector<std::string> Strings(const std::vector<char*>& arguments) {
    EXPECT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), nullptr);
    return {arguments.begin(), arguments.end() - 1};
}

// X11 first unless the player chose a platform, in the environment or on the command line.
TEST(WindowPlatformTest, PreferX11UnlessAPlatformWasChosen) {
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    const bool wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    struct Case {
        const char* what;
        std::vector<std::string> given;
        const char* environment; // nullptr: unset
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing chosen: X11 first, Wayland where there is no X server",
         {"pairlume"},
         nullptr,
         {"pairlume", "-platform", "xcb;wayland"}},
        {"the player's own arguments kept after the choice",
         {"pairlume", "-reverse"},
         nullptr,
         {"pairlume", "-platform", "xcb;wayland", "-reverse"}},
        {"-platform on the command line wins",
         {"pairlume", "-platform", "wayland"},
         nullptr,
         {"pairlume", "-platform", "wayland"}},
        {"--platform, the long spelling, wins too",
         {"pairlume", "--platform", "offscreen"},
         nullptr,
         {"pairlume", "--platform", "offscreen"}},
        {"QT_QPA_PLATFORM in the environment wins", {"pairlume"}, "wayland", {"pairlume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.environment) {
            qputenv("QT_QPA_PLATFORM", c.environment);
        } else {
            qunsetenv("QT_QPA_PLATFORM");
        }
        std::vector<std::string> storage = c.given;
        std::vector<char*> argv;
        for (std::string& s : storage) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(Strings(WindowPlatform::PreferX11(static_cast<int>(storage.size()), argv.data())),
                  c.expected);
    }
    if (wasSet) {
        qputenv("QT_QPA_PLATFORM", saved);
    } else {
        qunsetenv("QT_QPA_PLATFORM");
    }
}

} // namespace
} // namespace pairlume::testing
