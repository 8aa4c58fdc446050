// The options dialog against the real settings file: what it shows for each stored name, what
// Apply, OK, Cancel and the keyboard do, its layout and link, and how it works with the main
// window.
#include "LayoutChecks.h"
#include "QtFixtures.h"
#include "ScopedEnvironment.h"
#include "desktop/ScreenReaders.h"
#include "options/PlayerNameStore.h"
#include "options/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cerrno>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <vector>

namespace pairlume::testing {
namespace {

constexpr int WaitMs = 10000;
const QString NameKey = QStringLiteral("Settings/PlayerName");

// The name as the file holds it; nothing when the key is absent.
std::optional<QString> StoredName() {
    QSettings settings = GameSettingsFile();
    settings.sync();
    const QVariant value = settings.value(NameKey);
    if (!value.isValid()) {
        return std::nullopt;
    }
    return value.toString();
}

void ClearSettings() {
    QSettings settings = GameSettingsFile();
    settings.clear();
    settings.sync();
}

void StoreName(const std::optional<QString>& name) {
    ClearSettings();
    if (name) {
        EXPECT_TRUE(PlayerNameStore().WritePlayerName(name->toStdString()).stored);
    }
}

void TypeInto(QLineEdit* box, const QString& text) {
    box->clear();
    QTest::keyClicks(box, text);
}

// Waits for the dialog's window to be active, so focus checks see real keyboard focus.
void WaitActive(QWidget* window) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window, WaitMs));
}

class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override {
        delete dialog;
        ClearSettings();
    }

    // Opens the dialog the way the main window does.
    frmOptions* Open() {
        delete dialog;
        dialog = new frmOptions(store, [this](const QUrl& address) {
            opened.push_back(address);
            return true;
        });
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->Load();
        WaitActive(dialog);
        return dialog;
    }

    // True once the dialog has closed and been deleted.
    bool WaitGone() {
        return QTest::qWaitFor([this] { return dialog.isNull(); }, WaitMs);
    }

    int Checked() const { return dialog->optPlayer(0)->group()->checkedId(); }

    PlayerNameStore store;
    QPointer<frmOptions> dialog;
    std::vector<QUrl> opened;
};

// What an opening shows for each stored name.
struct OpeningCase {
    const char* label;
    std::optional<QString> stored;
    int checked;
    QString boxText; // the text box is enabled, with this text and the focus, only for "Other"
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.label;
}

class OptionsOpeningTest : public OptionsDialogTest,
                           public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OptionsOpeningTest, SelectsTheOptionThatShowsTheStoredName) {
    const OpeningCase& c = GetParam();
    StoreName(c.stored);
    Open();

    EXPECT_EQ(Checked(), c.checked);
    EXPECT_EQ(dialog->playerName(), c.stored.value_or(QStringLiteral("Tav")));
    const bool other = c.checked == frmOptions::OtherOption;
    EXPECT_EQ(dialog->txOtherPlayerName()->isEnabled(), other);
    EXPECT_EQ(dialog->txOtherPlayerName()->text(), c.boxText);
    EXPECT_EQ(dialog->txOtherPlayerName()->displayText(), c.boxText);
    QWidget* expectedFocus = other ? static_cast<QWidget*>(dialog->txOtherPlayerName())
                                   : static_cast<QWidget*>(dialog->cmdOK());
    EXPECT_EQ(QApplication::focusWidget(), expectedFocus);
    // Opening writes nothing.
    EXPECT_EQ(StoredName(), c.stored);
}

const QString LongName(PlayerNameStore::MaxNameLength, QLatin1Char('a'));

INSTANTIATE_TEST_SUITE_P(
    Stored, OptionsOpeningTest,
    ::testing::Values(
        OpeningCase{"NothingStored", std::nullopt, 0, {}},
        OpeningCase{"Tav", QStringLiteral("Tav"), 0, {}},
        OpeningCase{"Quenna", QStringLiteral("Quenna"), 1, {}},
        OpeningCase{"Birro", QStringLiteral("Birro"), 2, {}},
        OpeningCase{"NoPreset", QStringLiteral("Zed"), 3, QStringLiteral("Zed")},
        OpeningCase{"PresetInOtherCase", QStringLiteral("quenna"), 3, QStringLiteral("quenna")},
        OpeningCase{"PresetWithSpace", QStringLiteral("Tav "), 3, QStringLiteral("Tav ")},
        OpeningCase{"TheWordOther", QStringLiteral("Other"), 3, QStringLiteral("Other")},
        OpeningCase{"Empty", QString(), 3, QString()},
        OpeningCase{"Markup", QStringLiteral("<b>x</b>"), 3, QStringLiteral("<b>x</b>")},
        OpeningCase{"NonAscii", QStringLiteral("Zoë 李"), 3, QStringLiteral("Zoë 李")},
        OpeningCase{"Long", LongName, 3, LongName}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return p.param.label; });

