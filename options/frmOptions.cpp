// The options dialog.
#include "options/frmOptions.h"

#include "desktop/CommandButton.h"
#include "desktop/FormLayout.h"
#include "desktop/LineEditAccessible.h"
#include "desktop/MessageBox.h"
#include "desktop/WindowPlatform.h"
#include "game/Constants.h"
#include "options/PlayerNameStore.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <climits>

namespace pairlume {

namespace {

using Layout::Px;
using Layout::TwipRect;

constexpr QSize ClientSize{Px(6000), Px(4530)};
constexpr qreal TextPointSize = 8.25;

constexpr std::array<const char*, 3> PresetNames = {"Tav", "Quenna", "Birro"};

QString AboutText() {
    const QString title =
        QString::fromUtf8(AppTitle.data(), static_cast<qsizetype>(AppTitle.size()));
    //: The About text; %1 is the game's name, Pairlume, %2 its major version number. The
    //: label is 329 pixels wide and wraps at word boundaries; the text must fit in four lines
    //: of an 8.25 pt font, the empty line included.
    return frmOptions::tr("%1 Version %2.  Find the six pairs of matching cards in as few seconds "
                          "as you can.\n\n%1 is free software, released under the MIT License.")
        .arg(title)
        .arg(AppMajor);
}

bool IsArrowKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        event->accept();
        // Like a button: moving off the label before letting go cancels the click.
        if (rect().contains(event->position().toPoint()) && onClick) {
            onClick();
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

frmOptions::frmOptions(PlayerNameSetting& nameSetting, LinkOpener openLink, QWidget* parent)
    : QDialog(parent), nameSetting_(nameSetting), openLink_(std::move(openLink)) {
    //: The options dialog's caption.
    setWindowTitle(tr("Options"));
    // A fixed border with only a close box. The dialog is an ordinary window of its own, not a
    // transient one: window managers keep a transient dialog above the program's other windows.
    WindowPlatform::MakeFixedWindow(this, ClientSize, Qt::Window, Qt::WindowCloseButtonHint);
    setFont(Layout::SansFont(TextPointSize));
    BuildControls();
    // The dialog opens with OK focused; an "Other" name moves the focus to the text box in Load.
    cmdOK_->setFocus();
}

void frmOptions::BuildControls() {
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::NoFrame);
    Layout::Place(panel, TwipRect(90, 120, 5685, 3780));
    picOptions_ = panel;

    //: Frame around the choice of the player's name.
    fraSample1_ = new QGroupBox(tr("Player Name"), picOptions_);
    Layout::Place(fraSample1_, TwipRect(240, 240, 5175, 1755));

    constexpr std::array<QRect, PlayerOptionCount> optionRects = {
        TwipRect(240, 240, 855, 495), TwipRect(1320, 240, 855, 495), TwipRect(2400, 240, 1215, 495),
        TwipRect(240, 600, 1215, 495)};
    playerGroup_ = new QButtonGroup(this);
    playerGroup_->setExclusive(true);
    for (int i = 0; i < PlayerOptionCount; ++i) {
        auto* option = new QRadioButton(fraSample1_);
        Layout::Place(option, optionRects.at(static_cast<size_t>(i)));
        option->installEventFilter(this);
        playerGroup_->addButton(option, i);
        optPlayer_.at(static_cast<size_t>(i)) = option;
    }
    //: The option for a name of the player's own, typed into the text box below it.
    optPlayer_[OtherOption]->setText(tr("Other"));
    // Only a change of selection runs the handler: clicking the selected option again does not.
    connect(playerGroup_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            SetOptionTabStop(id);
            optPlayer_Click(id);
        }
    });

    //: Frame around the version and licence text.
    fraAbout_ = new QGroupBox(tr("About"), picOptions_);
    Layout::Place(fraAbout_, TwipRect(240, 2160, 5175, 1455));

