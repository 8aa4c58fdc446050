// The stored player name, in the user's settings file.
#pragma once

#include "game/Ports.h"

namespace pairlume {

// Application "Pairlume", section "Settings", key "PlayerName", in an INI file under the user's
// configuration folder.
class PlayerNameStore final : public PlayerNameSetting {
public:
    std::string ReadPlayerName() const override;
    void WritePlayerName(const std::string& name) override;
};

} // namespace pairlume