TEST_F(OptionsDialogTest, ChoosingOtherShowsTheCurrentNameInTheFocusedBox) {
    StoreName(QStringLiteral("Quenna"));
    Open();
    QTest::mouseClick(dialog->optPlayer(3), Qt::LeftButton);
    EXPECT_EQ(Checked(), 3);
    EXPECT_TRUE(dialog->txOtherPlayerName()->isEnabled());
    EXPECT_EQ(dialog->txOtherPlayerName()->text(), QStringLiteral("Quenna"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->txOtherPlayerName());
    // For a screen reader: the whole name selected with the cursor at its start, and the box
    // says that "Other" is selected, which the option itself never gets to say.
    EXPECT_EQ(dialog->txOtherPlayerName()->selectedText(), QStringLiteral("Quenna"));
    EXPECT_EQ(dialog->txOtherPlayerName()->cursorPosition(), 0);
    EXPECT_EQ(dialog->txOtherPlayerName()->accessibleDescription(),
              QStringLiteral("Other selected"));
    QTest::mouseClick(dialog->optPlayer(0), Qt::LeftButton);
    EXPECT_EQ(dialog->txOtherPlayerName()->accessibleDescription(), QString());
}

// A stored name, the dialog opened over it, what the player does, and what then stands in the
// file and in the dialog.
struct Step {
    enum Kind { Choose, Type, SetText, Apply, OK, Reopen } kind;
    int option = 0; // Choose: the option clicked
    QString text;   // Type: typed into the emptied box; SetText: set whole
};

struct ActCase {
    const char* label;
    std::optional<QString> stored;
    std::vector<Step> steps;
    // What the file holds after the steps.
    std::optional<QString> storedAfter;
    // The dialog after the steps; a closed dialog (OK) shows nothing.
    bool open;
    int checked;
    bool boxEnabled;
    QString boxText;
    QString name; // the dialog's name: a chosen option's at once, the box's at Apply or OK
};

void PrintTo(const ActCase& c, std::ostream* os) {
    *os << c.label;
}

class OptionsActTest : public OptionsDialogTest, public ::testing::WithParamInterface<ActCase> {
protected:
    void Do(const Step& step) {
        switch (step.kind) {
        case Step::Choose:
            QTest::mouseClick(dialog->optPlayer(step.option), Qt::LeftButton);
            break;
        case Step::Type:
            TypeInto(dialog->txOtherPlayerName(), step.text);
            break;
        case Step::SetText:
            dialog->txOtherPlayerName()->setText(step.text);
            break;
        case Step::Apply:
            QTest::mouseClick(dialog->cmdApply(), Qt::LeftButton);
            break;
        case Step::OK:
            QTest::mouseClick(dialog->cmdOK(), Qt::LeftButton);
            ASSERT_TRUE(WaitGone());
            break;
        case Step::Reopen:
            Open();
            break;
        }
    }
};

TEST_P(OptionsActTest, StoresAndShowsWhatThePlayerDid) {
    const ActCase& c = GetParam();
    StoreName(c.stored);
    Open();
    for (const Step& step : c.steps) {
        Do(step);
    }
    EXPECT_EQ(StoredName(), c.storedAfter);
    if (c.storedAfter) {
        EXPECT_EQ(store.ReadPlayerName(), c.storedAfter->toStdString());
    }
    ASSERT_EQ(!dialog.isNull(), c.open);
    if (c.open) {
        EXPECT_EQ(dialog->playerName(), c.name);
        EXPECT_EQ(Checked(), c.checked);
        EXPECT_EQ(dialog->txOtherPlayerName()->isEnabled(), c.boxEnabled);
        EXPECT_EQ(dialog->txOtherPlayerName()->text(), c.boxText);
    }
}

const QString Zed = QStringLiteral("Zed");
const QString Mona = QStringLiteral("Mona");
const QString Birro = QStringLiteral("Birro");
// A name of any script, as long as the box takes, goes to the file whole.
const QString LongScriptName =
    QStringLiteral("Zoë 李 ") +
    QString(static_cast<qsizetype>(PlayerNameStore::MaxNameLength) - 6, QLatin1Char('b'));

INSTANTIATE_TEST_SUITE_P(
    Acts, OptionsActTest,
    ::testing::Values(
        ActCase{"ClickingTheSelectedOtherAgainKeepsTheTypedText",
                Zed,
                {{Step::Type, 0, Mona}, {Step::Choose, 3, {}}},
                Zed,
                true,
                3,
                true,
                Mona,
                Zed},
        ActCase{"APresetChosenAfterTypingDisablesTheBoxKeepingItsText",
                Zed,
                {{Step::Type, 0, Mona}, {Step::Choose, 2, {}}},
                Zed,
                true,
                2,
                false,
                Mona,
                Birro},
        ActCase{"APresetChosenAfterTypingIsWhatApplyStores",
                Zed,
                {{Step::Type, 0, Mona}, {Step::Choose, 2, {}}, {Step::Apply, 0, {}}},
                Birro,
                true,
                2,
                false,
                Mona,
                Birro},
        // Back to Other after Apply: the box shows the dialog's name, not the old typed text.
        ActCase{"OtherAfterApplyShowsTheAppliedName",
                Zed,
                {{Step::Type, 0, Mona},
                 {Step::Choose, 2, {}},
                 {Step::Apply, 0, {}},
                 {Step::Choose, 3, {}}},
                Birro,
                true,
                3,
                true,
                Birro,
                Birro},
        ActCase{"OtherShowsTheDefaultName",
                std::nullopt,
                {{Step::Choose, 3, {}}},
                std::nullopt,
                true,
                3,
                true,
                QStringLiteral("Tav"),
                QStringLiteral("Tav")},
        ActCase{"ApplyStoresAnEmptyBox",
                std::nullopt,
                {{Step::Choose, 3, {}}, {Step::SetText, 0, QString()}, {Step::Apply, 0, {}}},
                QString(),
                true,
                3,
                true,
                QString(),
                QString()},
        ActCase{"ApplyStoresALongNameInAnyScriptWhole",
                std::nullopt,
                {{Step::Choose, 3, {}}, {Step::SetText, 0, LongScriptName}, {Step::Apply, 0, {}}},
                LongScriptName,
                true,
                3,
                true,
                LongScriptName,
                LongScriptName},
        ActCase{"TypingStoresNothing", Zed, {{Step::Type, 0, Mona}}, Zed, true, 3, true, Mona, Zed},
        ActCase{"OKStoresTheTypedNameAndCloses",
                Zed,
                {{Step::Type, 0, Mona}, {Step::OK, 0, {}}},
                Mona,
                false,
                0,
                false,
                {},
                QString()},
        ActCase{"APresetTypedIntoTheBoxIsSelectedAtTheNextOpening",
                std::nullopt,
                {{Step::Choose, 3, {}},
                 {Step::Type, 0, Birro},
                 {Step::OK, 0, {}},
                 {Step::Reopen, 0, {}}},
                Birro,
                true,
                2,
                false,
                QString(),
                Birro}),
    [](const ::testing::TestParamInfo<ActCase>& p) { return p.param.label; });

// Return and keypad Enter press the focused push button; in the name box or on an option button
// they press nothing, for no button is the default.
TEST_F(OptionsDialogTest, ReturnPressesOnlyTheFocusedButton) {
    struct Case {
        const char* name;
        QPushButton* (frmOptions::*button)() const;
        Qt::KeyboardModifiers modifiers;
        bool closes;
        std::optional<QString> stored;
    };
    const std::vector<Case> cases = {
        {"ReturnOnApply", &frmOptions::cmdApply, Qt::NoModifier, false, QStringLiteral("Zed")},
        {"EnterOnApply", &frmOptions::cmdApply, Qt::KeypadModifier, false, QStringLiteral("Zed")},
        {"ReturnOnOK", &frmOptions::cmdOK, Qt::NoModifier, true, QStringLiteral("Zed")},
        {"EnterOnCancel", &frmOptions::cmdCancel, Qt::KeypadModifier, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSettings();
        Open();
        QTest::mouseClick(dialog->optPlayer(3), Qt::LeftButton);
        TypeInto(dialog->txOtherPlayerName(), QStringLiteral("Zed"));
        for (QPushButton* button : {dialog->cmdOK(), dialog->cmdCancel(), dialog->cmdApply()}) {
            EXPECT_FALSE(button->isDefault() || button->autoDefault());
        }
        // Nothing from the name box or an option button.
        QTest::keyClick(dialog->txOtherPlayerName(), Qt::Key_Return);
        QTest::keyClick(dialog->txOtherPlayerName(), Qt::Key_Enter, Qt::KeypadModifier);
        dialog->optPlayer(3)->setFocus();
        QTest::keyClick(dialog->optPlayer(3), Qt::Key_Return);
        ASSERT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(StoredName(), std::nullopt);

        QPushButton* button = (dialog.data()->*c.button)();
        button->setFocus();
        const Qt::Key key = c.modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
        QTest::keyClick(button, key, c.modifiers);
        if (c.closes) {
            EXPECT_TRUE(WaitGone());
        } else {
            EXPECT_TRUE(dialog->isVisible());
        }
        EXPECT_EQ(StoredName(), c.stored);
    }
}

// Every way of leaving without OK.
enum class Dismiss { CancelButton, EscapeInBox, EscapeOnButton, CloseBox };

std::string DismissName(Dismiss d);
void PrintTo(Dismiss d, std::ostream* os) {
    *os << DismissName(d);
}

class OptionsDismissTest : public OptionsDialogTest, public ::testing::WithParamInterface<Dismiss> {
protected:
    void DismissNow() {
        switch (GetParam()) {
        case Dismiss::CancelButton:
            QTest::mouseClick(dialog->cmdCancel(), Qt::LeftButton);
            break;
        case Dismiss::EscapeInBox:
            QTest::keyClick(dialog->txOtherPlayerName(), Qt::Key_Escape);
            break;
        case Dismiss::EscapeOnButton:
            dialog->cmdApply()->setFocus();
            QTest::keyClick(dialog->cmdApply(), Qt::Key_Escape);
            break;
        case Dismiss::CloseBox:
            dialog->close();
            break;
        }
    }
};

TEST_P(OptionsDismissTest, ClosesWithoutWritingAndKeepsWhatApplyStored) {
    Open();
    QTest::mouseClick(dialog->optPlayer(3), Qt::LeftButton);
    TypeInto(dialog->txOtherPlayerName(), QStringLiteral("Never"));
    DismissNow();
    ASSERT_TRUE(WaitGone());
    EXPECT_EQ(StoredName(), std::nullopt);

    Open();
    QTest::mouseClick(dialog->optPlayer(3), Qt::LeftButton);
    TypeInto(dialog->txOtherPlayerName(), QStringLiteral("Applied"));
    QTest::mouseClick(dialog->cmdApply(), Qt::LeftButton);
    TypeInto(dialog->txOtherPlayerName(), QStringLiteral("Dropped"));
    DismissNow();
    ASSERT_TRUE(WaitGone());
    EXPECT_EQ(StoredName(), QStringLiteral("Applied"));
}

std::string DismissName(Dismiss d) {
    switch (d) {
    case Dismiss::CancelButton:
        return "CancelButton";
    case Dismiss::EscapeInBox:
        return "EscapeInBox";
    case Dismiss::EscapeOnButton:
        return "EscapeOnButton";
    case Dismiss::CloseBox:
        return "CloseBox";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(By, OptionsDismissTest,
                         ::testing::Values(Dismiss::CancelButton, Dismiss::EscapeInBox,
                                           Dismiss::EscapeOnButton, Dismiss::CloseBox),
                         [](const ::testing::TestParamInfo<Dismiss>& p) {
                             return DismissName(p.param);
                         });

// The controls Tab really reaches, from the opening focus round to it again. Only the selected
// option of the radio group is a stop.
TEST_F(OptionsDialogTest, TabWalksTheButtonsThenTheSelectedOptionAndTheBox) {
    struct TabCase {
        std::optional<QString> stored;
        std::vector<const char*> stops;
    };
    const std::vector<TabCase> cases = {
        {std::nullopt, {"OK", "Cancel", "Apply", "opt0", "OK"}},
        {QStringLiteral("Quenna"), {"OK", "Cancel", "Apply", "opt1", "OK"}},
        {QStringLiteral("Birro"), {"OK", "Cancel", "Apply", "opt2", "OK"}},
        {QStringLiteral("Zed"), {"box", "opt3", "OK", "Cancel", "Apply", "box"}},
    };
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("(nothing stored)")).toStdString());
        StoreName(c.stored);
        Open();
        auto name = [this](QWidget* w) -> std::string {
            if (w == dialog->cmdOK()) {
                return "OK";
            }
            if (w == dialog->cmdCancel()) {
                return "Cancel";
            }
            if (w == dialog->cmdApply()) {
                return "Apply";
            }
            if (w == dialog->txOtherPlayerName()) {
                return "box";
            }
            for (int i = 0; i < frmOptions::PlayerOptionCount; ++i) {
                if (w == dialog->optPlayer(i)) {
                    return "opt" + std::to_string(i);
                }
            }
            return w ? w->metaObject()->className() : "nothing";
        };
        std::vector<std::string> walked = {name(QApplication::focusWidget())};
        for (size_t i = 1; i < c.stops.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked.push_back(name(QApplication::focusWidget()));
        }
        EXPECT_EQ(walked, std::vector<std::string>(c.stops.begin(), c.stops.end()));
    }
}

// The arrow keys step through the options in reading order, selecting as they go, and round at
// the ends; reaching "Other" puts the focus in the box, as a click on it does.
TEST_F(OptionsDialogTest, ArrowKeysSelectOptionsInReadingOrder) {
    Open();
    dialog->cmdApply()->setFocus();
    QTest::keyClick(dialog->cmdApply(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), dialog->optPlayer(0));

    const std::vector<std::pair<Qt::Key, int>> steps = {{Qt::Key_Right, 1},
                                                        {Qt::Key_Down, 2},
                                                        {Qt::Key_Up, 1},
                                                        {Qt::Key_Left, 0},
                                                        {Qt::Key_Left, 3}};
    for (const auto& [key, expected] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(Checked(), expected);
    }
    EXPECT_EQ(dialog->playerName(), QStringLiteral("Tav"));
    EXPECT_TRUE(dialog->txOtherPlayerName()->isEnabled());
    EXPECT_EQ(dialog->txOtherPlayerName()->text(), QStringLiteral("Tav"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->txOtherPlayerName());

    dialog->optPlayer(3)->setFocus();
    QTest::keyClick(dialog->optPlayer(3), Qt::Key_Right);
    EXPECT_EQ(Checked(), 0);
    EXPECT_FALSE(dialog->txOtherPlayerName()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), dialog->optPlayer(0));
    QTest::keyClick(dialog->optPlayer(0), Qt::Key_Right);
    EXPECT_EQ(dialog->playerName(), QStringLiteral("Quenna"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->optPlayer(1));
}

TEST_F(OptionsDialogTest, TheLinkOpensTheMakersPageThroughTheOpener) {
    Open();
    QLabel* link = dialog->lblSendToQuilsoft();
    EXPECT_EQ(link->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);

    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0], MakerWebAddress());
    const QString scheme = opened[0].scheme();
    EXPECT_TRUE(scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        << opened[0].toString().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), dialog->cmdOK());
    EXPECT_FALSE(dialog.isNull());

    // Letting go away from the label, or another button, opens nothing.
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 20, -20));
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_EQ(opened.size(), 1U);
}

