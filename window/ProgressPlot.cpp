// The plot of a player's last wins.
#include "window/ProgressPlot.h"

#include "window/frmBestTimes.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace pairlume {

namespace {

constexpr double PointRadius = 3.5;
constexpr double LineWidth = 2.0;
constexpr double Padding = 6.0;
constexpr int PlotHeightInLines = 7; // the plotting area, in lines of the widget's font

double MeanSeconds(const QList<PlottedWin>& wins, qsizetype from, qsizetype to) {
    double sum = 0;
    for (qsizetype i = from; i < to; ++i) {
        sum += static_cast<double>(wins.at(i).milliseconds);
    }
    return sum / static_cast<double>(std::max<qsizetype>(to - from, 1)) / 1000.0;
}

// The mean slips of the games in [from, to) that have them counted; none when none has.
std::optional<double> MeanSlips(const QList<PlottedWin>& wins, qsizetype from, qsizetype to) {
    int counted = 0;
    int sum = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (const std::optional<int>& slips = wins.at(i).slips) {
            sum += *slips;
            ++counted;
        }
    }
    if (counted == 0) {
        return std::nullopt;
    }
    return static_cast<double>(sum) / counted;
}

qint64 Milliseconds(double seconds) {
    return std::llround(seconds * 1000.0);
}

QString Slips(double slips) {
    return QLocale().toString(slips, 'f', 1);
}

// A step of 1, 2 or 5 times a power of ten that cuts the range into at most `parts` parts.
double NiceStep(double range, int parts) {
    const double raw = std::max(range / parts, 1e-3);
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * magnitude >= raw) {
            return factor * magnitude;
        }
    }
    return 10.0 * magnitude;
}

} // namespace

ProgressPlot::ProgressPlot(QWidget* parent) : QWidget(parent) {
    // A stop of its own for the keyboard, so that a screen reader reaches the sentence by Tab.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    UpdateTexts();
}

void ProgressPlot::SetWins(const QList<PlottedWin>& wins) {
    const qsizetype drawn = std::min<qsizetype>(wins.size(), MaxWins);
    wins_ = wins.mid(wins.size() - drawn);
    firstNumber_ = static_cast<int>(wins.size() - drawn) + 1;
    UpdateTexts();
    update();
}

QList<double> ProgressPlot::RunningAverages(const QList<PlottedWin>& wins) {
    QList<double> averages;
    averages.reserve(wins.size());
    for (qsizetype i = 0; i < wins.size(); ++i) {
        averages.append(MeanSeconds(wins, std::max<qsizetype>(0, i + 1 - AverageOf), i + 1));
    }
    return averages;
}

