// The File menu's Sounds switch over the real settings store (in the tests' own configuration
// folder) and a sound output that records what it is asked.
#include "QtFixtures.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

namespace pairlume::testing {
namespace {

constexpr std::array<int, CardCount> Deal = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 6};

class SoundsSwitchTest : public MainWindowFixture {
protected:
    void SetUp() override {
        QFile::remove(SettingsPath());
        ScriptDeal(Deal);
        MainWindowFixture::SetUp();
    }
    void TearDown() override { QFile::remove(SettingsPath()); }
    void Store(const QString& value) {
        QSettings file = GameSettingsFile();
        file.setValue(QStringLiteral("Settings/Sounds"), value);
        file.sync();
    }
    QString Stored() const {
        return GameSettingsFile().value(QStringLiteral("Settings/Sounds")).toString();
    }
    QStringList Played() const { return sound.calls.filter(QStringLiteral("play ")); }
    PlayerNameStore store;
};

// What the settings file holds at start decides whether the game starts with sound. Only
// "false" turns it off: anything else a hand may have written leaves the sounds on.
TEST_F(SoundsSwitchTest, StoredChoiceIsReadAtStart) {
    const struct {
        const char* stored; // nullptr: no Sounds key
        bool on;
    } cases[] = {{nullptr, true},  {"false", false}, {"true", true},
                 {"FALSE", false}, {"maybe", true},  {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        QFile::remove(SettingsPath());
        if (c.stored) {
            Store(QString::fromLatin1(c.stored));
        }
        sound.calls.clear();
        window.reset();
        Build();
        window->UseSoundsSetting(store);
        window->Load();
        EXPECT_TRUE(window->menuSounds()->isCheckable());
        EXPECT_EQ(window->menuSounds()->isChecked(), c.on);
        EXPECT_EQ(Played(), c.on ? QStringList{QStringLiteral("play ") + media.path("Sstart.w")}
                                 : QStringList());
    }
}

// Off: a pair is silent and the choice is stored as Sounds=false; on again: the next pair plays
// and the file says so.
TEST_F(SoundsSwitchTest, OffSilencesThePairsAndIsKept) {
    window->UseSoundsSetting(store);
    window->Load();
    ASSERT_TRUE(window->menuSounds()->isChecked());
    EXPECT_EQ(Stored(), QString()) << "a game left alone writes no Sounds key";

    window->menuSounds()->trigger();
    EXPECT_FALSE(window->menuSounds()->isChecked());
    EXPECT_EQ(Stored(), QStringLiteral("false"));
    sound.calls.clear();
    window->cmdButton(0)->click();
    window->cmdButton(6)->click();
    EXPECT_EQ(window->game().record().pairsFound, 1);
    EXPECT_EQ(sound.calls, QStringList());

    window->menuSounds()->trigger();
    EXPECT_TRUE(window->menuSounds()->isChecked());
    EXPECT_EQ(Stored(), QStringLiteral("true"));
    window->cmdButton(1)->click();
    window->cmdButton(7)->click();
    EXPECT_EQ(Played(), QStringList{QStringLiteral("play ") + media.path("Snd2.w")});
}

// Turning the sounds off during a sound cuts it off at once.
TEST_F(SoundsSwitchTest, OffCutsTheSoundPlaying) {
    window->Load();
    ASSERT_EQ(sound.calls.last(), QStringLiteral("play ") + media.path("Sstart.w"));
    window->SetSoundsOn(false);
    EXPECT_EQ(sound.calls.last(), QStringLiteral("stop"));
}

} // namespace
} // namespace pairlume::testing
