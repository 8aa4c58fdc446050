// Fitting a frame's controls inside its border.
#include "desktop/FormLayout.h"

#include <QGroupBox>
#include <algorithm>

namespace pairlume::Layout {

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
