// The main window.
#include "window/frmMain.h"

#include "desktop/Announcer.h"
#include "desktop/BidiIsolate.h"
#include "desktop/CommandButton.h"
#include "desktop/MessageBox.h"
#include "desktop/WindowPlatform.h"
#include "media/AppFolder.h"
#include "media/CardPicture.h"
#include "media/SoundPlayer.h"
#include "options/SoundsSetting.h"
#include "options/frmOptions.h"
#include "records/BestTimesStore.h"
#include "window/GameNews.h"
#include "window/WindowLayout.h"
#include "window/frmBestTimes.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace pairlume {

namespace {

// Each timer's own interval, in the order of GameTimer.
constexpr std::array<int, 4> TimerIntervals = {Timer1IntervalMs, TurndownIntervalMs,
                                               ElapsedIntervalMs, VicDanceIntervalMs};

QColor ToQColor(Color c) {
    return QColor(c.r, c.g, c.b);
}

// The faces' names, marked here for translation; the English ones are the rules' own.
constexpr std::array<const char*, FaceCount> FaceNameTexts = {
    //: A card face, as a screen reader names it: the sun.
    QT_TRANSLATE_NOOP("pairlume::frmMain", "Sun"),
    //: A card face: a leaf.
    QT_TRANSLATE_NOOP("pairlume::frmMain", "Leaf"),
    //: A card face: a drop of water.
    QT_TRANSLATE_NOOP("pairlume::frmMain", "Drop"),
    //: A card face: a heart.
    QT_TRANSLATE_NOOP("pairlume::frmMain", "Heart"),
    //: A card face: a star.
    QT_TRANSLATE_NOOP("pairlume::frmMain", "Star"),
    //: A card face: the moon.
    QT_TRANSLATE_NOOP("pairlume::frmMain", "Moon"),
};
static_assert([] {
    for (size_t i = 0; i < FaceNames.size(); ++i) {
        if (FaceNames[i] != FaceNameTexts[i]) {
            return false;
        }
    }
    return true;
}());

// What a picture shows, in words: the face's name, or "face down" for the card back.
QString DescribePicture(const std::string& path) {
    const std::int16_t face = FaceOfPicturePath(path);
    if (face == 0) {
        //: What a screen reader says of a card that shows its back.
        return frmMain::tr("face down");
    }
    return frmMain::tr(FaceNameTexts.at(static_cast<size_t>(face - 1)));
}

// The message before the game ends. The path and the cause keep their own direction: in a
// right-to-left sentence a path would otherwise lose its leading "/" to the far end and run into
// a cause in English, such as the system's "Permission denied".
QString PictureProblem(const QString& path, const QString& cause) {
    //: The message before the game ends; %1 is the file's path, %2 the cause.
    return QCoreApplication::translate("CardPicture", "Cannot load the card picture \"%1\": %2.")
        .arg(IsolatedForLayout(path), IsolatedForLayout(cause));
}

void TellOnStandardError(const QString& message) {
    if (!message.isEmpty()) {
        std::fprintf(stderr, "pairlume: %s\n", qUtf8Printable(message));
        std::fflush(stderr);
    }
}

} // namespace

QMessageBox* MakeFatalErrorBox(const QString& message) {
    return MessageBox::Notice(QMessageBox::Critical, QStringLiteral("Pairlume"), message, nullptr);
}

void ShowFatalErrorAndExit(const QString& message) {
    TellOnStandardError(message);
    const std::unique_ptr<QMessageBox> box(MakeFatalErrorBox(message));
    box->exec();
    // The game cannot go on without its pictures. Nothing is left unsaved: the player name is
    // written the moment it is applied, and the window has waited for the write of the won games
    // and written any still unwritten before it calls this, putting what failed in the message.
    std::_Exit(EXIT_FAILURE);
}

