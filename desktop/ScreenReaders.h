// Being there for a screen reader that starts after the game.
#pragma once

#include <QProcessEnvironment>

namespace pairlume {

// Makes Qt publish the windows on the desktop's accessibility bus from the start, so that a
// screen reader switched on while the game runs reads it at once. Call before the application
// object is made.
//
// Qt 6.4 reads the bus's org.a11y.Status (IsEnabled, ScreenReaderEnabled) once, at start-up, and
// never follows its changes; where both are false then (a fresh Debian 12 user outside GNOME,
// whose shell keeps IsEnabled true), a screen reader started later never hears of the game. GTK
// programs join the bus whenever it is there; so does the game, through Qt's own switch for it.
// Without an accessibility bus nothing changes.
void PublishToScreenReadersFromTheStart();

// The environment the program was started with, for the programs it starts: without the
// switch above when it was set for the game alone, so that a browser opened from the game
// behaves as it would anywhere else.
QProcessEnvironment EnvironmentAtStart();

} // namespace pairlume
