// What the two windows ask of the desktop: their frame, their place on the screen and coming to
// the front. X11 window managers and Wayland compositors differ here, so it is decided in one
// place.
#pragma once

#include <QSize>
#include <Qt>

class QPushButton;
class QWidget;

namespace pairlume::WindowPlatform {

// Makes the widget a top-level window with a fixed client size and a title bar with the given
// buttons (Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint); it never offers to maximise.
void MakeFixedWindow(QWidget* window, QSize clientSize, Qt::WindowType type,
                     Qt::WindowFlags buttons);

// Places the window's frame at the centre of its screen's work area. Call before the window is
// first shown.
void CentreOnScreen(QWidget* window);

// Shows the window, puts it in front of the program's other windows and gives it the focus.
void BringToFront(QWidget* window);

// Return and the keypad's Enter press the button while it has the focus, as on the rest of the
// desktop. This is not a default button: Return pressed elsewhere in the window presses nothing.
void PressOnReturn(QPushButton* button);

} // namespace pairlume::WindowPlatform
