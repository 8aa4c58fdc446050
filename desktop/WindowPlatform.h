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

// What Qt makes of the command line and the environment when QApplication starts, read by
// Qt's own rules: an empty QT_QPA_PLATFORM counts as unset, the last -platform or -display
// wins, an option at the very end with no value after it is ignored, and an option that takes
// a value takes the next argument whatever it says.
struct QtStartup {
    bool platformChosen = false; // by QT_QPA_PLATFORM or by -platform
    std::string platforms;       // the platforms Qt tries in turn, "name:options;name..."
    int platformArgument = -1;   // the argument holding them, when the command line chose
    std::string x11Display;      // the display the xcb platform opens: -display, else DISPLAY
    std::string pluginDirectory; // -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH
};
QtStartup ReadQtStartup(const std::vector<char*>& arguments);

// The program's arguments for QApplication, with X11 chosen ahead of Wayland: on a Wayland
// session the windows then run through XWayland, where they are framed, placed and stacked as
// on any X11 desktop, and natively only when there is no X server. A platform the user chose
// (QT_QPA_PLATFORM or -platform) is kept; a choice that names no platform at all, on which Qt
// would abort, becomes xcb. The list ends with a null pointer; the strings live as long as argv.
std::vector<char*> PreferX11(int argc, char** argv);

// Where Qt's own plugins are installed (its platform plugins lie in "platforms" below).
std::string QtPluginsFolder();

// Checked before QApplication, whose platform plugins abort the program when they find no
// display: empty when one of the platforms Qt will try can start, or they need nothing to
// start; otherwise one line for the player, such as "cannot open display \":1\"". A list that
// names no platform is checked as xcb. X11 and Wayland are checked by the rules of Xlib and
// libwayland-client; any other platform must be one an installed plugin declares, and a name no
// plugin declares is told first, with the names that can be used. Wayland needs its platform
// plugin, a package of its own. Plugins are looked for as Qt looks: in -platformpluginpath,
// QT_PLUGIN_PATH, the program's folder and qtPlugins. Takes the arguments PreferX11 gave.
std::string UnreachableDisplay(const std::vector<char*>& arguments,
                               const std::string& qtPlugins = QtPluginsFolder());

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
