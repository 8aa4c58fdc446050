// Loading the game's translation, and Qt's own, for the player's language.
#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace pairlume {

class Translations final {
public:
    // gameFolder holds pairlume_<language>.qm; qtFolder Qt's own qtbase_<language>.qm.
    explicit Translations(QString gameFolder, QString qtFolder = DefaultQtFolder());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // Installs the game's translation for the first of the locale's UI languages that has one
    // (so LANGUAGE, LC_ALL, LC_MESSAGES and LANG all count for QLocale::system()), and Qt's own
    // translation of the same language where there is one (Brazil's for Portugal's Portuguese,
    // which Qt lacks). English, the source language, needs none: reaching it in the list stops
    // the search. A missing, unreadable or damaged file is passed over without a word. Returns
    // the language loaded, such as "de" or "pt_BR", or an empty text for English. Replaces
    // whatever an earlier call installed.
    //
    // Numbers in the translated texts ("%Ln") are then written as that language writes them
    // (Persian digits in Persian), without group separators, whatever the locale's number
    // settings: QLocale's default follows the translation until Remove().
    QString Install(const QLocale& locale);

    // Back to English.
    void Remove();

    static QString DefaultQtFolder();

private:
    QString gameFolder_;
    QString qtFolder_;
    QTranslator game_;
    QTranslator qt_;
    bool installed_ = false;
    QLocale numbersBefore_;
};

} // namespace pairlume
