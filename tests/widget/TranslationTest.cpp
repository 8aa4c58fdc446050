// The game in the player's language: which texts the real window shows for each locale (English
// whenever no translation applies, also with a damaged translation file), every shipped
// language's captions fitting their controls, and the English texts the rules are given.
#include "GameBench.h"
#include "QtFixtures.h"
#include "app/Translations.h"
#include "game/EnglishTexts.h"
#include "options/PlayerNameStore.h"
#include "options/frmOptions.h"
#include "window/TranslatedTexts.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <climits>
#include <vector>

namespace pairlume::testing {
namespace {

const QString TranslationsFolder = QStringLiteral(PAIRLUME_TEST_TRANSLATIONS);
// Every language the build compiles a translation for.
const QStringList ShippedLanguages =
    QStringLiteral(PAIRLUME_TEST_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);

// What the main window shows after one tick of the clock, and Qt's own "Cancel" as a sign that
// Qt's translation of the same language came along.
struct WindowTexts {
    const char* caption;
    const char* greeting;
    const char* quit;
    const char* newGame;
    const char* clock;
    const char* qtCancel;
};

const WindowTexts English = {"Welcome to Pairlume!",
                             "Hello, Tav.  Try to find matching cards.",
                             "Quit",
                             "New Game",
                             "Elapsed time: 1 seconds.",
                             "Cancel"};
const WindowTexts German = {"Willkommen bei Pairlume!",
                            "Hallo, Tav. Finde die passenden Paare.",
                            "Beenden",
                            "Neues Spiel",
                            "Spielzeit: 1 Sekunde.",
                            "Abbrechen"};
const WindowTexts French = {"Bienvenue dans Pairlume\u00a0!",
                            "Bonjour, Tav. Trouvez les cartes identiques.",
                            "Quitter",
                            "Rejouer",
                            "Temps écoulé\u00a0: 1 seconde.",
                            "Annuler"};
const WindowTexts Spanish = {"¡Bienvenido a Pairlume!",
                             "Hola, Tav. Busca las cartas iguales.",
                             "Salir",
                             "Reiniciar",
                             "Tiempo: 1 segundo.",
                             "Cancelar"};
const WindowTexts Italian = {"Benvenuto in Pairlume!",
                             "Ciao, Tav. Trova le carte uguali.",
                             "Esci",
                             "Ricomincia",
                             "Tempo: 1 secondo.",
                             "Annulla"};
const WindowTexts Portuguese = {"Bem-vindo ao Pairlume!",
                                "Olá, Tav. Encontre as cartas iguais.",
                                "Sair",
                                "Novo jogo",
                                "Tempo: 1 segundo.",
                                "Cancelar"};
const WindowTexts Dutch = {"Welkom bij Pairlume!",
                           "Hallo, Tav. Zoek de gelijke kaarten.",
                           "Afsluiten",
                           "Nieuw spel",
                           "Tijd: 1 seconde.",
                           "Annuleren"};

std::vector<std::string> Lines(const WindowTexts& t) {
    return {t.caption, t.greeting, t.quit, t.newGame, t.clock, t.qtCancel};
}

// How the translations folder is offered to the program.
enum class Folder { Built, DamagedGerman, TruncatedGerman, NotAFolder };

struct LocaleCase {
    const char* label;
    QStringList environment; // NAME=value, over an environment without any locale variables
    WindowTexts expected;
    Folder folder = Folder::Built;
};

const LocaleCase LocaleCases[] = {
    {"C", {"LANG=C"}, English},
    {"CUtf8", {"LANG=C.UTF-8"}, English},
    {"EnglishUS", {"LANG=en_US.UTF-8"}, English},
    {"UnknownLanguage", {"LANG=xx_YY.UTF-8"}, English},
    {"NoLocaleAtAll", {}, English},
    {"German", {"LANG=de_DE.UTF-8"}, German},
    {"GermanOfAustria", {"LANG=de_AT.UTF-8"}, German},
    {"French", {"LANG=fr_FR.UTF-8"}, French},
    {"Spanish", {"LANG=es_ES.UTF-8"}, Spanish},
    {"Italian", {"LANG=it_IT.UTF-8"}, Italian},
    {"BrazilianPortuguese", {"LANG=pt_BR.UTF-8"}, Portuguese},
    {"Dutch", {"LANG=nl_NL.UTF-8"}, Dutch},
    {"LanguageListFirstWins", {"LANG=de_DE.UTF-8", "LANGUAGE=fr:de"}, French},
    {"LanguageListPassesOverUntranslated", {"LANG=C.UTF-8", "LANGUAGE=fi:it"}, Italian},
    {"EnglishFirstInLanguageList", {"LANG=de_DE.UTF-8", "LANGUAGE=en:de"}, English},
    {"MessagesCategory", {"LANG=en_US.UTF-8", "LC_MESSAGES=nl_NL.UTF-8"}, Dutch},
    {"LcAllOverridesLang", {"LANG=de_DE.UTF-8", "LC_ALL=es_ES.UTF-8"}, Spanish},
    {"CLocaleIgnoresLanguageList", {"LC_ALL=C", "LANGUAGE=de"}, English},
    {"DamagedFile", {"LANG=de_DE.UTF-8"}, English, Folder::DamagedGerman},
    {"TruncatedFile", {"LANG=de_DE.UTF-8"}, English, Folder::TruncatedGerman},
    {"FolderIsAFile", {"LANG=de_DE.UTF-8"}, English, Folder::NotAFolder},
};

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// A copy of the built translations with the German file damaged as asked, in dir.
QString PrepareFolder(Folder folder, const QTemporaryDir& dir) {
    if (folder == Folder::Built) {
        return TranslationsFolder;
    }
    if (folder == Folder::NotAFolder) {
        const QString path = dir.filePath(QStringLiteral("translations"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }
    for (const QString& language : ShippedLanguages) {
        const QString name = QStringLiteral("pairlume_%1.qm").arg(language);
        EXPECT_TRUE(QFile::copy(TranslationsFolder + QLatin1Char('/') + name, dir.filePath(name)));
    }
    QFile german(dir.filePath(QStringLiteral("pairlume_de.qm")));
    EXPECT_TRUE(german.open(QIODevice::ReadWrite));
    const QByteArray whole = german.readAll();
    german.resize(0);
    german.seek(0);
    if (folder == Folder::DamagedGerman) {
        // Right length, wrong bytes from the start: no translation file at all.
        german.write(QByteArray(whole.size(), '\x5a'));
    } else {
        // Cut off mid-way, as by a broken download: the header is still right.
        german.write(whole.left(whole.size() / 2));
    }
    return dir.path();
}

TEST_P(LocaleTest, MainWindowSpeaksTheLanguageOrEnglish) {
    const LocaleCase& c = GetParam();
    QTemporaryDir dir;
    const QString folder = PrepareFolder(c.folder, dir);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : c.environment) {
        environment.insert(setting.section(QLatin1Char('='), 0, 0),
                           setting.section(QLatin1Char('='), 1));
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Qt warns about a missing runtime folder; nothing else may be said.
    QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Leaks are the leak check's business; under a sanitizer build its report would end up here.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PAIRLUME_LOCALE_TEXTS),
                  {QStringLiteral(PAIRLUME_TEST_DATA), folder});
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    std::vector<std::string> shown;
    for (const QByteArray& line : program.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) {
            shown.push_back(line.toStdString());
        }
    }
    EXPECT_EQ(shown, Lines(c.expected));
    // A missing or damaged translation is no error: nothing is said about it.
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest, ::testing::ValuesIn(LocaleCases),
                         CaseLabel<LocaleCase>);

// Without a translation the window's texts are the rules' English texts, byte for byte.
TEST(TranslatedTextsTest, WithoutTranslationTheyAreTheEnglishTexts) {
    const EnglishTexts english;
    const TranslatedTexts translated;
    EXPECT_EQ(translated.WelcomeCaption(AppTitle), english.WelcomeCaption(AppTitle));
    for (const std::string name : {"Tav", "", "Mira Quell", "%1 %n %L1 100%", "Zoë 名前"}) {
        EXPECT_EQ(translated.Greeting(name), english.Greeting(name)) << name;
        EXPECT_EQ(translated.Congratulation(name), english.Congratulation(name)) << name;
    }
    for (const std::int16_t seconds :
         std::initializer_list<std::int16_t>{0, 1, 2, 59, 1000, 32767}) {
        EXPECT_EQ(translated.ElapsedTime(seconds), english.ElapsedTime(seconds)) << seconds;
    }
}

// The player's name goes into a translated message as it is: never translated, never read for
// placeholders.
TEST(TranslatedTextsTest, NameIsNeverTranslatedOrInterpreted) {
    Translations translations(TranslationsFolder);
    ASSERT_EQ(translations.Install(QLocale(QStringLiteral("de_DE"))), QStringLiteral("de"));
    const TranslatedTexts texts;
    EXPECT_EQ(texts.Greeting("Quenna"), "Hallo, Quenna. Finde die passenden Paare.");
    EXPECT_EQ(texts.Greeting("Other %1 %n"), "Hallo, Other %1 %n. Finde die passenden Paare.");
    EXPECT_EQ(texts.Congratulation("Sun"), "Gut gemacht, Sun! Einen schönen Tag noch.");
    EXPECT_EQ(texts.ElapsedTime(2), "Spielzeit: 2 Sekunden.");
    EXPECT_EQ(texts.ElapsedTime(32767), "Spielzeit: 32767 Sekunden.");
}

// ---- fitting

std::string Describe(const QString& language, const QWidget* widget, const QString& text) {
    return (language + QStringLiteral(": ") + widget->objectName() + QStringLiteral(" \"") + text +
            QStringLiteral("\""))
        .toStdString();
}

// A button's caption fits when it stays inside the area the style draws it in, with the style's
// own margin left on either side.
void ExpectButtonFits(const QString& language, QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const int width = button->fontMetrics().horizontalAdvance(button->text());
    EXPECT_LE(width + margin, contents.width()) << Describe(language, button, button->text());
}

void ExpectRadioFits(const QString& language, QRadioButton* radio) {
    QStyleOptionButton option;
    option.initFrom(radio);
    option.text = radio->text();
    const QRect contents =
        radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    EXPECT_LE(radio->fontMetrics().horizontalAdvance(radio->text()), contents.width())
        << Describe(language, radio, radio->text());
}

void ExpectFrameTitleFits(const QString& language, QGroupBox* frame) {
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
    EXPECT_TRUE(frame->rect().contains(title)) << Describe(language, frame, frame->title());
}

// A label's text fits when all of it shows: on one line within its width, or, for a label that
// wraps, in as many lines as its height holds.
void ExpectLabelFits(const QString& language, QLabel* label, const QString& text) {
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect();
    if (label->wordWrap()) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), INT_MAX),
                                                  Qt::TextWordWrap | Qt::AlignLeft, text);
        EXPECT_LE(needed.width(), area.width()) << Describe(language, label, text);
        EXPECT_LE(needed.height(), area.height()) << Describe(language, label, text);
    } else {
        EXPECT_LE(metrics.horizontalAdvance(text), area.width()) << Describe(language, label, text);
        EXPECT_LE(metrics.height(), area.height()) << Describe(language, label, text);
    }
}

