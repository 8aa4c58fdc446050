// The desktop's wish for reduced motion: read from a stand-in portal on a private bus and from
// kdeglobals files in folders of the test's own, and followed as either changes.
#include "desktop/ReducedMotion.h"
#include "ScopedEnvironment.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace pairlume::testing {
namespace {

// Generous: the bus and the file watch answer within milliseconds.
constexpr int WaitMs = 10000;

// A session bus of the test's own that starts no service by itself: without the stand-in there
// is no portal at all.
class PrivateBus {
public:
    // Leaves address_ empty if the file cannot be opened, the daemon does not start or no address
    // arrives; ok() reports just that, so the constructor itself never fails a test.
    PrivateBus() {
        const QString config = dir_.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                       "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/"
                       "busconfig.dtd\">\n<busconfig><type>session</type>"
                       "<listen>unix:dir=%1</listen><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                       "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n")
                       .arg(dir_.path())
                       .toUtf8());
        // The daemon reads this file as soon as it starts, so the buffered text must be on disk
        // first.
        file.close();
        // With --nofork the bus stays the very process that daemon_ holds, so the destructor's
        // kill reaches it. The socket's name is chosen by the daemon inside dir_, so its printed
        // address is the one way to learn where to connect.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address")});
        if (daemon_.waitForStarted(WaitMs)) {
            // Output may arrive in pieces, so the wait goes on until a whole line is there. It
            // also ends when nothing comes within WaitMs or the daemon exits.
            while (!daemon_.canReadLine() && daemon_.waitForReadyRead(WaitMs)) {
            }
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        }
    }
    // Qt keeps named connections for the whole process. Unless they are dropped here, the next
    // test's Connect("reader") would be handed the old connection to a dead bus instead of a new
    // one.
    ~PrivateBus() {
        for (const QString& name : std::as_const(names_)) {
            QDBusConnection::disconnectFromBus(name);
        }
        daemon_.kill();
        daemon_.waitForFinished(WaitMs);
    }
    bool ok() const { return !address_.isEmpty(); }
    QDBusConnection Connect(const QString& name) {
        // Noted for the destructor, which has to close each connection by its name.
        names_ << name;
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    // Declared before daemon_ and so destroyed after it: the folder holds the bus's configuration
    // and socket.
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
    QStringList names_;
};

// The portal's Settings interface, answering from a table; a key it lacks gets the portal's
// NotFound error, as a real portal answers for a setting its desktop does not have.
class StandInPortal final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Replies as older portals do: the value in a variant, in the variant Read returns.
    bool doubleWrapped = true;
    QMap<QString, QVariant> settings; // "group key" -> value

    // The table is updated before the signal goes out, so a Read made in answer to the signal
    // finds the new value. The signal wraps the value once, whatever doubleWrapped says.
    void Change(const QString& group, const QString& key, const QVariant& value) {
        settings[group + u' ' + key] = value;
        emit SettingChanged(group, key, QDBusVariant(value));
    }

public slots:
    // Not the portal's: the test's way to know every call before it has been answered.
    void Sync() {}
    QDBusVariant Read(const QString& group, const QString& key) {
        const auto found = settings.constFind(group + u' ' + key);
        if (found == settings.cend()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            // The error has already been sent as the reply; QtDBus then ignores this return value,
            // which is here only to satisfy the signature.
            return {};
        }
        // For a stored false, the first form sends variant(variant(false)) and the second
        // variant(false).
        return doubleWrapped ? QDBusVariant(QVariant::fromValue(QDBusVariant(*found)))
                             : QDBusVariant(*found);
    }

signals:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);
};

const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString Gnome = QStringLiteral("org.gnome.desktop.interface");

