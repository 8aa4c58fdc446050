// The rhythm of the real main window's timers (offscreen): the flash's 300 ms toggles, the 800 ms
// a mismatch stays on show, and for scale the 1 s clock and the 100 ms dance steps. Plays one
// whole game through the card buttons: twenty mismatches, then the six pairs, then waits for the
// dance to deal the next game.
//
// Each tick is stamped by an event filter on the timer, so before the game's own handler runs;
// a click is stamped when click() returns, the timer having been started inside it.
#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using pairlume::GameTimer;

class TickRecorder final : public QObject {
public:
    explicit TickRecorder(const pairlume::frmMain& window) {
        clock_.start();
        for (size_t i = 0; i < timers_.size(); ++i) {
            timers_[i] = window.timer(static_cast<GameTimer>(i));
            timers_[i]->installEventFilter(this);
        }
    }
    double NowMs() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }
    std::vector<double>& Ticks(GameTimer which) { return ticks_.at(static_cast<size_t>(which)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            const double now = NowMs();
            for (size_t i = 0; i < timers_.size(); ++i) {
                if (watched == timers_[i]) {
                    ticks_[i].push_back(now);
                }
            }
        }
        return false;
    }

private:
    QElapsedTimer clock_;
    std::array<QTimer*, 4> timers_{};
    std::array<std::vector<double>, 4> ticks_{};
};

// Runs the event loop until `done` holds; false when the limit passes first. The limit is one
// single-shot timer, not a polling one, so nothing but the game's own timers wakes the loop.
bool WaitFor(const std::function<bool()>& done, int limitMs) {
    bool late = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&late] { late = true; });
    limit.start(limitMs);
    while (!done()) {
        if (late) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "bench-cadence: %s\n", what);
    std::exit(2);
}

void Differences(const std::vector<double>& ticks, std::vector<double>& out) {
    for (size_t i = 1; i < ticks.size(); ++i) {
        out.push_back(ticks[i] - ticks[i - 1]);
    }
}

struct Row {
    const char* what;
    double targetMs;
    bool checked; // held to ±5%; the others are shown for scale
    std::vector<double> samples;
};

void PrintSamples(const Row& row) {
    std::printf("%s:", row.what);
    for (double sample : row.samples) {
        std::printf(" %.2f", sample);
    }
    std::printf("\n");
}

void Print(Row& row) {
    std::vector<double>& v = row.samples;
    if (v.empty()) {
        std::printf("%-36s no samples\n", row.what);
        return;
    }
    std::sort(v.begin(), v.end());
    const double median =
        v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    const double low = row.targetMs * 0.95, high = row.targetMs * 1.05;
    const bool within = v.front() >= low && v.back() <= high;
    std::printf("%-36s %4zu %8.0f %9.2f %9.2f %9.2f   %s\n", row.what, v.size(), row.targetMs,
                median, v.front(), v.back(),
                !row.checked ? "(for scale)"
                : within     ? "PASS"
                             : "MISS");
}

} // namespace

int main(int argc, char** argv) {
    pairlume::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    // --raw prints every sample in the order taken, before the summary.
    const bool raw = QApplication::arguments().contains(QStringLiteral("--raw"));
    pairlume::bench::GameWindow game;
    pairlume::frmMain& window = game.window;
    TickRecorder recorder(window);

    const auto& record = [&window]() -> const pairlume::GameRecord& {
        return window.game().record();
    };
    const auto face = [&](int card) { return record().cardFace.at(static_cast<size_t>(card)); };
    const auto click = [&](int card) {
        window.cmdButton(card)->click();
        return recorder.NowMs();
    };

    Row turnBack{"turn-back: second card to turn-back", 800, true, {}};
    Row flashFirst{"flash: pair found to first toggle", 300, true, {}};
    Row flash{"flash: toggle to toggle", 300, true, {}};
    Row clockRow{"clock: tick to tick", 1000, false, {}};
    Row dance{"dance: step to step", 100, false, {}};

    // Twenty mismatches: card 0 and the first card that differs from it.
    int other = 1;
    while (face(other) == face(0)) {
        ++other;
    }
    auto& turnTicks = recorder.Ticks(GameTimer::turndownTimer);
    for (int i = 0; i < 20; ++i) {
        click(0);
        const double shown = click(other);
        const size_t before = turnTicks.size();
        if (!WaitFor([&] { return turnTicks.size() > before && record().pickState == 0; }, 5000)) {
            Fail("the mismatch did not turn back");
        }
        turnBack.samples.push_back(turnTicks[before] - shown);
    }

    // The six pairs; each flash runs four toggles and stops at its fifth tick.
    auto& flashTicks = recorder.Ticks(GameTimer::Timer1);
    std::vector<int> done;
    for (int pair = 0; pair < pairlume::FaceCount; ++pair) {
        int first = 0;
        while (std::find(done.begin(), done.end(), first) != done.end()) {
            ++first;
        }
        int second = first + 1;
        while (face(second) != face(first)) {
            ++second;
        }
        done.insert(done.end(), {first, second});
        flashTicks.clear();
        click(first);
        const double found = click(second);
        if (pair + 1 < pairlume::FaceCount) {
            if (!WaitFor([&] { return !window.timer(GameTimer::Timer1)->isActive(); }, 5000)) {
                Fail("the flash did not stop");
            }
        } else {
            // Won: the flash runs on through the dance, until the next game is dealt.
            if (!WaitFor([&] { return record().pairsFound == 0; }, 10000)) {
                Fail("no new game after the victory");
            }
            std::vector<double> steps = recorder.Ticks(GameTimer::VicDanceTimer);
            if (steps.empty()) {
                Fail("no dance");
            }
            dance.samples.push_back(steps.front() - found);
            Differences(steps, dance.samples);
        }
        if (flashTicks.empty()) {
            Fail("no flash");
        }
        flashFirst.samples.push_back(flashTicks.front() - found);
        Differences(flashTicks, flash.samples);
    }
    Differences(recorder.Ticks(GameTimer::elapsedTimer), clockRow.samples);
    if (game.sound.beeps != 0) {
        Fail("a sound file was not playable");
    }

    if (raw) {
        for (Row* row : {&flash, &flashFirst, &turnBack, &clockRow, &dance}) {
            PrintSamples(*row);
        }
    }
    std::printf("%-36s %4s %8s %9s %9s %9s   %s\n", "timer (real window, offscreen)", "n", "target",
                "median", "min", "max", "all within ±5%");
    for (Row* row : {&flash, &flashFirst, &turnBack, &clockRow, &dance}) {
        Print(*row);
    }
    std::printf("(milliseconds)\n");
    return 0;
}
