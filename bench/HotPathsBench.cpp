// The paths a player waits on, in the real main window (offscreen) with the real media files:
// turning a card (read the picture file, decode it, set the button's icon) and dealing a new game
// (twenty-four picture loads and the start sound's file read and check); and the best times with
// a thousand games kept: reading their file, recording a win (what the window's thread pays, and
// the locked re-read, merge and atomic write of the save wherever it runs) and opening the Best
// Times window. Ends with a table of medians against the targets.
#include "BenchSupport.h"
#include "media/CardPicture.h"
#include "records/BestTimesStore.h"
#include "window/ProgressPlot.h"
#include "window/frmBestTimes.h"

#include <QPixmapCache>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using pairlume::bench::DataFolder;

pairlume::bench::GameWindow* game = nullptr;

std::string FacePath(int face) {
    return DataFolder() + "/Card" + std::to_string(face) + ".b";
}

void BM_CardTurn(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        game->window.SetCardPicture(static_cast<std::int16_t>(i % 12), FacePath(i % 6 + 1));
        ++i;
    }
}

// The same turn until the button is drawn again, for scale: the player sees the card only then.
void BM_CardTurnPainted(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const auto card = static_cast<std::int16_t>(i % 12);
        game->window.SetCardPicture(card, FacePath(i % 6 + 1));
        game->window.cmdButton(card)->repaint();
        ++i;
    }
}

void BM_NewGame(benchmark::State& state) {
    for (auto _ : state) {
        game->window.cmdNewGame()->click();
    }
}

// Pause and resume of a game whose clock runs: every card's back put on, or its own picture and
// state put back, and the timers held or started; with range(0) 1, until the board is drawn
// again, for scale (like a card turn, that is mostly the drawing of twelve scaled pictures).
void StartAGame() {
    game->window.cmdNewGame()->click();
    game->window.cmdButton(0)->click();
    game->window.cmdButton(1)->click();
}

void BM_Pause(benchmark::State& state) {
    StartAGame();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        game->window.Pause();
        if (paint) {
            game->window.board()->repaint();
        }
        state.PauseTiming();
        game->window.Resume();
        state.ResumeTiming();
    }
    if (!game->window.CanPause()) {
        state.SkipWithError("the game was not running");
    }
}

void BM_Resume(benchmark::State& state) {
    StartAGame();
    const bool paint = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        game->window.Pause();
        state.ResumeTiming();
        game->window.Resume();
        if (paint) {
            game->window.board()->repaint();
        }
    }
    if (!game->window.CanPause()) {
        state.SkipWithError("the game was not running");
    }
}

// The parts of a new game, to see where its time goes.
void BM_LoadCardPicture(benchmark::State& state) {
    const QString path = QString::fromStdString(FacePath(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pairlume::LoadCardPicture(path));
    }
}

// The first time a picture's bytes are seen they are decoded; later reads of the same bytes share
// that decoding.
void BM_DecodeCardPicture(benchmark::State& state) {
    const QString path = QString::fromStdString(FacePath(1));
    for (auto _ : state) {
        QPixmapCache::clear();
        benchmark::DoNotOptimize(pairlume::LoadCardPicture(path));
    }
}

void BM_PlayStartSound(benchmark::State& state) {
    pairlume::bench::CountingSoundOutput output;
    pairlume::SoundPlayer player(output);
    const std::string path = DataFolder() + "/Sstart.w";
    for (auto _ : state) {
        player.PlayWave(path);
    }
    if (output.beeps != 0) {
        state.SkipWithError("the start sound is not playable");
    }
}

// A best times file with as many games as are kept, in a folder of its own.
class FullBestTimes {
public:
    FullBestTimes() {
        pairlume::BestTimesStore store(path());
        for (int i = 0; i < pairlume::BestTimes::MaxKept; ++i) {
            store.Add(Won(i));
        }
        store.Save();
    }
    QString path() const { return folder_.filePath(QStringLiteral("best-times.json")); }
    // The i-th win: times and names vary as a real table's do.
    static pairlume::WonGameRecord Won(int i) {
        static const QDateTime first = QDateTime::currentDateTimeUtc().addYears(-1);
        return {15000 + (i * 7919) % 60000, 6 + i % 20, QStringLiteral("Player %1").arg(i % 7),
                first.addSecs(60 * i)};
    }

private:
    QTemporaryDir folder_;
};

void BM_LoadBestTimes(benchmark::State& state) {
    const FullBestTimes file;
    for (auto _ : state) {
        pairlume::BestTimesStore store(file.path());
        store.Load();
        benchmark::DoNotOptimize(store.table().games().size());
    }
    pairlume::BestTimesStore store(file.path());
    store.Load();
    if (store.table().games().size() != pairlume::BestTimes::MaxKept) {
        state.SkipWithError("the file did not read back whole");
    }
}

// A win as the window records it: added at once, then written on a thread of the store's own
// as soon as the winning click has been handled. Timed: what the window's thread pays; the write
// itself is waited for outside the timing.
void BM_RecordWin(benchmark::State& state) {
    const FullBestTimes file;
    pairlume::BestTimesStore store(file.path());
    store.Load();
    QObject window;
    int i = pairlume::BestTimes::MaxKept;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Add(FullBestTimes::Won(i++)));
        store.SaveInBackground(&window, [] {});
        state.PauseTiming();
        store.WaitForSave();
        state.ResumeTiming();
    }
    if (store.HasUnsavedGames() || !store.TakeProblems().isEmpty()) {
        state.SkipWithError("the wins were not saved");
    }
}

