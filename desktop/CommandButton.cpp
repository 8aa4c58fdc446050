/*
 * Makes push buttons that belong to the given parent and sit at a given place.
 */
#include "desktop/CommandButton.h"

#include "desktop/FormLayout.h"
#include "desktop/WindowPlatform.h"

#include <QPushButton>

namespace pairlume {

QPushButton* MakeCommandButton(const QString& caption, const QRect& geometry, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    Layout::Place(button, geometry);
    // Inside a QDialog a push button starts as auto-default, so Enter pressed in another field
    // could click it.
    button->setAutoDefault(false);
    button->setDefault(false);
    WindowPlatform::PressOnReturn(button);
    return button;
}

} // namespace pairlume
