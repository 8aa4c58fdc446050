// Pairlume: a memory card game. Starts the main window.
#include "app/QuitSignals.h"
#include "app/Translations.h"
#include "desktop/ReducedMotion.h"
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
#include <functional>
#include <utility>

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

// Runs work the window's first appearance need not wait for, just after its first paint. Under
// X11, setting an icon converts every size of it into a property of each window; done before the
// window was shown, that held back its first appearance by several milliseconds. A window that is
// never drawn still gets the work done a second after start.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWindow* window, std::function<void()> work)
        : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, &AfterFirstPaint::Run);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window paints while it handles its first exposure; the work follows just after.
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &AfterFirstPaint::Run);
        }
        return false;
    }

private:
    void Run() {
        if (work_) {
            std::exchange(work_, nullptr)();
        }
    }
    std::function<void()> work_;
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
    // The desktop's wish for reduced motion is read over the session bus once the window is
    // drawn, and followed from then on; until it is known the window moves as it always has.
    pairlume::ReducedMotion reducedMotion;
    QObject::connect(&reducedMotion, &pairlume::ReducedMotion::Changed, &window,
                     &pairlume::frmMain::SetReducedMotion);
    new AfterFirstPaint(window.windowHandle(), [&reducedMotion] {
        QApplication::setWindowIcon(ApplicationIcon());
        reducedMotion.Start();
    });
    return QApplication::exec();
}
