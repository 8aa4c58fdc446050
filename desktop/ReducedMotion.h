// Whether the desktop asks programs to keep still: no flashing, nothing moving on its own.
#pragma once

#include <QDBusConnection>
#include <QDBusVariant> // complete, for the slot's meta type
#include <QObject>
#include <QStringList>
#include <optional>

class QDBusPendingCallWatcher;
class QFileSystemWatcher;

namespace pairlume {

// Reads the choice where each desktop keeps it, and follows it while the program runs:
// - the desktop portal's Settings, over the session bus: org.freedesktop.appearance
//   reduced-motion (1 asks for reduced motion) and org.gnome.desktop.interface enable-animations
//   (false asks for it), followed through the portal's SettingChanged;
// - KDE's kdeglobals, [KDE] AnimationDurationFactor (0 asks for it), read from the XDG config
//   folders as KDE reads it (the first folder whose file has the key decides) and watched.
// Motion is reduced when any of them asks for it. Nothing found, no portal or no bus: it is not.
class ReducedMotion final : public QObject {
    Q_OBJECT

public:
    // Reads the session bus and the XDG config folders; connects to neither before Start.
    explicit ReducedMotion(QObject* parent = nullptr);
    // Reads the portal on bus and kdeglobals in configFolders, most important first.
    ReducedMotion(const QDBusConnection& bus, QStringList configFolders, QObject* parent = nullptr);
    ~ReducedMotion() override;

    // Starts reading, without waiting for the bus: Changed tells what is found.
    void Start();
    bool IsReduced() const { return reduced_; }

    // The XDG config folders, most important first: $XDG_CONFIG_HOME (or ~/.config), then each
    // folder of $XDG_CONFIG_DIRS (or /etc/xdg). Relative paths are ignored, as XDG says.
    static QStringList XdgConfigFolders();

signals:
    void Changed(bool reduced);

private slots:
    void OnSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    enum class PortalKey { ReducedMotion, EnableAnimations };
    void ReadPortal(PortalKey key);
    void TakePortalValue(PortalKey key, const std::optional<QVariant>& value);
    void ReadKdeGlobals();
    void WatchKdeGlobals();
    void Decide();

    std::optional<QDBusConnection> bus_;
    QStringList configFolders_;
    QFileSystemWatcher* watcher_ = nullptr;
    bool started_ = false;
    // What each place asks for: nothing yet, or whether it asks for reduced motion.
    std::optional<bool> portalReducedMotion_;
    std::optional<bool> portalNoAnimations_;
    bool kdeNoAnimations_ = false;
    // A change told by the portal outdates a reply to a read sent before it.
    int portalChanges_[2] = {0, 0};
    bool reduced_ = false;
};

} // namespace pairlume
