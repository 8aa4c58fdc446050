// What the two windows ask of the desktop: their frame, their place on the screen and coming to
// the front. X11 window managers and Wayland compositors differ here, so it is decided in one
// place.
#pragma once

#include <QSize>
#include <Qt>
#include <string>
#include <vector>

class QPushButton;
class QWidget;

namespace pairlume::WindowPlatform {

// The program's arguments for QApplication, with X11 chosen ahead of Wayland: on a Wayland
// session the windows then run through XWayland, where they are framed, placed and stacked as
// on any X11 desktop, and natively only when there is no X server. A platform the user chose
// (QT_QPA_PLATFORM or -platform) is kept. The list ends with a null pointer; the strings live as
// long as argv.
std::vector<char*> PreferX11(int argc, char** argv);

// Checked before QApplication, whose platform plugins abort the program when they find no
// display: empty when a display the chosen platforms need can be reached, or they need none;
// otherwise one line for the player, such as "cannot open display \":1\"". Takes the arguments
// PreferX11 gave.
std::string UnreachableDisplay(const std::vector<char*>& arguments);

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