// Members are destroyed from the last to the first, so the portal object goes while its bus still
// runs. Readers are locals of the test bodies and are gone before either.
class ReducedMotionTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so no test goes on without a bus
    // or its folders.
    void SetUp() override {
        ASSERT_TRUE(bus.ok()) << "dbus-daemon did not start";
        ASSERT_TRUE(userFolder.isValid() && systemFolder.isValid());
    }
    // The object is registered before the name is claimed, so whoever sees the service on the bus
    // also finds its object. A failed assertion leaves only this helper; the calling test still
    // runs on.
    void ServePortal() {
        QDBusConnection server = bus.Connect(QStringLiteral("portal"));
        ASSERT_TRUE(server.registerObject(
            QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }
    // Starts a reader and waits until both of its portal reads have been answered: the stand-in
    // answers its calls in order, so a call sent after them comes back after their replies, and
    // its watcher's signal after theirs. Without the stand-in the bus answers each at once.
    std::unique_ptr<ReducedMotion> StartReader() {
        QDBusConnection client = bus.Connect(QStringLiteral("reader"));
        // The user's folder comes first because the order is the precedence: a factor found there
        // hides the system's.
        auto reader = std::make_unique<ReducedMotion>(
            client, QStringList{userFolder.path(), systemFolder.path()});
        reader->Start();
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"),
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Sync"));
        QDBusPendingCallWatcher answer(client.asyncCall(ping));
        QSignalSpy answered(&answer, &QDBusPendingCallWatcher::finished);
        // An error reply finishes the watcher too, so this also holds with no portal on the bus.
        EXPECT_TRUE(answered.wait(WaitMs));
        return reader;
    }
    static void Write(const QString& path, const QByteArray& text) {
        // Replaced as a whole, as KDE saves its settings.
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The commit renames a finished temporary file over the path, so a reader sees the old
        // text or the new in full, never a part. The path then names a different file from the one
        // that was there before.
        ASSERT_TRUE(file.commit());
    }
    QString UserFile() const { return userFolder.filePath(QStringLiteral("kdeglobals")); }
    QString SystemFile() const { return systemFolder.filePath(QStringLiteral("kdeglobals")); }

    PrivateBus bus;
    StandInPortal portal;
    QTemporaryDir userFolder;
    QTemporaryDir systemFolder;
};

struct PortalCase {
    // Also the test's name in googletest, so it must be unique in its suite and hold only letters,
    // digits and underscores.
    const char* label;
    bool portalRuns;
    bool doubleWrapped;
    // Each pair is the joined "group key" string, as StandInPortal's table has it, and the value
    // to answer with.
    std::vector<std::pair<QString, QVariant>> settings; // group, key=value as "key"
    bool reduced;
};

// Found by googletest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const PortalCase& c, std::ostream* os) {
    *os << c.label;
}

class PortalReplyTest : public ReducedMotionTest,
                        public ::testing::WithParamInterface<PortalCase> {};

TEST_P(PortalReplyTest, AsksForReducedMotionOnlyWhenTheDesktopDoes) {
    const PortalCase& c = GetParam();
    portal.doubleWrapped = c.doubleWrapped;
    for (const auto& [groupKey, value] : c.settings) {
        // Put straight into the table, not through Change, so no signal is sent and the reader can
        // learn the values only by its first reads.
        portal.settings[groupKey] = value;
    }
    if (c.portalRuns) {
        ServePortal();
    }
    const std::unique_ptr<ReducedMotion> reader = StartReader();
    EXPECT_EQ(reader->IsReduced(), c.reduced);
}

// Must stay below Appearance and Gnome: objects in one file are constructed in the order written,
// and these two are built from those.
const QString Motion = Appearance + QStringLiteral(" reduced-motion");
const QString Animations = Gnome + QStringLiteral(" enable-animations");

// Either setting is enough to ask for reduced motion: with reduced-motion at 0 and
// enable-animations false the result is still true. The type has to match as well: the string "1"
// and the unsigned 0 given for a boolean count as no answer.
INSTANTIATE_TEST_SUITE_P(
    Replies, PortalReplyTest,
    ::testing::Values(
        PortalCase{"NoPortal", false, true, {}, false},
        PortalCase{"PortalWithoutEitherSetting", true, true, {}, false},
        PortalCase{"ReducedMotionAsked", true, true, {{Motion, QVariant(1u)}}, true},
        PortalCase{"ReducedMotionAskedSingleWrapped", true, false, {{Motion, QVariant(1u)}}, true},
        PortalCase{"NoPreference", true, true, {{Motion, QVariant(0u)}}, false},
        PortalCase{"ReducedMotionOfAnotherType",
                   true,
                   true,
                   {{Motion, QVariant(QStringLiteral("1"))}},
                   false},
        PortalCase{"AnimationsOff", true, true, {{Animations, QVariant(false)}}, true},
        PortalCase{"AnimationsOn", true, true, {{Animations, QVariant(true)}}, false},
        PortalCase{"AnimationsOffThoughNoPreference",
                   true,
                   true,
                   {{Motion, QVariant(0u)}, {Animations, QVariant(false)}},
                   true},
        PortalCase{"AnimationsOfAnotherType", true, true, {{Animations, QVariant(0u)}}, false}),
    [](const ::testing::TestParamInfo<PortalCase>& p) { return p.param.label; });

