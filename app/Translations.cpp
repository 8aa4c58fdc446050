// Loading the game's translation, and Qt's own, for the player's language.
#include "app/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

namespace pairlume {

namespace {

// Qt sets the application's layout direction from this text whenever a translation is installed
// or removed: a translation that renders it as "RTL" (Arabic, Hebrew) mirrors every window and
// lays out their texts from the right. Marked here so that every translation carries it.
[[maybe_unused]] constexpr const char* LayoutDirectionText =
    //: Not shown: "RTL" for a language written from right to left (Arabic, Hebrew), else "LTR".
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

// The names to try for one UI language, most specific first: "pt-BR" gives pt_BR, then pt.
// Qt names the script too ("pt-Latn-BR"), so language and region are tried without it before
// the language alone: Brazil finds pt_BR, and Portugal, Angola or Mozambique find pt.
// Chinese is named by its script ("zh-Hant-HK" in Hong Kong, "zh-Hans-SG" in Singapore), and
// the translations by the region whose script they are written in, so each script leads to it.
QStringList Candidates(const QString& uiLanguage) {
    QString name = uiLanguage;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names;
    const QStringList parts = name.split(QLatin1Char('_'));
    const bool namesScript = parts.size() >= 3 && parts[1].size() == 4;
    while (!name.isEmpty()) {
        names << name;
        if (namesScript && name.count(QLatin1Char('_')) == 2) {
            names << parts[0] + QLatin1Char('_') + parts[2];
        }
        if (name == QLatin1String("zh_Hant")) {
            names << QStringLiteral("zh_TW");
        } else if (name == QLatin1String("zh_Hans")) {
            names << QStringLiteral("zh_CN");
        }
        const qsizetype cut = name.lastIndexOf(QLatin1Char('_'));
        name.truncate(cut < 0 ? 0 : cut);
    }
    return names;
}

// Qt's catalogue to fall back on where Qt has none for the language itself: Qt ships Portuguese
// only as Brazil writes it, which for its few texts the game lacks (a text box's menu) is far
// closer to Portugal's than English is. Empty where there is none.
QString QtFallback(const QString& name) {
    return name == QLatin1String("pt") ? QStringLiteral("pt_BR") : QString();
}

bool IsSourceLanguage(const QString& uiLanguage) {
    const QLocale::Language language = QLocale(uiLanguage).language();
    return language == QLocale::English || language == QLocale::C;
}

// Loads exactly <folder>/<prefix><name>.qm; QTranslator would otherwise go on to guess at
// shorter names by itself ("#" stands in no file name, so it finds nothing to cut at).
bool LoadExactly(QTranslator& translator, const QString& folder, const QString& prefix,
                 const QString& name) {
    const QString file = prefix + name;
    return QFileInfo(folder + QLatin1Char('/') + file + QStringLiteral(".qm")).isFile() &&
           translator.load(file, folder, QStringLiteral("#"), QStringLiteral(".qm"));
}

} // namespace

Translations::Translations(QString gameFolder, QString qtFolder)
    : gameFolder_(std::move(gameFolder)), qtFolder_(std::move(qtFolder)) {}

Translations::~Translations() {
    Remove();
}

QString Translations::DefaultQtFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString Translations::Install(const QLocale& locale) {
    Remove();
    // Like gettext: the C locale speaks English whatever LANGUAGE says.
    if (locale.language() == QLocale::C) {
        return {};
    }
    for (const QString& uiLanguage : locale.uiLanguages()) {
        if (IsSourceLanguage(uiLanguage)) {
            return {};
        }
        for (const QString& name : Candidates(uiLanguage)) {
            if (!LoadExactly(game_, gameFolder_, QStringLiteral("pairlume_"), name)) {
                continue;
            }
            // Qt's own texts (standard buttons, the text box's menu) in the same language. It is
            // installed first, so that the game's translation, searched first, has the last word
            // where both answer: Qt's catalogues give the layout direction too, and some give
            // nonsense there (Turkish translates the key itself, Traditional Chinese keeps it).
            if (LoadExactly(qt_, qtFolder_, QStringLiteral("qtbase_"), name) ||
                LoadExactly(qt_, qtFolder_, QStringLiteral("qtbase_"), QtFallback(name))) {
                QCoreApplication::installTranslator(&qt_);
            }
            QCoreApplication::installTranslator(&game_);
            // Numbers as the language of the texts writes them, in the locale's own region
            // where it speaks that language (pt_PT, not Qt's pt_BR for "pt").
            numbersBefore_ = QLocale();
            QLocale numbers =
                locale.language() == QLocale(name).language() ? locale : QLocale(name);
            numbers.setNumberOptions(QLocale::OmitGroupSeparator);
            QLocale::setDefault(numbers);
            installed_ = true;
            return name;
        }
    }
    return {};
}

void Translations::Remove() {
    if (!installed_) {
        return;
    }
    QCoreApplication::removeTranslator(&qt_);
    QCoreApplication::removeTranslator(&game_);
    QLocale::setDefault(numbersBefore_);
    installed_ = false;
}

} // namespace pairlume
