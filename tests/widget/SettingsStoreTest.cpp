// The settings store against what a desktop's folders and environment may hold: another file
// where Qt would look for settings, a settings file the player cannot write (damaged or not), a
// lock or a trial file left by a killed game, a lock held by a stopped copy or by a copy on
// another computer sharing the home folder, relative paths in HOME and XDG_CONFIG_HOME. Each
// case runs pairlume-name-writer (the store behind the options dialog's Apply) in a home of its
// own, from a working folder that must stay empty, and reads the name back as the game would.
#include "Noise.h"
#include "options/PlayerNameStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace pairlume::testing {
namespace {

constexpr int WaitMs = 60000; // for what takes milliseconds; a save waiting out a lock takes long
const QString Typed = QStringLiteral("Nova Ray");
const QByteArray Stored = "[Settings]\nPlayerName=Quenna\n";

// A folder of the test's own: the home folder, and the working folder the writer starts in.
class Folders {
public:
    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString work() const { return root.filePath(QStringLiteral("work")); }
    QString settings() const { return home() + QStringLiteral("/.config/Pairlume/Pairlume.ini"); }
    // Where Qt's settings for an organisation "Pairlume" would be looked up next.
    QString beside() const { return home() + QStringLiteral("/.config/Pairlume.ini"); }
    // Seen as /etc/xdg by a case that asks for it, where system-wide defaults would be.
    QString system() const { return root.filePath(QStringLiteral("etc-xdg")); }

private:
    QTemporaryDir root;
};

void Write(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void ReadOnly(const QString& path) {
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
}

struct StoreCase {
    const char* label;
    std::function<void(const Folders&)> prepare;
    const char* home = "";        // HOME: "" for the case's home folder, else taken as it is
    const char* configHome = "";  // XDG_CONFIG_HOME: unset when empty
    bool asUser = false;          // without root's power over file permissions
    bool ownSystemFolder = false; // the writer sees Folders::system() as /etc/xdg
    const char* problem = "";     // what the failed save says; empty when the name is stored
    const char* before = "Tav";   // the name read before the save
    const char* after = "Nova Ray";
    const char* gone = "";      // a file in the settings folder the save removes
    bool stoppedHolder = false; // another copy holds the settings lock and is stopped there
};

void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.label;
}

class SettingsStoreTest : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(folders.home()));
        ASSERT_TRUE(QDir().mkpath(folders.work()));
    }

    struct Run {
        int status = -1;
        QString out;
        QString err;
    };

    QProcessEnvironment Environment() const {
        const StoreCase& c = GetParam();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.insert(QStringLiteral("HOME"),
                           *c.home ? QString::fromUtf8(c.home) : folders.home());
        if (*c.configHome) {
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromUtf8(c.configHome));
        }
        return environment;
    }

    // A copy of the game that took the settings lock to save and was stopped there (SIGSTOP, a
    // debugger); it is killed with the fixture.
    void StopACopyHoldingTheLock() {
        holder.setProcessEnvironment(Environment());
        holder.setWorkingDirectory(folders.work());
        holder.start(QStringLiteral(PAIRLUME_NAME_WRITER), {QStringLiteral("--hold")});
        while (!holder.canReadLine() && holder.waitForReadyRead(WaitMs)) {
        }
        ASSERT_EQ(holder.readLine().trimmed(), "holding") << holder.errorString().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(holder.processId()), SIGSTOP), 0);
    }

    void TearDown() override {
        if (holder.state() != QProcess::NotRunning) {
            holder.kill(); // SIGKILL ends a stopped process too
            holder.waitForFinished(WaitMs);
        }
    }

    // The writer with the given arguments, in the case's environment and working folder.
    Run Writer(const QStringList& arguments, bool asUser = false) {
        const StoreCase& c = GetParam();
        const QProcessEnvironment environment = Environment();
        QStringList command = QStringList{QStringLiteral(PAIRLUME_NAME_WRITER)} + arguments;
        // Root opens any file whatever its mode; without these two capabilities the writer
        // meets the modes as any user does. Anyone else meets them already.
        if (asUser && ::geteuid() == 0) {
            command = QStringList{QStringLiteral("setpriv"),
                                  QStringLiteral("--inh-caps=-dac_override,-dac_read_search"),
                                  QStringLiteral("--bounding-set=-dac_override,-dac_read_search"),
                                  QStringLiteral("--")} +
                      command;
        }
        // A mount namespace of the writer's own, so the machine's /etc/xdg stays as it is;
        // anyone but root maps themself to root in a user namespace to mount.
        if (c.ownSystemFolder) {
            QStringList unshare{QStringLiteral("unshare"), QStringLiteral("--mount"),
                                QStringLiteral("--propagation=private")};
            if (::geteuid() != 0) {
                unshare << QStringLiteral("--map-root-user");
            }
            command =
                unshare +
                QStringList{QStringLiteral("--"), QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                            QStringLiteral("mount --bind \"$0\" /etc/xdg && exec \"$@\""),
                            folders.system()} +
                command;
        }
        const QString program = command.takeFirst();
        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.setWorkingDirectory(folders.work());
        writer.start(program, command);
        Run run;
        if (!writer.waitForFinished(WaitMs)) {
            ADD_FAILURE() << program.toStdString() << " " << command.join(' ').toStdString()
                          << " did not end within " << WaitMs
                          << " ms: " << writer.errorString().toStdString();
            writer.kill();
            writer.waitForFinished(WaitMs);
            return run;
        }
        run.status = writer.exitStatus() == QProcess::NormalExit ? writer.exitCode() : -1;
        run.out = QString::fromUtf8(writer.readAllStandardOutput()).trimmed();
        run.err = QString::fromUtf8(writer.readAllStandardError()).trimmed();
        return run;
    }

    QString ReadName() {
        const Run read = Writer({QStringLiteral("--read")});
        EXPECT_EQ(read.status, 0) << read.err.toStdString();
        return read.out;
    }

    Folders folders;
    QProcess holder;
};

