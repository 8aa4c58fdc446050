// Window frames, placement and activation on the desktop.
#include "desktop/WindowPlatform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace pairlume::WindowPlatform {

namespace {

class ReturnPresser final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!enter || modifiers != Qt::NoModifier) {
            return false;
        }
        // A held key presses once, as Space does.
        if (!key->isAutoRepeat()) {
            static_cast<QPushButton*>(watched)->click();
        }
        return true;
    }
};

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

xcb_connection_t* X11Connection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Up to count 32-bit values of a window property; fewer when it is shorter or absent, or the
// window is gone.
std::vector<uint32_t> ReadProperty(xcb_connection_t* connection, xcb_window_t window,
                                   xcb_atom_t property, xcb_atom_t type, uint32_t count) {
    // An error is taken here, not left in the event queue for Qt to print.
    xcb_generic_error_t* error = nullptr;
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, count), &error),
        &std::free);
    std::free(error);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The root window of the screen the window was made on. Each X screen of a display has a root
// and a window manager of its own, and Qt makes its windows on the screen DISPLAY names (":0.1"),
// which need not be the first.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, xcb_window_t window) {
    xcb_generic_error_t* error = nullptr;
    const XcbReply<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), &error),
        &std::free);
    std::free(error);
    if (!reply) {
        return std::nullopt;
    }
    return reply->root;
}

// A window manager that was killed leaves its _NET_SUPPORTED list on the root window, and a
// request to it would go unanswered. A live one keeps a window of its own, named by the root
// window's _NET_SUPPORTING_WM_CHECK, whose property of the same name names itself.
bool WindowManagerAlive(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> named = ReadProperty(connection, root, check, XCB_ATOM_WINDOW, 1);
    if (named.size() != 1) {
        return false;
    }
    const std::vector<uint32_t> itself =
        ReadProperty(connection, named[0], check, XCB_ATOM_WINDOW, 1);
    return itself.size() == 1 && itself[0] == named[0];
}

// A frame's left, right, top and bottom widths in device pixels, in the window's own pixels.
// Rounded up: under a scale factor a frame of 1 px is no logical pixel at all, and a window at
// the screen's corner would lose its border and the title bar's top edge.
QMargins LogicalFrame(const std::vector<uint32_t>& ltrb, qreal ratio) {
    const auto logical = [ratio](uint32_t px) { return static_cast<int>(std::ceil(px / ratio)); };
    return {logical(ltrb[0]), logical(ltrb[2]), logical(ltrb[1]), logical(ltrb[3])};
}

// The frame the window manager put round another of the program's windows already shown: the
// same window manager frames this one alike.
std::optional<QMargins> FrameOfAShownWindow(xcb_connection_t* connection, QWidget* window,
                                            xcb_atom_t extents) {
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->internalWinId()) {
            continue;
        }
        const std::vector<uint32_t> ltrb =
            ReadProperty(connection, static_cast<xcb_window_t>(other->internalWinId()), extents,
                         XCB_ATOM_CARDINAL, 4);
        if (ltrb.size() == 4) {
            return LogicalFrame(ltrb, window->devicePixelRatioF());
        }
    }
    return std::nullopt;
}

// The frame an X11 window manager will put round the window, known before the window is
// mapped: asked of the window manager (_NET_REQUEST_FRAME_EXTENTS), else read from another of
// the program's windows already framed. No frame without a window manager (or when it does not
// answer). Nothing when a window manager frames windows but cannot say how (KWin, for the
// program's first window).
std::optional<QMargins> FrameBeforeMapping(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return QMargins();
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::optional<xcb_window_t> root = RootOf(connection, id);
    if (!root) {
        return QMargins();
    }
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (!WindowManagerAlive(connection, *root)) {
        return QMargins();
    }
    const std::vector<uint32_t> supported =
        ReadProperty(connection, *root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (std::find(supported.begin(), supported.end(), request) == supported.end()) {
        return FrameOfAShownWindow(connection, window, extents);
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, *root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property, within milliseconds. Polling the
    // property leaves the event queue to Qt. The limit is generous: only a live window manager
    // that offers the request is asked, and on a busy machine Xfwm4 was seen to answer after
    // more than half a second.
    const QDeadlineTimer deadline(2000);
    do {
        const std::vector<uint32_t> ltrb =
            ReadProperty(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (ltrb.size() == 4) {
            return LogicalFrame(ltrb, window->devicePixelRatioF());
        }
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return QMargins();
}

// Keeps a fixed-size window out of the maximised state. Qt's own title bar on Wayland offers to
// maximise every window, and a compositor may then move the window to the screen's corner.
class MaximiseRefuser final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->windowState() & Qt::WindowMaximized) {
                window->setWindowState(window->windowState() & ~Qt::WindowMaximized);
            }
        }
        return false;
    }
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platforms of a list such as "xcb;wayland:option" in the order Qt tries them: the names
// before any options, in lower case as Qt looks them up. Empty entries name nothing.
std::vector<std::string> PlatformNames(const std::string& platforms) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= platforms.size()) {
        const size_t end = std::min(platforms.find(';', start), platforms.size());
        std::string name =
            platforms.substr(start, std::min(platforms.find(':', start), end) - start);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!name.empty()) {
            names.push_back(std::move(name));
        }
        start = end + 1;
    }
    return names;
}

