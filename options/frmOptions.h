// The options dialog: the player name, the About text and the maker's link.
#pragma once

#include "game/Ports.h"
#include "options/modMain.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QRadioButton;

namespace pairlume {

using LinkOpener = std::function<bool(const QUrl&)>;

// A label that acts as a link: a left click released over it calls onClick. It takes no focus
// and keeps the ordinary arrow pointer.
class ClickableLabel final : public QLabel {
public:
    explicit ClickableLabel(QWidget* parent);
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

class frmOptions final : public QDialog {
    Q_OBJECT

public:
    static constexpr int PlayerOptionCount = 4;
    static constexpr int OtherOption = 3;

    explicit frmOptions(PlayerNameSetting& nameSetting, LinkOpener openLink = OpenWithShell,
                        QWidget* parent = nullptr);

    // The dialog's load steps: captions, centring, the stored name, the About text; then it is
    // shown and the option that shows the current name is selected.
    void Load();

    // The name the dialog holds, which Apply stores.
    const QString& playerName() const { return playerName_; }

    // Controls, for tests and accessibility tooling.
    QWidget* picOptions() const { return picOptions_; }
    QGroupBox* fraSample1() const { return fraSample1_; }
    QGroupBox* fraAbout() const { return fraAbout_; }
    QRadioButton* optPlayer(int index) const { return optPlayer_.at(static_cast<size_t>(index)); }
    QLineEdit* txOtherPlayerName() const { return txOtherPlayerName_; }
    QLabel* lblAbout() const { return lblAbout_; }
    QLabel* lblSendToQuilsoft() const { return lblSendToQuilsoft_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdApply() const { return cmdApply_; }
    // The message that the last Apply or OK could not store the name, while it is shown.
    QMessageBox* unsavedNameBox() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FitOptionCaptions();
    void FitAboutText();
    void ShowPlayerChoice();
    void FillOtherName(const QString& name);
    void SetOptionTabStop(int selected);
    void optPlayer_Click(int index);
    bool cmdApply_Click();
    void ShowUnsavedName(const QString& problem);
    void cmdOK_Click();
    void lblSendToQuilsoft_Click();

    PlayerNameSetting& nameSetting_;
    LinkOpener openLink_;
    QString playerName_;

    QWidget* picOptions_ = nullptr;
    QGroupBox* fraSample1_ = nullptr;
    QGroupBox* fraAbout_ = nullptr;
    std::array<QRadioButton*, PlayerOptionCount> optPlayer_{};
    QButtonGroup* playerGroup_ = nullptr;
    QLineEdit* txOtherPlayerName_ = nullptr;
    QLabel* lblAbout_ = nullptr;
    ClickableLabel* lblSendToQuilsoft_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPointer<QMessageBox> unsavedBox_;
};

} // namespace pairlume