// Where a frame's border lies in a picture of the frame alone: the innermost line of each side,
// found as a row (or column) through the frame's middle that stands out from its neighbours.
// The picture has a margin of background all round, so a line on the frame's edge is found too.
QRect BorderLines(QGroupBox* frame) {
    QImage alone(frame->size() + QSize(2, 2), QImage::Format_RGB32);
    alone.fill(frame->palette().color(QPalette::Window));
    frame->render(&alone, QPoint(1, 1), QRegion(), QWidget::DrawWindowBackground);
    const auto isLine = [&alone](QPoint at, QPoint step) {
        const int here = qGray(alone.pixel(at));
        const int before = qGray(alone.pixel(at - step));
        const int after = qGray(alone.pixel(at + step));
        return (here - before) * (here - after) > 0 && std::abs(here - before) >= 10 &&
               std::abs(here - after) >= 10;
    };
    // Searched from the middle outwards: the first line met on each side.
    const QPoint middle(alone.width() / 2, alone.height() / 2);
    const auto first = [&](QPoint step) {
        QPoint at = middle;
        while (at.x() > 0 && at.y() > 0 && at.x() < alone.width() - 1 &&
               at.y() < alone.height() - 1 && !isLine(at, step)) {
            at += step;
        }
        return at - QPoint(1, 1);
    };
    return QRect(QPoint(first({-1, 0}).x(), first({0, -1}).y()),
                 QPoint(first({1, 0}).x(), first({0, 1}).y()));
}

