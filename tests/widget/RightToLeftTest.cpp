// The game in a language written from right to left. A translation that gives Qt's layout
// direction as "RTL" mirrors both windows: the board reads from the top right, Tab walks the cards
// from the right row by row, New Game stands left of Quit, the dialog's controls and texts stand
// mirrored, and the player's name keeps its own direction inside a right-to-left sentence. Removing
// the translation brings the left-to-right design back exactly.
#include "QtFixtures.h"
#include "desktop/Announcer.h"
#include "desktop/FormLayout.h"
#include "options/PlayerNameStore.h"
#include "options/frmOptions.h"
#include "window/TranslatedTexts.h"
#include "window/WindowLayout.h"
#include "window/frmBestTimes.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <QTreeWidget>
#include <map>
#include <vector>

namespace pairlume::testing {
namespace {

constexpr int WaitMs = 10000;

// A right-to-left translation in miniature: the layout direction, as every translation states
// it, and a few sentences in Hebrew around the player's name.
class HebrewInMiniature final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        static const std::map<std::pair<QByteArray, QByteArray>, QString> texts = {
            {{"QGuiApplication", "QT_LAYOUT_DIRECTION"}, QStringLiteral("RTL")},
            // "Hello, %1. Try to find matching cards."
            {{"GameTexts", "Hello, %1.  Try to find matching cards."},
             QStringLiteral("שלום, %1. נסו למצוא קלפים תואמים.")},
            // "New game."
            {{"GameNews", "New game."}, QStringLiteral("משחק חדש.")},
            // "Cannot load the card picture "%1": %2." and "Could not write "%1": %2."; the
            // causes stay in English, as a system's reasons often are.
            {{"CardPicture", "Cannot load the card picture \"%1\": %2."},
             QStringLiteral("לא ניתן לטעון את תמונת הקלף \"%1\": %2.")},
            {{"PlayerNameStore", "Could not write \"%1\": %2."},
             QStringLiteral("לא ניתן לכתוב את \"%1\": %2.")},
        };
        const auto it = texts.find({QByteArray(context), QByteArray(source)});
        return it == texts.end() ? QString() : it->second;
    }
};

// The design's rectangle as it stands in a mirrored parent of the given width.
QRect MirroredIn(int parentWidth, const QRect& design) {
    return QStyle::visualRect(Qt::RightToLeft, QRect(0, 0, parentWidth, 1), design);
}

// Where on screen (left to right) the characters at first and second stand in a line laid out
// from the right, as a label of that direction lays it out: the centres of their glyphs.
std::pair<qreal, qreal> ScreenX(const QString& text, const QFont& font, qsizetype first,
                                qsizetype second) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    const auto centre = [&](qsizetype index) {
        const QList<QGlyphRun> runs = line.glyphRuns(static_cast<int>(index), 1);
        return runs.isEmpty() ? -1.0 : runs.first().boundingRect().center().x();
    };
    return {centre(first), centre(second)};
}

// A message that names a file and says why it failed, with the two parts as they went in.
struct PathMessage {
    QString shown;
    QString path;
    QString reason;
};

// The game's two such messages: a card picture gone at a new game, and the name stored while a
// file stands where the settings folder should be.
std::vector<PathMessage> PathMessages(frmMain& window, const StandInMedia& media,
                                      const QStringList& fatalErrors) {
    std::vector<PathMessage> messages;
    const QString picture = media.path(QStringLiteral("Card4.b"));
    EXPECT_TRUE(QFile::remove(picture));
    window.cmdNewGame()->click();
    EXPECT_EQ(fatalErrors.size(), 1);
    messages.push_back({fatalErrors.value(0), picture, QStringLiteral("file not found")});

    const QString folder = QFileInfo(SettingsPath()).path();
    EXPECT_TRUE(QDir(folder).removeRecursively());
    QFile blocker(folder);
    EXPECT_TRUE(blocker.open(QIODevice::WriteOnly));
    PlayerNameStore store;
    const NameWriteOutcome outcome = store.WritePlayerName("Nova Ray");
    blocker.remove();
    EXPECT_FALSE(outcome.stored);
    messages.push_back({QString::fromStdString(outcome.problem),
                        QDir::toNativeSeparators(SettingsPath()),
                        QStringLiteral("Not a directory")});
    return messages;
}