frmMain::frmMain(const QString& appFolder, SoundOutput& soundOutput, PlayerNameSetting& nameSetting,
                 RandomSource& random, FatalErrorHandler onFatalError, BestTimesStore* bestTimes)
    : nameSetting_(nameSetting), onFatalError_(std::move(onFatalError)),
      soundPlayer_(std::make_unique<SoundPlayer>(soundOutput)),
      game_(std::make_unique<Game>(*this, *soundPlayer_, nameSetting, random,
                                   appFolder.toStdString(), texts_, *this)),
      bestTimes_(bestTimes),
      records_(bestTimes, [this](const QString& problems) { ShowRecordProblems(problems); }) {
    setWindowTitle(QStringLiteral("Form1"));
    BuildControls();
    BuildMenu();

    const std::array<int, 4>& intervals = TimerIntervals;
    const std::array<void (Game::*)(), 4> handlers = {
        &Game::Timer1_Timer, &Game::turndownTimer_Timer, &Game::elapsedTimer_Timer,
        &Game::VicDanceTimer_Timer};
    for (size_t i = 0; i < timers_.size(); ++i) {
        timers_[i] = new QTimer(this);
        timers_[i]->setTimerType(Qt::PreciseTimer);
        timers_[i]->setInterval(intervals[i]);
        const EventSource source = static_cast<GameTimer>(i) == GameTimer::VicDanceTimer
                                       ? EventSource::VictoryDance
                                       : EventSource::Clock;
        connect(timers_[i], &QTimer::timeout, this, [this, i, source, handler = handlers[i]] {
            // A timer resumed after a pause ran out the time it had left: from here on it keeps
            // its own rhythm again.
            if (timers_[i]->interval() != TimerIntervals[i]) {
                timers_[i]->setInterval(TimerIntervals[i]);
            }
            RunGameEvent(source, [this, handler] { (game_.get()->*handler)(); });
        });
    }

    // The window takes exactly the size of its board and menu bar and cannot be resized.
    adjustSize();
    WindowPlatform::MakeFixedWindow(this, sizeHint(), Qt::Window,
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

frmMain::~frmMain() {
    // A window that was never closed (the application told to quit) keeps its wins all the same;
    // with no window left to show it, what failed goes to standard error.
    if (!records_.closed()) {
        TellOnStandardError(records_.Close());
    }
    if (options_) {
        delete options_;
    }
    if (bestTimesWindow_) {
        delete bestTimesWindow_;
    }
}

void frmMain::BuildControls() {
    board_ = new ButtonGrid(this);
    board_->setFixedSize(Layout::Client);
    //: What a screen reader calls the board, which holds the focus while the won game dances.
    board_->setAccessibleName(tr("Cards"));
    board_->setAutoFillBackground(true);
    setCentralWidget(board_);

    for (int i = 0; i < CardCount; ++i) {
        auto* button = new QPushButton(board_);
        Layout::Place(button, Layout::CardRect(i));
        button->setIconSize(Layout::CardPicture);
        //: A card's name for screen readers; %1 is its number, 1 to 12, row by row.
        button->setAccessibleName(tr("Card %1").arg(i + 1));
        WindowPlatform::PressOnReturn(button);
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (paused_) {
                Resume(); // a click while paused only ends the pause
                return;
            }
            RunGameEvent(EventSource::Player,
                         [this, i] { game_->cmdButton_Click(static_cast<std::int16_t>(i)); });
        });
        cmdButton_[static_cast<size_t>(i)] = button;
        board_->AddButton(button);
    }

    const std::array<qreal, 2> statusPoints = {Layout::MessagePointSize, Layout::ClockPointSize};
    for (size_t line = 0; line < lblStatus_.size(); ++line) {
        auto* label = new QLabel(board_);
        Layout::Place(label, Layout::StatusRect(static_cast<int>(line)));
        // Player names are shown as typed, never interpreted as markup.
        label->setTextFormat(Qt::PlainText);
        label->setFont(Layout::SansFont(statusPoints[line], true));
        label->setAlignment(Layout::ScreenAlignment(label, Qt::AlignLeft | Qt::AlignTop));
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TranslucentBackground);
        // No accessible name of its own: a screen reader then reads the line's text.
        //: What a screen reader says the status lines are: the message line and the clock line.
        label->setAccessibleDescription(line == 0 ? tr("Message") : tr("Elapsed time"));
        lblStatus_[line] = label;
    }

    announcer_ = new Announcer(board_);
    // The stored best times are read once the window is first drawn, off the way to the screen.
    board_->installEventFilter(this);

    auto makeCommand = [this](const QString& caption, const QRect& rect) {
        QPushButton* button = MakeCommandButton(caption, rect, board_);
        button->setFont(Layout::SansFont(Layout::CommandPointSize, true));
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, ToQColor(Yellow));
        palette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(palette);
        return button;
    };
    //: Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.
    cmdExit_ = makeCommand(tr("Quit"), Layout::ExitRect);
    //: Button caption; it must fit a button 129 pixels wide in a 13.5 pt bold font.
    cmdNewGame_ = makeCommand(tr("New Game"), Layout::NewGameRect);
    connect(cmdExit_, &QPushButton::clicked, this, &frmMain::QuitGame);
    connect(cmdNewGame_, &QPushButton::clicked, this,
            [this] { RunGameEvent(EventSource::Player, [this] { game_->NewGame(); }); });

    // Keyboard order: the cards row by row, then Quit, then New Game (in a right-to-left layout
    // the board is mirrored, so this order reads from the right).
    QWidget* previous = cmdButton_[0];
    for (size_t i = 1; i < cmdButton_.size(); ++i) {
        setTabOrder(previous, cmdButton_[i]);
        previous = cmdButton_[i];
    }
    setTabOrder(previous, cmdExit_);
    setTabOrder(cmdExit_, cmdNewGame_);
}

