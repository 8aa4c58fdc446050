// Pairlume: a memory card game. Starts the main window.
#include "app/QuitSignals.h"
#include "app/Translations.h"
#include "desktop/FontConfigWarmUp.h"
#include "desktop/ReducedMotion.h"
#include "desktop/ScreenReaders.h"
#include "desktop/SessionBusWarmUp.h"
#include "desktop/WindowPlatform.h"
#include "game/ClockSeededRandom.h"
#include "game/Constants.h"
#include "game/Game.h"
#include "media/AppFolder.h"
#include "media/CardPicture.h"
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

// How long after the window is shown the sound output connects, drawn or not.
constexpr int StartSoundConnectionLimitMs = 250;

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

// The pictures of a deal, named as the game names them: the card back and every face.
QStringList DealPictures(const QString& folder) {
    const std::string base = folder.toStdString();
    QStringList paths = {QString::fromStdString(pairlume::CardBackPath(base))};
    for (std::int16_t face = 1; face <= pairlume::FaceCount; ++face) {
        paths << QString::fromStdString(pairlume::FacePicturePath(base, face));
    }
    return paths;
}

} // namespace

int main(int argc, char* argv[]) {
    // Nothing before the window lays out text: the fonts' configuration loads meanwhile.
    pairlume::FontConfigWarmUp fontConfig;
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
    // The session bus is connected meanwhile, for the accessibility bridge the first control
    // starts.
    pairlume::SessionBusWarmUp sessionBus;
    // The first deal's pictures are decoded on a thread of their own while the window is built;
    // the deal still reads every file and stops the game before the window is shown if one
    // cannot be loaded.
    pairlume::PrefetchCardPictures(DealPictures(pairlume::AppFolder()));
    // Before any window is built: every text is translated as its control is made.
    pairlume::Translations translations(pairlume::TranslationsFolder());
    translations.Install(QLocale::system());

    pairlume::PlayerNameStore nameStore;
    // With the sounds turned off, no connection to the audio server is made at all. With them
    // on, loading the audio library and connecting wait for the window's first paint (below):
    // on a machine with two cores they held back its appearance by several milliseconds. The
    // first game's start sound waits for the connection meanwhile.
    pairlume::StreamSoundOutput sound(nameStore.ReadSoundsOn(),
                                      pairlume::StreamSoundOutput::Connect::Later);
    pairlume::ClockSeededRandom random;
    // Read by the window once it is on screen.
    pairlume::BestTimesStore bestTimes;
    fontConfig.Wait();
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
    new AfterFirstPaint(window.windowHandle(), [&reducedMotion, &sound] {
        sound.ConnectNow();
        QApplication::setWindowIcon(ApplicationIcon());
        reducedMotion.Start();
    });
    // A window not drawn by then (started minimised, a busy machine) connects all the same, in
    // time for the start sound, which is dropped half a second after it was asked for.
    QTimer::singleShot(StartSoundConnectionLimitMs, &window, [&sound] { sound.ConnectNow(); });
    return QApplication::exec();
}