class FitTest : public MainWindowFixture, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        if (!GetParam().isEmpty()) {
            ASSERT_EQ(translations.Install(QLocale(GetParam())), GetParam());
        }
        MainWindowFixture::SetUp();
        window->Load();
    }
    Translations translations{TranslationsFolder};
};

TEST_P(FitTest, MainWindowCaptionsAndLinesFit) {
    const QString language = GetParam();
    window->cmdExit()->setObjectName(QStringLiteral("cmdExit"));
    window->cmdNewGame()->setObjectName(QStringLiteral("cmdNewGame"));
    ExpectButtonFits(language, window->cmdExit());
    ExpectButtonFits(language, window->cmdNewGame());

    const TranslatedTexts texts;
    const std::string name(DefaultPlayerName);
    QLabel* message = window->lblStatus(0);
    message->setObjectName(QStringLiteral("lblStatus(0)"));
    for (const std::string& text : {texts.Greeting(name), texts.Congratulation(name)}) {
        ExpectLabelFits(language, message, QString::fromStdString(text));
    }
    QLabel* clock = window->lblStatus(1);
    clock->setObjectName(QStringLiteral("lblStatus(1)"));
    for (const std::int16_t seconds : std::initializer_list<std::int16_t>{1, 2, 32767}) {
        ExpectLabelFits(language, clock, QString::fromStdString(texts.ElapsedTime(seconds)));
    }
}