// The whole write of a win, wherever it runs: the lock, the re-read, the merge and the atomic,
// flushed write of a thousand games.
void BM_SaveWin(benchmark::State& state) {
    const FullBestTimes file;
    pairlume::BestTimesStore store(file.path());
    store.Load();
    int i = pairlume::BestTimes::MaxKept;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Add(FullBestTimes::Won(i++)));
        store.Save();
    }
    if (store.HasUnsavedGames() || !store.TakeProblems().isEmpty()) {
        state.SkipWithError("the wins were not saved");
    }
}

// File > Best Times with as many games kept as the table keeps: built, filled, shown and drawn.
void BM_OpenBestTimes(benchmark::State& state) {
    const FullBestTimes file;
    pairlume::BestTimesStore store(file.path());
    store.Load();
    if (store.table().games().size() != pairlume::BestTimes::MaxKept) {
        state.SkipWithError("the file did not read back whole");
    }
    const pairlume::WonGameRecord newest = store.table().games().last();
    for (auto _ : state) {
        pairlume::frmBestTimes window(store, QStringLiteral("Player 3"), newest);
        window.Load();
        window.repaint();
        window.close();
    }
}

// The progress plot of a player with 50 wins or more, painted whole at twice the resolution.
void BM_PaintProgressPlot(benchmark::State& state) {
    QList<pairlume::PlottedWin> wins;
    for (int i = 0; i < pairlume::ProgressPlot::MaxWins; ++i) {
        wins.append(pairlume::PlottedWin{FullBestTimes::Won(i).milliseconds, i % 3});
    }
    pairlume::ProgressPlot plot;
    plot.resize(520, plot.heightForWidth(520));
    plot.SetWins(wins);
    QImage image(plot.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    for (auto _ : state) {
        plot.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

double Min(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

void Register(const char* name, void (*fn)(benchmark::State&), int argument = -1) {
    benchmark::internal::Benchmark* bench = benchmark::RegisterBenchmark(name, fn);
    if (argument >= 0) {
        bench->Arg(argument);
    }
    bench->Unit(benchmark::kMicrosecond)
        ->UseRealTime()
        ->MinTime(0.2)
        ->Repetitions(12)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max);
}

// Prints as usual and keeps the median, min and max of each benchmark for the target table.
class TargetReporter final : public benchmark::ConsoleReporter {
public:
    // Plain text: the output is kept in a report file.
    TargetReporter() : ConsoleReporter(OO_Tabular) {}

    std::map<std::string, std::map<std::string, double>> figures; // name -> statistic -> µs

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && !run.error_occurred) {
                figures[run.run_name.function_name][run.aggregate_name] = run.GetAdjustedRealTime();
            }
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    pairlume::bench::UseOffscreenPlatform();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    pairlume::bench::GameWindow window;
    game = &window;

    Register("CardTurn", BM_CardTurn);
    Register("CardTurnPainted", BM_CardTurnPainted);
    Register("NewGame", BM_NewGame);
    Register("Pause", BM_Pause, 0);
    Register("Resume", BM_Resume, 0);
    Register("PausePainted", BM_Pause, 1);
    Register("ResumePainted", BM_Resume, 1);
    Register("LoadCardPicture", BM_LoadCardPicture);
    Register("DecodeCardPicture", BM_DecodeCardPicture);
    Register("PlayStartSound", BM_PlayStartSound);
    Register("LoadBestTimes", BM_LoadBestTimes);
    Register("RecordWin", BM_RecordWin);
    Register("SaveWin", BM_SaveWin);
    Register("OpenBestTimes", BM_OpenBestTimes);
    Register("PaintProgressPlot", BM_PaintProgressPlot);

    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    struct Target {
        const char* name;
        const char* what;
        double limitUs;
    };
    const Target targets[] = {
        {"CardTurn", "card turn (SetCardPicture)", 1000},
        {"NewGame", "new game (deal, 24 pictures, sound)", 15000},
        {"OpenBestTimes", "Best Times opened, 1000 games kept", 50000},
        {"Pause", "pause (cards, timers, clock)", 5000},
        {"Resume", "resume (cards, timers, clock)", 5000},
        {"PausePainted", "pause and repaint", 0},
        {"ResumePainted", "resume and repaint", 0},
        {"PaintProgressPlot", "progress plot painted, 50 wins, 200 %", 5000},
        {"CardTurnPainted", "card turn and repaint", 0},
        {"LoadCardPicture", "one picture: read, bytes seen before", 0},
        {"DecodeCardPicture", "one picture: read and decode", 0},
        {"PlayStartSound", "start sound: read and check", 0},
        {"LoadBestTimes", "best times: read 1000 games", 1000},
        {"RecordWin", "best times: a win on the window's thread", 5000},
        {"SaveWin", "best times: a win's save, 1000 kept", 0},
    };
    std::printf("\n%-38s %10s %10s %10s  %-9s %s\n", "hot path (12 repetitions)", "median", "min",
                "max", "target", "result");
    for (const Target& t : targets) {
        const auto found = reporter.figures.find(t.name);
        if (found == reporter.figures.end()) {
            continue; // filtered out
        }
        auto& f = found->second;
        std::printf("%-38s %7.1f µs %7.1f µs %7.1f µs", t.what, f["median"], f["min"], f["max"]);
        if (t.limitUs > 0) {
            std::printf("  <= %-4.0f ms %s\n", t.limitUs / 1000,
                        f["median"] <= t.limitUs ? "PASS" : "MISS");
        } else {
            std::printf("  %-9s (for scale)\n", "");
        }
    }
    return 0;
}
