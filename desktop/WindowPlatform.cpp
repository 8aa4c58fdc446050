// Window frames, placement and activation on the desktop.
#include "desktop/WindowPlatform.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// Up to count 32-bit values of a window property; fewer when it is shorter or absent.
std::vector<uint32_t> ReadProperty(xcb_connection_t* connection, xcb_window_t window,
                                   xcb_atom_t property, xcb_atom_t type, uint32_t count) {
    const XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The frame an X11 window manager will put round the window, asked before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS), in the window's own pixels. Nothing when there is no window
// manager or it cannot say: the window is then placed as if it had no frame.
QMargins FrameBeforeMapping(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return {};
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const std::vector<uint32_t> supported =
        ReadProperty(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (std::find(supported.begin(), supported.end(), request) == supported.end()) {
        return {};
    }
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers by setting the property, within milliseconds. Polling the
    // property leaves the event queue to Qt.
    const QDeadlineTimer deadline(500);
    do {
        const std::vector<uint32_t> ltrb =
            ReadProperty(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (ltrb.size() == 4) {
            const qreal ratio = window->devicePixelRatioF();
            const auto logical = [ratio](uint32_t px) {
                return static_cast<int>(std::lround(px / ratio));
            };
            return {logical(ltrb[0]), logical(ltrb[2]), logical(ltrb[1]), logical(ltrb[3])};
        }
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return {};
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

} // namespace

std::vector<char*> PreferX11(int argc, char** argv) {
    static char platformOption[] = "-platform";
    static char platforms[] = "xcb;wayland";
    std::vector<char*> arguments(argv, argv + argc);
    const bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
                        std::any_of(arguments.begin(), arguments.end(), [](const char* argument) {
                            return std::strcmp(argument, "-platform") == 0 ||
                                   std::strcmp(argument, "--platform") == 0;
                        });
    if (!chosen && !arguments.empty()) {
        arguments.insert(arguments.begin() + 1, {platformOption, platforms});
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
    const QMargins frame = FrameBeforeMapping(window);
    const QSize outer = window->size().grownBy(frame);
    const QPoint frameTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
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
