// The game in the player's language: which texts the real window shows for each locale (English
// whenever no translation applies, also with a damaged translation file), every shipped
// language's captions fitting their controls, and the English texts the rules are given.
#include "GameBench.h"
#include "QtFixtures.h"
#include "app/Translations.h"
#include "desktop/FormLayout.h"
#include "game/EnglishTexts.h"
#include "options/PlayerNameStore.h"
#include "options/frmOptions.h"
#include "records/BestTimesStore.h"
#include "window/ProgressPlot.h"
#include "window/TranslatedTexts.h"
#include "window/WindowLayout.h"
#include "window/frmBestTimes.h"
#include "window/frmMain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <vector>

namespace pairlume::testing {
namespace {

const QString TranslationsFolder = QStringLiteral(PAIRLUME_TEST_TRANSLATIONS);
// Every language the build compiles a translation for.
const QStringList ShippedLanguages =
    QStringLiteral(PAIRLUME_TEST_LANGUAGES).split(QLatin1Char(','), Qt::SkipEmptyParts);

// The locale a language's translation is started from: its own, except where Qt's likely region
// for the bare language belongs to another translation ("pt" is Brazil, which has pt_BR).
QLocale LocaleOf(const QString& language) {
    return QLocale(language == QLatin1String("pt") ? QStringLiteral("pt_PT") : language);
}

// What the main window shows after one tick of the clock, Qt's own "Cancel" as a sign that Qt's
// translation came along (English where Debian has none, Brazil's for Portugal), and the Cancel
// of the game's own questions, which is the game's in every language; then the direction it is
// laid out in.
struct WindowTexts {
    const char* caption;
    const char* greeting;
    const char* quit;
    const char* newGame;
    const char* clock;
    const char* qtCancel;
    const char* boxCancel;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

const WindowTexts English = {"Welcome to Pairlume!",
                             "Hello, Tav.  Try to find matching cards.",
                             "Quit",
                             "New Game",
                             "Elapsed time: 1 seconds.",
                             "Cancel",
                             "Cancel"};
const WindowTexts German = {"Willkommen bei Pairlume!",
                            "Hallo, Tav. Finde die passenden Paare.",
                            "Beenden",
                            "Neues Spiel",
                            "Spielzeit: 1 Sekunde.",
                            "Abbrechen",
                            "Abbrechen"};
const WindowTexts French = {"Bienvenue dans Pairlume\u202f!",
                            "Bonjour, Tav. Trouvez les cartes identiques.",
                            "Quitter",
                            "Rejouer",
                            "Temps écoulé\u202f: 1 seconde.",
                            "Annuler",
                            "Annuler"};
const WindowTexts Spanish = {"¡Bienvenido a Pairlume!",
                             "Hola, Tav. Busca las cartas iguales.",
                             "Salir",
                             "Reiniciar",
                             "Tiempo: 1 segundo.",
                             "Cancelar",
                             "Cancelar"};
const WindowTexts Italian = {"Benvenuto in Pairlume!",
                             "Ciao, Tav. Trova le carte uguali.",
                             "Esci",
                             "Ricomincia",
                             "Tempo: 1 secondo.",
                             "Annulla",
                             "Annulla"};
const WindowTexts Portuguese = {"Bem-vindo ao Pairlume!",
                                "Olá, Tav. Encontre as cartas iguais.",
                                "Sair",
                                "Novo jogo",
                                "Tempo: 1 segundo.",
                                "Cancelar",
                                "Cancelar"};
const WindowTexts Dutch = {"Welkom bij Pairlume!",
                           "Hallo, Tav. Zoek de gelijke kaarten.",
                           "Afsluiten",
                           "Nieuw spel",
                           "Tijd: 1 seconde.",
                           "Annuleren",
                           "Annuleren"};
const WindowTexts EuropeanPortuguese = {"Bem-vindo ao Pairlume!",
                                        "Olá, Tav. Tente encontrar as cartas iguais.",
                                        "Sair",
                                        "Novo jogo",
                                        "Tempo: 1 segundo.",
                                        "Cancelar",
                                        "Cancelar"};
const WindowTexts Hindi = {"Pairlume में आपका स्वागत है!",
                           "नमस्ते, Tav। मिलते-जुलते कार्ड ढूँढ़िए।",
                           "बंद करें",
                           "नया खेल",
                           "बीता समय: 1 सेकंड।",
                           "Cancel",
                           "रद्द करें"};
// Bengali and Persian write the seconds in their own digits.
const WindowTexts Bengali = {"Pairlume-এ স্বাগতম!",
                             "হ্যালো, Tav। একই রকম কার্ডগুলো খুঁজে বের করুন।",
                             "প্রস্থান",
                             "নতুন খেলা",
                             "সময়: ১ সেকেন্ড।",
                             "Cancel",
                             "বাতিল"};
// Thai sets sentences apart with a space, without full stops.
const WindowTexts Thai = {"ยินดีต้อนรับสู่ Pairlume",
                          "สวัสดี Tav ลองหาไพ่ที่เหมือนกันให้เจอนะ",
                          "ออก",
                          "เกมใหม่",
                          "เวลาที่ผ่านไป: 1 วินาที",
                          "Cancel",
                          "ยกเลิก"};
// Mirrored, with the Latin name isolated in its own direction.
const WindowTexts Persian = {"به Pairlume خوش آمدید!",
                             "سلام، \u2068Tav\u2069. کارت\u200cهای یکسان را پیدا کنید.",
                             "خروج",
                             "بازی جدید",
                             "زمان: ۱ ثانیه.",
                             "انصراف",
                             "لغو",
                             Qt::RightToLeft};
const WindowTexts Vietnamese = {"Chào mừng đến với Pairlume!",
                                "Xin chào, Tav. Hãy tìm các lá bài giống nhau.",
                                "Thoát",
                                "Ván mới",
                                "Thời gian: 1 giây.",
                                "Cancel",
                                "Hủy"};
const WindowTexts Indonesian = {"Selamat datang di Pairlume!",
                                "Halo, Tav. Coba temukan kartu yang sama.",
                                "Keluar",
                                "Main Lagi",
                                "Waktu: 1 detik.",
                                "Cancel",
                                "Batal"};
const WindowTexts Finnish = {"Tervetuloa peliin Pairlume!",
                             "Hei, Tav. Etsi samanlaiset kortit.",
                             "Lopeta",
                             "Uusi peli",
                             "Aikaa kulunut: 1 sekunti.",
                             "Peru",
                             "Peruuta"};
const WindowTexts Danish = {"Velkommen til Pairlume!",
                            "Hej, Tav. Prøv at finde de ens kort.",
                            "Afslut",
                            "Nyt spil",
                            "Tid: 1 sekund.",
                            "Annuller",
                            "Annuller"};
const WindowTexts NorwegianBokmal = {"Velkommen til Pairlume!",
                                     "Hei, Tav. Prøv å finne like kort.",
                                     "Avslutt",
                                     "Nytt spill",
                                     "Tid: 1 sekund.",
                                     "Cancel",
                                     "Avbryt"};
const WindowTexts Hungarian = {"Üdvözöl a Pairlume!",
                               "Szia, Tav! Keresd meg az egyforma kártyákat.",
                               "Kilépés",
                               "Új játék",
                               "Eltelt idő: 1 másodperc.",
                               "Mégse",
                               "Mégse"};
const WindowTexts Romanian = {"Bun venit în Pairlume!",
                              "Salut, Tav. Încearcă să găsești cărțile identice.",
                              "Ieșire",
                              "Joc nou",
                              "Timp: 1 secundă.",
                              "Cancel",
                              "Anulează"};
const WindowTexts Catalan = {"Benvingut a Pairlume!",
                             "Hola, Tav. Intenta trobar les cartes iguals.",
                             "Surt",
                             "Reinicia",
                             "Temps: 1 segon.",
                             "Cancel·la",
                             "Cancel·la"};

// The languages written from right to left, whose windows are mirrored.
const QStringList RightToLeftLanguages = {QStringLiteral("ar"), QStringLiteral("fa"),
                                          QStringLiteral("he")};

// What the window shows after its texts: its layout direction and where the focus stands at
// each Tab from card 1 on, the design's places or, from right to left, their mirror images.
std::vector<std::string> LayoutLines(Qt::LayoutDirection direction) {
    const QRect board(QPoint(0, 0), Layout::Client);
    QStringList stops;
    const auto at = [&](const QRect& design) {
        const QRect shown = QStyle::visualRect(direction, board, design);
        return QStringLiteral("%1,%2").arg(shown.x()).arg(shown.y());
    };
    for (int card = 0; card < CardCount; ++card) {
        stops << at(Layout::CardRect(card));
    }
    stops << at(Layout::ExitRect) << at(Layout::NewGameRect);
    return {direction == Qt::RightToLeft ? "RTL" : "LTR",
            stops.join(QLatin1Char(' ')).toStdString()};
}

std::vector<std::string> Lines(const WindowTexts& t) {
    std::vector<std::string> lines = {t.caption, t.greeting, t.quit,     t.newGame,
                                      t.clock,   t.qtCancel, t.boxCancel};
    for (std::string& line : LayoutLines(t.direction)) {
        lines.push_back(line);
    }
    return lines;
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
    {"EuropeanPortuguese", {"LANG=pt_PT.UTF-8"}, EuropeanPortuguese},
    {"PortugueseOfAngola", {"LANG=pt_AO.UTF-8"}, EuropeanPortuguese},
    {"PortugueseOfMozambique", {"LANG=pt_MZ.UTF-8"}, EuropeanPortuguese},
    {"PortugueseInLanguageList", {"LANG=C.UTF-8", "LANGUAGE=pt"}, EuropeanPortuguese},
    {"Hindi", {"LANG=hi_IN.UTF-8"}, Hindi},
    {"Bengali", {"LANG=bn_BD.UTF-8"}, Bengali},
    {"BengaliOfIndia", {"LANG=bn_IN.UTF-8"}, Bengali},
    {"Thai", {"LANG=th_TH.UTF-8"}, Thai},
    {"Persian", {"LANG=fa_IR.UTF-8"}, Persian},
    {"Vietnamese", {"LANG=vi_VN.UTF-8"}, Vietnamese},
    {"Indonesian", {"LANG=id_ID.UTF-8"}, Indonesian},
    {"Finnish", {"LANG=fi_FI.UTF-8"}, Finnish},
    {"Danish", {"LANG=da_DK.UTF-8"}, Danish},
    {"NorwegianBokmal", {"LANG=nb_NO.UTF-8"}, NorwegianBokmal},
    {"Norwegian", {"LANG=no_NO.UTF-8"}, NorwegianBokmal},
    {"NorwegianInLanguageList", {"LANG=C.UTF-8", "LANGUAGE=no"}, NorwegianBokmal},
    {"Hungarian", {"LANG=hu_HU.UTF-8"}, Hungarian},
    {"Romanian", {"LANG=ro_RO.UTF-8"}, Romanian},
    {"Catalan", {"LANG=ca_ES.UTF-8"}, Catalan},
    {"CatalanOfAndorra", {"LANG=ca_AD.UTF-8"}, Catalan},
    {"LanguageListFirstWins", {"LANG=de_DE.UTF-8", "LANGUAGE=fr:de"}, French},
    {"LanguageListPassesOverUntranslated", {"LANG=C.UTF-8", "LANGUAGE=sw:it"}, Italian},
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

// Runs the real window under the given locale settings (NAME=value, over an environment without
// any locale variables) with the translations in folder, and returns what it shows, a text a line.
std::vector<std::string> ShownUnder(const QStringList& settings, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_CTYPE"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : settings) {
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
    EXPECT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    std::vector<std::string> shown;
    for (const QByteArray& line : program.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) {
            shown.push_back(line.toStdString());
        }
    }
    // A missing or damaged translation is no error: nothing is said about it.
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    return shown;
}

TEST_P(LocaleTest, MainWindowSpeaksTheLanguageOrEnglish) {
    const LocaleCase& c = GetParam();
    QTemporaryDir dir;
    const QString folder = PrepareFolder(c.folder, dir);
    EXPECT_EQ(ShownUnder(c.environment, folder), Lines(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Locales, LocaleTest, ::testing::ValuesIn(LocaleCases),
                         CaseLabel<LocaleCase>);

// Every shipped language, started from its locale (LANG=ru_RU.UTF-8, LANG=ar_EG.UTF-8, ...):
// the window shows that language's own texts, which its translation gives, and is laid out in
// the direction the translation states: mirrored for Arabic and Hebrew, as designed elsewhere.
// A translation source as a translator wrote it, read on its own: the texts the window must show
// come from here, never from the code that shows them.
class TranslationSource {
public:
    explicit TranslationSource(const QString& language) {
        QFile file(
            QStringLiteral(PAIRLUME_TEST_TRANSLATION_SOURCES "/pairlume_%1.ts").arg(language));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        QXmlStreamReader xml(&file);
        QString context;
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) {
                continue;
            }
            if (xml.name() == u"name") {
                context = xml.readElementText();
            } else if (xml.name() == u"source") {
                source = xml.readElementText();
            } else if (xml.name() == u"translation") {
                QString text;
                QStringList forms;
                while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement &&
                                         xml.name() == u"translation")) {
                    if (xml.isCharacters()) {
                        text += xml.text();
                    } else if (xml.isStartElement() && xml.name() == u"numerusform") {
                        forms << xml.readElementText();
                    }
                }
                texts_[{context, source}] = forms.isEmpty() ? QStringList{text} : forms;
            }
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    // The translation of a text, or of one of its plural forms.
    QString Text(const QString& context, const QString& source, int form = 0) const {
        const auto found = texts_.find({context, source});
        EXPECT_NE(found, texts_.end()) << source.toStdString();
        return found == texts_.end() ? QString() : found->second.value(form);
    }
    // Whether text is the English source of any entry, or the translation of any.
    bool IsSource(const QString& text) const {
        return std::any_of(texts_.begin(), texts_.end(),
                           [&](const auto& entry) { return entry.first.second == text; });
    }
    bool IsTranslation(const QString& text) const {
        return std::any_of(texts_.begin(), texts_.end(),
                           [&](const auto& entry) { return entry.second.contains(text); });
    }

private:
    std::map<std::pair<QString, QString>, QStringList> texts_;
};

class ShippedLanguageTest : public ::testing::TestWithParam<QString> {};

TEST_P(ShippedLanguageTest, ItsLocaleShowsItsTextsInItsDirection) {
    const QString language = GetParam();
    const bool rightToLeft = RightToLeftLanguages.contains(language);
    const TranslationSource source(language);
    const QString main = QStringLiteral("pairlume::frmMain");
    const QString rules = QStringLiteral("GameTexts");
    // A name inside a right-to-left sentence keeps its own direction.
    const QString name =
        rightToLeft ? QChar(0x2068) + QStringLiteral("Tav") + QChar(0x2069) : QStringLiteral("Tav");
    // The form that says one: Arabic's second (after zero), every other language's first.
    const int one = language == u"ar" ? 1 : 0;
    const QLocale numbers = LocaleOf(language);
    QString clock = source.Text(rules, QStringLiteral("Elapsed time: %n seconds."), one);
    clock.replace(QStringLiteral("%Ln"), numbers.toString(1))
        .replace(QStringLiteral("%n"), QStringLiteral("1"));
    // Qt's own catalogue, where Debian has one for the language; English where it has none.
    // Qt's own catalogue, where Debian has one for the language (Brazil's for Portugal, which Qt
    // lacks); English where it has none.
    QTranslator qt;
    QString cancel = QStringLiteral("Cancel");
    if (qt.load(language == u"pt" ? QLocale(QStringLiteral("pt_BR")) : numbers,
                QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        const QString translated = qt.translate("QPlatformTheme", "Cancel");
        cancel = translated.isEmpty() ? cancel : translated;
    }
    std::vector<std::string> expected = {
        source.Text(rules, QStringLiteral("Welcome to %1!"))
            .arg(QStringLiteral("Pairlume"))
            .toStdString(),
        source.Text(rules, QStringLiteral("Hello, %1.  Try to find matching cards."))
            .arg(name)
            .toStdString(),
        source.Text(main, QStringLiteral("Quit")).toStdString(),
        source.Text(main, QStringLiteral("New Game")).toStdString(),
        clock.toStdString(),
        cancel.toStdString(),
        source.Text(QStringLiteral("MessageBox"), QStringLiteral("Cancel")).toStdString()};
    Qt::LayoutDirection direction = Qt::LeftToRight;
    {
        Translations translations(TranslationsFolder);
        ASSERT_EQ(translations.Install(LocaleOf(language)), language);
        // Qt asks for the direction with a comment of its own; the entry without one answers.
        EXPECT_EQ(QGuiApplication::tr("QT_LAYOUT_DIRECTION",
                                      "Translate this string to the string 'LTR' in left-to-right "
                                      "languages or to 'RTL' in right-to-left languages (such as "
                                      "Hebrew and Arabic) to get proper widget layout."),
                  RightToLeftLanguages.contains(language) ? QStringLiteral("RTL")
                                                          : QStringLiteral("LTR"));
        direction = QGuiApplication::layoutDirection();
    }
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(direction, rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    EXPECT_NE(expected.front(), English.caption);
    for (std::string& line : LayoutLines(direction)) {
        expected.push_back(line);
    }
    const QString locale = LocaleOf(language).name() + QStringLiteral(".UTF-8");
    EXPECT_EQ(ShownUnder({QStringLiteral("LANG=") + locale}, TranslationsFolder), expected)
        << locale.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageTest, ::testing::ValuesIn(ShippedLanguages),
                         [](const ::testing::TestParamInfo<QString>& language) {
                             return language.param.toStdString();
                         });

// Which translation a locale finds. Chinese locales of other regions speak the translation in
// their script: Traditional in Hong Kong and Macau, Simplified in Singapore and for plain "zh".
// Portuguese of Portugal and of the African countries finds the European translation, Brazil its
// own; Norwegian ("no", as older systems name it) finds Bokmål, Nynorsk none. Other regions of a
// language find its one translation.
TEST(LanguageVariantTest, EachLocaleFindsItsTranslation) {
    struct Case {
        const char* locale;
        const char* translation; // empty: none, the English texts
    };
    const Case cases[] = {{"zh_TW", "zh_TW"}, {"zh_HK", "zh_TW"}, {"zh_MO", "zh_TW"},
                          {"zh_CN", "zh_CN"}, {"zh_SG", "zh_CN"}, {"zh", "zh_CN"},
                          {"pt_PT", "pt"},    {"pt_AO", "pt"},    {"pt_MZ", "pt"},
                          {"pt_BR", "pt_BR"}, {"nb_NO", "nb"},    {"no_NO", "nb"},
                          {"no", "nb"},       {"nn_NO", ""},      {"fa_AF", "fa"},
                          {"bn_IN", "bn"},    {"ca_AD", "ca"}};
    for (const auto& [locale, translation] : cases) {
        Translations translations(TranslationsFolder);
        EXPECT_EQ(translations.Install(QLocale(QString::fromLatin1(locale))),
                  QString::fromLatin1(translation))
            << locale;
    }
}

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

// The clock's seconds as each language writes numbers: Persian and Bengali in their own digits,
// every other language in ASCII digits exactly as in English, and never with a group separator
// (which Persian, Bengali, Finnish and others would otherwise put into 1234). Removing the
// translation gives numbers back to the locale they had.
TEST(TranslatedTextsTest, ClockSecondsInTheLanguagesDigitsWithoutSeparators) {
    const std::map<QString, std::pair<const char*, const char*>> ownDigits = {
        {QStringLiteral("fa"), {"۱۲۳۴", "۳۲۷۶۷"}}, {QStringLiteral("bn"), {"১২৩৪", "৩২৭৬৭"}}};
    const QLocale before;
    for (const QString& language : ShippedLanguages) {
        const auto own = ownDigits.find(language);
        const auto [thousands, most] = own == ownDigits.end()
                                           ? std::pair<const char*, const char*>{"1234", "32767"}
                                           : own->second;
        Translations translations(TranslationsFolder);
        ASSERT_EQ(translations.Install(LocaleOf(language)), language);
        const TranslatedTexts texts;
        EXPECT_NE(texts.ElapsedTime(1234).find(thousands), std::string::npos)
            << language.toStdString() << ": " << texts.ElapsedTime(1234);
        EXPECT_NE(texts.ElapsedTime(32767).find(most), std::string::npos)
            << language.toStdString() << ": " << texts.ElapsedTime(32767);
        translations.Remove();
        EXPECT_EQ(QLocale(), before) << language.toStdString();
        EXPECT_EQ(QLocale().toString(1234), before.toString(1234)) << language.toStdString();
    }
}

// Arabic, Persian and Bengali write the best times' numbers in their own digits: the line under
// the cards after a win (rank, times and moves), the table's cells as shown and as a screen reader
// reads them, and the player's figures below it. No line mixes those digits with ASCII ones, as a
// count put in with %n rather than %Ln would. The expected lines are the translators' own texts
// with the numbers written out in the language's digits here.
TEST(TranslatedTextsTest, BestTimesInTheLanguagesOwnDigitsOnly) {
    struct Digits {
        const char* language;
        const char16_t* zeroToNine;
        char16_t decimalPoint;
        // The plural form of the translation that counts 17 (Arabic: 11 to 99).
        int formOf17;
    };
    const Digits cases[] = {{"ar", u"٠١٢٣٤٥٦٧٨٩", u'٫', 4},
                            {"fa", u"۰۱۲۳۴۵۶۷۸۹", u'٫', 0},
                            {"bn", u"০১২৩৪৫৬৭৮৯", u'.', 1}};
    const QRegularExpression asciiDigit(QStringLiteral("[0-9]"));
    for (const Digits& digits : cases) {
        const QString language = QString::fromLatin1(digits.language);
        const auto own = [&digits](const char* ascii) {
            QString text;
            for (const char* c = ascii; *c; ++c) {
                text += *c == '.' ? QChar(digits.decimalPoint) : QChar(digits.zeroToNine[*c - '0']);
            }
            return text;
        };
        const TranslationSource source(language);
        const QString records = QStringLiteral("RecordTexts");
        const auto time = [&](const char* seconds) {
            return source.Text(records, QStringLiteral("%1\u00a0s"))
                .replace(QStringLiteral("%1"), own(seconds));
        };
        const auto counted = [&](QString text, const char* count) {
            return text.replace(QStringLiteral("%Ln"), own(count))
                .replace(QStringLiteral("%n"), own(count));
        };
        const QString topTen = counted(
            source.Text(records, QStringLiteral("Top ten, rank %1: %2, %n moves"), digits.formOf17)
                .replace(QStringLiteral("%1"), own("3"))
                .replace(QStringLiteral("%2"), time("12.3")),
            "17");
        const QString newBest =
            counted(source
                        .Text(records, QStringLiteral("New best time: %1 (was %2), %n moves"),
                              digits.formOf17)
                        .replace(QStringLiteral("%1"), time("12.3"))
                        .replace(QStringLiteral("%2"), time("15.0")),
                    "17");
        const QString spokenMoves =
            source.Text(QStringLiteral("pairlume::frmBestTimes"), QStringLiteral("%1."))
                .replace(QStringLiteral("%1"),
                         counted(source.Text(QStringLiteral("pairlume::frmBestTimes"),
                                             QStringLiteral("%n moves"), digits.formOf17),
                                 "17"));

        Translations translations(TranslationsFolder);
        ASSERT_EQ(translations.Install(LocaleOf(language)), language);
        const QDateTime wonAt(QDate(2026, 4, 21), QTime(15, 0), Qt::UTC);
        const WonGameRecord won = {12345, 17, QStringLiteral("Tav"), wonAt};
        EXPECT_EQ(RecordTexts::Notice({false, 3, std::nullopt}, won), topTen) << digits.language;
        EXPECT_EQ(RecordTexts::Notice({true, 1, 15000}, won), newBest) << digits.language;

        // Three wins of the player's: the figures count them ("your last 3 wins").
        QTemporaryDir folder;
        BestTimesStore store(folder.filePath(QStringLiteral("best-times.json")));
        const qint64 times[] = {20000, 15000, 12345};
        for (int i = 0; i < 3; ++i) {
            store.Add({times[i], 17, QStringLiteral("Tav"), wonAt.addSecs(60 * (i - 2)), 2});
        }
        frmBestTimes dialog(store, QStringLiteral("Tav"), won);
        dialog.Load();
        QTreeWidget* grid = dialog.grdTopTen();
        ASSERT_EQ(grid->topLevelItemCount(), 3) << digits.language;
        constexpr int MovesColumn = 2;
        EXPECT_EQ(grid->topLevelItem(0)->text(MovesColumn), own("17")) << digits.language;
        EXPECT_EQ(grid->topLevelItem(0)->data(MovesColumn, Qt::AccessibleTextRole).toString(),
                  spokenMoves)
            << digits.language;
        QStringList shown = {dialog.lblSummary()->text(), dialog.lblSummary()->accessibleName()};
        for (int row = 0; row < grid->topLevelItemCount(); ++row) {
            for (int column = 0; column <= 3; ++column) { // rank, time, moves, slips
                shown << grid->topLevelItem(row)->text(column)
                      << grid->topLevelItem(row)->data(column, Qt::AccessibleTextRole).toString();
            }
        }
        for (const QString& text : shown) {
            EXPECT_FALSE(text.contains(asciiDigit))
                << digits.language << ": " << text.toStdString();
        }
        dialog.close();
    }
}

// Qt has no catalogue of its own for Portugal's Portuguese: Brazil's gives the few texts the game
// lacks (a text box's menu), while the game's own texts stay Portugal's.
TEST(LanguageVariantTest, PortugalBorrowsQtTextsFromBrazilOnly) {
    QTranslator brazil;
    ASSERT_TRUE(brazil.load(QStringLiteral("qtbase_pt_BR"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    const QString undo = brazil.translate("QLineEdit", "&Undo");
    ASSERT_FALSE(undo.isEmpty());
    const TranslationSource portugal(QStringLiteral("pt"));
    Translations translations(TranslationsFolder);
    ASSERT_EQ(translations.Install(QLocale(QStringLiteral("pt_PT"))), QStringLiteral("pt"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
    EXPECT_EQ(QCoreApplication::translate("pairlume::frmMain", "Quit"),
              portugal.Text(QStringLiteral("pairlume::frmMain"), QStringLiteral("Quit")));
    EXPECT_EQ(QCoreApplication::translate("MessageBox", "Cancel"),
              portugal.Text(QStringLiteral("MessageBox"), QStringLiteral("Cancel")));
}

// The languages Debian has no Qt catalogue for: whatever Qt names by itself reads in English
// there, so every button of the game must take its caption from the game's translation.
const QStringList WithoutQtCatalogue = {
    QStringLiteral("pt"), QStringLiteral("hi"), QStringLiteral("bn"), QStringLiteral("th"),
    QStringLiteral("vi"), QStringLiteral("id"), QStringLiteral("nb"), QStringLiteral("ro"),
    QStringLiteral("el"), QStringLiteral("sv")};

// Qt's captions of its standard buttons, as its own themes write them when nothing translates
// them.
const QStringList QtEnglishButtons = {QStringLiteral("OK"),
                                      QStringLiteral("&OK"),
                                      QStringLiteral("Cancel"),
                                      QStringLiteral("&Cancel"),
                                      QStringLiteral("&Yes"),
                                      QStringLiteral("&No"),
                                      QStringLiteral("Yes"),
                                      QStringLiteral("No"),
                                      QStringLiteral("Close"),
                                      QStringLiteral("&Close"),
                                      QStringLiteral("Apply"),
                                      QStringLiteral("Save"),
                                      QStringLiteral("Discard"),
                                      QStringLiteral("Abort"),
                                      QStringLiteral("Retry"),
                                      QStringLiteral("Ignore"),
                                      QStringLiteral("Help"),
                                      QStringLiteral("Reset"),
                                      QStringLiteral("Open"),
                                      QStringLiteral("Yes to &All"),
                                      QStringLiteral("N&o to All"),
                                      QStringLiteral("Restore Defaults"),
                                      QStringLiteral("Show Details...")};

// Says no: the name could not be stored, for a reason of the system's.
class RefusingNameSetting final : public PlayerNameSetting {
public:
    std::string ReadPlayerName() const override { return std::string(DefaultPlayerName); }
    NameWriteOutcome WritePlayerName(const std::string&) override {
        return {false, "/home/tav/.config/pairlume.conf: Read-only file system"};
    }
};

class NoEnglishButtonTest : public ::testing::TestWithParam<QString> {
protected:
    void SetUp() override { ASSERT_EQ(translations.Install(LocaleOf(GetParam())), GetParam()); }

    // A caption that is English where the language writes it otherwise: one of the game's
    // English texts or Qt's, and no translation of the language's.
    bool IsEnglish(const QString& text) const {
        return !text.isEmpty() && (source.IsSource(text) || QtEnglishButtons.contains(text)) &&
               !source.IsTranslation(text);
    }

    // Every button and menu entry on the window and its children, with what reads as English.
    std::vector<std::string> EnglishOn(const QWidget* window) const {
        QStringList english;
        for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (IsEnglish(button->text())) {
                english << button->text();
            }
        }
        for (const QMenu* menu : window->findChildren<QMenu*>()) {
            if (IsEnglish(menu->title())) {
                english << menu->title();
            }
            for (const QAction* action : menu->actions()) {
                if (IsEnglish(action->text())) {
                    english << action->text();
                }
            }
        }
        for (const QAction* action : window->actions()) {
            if (IsEnglish(action->text())) {
                english << action->text();
            }
        }
        return Lines(english);
    }

    // A box's button captions, sorted.
    static std::vector<std::string> Captions(const QMessageBox* box) {
        QStringList captions;
        for (const QAbstractButton* button : box->buttons()) {
            captions << button->text();
        }
        captions.sort();
        return Lines(captions);
    }

    static std::vector<std::string> Lines(const QStringList& texts) {
        std::vector<std::string> lines;
        for (const QString& text : texts) {
            lines.push_back(text.toStdString());
        }
        return lines;
    }

    QString Box(const char* text) const {
        return source.Text(QStringLiteral("MessageBox"), QString::fromUtf8(text));
    }

    TranslationSource source{GetParam()};
    Translations translations{TranslationsFolder};
};

TEST_P(NoEnglishButtonTest, EveryDialogAndMessageBoxSpeaksTheLanguage) {
    const std::string language = GetParam().toStdString();
    const std::vector<std::string> ok = Lines({Box("OK")});
    QStringList clearOrCancel = {Box("&Clear"), Box("Cancel")};
    clearOrCancel.sort();
    const std::vector<std::string> question = Lines(clearOrCancel);
    const std::vector<std::string> none;

    // The main window over a best times file no one can read, and a name the system refuses.
    QTemporaryDir data;
    const QString damagedPath = data.filePath(QStringLiteral("damaged.json"));
    {
        QFile damaged(damagedPath);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{ not the best times");
    }
    BestTimesStore damagedStore(damagedPath);
    StandInMedia media;
    RecordingSoundOutput sound;
    RefusingNameSetting names;
    ScriptedRandom random;
    frmMain window(
        media.folder(), sound, names, random, [](const QString&) {}, &damagedStore);
    window.Load();
    window.show();
    EXPECT_EQ(EnglishOn(&window), none) << language;
    EXPECT_FALSE(window.menuBar()->actions().isEmpty());

    window.LoadBestTimes();
    QMessageBox* problem = window.recordProblemBox();
    ASSERT_NE(problem, nullptr) << language;
    EXPECT_EQ(Captions(problem), ok) << language;
    EXPECT_EQ(EnglishOn(problem), none) << language;
    problem->close();

    window.menuPreferences()->trigger();
    frmOptions* options = window.options();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(EnglishOn(options), none) << language;
    options->cmdApply()->click();
    QMessageBox* unsaved = options->unsavedNameBox();
    ASSERT_NE(unsaved, nullptr) << language;
    EXPECT_EQ(Captions(unsaved), ok) << language;
    EXPECT_EQ(EnglishOn(unsaved), none) << language;
    unsaved->close();
    options->close();

    window.menuBestTimes()->trigger();
    ASSERT_NE(window.bestTimesWindow(), nullptr);
    EXPECT_EQ(EnglishOn(window.bestTimesWindow()), none) << language;
    window.bestTimesWindow()->close();

    // Best times to clear, in a file another copy of the game holds: Clear asks, then is refused.
    const QString keptPath = data.filePath(QStringLiteral("best-times.json"));
    {
        BestTimesStore writer(keptPath);
        writer.Load();
        writer.Add(WonGameRecord{23400, 9, QStringLiteral("Tav"), QDateTime::currentDateTimeUtc(),
                                 std::nullopt});
        writer.Save();
        ASSERT_TRUE(writer.TakeProblems().isEmpty());
    }
    BestTimesStore kept(keptPath);
    kept.Load();
    QLockFile otherCopy(keptPath + QStringLiteral(".lock"));
    ASSERT_TRUE(otherCopy.tryLock(0));
    frmBestTimes best(kept, QStringLiteral("Tav"), std::nullopt);
    best.Load();
    EXPECT_EQ(EnglishOn(&best), none) << language;
    best.cmdClear()->click();
    QMessageBox* ask = best.clearQuestion();
    ASSERT_NE(ask, nullptr) << language;
    EXPECT_EQ(Captions(ask), question) << language;
    EXPECT_EQ(ask->defaultButton()->text().toStdString(), Box("Cancel").toStdString());
    EXPECT_EQ(ask->escapeButton()->text().toStdString(), Box("Cancel").toStdString());
    EXPECT_EQ(EnglishOn(ask), none) << language;
    for (QAbstractButton* button : ask->buttons()) {
        if (button->text() == Box("&Clear")) {
            button->click();
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return best.clearRefusal() != nullptr; }, 10000)) << language;
    EXPECT_EQ(Captions(best.clearRefusal()), ok) << language;
    EXPECT_EQ(EnglishOn(best.clearRefusal()), none) << language;
    best.clearRefusal()->close();

    // The last word before the game ends for want of its pictures, built without ending it.
    const std::unique_ptr<QMessageBox> fatal(MakeFatalErrorBox(QStringLiteral("/nowhere: gone")));
    EXPECT_EQ(Captions(fatal.get()), ok) << language;
    EXPECT_EQ(fatal->icon(), QMessageBox::Critical);
    EXPECT_EQ(EnglishOn(fatal.get()), none) << language;
}

INSTANTIATE_TEST_SUITE_P(Languages, NoEnglishButtonTest, ::testing::ValuesIn(WithoutQtCatalogue),
                         [](const ::testing::TestParamInfo<QString>& language) {
                             return language.param.toStdString();
                         });

// Thai writes no spaces between words: a wrapped Thai line breaks between two words, which Qt
// finds with libthai's dictionary, never inside one. The greeting and the congratulation, with a
// long name, laid out at every width from a few words' to the message line's.
TEST(ThaiLineBreakTest, WrappedThaiBreaksBetweenWords) {
    Translations translations(TranslationsFolder);
    ASSERT_EQ(translations.Install(QLocale(QStringLiteral("th_TH"))), QStringLiteral("th"));
    const TranslatedTexts texts;
    const QStringList words = {
        QStringLiteral("สวัสดี"), QStringLiteral("ลอง"), QStringLiteral("หา"),
        QStringLiteral("ไพ่"),   QStringLiteral("ที่"),   QStringLiteral("เหมือน"),
        QStringLiteral("กัน"),   QStringLiteral("ให้"),  QStringLiteral("เจอ"),
        QStringLiteral("นะ"),   QStringLiteral("เก่ง"), QStringLiteral("มาก"),
        QStringLiteral("ขอ"),   QStringLiteral("เป็น"), QStringLiteral("วัน"),
        QStringLiteral("ดี")};
    const std::string name = "Maximiliane Quellenberg-Ostrowska";
    const QFont font = Layout::SansFont(Layout::ClockPointSize);
    for (const std::string& sentence : {texts.Greeting(name), texts.Congratulation(name)}) {
        const QString text = QString::fromStdString(sentence);
        // Where a line may end: at the end of one of the sentence's words, or after a space or
        // the name's hyphen.
        std::set<qsizetype> wordEnds = {text.size()};
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('-')) {
                wordEnds.insert(i + 1);
            }
            for (const QString& word : words) {
                if (text.mid(i).startsWith(word)) {
                    wordEnds.insert(i + word.size());
                }
            }
        }
        bool brokeInsideThai = false;
        for (int width = 60; width <= 500; width += 10) {
            QTextLayout layout(text, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                const qsizetype end = line.textStart() + line.textLength();
                EXPECT_TRUE(wordEnds.count(end) == 1)
                    << width << " px: " << text.left(end).toStdString() << " | "
                    << text.mid(end).toStdString();
                const auto isThai = [](QChar c) { return c.script() == QChar::Script_Thai; };
                brokeInsideThai =
                    brokeInsideThai ||
                    (end < text.size() && isThai(text.at(end - 1)) && isThai(text.at(end)));
            }
            layout.endLayout();
        }
        // Some width put the break between two Thai words with no space between them.
        EXPECT_TRUE(brokeInsideThai) << sentence;
    }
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

// The height the first `lines` lines of a text take in a label that wraps, as the label lays
// them out. Line heights come from every font the text is drawn in: a CJK or Arabic fallback
// font may have taller lines than the label's own.
int HeightOfLines(const QLabel* label, const QString& text, int lines) {
    const int width = label->contentsRect().width();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype end = text.size();
    for (int n = 1;; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (n == lines) {
            end = line.textStart() + line.textLength();
            break;
        }
    }
    layout.endLayout();
    return QFontMetrics(label->font())
        .boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text.left(end))
        .height();
}

// A label's text fits when all of it shows: on one line within its width, or, for a label that
// wraps, in as many lines as its height holds (at most maxLines of it need to show).
void ExpectLabelFits(const QString& language, QLabel* label, const QString& text,
                     int maxLines = INT_MAX) {
    const QFontMetrics metrics(label->font());
    const QRect area = label->contentsRect();
    if (label->wordWrap()) {
        const QRect needed = metrics.boundingRect(QRect(0, 0, area.width(), INT_MAX),
                                                  Qt::TextWordWrap | Qt::AlignLeft, text);
        EXPECT_LE(needed.width(), area.width()) << Describe(language, label, text);
        EXPECT_LE(HeightOfLines(label, text, maxLines), area.height())
            << Describe(language, label, text);
    } else {
        const QRect needed = metrics.boundingRect(text);
        EXPECT_LE(metrics.horizontalAdvance(text), area.width()) << Describe(language, label, text);
        EXPECT_LE(std::max(needed.height(), metrics.height()), area.height())
            << Describe(language, label, text);
    }
}

// The sans-serif family the fit is measured in: the desktop's own, or the one a test run names
// in PAIRLUME_FIT_FONT.
QString FitFont() {
    return qEnvironmentVariable("PAIRLUME_FIT_FONT");
}

// A run that names a font makes fontconfig put it first for sans-serif, through the build's
// configuration file for it; this runs before main(), so before Qt reads fontconfig.
[[maybe_unused]] const bool FitFontChosen = [] {
    QByteArray family = qgetenv("PAIRLUME_FIT_FONT");
    if (!family.isEmpty()) {
        qputenv("FONTCONFIG_FILE", QByteArray(PAIRLUME_TEST_FONT_CONFIGS "/") +
                                       family.replace(' ', QByteArray()) + ".conf");
    }
    return true;
}();

class FitTest : public MainWindowFixture, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        if (!FitFont().isEmpty()) {
            ASSERT_EQ(QFontInfo(Layout::SansFont(Layout::ClockPointSize)).family(), FitFont())
                << "the font is not installed (tools/install-deps.sh test installs it)";
        }
        if (!GetParam().isEmpty()) {
            ASSERT_EQ(translations.Install(LocaleOf(GetParam())), GetParam());
            // Numbers and dates in the language's own form, as on its desktop.
            QLocale::setDefault(LocaleOf(GetParam()));
        }
        keepBestTimes = true;
        MainWindowFixture::SetUp();
        window->Load();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    Translations translations{TranslationsFolder};
};

// The longest texts the best times show: slow games of many moves, late in the year.
WonGameRecord SlowGame(int moves, const QString& player) {
    return {9999999, moves, player, QDateTime(QDate(2026, 12, 28), QTime(23, 0), Qt::UTC)};
}

TEST_P(FitTest, MainWindowCaptionsAndLinesFit) {
    const QString language = GetParam();
    window->cmdExit()->setObjectName(QStringLiteral("cmdExit"));
    window->cmdNewGame()->setObjectName(QStringLiteral("cmdNewGame"));
    ExpectButtonFits(language, window->cmdExit());
    ExpectButtonFits(language, window->cmdNewGame());

    // The message line shows two lines at most: a greeting with a long name wraps, and both its
    // lines show whole, clear of the cards above and the clock and buttons below.
    const TranslatedTexts texts;
    QLabel* message = window->lblStatus(0);
    message->setObjectName(QStringLiteral("lblStatus(0)"));
    const int cardsBottom = window->cmdButton(CardCount - 1)->geometry().bottom();
    for (const std::string& name :
         {std::string(DefaultPlayerName), std::string("Maximiliane Quellenberg-Ostrowska")}) {
        for (const std::string& text : {texts.Greeting(name), texts.Congratulation(name)}) {
            window->SetStatusText(0, text);
            ExpectLabelFits(language, message, QString::fromStdString(text), 2);
            EXPECT_GT(message->y(), cardsBottom) << Describe(language, message, message->text());
            EXPECT_LT(message->geometry().bottom(), window->lblStatus(1)->y());
            EXPECT_LT(message->geometry().bottom(), window->cmdExit()->y());
        }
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
    // The texts inside the About frame's border, the link below the whole About text.
    for (QLabel* label : {dialog.lblAbout(), dialog.lblSendToQuilsoft()}) {
        EXPECT_TRUE(dialog.fraAbout()->contentsRect().contains(label->geometry()))
            << Describe(language, label, label->text());
    }
    QLabel* about = dialog.lblAbout();
    EXPECT_LE(about->y() + about->contentsRect().top() +
                  HeightOfLines(about, about->text(), INT_MAX),
              dialog.lblSendToQuilsoft()->y())
        << Describe(language, about, about->text());
    EXPECT_LT(dialog.fraAbout()->geometry().bottom(), dialog.picOptions()->height());
    for (QPushButton* button : {dialog.cmdOK(), dialog.cmdCancel(), dialog.cmdApply()}) {
        ExpectButtonFits(language, button);
    }
    dialog.close();
}

// The record's notice shows whole under the congratulation, clear of the cards above and of the
// clock and buttons below. Under a congratulation of two lines it shows where there is room for
// it, and otherwise stays off the screen rather than crowd the message.
TEST_P(FitTest, RecordNoticeFitsUnderTheMessage) {
    const QString language = GetParam();
    const std::array<int, CardCount> deal = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    ScriptDeal(deal);
    window->cmdNewGame()->click();
    for (int c = 0; c < 6; ++c) {
        window->cmdButton(c)->click();
        window->cmdButton(c + 6)->click();
    }
    QLabel* notice = window->lblRecord();
    ASSERT_FALSE(notice->isHidden());
    notice->setObjectName(QStringLiteral("lblRecord"));
    QLabel* message = window->lblStatus(0);
    message->setObjectName(QStringLiteral("lblStatus(0)"));
    const TranslatedTexts texts;
    const WonGameRecord game = SlowGame(999, QStringLiteral("Tav"));
    const RecordNews kinds[] = {{true, 1, 9876543}, {true, 10, std::nullopt}, {false, 10, 100}};
    const int cardsBottom = window->cmdButton(CardCount - 1)->geometry().bottom();
    for (const std::string& name :
         {std::string(DefaultPlayerName), std::string("Maximiliane Quellenberg-Ostrowska")}) {
        const std::string congratulation = texts.Congratulation(name);
        for (const RecordNews& news : kinds) {
            const QString text = RecordTexts::Notice(news, game);
            // The message is laid out again with the notice it comes with.
            notice->setText(text);
            window->SetStatusText(0, congratulation);
            ExpectLabelFits(language, message, QString::fromStdString(congratulation), 2);
            EXPECT_GT(message->y(), cardsBottom) << Describe(language, message, message->text());
            if (name == DefaultPlayerName) {
                EXPECT_FALSE(notice->isHidden()) << Describe(language, notice, text);
            }
            if (notice->isHidden()) {
                continue;
            }
            ExpectLabelFits(language, notice, text);
            EXPECT_LE(message->geometry().bottom(), notice->y())
                << Describe(language, notice, text);
            EXPECT_LT(notice->geometry().bottom(), window->lblStatus(1)->y());
            EXPECT_LT(notice->geometry().bottom(), window->cmdExit()->y());
        }
    }
}

// The pause's notice under the greeting, in the record line's place.
TEST_P(FitTest, PauseNoticeFitsUnderTheGreeting) {
    const QString language = GetParam();
    const int cardsBottom = window->cmdButton(CardCount - 1)->geometry().bottom();
    for (const std::string& name :
         {std::string(DefaultPlayerName), std::string("Maximiliane Quellenberg-Ostrowska")}) {
        names.stored = true;
        names.value = name;
        window->cmdNewGame()->click();
        window->cmdButton(0)->click();
        window->Pause();
        ASSERT_TRUE(window->isPaused());
        QLabel* notice = window->lblRecord();
        notice->setObjectName(QStringLiteral("lblRecord"));
        QLabel* message = window->lblStatus(0);
        message->setObjectName(QStringLiteral("lblStatus(0)"));
        const QString text = notice->text();
        EXPECT_FALSE(text.isEmpty());
        if (name == DefaultPlayerName) {
            EXPECT_FALSE(notice->isHidden()) << Describe(language, notice, text);
        }
        EXPECT_GT(message->y(), cardsBottom) << Describe(language, message, message->text());
        if (!notice->isHidden()) {
            ExpectLabelFits(language, notice, text);
            EXPECT_LE(message->geometry().bottom(), notice->y())
                << Describe(language, notice, text);
            EXPECT_LT(notice->geometry().bottom(), window->lblStatus(1)->y());
            EXPECT_LT(notice->geometry().bottom(), window->cmdExit()->y());
        }
        window->Resume();
    }
}

// The Best Times window: every column's texts whole (the name may be cut short: a screen reader
// reads it whole), the player's figures, the empty table's sentence and the buttons.
TEST_P(FitTest, BestTimesWindowFits) {
    const QString language = GetParam();
    const QString name = QStringLiteral("Maximiliane Quellenberg-Ostrowska");
    // Other players' figures word the slips otherwise: none of their wins counted, one, several.
    const QString others[] = {name + QStringLiteral(" I"), name + QStringLiteral(" II"),
                              name + QStringLiteral(" III")};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < (i == 2 ? 3 : 1); ++j) {
            WonGameRecord game = SlowGame(2000 + j, others[i]);
            game.slips = i == 0 ? std::nullopt : std::optional<int>(1994);
            bestTimes.Add(game);
        }
    }
    for (int i = 0; i < BestTimes::TopCount; ++i) {
        WonGameRecord game = SlowGame(990 + i, name);
        game.slips = 984 + i;
        bestTimes.Add(game);
    }
    const WonGameRecord newest = bestTimes.table().games().last();
    frmBestTimes dialog(bestTimes, name, newest);
    dialog.Load();
    QTreeWidget* grid = dialog.grdTopTen();
    grid->setObjectName(QStringLiteral("grdTopTen"));
    ASSERT_EQ(grid->topLevelItemCount(), BestTimes::TopCount);
    // Ten rows without scrolling.
    EXPECT_LE(grid->visualItemRect(grid->topLevelItem(BestTimes::TopCount - 1)).bottom(),
              grid->viewport()->height())
        << Describe(language, grid, QString());
    constexpr int PlayerColumn = 4;
    for (int row = 0; row < grid->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = grid->topLevelItem(row);
        for (int column = 0; column < grid->columnCount(); ++column) {
            if (column == PlayerColumn) {
                continue;
            }
            const int needed =
                QFontMetrics(item->font(column)).horizontalAdvance(item->text(column));
            EXPECT_LE(needed, grid->columnWidth(column))
                << Describe(language, grid, item->text(column));
        }
    }
    for (int column = 0; column < grid->columnCount(); ++column) {
        const QString title = grid->headerItem()->text(column);
        EXPECT_LE(grid->header()->fontMetrics().horizontalAdvance(title),
                  grid->header()->sectionSize(column))
            << Describe(language, grid, title);
    }
    EXPECT_GE(grid->columnWidth(PlayerColumn),
              grid->fontMetrics().horizontalAdvance(QStringLiteral("Maximiliane")))
        << Describe(language, grid, name);
    dialog.lblSummary()->setObjectName(QStringLiteral("lblSummary"));
    ExpectLabelFits(language, dialog.lblSummary(), dialog.lblSummary()->text());
    for (const QString& other : others) {
        dialog.Refresh(other, std::nullopt);
        ExpectLabelFits(language, dialog.lblSummary(), dialog.lblSummary()->text());
    }
    dialog.Refresh(name, newest);
    // The plot's own words: whole, inside the plot, none over another.
    ProgressPlot* plot = dialog.plotProgress();
    plot->setObjectName(QStringLiteral("plotProgress"));
    const QList<ProgressPlot::Label> labels = plot->Labels();
    for (int i = 0; i < labels.size(); ++i) {
        const ProgressPlot::Label& label = labels.at(i);
        EXPECT_LE(QFontMetricsF(plot->font()).horizontalAdvance(label.text), label.rect.width())
            << Describe(language, plot, label.text);
        EXPECT_TRUE(QRectF(plot->rect()).contains(label.rect))
            << Describe(language, plot, label.text);
        for (int j = i + 1; j < labels.size(); ++j) {
            EXPECT_FALSE(label.rect.intersects(labels.at(j).rect))
                << Describe(language, plot, label.text + QStringLiteral(" / ") + labels.at(j).text);
        }
    }
    dialog.cmdClear()->setObjectName(QStringLiteral("cmdClear"));
    dialog.cmdClose()->setObjectName(QStringLiteral("cmdClose"));
    ExpectButtonFits(language, dialog.cmdClear());
    ExpectButtonFits(language, dialog.cmdClose());
    dialog.close();

    bestTimes.Clear();
    frmBestTimes empty(bestTimes, name, std::nullopt);
    empty.Load();
    empty.lblEmpty()->setObjectName(QStringLiteral("lblEmpty"));
    ExpectLabelFits(language, empty.lblEmpty(), empty.lblEmpty()->text());
    empty.close();
}

// The File menu's entries each have an access key of their own.
TEST_P(FitTest, FileMenuAccessKeysDiffer) {
    QStringList keys;
    for (const QAction* action : window->menuBar()->actions().first()->menu()->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        EXPECT_FALSE(key.isEmpty()) << action->text().toStdString();
        keys << key.toString();
    }
    ASSERT_EQ(keys.size(), 6);
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), 6) << keys.join(QLatin1Char(' ')).toStdString();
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