    lblAbout_ = new QLabel(fraAbout_);
    Layout::Place(lblAbout_, TwipRect(120, 240, 4935, 855));
    lblAbout_->setTextFormat(Qt::PlainText);
    lblAbout_->setAlignment(Layout::ScreenAlignment(lblAbout_, Qt::AlignLeft | Qt::AlignTop));
    lblAbout_->setWordWrap(true);

    lblSendToQuilsoft_ = new ClickableLabel(fraAbout_);
    Layout::Place(lblSendToQuilsoft_, TwipRect(120, 1080, 4935, 255));
    lblSendToQuilsoft_->setTextFormat(Qt::PlainText);
    //: The link to the maker's web page: the maker's name, usually left as it is.
    lblSendToQuilsoft_->setText(tr("Quillop Software"));
    lblSendToQuilsoft_->setAlignment(
        Layout::ScreenAlignment(lblSendToQuilsoft_, Qt::AlignRight | Qt::AlignTop));
    QFont linkFont = Layout::SansFont(TextPointSize);
    linkFont.setUnderline(true);
    lblSendToQuilsoft_->setFont(linkFont);
    QPalette linkPalette = lblSendToQuilsoft_->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    lblSendToQuilsoft_->setPalette(linkPalette);
    //: What a screen reader says of the link to the maker's web page.
    lblSendToQuilsoft_->setAccessibleName(tr("Quillop Software web page"));
    lblSendToQuilsoft_->onClick = [this] { lblSendToQuilsoft_Click(); };

    // The text box belongs to the dialog, not the frame it appears in, so it must stand in front
    // of the panel.
    txOtherPlayerName_ = new QLineEdit(this);
    Layout::Place(txOtherPlayerName_, TwipRect(600, 1440, 2655, 375));
    // As long a name as the game keeps: a longer one would be read back as damage.
    txOtherPlayerName_->setMaxLength(static_cast<int>(PlayerNameStore::MaxNameLength));
    //: What a screen reader says of the text box for a name of the player's own.
    txOtherPlayerName_->setAccessibleName(tr("Custom player name"));
    ReadInFullByScreenReaders(txOtherPlayerName_);
    txOtherPlayerName_->raise();

    auto makeCommand = [this](const QString& caption, int left) {
        return MakeCommandButton(caption, TwipRect(left, 4095, 1095, 375), this);
    };
    //: Button: store the name and close the dialog. At most 73 pixels wide in 8.25 pt.
    cmdOK_ = makeCommand(tr("OK"), 2370);
    //: Button: close the dialog without storing anything. At most 73 pixels wide in 8.25 pt.
    cmdCancel_ = makeCommand(tr("Cancel"), 3600);
    //: Button: store the name and keep the dialog open. At most 73 pixels wide in 8.25 pt.
    cmdApply_ = makeCommand(tr("Apply"), 4800);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdApply_, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);

    // Keyboard order. The four options form one radio group: only the selected option is a Tab
    // stop (see SetOptionTabStop), and the arrow keys move the selection within the group. So Tab
    // walks OK, Cancel, Apply, then the selected option if it is Quenna or Tav, the text box when
    // it is enabled, then the selected option if it is Birro or "Other", and back to OK.
    setTabOrder(cmdOK_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdApply_);
    setTabOrder(cmdApply_, optPlayer_[1]);
    setTabOrder(optPlayer_[1], optPlayer_[0]);
    setTabOrder(optPlayer_[0], txOtherPlayerName_);
    setTabOrder(txOtherPlayerName_, optPlayer_[2]);
    setTabOrder(optPlayer_[2], optPlayer_[3]);
}

void frmOptions::Load() {
    for (size_t i = 0; i < PresetNames.size(); ++i) {
        optPlayer_.at(i)->setText(QString::fromUtf8(PresetNames.at(i)));
    }
    FitOptionCaptions();
    for (QGroupBox* frame : {fraSample1_, fraAbout_}) {
        Layout::KeepInsideFrame(frame);
    }
    WindowPlatform::CentreOnScreen(this);
    playerName_ = QString::fromStdString(nameSetting_.ReadPlayerName());
    lblAbout_->setText(AboutText());
    FitAboutText();
    show();
    ShowPlayerChoice();
}