TEST_F(ReducedMotionTest, FollowsThePortalsChanges) {
    portal.settings[Motion] = 0u;
    ServePortal();
    const std::unique_ptr<ReducedMotion> reader = StartReader();
    ASSERT_FALSE(reader->IsReduced());
    // Made after the start, so it counts only what the later changes cause.
    QSignalSpy changed(reader.get(), &ReducedMotion::Changed);

    portal.Change(Appearance, QStringLiteral("reduced-motion"), 1u);
    ASSERT_TRUE(changed.wait(WaitMs));
    EXPECT_TRUE(changed.last().at(0).toBool());
    EXPECT_TRUE(reader->IsReduced());

    // Another key's change says nothing about motion; the reader stays as it is.
    portal.Change(Gnome, QStringLiteral("cursor-size"), 48);
    portal.Change(Gnome, QStringLiteral("enable-animations"), true);
    portal.Change(Appearance, QStringLiteral("reduced-motion"), 0u);
    // Signals from one connection arrive in order, so once this change is seen the two before it
    // have been handled as well. The count of 2 below thus proves that neither of them emitted
    // Changed.
    ASSERT_TRUE(changed.wait(WaitMs));
    EXPECT_FALSE(changed.last().at(0).toBool());
    EXPECT_EQ(changed.size(), 2);

    // Reduced-motion stands at 0 by now, so this setting alone has to turn the answer back to
    // true.
    portal.Change(Gnome, QStringLiteral("enable-animations"), false);
    ASSERT_TRUE(changed.wait(WaitMs));
    EXPECT_TRUE(reader->IsReduced());
}

struct KdeCase {
    const char* label;
    // None means that no file is written at all, which is not the same as an empty one.
    std::optional<QByteArray> user;   // the user's kdeglobals, or none
    std::optional<QByteArray> system; // the system's, or none
    bool reduced;
};

void PrintTo(const KdeCase& c, std::ostream* os) {
    *os << c.label;
}

class KdeGlobalsTest : public ReducedMotionTest, public ::testing::WithParamInterface<KdeCase> {};

TEST_P(KdeGlobalsTest, AsksForReducedMotionOnlyAtAFactorOfZero) {
    const KdeCase& c = GetParam();
    if (c.user) {
        Write(UserFile(), *c.user);
    }
    if (c.system) {
        Write(SystemFile(), *c.system);
    }
    // No portal is served in this suite, so both portal reads fail and the files alone decide.
    const std::unique_ptr<ReducedMotion> reader = StartReader();
    EXPECT_EQ(reader->IsReduced(), c.reduced);
}

// The suffix [$i] marks a locked entry and still counts, while [de] makes it a translation and
// does not. The garbage text starts with a zero byte that would end a plain literal, so its length
// is passed by hand: 2 + 5 + 2 + 7 + 24 = 40 bytes. Changing that text means counting again.
INSTANTIATE_TEST_SUITE_P(
    Files, KdeGlobalsTest,
    ::testing::Values(
        KdeCase{"Missing", std::nullopt, std::nullopt, false},
        KdeCase{"FactorZero", "[General]\nColorScheme=Breeze\n\n[KDE]\nAnimationDurationFactor=0\n",
                std::nullopt, true},
        KdeCase{"FactorZeroWithSpacesAndDecimals", "[KDE]\n AnimationDurationFactor = 0.0 \n",
                std::nullopt, true},
        KdeCase{"FactorHalf", "[KDE]\nAnimationDurationFactor=0.5\n", std::nullopt, false},
        KdeCase{"FactorInAnotherGroup",
                "[General]\nAnimationDurationFactor=0\n[KDE]\nSingleClick=false\n", std::nullopt,
                false},
        KdeCase{"LockedEntry", "[KDE]\nAnimationDurationFactor[$i]=0\n", std::nullopt, true},
        KdeCase{"OneLanguagesEntryOnly", "[KDE]\nAnimationDurationFactor[de]=0\n", std::nullopt,
                false},
        KdeCase{"CommentedOut", "[KDE]\n# AnimationDurationFactor=0\n", std::nullopt, false},
        KdeCase{"NotANumber", "[KDE]\nAnimationDurationFactor=none\n", std::nullopt, false},
        KdeCase{"Garbage", QByteArray("\x00\xff[KDE\n=\n[KDE]]\nAnimationDurationFactor\n", 40),
                std::nullopt, false},
        KdeCase{"LastEntryWins",
                "[KDE]\nAnimationDurationFactor=0\n[KDE]\nAnimationDurationFactor=1\n",
                std::nullopt, false},
        KdeCase{"SystemFileWhenTheUsersHasNoFactor", "[KDE]\nSingleClick=false\n",
                "[KDE]\nAnimationDurationFactor=0\n", true},
        KdeCase{"UsersFactorOverTheSystems", "[KDE]\nAnimationDurationFactor=1\n",
                "[KDE]\nAnimationDurationFactor=0\n", false}),
    [](const ::testing::TestParamInfo<KdeCase>& p) { return p.param.label; });