// Why Qt's xcb plugin would not open the display, empty when it would. It connects with xcb and
// with Xlib, and Xlib refuses a screen the server does not have (":0.1" on a server with one
// screen). xcb checks the screen too, but only when asked for its number.
std::string X11Problem(const std::string& display) {
    int screen = 0;
    xcb_connection_t* connection =
        xcb_connect(display.empty() ? nullptr : display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == XCB_CONN_CLOSED_INVALID_SCREEN) {
        return "display \"" + display + "\" has no screen " + std::to_string(screen);
    }
    return error != 0 ? "cannot open display \"" + display + "\"" : std::string();
}

bool IsConnectedSocket(const char* descriptor) {
    errno = 0;
    char* end = nullptr;
    const long fd = std::strtol(descriptor, &end, 10);
    if (errno != 0 || end == descriptor || *end != '\0' || fd < 0 || fd > INT_MAX) {
        return false;
    }
    struct stat status {};
    sockaddr_un peer{};
    socklen_t length = sizeof(peer);
    return ::fstat(static_cast<int>(fd), &status) == 0 && S_ISSOCK(status.st_mode) &&
           ::getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}

// Why libwayland-client would not connect, by its rules; empty when it would. A connection
// handed over by the compositor in WAYLAND_SOCKET (a descriptor number) is used as it is, and
// nothing else is tried. Otherwise the socket is WAYLAND_DISPLAY ("wayland-0" when unset; an
// empty one names no socket) under XDG_RUNTIME_DIR, which must then be a full path.
std::string WaylandProblem() {
    if (const char* handed = std::getenv("WAYLAND_SOCKET")) {
        if (IsConnectedSocket(handed)) {
            return {};
        }
        return "WAYLAND_SOCKET=\"" + std::string(handed) +
               "\" is no open connection to a Wayland display";
    }
    const char* given = std::getenv("WAYLAND_DISPLAY");
    const std::string name = given ? given : "wayland-0";
    if (name.empty()) {
        return "WAYLAND_DISPLAY is set but empty";
    }
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) {
            return "XDG_RUNTIME_DIR is not set, so no Wayland display can be found";
        }
        if (runtime.front() != '/') {
            return "XDG_RUNTIME_DIR=\"" + runtime + "\" is not a full path";
        }
        path = runtime + '/' + name;
    }
    const std::string unreachable = "cannot open Wayland display \"" + path + "\"";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return unreachable;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return unreachable;
    }
    const bool reachable =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return reachable ? std::string() : unreachable;
}

} // namespace

