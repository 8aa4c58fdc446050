// Builds the real main window offscreen, with the translations loaded for the system's language
// exactly as the game loads them, and prints what the window shows, one text a line: the
// caption, the greeting, Quit, New Game, the clock line after one tick, and Qt's own "Cancel"
// (which comes from Qt's translation, not the game's).
//
//   pairlume-locale-texts <media folder> <translations folder>
#include "GameFakes.h"
#include "app/Translations.h"
#include "media/SoundPlayer.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

namespace {

class SilentSound final : public pairlume::SoundOutput {
public:
    void stop() override {}
    void play(const QString&, const QByteArray&) override {}
    void beep() override {}
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <media folder> <translations folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    pairlume::Translations translations(QString::fromLocal8Bit(argv[2]));
    translations.Install(QLocale::system());

    SilentSound sound;
    pairlume::testing::FakeNameSetting name;
    pairlume::testing::ScriptedRandom random;
    pairlume::frmMain window(QString::fromLocal8Bit(argv[1]), sound, name, random);
    window.Load();
    window.cmdButton(0)->click();
    // One tick of the clock, delivered as the timer delivers it.
    QMetaObject::invokeMethod(window.timer(pairlume::GameTimer::elapsedTimer), "timeout");

    const QStringList texts = {
        window.windowTitle(),        window.lblStatus(0)->text(),
        window.cmdExit()->text(),    window.cmdNewGame()->text(),
        window.lblStatus(1)->text(), QCoreApplication::translate("QPlatformTheme", "Cancel")};
    std::fputs(qUtf8Printable(texts.join(QLatin1Char('\n')) + QLatin1Char('\n')), stdout);
    return 0;
}