void frmOptions::FitOptionCaptions() {
    // The design's widths suit a narrow system font; with a wider one a name such as "Quenna"
    // would be cut short. An option then grows towards the end of its line (to the right, or to
    // the left in a right-to-left layout), never past the start of the next option on its row or
    // the frame's inner margin. Worked out in the design's left-to-right coordinates.
    std::array<QRect, PlayerOptionCount> design{};
    for (size_t i = 0; i < optPlayer_.size(); ++i) {
        design.at(i) = Layout::Mirrored(fraSample1_, optPlayer_.at(i)->geometry());
    }
    const int frameEnd = fraSample1_->width() - design[0].x();
    const std::array<int, PlayerOptionCount> endLimits = {design[1].x(), design[2].x(), frameEnd,
                                                          frameEnd};
    for (size_t i = 0; i < optPlayer_.size(); ++i) {
        QRadioButton* option = optPlayer_.at(i);
        QRect& rect = design.at(i);
        const int needed = option->sizeHint().width();
        if (needed > rect.width()) {
            rect.setWidth(std::min(needed, endLimits.at(i) - rect.x()));
            Layout::Place(option, rect);
        }
    }
}

void frmOptions::FitAboutText() {
    // The About text takes four lines. In a font with tall lines (Noto Sans: 60 pixels at
    // 8.25 pt) they overflow the designed label, whose top the frame's title has pushed down.
    // The label then takes the frame's room down to the link, which keeps one line below it, and
    // where the frame is still short of that the frame grows down into the free space of the
    // panel below it. The link's own line may be taller than designed too, where its Latin name
    // is drawn in a fallback font with taller lines than the desktop's (Noto Sans Devanagari or
    // Bengali: 16 pixels for 14); it then grows the same way. The font stays the size asked for.
    const QFontMetrics metrics(lblAbout_->font());
    const int aboutHeight = metrics
                                .boundingRect(QRect(0, 0, lblAbout_->width(), INT_MAX),
                                              Qt::TextWordWrap, lblAbout_->text())
                                .height();
    const QFontMetrics linkMetrics = lblSendToQuilsoft_->fontMetrics();
    const int linkHeight = std::max(linkMetrics.height(),
                                    linkMetrics.boundingRect(lblSendToQuilsoft_->text()).height());
    const bool aboutFits = lblAbout_->y() + aboutHeight <= lblSendToQuilsoft_->y();
    if (aboutFits && linkHeight <= lblSendToQuilsoft_->height()) {
        return;
    }
    const int linkTop = aboutFits ? lblSendToQuilsoft_->y() : lblAbout_->y() + aboutHeight;
    const int shortBy = linkTop + linkHeight - (fraAbout_->contentsRect().bottom() + 1);
    if (shortBy > 0) {
        const int room = picOptions_->height() - (fraAbout_->geometry().bottom() + 1);
        fraAbout_->resize(fraAbout_->width(), fraAbout_->height() + std::min(shortBy, room));
    }
    if (!aboutFits) {
        lblAbout_->resize(lblAbout_->width(), aboutHeight);
    }
    lblSendToQuilsoft_->setGeometry(lblSendToQuilsoft_->x(), linkTop, lblSendToQuilsoft_->width(),
                                    linkHeight);
}

void frmOptions::ShowPlayerChoice() {
    for (int i = 0; i < PlayerOptionCount; ++i) {
        QRadioButton* option = optPlayer_.at(static_cast<size_t>(i));
        if (playerName_ == option->text()) {
            option->setChecked(true);
            return;
        }
        // The group refuses to clear its selected option; selecting another one below clears it.
        option->setChecked(false);
        if (i == OtherOption) {
            option->setChecked(true);
            FillOtherName(playerName_);
        }
    }
}

