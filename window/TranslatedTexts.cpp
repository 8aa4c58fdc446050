// The rules' messages in the player's language.
#include "window/TranslatedTexts.h"

#include "desktop/BidiIsolate.h"

#include <QString>

namespace pairlume {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The player's name inside a sentence, set apart in its own direction in a right-to-left
// language.
QString InSentence(const std::string& playerName) {
    return IsolatedForLayout(FromUtf8(playerName));
}

} // namespace

// The name goes in through arg() after translating, so it is never looked up or altered.

std::string TranslatedTexts::WelcomeCaption(std::string_view appTitle) const {
    //: The main window's caption; %1 is the game's name, Pairlume.
    return tr("Welcome to %1!").arg(FromUtf8(appTitle)).toStdString();
}

std::string TranslatedTexts::Greeting(const std::string& playerName) const {
    //: The message line at every new game; %1 is the player's name, shown as typed.
    //: The English text has two spaces after the full stop.
    return tr("Hello, %1.  Try to find matching cards.").arg(InSentence(playerName)).toStdString();
}

std::string TranslatedTexts::Congratulation(const std::string& playerName) const {
    //: The message line when the game is won; %1 is the player's name, shown as typed.
    //: The English text has no full stop after the name and two spaces before "Have".
    return tr("Great job, %1  Have a nice day.").arg(InSentence(playerName)).toStdString();
}

std::string TranslatedTexts::ElapsedTime(std::int16_t seconds) const {
    //: The clock line, once a second: %n is the number of seconds, 1 to 32767.
    //: The English text keeps the plural also for one second.
    return tr("Elapsed time: %n seconds.", nullptr, seconds).toStdString();
}

} // namespace pairlume
