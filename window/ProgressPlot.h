// A player's progress at a glance: the time of each of the last wins as a point, the average of
// the last ten as a line, and the same in one sentence for a screen reader and the tooltip.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <QtGlobal>

#include <optional>

namespace pairlume {

// One won game as the plot needs it.
struct PlottedWin {
    qint64 milliseconds = 0;
    std::optional<int> slips; // none for a game won before slips were counted
};

class ProgressPlot final : public QWidget {
    Q_OBJECT

public:
    static constexpr int MaxWins = 50; // the wins drawn: the latest ones
    static constexpr int AverageOf = 10;

    explicit ProgressPlot(QWidget* parent = nullptr);

    // Every win of the player, in the order they were played; the latest MaxWins are drawn, and
    // numbered by their place among all of them.
    void SetWins(const QList<PlottedWin>& wins);
    const QList<PlottedWin>& wins() const { return wins_; }

    // What the plot shows, in words: "Your last 24 wins: fastest 18.4 s, slowest 41.0 s; ...".
    // With fewer than two wins, why there is no plot yet.
    static QString Sentence(const QList<PlottedWin>& wins);
    // The mean time of the wins up to and including each one, over at most the last ten.
    static QList<double> RunningAverages(const QList<PlottedWin>& wins);

    // Where the plot draws the win at index (0 the oldest drawn) and the plotting area.
    QPointF PointOf(int index) const;
    QRectF PlotArea() const;

    // A text the plot draws, and where.
    struct Label {
        QString text;
        QRectF rect;
    };
    // The plot's own words (the axes' titles and the legend), where they are drawn.
    QList<Label> Labels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Scale {
        double low = 0;  // seconds at the bottom
        double high = 1; // seconds at the top
        double step = 1; // between labelled lines
    };
    // The words above and below the plotting area, in left-to-right terms.
    struct WordsLayout {
        int topLines = 1; // lines above the plotting area: the legend and the seconds' title
        Label seconds;
        Label pointWords;
        Label lineWords;
        Label wins;
        QRectF pointMark;
        QRectF lineMark;
    };
    WordsLayout Words(double width) const;
    Scale SecondsScale() const;
    static double YOf(double seconds, const QRectF& area, const Scale& scale);
    QPointF PointOf(int index, const QRectF& area, const Scale& scale) const;
    void UpdateTexts();

    QList<PlottedWin> wins_; // the drawn ones
    int firstNumber_ = 1;    // the number of the first drawn win among all
};

} // namespace pairlume
