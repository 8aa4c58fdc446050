// The Best Times window.
#include "window/frmBestTimes.h"

#include "desktop/BidiIsolate.h"
#include "desktop/CommandButton.h"
#include "desktop/MessageBox.h"
#include "desktop/WindowPlatform.h"
#include "records/BestTimesStore.h"
#include "window/ProgressPlot.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <climits>

namespace pairlume {

namespace {

enum Column {
    RankColumn,
    TimeColumn,
    MovesColumn,
    SlipsColumn,
    PlayerColumn,
    DateColumn,
    ColumnCount
};

// What the table and the figures show for slips not counted: games won before they were.
const QString NotCounted = QStringLiteral("\u2013");

// Place names for the ten rows, each translated whole: ordinals differ too much between
// languages to be built from a number.
constexpr std::array<const char*, BestTimes::TopCount> OrdinalTexts = {
    //: A place in the top ten, as a screen reader reads a row: first.
    QT_TRANSLATE_NOOP("RecordTexts", "1st"),
    //: A place in the top ten: second.
    QT_TRANSLATE_NOOP("RecordTexts", "2nd"),
    //: A place in the top ten: third.
    QT_TRANSLATE_NOOP("RecordTexts", "3rd"),
    //: A place in the top ten: fourth.
    QT_TRANSLATE_NOOP("RecordTexts", "4th"),
    //: A place in the top ten: fifth.
    QT_TRANSLATE_NOOP("RecordTexts", "5th"),
    //: A place in the top ten: sixth.
    QT_TRANSLATE_NOOP("RecordTexts", "6th"),
    //: A place in the top ten: seventh.
    QT_TRANSLATE_NOOP("RecordTexts", "7th"),
    //: A place in the top ten: eighth.
    QT_TRANSLATE_NOOP("RecordTexts", "8th"),
    //: A place in the top ten: ninth.
    QT_TRANSLATE_NOOP("RecordTexts", "9th"),
    //: A place in the top ten: tenth.
    QT_TRANSLATE_NOOP("RecordTexts", "10th"),
};

// A time in seconds with the given decimals (1 to 3), cut (not rounded) like the clock line's
// whole seconds, so a time never shows better than it was.
QString Seconds(qint64 milliseconds, int decimals) {
    qint64 unit = 1;
    for (int i = decimals; i < 3; ++i) {
        unit *= 10;
    }
    return QLocale().toString(static_cast<double>(std::max<qint64>(milliseconds, 0) / unit) /
                                  static_cast<double>(1000 / unit),
                              'f', decimals);
}

QString Tenths(qint64 milliseconds) {
    return Seconds(milliseconds, 1);
}

// The table, with the width its columns want told, so that the window can be sized around it.
class TopTenGrid final : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    using QTreeWidget::sizeHintForColumn;

protected:
    // A screen reader hears of the table alone when it takes the focus; the row in focus is told
    // only when the current row changes. Telling it again here reads that row as the window opens
    // and whenever Tab comes back to the table.
    // Told once the table's own focus has been told, which follows this event.
    void focusInEvent(QFocusEvent* event) override {
        QTreeWidget::focusInEvent(event);
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (hasFocus() && currentIndex().isValid()) {
                    currentChanged(currentIndex(), currentIndex());
                }
            },
            Qt::QueuedConnection);
    }
};

// The longest a name is shown in the window: a full row of the table, and the name's start is
// what tells it apart. A screen reader hears it whole.
constexpr int ShownNameCharacters = 60;

QString ShownName(const QString& player) {
    return player.size() > ShownNameCharacters
               ? player.left(ShownNameCharacters) + QChar(0x2026) // an ellipsis
               : player;
}

} // namespace

QString RecordTexts::Time(qint64 milliseconds, int decimals) {
    //: A time in the best times, %1 being seconds with one decimal: "23.4 s". The space is a
    //: no-break space, so that the number and its unit never part at the end of a line.
    return tr("%1 s").arg(Seconds(milliseconds, decimals));
}