class RightToLeftTest : public MainWindowFixture {
protected:
    void SetUp() override {
        QCoreApplication::installTranslator(&translator);
        ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        names.WritePlayerName("Tav.");
        MainWindowFixture::SetUp();
        window->Load();
    }
    void TearDown() override {
        window.reset();
        QCoreApplication::removeTranslator(&translator);
        EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    }

    HebrewInMiniature translator;
};

TEST_F(RightToLeftTest, TheBoardAndItsCommandsAreMirrored) {
    EXPECT_TRUE(window->isRightToLeft());
    EXPECT_TRUE(window->menuBar()->isRightToLeft());
    const int width = window->board()->width();
    // Card 1 at the top right, card 12 at the bottom left.
    EXPECT_EQ(window->cmdButton(0)->geometry(), QRect(width - 16 - 110, 16, 110, 110));
    for (int card = 0; card < CardCount; ++card) {
        EXPECT_EQ(window->cmdButton(card)->geometry(), MirroredIn(width, Layout::CardRect(card)))
            << card;
    }
    EXPECT_LT(window->cmdButton(11)->x(), window->cmdButton(8)->x());
    // New Game at the left, Quit to its right, the clock line at the right.
    EXPECT_EQ(window->cmdExit()->geometry(), MirroredIn(width, Layout::ExitRect));
    EXPECT_EQ(window->cmdNewGame()->geometry(), MirroredIn(width, Layout::NewGameRect));
    EXPECT_GT(window->cmdExit()->x(), window->cmdNewGame()->geometry().right());
    EXPECT_EQ(window->lblStatus(1)->geometry(), MirroredIn(width, Layout::StatusRect(1)));
    EXPECT_GT(window->lblStatus(1)->x(), window->cmdExit()->geometry().right());
    // Both lines stand at the right, whatever their text begins with.
    for (int line = 0; line < 2; ++line) {
        EXPECT_EQ(window->lblStatus(line)->alignment(),
                  Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop)
            << line;
    }
}

TEST_F(RightToLeftTest, TabWalksTheCardsFromTheRightRowByRow) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WaitMs));
    ASSERT_EQ(QApplication::focusWidget(), window->cmdButton(0));
    QList<QPoint> stops;
    for (int step = 0; step < CardCount + 2; ++step) {
        stops << QApplication::focusWidget()->geometry().topLeft();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), window->cmdButton(0));
    for (int card = 1; card < CardCount; ++card) {
        const QPoint before = stops.at(card - 1);
        const QPoint here = stops.at(card);
        if (card % 4 == 0) {
            EXPECT_GT(here.y(), before.y()) << card; // the next row, from its right end
            EXPECT_GT(here.x(), before.x()) << card;
        } else {
            EXPECT_EQ(here.y(), before.y()) << card;
            EXPECT_LT(here.x(), before.x()) << card;
        }
    }
    EXPECT_EQ(stops.at(CardCount), window->cmdExit()->pos());
    EXPECT_EQ(stops.at(CardCount + 1), window->cmdNewGame()->pos());
}

// A Latin name ending in a full stop stays "Tav." inside the Hebrew sentence; without its
// isolates the full stop would join the sentence and stand left of the name, ".Tav".
TEST_F(RightToLeftTest, TheNameKeepsItsOwnDirectionInTheSentence) {
    const QString shown = window->lblStatus(0)->text();
    EXPECT_EQ(shown, QStringLiteral("שלום, \u2068Tav.\u2069. נסו למצוא קלפים תואמים."));
    const qsizetype t = shown.indexOf(QLatin1Char('T'));
    const qsizetype stop = shown.indexOf(QLatin1Char('.'));
    const QFont font = window->lblStatus(0)->font();
    const auto [tX, stopX] = ScreenX(shown, font, t, stop);
    EXPECT_GT(stopX, tX) << "the name's full stop stands left of its first letter";

    // The same sentence without the isolates shows the fault they prevent.
    QString bare = shown;
    bare.remove(QChar(0x2068)).remove(QChar(0x2069));
    const auto [bareTX, bareStopX] =
        ScreenX(bare, font, bare.indexOf(QLatin1Char('T')), bare.indexOf(QLatin1Char('.')));
    EXPECT_LT(bareStopX, bareTX);

    // A screen reader hears the new game in the same language.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), WaitMs));
    window->cmdNewGame()->click();
    EXPECT_EQ(window->announcer()->message(), QStringLiteral("משחק חדש. ") + shown);
}