QtStartup ReadQtStartup(const std::vector<char*>& arguments) {
    QtStartup qt;
    qt.platforms = Environment("QT_QPA_PLATFORM");
    qt.platformChosen = !qt.platforms.empty();
    qt.pluginDirectory = Environment("QT_QPA_PLATFORM_PLUGIN_PATH");
    size_t count = arguments.size();
    if (count > 0 && !arguments.back()) {
        --count;
    }
    const auto text = [](const char* argument) { return std::string(argument ? argument : ""); };
    // QGuiApplication reads its options first and hands what is left to the platform plugin.
    std::vector<const char*> left;
    if (count > 0) {
        left.push_back(arguments[0]);
    }
    for (size_t i = 1; i < count; ++i) {
        const char* argument = arguments[i];
        if (!argument) {
            continue;
        }
        if (*argument != '-') {
            left.push_back(argument);
            continue;
        }
        // Before any choice Qt's own default, xcb, decides what the X11 spellings mean.
        const bool xcbIsDefault = !qt.platformChosen || qt.platforms.starts_with("xcb");
        std::string_view option = argument;
        if (option.starts_with("--")) {
            option.remove_prefix(1);
        }
        if (option == "-platform") {
            if (++i < count) {
                qt.platforms = text(arguments[i]);
                qt.platformChosen = true;
                qt.platformArgument = static_cast<int>(i);
            }
        } else if (option == "-platformpluginpath") {
            if (++i < count) {
                qt.pluginDirectory = text(arguments[i]);
            }
        } else if (option == "-platformtheme" || option == "-qwindowgeometry" ||
                   option == "-qwindowtitle" || option == "-qwindowicon" ||
                   (xcbIsDefault &&
                    (option == "-geometry" || option == "-title" || option == "-icon"))) {
            ++i; // the value, if there is one
        } else {
            left.push_back(argument);
        }
    }
    // The xcb plugin takes a value only when one follows; an empty one is no display at all,
    // and Xlib then opens DISPLAY's.
    std::string display;
    for (size_t i = 1; i + 1 < left.size(); ++i) {
        std::string_view option = left[i];
        if (option.starts_with("--")) {
            option.remove_prefix(1);
        }
        if (option == "-display" || option == "-name" || option == "-visual") {
            if (option == "-display") {
                display = left[i + 1];
            }
            ++i;
        }
    }
    qt.x11Display = display.empty() ? Environment("DISPLAY") : display;
    return qt;
}

std::string QtPluginsFolder() {
    return QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
}

namespace {

// Qt loads a platform plugin from the folder given for them, then from "platforms" below each
// of its library paths: QT_PLUGIN_PATH's folders, its own plugin folder and the program's.
std::vector<std::filesystem::path> PlatformPluginFolders(const QtStartup& qt,
                                                         const std::string& qtPlugins) {
    std::vector<std::filesystem::path> folders;
    if (!qt.pluginDirectory.empty()) {
        folders.emplace_back(qt.pluginDirectory);
        folders.emplace_back(qt.pluginDirectory + "/platforms");
    }
    const std::string pluginPath = Environment("QT_PLUGIN_PATH");
    size_t start = 0;
    while (start < pluginPath.size()) {
        const size_t end = std::min(pluginPath.find(':', start), pluginPath.size());
        if (end > start) {
            folders.emplace_back(pluginPath.substr(start, end - start) + "/platforms");
        }
        start = end + 1;
    }
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        folders.push_back(program.parent_path() / "platforms");
    }
    folders.emplace_back(qtPlugins + "/platforms");
    return folders;
}

// The files in the folders whose names pass the test.
std::vector<std::filesystem::path> PluginFiles(const std::vector<std::filesystem::path>& folders,
                                               bool (*wanted)(const std::string& name)) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const std::filesystem::path& folder : folders) {
        for (auto entry = std::filesystem::directory_iterator(folder, error);
             !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
            if (wanted(entry->path().filename().string())) {
                files.push_back(entry->path());
            }
        }
        error.clear();
    }
    return files;
}

bool WaylandPluginInstalled(const QtStartup& qt, const std::string& qtPlugins) {
    return !PluginFiles(PlatformPluginFolders(qt, qtPlugins), [](const std::string& name) {
                return name.starts_with("libqwayland-") && name.ends_with(".so");
            }).empty();
}

// The platform names Qt can load here, as the plugins declare them in their metadata, in lower
// case as Qt looks them up. Reading the metadata does not load a plugin.
std::set<std::string> InstalledPlatforms(const QtStartup& qt, const std::string& qtPlugins) {
    std::set<std::string> names;
    const auto library = [](const std::string& name) { return name.ends_with(".so"); };
    for (const std::filesystem::path& file :
         PluginFiles(PlatformPluginFolders(qt, qtPlugins), library)) {
        const QPluginLoader plugin(QString::fromStdString(file.string()));
        const QJsonArray keys = plugin.metaData()
                                    .value(QLatin1String("MetaData"))
                                    .toObject()
                                    .value(QLatin1String("Keys"))
                                    .toArray();
        for (const auto& key : keys) {
            names.insert(key.toString().toLower().toStdString());
        }
    }
    return names;
}

std::string Joined(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text.empty() ? "none" : text;
}

} // namespace

