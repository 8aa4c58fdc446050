// The plot of a player's progress: what it says in words, where it draws the wins, in either
// direction and palette, and how the keyboard and a screen reader reach it in the window.
#include "window/ProgressPlot.h"
#include "records/BestTimesStore.h"
#include "window/frmBestTimes.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace pairlume::testing {
namespace {

constexpr int WaitMs = 10000;

class EnglishLocale {
public:
    EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    ~EnglishLocale() { QLocale::setDefault(QLocale::system()); }
};

QList<PlottedWin> Repeated(int count, qint64 milliseconds, std::optional<int> slips = {}) {
    return QList<PlottedWin>(count, PlottedWin{milliseconds, slips});
}

// 24 wins: four slow ones; ten at 25.1 s with 1.5 slips each on average; the last ten with a mean
// of 22.1 s (18.4 s the fastest of all) and 0.8 slips.
QList<PlottedWin> TwentyFourWins() {
    QList<PlottedWin> wins = {{41000, {}}, {30000, {}}, {30000, {}}, {30000, {}}};
    for (int i = 0; i < 10; ++i) {
        wins.append(PlottedWin{25100, i % 2 == 0 ? 1 : 2});
    }
    wins.append(PlottedWin{18400, 0});
    wins.append(PlottedWin{25800, 0});
    wins.append(Repeated(8, 22100, 1));
    return wins;
}

TEST(ProgressPlotTest, SaysWhatItShowsInOneSentence) {
    const EnglishLocale locale;
    QList<PlottedWin> thirty = Repeated(10, 30000, 0);
    thirty.append(Repeated(10, 40000, 0));
    thirty.append(Repeated(10, 30000, 0));
    QList<PlottedWin> slower = Repeated(10, 20000);
    slower.append(Repeated(10, 21500));
    QList<PlottedWin> thousand;
    for (int i = 0; i < 1000; ++i) {
        // The oldest 950 are the fastest; only the last 50 are described.
        thousand.append(PlottedWin{i < 950 ? 10000 : 30000 + (i - 950) * 100, 2});
    }
    struct Case {
        const char* what;
        QList<PlottedWin> wins;
        QString sentence;
    };
    const Case cases[] = {
        {"no win", {}, "Your progress is drawn here from your second win."},
        {"one win", Repeated(1, 23400, 0), "Your progress is drawn here from your second win."},
        {"two wins, won before slips were counted",
         {{30000, {}}, {23400, {}}},
         "Your last 2 wins: fastest 23.4\u00a0s, slowest 30.0\u00a0s; the average of the last 2 is "
         "26.7\u00a0s."},
        {"24 wins", TwentyFourWins(),
         "Your last 24 wins: fastest 18.4\u00a0s, slowest 41.0\u00a0s; the average of the last ten "
         "is "
         "22.1\u00a0s, 3.0\u00a0s faster than the ten before; 0.8 slips a game, down from 1.5."},
        {"slower, no slips", slower,
         "Your last 20 wins: fastest 20.0\u00a0s, slowest 21.5\u00a0s; the average of the last ten "
         "is "
         "21.5\u00a0s, 1.5\u00a0s slower than the ten before."},
        {"faster, and as careful as before", thirty,
         "Your last 30 wins: fastest 30.0\u00a0s, slowest 40.0\u00a0s; the average of the last ten "
         "is "
         "30.0\u00a0s, 10.0\u00a0s faster than the ten before; 0.0 slips a game, as in the ten "
         "before."},
        {"1000 wins", thousand,
         "Your last 50 wins: fastest 30.0\u00a0s, slowest 34.9\u00a0s; the average of the last ten "
         "is "
         "34.4\u00a0s, 1.0\u00a0s slower than the ten before; 2.0 slips a game, as in the ten "
         "before."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressPlot::Sentence(c.wins), c.sentence) << c.what;
        ProgressPlot plot;
        plot.SetWins(c.wins);
        EXPECT_EQ(plot.accessibleName(), c.sentence) << c.what;
        EXPECT_EQ(plot.toolTip(), c.sentence) << c.what;
        EXPECT_LE(plot.wins().size(), ProgressPlot::MaxWins) << c.what;
    }
}

TEST(ProgressPlotTest, TheLineIsTheAverageOfUpToTheLastTen) {
    QList<PlottedWin> wins;
    for (int i = 1; i <= 12; ++i) {
        wins.append(PlottedWin{i * 1000, {}});
    }
    const QList<double> averages = ProgressPlot::RunningAverages(wins);
    ASSERT_EQ(averages.size(), 12);
    EXPECT_DOUBLE_EQ(averages[0], 1.0);
    EXPECT_DOUBLE_EQ(averages[1], 1.5);
    EXPECT_DOUBLE_EQ(averages[9], 5.5);
    EXPECT_DOUBLE_EQ(averages[11], 7.5); // wins 3 to 12
}

// The first game drawn is at the leading edge: the left, or the right in a right-to-left language;
// a faster time is drawn lower; every point lies in the plotting area.
TEST(ProgressPlotTest, WinsRunFromTheLeadingEdgeInEitherDirection) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        ProgressPlot plot;
        plot.setLayoutDirection(direction);
        plot.resize(400, 200);
        plot.SetWins({{40000, {}}, {30000, {}}, {20000, {}}});
        const QRectF area = plot.PlotArea();
        const QRectF shown =
            direction == Qt::RightToLeft
                ? QRectF(plot.width() - area.right(), area.top(), area.width(), area.height())
                : area;
        for (int index = 0; index < 3; ++index) {
            EXPECT_TRUE(shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(plot.PointOf(index)))
                << direction << index;
        }
        const bool firstOnTheLeft = plot.PointOf(0).x() < plot.PointOf(2).x();
        EXPECT_EQ(firstOnTheLeft, direction == Qt::LeftToRight);
        EXPECT_LT(plot.PointOf(0).y(), plot.PointOf(1).y());
        EXPECT_LT(plot.PointOf(1).y(), plot.PointOf(2).y());
    }
}

