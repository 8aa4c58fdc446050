// Reading the desktop's choice of reduced motion, from the portal and from kdeglobals.
#include "desktop/ReducedMotion.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaType>

namespace pairlume {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString PortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString ReducedMotionKey = QStringLiteral("reduced-motion");
const QString GnomeInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString EnableAnimationsKey = QStringLiteral("enable-animations");
const QString KdeGlobalsFile = QStringLiteral("kdeglobals");

// kdeglobals holds a few kilobytes; a larger file is no settings file worth reading.
constexpr qint64 MaxKdeGlobalsBytes = 1024 * 1024;

// Read returns its value wrapped in a variant, older portals in two: unwrap them all.
QVariant Unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

// What a portal value asks for, or nothing when it has a type the key never has.
std::optional<bool> AsksForReducedMotion(const QString& key, const QVariant& value) {
    const QMetaType type = value.metaType();
    if (key == ReducedMotionKey) {
        // 0 is no preference, 1 reduced motion.
        if (type == QMetaType::fromType<uint>() || type == QMetaType::fromType<int>()) {
            return value.toLongLong() == 1;
        }
        return std::nullopt;
    }
    if (type == QMetaType::fromType<bool>()) {
        return !value.toBool();
    }
    return std::nullopt;
}

// [KDE] AnimationDurationFactor in one kdeglobals file: nothing when the file, the group or the
// key is missing, or the value is no number; else whether it asks for no animation at all.
std::optional<bool> KdeAsksForNoAnimations(const QString& path) {
    const QFileInfo info(path);
    // A FIFO or a device under that name must not hold the program up.
    if (!info.isFile() || info.size() > MaxKdeGlobalsBytes) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = file.read(MaxKdeGlobalsBytes);
    bool inKdeGroup = false;
    bool found = false; // the key, with a number
    bool zero = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#')) {
            continue;
        }
        if (line.startsWith('[')) {
            inKdeGroup = line == "[KDE]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inKdeGroup || equals < 0) {
            continue;
        }
        QByteArray key = line.left(equals).trimmed();
        // "Key[$i]" marks an entry the user may not change; "Key[de]" is one language's.
        if (const qsizetype bracket = key.indexOf('['); bracket >= 0) {
            if (key.mid(bracket, 2) != "[$") {
                continue;
            }
            key.truncate(bracket);
        }
        if (key.trimmed() != "AnimationDurationFactor") {
            continue;
        }
        bool isNumber = false;
        const double factor = line.mid(equals + 1).trimmed().toDouble(&isNumber);
        // As in KDE, the last entry in the group wins.
        found = isNumber;
        zero = isNumber && factor == 0.0;
    }
    return found ? std::optional<bool>(zero) : std::nullopt;
}

} // namespace

ReducedMotion::ReducedMotion(QObject* parent)
    : QObject(parent), configFolders_(XdgConfigFolders()) {}

ReducedMotion::ReducedMotion(const QDBusConnection& bus, QStringList configFolders, QObject* parent)
    : QObject(parent), bus_(bus), configFolders_(std::move(configFolders)) {}

ReducedMotion::~ReducedMotion() = default;

QStringList ReducedMotion::XdgConfigFolders() {
    QStringList folders;
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome)) {
        folders << configHome;
    } else if (const QString home = qEnvironmentVariable("HOME"); QDir::isAbsolutePath(home)) {
        folders << home + QStringLiteral("/.config");
    }
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':', Qt::SkipEmptyParts);
    dirs.removeIf([](const QString& dir) { return !QDir::isAbsolutePath(dir); });
    folders << (dirs.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : dirs);
    return folders;
}

void ReducedMotion::Start() {
    if (started_) {
        return;
    }
    started_ = true;
    if (!bus_) {
        bus_ = QDBusConnection::sessionBus();
    }
    if (bus_->isConnected()) {
        // The signal's slot is found by its parameters' type names, which only a registered
        // type has.
        qRegisterMetaType<QDBusVariant>();
        bus_->connect(PortalService, PortalPath, PortalSettings, QStringLiteral("SettingChanged"),
                      this, SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
        ReadPortal(PortalKey::ReducedMotion);
        ReadPortal(PortalKey::EnableAnimations);
    }
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ReducedMotion::ReadKdeGlobals);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &ReducedMotion::ReadKdeGlobals);
    ReadKdeGlobals();
}

