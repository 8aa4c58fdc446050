// The rules' messages in English, the game's own language.
#pragma once

#include "game/Ports.h"

namespace pairlume {

class EnglishTexts final : public GameTexts {
public:
    std::string WelcomeCaption(std::string_view appTitle) const override;
    std::string Greeting(const std::string& playerName) const override;
    std::string Congratulation(const std::string& playerName) const override;
    std::string ElapsedTime(std::int16_t seconds) const override;
};

// One shared instance, for rules built without texts of their own.
const GameTexts& English();

} // namespace pairlume
