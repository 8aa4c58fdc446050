// The main window: twelve card buttons, two status lines, the New Game and Quit buttons, the File
// menu and the four timers, with the operations the rules perform on them.
#pragma once

#include "desktop/ButtonGrid.h"
#include "game/Game.h"
#include "game/Ports.h"
#include "options/frmOptions.h"
#include "records/BestTimes.h"
#include "records/RecordKeeper.h"
#include "window/GameClock.h"
#include "window/TranslatedTexts.h"

#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QEvent;
class QLabel;
class QMessageBox;
class QPushButton;
class QTimer;

namespace pairlume {

class Announcer;
class BestTimesStore;
class frmBestTimes;
class SoundOutput;
class SoundPlayer;
class SoundsSetting;

// Called when a card picture cannot be loaded; the game cannot go on without its pictures.
using FatalErrorHandler = std::function<void(const QString& message)>;
// Shows the message on stderr and in a message box, then ends the program with status 1.
void ShowFatalErrorAndExit(const QString& message);
// The box that ShowFatalErrorAndExit shows, without a parent; the caller owns it.
QMessageBox* MakeFatalErrorBox(const QString& message);

class frmMain final : public QMainWindow, public WindowOperations, public GameResults {
    Q_OBJECT

public:
    // bestTimes keeps the won games; without one, wins are not recorded and File offers no
    // Best Times.
    frmMain(const QString& appFolder, SoundOutput& soundOutput, PlayerNameSetting& nameSetting,
            RandomSource& random, FatalErrorHandler onFatalError = ShowFatalErrorAndExit,
            BestTimesStore* bestTimes = nullptr);
    ~frmMain() override;

    // The window's load event: centre on the screen, then start a game. Call before show().
    void Load();

    // Where the Sounds switch is kept: read now, written at every change. Call before Load().
    // Without one, sounds are on and the switch lasts as long as the window.
    void UseSoundsSetting(SoundsSetting& setting);

    // Pause: the clock, the kept time and the timers stop and the faces are hidden, while a
    // game's clock runs (from its first card to its sixth pair).
    bool CanPause() const;
    bool isPaused() const { return paused_; }
    void Pause();
    void Resume();
    // Turns the game's sounds on or off, as the File menu's Sounds entry does.
    void SetSoundsOn(bool on);

    // Window operations used by the rules.
    void SetCardPicture(std::int16_t card, const std::string& path) override;
    void SetCardDisabledPicture(std::int16_t card, const std::string& path) override;
    void SetCardEnabled(std::int16_t card, bool enabled) override;
    void SetStatusText(std::int16_t line, const std::string& text) override;
    void SetStatusColor(std::int16_t line, Color color) override;
    void SetBoardColor(Color color) override;
    Color GetBoardColor() const override;
    void SetWindowCaption(const std::string& text) override;
    void SetTimerEnabled(GameTimer timer, bool enabled) override;

    // What became of a game: its time runs on a monotonic clock from the first card to the win.
    void GameStarted() override;
    void GameWon(const WonGame& game) override;

    // With reduced motion the window stays blue with yellow lines through every flash (the rules
    // still count their toggles: GetBoardColor gives what they set), and the victory dance turns
    // no card to its back. Sounds, texts and timers are the same either way.
    void SetReducedMotion(bool reduced);
    bool reducedMotion() const { return reducedMotion_; }

    // Reads the stored best times once; called after the window is first drawn, or earlier by
    // whatever needs them first.
    void LoadBestTimes();
    // Closes the game as Quit does, for a signal from the system (a logout, a stop): what became
    // of the won games then goes to standard error, as no one may be there to read a message.
    void QuitBySignal();

    // The most of a status text a line is given: far more than its width can show.
    static constexpr qsizetype MaxStatusCharacters = 1000;