QString ProgressPlot::Sentence(const QList<PlottedWin>& allWins) {
    const QList<PlottedWin> wins = allWins.mid(std::max<qsizetype>(0, allWins.size() - MaxWins));
    const int count = static_cast<int>(wins.size());
    if (count < 2) {
        //: Shown and read in place of the plot of the player's times before the second win.
        return tr("Your progress is drawn here from your second win.");
    }
    const auto [fastest, slowest] =
        std::minmax_element(wins.begin(), wins.end(), [](const PlottedWin& a, const PlottedWin& b) {
            return a.milliseconds < b.milliseconds;
        });
    //: The start of what the plot shows, in words: %n the wins drawn, %1 the fastest time
    //: ("18.4 s"), %2 the slowest.
    const QString head = tr("Your last %n wins: fastest %1, slowest %2", nullptr, count)
                             .arg(RecordTexts::Time(fastest->milliseconds),
                                  RecordTexts::Time(slowest->milliseconds));

    const qsizetype lastFrom = std::max(0, count - AverageOf);
    const double lastTen = MeanSeconds(wins, lastFrom, count);
    QString average =
        count >= AverageOf
            //: Part of the plot's sentence: %1 the mean time of the last ten wins ("22.1 s").
            ? tr("the average of the last ten is %1").arg(RecordTexts::Time(Milliseconds(lastTen)))
            //: Part of the plot's sentence for a player with fewer than ten wins: %n the wins,
            //: %1 their mean time ("22.1 s").
            : tr("the average of the last %n is %1", nullptr, count)
                  .arg(RecordTexts::Time(Milliseconds(lastTen)));
    const bool tenBefore = count >= 2 * AverageOf;
    if (tenBefore) {
        const double before = MeanSeconds(wins, count - 2 * AverageOf, lastFrom);
        const qint64 change = Milliseconds(std::abs(lastTen - before));
        QString comparison;
        if (change < 100) {
            //: Part of the plot's sentence: the last ten wins took as long as the ten before.
            comparison = tr("the same as the ten before");
        } else if (lastTen < before) {
            //: Part of the plot's sentence: %1 how much faster the last ten wins were on average
            //: than the ten before them ("3.0 s").
            comparison = tr("%1 faster than the ten before").arg(RecordTexts::Time(change));
        } else {
            //: Part of the plot's sentence: %1 how much slower the last ten wins were on average.
            comparison = tr("%1 slower than the ten before").arg(RecordTexts::Time(change));
        }
        //: Joins two parts of the plot's sentence with a comma.
        average = tr("%1, %2").arg(average, comparison);
    }
    //: Joins the parts of the plot's sentence with a semicolon.
    QString sentence = tr("%1; %2").arg(head, average);

    if (const std::optional<double> slips = MeanSlips(wins, lastFrom, count)) {
        const std::optional<double> before =
            tenBefore ? MeanSlips(wins, count - 2 * AverageOf, lastFrom) : std::nullopt;
        QString slipsPart;
        if (!before) {
            //: Part of the plot's sentence: %1 the mean slips of the last ten wins, with one
            //: decimal ("0.8"). A slip is a mismatch a good memory would have avoided (a card
            //: turned whose place, or whose partner's place, had been seen): word it as your
            //: language says a memory lapse, not a mistake of skill.
            slipsPart = tr("%1 slips a game").arg(Slips(*slips));
        } else if (Slips(*slips) == Slips(*before)) {
            //: Part of the plot's sentence: %1 the mean slips of the last ten wins, as many as in
            //: the ten before.
            slipsPart = tr("%1 slips a game, as in the ten before").arg(Slips(*slips));
        } else if (*slips < *before) {
            //: Part of the plot's sentence: %1 the mean slips of the last ten wins, %2 that of the
            //: ten before, which was more ("0.8 slips a game, down from 1.5").
            slipsPart = tr("%1 slips a game, down from %2").arg(Slips(*slips), Slips(*before));
        } else {
            //: Part of the plot's sentence: %1 the mean slips of the last ten wins, %2 that of the
            //: ten before, which was fewer.
            slipsPart = tr("%1 slips a game, up from %2").arg(Slips(*slips), Slips(*before));
        }
        sentence = tr("%1; %2").arg(sentence, slipsPart);
    }
    //: Ends the plot's sentence with a full stop.
    return tr("%1.").arg(sentence);
}

void ProgressPlot::UpdateTexts() {
    const QString sentence = Sentence(wins_);
    setAccessibleName(sentence);
    setToolTip(sentence);
    //: What a screen reader adds about the plot of the player's times: how it is drawn.
    setAccessibleDescription(tr("A plot: each win's time is a point, the average of the last "
                                "ten wins is a line."));
}

QSize ProgressPlot::sizeHint() const {
    const int width = QFontMetrics(font()).averageCharWidth() * 40;
    return {width, heightForWidth(width)};
}

int ProgressPlot::heightForWidth(int width) const {
    const QFontMetricsF metrics(font());
    // The legend and the seconds' title above, the plotting area, the numbers of the wins and
    // their title below.
    const double lines = Words(width).topLines + PlotHeightInLines + 2;
    return static_cast<int>(std::ceil(metrics.lineSpacing() * lines + 4 * Padding));
}

ProgressPlot::WordsLayout ProgressPlot::Words(double width) const {
    const QFontMetricsF metrics(font());
    const double line = metrics.lineSpacing();
    const double sample = 3 * PointRadius + 12;
    WordsLayout words;
    //: Above the numbers of the plot's upright axis: they are seconds.
    words.seconds.text = tr("Seconds");
    //: The legend of the plot's points: each is the time of one win.
    words.pointWords.text = tr("Time of a win");
    //: The legend of the plot's line: the mean time of the ten wins up to each point.
    words.lineWords.text = tr("Average of the last ten");
    //: Under the numbers of the plot's level axis: each is a win, counted from the first kept.
    words.wins.text = tr("Wins");
    const auto advance = [&](const QString& text) {
        return std::ceil(metrics.horizontalAdvance(text));
    };
    const double secondsWidth = advance(words.seconds.text);
    const double pointEntry = sample + Padding + advance(words.pointWords.text);
    const double lineEntry = sample + Padding + advance(words.lineWords.text);
    const double room = width - 2 * Padding;
    // The legend shares the top line with the seconds' title where it fits, else takes a line
    // of its own, else a line for each entry.
    int legendLine = 0;
    int lineLine = 0;
    if (secondsWidth + 2 * Padding + pointEntry + 2 * Padding + lineEntry <= room) {
        words.topLines = 1;
    } else if (pointEntry + 2 * Padding + lineEntry <= room) {
        words.topLines = 2;
    } else {
        words.topLines = 3;
        lineLine = 1;
    }
    const double secondsY = Padding + (words.topLines - 1) * line;
    words.seconds.rect = QRectF(Padding, secondsY, secondsWidth, line);
    // Entries from the trailing edge: the line's, then the point's before it on the same line.
    double x = width - Padding;
    const auto place = [&](Label& label, QRectF& mark, double entryWidth, int onLine) {
        if (onLine != legendLine) {
            x = width - Padding;
            legendLine = onLine;
        }
        const double y = Padding + onLine * line;
        label.rect =
            QRectF(x - (entryWidth - sample - Padding), y, entryWidth - sample - Padding, line);
        mark = QRectF(x - entryWidth, y, sample, line);
        x -= entryWidth + 2 * Padding;
    };
    place(words.lineWords, words.lineMark, lineEntry, 0);
    place(words.pointWords, words.pointMark, pointEntry, lineLine);
    words.wins.rect = QRectF(0, 0, advance(words.wins.text), line); // placed under the numbers
    return words;
}