// Drawn in the palette's own colours, so that it reads in a dark palette as in a light one, and
// drawn at the screen's own resolution at 200 %.
TEST(ProgressPlotTest, PointsStandOutInADarkPaletteAtTwiceTheResolution) {
    ProgressPlot plot;
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(240, 240, 240));
    dark.setColor(QPalette::Highlight, QColor(60, 140, 230));
    plot.setPalette(dark);
    plot.resize(400, 200);
    plot.SetWins({{40000, {}}, {30000, {}}, {35000, {}}});
    QImage image(plot.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    plot.render(&image);
    const auto pixel = [&](QPointF at) { return image.pixelColor((at * 2).toPoint()); };
    EXPECT_EQ(pixel(QPointF(2, plot.height() - 2)), dark.color(QPalette::Base));
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(pixel(plot.PointOf(index)), dark.color(QPalette::Text)) << index;
        // Less than one point's radius away, still the point: not a blurred upscale.
        EXPECT_EQ(pixel(plot.PointOf(index) + QPointF(1.5, 0)), dark.color(QPalette::Text))
            << index;
    }
}

// In the Best Times window: the named player's wins in order of play, and a Tab stop of its own
// between the table and the figures.
TEST(ProgressPlotTest, TheWindowPlotsTheNamedPlayersWinsAndTabReachesIt) {
    const EnglishLocale locale;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("best-times.json"));
    {
        BestTimesStore writer(path);
        writer.Load();
        const QDateTime day(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);
        int minute = 0;
        for (const auto& [player, milliseconds] :
             {std::pair{"Tav", 30000}, {"Quenna", 10000}, {"Tav", 25000}, {"Tav", 20000}}) {
            writer.Add(WonGameRecord{milliseconds, 9, QString::fromUtf8(player),
                                     day.addSecs(60 * ++minute)});
        }
        writer.Save();
        ASSERT_TRUE(writer.TakeProblems().isEmpty());
    }
    BestTimesStore store(path);
    store.Load();
    frmBestTimes window(store, QStringLiteral("Tav"), std::nullopt);
    window.Load();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, WaitMs));
    ProgressPlot* plot = window.plotProgress();
    ASSERT_EQ(plot->wins().size(), 3);
    EXPECT_EQ(plot->wins().first().milliseconds, 30000);
    EXPECT_EQ(plot->wins().last().milliseconds, 20000);
    EXPECT_EQ(plot->accessibleName(), ProgressPlot::Sentence(plot->wins()));
    EXPECT_TRUE(plot->accessibleName().startsWith(QStringLiteral("Your last 3 wins")));

    ASSERT_EQ(QApplication::focusWidget(), window.grdTopTen());
    QTest::keyClick(window.grdTopTen(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), plot);
    QTest::keyClick(plot, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.lblSummary());
    QTest::keyClick(window.lblSummary(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), window.cmdClear());
}

} // namespace
} // namespace pairlume::testing
