// The game's media files as the build generates them, and the loading and playing of them.
#include "QtFixtures.h"
#include "media/CardPicture.h"
#include "media/Wave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

namespace pairlume::testing {
namespace {

QString GeneratedFolder() {
    return QStringLiteral(PAIRLUME_TEST_DATA);
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(GeneratedMediaTest, PicturesArePngOfTwiceTheCardPictureSize) {
    QStringList names = {QStringLiteral("CardBack.b")};
    for (int face = 1; face <= FaceCount; ++face) {
        names << QStringLiteral("Card%1.b").arg(face);
    }
    QList<QImage> images;
    for (const QString& name : names) {
        const QString path = GeneratedFolder() + QLatin1Char('/') + name;
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray("png")) << qPrintable(name);
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(200, 200)) << qPrintable(name);
        images << image;
    }
    // No two pictures alike: every face must be told from every other and from the back.
    for (qsizetype a = 0; a < images.size(); ++a) {
        for (qsizetype b = a + 1; b < images.size(); ++b) {
            EXPECT_NE(images[a], images[b]) << qPrintable(names[a]) << " " << qPrintable(names[b]);
        }
    }
}

struct WaveFacts {
    QString name;
    double maxSeconds; // the longest the audible part may last
};

class GeneratedSoundTest : public ::testing::TestWithParam<WaveFacts> {};

TEST_P(GeneratedSoundTest, IsPcmWaveEndingInSilence) {
    const QByteArray bytes = ReadAll(GeneratedFolder() + QLatin1Char('/') + GetParam().name);
    ASSERT_TRUE(IsPlayableWave(bytes));
    // The generator writes the canonical 44-byte header.
    ASSERT_GT(bytes.size(), 44);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 20), 1); // PCM
    const auto channels = qFromLittleEndian<quint16>(bytes.constData() + 22);
    const auto rate = qFromLittleEndian<quint32>(bytes.constData() + 24);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 34), 16);
    const auto* samples = reinterpret_cast<const qint16*>(bytes.constData() + 44);
    const qsizetype count = (bytes.size() - 44) / 2;
    const qsizetype frames = count / channels;

    qsizetype lastSound = 0;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int s = qFromLittleEndian(samples[i]);
        peak = std::max(peak, std::abs(s));
        if (s != 0) {
            lastSound = i / channels;
        }
    }
    // Loud enough to hear, short of clipping (about -3 dBFS at most).
    EXPECT_GT(peak, 8000);
    EXPECT_LE(peak, 23300);
    // At least 150 ms of silence at the end: the player drops the last 100 ms or so of a clip.
    EXPECT_GE(static_cast<double>(frames - lastSound) / rate, 0.150);
    EXPECT_LE(static_cast<double>(lastSound) / rate, GetParam().maxSeconds);
}

INSTANTIATE_TEST_SUITE_P(Sounds, GeneratedSoundTest,
                         ::testing::Values(WaveFacts{"Sstart.w", 0.6}, WaveFacts{"Sdown.w", 0.5},
                                           WaveFacts{"Svic.w", 1.3}, WaveFacts{"Snd1.w", 0.6},
                                           WaveFacts{"Snd2.w", 0.6}, WaveFacts{"Snd3.w", 0.6},
                                           WaveFacts{"Snd4.w", 0.6}, WaveFacts{"Snd5.w", 0.6},
                                           WaveFacts{"Snd6.w", 0.6}),
                         [](const auto& param) {
                             return QFileInfo(param.param.name).baseName().toStdString();
                         });

class LoadCardPictureTest : public ::testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(LoadCardPictureTest, ReadsAPictureByContentWhateverItsName) {
    const CardPicture picture = LoadCardPicture(GeneratedFolder() + QStringLiteral("/Card3.b"));
    ASSERT_TRUE(picture.ok()) << qPrintable(picture.cause);
    EXPECT_EQ(picture.pixmap.size(), QSize(200, 200));
}

TEST_F(LoadCardPictureTest, NamesTheCause) {
    const QByteArray png = ReadAll(GeneratedFolder() + QStringLiteral("/CardBack.b"));
    const struct {
        QString path;
        const char* cause;
    } cases[] = {
        {dir.filePath(QStringLiteral("Missing.b")), "file not found"},
        {Write(QStringLiteral("Empty.b"), {}), "the file is empty"},
        {Write(QStringLiteral("Sound.b"), SilentWave()), "not a picture"},
        {Write(QStringLiteral("Truncated.b"), png.left(png.size() / 3)),
         "damaged or incomplete picture"},
        {dir.path(), "file not found"}, // a folder where the file should be
    };
    for (const auto& c : cases) {
        const CardPicture picture = LoadCardPicture(c.path);
        EXPECT_FALSE(picture.ok()) << qPrintable(c.path);
        EXPECT_EQ(picture.cause, QLatin1String(c.cause)) << qPrintable(c.path);
    }
}

TEST_F(LoadCardPictureTest, ReadsTheFileAgainAtEveryCall) {
    const QString path = dir.filePath(QStringLiteral("Card.b"));
    QFile::copy(GeneratedFolder() + QStringLiteral("/Card1.b"), path);
    const QImage first = LoadCardPicture(path).pixmap.toImage();
    QFile::remove(path);
    QFile::copy(GeneratedFolder() + QStringLiteral("/Card2.b"), path);
    EXPECT_NE(LoadCardPicture(path).pixmap.toImage(), first);
    // A picture already shown is no excuse to skip the file: damaged now, it fails now.
    Write(QStringLiteral("Card.b"), QByteArrayLiteral("no picture"));
    EXPECT_FALSE(LoadCardPicture(path).ok());
    QFile::remove(path);
    QFile::copy(GeneratedFolder() + QStringLiteral("/Card1.b"), path);
    EXPECT_EQ(LoadCardPicture(path).pixmap.toImage(), first);
}

class SoundPlayerTest : public LoadCardPictureTest {
protected:
    RecordingSoundOutput output;
    SoundPlayer player{output};
};

TEST_F(SoundPlayerTest, EachSoundCutsOffTheOneBefore) {
    const QString a = Write(QStringLiteral("A.w"), SilentWave());
    const QString b = Write(QStringLiteral("B.w"), SilentWave());
    player.PlayWave(a.toStdString());
    player.PlayWave(b.toStdString());
    player.PlayWave(b.toStdString());
    EXPECT_EQ(output.calls, QStringList({QStringLiteral("stop"), QStringLiteral("play ") + a,
                                         QStringLiteral("stop"), QStringLiteral("play ") + b,
                                         QStringLiteral("stop"), QStringLiteral("play ") + b}));
}

TEST_F(SoundPlayerTest, BrokenOrMissingSoundPlaysTheDefaultSound) {
    const QByteArray wave = SilentWave();
    QByteArray compressed = wave;
    compressed[20] = 2; // not PCM
    const QString paths[] = {
        dir.filePath(QStringLiteral("Missing.w")),
        Write(QStringLiteral("Empty.w"), {}),
        Write(QStringLiteral("Truncated.w"), wave.left(wave.size() - 10)),
        Write(QStringLiteral("Picture.w"), ReadAll(GeneratedFolder() + QStringLiteral("/Card1.b"))),
        Write(QStringLiteral("Compressed.w"), compressed),
        dir.path(),
    };
    for (const QString& path : paths) {
        output.calls.clear();
        player.PlayWave(path.toStdString());
        EXPECT_EQ(output.calls, QStringList({QStringLiteral("stop"), QStringLiteral("beep")}))
            << qPrintable(path);
    }
}

} // namespace
} // namespace pairlume::testing