void frmMain::BuildMenu() {
    //: Menu; & marks the access key.
    QMenu* menuFile = menuBar()->addMenu(tr("&File"));
    //: Menu entry; & marks the access key, which must differ from the other entries' keys.
    menuNewGame_ = menuFile->addAction(tr("&New Game"));
    //: Menu entry, checked while the game is paused; & marks the access key, which must differ
    //: from the other entries' keys (Preferences already takes P in English).
    menuPause_ = menuFile->addAction(tr("P&ause"));
    menuPause_->setCheckable(true);
    menuPause_->setEnabled(false);
    menuFile->addSeparator();
    //: Menu entry, checked while the game plays its sounds; & marks the access key, which must
    //: differ from the other entries' keys.
    menuSounds_ = menuFile->addAction(tr("&Sounds"));
    menuSounds_->setCheckable(true);
    menuSounds_->setChecked(true);
    //: Menu entry that opens the options dialog; & marks the access key.
    menuPreferences_ = menuFile->addAction(tr("&Preferences..."));
    if (bestTimes_) {
        //: Menu entry that opens the Best Times window; & marks the access key, which must
        //: differ from the other entries' keys.
        menuBestTimes_ = menuFile->addAction(tr("Best &Times..."));
        menuBestTimes_->setMenuRole(QAction::NoRole);
        connect(menuBestTimes_, &QAction::triggered, this, &frmMain::menuBestTimes_Click);
    }
    menuFile->addSeparator();
    //: Menu entry that ends the game; & marks the access key.
    menuExit_ = menuFile->addAction(tr("&Exit"));
    // Menu entries here carry access keys only; a platform menu role would move Preferences and
    // Exit elsewhere on some desktops.
    for (QAction* action : {menuNewGame_, menuPause_, menuSounds_, menuPreferences_, menuExit_}) {
        action->setMenuRole(QAction::NoRole);
    }
    connect(menuNewGame_, &QAction::triggered, this,
            [this] { RunGameEvent(EventSource::Player, [this] { game_->NewGame(); }); });
    connect(menuPreferences_, &QAction::triggered, this, &frmMain::menuPreferences_Click);
    connect(menuExit_, &QAction::triggered, this, &frmMain::QuitGame);
    connect(menuPause_, &QAction::triggered, this, [this] { paused_ ? Resume() : Pause(); });
    connect(menuSounds_, &QAction::triggered, this, &frmMain::SetSoundsOn);
    // P and the Pause key, with no modifier, do what the entry does. They are the window's keys,
    // not the entry's: the menu shows access keys only.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)}) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setAutoRepeat(false); // a key held down does not pause and resume by turns
        connect(shortcut, &QShortcut::activated, menuPause_, [this] {
            if (paused_ || CanPause()) {
                menuPause_->trigger();
            }
        });
    }
    // F10 opens the File menu at its first entry, as it opens the menus of most desktop
    // programs. It matters most with a screen reader: while one listens, Qt holds each key back
    // until the reader has answered for it, while an access key acts at once, so the Alt of a
    // quick Alt+F can reach the window after the menu has opened, and close it again. F10 is
    // one key.
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    menuKey->setAutoRepeat(false);
    connect(menuKey, &QShortcut::activated, this, [this, menuFile] {
        menuBar()->setActiveAction(menuFile->menuAction());
        menuFile->setActiveAction(menuNewGame_);
    });
}

