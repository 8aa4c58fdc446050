// Pairlume: a memory card game. Starts the main window.
#include "app/QuitSignals.h"
#include "app/Translations.h"
#include "desktop/ScreenReaders.h"
#include "desktop/WindowPlatform.h"
#include "game/ClockSeededRandom.h"
#include "media/AppFolder.h"
#include "media/StreamSoundOutput.h"
#include "options/PlayerNameStore.h"
#include "records/BestTimesStore.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>

namespace {

// The game's icon in the sizes the package installs. Each size is given, so a file is only
// read whole when that size is drawn.
QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral("%1/%2x%2/apps/" PAIRLUME_APP_ID ".png")
                         .arg(pairlume::IconFolder())
                         .arg(size),
                     QSize(size, size));
    }
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral(PAIRLUME_APP_ID)) : icon;
}

// Gives the program its icon once the main window has been drawn. Under X11, setting an icon
// converts every size of it into a property of each window; done before the window was shown,
// that held back its first appearance by several milliseconds. A window that is never drawn
// still gets its icon a second after start.
class IconAfterFirstPaint final : public QObject {
public:
    explicit IconAfterFirstPaint(QWindow* window) : QObject(window) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, &IconAfterFirstPaint::SetIcon);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window paints while it handles its first exposure; the icon follows just after.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &IconAfterFirstPaint::SetIcon);
        }
        return false;
    }

private:
    void SetIcon() {
        if (!done_) {
            done_ = true;
            QApplication::setWindowIcon(ApplicationIcon());
        }
    }
    bool done_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    std::vector<char*> arguments = pairlume::WindowPlatform::PreferX11(argc, argv);
    // Without a display Qt aborts with a core dump and advice to reinstall; one plain line
    // and a failure status say it better.
    if (const std::string problem = pairlume::WindowPlatform::UnreachableDisplay(arguments);
        !problem.empty()) {
        std::fprintf(stderr, "Pairlume: %s\n", problem.c_str());
        return 1;
    }
    pairlume::PublishToScreenReadersFromTheStart();
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    QApplication app(argumentCount, arguments.data());
    QApplication::setApplicationName(QStringLiteral("Pairlume"));
    QApplication::setDesktopFileName(QStringLiteral(PAIRLUME_APP_ID));
    // Before any window is built: every text is translated as its control is made.
    pairlume::Translations translations(pairlume::TranslationsFolder());
    translations.Install(QLocale::system());

    pairlume::PlayerNameStore nameStore;
    // With the sounds turned off, no connection to the audio server is made at all.
    pairlume::StreamSoundOutput sound(nameStore.ReadSoundsOn());
    pairlume::ClockSeededRandom random;
    // Read by the window once it is on screen.
    pairlume::BestTimesStore bestTimes;
    pairlume::frmMain window(pairlume::AppFolder(), sound, nameStore, random,
                             pairlume::ShowFatalErrorAndExit, &bestTimes);
    // A logout, a service stop or Ctrl+C closes the game as Quit does, keeping its wins.
    pairlume::QuitSignals quitSignals([&window] { window.QuitBySignal(); });
    window.UseSoundsSetting(nameStore);
    window.Load();
    window.show();
    new IconAfterFirstPaint(window.windowHandle());
    return QApplication::exec();
}