// A path and a system's reason inside a right-to-left sentence: each keeps its own direction, so
// the path's leading "/" stands at its left and the path stays apart from an English reason.
TEST_F(RightToLeftTest, PathsAndReasonsKeepTheirOwnDirection) {
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const std::vector<PathMessage> messages = PathMessages(*window, media, fatalErrors);
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0].shown, QStringLiteral("לא ניתן לטעון את תמונת הקלף \"") + fsi +
                                     messages[0].path + pdi + QStringLiteral("\": ") + fsi +
                                     messages[0].reason + pdi + QStringLiteral("."));
    EXPECT_EQ(messages[1].shown, QStringLiteral("לא ניתן לכתוב את \"") + fsi + messages[1].path +
                                     pdi + QStringLiteral("\": ") + fsi + messages[1].reason + pdi +
                                     QStringLiteral("."));
    const QFont font = window->lblStatus(0)->font();
    for (const PathMessage& m : messages) {
        // Where the path's leading "/" and its next letter stand, and its last letter and the
        // reason's first.
        const auto places = [&](const QString& text) {
            const qsizetype slash = text.indexOf(m.path);
            const qsizetype reason = text.indexOf(m.reason);
            return std::pair{ScreenX(text, font, slash, slash + 1),
                             ScreenX(text, font, slash + m.path.size() - 1, reason)};
        };
        const auto [slash, end] = places(m.shown);
        EXPECT_LT(slash.first, slash.second) << qPrintable(m.shown);
        EXPECT_GT(end.first, end.second)
            << "the reason reads before the path: " << qPrintable(m.shown);

        // Without the isolates the "/" goes to the far end and the reason joins the path's run.
        QString bare = m.shown;
        bare.remove(fsi).remove(pdi);
        const auto [bareSlash, bareEnd] = places(bare);
        EXPECT_GT(bareSlash.first, bareSlash.second);
        EXPECT_LT(bareEnd.first, bareEnd.second);
    }
}

TEST_F(RightToLeftTest, TheOptionsDialogIsMirrored) {
    PlayerNameStore store;
    frmOptions dialog(store, [](const QUrl&) { return true; });
    dialog.Load();
    EXPECT_TRUE(dialog.isRightToLeft());
    const int width = dialog.width();
    // OK at the right, Apply at the left; the panel, its frames and the name box mirrored.
    EXPECT_EQ(dialog.cmdOK()->geometry(), MirroredIn(width, QRect(158, 273, 73, 25)));
    EXPECT_EQ(dialog.cmdApply()->geometry(), MirroredIn(width, QRect(320, 273, 73, 25)));
    EXPECT_GT(dialog.cmdOK()->x(), dialog.cmdCancel()->x());
    EXPECT_GT(dialog.cmdCancel()->x(), dialog.cmdApply()->x());
    EXPECT_EQ(dialog.picOptions()->geometry(), MirroredIn(width, QRect(6, 8, 379, 252)));
    EXPECT_EQ(dialog.txOtherPlayerName()->geometry(), MirroredIn(width, QRect(40, 96, 177, 25)));
    const int frameWidth = dialog.fraSample1()->width();
    EXPECT_EQ(dialog.fraSample1()->geometry(),
              MirroredIn(dialog.picOptions()->width(), QRect(16, 16, 345, 117)));
    // The options read from the right: Tav, then Quenna to its left, then Birro; none reaching
    // into the next, and none past the frame's inner margin.
    const auto option = [&](int i) { return dialog.optPlayer(i)->geometry(); };
    EXPECT_EQ(option(0).right(), frameWidth - 16 - 1);
    EXPECT_LE(option(1).right(), option(0).left());
    EXPECT_LE(option(2).right(), option(1).left());
    EXPECT_GE(option(2).left(), 0);
    EXPECT_EQ(option(3).right(), option(0).right());
    // The About text from the right, the maker's link at the left.
    EXPECT_EQ(dialog.lblAbout()->alignment(), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(dialog.lblSendToQuilsoft()->alignment(),
              Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(dialog.lblAbout()->geometry().right(), dialog.fraAbout()->width() - 8 - 1);

    // The arrow keys follow the reading order: Left moves on to the next option.
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, WaitMs));
    dialog.optPlayer(0)->setFocus();
    QTest::keyClick(dialog.optPlayer(0), Qt::Key_Left);
    EXPECT_EQ(dialog.optPlayer(0)->group()->checkedId(), 1);
    QTest::keyClick(dialog.optPlayer(1), Qt::Key_Right);
    EXPECT_EQ(dialog.optPlayer(0)->group()->checkedId(), 0);
    dialog.close();
}