// In each style Debian's Qt offers, what the frames' controls draw stays clear of the frames'
// borders, measured in the drawn dialog; the frames keep their place.
TEST_F(OptionsDialogTest, TextsAndOptionsStayClearOfFrameBorders) {
    const QString original = QApplication::style()->name();
    QList<QRect> framesInFirstStyle;
    for (const char* style : {"Fusion", "Windows"}) {
        SCOPED_TRACE(style);
        ASSERT_NE(QApplication::setStyle(QString::fromLatin1(style)), nullptr);
        Open();
        // The style moves the controls inside the frames, never the frames; only the About frame
        // may grow downwards, inside the panel, where the style's border leaves its text short
        // of room.
        const QList<QRect> frames = {dialog->fraSample1()->geometry(),
                                     dialog->fraAbout()->geometry()};
        if (framesInFirstStyle.isEmpty()) {
            framesInFirstStyle = frames;
        }
        EXPECT_EQ(frames[0], framesInFirstStyle[0]);
        EXPECT_EQ(frames[1].topLeft(), framesInFirstStyle[1].topLeft());
        EXPECT_EQ(frames[1].width(), framesInFirstStyle[1].width());
        EXPECT_LT(frames[1].bottom(), dialog->picOptions()->height());
        for (QGroupBox* frame : {dialog->fraSample1(), dialog->fraAbout()}) {
            SCOPED_TRACE(frame->title().toStdString());
            const QRect border = BorderLines(frame);
            ASSERT_GT(border.top(), 0);
            ASSERT_LT(border.height(), frame->height());
            QImage empty(frame->size(), QImage::Format_RGB32);
            frame->render(&empty, QPoint(), QRegion(), QWidget::DrawWindowBackground);
            QImage full(frame->size(), QImage::Format_RGB32);
            frame->render(&full);
            for (QWidget* control : frame->findChildren<QWidget*>()) {
                SCOPED_TRACE(control->metaObject()->className());
                // What the control draws: the pixels it changes in the frame's picture.
                QRect ink;
                const QRect area = control->geometry().intersected(full.rect());
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    for (int x = area.left(); x <= area.right(); ++x) {
                        if (full.pixel(x, y) != empty.pixel(x, y)) {
                            ink |= QRect(x, y, 1, 1);
                        }
                    }
                }
                ASSERT_FALSE(ink.isEmpty());
                EXPECT_GT(ink.top(), border.top() + 1) << "border at " << border.top();
                EXPECT_LT(ink.bottom(), border.bottom() - 1) << "border at " << border.bottom();
                EXPECT_GT(ink.left(), border.left() + 1);
                EXPECT_LT(ink.right(), border.right() - 1);
            }
        }
        dialog->close();
        ASSERT_TRUE(WaitGone());
    }
    QApplication::setStyle(original);
}

