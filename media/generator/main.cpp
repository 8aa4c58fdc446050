// pairlume-mediagen: renders the game's pictures and icons from the SVG art and synthesizes its
// sounds, so that no binary media has to live in the repository.
//
//   pairlume-mediagen ART_DIR DATA_DIR ICONS_DIR APP_ID

#include "Pictures.h"
#include "Sounds.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Offscreen Qt warns about the session environment, which this tool never uses; anything else,
// such as a complaint about the SVG art, still reaches the build log.
QtMessageHandler defaultHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) {
        return;
    }
    defaultHandler(type, context, message);
}

int fail(const QString& message) {
    std::fprintf(stderr, "pairlume-mediagen: %s\n", qPrintable(message));
    return 1;
}

QString writeSounds(const QString& dataDir) {
    if (!QDir().mkpath(dataDir)) {
        return QStringLiteral("cannot create %1").arg(dataDir);
    }
    for (const auto& [fileName, clip] : pairlume::mediagen::gameClips()) {
        const std::vector<std::uint8_t> wave =
            pairlume::mediagen::encodeWave(pairlume::mediagen::renderClip(clip));
        QFile file(dataDir + QString::fromStdString(fileName));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(wave.data()),
                       static_cast<qint64>(wave.size())) != static_cast<qint64>(wave.size())) {
            return QStringLiteral("cannot write %1").arg(file.fileName());
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // The build runs this tool, often where there is no display at all.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    defaultHandler = qInstallMessageHandler(filterMessages);
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 5) {
        return fail(QStringLiteral("usage: pairlume-mediagen ART_DIR DATA_DIR ICONS_DIR APP_ID"));
    }
    const QString& artDir = args.at(1);
    const QString& dataDir = args.at(2);
    const QString& iconsDir = args.at(3);
    const QString& appId = args.at(4);

    QString error = pairlume::mediagen::writeCards(artDir, dataDir);
    if (error.isEmpty()) {
        error = pairlume::mediagen::writeIcons(artDir, iconsDir, appId);
    }
    if (error.isEmpty()) {
        error = writeSounds(dataDir);
    }
    return error.isEmpty() ? 0 : fail(error);
}
