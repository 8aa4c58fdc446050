// Why a file of the player's could not be written, in the system's own words.
#pragma once

#include <QString>
#include <QtGlobal>
#include <sys/types.h>

namespace pairlume {

// The system's words for an errno value, such as "Read-only file system".
QString SystemReason(int error);

// Makes each missing folder on the way to the file, with the given mode. Empty on success, else
// the system's reason (a file where a folder should be is "Not a directory").
QString MakeFolders(const QString& filePath, mode_t mode);

// Qt's file classes say that a write failed but not always why. This finds out by doing what a
// write does: creating a file named besidePath + ".trial-XXXXXX" and filling it with the given
// number of bytes, flushed to disk, then removing it. Empty when nothing stands in the way.
QString TrialWriteProblem(const QString& besidePath, qint64 bytes);

// Removes the trial files a killed copy of the game left beside the file (those of the file and
// of the files beside it that share its name: "<name>*.trial-XXXXXX"). A trial lives for the
// moment of one write; one of a running copy that goes too costs it nothing, as its own removal
// then finds the file gone.
void RemoveTrialFiles(const QString& besidePath);

} // namespace pairlume