TEST_F(OptionsDialogTest, LayoutTextsAndFonts) {
    Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_EQ(dialog->size(), dialog->minimumSize());
    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog->parentWidget(), nullptr);

    const QRect area = dialog->screen()->availableGeometry();
    const QSize outer = dialog->frameGeometry().size();
    EXPECT_EQ(dialog->frameGeometry().topLeft(),
              QPoint(area.x() + (area.width() - outer.width()) / 2,
                     area.y() + (area.height() - outer.height()) / 2));

    // The layout by its properties: the panel and the buttons apart in the dialog, the buttons
    // in a row below, OK, Cancel, Apply; the two frames apart on the panel; each frame's
    // controls inside it and apart, the options in reading order; every caption whole.
    ExpectInsideAndApart(
        dialog, {dialog->picOptions(), dialog->cmdOK(), dialog->cmdCancel(), dialog->cmdApply()});
    EXPECT_GT(dialog->cmdOK()->y(), dialog->picOptions()->geometry().bottom());
    EXPECT_EQ(dialog->cmdCancel()->y(), dialog->cmdOK()->y());
    EXPECT_EQ(dialog->cmdApply()->y(), dialog->cmdOK()->y());
    EXPECT_LT(dialog->cmdOK()->x(), dialog->cmdCancel()->x());
    EXPECT_LT(dialog->cmdCancel()->x(), dialog->cmdApply()->x());
    EXPECT_EQ(dialog->fraSample1()->parentWidget(), dialog->picOptions());
    EXPECT_EQ(dialog->fraAbout()->parentWidget(), dialog->picOptions());
    ExpectInsideAndApart(dialog->picOptions(), {dialog->fraSample1(), dialog->fraAbout()});
    EXPECT_LT(dialog->fraSample1()->y(), dialog->fraAbout()->y());
    QList<QWidget*> options;
    for (int i = 0; i < frmOptions::PlayerOptionCount; ++i) {
        options << dialog->optPlayer(i);
        EXPECT_EQ(dialog->optPlayer(i)->parentWidget(), dialog->fraSample1());
        ExpectCaptionFits(dialog->optPlayer(i));
    }
    ExpectInsideAndApart(dialog->fraSample1(), options);
    EXPECT_EQ(dialog->optPlayer(1)->y(), dialog->optPlayer(0)->y());
    EXPECT_EQ(dialog->optPlayer(2)->y(), dialog->optPlayer(0)->y());
    EXPECT_LT(dialog->optPlayer(0)->x(), dialog->optPlayer(1)->x());
    EXPECT_LT(dialog->optPlayer(1)->x(), dialog->optPlayer(2)->x());
    EXPECT_GT(dialog->optPlayer(3)->y(), dialog->optPlayer(0)->y());
    EXPECT_EQ(dialog->optPlayer(3)->x(), dialog->optPlayer(0)->x());
    EXPECT_EQ(dialog->lblAbout()->parentWidget(), dialog->fraAbout());
    ExpectInsideAndApart(dialog->fraAbout(), {dialog->lblAbout()});
    ExpectInsideAndApart(dialog->fraAbout(), {dialog->lblSendToQuilsoft()});
    ExpectTextFits(dialog->lblSendToQuilsoft());
    for (QPushButton* button : {dialog->cmdOK(), dialog->cmdCancel(), dialog->cmdApply()}) {
        ExpectCaptionFits(button);
    }
    // The box is the dialog's own, lies inside the Player Name frame below the options it
    // belongs to, clear of them, and in front of the panel.
    QLineEdit* box = dialog->txOtherPlayerName();
    EXPECT_EQ(box->parentWidget(), dialog.data());
    const QRect frameOnDialog = RectIn(dialog, dialog->fraSample1());
    EXPECT_TRUE(frameOnDialog.contains(box->geometry())) << "frame at " << frameOnDialog.x();
    for (QWidget* option : options) {
        EXPECT_FALSE(RectIn(dialog, option).intersects(box->geometry())) << NameOf(option);
    }
    EXPECT_GT(box->y(), RectIn(dialog, dialog->optPlayer(3)).top());
    EXPECT_EQ(dialog->childAt(box->geometry().center()), box);
    EXPECT_EQ(box->maxLength(), PlayerNameStore::MaxNameLength); // as long a name as is kept

    EXPECT_EQ(dialog->fraSample1()->title(), QStringLiteral("Player Name"));
    EXPECT_EQ(dialog->fraAbout()->title(), QStringLiteral("About"));
    const QStringList captions = {QStringLiteral("Tav"), QStringLiteral("Quenna"),
                                  QStringLiteral("Birro"), QStringLiteral("Other")};
    for (int i = 0; i < frmOptions::PlayerOptionCount; ++i) {
        EXPECT_EQ(dialog->optPlayer(i)->text(), captions[i]);
    }
    EXPECT_EQ(dialog->cmdOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog->cmdCancel()->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->cmdApply()->text(), QStringLiteral("Apply"));

    QLabel* about = dialog->lblAbout();
    EXPECT_EQ(about->text(),
              QStringLiteral("Pairlume Version 1.  Find the six pairs of matching cards in as few "
                             "seconds as you can.\n\nPairlume is free software, released under "
                             "the MIT License."));
    EXPECT_EQ(about->textFormat(), Qt::PlainText);
    EXPECT_TRUE(about->wordWrap());
    EXPECT_TRUE(about->alignment() & Qt::AlignLeft);

    QLabel* link = dialog->lblSendToQuilsoft();
    EXPECT_EQ(link->text(), QStringLiteral("Quillop Software"));
    EXPECT_EQ(link->textFormat(), Qt::PlainText);
    EXPECT_TRUE(link->alignment() & Qt::AlignRight);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(link->font().underline());
    EXPECT_DOUBLE_EQ(link->font().pointSizeF(), 8.25);

    for (QWidget* w : std::initializer_list<QWidget*>{
             dialog->fraSample1(), dialog->fraAbout(), dialog->optPlayer(0), dialog->optPlayer(3),
             about, box, dialog->cmdOK(), dialog->cmdApply()}) {
        EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 8.25) << w->metaObject()->className();
        EXPECT_FALSE(w->font().bold() || w->font().italic() || w->font().underline())
            << w->metaObject()->className();
        EXPECT_EQ(w->font().styleHint(), QFont::SansSerif);
    }
}

