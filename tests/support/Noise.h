// Bytes that no settings or records reader makes sense of, the same on every run and in every
// test: the random-bytes case of tests/data/damaged-settings.json, which the end-to-end tests
// make in Python (tests/e2e/settings_file.py) by the same rule.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>

namespace pairlume::testing {

// SHA-256 counter noise: the digests of noise-0, noise-1, ... one after another, cut to size.
inline QByteArray Noise(qsizetype size) {
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i) {
        bytes +=
            QCryptographicHash::hash("noise-" + QByteArray::number(i), QCryptographicHash::Sha256);
    }
    return bytes.left(size);
}

} // namespace pairlume::testing
