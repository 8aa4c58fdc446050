// Window frames, placement and activation on the desktop.
#include "WindowPlatform.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

} // namespace

void MakeFixedWindow(QWidget* window, QSize clientSize, Qt::WindowType type,
                     Qt::WindowFlags buttons) {
    window->setWindowFlags(type | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | buttons);
    window->setFixedSize(clientSize);
}

void CentreOnScreen(QWidget* window) {
    // The native window is made now so that its frame is counted where the platform knows it
    // before the window is shown.
    window->winId();
    const QScreen* target = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!target) {
        return;
    }
    const QRect area = target->availableGeometry();
    const QMargins frame =
        window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize outer = window->size().grownBy(frame);
    window->move(area.x() + (area.width() - outer.width()) / 2,
                 area.y() + (area.height() - outer.height()) / 2);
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