void ReducedMotion::ReadPortal(PortalKey key) {
    const bool motion = key == PortalKey::ReducedMotion;
    QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, PortalSettings,
                                                       QStringLiteral("Read"));
    call << (motion ? AppearanceGroup : GnomeInterfaceGroup)
         << (motion ? ReducedMotionKey : EnableAnimationsKey);
    auto* watcher = new QDBusPendingCallWatcher(bus_->asyncCall(call), this);
    const int changesBefore = portalChanges_[static_cast<int>(key)];
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, key, changesBefore](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // A change told since the read was sent is newer than its reply.
                if (portalChanges_[static_cast<int>(key)] != changesBefore) {
                    return;
                }
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                // No portal, or one without the key: no choice made there.
                TakePortalValue(key, reply.isError()
                                         ? std::nullopt
                                         : std::optional<QVariant>(reply.argumentAt(0)));
            });
}

void ReducedMotion::OnSettingChanged(const QString& group, const QString& key,
                                     const QDBusVariant& value) {
    PortalKey which{};
    if (group == AppearanceGroup && key == ReducedMotionKey) {
        which = PortalKey::ReducedMotion;
    } else if (group == GnomeInterfaceGroup && key == EnableAnimationsKey) {
        which = PortalKey::EnableAnimations;
    } else {
        return;
    }
    ++portalChanges_[static_cast<int>(which)];
    TakePortalValue(which, value.variant());
}

void ReducedMotion::TakePortalValue(PortalKey key, const std::optional<QVariant>& value) {
    const bool motion = key == PortalKey::ReducedMotion;
    std::optional<bool> asks;
    if (value) {
        asks = AsksForReducedMotion(motion ? ReducedMotionKey : EnableAnimationsKey,
                                    Unwrapped(*value));
    }
    (motion ? portalReducedMotion_ : portalNoAnimations_) = asks;
    Decide();
}

void ReducedMotion::ReadKdeGlobals() {
    kdeNoAnimations_ = false;
    for (const QString& folder : std::as_const(configFolders_)) {
        if (const std::optional<bool> asks =
                KdeAsksForNoAnimations(folder + u'/' + KdeGlobalsFile)) {
            kdeNoAnimations_ = *asks;
            break;
        }
    }
    WatchKdeGlobals();
    Decide();
}

void ReducedMotion::WatchKdeGlobals() {
    // A file replaced as a whole (as KDE saves it) is a new file: watch the path afresh. A
    // folder is watched while its file is missing, to see the file appear.
    if (!watcher_->files().isEmpty()) {
        watcher_->removePaths(watcher_->files());
    }
    QStringList files;
    QStringList folders;
    for (const QString& folder : std::as_const(configFolders_)) {
        const QString path = folder + u'/' + KdeGlobalsFile;
        if (QFileInfo::exists(path)) {
            files << path;
        } else if (QFileInfo(folder).isDir()) {
            folders << folder;
        }
    }
    const QStringList watchedFolders = watcher_->directories();
    for (const QString& folder : watchedFolders) {
        if (!folders.contains(folder)) {
            watcher_->removePath(folder);
        }
    }
    for (const QString& folder : std::as_const(folders)) {
        if (!watchedFolders.contains(folder)) {
            watcher_->addPath(folder);
        }
    }
    if (!files.isEmpty()) {
        watcher_->addPaths(files);
    }
}

void ReducedMotion::Decide() {
    const bool reduced = portalReducedMotion_.value_or(false) ||
                         portalNoAnimations_.value_or(false) || kdeNoAnimations_;
    if (reduced != reduced_) {
        reduced_ = reduced;
        emit Changed(reduced_);
    }
}

} // namespace pairlume