TEST_P(FitTest, OptionsDialogCaptionsFit) {
    const QString language = GetParam();
    PlayerNameStore store;
    frmOptions dialog(store, [](const QUrl&) { return true; });
    dialog.Load();
    dialog.fraSample1()->setObjectName(QStringLiteral("fraSample1"));
    dialog.fraAbout()->setObjectName(QStringLiteral("fraAbout"));
    dialog.lblAbout()->setObjectName(QStringLiteral("lblAbout"));
    dialog.lblSendToQuilsoft()->setObjectName(QStringLiteral("lblSendToQuilsoft"));
    dialog.cmdOK()->setObjectName(QStringLiteral("cmdOK"));
    dialog.cmdCancel()->setObjectName(QStringLiteral("cmdCancel"));
    dialog.cmdApply()->setObjectName(QStringLiteral("cmdApply"));
    for (int i = 0; i < frmOptions::PlayerOptionCount; ++i) {
        dialog.optPlayer(i)->setObjectName(QStringLiteral("optPlayer(%1)").arg(i));
        ExpectRadioFits(language, dialog.optPlayer(i));
    }
    ExpectFrameTitleFits(language, dialog.fraSample1());
    ExpectFrameTitleFits(language, dialog.fraAbout());
    ExpectLabelFits(language, dialog.lblAbout(), dialog.lblAbout()->text());
    ExpectLabelFits(language, dialog.lblSendToQuilsoft(), dialog.lblSendToQuilsoft()->text());
    for (QPushButton* button : {dialog.cmdOK(), dialog.cmdCancel(), dialog.cmdApply()}) {
        ExpectButtonFits(language, button);
    }
    dialog.close();
}

// English, then every shipped language.
INSTANTIATE_TEST_SUITE_P(Languages, FitTest,
                         ::testing::ValuesIn(QStringList{QString()} + ShippedLanguages),
                         [](const ::testing::TestParamInfo<QString>& language) {
                             return language.param.isEmpty() ? std::string("English")
                                                             : language.param.toStdString();
                         });

} // namespace
} // namespace pairlume::testing
