// A damaged settings file: each one listed in tests/data/damaged-settings.json (random bytes,
// broken UTF-8, a NUL, a name of megabytes). The main window and the options dialog must come up
// over it, and the dialog's Apply must leave a clean file behind that holds the applied name.
#include "Noise.h"
#include "QtFixtures.h"
#include "options/PlayerNameStore.h"
#include "options/frmOptions.h"
#include "window/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

namespace pairlume::testing {
namespace {

constexpr int WaitMs = 10000;
const QString Applied = QStringLiteral("Nova Ray");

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

// One damaged file from tests/data/damaged-settings.json, which the end-to-end test reads too.
struct DamageCase {
    std::string label; // the case's name as a test name: random-bytes gives RandomBytes
    QByteArray file;
    QJsonObject readsAs; // what the stored name reads back as
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.label;
}

std::vector<DamageCase> DamagedFiles() {
    QFile list(QStringLiteral(PAIRLUME_DAMAGED_SETTINGS));
    if (!list.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << PAIRLUME_DAMAGED_SETTINGS;
        return {};
    }
    std::vector<DamageCase> cases;
    for (const QJsonValue& value : QJsonDocument::fromJson(list.readAll())["cases"].toArray()) {
        const QJsonObject c = value.toObject();
        DamageCase damage;
        for (const QString& word : c["case"].toString().split(QLatin1Char('-'))) {
            damage.label += (word.left(1).toUpper() + word.mid(1)).toStdString();
        }
        if (c.contains("noise")) {
            damage.file = Noise(c["noise"].toInteger());
        } else {
            damage.file = QByteArray::fromHex(c["bytes"].toString().toLatin1())
                              .repeated(c["repeat"].toInteger(1));
            if (c["name_line"].toBool()) {
                damage.file = QByteArrayLiteral("[Settings]\nPlayerName=") + damage.file + '\n';
            }
        }
        damage.readsAs = c["reads_as"].toObject();
        cases.push_back(damage);
    }
    return cases;
}

// What the game must make of the damaged name. Qt reads on past a NUL; whether it keeps it is
// its own business, so a case says only what must hold.
void ExpectReadsAs(const QString& name, const QJsonObject& readsAs) {
    SCOPED_TRACE(name.left(80).toStdString());
    if (readsAs.contains("equals")) {
        EXPECT_EQ(name, readsAs["equals"].toString());
    }
    if (readsAs.contains("starts")) {
        EXPECT_TRUE(name.startsWith(readsAs["starts"].toString()));
    }
    if (readsAs.contains("ends")) {
        EXPECT_TRUE(name.endsWith(readsAs["ends"].toString()));
    }
    if (readsAs.contains("replacement_character")) {
        EXPECT_EQ(name.contains(QChar::ReplacementCharacter),
                  readsAs["replacement_character"].toBool());
    }
    if (readsAs.contains("length")) {
        EXPECT_EQ(name.size(), readsAs["length"].toInteger());
    }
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
    ExpectReadsAs(readName, GetParam().readsAs);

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

INSTANTIATE_TEST_SUITE_P(Damaged, SettingsFaultTest, ::testing::ValuesIn(DamagedFiles()),
                         [](const ::testing::TestParamInfo<DamageCase>& p) {
                             return p.param.label;
                         });

} // namespace
} // namespace pairlume::testing