std::string UnreachableDisplay(const std::vector<char*>& arguments, const std::string& qtPlugins) {
    const QtStartup qt = ReadQtStartup(arguments);
    std::vector<std::string> names = PlatformNames(qt.platforms);
    if (names.empty()) {
        names = {"xcb"}; // what PreferX11 makes of such a choice
    }
    const std::string noPlugin =
        "the Wayland platform plugin is not installed (package qt6-wayland)";
    // Qt tries the platforms in turn; the program fails only when none of them can start. The
    // first one's reason is given, unless a Wayland display is there and only the plugin is
    // missing: installing it is then what helps.
    std::string reason;
    bool onlyThePluginMissing = false;
    std::optional<std::set<std::string>> installed; // read only for a platform chosen by name
    std::string unknown;
    for (const std::string& name : names) {
        std::string why;
        if (name == "xcb") {
            why = X11Problem(qt.x11Display);
            if (why.empty()) {
                return {};
            }
        } else if (name.starts_with("wayland")) {
            const bool plugin = WaylandPluginInstalled(qt, qtPlugins);
            const std::string display = WaylandProblem();
            if (plugin && display.empty()) {
                return {};
            }
            why = plugin ? display : noPlugin;
            onlyThePluginMissing = onlyThePluginMissing || (!plugin && display.empty());
        } else {
            if (!installed) {
                installed = InstalledPlatforms(qt, qtPlugins);
            }
            if (installed->contains(name)) {
                return {}; // one that needs no display, such as offscreen
            }
            if (unknown.empty()) {
                unknown = name;
            }
            continue;
        }
        if (reason.empty()) {
            reason = why;
        }
    }
    // A misspelt name is the mistake to put right first, whatever the displays.
    if (!unknown.empty()) {
        return "unknown platform \"" + unknown + "\" (the platforms here: " + Joined(*installed) +
               ")";
    }
    return onlyThePluginMissing ? noPlugin : reason;
}

std::vector<char*> PreferX11(int argc, char** argv) {
    static char platformOption[] = "-platform";
    static char bothPlatforms[] = "xcb;wayland";
    static char x11[] = "xcb";
    std::vector<char*> arguments(argv, argv + argc);
    const QtStartup qt = ReadQtStartup(arguments);
    if (!arguments.empty() && !qt.platformChosen) {
        arguments.insert(arguments.begin() + 1, {platformOption, bothPlatforms});
    } else if (!arguments.empty() && PlatformNames(qt.platforms).empty()) {
        // Qt would find no plugin to load and abort.
        if (qt.platformArgument > 0) {
            arguments[static_cast<size_t>(qt.platformArgument)] = x11;
        } else {
            arguments.insert(arguments.begin() + 1, {platformOption, x11});
        }
    }
    arguments.push_back(nullptr);
    return arguments;
}

void MakeFixedWindow(QWidget* window, QSize clientSize, Qt::WindowType type,
                     Qt::WindowFlags buttons) {
    window->setWindowFlags(type | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | buttons);
    window->setFixedSize(clientSize);
    window->installEventFilter(new MaximiseRefuser(window));
}

void CentreOnScreen(QWidget* window) {
    // A Wayland compositor places windows itself and ignores a program's wishes.
    if (OnWayland()) {
        return;
    }
    window->winId();
    const QScreen* target = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!target) {
        return;
    }
    // The frame is known before the window is shown, so it is placed once, with no jump. The
    // client area is placed, where the window manager keeps it while framing the window.
    const QRect area = target->availableGeometry();
    const std::optional<QMargins> known = FrameBeforeMapping(window);
    if (!known) {
        // Placing the client would leave the unknown title bar above the centre, and Qt gives
        // the window manager no gravity to place the frame by. A window given no position is
        // placed by the window manager itself, frame included: KWin centres it.
        return;
    }
    const QMargins frame = *known;
    const QSize outer = window->size().grownBy(frame);
    // A window larger than the work area (a large scale factor on a small screen) cannot be
    // centred: its frame then starts at the work area's corner, keeping the title bar and the
    // menu on the screen.
    const QPoint frameTopLeft(area.x() + std::max(0, (area.width() - outer.width()) / 2),
                              area.y() + std::max(0, (area.height() - outer.height()) / 2));
    window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}

void BringToFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void PressOnReturn(QPushButton* button) {
    button->installEventFilter(new ReturnPresser(button));
}

} // namespace pairlume::WindowPlatform
