// The game's media files as the build generates them, and the loading and playing of them.
#include "QtFixtures.h"
#include "ScopedEnvironment.h"
#include "media/CardPicture.h"
#include "media/StreamSoundOutput.h"
#include "media/Wave.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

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

// A small PNG of one colour with a transparent corner, bytes no other test has seen.
QByteArray Png(QColor colour) {
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixelColor(0, 0, Qt::transparent);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Decoded ahead on a thread of their own, the pictures still come from what each file holds when
// it is loaded: one changed since is decoded anew, and a damaged one names its cause.
TEST_F(LoadCardPictureTest, PicturesDecodedAheadAreWhatTheFilesHoldWhenLoaded) {
    const QByteArray kept = Png(QColor(10, 20, 30));
    const QByteArray before = Png(QColor(200, 0, 0));
    const QByteArray after = Png(QColor(0, 200, 0));
    const QString keptPath = Write(QStringLiteral("Kept.b"), kept);
    const QString changedPath = Write(QStringLiteral("Changed.b"), before);
    const QString damagedPath = Write(QStringLiteral("Damaged.b"), kept.left(kept.size() / 2));
    PrefetchCardPictures({keptPath, changedPath, damagedPath});

    // The last file is loaded once the thread has reached it, and so all the others.
    EXPECT_EQ(LoadCardPicture(damagedPath).cause, QLatin1String("damaged or incomplete picture"));
    Write(QStringLiteral("Changed.b"), after);
    const auto decoded = [](const QByteArray& bytes) {
        return QPixmap::fromImage(QImage::fromData(bytes, "PNG")).toImage();
    };
    const CardPicture changed = LoadCardPicture(changedPath);
    ASSERT_TRUE(changed.ok()) << qPrintable(changed.cause);
    EXPECT_EQ(changed.pixmap.toImage(), decoded(after));
    const CardPicture same = LoadCardPicture(keptPath);
    ASSERT_TRUE(same.ok()) << qPrintable(same.cause);
    EXPECT_EQ(same.pixmap.toImage(), decoded(kept));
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

// Sounds off: the sound playing is cut, then nothing plays, not even the default sound for a
// broken file; on again, the next sound plays as usual.
TEST_F(SoundPlayerTest, OffPlaysNothingUntilOnAgain) {
    const QString a = Write(QStringLiteral("A.w"), SilentWave());
    const QString missing = dir.filePath(QStringLiteral("Missing.w"));
    player.PlayWave(a.toStdString());
    output.calls.clear();
    player.SetEnabled(false);
    EXPECT_EQ(output.calls, QStringList{QStringLiteral("stop")});
    player.PlayWave(a.toStdString());
    player.PlayWave(missing.toStdString());
    EXPECT_EQ(output.calls, QStringList{QStringLiteral("stop")});
    player.SetEnabled(true);
    output.calls.clear();
    player.PlayWave(a.toStdString());
    EXPECT_EQ(output.calls, QStringList({QStringLiteral("stop"), QStringLiteral("play ") + a}));
}

// What is written through Qt's messages (standard error) while it lives.
class CapturedMessages {
public:
    CapturedMessages() : previous_(qInstallMessageHandler(&Keep)) { current_ = &lines; }
    ~CapturedMessages() {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;
    QStringList lines;

private:
    static void Keep(QtMsgType, const QMessageLogContext&, const QString& message) {
        *current_ << message;
    }
    static inline QStringList* current_ = nullptr;
    QtMessageHandler previous_;
};

// Too long or too large to be a sound of the game: the default sound, and one line on standard
// error naming the file and the reason, once however often the file is asked for.
TEST_F(SoundPlayerTest, RefusesLongAndLargeSoundsInOneLine) {
    const QString longest = Write(QStringLiteral("Thirty.w"), SilentWave(44100 * 30));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {Write(QStringLiteral("Long.w"), SilentWave(44100 * 31)),
         "it lasts 31.0 s, longer than 30 s"},
        // 16-bit mono at 44100 Hz: 2 bytes a frame.
        {Write(QStringLiteral("Large.w"), SilentWave(static_cast<int>(MaxWaveBytes / 2))),
         "the file is larger than 8 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        output.calls.clear();
        const CapturedMessages messages;
        player.PlayWave(c.path.toStdString());
        player.PlayWave(c.path.toStdString());
        EXPECT_EQ(output.calls, QStringList({QStringLiteral("stop"), QStringLiteral("beep"),
                                             QStringLiteral("stop"), QStringLiteral("beep")}));
        EXPECT_EQ(messages.lines, QStringList(QStringLiteral("Pairlume: the sound \"%1\" is not "
                                                             "played: %2.")
                                                  .arg(c.path, QLatin1String(c.reason))));
    }
    output.calls.clear();
    const CapturedMessages messages;
    player.PlayWave(longest.toStdString());
    EXPECT_EQ(output.calls,
              QStringList({QStringLiteral("stop"), QStringLiteral("play ") + longest}));
    EXPECT_TRUE(messages.lines.isEmpty()) << qPrintable(messages.lines.join(u'\n'));
}

// A FIFO where a sound should be: opened for reading it waits for a writer, and read it waits
// for data. The window must not wait; the default sound plays.
TEST_F(SoundPlayerTest, FifoPlaysTheDefaultSoundWithoutWaiting) {
    const QString fifo = dir.filePath(QStringLiteral("Fifo.w"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto playing = std::async(std::launch::async, [&] { player.PlayWave(fifo.toStdString()); });
    const bool returned = playing.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    if (!returned) {
        // A writer that comes and goes lets a waiting reader go on to the end of the data.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
    }
    playing.get();
    EXPECT_TRUE(returned) << "playing a FIFO waited for a writer";
    EXPECT_EQ(output.calls, QStringList({QStringLiteral("stop"), QStringLiteral("beep")}));
}

// An X server that takes connections and never answers, on an abstract socket (no file under
// /tmp/.X11-unix), on the first display number free for one.
class SilentXServer {
public:
    SilentXServer() {
        for (int n = 4600; n < 4700 && display.empty(); ++n) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(n);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::copy(name.begin(), name.end(), address.sun_path + 1);
            fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                ::listen(fd_, 16) == 0) {
                // Appended rather than ":" + ...: GCC 12 at -O3 warns of a false overlap there.
                display = std::string(":").append(std::to_string(n));
            } else {
                Close();
            }
        }
    }
    ~SilentXServer() { Close(); }
    SilentXServer(const SilentXServer&) = delete;
    SilentXServer& operator=(const SilentXServer&) = delete;
    // Ends the connections it held: whoever waited for an answer gets an error.
    void Close() {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    std::string display;

private:
    int fd_ = -1;
};

// With the display forwarded over ssh, libpulse reads its client settings from the X server
// while it makes a connection's context; an X server slow to answer must hold the sound's own
// thread, never the window's.
TEST(StreamSoundOutputTest, StartsWithoutWaitingForTheConnection) {
    SilentXServer x;
    ASSERT_FALSE(x.display.empty());
    QTemporaryDir runtime;
    ScopedEnvironment environment;
    environment.Set("DISPLAY", x.display);
    environment.Set("SSH_CONNECTION", "192.0.2.1 50000 192.0.2.2 22");
    environment.Set("PULSE_SERVER",
                    "unix:" + runtime.filePath(QStringLiteral("none")).toStdString());
    auto starting =
        std::async(std::launch::async, [] { return std::make_unique<StreamSoundOutput>(); });
    const bool started = starting.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    x.Close(); // lets libpulse go on, on whichever thread it waits
    std::unique_ptr<StreamSoundOutput> output = starting.get();
    EXPECT_TRUE(started) << "the sound output waited for the X server while it started";
    output.reset(); // while its thread may still read the environment
}

// An audio server's socket that takes connections and says nothing: enough to see whether, and
// when, a client tries to connect.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(name.begin(), name.end(), address.sun_path);
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        listening_ =
            fd_ >= 0 &&
            ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd_, 16) == 0;
    }
    ~ListeningSocket() {
        for (int fd : {fd_, client_}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;

    bool listening() const { return listening_; }

    // Whether a client connects within the time given.
    bool Connected(std::chrono::milliseconds within) {
        pollfd waiting{fd_, POLLIN, 0};
        if (::poll(&waiting, 1, static_cast<int>(within.count())) != 1) {
            return false;
        }
        client_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        return client_ >= 0;
    }

private:
    int fd_ = -1;
    int client_ = -1;
    bool listening_ = false;
};

// Told to connect later, the output makes no attempt before ConnectNow(): not when it is built,
// not when the window switches the sounds on from the stored choice, not when the start sound is
// asked for. Then it connects at once.
TEST(StreamSoundOutputTest, ConnectsLaterOnlyWhenTold) {
    QTemporaryDir runtime;
    ListeningSocket server(runtime.filePath(QStringLiteral("native")));
    ASSERT_TRUE(server.listening());
    ScopedEnvironment environment;
    environment.Set("PULSE_SERVER",
                    "unix:" + runtime.filePath(QStringLiteral("native")).toStdString());
    environment.Set("DISPLAY", std::nullopt); // no client settings read from an X server
    StreamSoundOutput output(true, StreamSoundOutput::Connect::Later);
    output.SetEnabled(true);
    const QString start = GeneratedFolder() + QStringLiteral("/Sstart.w");
    output.play(start, ReadAll(start));
    EXPECT_FALSE(server.Connected(std::chrono::milliseconds(500)))
        << "the output connected before it was told to";
    output.ConnectNow();
    EXPECT_TRUE(server.Connected(std::chrono::seconds(20)));
}

} // namespace
} // namespace pairlume::testing
