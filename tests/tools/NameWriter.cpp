// Stores player names one after another through PlayerNameStore, the code behind the options
// dialog's Apply, until it is killed. The names are long runs of one letter, each of its own
// length, so a name cut short or mixed from two writes cannot pass for a complete one.
//
//   pairlume-name-writer           prints "ready", then writes the next name, and the next...
//   pairlume-name-writer --check   prints the number of the stored name; fails if it is none
//   pairlume-name-writer --time N  writes N names, then prints the milliseconds the first write
//                                  took and the mean of the others
//   pairlume-name-writer --store NAME  stores NAME once; says why on stderr if it could not
//   pairlume-name-writer --read    prints the stored name, as the game greets it
//   pairlume-name-writer --hold    takes the settings file's lock as a saving copy does, prints
//                                  "holding" and keeps it until it is killed
#include "options/PlayerNameStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int NameCount = 5;

// As long as names are kept (the game reads a longer one as damage), so that a write takes as
// long as any real one, and of a length of its own each.
std::string NameNumber(int number) {
    static_assert(600 + 97 * (NameCount - 1) <= pairlume::PlayerNameStore::MaxNameLength);
    const auto length = static_cast<std::size_t>(600 + 97 * number);
    return std::string(length, static_cast<char>('A' + number));
}

int NumberOf(const std::string& name) {
    for (int number = 0; number < NameCount; ++number) {
        if (name == NameNumber(number)) {
            return number;
        }
    }
    return -1;
}

// Stores the name, or ends the writer with the reason: a write that fails is no write to kill.
void Store(pairlume::PlayerNameStore& store, const std::string& name) {
    const pairlume::NameWriteOutcome outcome = store.WritePlayerName(name);
    if (!outcome.stored) {
        std::fprintf(stderr, "%s\n", outcome.problem.c_str());
        std::exit(2);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    pairlume::PlayerNameStore store;
    if (argc > 1 && std::strcmp(argv[1], "--read") == 0) {
        std::printf("%s\n", store.ReadPlayerName().c_str());
        return 0;
    }
    // A copy caught in the middle of a save, to be stopped there by the caller.
    if (argc > 1 && std::strcmp(argv[1], "--hold") == 0) {
        const QString settings = pairlume::PlayerNameStore::FilePath();
        QDir().mkpath(QFileInfo(settings).path());
        QLockFile lock(settings + QStringLiteral(".lock"));
        if (!lock.lock()) {
            return 1;
        }
        std::printf("holding\n");
        std::fflush(stdout);
        for (;;) {
            QThread::sleep(60);
        }
    }
    // The save alone: nothing read before it in this process.
    if (argc > 2 && std::strcmp(argv[1], "--store") == 0) {
        Store(store, argv[2]);
        return 0;
    }
    const int stored = NumberOf(store.ReadPlayerName());
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
        std::printf("%d\n", stored);
        return stored >= 0 ? 0 : 1;
    }
    if (argc > 2 && std::strcmp(argv[1], "--time") == 0) {
        const int writes = std::max(2, std::atoi(argv[2]));
        using Clock = std::chrono::steady_clock;
        std::chrono::duration<double, std::milli> first{};
        const auto started = Clock::now();
        for (int i = 0; i < writes; ++i) {
            Store(store, NameNumber((std::max(stored, 0) + 1 + i) % NameCount));
            if (i == 0) {
                first = Clock::now() - started;
            }
        }
        const std::chrono::duration<double, std::milli> all = Clock::now() - started;
        std::printf("%.3f %.3f\n", first.count(), (all - first).count() / (writes - 1));
        return 0;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (int number = stored;;) {
        number = (number + 1) % NameCount;
        Store(store, NameNumber(number));
    }
}
