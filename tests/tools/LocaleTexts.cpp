// Builds the real main window offscreen, with the translations loaded for the system's language
// exactly as the game loads them, and prints what the window shows, one text a line: the
// caption, the greeting, Quit, New Game, the clock line after one tick, Qt's own "Cancel"
// (which comes from Qt's translation, not the game's) and the Cancel of the game's questions
// (which is the game's); then the layout direction ("LTR" or "RTL") and where the keyboard focus
// stands at each Tab from card 1 on (x,y on the board, space-separated: the twelve cards, Quit,
// New Game).
//
//   pairlume-locale-texts <media folder> <translations folder>
#include "GameFakes.h"
#include "app/Translations.h"
#include "desktop/MessageBox.h"
#include "media/SoundPlayer.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>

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

    const std::unique_ptr<QMessageBox> question(
        pairlume::MessageBox::Question(QString(), QString(), QString(), nullptr));
    QStringList texts = {window.windowTitle(),
                         window.lblStatus(0)->text(),
                         window.cmdExit()->text(),
                         window.cmdNewGame()->text(),
                         window.lblStatus(1)->text(),
                         QCoreApplication::translate("QPlatformTheme", "Cancel"),
                         question->escapeButton()->text()};
    texts << (window.isRightToLeft() ? QStringLiteral("RTL") : QStringLiteral("LTR"));

    // The Tab key as the player presses it, once the window is shown and active.
    window.show();
    window.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != &window && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    window.cmdButton(0)->setFocus();
    QStringList stops;
    for (int step = 0; step < pairlume::CardCount + 2; ++step) {
        const QWidget* focus = window.focusWidget();
        stops << (focus ? QStringLiteral("%1,%2").arg(focus->x()).arg(focus->y())
                        : QStringLiteral("none"));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(window.focusWidget(), &press);
    }
    texts << stops.join(QLatin1Char(' '));
    std::fputs(qUtf8Printable(texts.join(QLatin1Char('\n')) + QLatin1Char('\n')), stdout);
    return 0;
}
