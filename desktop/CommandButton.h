// The push buttons of both windows.
#pragma once

#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace pairlume {

// A push button at a fixed place (the design's, mirrored in a right-to-left layout) that Return and
// Enter press when it has the focus, as Space does. It is never a dialog's default button: Return
// presses the focused button only, never one elsewhere.
QPushButton* MakeCommandButton(const QString& caption, const QRect& geometry, QWidget* parent);

} // namespace pairlume