void frmMain::UseSoundsSetting(SoundsSetting& setting) {
    soundsSetting_ = &setting;
    const bool on = setting.ReadSoundsOn();
    menuSounds_->setChecked(on);
    soundPlayer_->SetEnabled(on);
}

void frmMain::SetSoundsOn(bool on) {
    menuSounds_->setChecked(on);
    soundPlayer_->SetEnabled(on);
    if (soundsSetting_ && soundsSetting_->ReadSoundsOn() != on &&
        !soundsSetting_->WriteSoundsOn(on)) {
        qWarning("Pairlume: the sounds setting could not be stored; it lasts until the game ends.");
    }
}

bool frmMain::CanPause() const {
    const GameRecord& r = game_->record();
    return r.started && r.pairsFound < FaceCount && !fatalErrorReported_;
}

void frmMain::UpdatePauseEntry() {
    menuPause_->setEnabled(paused_ || CanPause());
    menuPause_->setChecked(paused_);
}

void frmMain::Pause() {
    if (paused_ || !CanPause()) {
        UpdatePauseEntry();
        return;
    }
    paused_ = true;
    for (size_t i = 0; i < timers_.size(); ++i) {
        QTimer* t = timers_[i];
        heldMs_[i] = t->isActive() ? std::max(0, t->remainingTime()) : -1;
        t->stop();
    }
    gameTime_.Pause();
    // Every card shows its back and can be clicked, to go on; its own state waits for the end of
    // the pause.
    QIcon back;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected, QIcon::Disabled}) {
        back.addPixmap(backPicture_, mode);
    }
    for (int card = 0; card < CardCount; ++card) {
        QPushButton* button = cmdButton_.at(static_cast<size_t>(card));
        CardState& kept = beforePause_.at(static_cast<size_t>(card));
        kept.enabled = button->isEnabled();
        kept.icon = button->icon();
        kept.description = board_->description(button);
        board_->SetButtonEnabled(button, true);
        button->setIcon(back);
        board_->SetDescription(button, DescribePicture(std::string()));
    }
    //: The line under the message while the game is paused. P is the key itself, the same in
    //: every language.
    ShowRecord(tr("Paused: press P or click a card to go on."));
    UpdatePauseEntry();
    //: What a screen reader says when the game is paused.
    Tell(tr("Paused."));
}

void frmMain::LeavePause() {
    paused_ = false;
    // Each card as it was, from what was kept of it: nothing is built or looked up again.
    for (size_t card = 0; card < beforePause_.size(); ++card) {
        QPushButton* button = cmdButton_.at(card);
        CardState& kept = beforePause_.at(card);
        board_->SetButtonEnabled(button, kept.enabled);
        button->setIcon(std::exchange(kept.icon, QIcon()));
        board_->SetDescription(button, kept.description);
    }
    // A found card the focus was moved to while paused can no longer hold it.
    if (board_->holdsFocus()) {
        if (auto found = std::find_if(cmdButton_.begin(), cmdButton_.end(),
                                      [](const QPushButton* b) { return b->isEnabled(); });
            found != cmdButton_.end()) {
            (*found)->setFocus();
        }
    }
    // Each timer goes on with the time it had left; its timeout gives it its own interval back.
    for (size_t i = 0; i < timers_.size(); ++i) {
        if (heldMs_[i] >= 0) {
            timers_[i]->start(heldMs_[i]);
        }
    }
    gameTime_.Resume();
    ShowRecord(QString());
    UpdatePauseEntry();
}