void frmOptions::FillOtherName(const QString& name) {
    txOtherPlayerName_->setText(name);
    // The name is selected, so that typing replaces it, with the cursor at its start.
    txOtherPlayerName_->setSelection(static_cast<int>(name.size()), -static_cast<int>(name.size()));
}

void frmOptions::optPlayer_Click(int index) {
    if (index == OtherOption) {
        txOtherPlayerName_->setEnabled(true);
        FillOtherName(playerName_);
        // The focus leaves the option at once, so a screen reader never reads it as selected;
        // the box it lands on says so.
        //: Read by screen readers with the "Other" name box when the "Other" option is selected.
        txOtherPlayerName_->setAccessibleDescription(tr("Other selected"));
        txOtherPlayerName_->setFocus();
        return;
    }
    playerName_ = optPlayer_.at(static_cast<size_t>(index))->text();
    // The typed text stays, so choosing "Other" again shows the current name, not the old text.
    txOtherPlayerName_->setEnabled(false);
    txOtherPlayerName_->setAccessibleDescription(QString());
}

bool frmOptions::cmdApply_Click() {
    if (txOtherPlayerName_->isEnabledTo(this)) {
        playerName_ = txOtherPlayerName_->text();
    }
    const NameWriteOutcome outcome = nameSetting_.WritePlayerName(playerName_.toStdString());
    if (!outcome.stored) {
        ShowUnsavedName(QString::fromStdString(outcome.problem));
    }
    return outcome.stored;
}

void frmOptions::cmdOK_Click() {
    // A name that could not be stored keeps the dialog open, so that the player knows and can
    // try again once the cause is mended, or cancel.
    if (cmdApply_Click()) {
        close();
    }
}

QMessageBox* frmOptions::unsavedNameBox() const {
    return unsavedBox_;
}

void frmOptions::ShowUnsavedName(const QString& problem) {
    if (unsavedBox_) {
        unsavedBox_->close();
    }
    //: Shown when the name could not be stored; the reason follows on the next lines.
    const QString text = tr("Your name could not be saved.") + QStringLiteral("\n\n") + problem;
    // The path comes from the player's environment: the box shows it as it is, never as markup.
    unsavedBox_ = MessageBox::Notice(QMessageBox::Warning, windowTitle(), text, this);
    unsavedBox_->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to this dialog only: the game goes on meanwhile.
    unsavedBox_->open();
}

void frmOptions::lblSendToQuilsoft_Click() {
    // The browser opens on its own; whether it could be started changes nothing here.
    if (openLink_) {
        openLink_(MakerWebAddress());
    }
}

void frmOptions::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel)) {
        cmdCancel_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOptions::SetOptionTabStop(int selected) {
    // Qt would make whichever option last had the focus the group's Tab stop, and until then every
    // option; Tab should reach the group at its selected option.
    for (int i = 0; i < PlayerOptionCount; ++i) {
        optPlayer_.at(static_cast<size_t>(i))
            ->setFocusPolicy(i == selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    const auto it = std::find(optPlayer_.begin(), optPlayer_.end(), watched);
    if (it == optPlayer_.end() || !IsArrowKey(key)) {
        return QDialog::eventFilter(watched, event);
    }
    // The arrow keys step through the options in reading order, round at the ends. Qt's own
    // arrow keys go by distance on screen, and with the rows this close Right from Tav would
    // land on "Other".
    const int current = static_cast<int>(it - optPlayer_.begin());
    // In a right-to-left layout the options read from the right, so Left moves on.
    const int nextKey = isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
    const bool forward = key == nextKey || key == Qt::Key_Down;
    const int target = (current + (forward ? 1 : PlayerOptionCount - 1)) % PlayerOptionCount;
    QRadioButton* option = optPlayer_.at(static_cast<size_t>(target));
    // Focus first, then select: selecting "Other" passes the focus on to the text box.
    option->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    option->setChecked(true);
    return true;
}

} // namespace pairlume