QString RecordTexts::SpokenTime(qint64 milliseconds) {
    //: A time as a screen reader says it, %1 being seconds with one decimal: "23.4 seconds".
    //: The number always has a decimal part.
    return tr("%1 seconds").arg(Tenths(milliseconds));
}

QString RecordTexts::Ordinal(int rank) {
    if (rank < 1 || rank > BestTimes::TopCount) {
        return QLocale().toString(rank); // the table has ten places; never reached
    }
    return tr(OrdinalTexts.at(static_cast<size_t>(rank - 1)));
}

QString RecordTexts::LongDate(const QDateTime& utc) {
    return QLocale().toString(utc.toLocalTime().date(), QLocale::LongFormat);
}

QString RecordTexts::ShortDate(const QDateTime& utc) {
    return QLocale().toString(utc.toLocalTime().date(), QLocale::ShortFormat);
}

QString RecordTexts::Notice(const RecordNews& news, const WonGameRecord& game) {
    if (news.personalBest && news.previousBestMilliseconds) {
        // A best beaten by less than a tenth shows as many decimals as tell the two apart.
        int decimals = 1;
        while (decimals < 3 && Seconds(game.milliseconds, decimals) ==
                                   Seconds(*news.previousBestMilliseconds, decimals)) {
            ++decimals;
        }
        //: Shown under the cards after a win that beats the player's own best time, until the
        //: next deal: %1 the new time ("23.4 s", or with more decimals when the two times differ
        //: by less than a tenth), %2 the old one, %n the moves of this game.
        return tr("New best time: %1 (was %2), %n moves", nullptr, game.moves)
            .arg(Time(game.milliseconds, decimals), Time(*news.previousBestMilliseconds, decimals));
    }
    if (news.personalBest) {
        //: Shown under the cards after the player's first win, until the next deal: %1 the
        //: time ("23.4 s"), %n the moves of this game.
        return tr("New best time: %1, %n moves", nullptr, game.moves).arg(Time(game.milliseconds));
    }
    if (news.topTenRank > 0) {
        //: Shown under the cards after a win that enters the top ten without beating the
        //: player's own best: %1 its rank (1 to 10), %2 the time ("23.4 s"), %n the moves.
        return tr("Top ten, rank %1: %2, %n moves", nullptr, game.moves)
            .arg(QLocale().toString(news.topTenRank), Time(game.milliseconds));
    }
    return {};
}

frmBestTimes::frmBestTimes(BestTimesStore& store, QString player,
                           std::optional<WonGameRecord> newest, std::function<void()> told,
                           QWidget* parent)
    : QDialog(parent), store_(store), player_(std::move(player)), newest_(std::move(newest)),
      told_(std::move(told)) {
    //: The Best Times window's caption.
    setWindowTitle(tr("Best Times"));
    BuildControls();
}