// The dialog opened from the real main window, over stand-in media and the real settings file.
class OptionsFromMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        random.script = ScriptedRandom::DealOf(Deal);
        window = std::make_unique<frmMain>(
            media.folder(), sound, store, random,
            [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        window->Load();
        window->show();
        WaitActive(window.get());
    }
    void TearDown() override {
        window.reset();
        ClearSettings();
    }

    frmOptions* OpenPreferences() {
        window->menuPreferences()->trigger();
        frmOptions* dialog = window->options();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            WaitActive(dialog);
        }
        return dialog;
    }

    static constexpr std::array<int, CardCount> Deal = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};
    StandInMedia media;
    RecordingSoundOutput sound;
    PlayerNameStore store;
    ScriptedRandom random;
    std::unique_ptr<frmMain> window;
};

int OpenOptionsDialogs() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmOptions*>(w)) {
            ++count;
        }
    }
    return count;
}

// What the player left in the dialog before going back to the game, unapplied.
struct LeftCase {
    const char* label;
    int option;
    QString typed;      // typed into the box after selecting the option, when not empty
    QString playerName; // the dialog's name afterwards
};

void PrintTo(const LeftCase& c, std::ostream* os) {
    *os << c.label;
}

class PreferencesAgainTest : public OptionsFromMainWindowTest,
                             public ::testing::WithParamInterface<LeftCase> {};

