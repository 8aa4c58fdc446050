// The choice of windowing system handed to QApplication.
#include "desktop/WindowPlatform.h"

#include "ScopedEnvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace pairlume::testing {
namespace {

// Checks which platform arguments PreferX11 hands on, what ReadQtStartup reads from a command line
// and what UnreachableDisplay reports about a display. Each test walks a table of cases and sets
// the environment a case needs before making the call under test, because the results depend on
// both. Argument lists travel as vectors of pointers closed by a null pointer, and Strings takes
// that last entry off so that the rest compares as text. The last test chains the calls, PreferX11
// first and UnreachableDisplay on its result, against a temporary folder of plugins and sockets.
std::vector<std::string> Strings(const std::vector<char*>& arguments) {
    EXPECT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), nullptr);
    return {arguments.begin(), arguments.end() - 1};
}

// Arguments as main() gets them: strings that outlive the vector of pointers to them.
struct CommandLine {
    // The pointers are taken once storage has its final size. Growing storage afterwards, or
    // copying the struct, would leave argv pointing into other strings.
    explicit CommandLine(std::vector<std::string> given) : storage(std::move(given)) {
        for (std::string& s : storage) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
    }
    // Leaves out the closing null pointer, as main()'s count does: {"pairlume", "-platform"} gives
    // 2, while argv has 3 entries.
    int argc() const { return static_cast<int>(storage.size()); }
    std::vector<std::string> storage;
    std::vector<char*> argv;
};

// An X display number no server on this machine listens on.
std::string NoXServer(int after = 4242) {
    int n = after;
    // Goes by the socket file alone, so a number whose file was left behind is passed over too.
    // With X4242 and X4243 present the result is ":4244".
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
        ++n;
    }
    // Appended rather than prefixed: GCC 12 warns falsely on ":" + std::string at -O3.
    std::string display(1, ':');
    return display.append(std::to_string(n));
}