void frmMain::Resume() {
    if (!paused_) {
        return;
    }
    LeavePause();
    //: What a screen reader says when the game goes on after a pause.
    Tell(tr("Resumed."));
}

void frmMain::Load() {
    WindowPlatform::CentreOnScreen(this);
    RunGameEvent(EventSource::Player, [this] { game_->NewGame(); });
    cmdButton_[0]->setFocus();
}

bool frmMain::IsCard(const QWidget* widget) const {
    return std::find(cmdButton_.begin(), cmdButton_.end(), widget) != cmdButton_.end();
}

void frmMain::RunGameEvent(EventSource source, const std::function<void()>& handler) {
    // Only New Game reaches here while paused: the pause ends with the game it paused.
    if (paused_) {
        LeavePause();
    }
    const auto updatePause = qScopeGuard([this] { UpdatePauseEntry(); });
    const GameNews::Point before = GameNews::PointOf(game_->record());
    const bool focusOnCard = IsCard(focusWidget());
    messageSet_.reset();
    handler();
    const GameRecord& after = game_->record();
    // The message line changes only at a new deal (the greeting) and at the win.
    const std::optional<QString> message = std::exchange(messageSet_, std::nullopt);
    if (message && after.pairsFound < FaceCount) {
        // The win disabled every card, so the board kept the focus through the dance, where keys
        // do nothing; the new deal gives it back to the first card. So it does if the player
        // tabbed on from the board during the dance.
        if (board_->holdsFocus() || (source == EventSource::VictoryDance && winTookFocus_)) {
            cmdButton_[0]->setFocus();
        }
        winTookFocus_ = false;
        ShowRecord(QString());
        Tell(dealtBefore_ ? GameNews::OfNewGame(*message) : *message);
        dealtBefore_ = true;
        records_.Dealt();
        return;
    }
    QString news = GameNews::OfCards(before, after, [this](std::int16_t card) {
        return DescribePicture(game_->record().cardFace.at(static_cast<size_t>(card)));
    });
    if (message) {
        winTookFocus_ = focusOnCard && !IsCard(focusWidget());
        news += QLatin1Char(' ') + *message;
        // A record is told after the congratulation.
        if (!recordNews_.isEmpty()) {
            news += QLatin1Char(' ') + std::exchange(recordNews_, QString());
        }
    }
    Tell(news.trimmed());
}

void frmMain::Tell(const QString& news) {
    if (news.isEmpty()) {
        return;
    }
    if (!activated_) {
        pendingNews_ = news; // the greeting, told once the window is there to be read
        return;
    }
    announcer_->Announce(news);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == board_ && event->type() == QEvent::Paint) {
        board_->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] { LoadBestTimes(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

bool frmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        // Told after the screen reader has presented the window and its focused card, so that
        // the focus does not cut the greeting short.
        QTimer::singleShot(0, this, [this] { Tell(std::exchange(pendingNews_, QString())); });
    }
    return QMainWindow::event(event);
}

void frmMain::QuitBySignal() {
    closingBySignal_ = true;
    QuitGame();
}

void frmMain::QuitGame() {
    if (options_) {
        options_->close();
    }
    if (bestTimesWindow_) {
        bestTimesWindow_->close();
    }
    close();
}

void frmMain::menuPreferences_Click() {
    if (options_) {
        WindowPlatform::BringToFront(options_);
        return;
    }
    // The dialog is a window of its own, not owned by this one: it may lie behind the game and
    // stays open if the game window is closed with its close box.
    options_ = new frmOptions(nameSetting_);
    options_->setAttribute(Qt::WA_DeleteOnClose);
    options_->Load();
}

