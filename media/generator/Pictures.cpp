/*
 * Turns SVG art into the PNG files of the cards and the program icon. Both public functions send
 * each picture through one renderer, which stacks the layers on a transparent square, makes the
 * target folder and saves the file. The icon is rendered once per size and its SVG is also written
 * out unchanged. Errors travel back as text, with an empty string for success, and the first one
 * ends the work, leaving the files already written in place.
 */
#include "Pictures.h"

#include "game/Constants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>

#include <array>

namespace pairlume::mediagen {

namespace {

const QString CardFrontArt = QStringLiteral("card-front.svg");
const QString CardBackArt = QStringLiteral("card-back.svg");
const QString IconArt = QStringLiteral("app-icon.svg");
constexpr std::array IconPixels{16, 32, 48, 64, 128, 256};

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A face's art is named after the face, so the art folder reads like the list of faces.
QString faceArt(int face) {
    // Faces count from 1 but the list from 0, so face 1 takes entry 0. The name is lowercased, and
    // the art files must be named to match.
    return QStringLiteral("face-%1.svg")
        .arg(fromView(FaceNames.at(static_cast<std::size_t>(face - 1))).toLower());
}

// Makes missing parent folders too, and a folder that already exists counts as success.
QString ensureFolder(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("cannot create %1").arg(folder);
    }
    return {};
}

// Paints the SVG layers over one another, each stretched over the whole picture, and saves
// the result as a PNG whatever the file name says.
QString renderPng(const QString& artDir, const QStringList& layers, int pixels,
                  const QString& outFile) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before layers with transparent
    // parts are painted on it.
    image.fill(Qt::transparent);
    {
        // The painter lives in a block of its own so that it has finished with the image before
        // the image is converted and saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const QString& layer : layers) {
            const QString path = QDir(artDir).filePath(layer);
            QSvgRenderer renderer(path);
            // Leaving here, before the save, means that a missing or broken layer never yields a
            // half-painted file.
            if (!renderer.isValid()) {
                return QStringLiteral("cannot read the SVG %1").arg(path);
            }
            renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        }
    }
    if (QString error = ensureFolder(outFile); !error.isEmpty()) {
        return error;
    }
    // Painting used premultiplied alpha; PNG stores colours unmultiplied, hence the conversion.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(outFile, "PNG")) {
        return QStringLiteral("cannot write %1").arg(outFile);
    }
    return {};
}

} // namespace

// The back is a single layer, while each front is the shared card front with the face's art
// painted over it, so the order of the two names matters.
QString writeCards(const QString& artDir, const QString& dataDir) {
    if (QString error =
            renderPng(artDir, {CardBackArt}, CardPixels, dataDir + fromView(CardBackFile));
        !error.isEmpty()) {
        return error;
    }
    for (int face = 1; face <= FaceCount; ++face) {
        const QString file =
            dataDir + fromView(CardFilePrefix) + QString::number(face) + fromView(CardFileSuffix);
        if (QString error = renderPng(artDir, {CardFrontArt, faceArt(face)}, CardPixels, file);
            !error.isEmpty()) {
            return error;
        }
    }
    return {};
}

QString writeIcons(const QString& artDir, const QString& iconsDir, const QString& appId) {
    // Each size is rendered from the SVG itself, not scaled from another PNG. Size 48 goes to
    // 48x48/apps under the icons folder, named after appId.
    for (const int pixels : IconPixels) {
        const QString file =
            QStringLiteral("%1/%2x%2/apps/%3.png").arg(iconsDir).arg(pixels).arg(appId);
        if (QString error = renderPng(artDir, {IconArt}, pixels, file); !error.isEmpty()) {
            return error;
        }
    }

    // Written afresh rather than copied, so the file is always newer than its source and the
    // build sees it as up to date.
    QFile source(QDir(artDir).filePath(IconArt));
    if (!source.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1").arg(source.fileName());
    }
    const QByteArray svg = source.readAll();
    const QString scalable = QStringLiteral("%1/scalable/apps/%2.svg").arg(iconsDir, appId);
    if (QString error = ensureFolder(scalable); !error.isEmpty()) {
        return error;
    }
    QFile copy(scalable);
    // A short write counts as failure, just as a file that cannot be opened does.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate) || copy.write(svg) != svg.size()) {
        return QStringLiteral("cannot write %1").arg(scalable);
    }
    return {};
}

} // namespace pairlume::mediagen
