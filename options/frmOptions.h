// The options dialog: the player name, the About text and the maker's link.
#pragma once

#include "Ports.h"
#include "modMain.h"

#include <QDialog>
#include <functional>

namespace pairlume {

using LinkOpener = std::function<bool(const QUrl&)>;

class frmOptions final : public QDialog {
    Q_OBJECT

public:
    explicit frmOptions(PlayerNameSetting& nameSetting, LinkOpener openLink = OpenWithShell,
                        QWidget* parent = nullptr);

    // The dialog's load steps: captions, centring, the stored name, the About text; then it is
    // shown and the option that shows the current name is selected.
    void Load();

private:
    PlayerNameSetting& nameSetting_;
    LinkOpener openLink_;
};

} // namespace pairlume
