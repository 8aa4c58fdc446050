// Whether the game plays its sounds, as the player chose in the File menu.
#pragma once

namespace pairlume {

class SoundsSetting {
public:
    virtual ~SoundsSetting() = default;
    // On unless the player turned the sounds off.
    virtual bool ReadSoundsOn() const = 0;
    // Keeps the choice; false when it could not be written.
    virtual bool WriteSoundsOn(bool on) = 0;
};

} // namespace pairlume
