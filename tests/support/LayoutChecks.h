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
#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace pairlume::testing {

inline std::string NameOf(const QWidget* control) {
    const QString name =
        control->accessibleName().isEmpty() ? control->objectName() : control->accessibleName();
    return std::string(control->metaObject()->className()) + " " + name.toStdString();
}

// The control's rectangle in the area's coordinates.
inline QRect RectIn(const QWidget* area, const QWidget* control) {
    return QRect(control->mapTo(area, QPoint(0, 0)), control->size());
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