TEST_P(PreferencesAgainTest, BringsBackTheSameDialogAsItWasLeft) {
    const LeftCase& c = GetParam();
    frmOptions* dialog = OpenPreferences();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->optPlayer(c.option), Qt::LeftButton);
    if (!c.typed.isEmpty()) {
        TypeInto(dialog->txOtherPlayerName(), c.typed);
    }
    const QString boxText = dialog->txOtherPlayerName()->text();
    WaitActive(window.get());

    window->menuPreferences()->trigger();
    EXPECT_EQ(window->options(), dialog);
    EXPECT_EQ(OpenOptionsDialogs(), 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, WaitMs));
    EXPECT_EQ(dialog->optPlayer(0)->group()->checkedId(), c.option);
    EXPECT_EQ(dialog->playerName().toStdString(), c.playerName.toStdString());
    EXPECT_EQ(dialog->txOtherPlayerName()->isEnabled(), c.option == frmOptions::OtherOption);
    EXPECT_EQ(dialog->txOtherPlayerName()->text().toStdString(), boxText.toStdString());
    EXPECT_EQ(StoredName(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Left, PreferencesAgainTest,
    ::testing::Values(LeftCase{"NameTypedUnderOther", frmOptions::OtherOption,
                               QStringLiteral("Half typed"), QStringLiteral("Tav")},
                      LeftCase{"PresetSelected", 1, {}, QStringLiteral("Quenna")}),
    [](const ::testing::TestParamInfo<LeftCase>& p) { return p.param.label; });

TEST_F(OptionsFromMainWindowTest, ANewNameGreetsOnlyFromTheNextNewGame) {
    frmOptions* dialog = OpenPreferences();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->optPlayer(3), Qt::LeftButton);
    TypeInto(dialog->txOtherPlayerName(), QStringLiteral("Zed"));
    QTest::mouseClick(dialog->cmdOK(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->options() == nullptr; }, WaitMs));
    EXPECT_EQ(StoredName(), QStringLiteral("Zed"));
    EXPECT_EQ(window->lblStatus(0)->text(),
              QStringLiteral("Hello, Tav.  Try to find matching cards."));

    random.script = ScriptedRandom::DealOf(Deal);
    window->menuNewGame()->trigger();
    EXPECT_EQ(window->lblStatus(0)->text(),
              QStringLiteral("Hello, Zed.  Try to find matching cards."));
}

TEST_F(OptionsFromMainWindowTest, QuitWithTheDialogOpenClosesBothWithoutWriting) {
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "File > Exit" : "Quit button");
        if (!window->isVisible()) {
            window->show();
            WaitActive(window.get());
        }
        frmOptions* dialog = OpenPreferences();
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->optPlayer(3), Qt::LeftButton);
        TypeInto(dialog->txOtherPlayerName(), QStringLiteral("Never"));

        if (fromMenu) {
            window->menuExit()->trigger();
        } else {
            QTest::mouseClick(window->cmdExit(), Qt::LeftButton);
        }
        EXPECT_TRUE(QTest::qWaitFor([this] { return window->options() == nullptr; }, WaitMs));
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(OpenOptionsDialogs(), 0);
        EXPECT_EQ(StoredName(), std::nullopt);
    }
}

// The main window's close box runs none of the game's code: an open dialog stays, with what was
// typed in it, the program runs on, and it ends when the dialog is closed too.
TEST_F(OptionsFromMainWindowTest, CloseBoxLeavesTheDialogOpenAndTheProgramEndsWithIt) {
    QPointer<frmOptions> dialog = OpenPreferences();
    ASSERT_FALSE(dialog.isNull());
    QTest::mouseClick(dialog->optPlayer(3), Qt::LeftButton);
    TypeInto(dialog->txOtherPlayerName(), QStringLiteral("Still here"));
    ASSERT_TRUE(QApplication::quitOnLastWindowClosed());

    bool ranOn = false;
    bool timedOut = false;
    bool endedWithTheMainWindow = false;
    QObject watch;
    // What would end the program: Qt's news that its last window closed.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &watch,
                     [&] { endedWithTheMainWindow = !dialog.isNull() && dialog->isVisible(); });
    QTimer::singleShot(0, window.get(), [&] {
        // As the window manager closes it: through the platform window.
        window->windowHandle()->close();
        // Runs after whatever the close set going, a quit posted as an event included.
        QTimer::singleShot(0, qApp, [&] {
            ranOn = true;
            EXPECT_FALSE(endedWithTheMainWindow);
            EXPECT_FALSE(window->isVisible());
            ASSERT_FALSE(dialog.isNull());
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->txOtherPlayerName()->text(), QStringLiteral("Still here"));
            dialog->windowHandle()->close();
        });
    });
    QTimer::singleShot(WaitMs, qApp, [&] {
        timedOut = true;
        QApplication::quit();
    });
    QApplication::exec();

    EXPECT_TRUE(ranOn) << "the program ended when the main window closed";
    EXPECT_FALSE(timedOut) << "the program did not end when the dialog closed";
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
    EXPECT_EQ(StoredName(), std::nullopt);
}