void frmMain::menuBestTimes_Click() {
    LoadBestTimes();
    const QString player = QString::fromStdString(nameSetting_.ReadPlayerName());
    if (bestTimesWindow_) {
        bestTimesWindow_->Refresh(player, records_.lastWin());
        WindowPlatform::BringToFront(bestTimesWindow_);
        return;
    }
    // A window of its own, like the options dialog: it may lie behind the game.
    bestTimesWindow_ = new frmBestTimes(*bestTimes_, player, records_.lastWin(),
                                        [this] { records_.TellProblems(); });
    bestTimesWindow_->setAttribute(Qt::WA_DeleteOnClose);
    bestTimesWindow_->Load();
}

frmBestTimes* frmMain::bestTimesWindow() const {
    return bestTimesWindow_;
}

QMessageBox* frmMain::recordProblemBox() const {
    return recordProblemBox_;
}

void frmMain::LoadBestTimes() {
    records_.Load();
}

void frmMain::GameStarted() {
    gameTime_.Start();
}

void frmMain::GameWon(const WonGame& game) {
    if (!records_.keeps() || !gameTime_.isValid()) {
        return;
    }
    const WonGameRecord won{gameTime_.elapsed(), game.moves,
                            QString::fromStdString(game.playerName),
                            QDateTime::currentDateTimeUtc(), int{game.slips}};
    gameTime_.Invalidate();
    // What the win meant is known at once; the file is written beside the dance.
    const std::optional<RecordNews> news = records_.Won(won);
    if (!news) {
        return;
    }
    recordNews_ = RecordTexts::Notice(*news, won);
    ShowRecord(recordNews_);
    if (bestTimesWindow_) {
        bestTimesWindow_->Refresh(QString::fromStdString(nameSetting_.ReadPlayerName()),
                                  records_.lastWin());
    }
}

void frmMain::ShowRecord(const QString& notice) {
    if (!lblRecord_) {
        if (notice.isEmpty()) {
            return;
        }
        // A third line under the message, in the clock line's font, made at the first record so
        // that the board before it is exactly as it always was.
        lblRecord_ = new QLabel(board_);
        lblRecord_->setTextFormat(Qt::PlainText);
        lblRecord_->setFont(Layout::SansFont(Layout::ClockPointSize, true));
        lblRecord_->setAlignment(Layout::ScreenAlignment(lblRecord_, Qt::AlignLeft | Qt::AlignTop));
        lblRecord_->setWordWrap(true);
        lblRecord_->setAttribute(Qt::WA_TranslucentBackground);
        lblRecord_->setPalette(lblStatus_[0]->palette());
        //: What a screen reader says the line under the message is: the note of a new best time.
        lblRecord_->setAccessibleDescription(tr("Record"));
    }
    if (notice == lblRecord_->text()) {
        return;
    }
    lblRecord_->setText(notice);
    FitMessageLine();
}

void frmMain::ShowRecordProblems(const QString& text) {
    if (recordProblemBox_) {
        recordProblemBox_->setText(recordProblemBox_->text() + QStringLiteral("\n\n") + text);
        return;
    }
    // Paths and reasons come from the player's system: the box shows them as they are.
    //: The caption of the message that tells what became of the best times file.
    recordProblemBox_ = MessageBox::Notice(QMessageBox::Warning, tr("Best Times"), text, this);
    recordProblemBox_->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the game goes on while it is read.
    recordProblemBox_->setModal(false);
    recordProblemBox_->show();
}

// The last word on the won games: in a message the player must dismiss before the window goes,
// or on standard error when the system closes the game or no window is left to show it.
void frmMain::TellRecordProblemsAtClose(const QString& problems) {
    if (problems.isEmpty()) {
        return;
    }
    if (closingBySignal_ || !isVisible()) {
        TellOnStandardError(problems);
        return;
    }
    if (recordProblemBox_) {
        recordProblemBox_->close();
    }
    recordProblemBox_ = MessageBox::Notice(QMessageBox::Warning, tr("Best Times"), problems, this);
    recordProblemBox_->setAttribute(Qt::WA_DeleteOnClose);
    recordProblemBox_->exec();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A closed window must not go on playing sounds or starting games.
    for (QTimer* t : timers_) {
        t->stop();
    }
    // A game won just before the player left is on disk already, or being written: the write
    // ends first, and any game an earlier write failed to keep is tried once more.
    TellRecordProblemsAtClose(records_.Close());
    QMainWindow::closeEvent(event);
}

