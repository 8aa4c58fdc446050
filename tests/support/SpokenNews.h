// What a screen reader is told: the name of every notification the window's announcer shows,
// read the moment it is shown. (The screen reader's side is tested with Orca itself, end to end.)
#pragma once

#include "desktop/Announcer.h"

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace pairlume::testing {

class SpokenNews : public QObject {
public:
    explicit SpokenNews(Announcer* announcer) {
        announcer->setListening([] { return true; });
        connect(announcer, &Announcer::told, this, [this](QWidget* notification) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(notification);
            EXPECT_EQ(iface->role(), QAccessible::Notification);
            EXPECT_TRUE(notification->isVisible());
            heard << iface->text(QAccessible::Name);
            shown << notification;
        });
    }
    QStringList heard;
    // The notifications in the order they were shown, to be read again later.
    QList<QPointer<QWidget>> shown;
};

} // namespace pairlume::testing