// The desktop's opener, stood in for by a script first on PATH: each call leaves a file holding
// its arguments on the first line, then its environment.
class StandInOpener {
public:
    struct Call {
        QString arguments;
        QStringList environment; // NAME=value
    };

    StandInOpener() {
        // The opener runs detached: this process adopts it, so as to know when every opener
        // started has ended.
        EXPECT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
        EXPECT_TRUE(QDir(folder_.path()).mkpath(QStringLiteral("calls")));
        QFile script(folder_.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n"
                     "calls=\"$(dirname \"$0\")/calls\"\n"
                     "{ printf '%s\\n' \"$*\"; env; } > \"$calls/$$.part\"\n"
                     "mv \"$calls/$$.part\" \"$calls/$$\"\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path_.Set("PATH", folder_.path().toStdString() + ":" + qgetenv("PATH").toStdString());
    }

    // The calls made so far, once there are at least `count` of them (or a generous time has
    // passed).
    std::vector<Call> WaitForCalls(qsizetype count) const {
        const QDir calls(folder_.filePath(QStringLiteral("calls")));
        const QDeadlineTimer deadline(20000);
        QStringList names;
        while (true) {
            names = calls.entryList({QStringLiteral("[0-9]*")}, QDir::Files);
            names.removeIf([](const QString& name) { return name.endsWith(u".part"); });
            if (names.size() >= count || deadline.hasExpired()) {
                break;
            }
            QThread::msleep(10);
        }
        std::vector<Call> result;
        for (const QString& name : names) {
            QFile file(calls.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly));
            QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
            result.push_back({lines.takeFirst(), lines});
        }
        return result;
    }

    // Every call made, once every opener started has ended (or a generous time has passed).
    std::vector<Call> CallsOnceAllEnded() const {
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            const pid_t ended = ::waitpid(-1, nullptr, WNOHANG);
            if (ended < 0 && errno == ECHILD) {
                break;
            }
            if (ended == 0) {
                QThread::msleep(10);
            }
        }
        return WaitForCalls(0);
    }
    ~StandInOpener() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

private:
    QTemporaryDir folder_;
    ScopedEnvironment path_;
};

struct AddressCase {
    const char* label;
    QString address;
    bool opened;
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.label;
}

// The real opener: only web addresses reach the desktop; anything that could run a program or
// open a file is refused before it gets there.
class OpenWithShellTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpenWithShellTest, OpensOnlyWebAddresses) {
    const AddressCase& c = GetParam();
    const StandInOpener opener;
    const QUrl address(c.address);
    EXPECT_EQ(OpenWithShell(address), c.opened);
    // An address opened after a refused one shows the opener was there to be called.
    const QUrl opened = c.opened ? address : QUrl(QStringLiteral("https://quillop.example/after"));
    if (!c.opened) {
        EXPECT_TRUE(OpenWithShell(opened));
    }
    const std::vector<StandInOpener::Call> calls = opener.CallsOnceAllEnded();
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].arguments, QString::fromLatin1(opened.toEncoded()));
}

// The browser starts with the environment the game was started with: the accessibility switch
// the game sets for itself is not handed on; one the player set is.
TEST(OpenWithShellEnvironmentTest, IsTheOneTheGameWasStartedWith) {
    const QString variable = QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    const struct {
        const char* what;
        std::optional<std::string> before;
        std::optional<QString> handedOn;
    } cases[] = {
        {"set by the game", std::nullopt, std::nullopt},
        {"set by the player", "0", QStringLiteral("0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment environment;
        environment.Set(variable.toLatin1().constData(), c.before);
        environment.Set("PAIRLUME_TEST_MARK", "kept");
        PublishToScreenReadersFromTheStart();
        EXPECT_TRUE(qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        const StandInOpener opener;
        ASSERT_TRUE(OpenWithShell(MakerWebAddress()));
        const std::vector<StandInOpener::Call> calls = opener.WaitForCalls(1);
        ASSERT_EQ(calls.size(), 1U);
        std::optional<QString> handedOn;
        for (const QString& line : calls[0].environment) {
            if (line.startsWith(variable + u'=')) {
                handedOn = line.mid(variable.size() + 1);
            }
        }
        EXPECT_EQ(handedOn, c.handedOn);
        EXPECT_TRUE(calls[0].environment.contains(QStringLiteral("PAIRLUME_TEST_MARK=kept")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenWithShellTest,
    ::testing::Values(
        AddressCase{"Https", QStringLiteral("https://quillop.example/pairlume"), true},
        AddressCase{"Http", QStringLiteral("http://quillop.example/a?b=c#d"), true},
        AddressCase{"CapitalScheme", QStringLiteral("HTTPS://quillop.example/"), true},
        AddressCase{"File", QStringLiteral("file:///etc/passwd"), false},
        AddressCase{"Javascript", QStringLiteral("javascript:alert(1)"), false},
        AddressCase{"Mailto", QStringLiteral("mailto:maker@quillop.example"), false},
        AddressCase{"Ftp", QStringLiteral("ftp://quillop.example/"), false},
        AddressCase{"NoScheme", QStringLiteral("/usr/bin/xterm"), false},
        AddressCase{"Empty", QString(), false},
        AddressCase{"Malformed", QStringLiteral("http://[quillop.example/"), false}),
    [](const ::testing::TestParamInfo<AddressCase>& p) { return p.param.label; });

} // namespace
} // namespace pairlume::testing