QPixmap frmMain::LoadPicture(const std::string& path) {
    const QString file = QString::fromStdString(path);
    CardPicture picture = LoadCardPicture(file);
    if (!picture.ok() && !fatalErrorReported_) {
        // Stop the clock and the effects first: the handler may show a box with its own event
        // loop, and no tick of this window may run underneath it.
        fatalErrorReported_ = true;
        for (QTimer* t : timers_) {
            t->stop();
        }
        // The handler may end the program at once: the won games are written first, and what
        // could not be is told with the message.
        QString message = PictureProblem(file, picture.cause);
        if (const QString problems = records_.Close(); !problems.isEmpty()) {
            message += QStringLiteral("\n\n") + problems;
        }
        onFatalError_(message);
    }
    return picture.pixmap;
}

void frmMain::ShowCardPicture(std::int16_t card) {
    const CardView& view = cards_.at(static_cast<size_t>(card));
    QPushButton* button = cmdButton_.at(static_cast<size_t>(card));
    // An explicit disabled pixmap makes a disabled card show its picture unaltered, not greyed.
    QIcon icon;
    icon.addPixmap(view.enabledPicture, QIcon::Normal);
    icon.addPixmap(view.enabledPicture, QIcon::Active);
    icon.addPixmap(view.enabledPicture, QIcon::Selected);
    icon.addPixmap(view.disabledPicture, QIcon::Disabled);
    button->setIcon(icon);
    DescribeCard(card);
}

void frmMain::DescribeCard(std::int16_t card) {
    const CardView& view = cards_.at(static_cast<size_t>(card));
    QPushButton* button = cmdButton_.at(static_cast<size_t>(card));
    if (button->isEnabled()) {
        board_->SetDescription(button, DescribePicture(view.enabledPath));
        return;
    }
    // A disabled card shows its face because its pair was found (or the back on its turn in the
    // victory dance); a screen reader would only call it unavailable.
    const QString shown = DescribePicture(view.disabledPath);
    //: A found card's description for screen readers; %1 is its face.
    board_->SetDescription(
        button, FaceOfPicturePath(view.disabledPath) == 0 ? shown : tr("%1, found").arg(shown));
}

void frmMain::SetCardPicture(std::int16_t card, const std::string& path) {
    CardView& view = cards_.at(static_cast<size_t>(card));
    view.enabledPicture = LoadPicture(path);
    view.enabledPath = path;
    if (FaceOfPicturePath(path) == 0) {
        backPicture_ = view.enabledPicture; // shown on every card while the game is paused
    }
    ShowCardPicture(card);
}

void frmMain::SetCardDisabledPicture(std::int16_t card, const std::string& path) {
    // Only the victory dance gives a found card its back; with reduced motion the faces stay
    // until the next deal.
    if (reducedMotion_ && game_->record().pairsFound >= FaceCount && FaceOfPicturePath(path) == 0) {
        return;
    }
    CardView& view = cards_.at(static_cast<size_t>(card));
    view.disabledPicture = LoadPicture(path);
    view.disabledPath = path;
    ShowCardPicture(card);
}

void frmMain::SetCardEnabled(std::int16_t card, bool enabled) {
    board_->SetButtonEnabled(cmdButton_.at(static_cast<size_t>(card)), enabled);
    DescribeCard(card);
}

void frmMain::SetStatusText(std::int16_t line, const std::string& text) {
    // A status line shows two lines at most, wrapped at word boundaries and clipped below: no
    // more than a couple of hundred characters can ever be seen. A name of megabytes from a damaged
    // settings file would otherwise cost the label a second at every repaint, and every flash
    // repaints it.
    QString shown = QString::fromStdString(text);
    if (shown.size() > MaxStatusCharacters) {
        shown.truncate(MaxStatusCharacters);
        shown.append(QChar(0x2026)); // an ellipsis, for a screen reader
    }
    lblStatus_.at(static_cast<size_t>(line))->setText(shown);
    if (line == 0) {
        FitMessageLine();
        messageSet_ = shown;
    }
}