// X11 first unless the player chose a platform, in the environment or on the command line.
TEST(WindowPlatformTest, PreferX11UnlessAPlatformWasChosen) {
    const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
    // The saved value is empty both for an unset variable and for one set to nothing; this flag
    // keeps the two apart for the restoring at the end.
    const bool wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    struct Case {
        const char* what;
        std::vector<std::string> given;
        const char* environment; // nullptr: unset
        // The whole list, program name included, without the closing null pointer.
        std::vector<std::string> expected;
    };
    // The choice goes in right behind the program name: "-reverse" moves from index 1 to index 3.
    // Put at the end instead, it would follow a trailing "-platform", which would then take the
    // added "-platform" as its value. Where a -platform with a value is already there, nothing is
    // added; an empty value is replaced in place, and only in the last one, so the earlier
    // "wayland" stays.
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
        {"an empty QT_QPA_PLATFORM chooses nothing, as for Qt",
         {"pairlume"},
         "",
         {"pairlume", "-platform", "xcb;wayland"}},
        {"-platform at the very end has no value and chooses nothing",
         {"pairlume", "-platform"},
         nullptr,
         {"pairlume", "-platform", "xcb;wayland", "-platform"}},
        {"an empty -platform, on which Qt aborts, becomes xcb",
         {"pairlume", "-platform", "wayland", "-platform", ""},
         nullptr,
         {"pairlume", "-platform", "wayland", "-platform", "xcb"}},
        {"a list of empty entries becomes xcb",
         {"pairlume", "-platform", ";:x;"},
         nullptr,
         {"pairlume", "-platform", "xcb"}},
        {"so does one in the environment, overridden on the command line",
         {"pairlume"},
         ";",
         {"pairlume", "-platform", "xcb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tests the pointer, not the text, so "" reaches qputenv as a set but empty variable. Both
        // branches write, so no case inherits the value of the one before.
        if (c.environment) {
            qputenv("QT_QPA_PLATFORM", c.environment);
        } else {
            qunsetenv("QT_QPA_PLATFORM");
        }
        // A copy, since the table is const and argv needs writable characters. It has to live
        // until Strings has read the pointers that come back.
        std::vector<std::string> storage = c.given;
        std::vector<char*> argv;
        for (std::string& s : storage) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(Strings(WindowPlatform::PreferX11(static_cast<int>(storage.size()), argv.data())),
                  c.expected);
    }
    // Reached after failed cases too, because EXPECT_EQ records a failure without leaving the
    // test.
    if (wasSet) {
        qputenv("QT_QPA_PLATFORM", saved);
    } else {
        qunsetenv("QT_QPA_PLATFORM");
    }
}

// What Qt will make of a command line: the same platforms and display as Qt itself.
TEST(WindowPlatformTest, ReadsTheCommandLineAsQtDoes) {
    ScopedEnvironment environment;
    // A case that expects ":9" thus shows that no -display took effect.
    environment.Set("DISPLAY", ":9");
    environment.Set("QT_QPA_PLATFORM_PLUGIN_PATH", std::nullopt);
    struct Case {
        const char* what;
        std::vector<std::string> given;
        std::optional<std::string> environment; // QT_QPA_PLATFORM
        bool chosen;
        // The value as given, not checked against known platforms: one case expects "-display"
        // here.
        std::string platforms;
        std::string display;
    };
    // The cases turn on which argument is a value. In "-platform -display :5" the first option
    // takes "-display" as its platform, which leaves ":5" a stray word and the display at ":9".
    // Likewise "-qwindowtitle" takes "-platform", so "wayland" chooses nothing.
    const std::vector<Case> cases = {
        {"nothing given", {"pairlume"}, std::nullopt, false, "", ":9"},
        {"an empty QT_QPA_PLATFORM is unset", {"pairlume"}, "", false, "", ":9"},
        {"QT_QPA_PLATFORM", {"pairlume"}, "wayland", true, "wayland", ":9"},
        {"the command line over the environment",
         {"pairlume", "-platform", "xcb"},
         "wayland",
         true,
         "xcb",
         ":9"},
        {"the last -platform wins",
         {"pairlume", "-platform", "wayland", "--platform", "offscreen"},
         std::nullopt,
         true,
         "offscreen",
         ":9"},
        {"a trailing -platform is ignored",
         {"pairlume", "-platform", "wayland", "-platform"},
         std::nullopt,
         true,
         "wayland",
         ":9"},
        {"an option taking a value takes the next argument whatever it is",
         {"pairlume", "-qwindowtitle", "-platform", "wayland"},
         std::nullopt,
         false,
         "",
         ":9"},
        {"the last -display wins",
         {"pairlume", "-display", ":77", "-display", ":0"},
         std::nullopt,
         false,
         "",
         ":0"},
        {"a trailing -display is ignored",
         {"pairlume", "-display", ":77", "--display"},
         std::nullopt,
         false,
         "",
         ":77"},
        {"an empty -display opens DISPLAY's",
         {"pairlume", "-display", ""},
         std::nullopt,
         false,
         "",
         ":9"},
        {"-platform's value is no -display",
         {"pairlume", "-platform", "-display", ":5"},
         std::nullopt,
         true,
         "-display",
         ":9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        environment.Set("QT_QPA_PLATFORM", c.environment);
        // Named rather than temporary, so that the strings behind argv outlive the call.
        const CommandLine line(c.given);
        const WindowPlatform::QtStartup qt = WindowPlatform::ReadQtStartup(line.argv);
        EXPECT_EQ(qt.platformChosen, c.chosen);
        EXPECT_EQ(qt.platforms, c.platforms);
        EXPECT_EQ(qt.x11Display, c.display);
    }
}

// A Wayland compositor's socket that takes connections (and never answers).
class FakeCompositor {
public:
    explicit FakeCompositor(const QString& path) {
        address_.sun_family = AF_UNIX;
        const QByteArray bytes = QFile::encodeName(path);
        std::copy(bytes.begin(), bytes.end(), address_.sun_path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Creates the socket file, so the folder in path must exist already. The checks here are
        // EXPECT_EQ because the ASSERT_ macros return from the function, which a constructor does
        // not allow.
        EXPECT_EQ(::bind(fd_, reinterpret_cast<const sockaddr*>(&address_), sizeof(address_)), 0);
        // Listening is enough for a client's connect to succeed: the kernel queues the connection,
        // though accept is not called.
        EXPECT_EQ(::listen(fd_, 16), 0);
    }
    // Closing leaves the socket file in place; it goes with the temporary folder.
    ~FakeCompositor() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

private:
    sockaddr_un address_{};
    int fd_ = -1;
};

// The check before QApplication, run on what PreferX11 makes of the command line as main()
// does: every way Qt would abort is caught, with the display Qt would open, the package it
// lacks, the variable that is wrong or the platforms it can use. No X server listens anywhere
// here; Qt's plugin folder is a stand-in, with or without a Wayland plugin in it, or with two
// of Qt's own plugins.
TEST(WindowPlatformTest, UnreachableDisplayAgreesWithQt) {
    // Declared first and so destroyed last, after the sockets and the file inside it are closed.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    // "bare", "full" and "real" are laid out as plugin roots, with a "platforms" folder inside.
    // "direct" holds its plugin at the top, as the cases for -platformpluginpath and
    // QT_QPA_PLATFORM_PLUGIN_PATH need.
    for (const char* sub :
         {"runtime", "runtime0", "bare/platforms", "full/platforms", "direct", "real/platforms"}) {
        ASSERT_TRUE(root.mkpath(QLatin1String(sub)));
    }
    // Opening for writing creates these files with nothing in them, so the cases expect a Wayland
    // plugin to count by its file name. Either variant will do: "wayland-egl" is accepted with
    // only the generic one in "full".
    for (const char* plugin : {"full/platforms/libqwayland-generic.so", "direct/libqwayland-egl.so",
                               "bare/platforms/libqxcb.so"}) {
        QFile file(root.filePath(QLatin1String(plugin)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Two of Qt's own plugins, for the platforms it can use here.
    for (const char* plugin : {"libqoffscreen.so", "libqminimal.so"}) {
        const QString installed =
            QString::fromStdString(WindowPlatform::QtPluginsFolder() + "/platforms/") + plugin;
        // The copy fails if the plugin is not installed; the message then shows the path that was
        // tried.
        ASSERT_TRUE(QFile::copy(
            installed,
            root.filePath(QStringLiteral("real/platforms/%1").arg(QLatin1String(plugin)))))
            << installed.toStdString();
    }
    const std::string runtime = root.filePath(QStringLiteral("runtime")).toStdString();
    const std::string runtime0 = root.filePath(QStringLiteral("runtime0")).toStdString();
    const std::string real = root.filePath(QStringLiteral("real")).toStdString();
    const std::string bare = root.filePath(QStringLiteral("bare")).toStdString();
    const std::string full = root.filePath(QStringLiteral("full")).toStdString();
    const std::string direct = root.filePath(QStringLiteral("direct")).toStdString();
    // Not named wayland-0, so that "runtime" has no socket under the default name and the case
    // without WAYLAND_DISPLAY fails there. "runtime0" does have one, which shows that an empty
    // WAYLAND_DISPLAY is not treated as an unset one.
    const FakeCompositor compositor(QString::fromStdString(runtime + "/wayland-up"));
    const FakeCompositor usual(QString::fromStdString(runtime0 + "/wayland-0"));
    // The same folder by a relative path, from where the test runs.
    const std::string relativeRuntime =
        QDir::current().relativeFilePath(QString::fromStdString(runtime)).toStdString();
    // A descriptor number that is not open, and one open on a file, not on a socket.
    const std::string closed = [] {
        const int fd = ::dup(2);
        ::close(fd);
        return std::to_string(fd);
    }();
    // Stays open to the end of the test, since its descriptor number is used in a case.
    QFile notASocket(root.filePath(QStringLiteral("not-a-socket")));
    ASSERT_TRUE(notASocket.open(QIODevice::WriteOnly));
    const std::string fileDescriptor = std::to_string(notASocket.handle());
    const std::string x = NoXServer();
    // Starts one past x, 4243 if x is ":4242", so the two differ and the message tells which
    // display was checked.
    const std::string otherX = NoXServer(std::stoi(x.substr(1)) + 1);

    ScopedEnvironment environment;
    environment.Set("DISPLAY", x);
    environment.Set("XDG_RUNTIME_DIR", runtime);
    // Values from the session that runs the tests would change the results. Cases list only what
    // differs from this base.
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET",
                             "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"}) {
        environment.Set(name, std::nullopt);
    }
    const std::string noX = "cannot open display \"" + x + "\"";
    const std::string noWayland = "cannot open Wayland display \"" + runtime + "/wayland-0\"";
    const std::string noPlugin =
        "the Wayland platform plugin is not installed (package qt6-wayland)";
    using Environment = std::map<const char*, std::string>;
    struct Case {
        const char* what;
        std::vector<std::string> given;
        // Keyed by pointer, so the variables are not set in alphabetical order. That does no harm,
        // as no case names a variable twice.
        Environment environment;
        std::string qtPlugins;
        // Empty when a display can be opened or none is needed.
        std::string expected;
    };
    // With nothing chosen the list is "xcb;wayland", and the X display is named when neither can
    // be opened. If the compositor is up but its plugin is absent, the plugin is named instead.
    // "xcb; wayland" splits into "xcb" and " wayland", and the unknown name is reported ahead of
    // the X display.
    const std::vector<Case> cases = {
        {"no X server", {"pairlume"}, {}, full, noX},
        {"an empty QT_QPA_PLATFORM", {"pairlume"}, {{"QT_QPA_PLATFORM", ""}}, full, noX},
        {"-platform at the end", {"pairlume", "-platform"}, {}, full, noX},
        {"an empty platform list", {"pairlume", "-platform", ";"}, {}, full, noX},
        {"the last -display is checked",
         {"pairlume", "-display", ":0", "-display", otherX},
         {},
         full,
         "cannot open display \"" + otherX + "\""},
        {"a -display at the end leaves DISPLAY's", {"pairlume", "-display"}, {}, full, noX},
        {"Wayland there, its plugin too",
         {"pairlume"},
         {{"WAYLAND_DISPLAY", "wayland-up"}},
         full,
         ""},
        {"Wayland there, its plugin not installed",
         {"pairlume"},
         {{"WAYLAND_DISPLAY", "wayland-up"}},
         bare,
         noPlugin},
        {"Wayland chosen without its plugin nor its display",
         {"pairlume", "-platform", "wayland"},
         {},
         bare,
         noPlugin},
        {"Wayland chosen with its plugin, no display",
         {"pairlume", "-platform", "wayland"},
         {},
         full,
         noWayland},
        {"the plugin found through QT_PLUGIN_PATH",
         {"pairlume", "-platform", "wayland-egl"},
         {{"WAYLAND_DISPLAY", "wayland-up"}, {"QT_PLUGIN_PATH", "/nowhere:" + full}},
         bare,
         ""},
        {"the plugin found in -platformpluginpath",
         {"pairlume", "-platformpluginpath", direct, "-platform", "wayland"},
         {{"WAYLAND_DISPLAY", "wayland-up"}},
         bare,
         ""},
        {"the plugin found in QT_QPA_PLATFORM_PLUGIN_PATH",
         {"pairlume", "-platform", "wayland"},
         {{"WAYLAND_DISPLAY", "wayland-up"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", direct}},
         bare,
         ""},
        {"a platform that needs no display", {"pairlume", "-platform", "offscreen"}, {}, real, ""},
        {"an empty WAYLAND_DISPLAY is no wayland-0",
         {"pairlume"},
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", runtime0}},
         full,
         "cannot open display \"\""},
        {"an empty WAYLAND_DISPLAY, Wayland chosen",
         {"pairlume", "-platform", "wayland"},
         {{"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", runtime0}},
         full,
         "WAYLAND_DISPLAY is set but empty"},
        {"a WAYLAND_SOCKET that is not open",
         {"pairlume", "-platform", "wayland"},
         {{"WAYLAND_SOCKET", closed}, {"WAYLAND_DISPLAY", "wayland-up"}},
         full,
         "WAYLAND_SOCKET=\"" + closed + "\" is no open connection to a Wayland display"},
        {"a WAYLAND_SOCKET open on a file",
         {"pairlume", "-platform", "wayland"},
         {{"WAYLAND_SOCKET", fileDescriptor}, {"WAYLAND_DISPLAY", "wayland-up"}},
         full,
         "WAYLAND_SOCKET=\"" + fileDescriptor + "\" is no open connection to a Wayland display"},
        {"a relative XDG_RUNTIME_DIR",
         {"pairlume", "-platform", "wayland"},
         {{"WAYLAND_DISPLAY", "wayland-up"}, {"XDG_RUNTIME_DIR", relativeRuntime}},
         full,
         "XDG_RUNTIME_DIR=\"" + relativeRuntime + "\" is not a full path"},
        {"an unknown platform",
         {"pairlume"},
         {{"QT_QPA_PLATFORM", "x11"}},
         real,
         "unknown platform \"x11\" (the platforms here: minimal, offscreen)"},
        {"a space in a list of platforms",
         {"pairlume", "-platform", "xcb; wayland"},
         {},
         real,
         "unknown platform \" wayland\" (the platforms here: minimal, offscreen)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives for one case, as the next must start from the base values again.
        ScopedEnvironment changes;
        for (const auto& [name, value] : c.environment) {
            changes.Set(name, value);
        }
        // Not const, because PreferX11 takes pointers it could write through.
        CommandLine line(c.given);
        // Must follow the changes above, since QT_QPA_PLATFORM affects what comes back.
        const std::vector<char*> arguments =
            WindowPlatform::PreferX11(line.argc(), line.argv.data());
        EXPECT_EQ(WindowPlatform::UnreachableDisplay(arguments, c.qtPlugins), c.expected);
    }
}

} // namespace
} // namespace pairlume::testing
