// Opening a web address with the desktop's default handler.
#pragma once

#include <QUrl>

namespace pairlume {

// The maker's web page, set when the program is built.
QUrl MakerWebAddress();

// Opens an http or https address with the default browser and returns at once. Any other kind of
// address is refused, so a changed setting can never make this run a program or open a file.
bool OpenWithShell(const QUrl& address);

} // namespace pairlume