TEST_F(ReducedMotionTest, FifoInPlaceOfKdeGlobalsIsPassedOver) {
    // Opening a FIFO for reading normally blocks until someone writes to it, and nobody does here,
    // so a reader that simply opened it would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(UserFile()).constData(), 0600), 0);
    Write(SystemFile(), "[KDE]\nAnimationDurationFactor=0\n");
    const std::unique_ptr<ReducedMotion> reader = StartReader();
    // True can come only from the system's file, so the search went on past the FIFO.
    EXPECT_TRUE(reader->IsReduced());
}

TEST_F(ReducedMotionTest, FollowsKdeGlobalsAsItIsCreatedChangedAndRemoved) {
    const std::unique_ptr<ReducedMotion> reader = StartReader();
    ASSERT_FALSE(reader->IsReduced());
    // Runs the event loop until the state is reached, so passing states do no harm, such as the
    // empty file between a truncation and the write. Each step below expects the opposite of the
    // one before, so an old state cannot satisfy the next wait.
    const auto becomes = [&reader](bool reduced) {
        return QTest::qWaitFor([&] { return reader->IsReduced() == reduced; }, WaitMs);
    };

    Write(UserFile(), "[KDE]\nAnimationDurationFactor=0\n");
    EXPECT_TRUE(becomes(true)) << "created";
    Write(UserFile(), "[KDE]\nAnimationDurationFactor=1\n");
    EXPECT_TRUE(becomes(false)) << "replaced";
    {
        // Written in place, as a text editor may.
        QFile file(UserFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text may sit in the file's buffer until the block ends and closes it, which is why
        // the wait comes after the block.
        file.write("[KDE]\nAnimationDurationFactor=0\n");
    }
    EXPECT_TRUE(becomes(true)) << "rewritten in place";
    ASSERT_TRUE(QFile::remove(UserFile()));
    EXPECT_TRUE(becomes(false)) << "removed";
    // Shows that the following outlasts a removal: the path is picked up again although its
    // earlier file is gone.
    Write(UserFile(), "[KDE]\nAnimationDurationFactor=0\n");
    EXPECT_TRUE(becomes(true)) << "created again";
}

TEST(ReducedMotionFolders, XdgConfigFoldersMostImportantFirstAbsoluteOnly) {
    struct Case {
        const char* configHome;
        const char* configDirs;
        QStringList folders;
    };
    ScopedEnvironment environment;
    // Fixed so that the fallback for the user's folder, .config under HOME, is known to the cases.
    environment.Set("HOME", "/home/player");
    // An empty variable gives the defaults. A relative XDG_CONFIG_HOME is treated as if unset, and
    // a relative entry in the list is dropped alone: "relative:/b" leaves "/b" and does not bring
    // back /etc/xdg.
    for (const Case& c : {Case{"/cfg", "/a:/b", {"/cfg", "/a", "/b"}},
                          Case{"", "", {"/home/player/.config", "/etc/xdg"}},
                          Case{"relative/cfg", "relative:/b", {"/home/player/.config", "/b"}}}) {
        environment.Set("XDG_CONFIG_HOME", c.configHome);
        environment.Set("XDG_CONFIG_DIRS", c.configDirs);
        EXPECT_EQ(ReducedMotion::XdgConfigFolders(), c.folders) << c.configHome;
    }
}

} // namespace
} // namespace pairlume::testing

#include "ReducedMotionTest.moc"
