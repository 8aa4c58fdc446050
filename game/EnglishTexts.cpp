// The rules' messages in English. The window's translated texts use these same sentences as
// their source, so a player without a translation reads exactly these.
#include "game/EnglishTexts.h"

namespace pairlume {

std::string EnglishTexts::WelcomeCaption(std::string_view appTitle) const {
    return "Welcome to " + std::string(appTitle) + "!";
}

std::string EnglishTexts::Greeting(const std::string& playerName) const {
    // Two spaces after the full stop.
    return "Hello, " + playerName + ".  Try to find matching cards.";
}

std::string EnglishTexts::Congratulation(const std::string& playerName) const {
    // No full stop after the name, two spaces before the second sentence.
    return "Great job, " + playerName + "  Have a nice day.";
}

std::string EnglishTexts::ElapsedTime(std::int16_t seconds) const {
    // The unit stays plural, also for one second.
    return "Elapsed time: " + std::to_string(seconds) + " seconds.";
}

const GameTexts& English() {
    static const EnglishTexts texts;
    return texts;
}

} // namespace pairlume
