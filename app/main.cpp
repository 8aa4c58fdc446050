// Pairlume: a memory card game. Starts the main window.
#include "app/Translations.h"
#include "desktop/WindowPlatform.h"
#include "game/ClockSeededRandom.h"
#include "media/AppFolder.h"
#include "media/SoundPlayer.h"
#include "options/PlayerNameStore.h"
#include "window/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>

namespace {

QIcon ApplicationIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral("%1/%2x%2/apps/" PAIRLUME_APP_ID ".png")
                         .arg(pairlume::IconFolder())
                         .arg(size));
    }
    return icon.isNull() ? QIcon::fromTheme(QStringLiteral(PAIRLUME_APP_ID)) : icon;
}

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
    int argumentCount = static_cast<int>(arguments.size()) - 1;
    QApplication app(argumentCount, arguments.data());
    QApplication::setApplicationName(QStringLiteral("Pairlume"));
    QApplication::setDesktopFileName(QStringLiteral(PAIRLUME_APP_ID));
    QApplication::setWindowIcon(ApplicationIcon());
    // Before any window is built: every text is translated as its control is made.
    pairlume::Translations translations(pairlume::TranslationsFolder());
    translations.Install(QLocale::system());

    pairlume::StreamSoundOutput sound;
    pairlume::PlayerNameStore nameStore;
    pairlume::ClockSeededRandom random;
    pairlume::frmMain window(pairlume::AppFolder(), sound, nameStore, random);
    window.Load();
    window.show();
    return QApplication::exec();
}
