// The rules' messages in the player's language, through Qt's translation system.
#pragma once

#include "game/Ports.h"

#include <QCoreApplication>

namespace pairlume {

// The English source texts are exactly those of EnglishTexts, so without a translation the
// player reads the same sentences as before.
class TranslatedTexts final : public GameTexts {
    Q_DECLARE_TR_FUNCTIONS(GameTexts)

public:
    std::string WelcomeCaption(std::string_view appTitle) const override;
    std::string Greeting(const std::string& playerName) const override;
    std::string Congratulation(const std::string& playerName) const override;
    std::string ElapsedTime(std::int16_t seconds) const override;
};

} // namespace pairlume
