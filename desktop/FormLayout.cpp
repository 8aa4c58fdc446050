// Fitting a frame's controls inside its border.
#include "desktop/FormLayout.h"

#include <QGroupBox>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace pairlume::Layout {

QRect Mirrored(const QWidget* parent, const QRect& design) {
    return QStyle::visualRect(parent->layoutDirection(), parent->rect(), design);
}

void Place(QWidget* control, const QRect& design) {
    control->setGeometry(Mirrored(control->parentWidget(), design));
}

Qt::Alignment ScreenAlignment(const QWidget* label, Qt::Alignment design) {
    if (!label->isRightToLeft()) {
        return design;
    }
    return Qt::AlignAbsolute | QStyle::visualAlignment(Qt::RightToLeft, design);
}

void KeepInsideFrame(QGroupBox* frame) {
    // The group box keeps its contents rectangle up to date with the style and font, clear of
    // the border and the title.
    const QRect inside = frame->contentsRect();
    for (QWidget* control : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) {
            continue;
        }
        const QRect designed = control->geometry();
        const QRect fitted(QPoint(std::max(designed.left(), inside.left()),
                                  std::max(designed.top(), inside.top())),
                           QPoint(std::min(designed.right(), inside.right()),
                                  std::min(designed.bottom(), inside.bottom())));
        if (fitted != designed && fitted.isValid()) {
            control->setGeometry(fitted);
        }
    }
}

} // namespace pairlume::Layout
