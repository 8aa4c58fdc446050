// The options dialog. Only its frame so far: the controls come next.
#include "frmOptions.h"

namespace pairlume {

frmOptions::frmOptions(PlayerNameSetting& nameSetting, LinkOpener openLink, QWidget* parent)
    : QDialog(parent), nameSetting_(nameSetting), openLink_(std::move(openLink)) {
    setWindowTitle(QStringLiteral("Options"));
}

void frmOptions::Load() { show(); }

} // namespace pairlume
