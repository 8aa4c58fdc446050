// The Best Times window: the top ten won games, the named player's own figures, and Clear.
#pragma once

#include "records/BestTimes.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QMessageBox;
class QPushButton;
class QTreeWidget;

namespace pairlume {

class ProgressPlot;
class BestTimesStore;

// How the window and the main window's record notice write times, moves and places, in the
// player's language and the locale's numbers and dates.
class RecordTexts {
    Q_DECLARE_TR_FUNCTIONS(RecordTexts)

public:
    // "23.4 s": to the tenth of a second below (or to the given decimals, 1 to 3), with the
    // locale's decimal sign.
    static QString Time(qint64 milliseconds, int decimals = 1);
    // "23.4 seconds", as a screen reader says a time.
    static QString SpokenTime(qint64 milliseconds);
    // "1st" to "10th".
    static QString Ordinal(int rank);
    // "16 December 2026" or the locale's own form; the shown date is the local one.
    static QString LongDate(const QDateTime& utc);
    static QString ShortDate(const QDateTime& utc);
    // What a new win meant, for the notice under the board; empty when it set no record.
    static QString Notice(const RecordNews& news, const WonGameRecord& game);
};

class frmBestTimes final : public QDialog {
    Q_OBJECT

public:
    // player is the name now chosen in Options; newest is this session's last win, whose row is
    // marked. The store must outlive the window. told is given the store's problems after a Clear.
    frmBestTimes(BestTimesStore& store, QString player, std::optional<WonGameRecord> newest,
                 std::function<void()> told = {}, QWidget* parent = nullptr);

    // Centres the window, fills it and shows it, with the focus on the newest row, else the first.
    void Load();
    // Fills the table and the player's figures again, after a win or a change of name.
    void Refresh(QString player, std::optional<WonGameRecord> newest);

    // How a row is marked: the game just won, or the named player's latest win.
    enum class RowMark { None, New, Latest };
    // What a screen reader reads of each cell of a row, in column order: "3rd." "23.4 seconds."
    // "9 moves." "Tav." "Wednesday, 16 December 2026."; and the row read as one sentence.
    static QStringList SpokenCells(int rank, const WonGameRecord& game, RowMark mark);
    static QString RowSentence(int rank, const WonGameRecord& game, RowMark mark);

    // Controls, for tests and accessibility tooling.
    QTreeWidget* grdTopTen() const { return grdTopTen_; }
    QLabel* lblEmpty() const { return lblEmpty_; }
    QLabel* lblSummary() const { return lblSummary_; }
    ProgressPlot* plotProgress() const { return plotProgress_; }
    QPushButton* cmdClear() const { return cmdClear_; }
    QPushButton* cmdClose() const { return cmdClose_; }
    // The question Clear asks, while it is shown.
    QMessageBox* clearQuestion() const;
    // Why Clear cleared nothing (the file could not be written), while it is shown.
    QMessageBox* clearRefusal() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void Fill();
    void FocusNewestRow();
    void cmdClear_Click();

    BestTimesStore& store_;
    QString player_;
    std::optional<WonGameRecord> newest_;
    std::function<void()> told_;
    int newestRow_ = -1;

    QTreeWidget* grdTopTen_ = nullptr;
    QLabel* lblEmpty_ = nullptr;
    ProgressPlot* plotProgress_ = nullptr;
    QLabel* lblSummary_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QPointer<QMessageBox> clearQuestion_;
    QPointer<QMessageBox> clearRefusal_;
};

} // namespace pairlume
