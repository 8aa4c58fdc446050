// A damaged settings file: random bytes, broken UTF-8, a NUL, a name of megabytes. The main
// window and the options dialog must come up over it, and the dialog's Apply must leave a clean
// file behind that holds the applied name.
#include "QtFixtures.h"
#include "options/PlayerNameStore.h"
#include "options/frmOptions.h"
#include "window/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <random>

namespace pairlume::testing {
namespace {

constexpr int WaitMs = 10000;
const QString Applied = QStringLiteral("Nova Ray");

QString SettingsPath() {
    return GameSettingsFile().fileName();
}

void WriteSettingsFile(const QByteArray& bytes) {
    const QString path = SettingsPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadSettingsFile() {
    QFile file(SettingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray RandomBytes(qsizetype size) {
    std::mt19937 engine(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(engine));
    }
    return bytes;
}

QByteArray NameLine(const QByteArray& name) {
    return QByteArrayLiteral("[Settings]\nPlayerName=") + name + '\n';
}

struct DamageCase {
    const char* label;
    QByteArray file;
    // What the game makes of the damaged name.
    std::function<void(const QString& name)> checkReadName;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.label;
}

class SettingsFaultTest : public ::testing::TestWithParam<DamageCase> {
protected:
    void SetUp() override { QFile::remove(SettingsPath()); }
    void TearDown() override { QFile::remove(SettingsPath()); }

    StandInMedia media;
    RecordingSoundOutput sound;
    ScriptedRandom random;
};

TEST_P(SettingsFaultTest, WindowAndDialogOpenAndApplyWritesACleanFile) {
    WriteSettingsFile(GetParam().file);
    PlayerNameStore store;
    const QString readName = QString::fromStdString(store.ReadPlayerName());
    GetParam().checkReadName(readName);

    frmMain window(media.folder(), sound, store, random,
                   [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, WaitMs));
    // The greeting, or of a huge name as much as the line can ever show.
    const QString greeting =
        QStringLiteral("Hello, ") + readName + QStringLiteral(".  Try to find matching cards.");
    const QString shown = window.lblStatus(0)->text().left(frmMain::MaxStatusCharacters);
    EXPECT_EQ(shown.size(), std::min(greeting.size(), frmMain::MaxStatusCharacters));
    EXPECT_TRUE(greeting.startsWith(shown));

    window.menuPreferences()->trigger();
    frmOptions* dialog = window.options();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, WaitMs));
    QTest::mouseClick(dialog->optPlayer(frmOptions::OtherOption), Qt::LeftButton);
    ASSERT_TRUE(dialog->txOtherPlayerName()->isEnabled());
    dialog->txOtherPlayerName()->clear();
    QTest::keyClicks(dialog->txOtherPlayerName(), Applied);
    QTest::mouseClick(dialog->cmdApply(), Qt::LeftButton);

    // The file now parses without complaint and holds the applied name on a line of its own.
    const QByteArray bytes = ReadSettingsFile();
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes) << "the file is not valid UTF-8";
    EXPECT_TRUE(bytes.contains("\nPlayerName=" + Applied.toUtf8() + '\n'));
    EXPECT_LT(bytes.size(), 64 * 1024) << "the old name, or junk, was kept";
    QSettings reread(SettingsPath(), QSettings::IniFormat);
    EXPECT_EQ(reread.status(), QSettings::NoError);
    EXPECT_EQ(reread.value(QStringLiteral("Settings/PlayerName")).toString(), Applied);
    EXPECT_EQ(PlayerNameStore().ReadPlayerName(), Applied.toStdString());
    dialog->close();
}

const qsizetype FiveMegabytes = 5 * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Damaged, SettingsFaultTest,
    ::testing::Values(
        // Junk reads as no name at all.
        DamageCase{"RandomBytes", RandomBytes(4096),
                   [](const QString& name) { EXPECT_EQ(name, QStringLiteral("Tav")); }},
        DamageCase{"InvalidUtf8", NameLine("Ab\xff\xfe\xc3(cd"),
                   [](const QString& name) {
                       EXPECT_TRUE(name.startsWith(QStringLiteral("Ab"))) << name.toStdString();
                       EXPECT_TRUE(name.endsWith(QStringLiteral("cd"))) << name.toStdString();
                       EXPECT_TRUE(name.contains(QChar::ReplacementCharacter));
                   }},
        DamageCase{"Nul", NameLine(QByteArray("Bo\0b", 4)),
                   [](const QString& name) {
                       // Qt reads on past the NUL; whether it keeps it is its own business.
                       EXPECT_TRUE(name.startsWith(QStringLiteral("Bo"))) << name.toStdString();
                       EXPECT_TRUE(name.endsWith(QStringLiteral("b"))) << name.toStdString();
                   }},
        // A name longer than a player could type, and a file too large to be settings, read
        // as no name.
        DamageCase{"OverlongName", NameLine(QByteArray(PlayerNameStore::MaxNameLength + 1, 'x')),
                   [](const QString& name) { EXPECT_EQ(name, QStringLiteral("Tav")); }},
        DamageCase{"FiveMegabyteName", NameLine(QByteArray(FiveMegabytes, 'x')),
                   [](const QString& name) { EXPECT_EQ(name, QStringLiteral("Tav")); }}),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return p.param.label; });

} // namespace
} // namespace pairlume::testing