QList<ProgressPlot::Label> ProgressPlot::Labels() const {
    WordsLayout words = Words(width());
    const QRectF area = PlotArea();
    const double line = QFontMetricsF(font()).lineSpacing();
    words.wins.rect.moveTo((width() - words.wins.rect.width()) / 2, area.bottom() + 3 + line);
    QList<Label> labels = {words.seconds, words.pointWords, words.lineWords, words.wins};
    if (layoutDirection() == Qt::RightToLeft) {
        for (Label& label : labels) {
            label.rect.moveLeft(width() - label.rect.right());
        }
    }
    return labels;
}

ProgressPlot::Scale ProgressPlot::SecondsScale() const {
    double low = 0;
    double high = 1;
    if (!wins_.isEmpty()) {
        const auto [fastest, slowest] = std::minmax_element(
            wins_.begin(), wins_.end(), [](const PlottedWin& a, const PlottedWin& b) {
                return a.milliseconds < b.milliseconds;
            });
        low = static_cast<double>(fastest->milliseconds) / 1000.0;
        high = static_cast<double>(slowest->milliseconds) / 1000.0;
    }
    if (high - low < 1.0) {
        low -= 0.5;
        high += 0.5;
    }
    Scale scale;
    scale.step = NiceStep(high - low, 4);
    scale.low = std::max(0.0, std::floor(low / scale.step) * scale.step);
    scale.high = std::ceil(high / scale.step) * scale.step;
    // A point never sits on the frame's foot or top line, where it would be hard to see.
    if (low - scale.low < scale.step / 5) {
        scale.low = std::max(0.0, scale.low - scale.step);
    }
    if (scale.high - high < scale.step / 5) {
        scale.high += scale.step;
    }
    return scale;
}

QRectF ProgressPlot::PlotArea() const {
    const QFontMetricsF metrics(font());
    const Scale scale = SecondsScale();
    const int decimals = scale.step < 1.0 ? 1 : 0;
    double labelWidth = 0;
    for (double value = scale.low; value <= scale.high + scale.step / 2; value += scale.step) {
        labelWidth = std::max(labelWidth,
                              metrics.horizontalAdvance(QLocale().toString(value, 'f', decimals)));
    }
    const double top = Padding + Words(width()).topLines * metrics.lineSpacing() + Padding;
    const double bottom = height() - Padding - 2 * metrics.lineSpacing();
    const double left = Padding + labelWidth + Padding;
    const double right = width() - Padding - metrics.averageCharWidth();
    // In left-to-right terms; PointOf and the painting mirror it for right-to-left.
    return QRectF(QPointF(left, top),
                  QPointF(std::max(right, left + 1), std::max(bottom, top + 1)));
}

double ProgressPlot::YOf(double seconds, const QRectF& area, const Scale& scale) {
    return area.bottom() - (seconds - scale.low) / (scale.high - scale.low) * area.height();
}

QPointF ProgressPlot::PointOf(int index) const {
    return PointOf(index, PlotArea(), SecondsScale());
}

QPointF ProgressPlot::PointOf(int index, const QRectF& area, const Scale& scale) const {
    const double share =
        wins_.size() > 1 ? static_cast<double>(index) / static_cast<double>(wins_.size() - 1) : 0.5;
    // The first and last points stay clear of the frame's ends by a point's width.
    const double inset = 2 * PointRadius;
    const double x = area.left() + inset + share * std::max(area.width() - 2 * inset, 0.0);
    const double seconds = static_cast<double>(wins_.value(index).milliseconds) / 1000.0;
    return {layoutDirection() == Qt::RightToLeft ? width() - x : x, YOf(seconds, area, scale)};
}

