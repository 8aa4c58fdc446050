// The stored player name, in the user's settings file.
#pragma once

#include "game/Ports.h"
#include "options/SoundsSetting.h"

#include <QString>
#include <QtGlobal>

namespace pairlume {

// Section "Settings", key "PlayerName", in the INI file Pairlume/Pairlume.ini under the user's
// configuration folder; no other file is read. The Sounds switch is kept beside it, as
// "Sounds=false" while the sounds are off.
class PlayerNameStore final : public PlayerNameSetting, public SoundsSetting {
public:
    // The longest name the game keeps: more than any player types, and as much as the message
    // line can show. A longer stored name can only come from a damaged file.
    static constexpr qsizetype MaxNameLength = 1000;
    // A settings file larger than this holds something other than settings: it is not read,
    // and storing a name replaces it. Reading a file costs time and memory in proportion to its
    // size, and a file with the longest name is a few kilobytes.
    static constexpr qint64 MaxFileBytes = 256 * 1024;

    std::string ReadPlayerName() const override;
    NameWriteOutcome WritePlayerName(const std::string& name) override;

    bool ReadSoundsOn() const override;
    bool WriteSoundsOn(bool on) override;

    // The settings file's path, whether or not it exists; empty when the environment names no
    // folder of the user's (HOME and XDG_CONFIG_HOME unset, empty or relative).
    static QString FilePath();
};

} // namespace pairlume