void frmMain::FitMessageLine() {
    // The design gives the message line the height of one line of its font. A greeting with a
    // long name wraps, and in a font with tall lines (Noto Sans, or a CJK font) its second line
    // would be cut through. The line then grows upwards into the gap below the cards, keeping its
    // bottom: a text of one line stays exactly where it always stood.
    QLabel* label = lblStatus_[0];
    const QRect design = Layout::StatusRect(0);
    const int highest = Layout::CardRect(CardCount - 1).bottom() + 1 + Layout::MessageGap;
    const auto heightOf = [&design](const QLabel* shown) {
        return shown->fontMetrics()
            .boundingRect(QRect(0, 0, design.width(), INT_MAX), Qt::TextWordWrap, shown->text())
            .height();
    };
    const int needed = heightOf(label);
    const auto place = [&](int bottom) {
        const int top = std::max(highest, std::min(design.top(), bottom + 1 - needed));
        Layout::Place(label, QRect(QPoint(design.left(), top), QPoint(design.right(), bottom)));
    };
    // A record's notice goes under the message, which keeps its place when it takes one line.
    // Under a message of two lines in a font with tall lines no room is left; the notice then
    // stays off the screen, and the screen reader and the Best Times window still tell it.
    if (!lblRecord_ || lblRecord_->text().isEmpty()) {
        if (lblRecord_) {
            lblRecord_->hide();
        }
        place(design.bottom());
        return;
    }
    const int noticeHeight = std::max(heightOf(lblRecord_), lblRecord_->fontMetrics().height());
    const int messageBottom = design.bottom() - noticeHeight;
    const bool fits =
        std::max(highest, std::min(design.top(), messageBottom + 1 - needed)) + needed <=
        messageBottom + 1;
    lblRecord_->setVisible(fits);
    place(fits ? messageBottom : design.bottom());
    Layout::Place(lblRecord_,
                  QRect(design.left(), messageBottom + 1, design.width(), noticeHeight));
}

void frmMain::SetStatusColor(std::int16_t line, Color color) {
    statusColor_.at(static_cast<size_t>(line)) = color;
    ShowColors();
}

void frmMain::SetBoardColor(Color color) {
    boardColor_ = color;
    ShowColors();
}

void frmMain::SetReducedMotion(bool reduced) {
    reducedMotion_ = reduced;
    ShowColors();
}

void frmMain::ShowColors() {
    // Blue with yellow lines is the window at rest, before and after every flash.
    const Color board = reducedMotion_ ? Blue : boardColor_;
    QPalette boardPalette = board_->palette();
    boardPalette.setColor(QPalette::Window, ToQColor(board));
    board_->setPalette(boardPalette);
    for (size_t line = 0; line < lblStatus_.size(); ++line) {
        QPalette palette = lblStatus_.at(line)->palette();
        palette.setColor(QPalette::WindowText,
                         ToQColor(reducedMotion_ ? Yellow : statusColor_.at(line)));
        lblStatus_.at(line)->setPalette(palette);
        if (line == 0 && lblRecord_) {
            lblRecord_->setPalette(palette); // the notice flashes with the message it belongs to
        }
    }
}

Color frmMain::GetBoardColor() const {
    return boardColor_;
}

void frmMain::SetWindowCaption(const std::string& text) {
    setWindowTitle(QString::fromStdString(text));
}

void frmMain::SetTimerEnabled(GameTimer which, bool enabled) {
    QTimer* t = timer(which);
    // Enabling a running timer keeps its rhythm: restarting the clock at every first card of a
    // turn could keep a quick player's clock from ever ticking.
    if (enabled && !t->isActive()) {
        t->setInterval(TimerIntervals.at(static_cast<size_t>(which)));
        t->start();
    } else if (!enabled) {
        t->stop();
    }
}

} // namespace pairlume
