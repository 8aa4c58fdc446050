// Properties every fixed layout must have, whatever its coordinates: each control lies inside the
// area it belongs to, no two overlap, and each caption and text fits its control.
#pragma once

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QRadioButton>
#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace pairlume::testing {

inline std::string NameOf(const QWidget* control) {
    QString name = control->accessibleName();
    if (name.isEmpty()) {
        name = control->property("text").toString().left(20);
    }
    if (name.isEmpty()) {
        name = control->property("title").toString();
    }
    const QRect r = control->geometry();
    return std::string(control->metaObject()->className()) + " \"" + name.toStdString() + "\" at " +
           std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

// What the control draws on, in the area's coordinates: its whole rectangle, but for a radio
// button only the height its indicator and caption need, centred as the style draws them (a
// designed option is often taller than that, and its neighbour's box may reach into the spare
// room).
inline QRect RectIn(const QWidget* area, const QWidget* control) {
    QRect rect(control->mapTo(area, QPoint(0, 0)), control->size());
    if (qobject_cast<const QRadioButton*>(control)) {
        const int height = std::min(rect.height(), control->sizeHint().height());
        rect = QRect(rect.x(), rect.y() + (rect.height() - height) / 2, rect.width(), height);
    }
    return rect;
}

// Every control inside the area's rectangle, none overlapping another.
inline void ExpectInsideAndApart(const QWidget* area, const QList<QWidget*>& controls) {
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect rect = RectIn(area, controls[i]);
        EXPECT_FALSE(rect.isEmpty()) << NameOf(controls[i]);
        EXPECT_TRUE(area->rect().contains(rect))
            << NameOf(controls[i]) << " reaches out of the area";
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(rect.intersects(RectIn(area, controls[j])))
                << NameOf(controls[i]) << " overlaps " << NameOf(controls[j]);
        }
    }
}

// A button's caption, on one line, fits inside what its style leaves for it: the push button's
// contents less its margin, or the radio button's room beside its indicator.
inline void ExpectCaptionFits(QAbstractButton* button) {
    const QString caption = button->text();
    ASSERT_FALSE(caption.isEmpty()) << NameOf(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const QRect contents = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    const int margin =
        radio ? 0 : button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QFontMetrics metrics(button->font());
    EXPECT_LE(metrics.horizontalAdvance(caption) + margin, contents.width())
        << NameOf(button) << ": " << caption.toStdString();
    EXPECT_LE(metrics.height(), contents.height()) << NameOf(button);
}

// A label's text shows whole: on one line within its width, or, wrapped, within its height.
inline void ExpectTextFits(QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect();
    const QRect needed = metrics.boundingRect(
        QRect(0, 0, area.width(), INT_MAX),
        (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::AlignLeft, label->text());
    EXPECT_LE(needed.width(), area.width()) << NameOf(label);
    EXPECT_LE(needed.height(), area.height()) << NameOf(label);
}

} // namespace pairlume::testing
