// Folders of player data that cannot be written, as desktops have them: a read-only disk, a full
// one, a file where the folder should be, a folder where the file should be. Each maker takes the
// folder, the file in it and what the file holds before the fault. Mounting needs root.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/mount.h>

namespace pairlume::testing {

// What a fault leaves behind, and what undoes it: the folder is writable again.
struct DiskFault {
    std::optional<QString> error; // why the fault could not be made
    std::function<void()> undo = [] {};
};

using DiskFaultMaker = DiskFault (*)(const QString& folder, const QString& file,
                                     const QByteArray& contents);

inline void WriteFaultFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

inline DiskFault MountedFault(const QString& folder, const char* source, const char* type,
                              unsigned long flags, const char* options) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mount(source, path.constData(), type, flags, options) != 0) {
        return {QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno))};
    }
    return {std::nullopt, [path] { ::umount2(path.constData(), MNT_DETACH); }};
}

// The folder bound onto itself, read-only: "Read-only file system".
inline DiskFault ReadOnlyFolder(const QString& folder, const QString& file,
                                const QByteArray& contents) {
    WriteFaultFile(file, contents);
    const QByteArray path = QFile::encodeName(folder);
    DiskFault bound = MountedFault(folder, path.constData(), nullptr, MS_BIND, nullptr);
    if (!bound.error && ::mount(nullptr, path.constData(), nullptr,
                                MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        bound.undo();
        return {QStringLiteral("remount: ") + QString::fromLocal8Bit(std::strerror(errno))};
    }
    return bound;
}

// A 16 KiB disk filled to the last byte: "No space left on device". Undone, the folder is the
// empty one it was before.
inline DiskFault FullDisk(const QString& folder, const QString& file, const QByteArray& contents) {
    DiskFault disk = MountedFault(folder, "tmpfs", "tmpfs", 0, "size=16k");
    if (disk.error) {
        return disk;
    }
    WriteFaultFile(file, contents);
    QFile filler(folder + QStringLiteral("/filler"));
    EXPECT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    return disk;
}

// A file, holding contents, in the folder's place: "Not a directory".
inline DiskFault FolderIsAFile(const QString& folder, const QString& /*file*/,
                               const QByteArray& contents) {
    EXPECT_TRUE(QDir(folder).removeRecursively());
    WriteFaultFile(folder, contents);
    return {std::nullopt, [folder] {
                QFile::remove(folder);
                QDir().mkpath(folder);
            }};
}

// A folder, not empty, in the file's place: "Is a directory".
inline DiskFault FileIsAFolder(const QString& /*folder*/, const QString& file,
                               const QByteArray& /*contents*/) {
    EXPECT_TRUE(QDir().mkpath(file + QStringLiteral("/kept")));
    return {std::nullopt, [file] { QDir(file).removeRecursively(); }};
}

} // namespace pairlume::testing
