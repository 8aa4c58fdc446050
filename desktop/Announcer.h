// Short news for a screen reader, spoken without taking the focus and without anything to see.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QWidget;

namespace pairlume {

// Tells news through notifications: empty, zero-sized child widgets of the parent that the
// accessibility tree presents as notifications, each named by one message. A screen reader
// speaks a notification when it is shown, reading its name only then, maybe a while later; so
// each message gets a notification of its own, and a message told a moment after another never
// renames the one still waiting to be read. The notifications are reused in turn, each only
// long after its message was spoken. Nothing is drawn and nothing takes input.
//
// Qt 6.4 has no announcement event, and it reports a changed name or description without the
// new text, which screen readers cannot speak; a shown notification they do speak.
class Announcer final : public QObject {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Speaks the message once, if an assistive technology is listening; otherwise does nothing.
    void Announce(const QString& message);

    // The message last announced.
    const QString& message() const { return message_; }

    // Whether an assistive technology listens; by default Qt's own answer. Tests without a
    // desktop accessibility bus substitute theirs.
    void setListening(std::function<bool()> listening) { listening_ = std::move(listening); }

    // How many messages may wait to be read at once before the oldest notification is reused.
    static constexpr int NotificationCount = 16;

signals:
    // A notification was shown for a screen reader to speak.
    void told(QWidget* notification);

private:
    QString message_;
    std::function<bool()> listening_;
    std::array<QWidget*, NotificationCount> notifications_{};
    int next_ = 0;
};

} // namespace pairlume