void frmBestTimes::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* grid = new TopTenGrid(this);
    grdTopTen_ = grid;
    grdTopTen_->setColumnCount(ColumnCount);
    grdTopTen_->setHeaderLabels({
        //: Column of the best times: the place, 1 to 10.
        tr("Rank"),
        //: Column of the best times: the time from the first card to the sixth pair.
        tr("Time"),
        //: Column of the best times: the turns of two cards the game took.
        tr("Moves"),
        //: Column of the best times: the slips of each game. A slip is a mismatch a good memory
        //: would have avoided (a card turned whose place, or whose partner's place, had been
        //: seen): word it as your language says a memory lapse, as in the plot's sentence.
        tr("Slips"),
        //: Column of the best times: the player's name.
        tr("Player"),
        //: Column of the best times: the day the game was won.
        tr("Date"),
    });
    grdTopTen_->setRootIsDecorated(false);
    grdTopTen_->setUniformRowHeights(true);
    grdTopTen_->setItemsExpandable(false);
    grdTopTen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTopTen_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTopTen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTopTen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdTopTen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdTopTen_->setTextElideMode(Qt::ElideRight);
    //: What a screen reader calls the table of best times.
    grdTopTen_->setAccessibleName(tr("Top ten"));
    QHeaderView* header = grdTopTen_->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    for (int column = 0; column < ColumnCount; ++column) {
        header->setSectionResizeMode(
            column, column == PlayerColumn ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    }
    layout->addWidget(grdTopTen_);

    // In the table's place when there is nothing to show; selectable by keyboard, so that it
    // takes the focus and a screen reader reads it as the window opens.
    //: Shown in the Best Times window before any game was won.
    lblEmpty_ = new QLabel(tr("No best times yet: win a game to set one."), this);
    lblEmpty_->setTextFormat(Qt::PlainText);
    lblEmpty_->setWordWrap(true);
    lblEmpty_->setAlignment(Qt::AlignCenter);
    lblEmpty_->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    layout->addWidget(lblEmpty_);

    // The named player's progress, above the figures it draws from.
    plotProgress_ = new ProgressPlot(this);
    layout->addWidget(plotProgress_);

    lblSummary_ = new QLabel(this);
    lblSummary_->setTextFormat(Qt::PlainText);
    lblSummary_->setWordWrap(true);
    lblSummary_->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    // Selectable by keyboard alone, a label takes the focus from a click only: Tab reaches it
    // too, and a screen reader then reads its accessible name, the figures in words.
    lblSummary_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(lblSummary_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    //: Button of the Best Times window: asks, then forgets every won game.
    cmdClear_ = new QPushButton(tr("Clear..."), this);
    //: Button of the Best Times window: closes it.
    cmdClose_ = new QPushButton(tr("Close"), this);
    for (QPushButton* button : {cmdClear_, cmdClose_}) {
        button->setAutoDefault(false);
        WindowPlatform::PressOnReturn(button);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(cmdClear_, &QPushButton::clicked, this, &frmBestTimes::cmdClear_Click);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::close);

    setTabOrder(grdTopTen_, lblEmpty_);
    setTabOrder(lblEmpty_, plotProgress_);
    setTabOrder(plotProgress_, lblSummary_);
    setTabOrder(lblSummary_, cmdClear_);
    setTabOrder(cmdClear_, cmdClose_);

    // Ten rows always fit without scrolling, whatever the font: the table's height is measured
    // on a row of the widest texts the columns hold, and the window is fixed around it.
    auto* sample = new QTreeWidgetItem(grdTopTen_);
    sample->setText(RankColumn, tr("%1 (new)").arg(QLocale().toString(BestTimes::TopCount)));
    sample->setText(TimeColumn, RecordTexts::Time(32767999));
    sample->setText(MovesColumn, QLocale().toString(32767));
    sample->setText(SlipsColumn, QLocale().toString(32767));
    sample->setText(PlayerColumn, QString(24, QLatin1Char('M')));
    sample->setText(DateColumn,
                    RecordTexts::ShortDate(QDateTime(QDate(2026, 12, 28), QTime(12, 0), Qt::UTC)));
    QFont bold = grdTopTen_->font();
    bold.setBold(true);
    for (int column = 0; column < ColumnCount; ++column) {
        sample->setFont(column, bold);
    }
    const int rowHeight = grdTopTen_->visualItemRect(sample).height();
    int width = 2 * grdTopTen_->frameWidth();
    for (int column = 0; column < ColumnCount; ++column) {
        width += std::max(grid->sizeHintForColumn(column), header->sectionSizeHint(column));
    }
    delete sample;
    grdTopTen_->setFixedSize(width, header->sizeHint().height() +
                                        BestTimes::TopCount * std::max(rowHeight, 1) +
                                        2 * grdTopTen_->frameWidth());
    lblEmpty_->setFixedSize(grdTopTen_->size());
    plotProgress_->setFixedSize(grdTopTen_->width(),
                                plotProgress_->heightForWidth(grdTopTen_->width()));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    WindowPlatform::MakeFixedWindow(this, sizeHint(), Qt::Window, Qt::WindowCloseButtonHint);
}

void frmBestTimes::Load() {
    Fill();
    WindowPlatform::CentreOnScreen(this);
    show();
    FocusNewestRow();
}

void frmBestTimes::Refresh(QString player, std::optional<WonGameRecord> newest) {
    player_ = std::move(player);
    newest_ = std::move(newest);
    Fill();
    FocusNewestRow();
}

QStringList frmBestTimes::SpokenCells(int rank, const WonGameRecord& game, RowMark mark) {
    //: Ends the words of one cell of the best times as a screen reader reads a row, cell by
    //: cell: "3rd." "18.9 seconds." "7 moves." "Tav." "Tuesday, 21 April 2026."
    const auto said = [](const QString& words) { return tr("%1.").arg(words); };
    QString place = RecordTexts::Ordinal(rank);
    if (mark == RowMark::New) {
        //: Added to the place of the game just won, as a screen reader reads its row; %1 is the
        //: place ("3rd").
        place = tr("%1, new").arg(place);
    } else if (mark == RowMark::Latest) {
        //: Added to the place of the named player's most recent win, as a screen reader reads its
        //: row; %1 is the place ("3rd").
        place = tr("%1, your latest win").arg(place);
    }
    QStringList cells(ColumnCount);
    cells[RankColumn] = said(place);
    cells[TimeColumn] = said(RecordTexts::SpokenTime(game.milliseconds));
    //: The moves of a game as a screen reader reads them in a row of the best times.
    cells[MovesColumn] = said(tr("%n moves", nullptr, game.moves));
    if (!game.slips) {
        //: In place of the slips of a game won before the game counted them, as a screen reader
        //: reads a row of the best times.
        cells[SlipsColumn] = said(tr("Slips not counted"));
    } else if (*game.slips == 1) {
        //: The slips of a game as a screen reader reads them in a row of the best times, when
        //: there was one.
        cells[SlipsColumn] = said(tr("1 slip"));
    } else {
        //: The slips of a game as a screen reader reads them in a row of the best times (none,
        //: or more than one).
        cells[SlipsColumn] = said(tr("%n slips", nullptr, *game.slips));
    }
    cells[PlayerColumn] = said(IsolatedForLayout(game.player));
    cells[DateColumn] = said(RecordTexts::LongDate(game.wonAt));
    return cells;
}

QString frmBestTimes::RowSentence(int rank, const WonGameRecord& game, RowMark mark) {
    return SpokenCells(rank, game, mark).join(QLatin1Char(' '));
}

void frmBestTimes::Fill() {
    const QList<WonGameRecord> top = store_.table().TopTen();
    // The named player's most recent win, by the day and hour it was won, and every win of the
    // player in the order of play for the plot.
    std::optional<WonGameRecord> latest;
    QList<PlottedWin> wins;
    for (const WonGameRecord& game : store_.table().games()) {
        if (game.player == player_) {
            if (!latest || game.wonAt >= latest->wonAt) {
                latest = game;
            }
            wins.append(PlottedWin{game.milliseconds, game.slips});
        }
    }
    const bool newestShown = newest_ && top.contains(*newest_);
    grdTopTen_->clear();
    newestRow_ = -1;
    QFont bold = grdTopTen_->font();
    bold.setBold(true);
    for (int row = 0; row < top.size(); ++row) {
        const WonGameRecord& game = top.at(row);
        const int rank = row + 1;
        // The game just won is marked as new; else the player's latest win, if it is here.
        const bool isNew = newest_ && game == *newest_;
        const bool isLatest = !newestShown && latest && game == *latest;
        const RowMark mark = isNew ? RowMark::New : isLatest ? RowMark::Latest : RowMark::None;
        auto* item = new QTreeWidgetItem(grdTopTen_);
        //: The place of the game just won, in the Rank column: %1 is the place, 1 to 10.
        item->setText(RankColumn, isNew ? tr("%1 (new)").arg(QLocale().toString(rank))
                                        : QLocale().toString(rank));
        item->setText(TimeColumn, RecordTexts::Time(game.milliseconds));
        item->setText(MovesColumn, QLocale().toString(game.moves));
        item->setText(SlipsColumn, game.slips ? QLocale().toString(*game.slips) : NotCounted);
        item->setText(PlayerColumn, ShownName(game.player));
        item->setToolTip(PlayerColumn, ShownName(game.player));
        item->setText(DateColumn, RecordTexts::ShortDate(game.wonAt));
        // A screen reader reads the whole row, cell by cell: each cell says its part in words.
        const QStringList spoken = SpokenCells(rank, game, mark);
        for (int column = 0; column < ColumnCount; ++column) {
            item->setData(column, Qt::AccessibleTextRole, spoken.at(column));
        }
        if (mark != RowMark::None) {
            for (int column = 0; column < ColumnCount; ++column) {
                item->setFont(column, bold);
            }
            newestRow_ = row;
        }
    }
    const bool empty = top.isEmpty();
    grdTopTen_->setVisible(!empty);
    lblEmpty_->setVisible(empty);
    cmdClear_->setEnabled(!empty);

    plotProgress_->SetWins(wins);

    const PlayerSummary summary = store_.table().SummaryFor(player_);
    // The same lines for the eye and, in full words, for a screen reader.
    const auto linesWith = [&](const std::function<QString(qint64)>& time, const QString& none) {
        const auto timeOr = [&](const std::optional<qint64>& milliseconds) {
            return milliseconds ? time(*milliseconds) : none;
        };
        const int averaged = std::min(summary.gamesWon, BestTimes::TopCount);
        const QString average = timeOr(summary.averageOfLastTenMilliseconds);
        QString averageLine;
        if (averaged == 1) {
            //: In place of the mean time while the player has won once; %1 is the time
            //: ("23.4 s").
            averageLine = tr("Time of your only win: %1").arg(average);
        } else if (averaged > 1 && averaged < BestTimes::TopCount) {
            //: The mean time of the player's wins while there are fewer than ten; %n is how
            //: many, %1 the time ("23.4 s").
            averageLine = tr("Average of your last %n wins: %1", nullptr, averaged).arg(average);
        } else {
            //: The mean time of the player's last ten won games; %1 is a time or a dash.
            averageLine = tr("Average of the last ten wins: %1").arg(average);
        }
        // The mean slips of the same wins, over those whose slips were counted.
        const int counted = summary.slipsCounted;
        const double meanSlips = summary.averageSlipsOfLastTen.value_or(0);
        const QString slips = QLocale().toString(meanSlips, 'f', 1);
        QString slipsLine;
        if (counted == 0) {
            //: In place of the mean slips when no win of the player's last ten had its slips
            //: counted (no win yet, or wins from before the game counted them).
            slipsLine = tr("Slips: none counted yet");
        } else if (counted == 1) {
            //: The slips of the only one of the player's last wins whose slips were counted; %1
            //: is how many ("1").
            slipsLine = tr("Slips in your last counted win: %1")
                            .arg(QLocale().toString(static_cast<int>(meanSlips)));
        } else if (counted < BestTimes::TopCount) {
            //: The mean slips of the player's last wins whose slips were counted, fewer than ten;
            //: %n is how many, %1 the mean with one decimal ("0.8").
            slipsLine = tr("Slips in your last %n counted wins: %1 on average", nullptr, counted)
                            .arg(slips);
        } else {
            //: The mean slips of the player's last ten wins; %1 is the mean with one decimal
            //: ("0.8").
            slipsLine = tr("Slips in the last ten wins: %1 on average").arg(slips);
        }
        return QStringList{
            //: Heading of the current player's figures below the table; %1 is the name in
            //: Options.
            tr("Games of %1:").arg(IsolatedForLayout(ShownName(player_))),
            //: The player's best time; %1 is a time ("23.4 s") or a dash.
            tr("Best time: %1").arg(timeOr(summary.bestMilliseconds)),
            averageLine,
            slipsLine,
            //: How many games the player has won; %1 is the number.
            tr("Games won: %1").arg(QLocale().toString(summary.gamesWon)),
        };
    };
    const QStringList lines =
        linesWith([](qint64 milliseconds) { return RecordTexts::Time(milliseconds); },
                  QStringLiteral("\u2013"));
    //: What a screen reader says in place of a time the player has not set yet.
    // Heard as one line (a screen reader stops at a line break): the heading, then each figure
    // as a sentence of its own.
    QStringList spoken = linesWith(&RecordTexts::SpokenTime, tr("none"));
    for (qsizetype line = 1; line < spoken.size(); ++line) {
        spoken[line] = tr("%1.").arg(spoken.at(line));
    }
    lblSummary_->setAccessibleName(spoken.join(QLatin1Char(' ')));
    lblSummary_->setText(lines.join(QLatin1Char('\n')));
    // Letters the label's font lacks come from a fallback font, whose lines may be taller
    // (Devanagari and Bengali under Liberation Sans): the label keeps room for all of them.
    lblSummary_->setMinimumHeight(lblSummary_->fontMetrics()
                                      .boundingRect(QRect(0, 0, grdTopTen_->width(), INT_MAX),
                                                    Qt::TextWordWrap, lblSummary_->text())
                                      .height());
}

void frmBestTimes::FocusNewestRow() {
    if (grdTopTen_->topLevelItemCount() == 0) {
        lblEmpty_->setFocus();
        return;
    }
    QTreeWidgetItem* item = grdTopTen_->topLevelItem(std::max(newestRow_, 0));
    grdTopTen_->setCurrentItem(item, RankColumn);
    grdTopTen_->setFocus();
}

void frmBestTimes::cmdClear_Click() {
    if (clearQuestion_) {
        clearQuestion_->close();
    }
    clearQuestion_ = MessageBox::Question(
        windowTitle(),
        //: Asked before the best times are cleared; the player answers Clear or Cancel.
        tr("Clear all best times? The won games of every player will be deleted."),
        //: Button of the question before the best times are cleared: deletes them all. A verb;
        //: & marks the access key.
        MessageBox::tr("&Clear"), this);
    clearQuestion_->setAttribute(Qt::WA_DeleteOnClose);
    QMessageBox* question = clearQuestion_;
    connect(question, &QMessageBox::finished, this, [this, question] {
        if (!MessageBox::Confirmed(*question)) {
            return;
        }
        // Cleared in the file or not at all: when the file cannot be written the table stays
        // as it is, as the file does, and the player is told why.
        const QString refused = store_.Clear();
        if (refused.isEmpty()) {
            newest_.reset();
        }
        Fill();
        FocusNewestRow();
        if (told_) {
            told_();
        }
        if (!refused.isEmpty()) {
            clearRefusal_ = MessageBox::Notice(QMessageBox::Warning, windowTitle(), refused, this);
            clearRefusal_->setAttribute(Qt::WA_DeleteOnClose);
            clearRefusal_->open();
        }
    });
    // Modal to this window only: the game goes on meanwhile.
    clearQuestion_->open();
}

QMessageBox* frmBestTimes::clearQuestion() const {
    return clearQuestion_;
}

QMessageBox* frmBestTimes::clearRefusal() const {
    return clearRefusal_;
}

void frmBestTimes::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace pairlume