void ProgressPlot::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
        UpdateTexts();
        update();
        break;
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::LayoutDirectionChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void ProgressPlot::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Base));
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const auto mirrored = [&](const QRectF& r) {
        return rightToLeft ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    const Qt::Alignment leading = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    const Qt::Alignment trailing = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    const QFontMetricsF metrics(font());
    const QColor text = colours.color(QPalette::Text);
    const QColor line = colours.color(QPalette::Highlight);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = colours.color(QPalette::Base);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    if (wins_.size() < 2) {
        painter.setPen(text);
        painter.drawText(rect().adjusted(int(Padding), 0, -int(Padding), 0),
                         Qt::AlignCenter | Qt::TextWordWrap, Sentence(wins_));
        return;
    }

    const QRectF area = PlotArea();
    const Scale scale = SecondsScale();
    const int decimals = scale.step < 1.0 ? 1 : 0;

    // The seconds: a faint line and its number at each step, and the axis's name above.
    QColor grid = colours.color(QPalette::Mid);
    painter.setFont(font());
    for (double value = scale.low; value <= scale.high + scale.step / 2; value += scale.step) {
        const double y = YOf(value, area, scale);
        painter.setPen(QPen(grid, 1, Qt::DotLine));
        painter.drawLine(mirrored(QRectF(area.left(), y, area.width(), 0)).topLeft(),
                         mirrored(QRectF(area.left(), y, area.width(), 0)).topRight());
        painter.setPen(text);
        painter.drawText(mirrored(QRectF(0, y - metrics.lineSpacing() / 2, area.left() - Padding,
                                         metrics.lineSpacing())),
                         static_cast<int>(trailing | Qt::AlignVCenter),
                         QLocale().toString(value, 'f', decimals));
    }
    // The words: the seconds' title, and the legend, a point and a line each with its words.
    const WordsLayout words = Words(width());
    painter.setPen(text);
    for (const Label* label : {&words.seconds, &words.pointWords, &words.lineWords}) {
        painter.drawText(mirrored(label->rect), static_cast<int>(leading | Qt::AlignVCenter),
                         label->text);
    }
    painter.setPen(QPen(text, 1));
    painter.setBrush(text);
    painter.drawEllipse(mirrored(words.pointMark).center(), PointRadius, PointRadius);
    painter.setPen(QPen(line, LineWidth));
    const QRectF lineMark = mirrored(words.lineMark);
    painter.drawLine(QPointF(lineMark.left(), lineMark.center().y()),
                     QPointF(lineMark.right(), lineMark.center().y()));

    // The wins: the frame's foot, and the numbers of some of them under it.
    painter.setPen(QPen(text, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(mirrored(QRectF(area.left(), area.bottom(), area.width(), 0)).topLeft(),
                     mirrored(QRectF(area.left(), area.bottom(), area.width(), 0)).topRight());
    const int count = static_cast<int>(wins_.size());
    const int last = firstNumber_ + count - 1;
    const double labelWidth = metrics.horizontalAdvance(QLocale().toString(last)) + 2 * Padding;
    const int fit = std::max(1, static_cast<int>(area.width() / labelWidth));
    int step = 1;
    for (int candidate : {1, 2, 5, 10, 20, 25, 50}) {
        step = candidate;
        if (count / candidate < fit) {
            break;
        }
    }
    for (int index = 0; index < count; ++index) {
        const int number = firstNumber_ + index;
        const bool end = index == 0 || index == count - 1;
        const bool nearEnd = std::min(index, count - 1 - index) * 2 <= step;
        if (!end && (number % step != 0 || nearEnd)) {
            continue;
        }
        const double px = PointOf(index, area, scale).x();
        painter.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() + 3));
        painter.drawText(
            QRectF(px - labelWidth / 2, area.bottom() + 3, labelWidth, metrics.lineSpacing()),
            Qt::AlignHCenter | Qt::AlignTop, QLocale().toString(number));
    }
    painter.drawText(
        QRectF(0, area.bottom() + 3 + metrics.lineSpacing(), width(), metrics.lineSpacing()),
        Qt::AlignHCenter | Qt::AlignTop, words.wins.text);

    // The average as a line, then the points over it.
    const QList<double> averages = RunningAverages(wins_);
    QPainterPath path;
    for (int index = 0; index < count; ++index) {
        const QPointF at(PointOf(index, area, scale).x(), YOf(averages.at(index), area, scale));
        if (index == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    painter.setPen(QPen(line, LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // Points in the text's colour ringed in the base's, so that they stand out where they sit on
    // the line in either palette.
    painter.setPen(QPen(colours.color(QPalette::Base), 1));
    painter.setBrush(text);
    for (int index = 0; index < count; ++index) {
        painter.drawEllipse(PointOf(index, area, scale), PointRadius, PointRadius);
    }
}

} // namespace pairlume