TEST_P(SettingsStoreTest, SaveIsReportedAsItWentAndNothingLandsInTheWorkingFolder) {
    const StoreCase& c = GetParam();
    c.prepare(folders);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(ReadName().toStdString(), c.before);
    if (c.stoppedHolder) {
        StopACopyHoldingTheLock();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }

    const Run save = Writer({QStringLiteral("--store"), Typed}, c.asUser);
    if (*c.problem) {
        EXPECT_EQ(save.status, 2) << "reported as saved";
        const QString path =
            *c.home ? QStringLiteral("$HOME/.config/Pairlume/Pairlume.ini") : folders.settings();
        EXPECT_TRUE(save.err.startsWith(QStringLiteral("Could not write \"%1\": ").arg(path)))
            << save.err.toStdString();
        EXPECT_TRUE(save.err.endsWith(QString::fromUtf8(c.problem) + QStringLiteral(".")))
            << save.err.toStdString();
    } else {
        EXPECT_EQ(save.status, 0) << save.err.toStdString();
        QFile settings(folders.settings());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "nothing in the player's own file";
        EXPECT_TRUE(settings.readAll().contains("\nPlayerName=" + Typed.toUtf8() + '\n'));
    }
    EXPECT_EQ(ReadName().toStdString(), c.after);
    if (*c.gone) {
        const QString left =
            QFileInfo(folders.settings()).dir().filePath(QString::fromUtf8(c.gone));
        EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString() << " was left";
    }
    const QStringList written =
        QDir(folders.work()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_TRUE(written.isEmpty())
        << "written into the working folder: " << written.join(", ").toStdString();
}

void OwnFileWith(const Folders& folders) {
    Write(folders.settings(), Stored);
}

INSTANTIATE_TEST_SUITE_P(
    Store, SettingsStoreTest,
    ::testing::Values(
        // Qt's settings for an organisation read ~/.config/<organisation>.ini too; a folder there
        // made every save look failed, and a name there greeted the player.
        StoreCase{.label = "UnreadableFileBeside",
                  .prepare =
                      [](const Folders& f) {
                          OwnFileWith(f);
                          ASSERT_TRUE(QDir().mkpath(f.beside()));
                      },
                  .before = "Quenna"},
        // A folder where the system-wide defaults would be is unreadable even for root, and a
        // name there is no default for the player's own.
        StoreCase{.label = "UnreadableSystemFile",
                  .prepare =
                      [](const Folders& f) {
                          ASSERT_TRUE(
                              QDir().mkpath(f.system() + QStringLiteral("/Pairlume/Pairlume.ini")));
                          Write(f.system() + QStringLiteral("/Pairlume.ini"),
                                "[Settings]\nPlayerName=Everyone\n");
                      },
                  .ownSystemFolder = true},
        StoreCase{
            .label = "NameBesideNotRead",
            .prepare =
                [](const Folders& f) { Write(f.beside(), "[Settings]\nPlayerName=Elsewhere\n"); }},
        StoreCase{.label = "ReadOnlyFile",
                  .prepare =
                      [](const Folders& f) {
                          OwnFileWith(f);
                          ReadOnly(f.settings());
                      },
                  .asUser = true,
                  .problem = "Permission denied",
                  .before = "Quenna",
                  .after = "Quenna"},
        StoreCase{.label = "DamagedReadOnlyFile",
                  .prepare =
                      [](const Folders& f) {
                          Write(f.settings(), Noise(4096)); // the random-bytes case
                          ReadOnly(f.settings());
                      },
                  .asUser = true,
                  .problem = "Permission denied",
                  .after = "Tav"},
        // An empty lock (its writer killed) dated an hour ahead: the clock was set back since.
        StoreCase{.label = "FutureDatedLock",
                  .prepare =
                      [](const Folders& f) {
                          OwnFileWith(f);
                          const QString lock = f.settings() + QStringLiteral(".lock");
                          Write(lock, {});
                          QFile file(lock);
                          ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                          ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                                       QFileDevice::FileModificationTime));
                      },
                  .before = "Quenna",
                  .gone = "Pairlume.ini.lock"},
        // The settings lock of a copy on another computer that shares the home folder, taken a
        // moment ago: whether that copy still writes cannot be asked, and a save does not wait
        // for the lock to grow old.
        StoreCase{.label = "LockFromAnotherComputer",
                  .prepare =
                      [](const Folders& f) {
                          OwnFileWith(f);
                          Write(f.settings() + QStringLiteral(".lock"),
                                "4242\npairlume-name-writer\nanother-computer\n");
                      },
                  .problem = "another running copy of the game is writing to it",
                  .before = "Quenna",
                  .after = "Quenna"},
        // A copy stopped while it saved keeps its lock for as long as it stays stopped.
        StoreCase{.label = "LockOfAStoppedCopy",
                  .prepare = OwnFileWith,
                  .problem = "another running copy of the game is writing to it",
                  .before = "Quenna",
                  .after = "Quenna",
                  .stoppedHolder = true},
        // Left by a game killed while it tried out a failed write.
        StoreCase{.label = "StaleTrialFile",
                  .prepare =
                      [](const Folders& f) {
                          OwnFileWith(f);
                          Write(f.settings() + QStringLiteral(".trial-Xq3vZ8"),
                                QByteArray(4096, 0));
                      },
                  .before = "Quenna",
                  .gone = "Pairlume.ini.trial-Xq3vZ8"},
        StoreCase{.label = "RelativeConfigHome",
                  .prepare = OwnFileWith,
                  .configHome = "config",
                  .before = "Quenna"},
        StoreCase{.label = "RelativeHome",
                  .prepare = [](const Folders&) {},
                  .home = "home",
                  .problem = "HOME is not set)",
                  .after = "Tav"},
        StoreCase{.label = "RelativeHomeAndConfigHome",
                  .prepare = [](const Folders&) {},
                  .home = "home",
                  .configHome = "config",
                  .problem = "HOME is not set)",
                  .after = "Tav"}),
    [](const ::testing::TestParamInfo<StoreCase>& p) { return p.param.label; });

} // namespace
} // namespace pairlume::testing
