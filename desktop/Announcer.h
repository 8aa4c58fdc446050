// Short news for a screen reader, spoken without taking the focus and without anything to see.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace pairlume {

// An empty, zero-sized child widget that the accessibility tree presents as a notification named
// by the latest message. Each announcement shows it anew, and a screen reader speaks a
// notification that is shown. Nothing is drawn and nothing takes input.
//
// Qt 6.4 has no announcement event, and it reports a changed name or description without the
// new text, which screen readers cannot speak; a shown notification they do speak.
class Announcer final : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    // Speaks the message once, if an assistive technology is listening; otherwise does nothing.
    void Announce(const QString& message);

    // The message last announced, which the accessible object carries as its name.
    const QString& message() const { return message_; }

    // Whether an assistive technology listens; by default Qt's own answer. Tests without a
    // desktop accessibility bus substitute theirs.
    void setListening(std::function<bool()> listening) { listening_ = std::move(listening); }

private:
    QString message_;
    std::function<bool()> listening_;
};

} // namespace pairlume
