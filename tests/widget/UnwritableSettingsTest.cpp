// A settings folder that cannot be written, as desktops have them: a read-only disk, a full one,
// a file where the folder should be, a folder where the file should be, no home folder at all.
// Through the real main window, options dialog and settings file: Apply and OK keep the dialog
// open and say what could not be written where and why, and the game does not greet a name that
// was never stored.
#include "DiskFaults.h"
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
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>

namespace pairlume::testing {
namespace {

constexpr int WaitMs = 10000;
const QString Typed = QStringLiteral("Nova Ray");

QString SettingsFolder() {
    return QFileInfo(SettingsPath()).path();
}

// No home folder at all: the settings have no place to go.
DiskFault NoHome(const QString&, const QString&, const QByteArray&) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const bool configSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    return {std::nullopt, [home, config, configSet] {
                qputenv("HOME", home);
                if (configSet) {
                    qputenv("XDG_CONFIG_HOME", config);
                }
            }};
}

struct UnwritableCase {
    const char* label;
    DiskFaultMaker make;
    const char* oldName;     // the name stored before the fault, read back after it
    const char* pathShown;   // the file the message names; empty for the settings file
    const char* reasonShown; // the system's reason, as the message gives it
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.label;
}

class UnwritableSettingsTest : public ::testing::TestWithParam<UnwritableCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(SettingsFolder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(SettingsFolder()));
    }
    void TearDown() override {
        // A fault that could not be made (no root) has nothing to undo.
        if (fault.undo) {
            fault.undo();
        }
        QDir(SettingsFolder()).removeRecursively();
    }

    // Chooses "Other", types the name and presses the button; returns the message shown.
    QString ApplyTyped(frmOptions* dialog, QPushButton* button) {
        QTest::mouseClick(dialog->optPlayer(frmOptions::OtherOption), Qt::LeftButton);
        dialog->txOtherPlayerName()->clear();
        QTest::keyClicks(dialog->txOtherPlayerName(), Typed);
        QTest::mouseClick(button, Qt::LeftButton);
        QMessageBox* box = dialog->unsavedNameBox();
        if (!box) {
            return {};
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(box, WaitMs));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        const QString text = box->text();
        box->close();
        return text;
    }

    DiskFault fault;
    StandInMedia media;
    RecordingSoundOutput sound;
    ScriptedRandom random;
};

TEST_P(UnwritableSettingsTest, ApplyAndOkSayWhyAndTheGameKeepsTheStoredName) {
    const UnwritableCase& c = GetParam();
    fault = c.make(SettingsFolder(), SettingsPath(), "[Settings]\nPlayerName=Quenna\n");
    if (fault.error) {
        GTEST_SKIP() << "this case needs root to mount: " << fault.error->toStdString();
    }
    const QString path = *c.pathShown ? QString::fromUtf8(c.pathShown) : SettingsPath();

    PlayerNameStore store;
    frmMain window(media.folder(), sound, store, random,
                   [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    window.Load();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, WaitMs));
    const QString greeting = QStringLiteral("Hello, %1.  Try to find matching cards.");
    ASSERT_EQ(window.lblStatus(0)->text().toStdString(),
              greeting.arg(QString::fromUtf8(c.oldName)).toStdString());

    window.menuPreferences()->trigger();
    frmOptions* dialog = window.options();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog, WaitMs));

    for (QPushButton* button : {dialog->cmdApply(), dialog->cmdOK()}) {
        const QString message = ApplyTyped(dialog, button);
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(message.startsWith(QStringLiteral("Your name could not be saved.")))
            << "no message: " << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1Char('"') + path + QLatin1Char('"')))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reasonShown))) << message.toStdString();
        EXPECT_TRUE(dialog->isVisible()) << "the dialog closed as if the name were stored";
    }
    dialog->cmdCancel()->click();
    ASSERT_TRUE(QTest::qWaitFor([&window] { return window.options() == nullptr; }, WaitMs));

    // Neither this game's next deal nor the dialog opened again take the unsaved name for a
    // stored one.
    window.cmdNewGame()->click();
    EXPECT_EQ(window.lblStatus(0)->text().toStdString(),
              greeting.arg(QString::fromUtf8(c.oldName)).toStdString());
    EXPECT_EQ(PlayerNameStore().ReadPlayerName(), c.oldName);
    window.menuPreferences()->trigger();
    ASSERT_NE(window.options(), nullptr);
    EXPECT_EQ(window.options()->playerName().toStdString(), c.oldName);
    window.options()->close();
    // Nothing was written outside the user's own folder.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/.config/Pairlume")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnwritableSettingsTest,
    ::testing::Values(UnwritableCase{"ReadOnlyDisk", ReadOnlyFolder, "Quenna", "",
                                     "Read-only file system"},
                      UnwritableCase{"FullDisk", FullDisk, "Quenna", "", "No space left on device"},
                      UnwritableCase{"FolderIsAFile", FolderIsAFile, "Tav", "", "Not a directory"},
                      UnwritableCase{"FileIsAFolder", FileIsAFolder, "Tav", "", "Is a directory"},
                      UnwritableCase{"NoHome", NoHome, "Tav", "$HOME/.config/Pairlume/Pairlume.ini",
                                     "HOME is not set"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& p) { return p.param.label; });

} // namespace
} // namespace pairlume::testing
