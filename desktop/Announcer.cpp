// The notification objects that carry spoken news.
#include "desktop/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace pairlume {

// One notification: invisible, and named by the message it was last shown for.
class Notification final : public QWidget {
    Q_OBJECT

public:
    explicit Notification(QWidget* parent) : QWidget(parent) {
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // An explicit hide() keeps the widget hidden when its parent is shown, so it appears only
        // through Announce().
        hide();
    }
    QString message;
};

namespace {

class NotificationAccessible final : public QAccessibleWidget {
public:
    explicit NotificationAccessible(Notification* notification)
        : QAccessibleWidget(notification, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            // Read from the widget at each query, so one interface gives the new name after the
            // notification is reused.
            return static_cast<const Notification*>(widget())->message;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* NotificationFactory(const QString& className, QObject* object) {
    // Other classes get nullptr, which lets Qt go on to its other factories.
    if (className == QLatin1String(Notification::staticMetaObject.className())) {
        return new NotificationAccessible(static_cast<Notification*>(object));
    }
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget* parent) : QObject(parent) {
    // The static initialiser installs the factory once per process, however many announcers are
    // made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(NotificationFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    for (QWidget*& notification : notifications_) {
        // The parent widget owns the notifications; the array only points to them.
        notification = new Notification(parent);
    }
}

void Announcer::Announce(const QString& message) {
    // Kept even when the message is empty or nobody listens, so message() may return news that was
    // never told.
    message_ = message;
    // With no screen reader there is nobody to tell, and nothing is done at all.
    if (!(listening_ ? listening_() : QAccessible::isActive()) || message.isEmpty()) {
        return;
    }
    auto* notification = static_cast<Notification*>(notifications_.at(static_cast<size_t>(next_)));
    // Runs from 0 to 15 and back to 0: the 17th message told takes the first notification again.
    next_ = (next_ + 1) % NotificationCount;
    // A reused notification is still shown from its last turn, and show() on a visible widget does
    // nothing.
    notification->hide();
    notification->message = message;
    notification->show();
    emit told(notification);
}

} // namespace pairlume

#include "Announcer.moc"