    // Controls, for tests and accessibility tooling.
    QPushButton* cmdButton(int index) const { return cmdButton_.at(static_cast<size_t>(index)); }
    QLabel* lblStatus(int line) const { return lblStatus_.at(static_cast<size_t>(line)); }
    QPushButton* cmdExit() const { return cmdExit_; }
    QPushButton* cmdNewGame() const { return cmdNewGame_; }
    QAction* menuNewGame() const { return menuNewGame_; }
    QAction* menuPreferences() const { return menuPreferences_; }
    QAction* menuBestTimes() const { return menuBestTimes_; }
    QAction* menuExit() const { return menuExit_; }
    QAction* menuPause() const { return menuPause_; }
    QAction* menuSounds() const { return menuSounds_; }
    // The time of the game running, as kept for the best times.
    GameClock& gameClock() { return gameTime_; }
    QTimer* timer(GameTimer which) const { return timers_.at(static_cast<size_t>(which)); }
    ButtonGrid* board() const { return board_; }
    frmOptions* options() const { return options_; }
    frmBestTimes* bestTimesWindow() const;
    // The note of a new record, under the message line from the win until the next deal; made at
    // the first record.
    QLabel* lblRecord() const { return lblRecord_; }
    // The message telling the player what became of the best times file, while it is shown.
    QMessageBox* recordProblemBox() const;
    Announcer* announcer() const { return announcer_; }
    const Game& game() const { return *game_; }
    const RecordKeeper& records() const { return records_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void QuitGame();
    void menuPreferences_Click();
    void menuBestTimes_Click();
    void FitMessageLine();
    void ShowRecord(const QString& notice);
    void ShowRecordProblems(const QString& problems);
    void TellRecordProblemsAtClose(const QString& problems);
    void ShowCardPicture(std::int16_t card);
    void DescribeCard(std::int16_t card);
    bool IsCard(const QWidget* widget) const;
    // Runs one event of the game, then tells a screen reader what it did. A deal that ends a
    // victory dance brings the focus back to the cards if the win had taken it off them.
    enum class EventSource { Player, Clock, VictoryDance };
    void RunGameEvent(EventSource source, const std::function<void()>& handler);
    void Tell(const QString& news);
    QPixmap LoadPicture(const std::string& path);
    void LeavePause();
    void UpdatePauseEntry();

    struct CardView {
        QPixmap enabledPicture;
        QPixmap disabledPicture;
        std::string enabledPath;
        std::string disabledPath;
    };

    PlayerNameSetting& nameSetting_;
    FatalErrorHandler onFatalError_;
    std::unique_ptr<SoundPlayer> soundPlayer_;
    TranslatedTexts texts_;
    std::unique_ptr<Game> game_;

    ButtonGrid* board_ = nullptr;
    std::array<QPushButton*, CardCount> cmdButton_{};
    std::array<CardView, CardCount> cards_{};
    std::array<QLabel*, 2> lblStatus_{};
    QPushButton* cmdExit_ = nullptr;
    QPushButton* cmdNewGame_ = nullptr;
    QAction* menuNewGame_ = nullptr;
    QAction* menuPreferences_ = nullptr;
    QAction* menuBestTimes_ = nullptr;
    QAction* menuExit_ = nullptr;
    QAction* menuPause_ = nullptr;
    QAction* menuSounds_ = nullptr;
    std::array<QTimer*, 4> timers_{};
    // The colours the rules set; with reduced motion the window shows the resting ones.
    Color boardColor_{};
    std::array<Color, 2> statusColor_{};
    bool reducedMotion_ = false;
    void ShowColors();
    QPointer<frmOptions> options_;
    bool fatalErrorReported_ = false;

    // Best times: the store, the keeper of its reads and writes, the clock of the game running,
    // the notice of a record on show, and whether a signal from the system closes the game.
    BestTimesStore* bestTimes_ = nullptr;
    RecordKeeper records_;
    GameClock gameTime_;
    QLabel* lblRecord_ = nullptr;
    QString recordNews_;
    bool closingBySignal_ = false;
    QPointer<frmBestTimes> bestTimesWindow_;
    QPointer<QMessageBox> recordProblemBox_;

    // Spoken news: the message line's text set by the running event, whether a game was dealt
    // before it, news kept until the window is first shown, and whether the win of this game
    // moved the focus off the cards.
    Announcer* announcer_ = nullptr;
    std::optional<QString> messageSet_;
    bool dealtBefore_ = false;
    bool activated_ = false;
    QString pendingNews_;
    bool winTookFocus_ = false;

    // Pause: each timer's time left at the pause (-1: it was not running), each card as it was,
    // and the card back shown on every card meanwhile.
    bool paused_ = false;
    std::array<int, 4> heldMs_{};
    struct CardState {
        bool enabled = false;
        QIcon icon;
        QString description;
    };
    std::array<CardState, CardCount> beforePause_{};
    QPixmap backPicture_;
    SoundsSetting* soundsSetting_ = nullptr;
};

} // namespace pairlume