// The Best Times window reads from the right: the rank column at the right edge, Close to the
// left of Clear; a Latin name keeps its own direction in a row's sentence.
TEST_F(RightToLeftTest, TheBestTimesWindowIsMirrored) {
    QTemporaryDir folder;
    BestTimesStore store(folder.filePath(QStringLiteral("best-times.json")));
    const WonGameRecord game{23400, 9, QStringLiteral("Tav."),
                             QDateTime(QDate(2026, 12, 16), QTime(12, 0), Qt::UTC)};
    store.Add(game);
    frmBestTimes dialog(store, QStringLiteral("Tav."), game);
    dialog.Load();
    EXPECT_TRUE(dialog.isRightToLeft());
    QTreeWidget* grid = dialog.grdTopTen();
    const QHeaderView* header = grid->header();
    EXPECT_GT(header->sectionViewportPosition(0), header->sectionViewportPosition(1));
    EXPECT_EQ(header->sectionViewportPosition(0) + header->sectionSize(0), header->width());
    EXPECT_GT(dialog.cmdClear()->x(), dialog.cmdClose()->x());
    EXPECT_TRUE(frmBestTimes::RowSentence(1, game, frmBestTimes::RowMark::None)
                    .contains(QChar(0x2068) + QStringLiteral("Tav.") + QChar(0x2069)));
    dialog.close();
}

// The notice of a record stands under the message on the right, as the message does.
TEST_F(RightToLeftTest, TheRecordNoticeReadsFromTheRight) {
    window.reset();
    keepBestTimes = true;
    ScriptDeal({1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6});
    Build();
    window->Load();
    for (int c = 0; c < 6; ++c) {
        window->cmdButton(c)->click();
        window->cmdButton(c + 6)->click();
    }
    ASSERT_FALSE(window->lblRecord()->isHidden());
    EXPECT_EQ(window->lblRecord()->alignment(), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(window->lblRecord()->geometry().right(), window->lblStatus(0)->geometry().right());
}

// The pause's notice, made at the first pause, stands under the message on the right too.
TEST_F(RightToLeftTest, ThePauseNoticeReadsFromTheRight) {
    window->cmdButton(0)->click();
    window->Pause();
    ASSERT_TRUE(window->isPaused());
    ASSERT_FALSE(window->lblRecord()->isHidden());
    EXPECT_EQ(window->lblRecord()->alignment(), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(window->lblRecord()->geometry().right(), window->lblStatus(0)->geometry().right());
}

// Without the translation the windows keep the left-to-right design, and a name goes into the
// sentence as typed.
TEST(LeftToRightTest, TheDesignStandsAsDrawn) {
    ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    StandInMedia media;
    RecordingSoundOutput sound;
    FakeNameSetting names;
    names.WritePlayerName("Tav.");
    ScriptedRandom random;
    frmMain window(media.folder(), sound, names, random, [](const QString&) {});
    window.Load();
    EXPECT_EQ(window.cmdButton(0)->geometry(), QRect(16, 16, 110, 110));
    EXPECT_LT(window.cmdExit()->x(), window.cmdNewGame()->x());
    EXPECT_EQ(window.lblStatus(0)->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(window.lblStatus(0)->text(),
              QStringLiteral("Hello, Tav..  Try to find matching cards."));
}

class LeftToRightMessagesTest : public MainWindowFixture {};

// In a left-to-right language the same messages hold the path and the reason as they are.
TEST_F(LeftToRightMessagesTest, PathsAndReasonsGoInAsTheyAre) {
    ASSERT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    window->Load();
    const std::vector<PathMessage> messages = PathMessages(*window, media, fatalErrors);
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0].shown, QStringLiteral("Cannot load the card picture \"%1\": %2.")
                                     .arg(messages[0].path, messages[0].reason));
    EXPECT_EQ(
        messages[1].shown,
        QStringLiteral("Could not write \"%1\": %2.").arg(messages[1].path, messages[1].reason));
}

} // namespace
} // namespace pairlume::testing
