// The rules of the memory game.
#include "game/Game.h"

#include <cmath>
#include <limits>
#include <utility>

namespace pairlume {

namespace {

// Face paths end in the face digit and ".b"; the digit is the first of the last three characters.
char FaceDigit(const std::string& facePath) {
    return facePath.size() >= 3 ? facePath[facePath.size() - 3] : '0';
}

// Nothing is put between the two parts, so name must bring its own leading slash, as the file
// names in Constants.h do.
std::string Join(const std::string& folder, std::string_view name) {
    std::string path = folder;
    path += name;
    return path;
}

} // namespace

std::string CardBackPath(const std::string& appFolder) {
    return Join(appFolder, CardBackFile);
}

std::string FacePicturePath(const std::string& appFolder, std::int16_t face) {
    std::string path = Join(appFolder, CardFilePrefix);
    path += std::to_string(face);
    path += CardFileSuffix;
    return path;
}

// Looks only at the last eight characters, the length of "/Card3.b", which gives 3. "/CardBack.b",
// "/Card12.b" and "/Card7.b" give 0.
std::int16_t FaceOfPicturePath(const std::string& path) {
    const std::size_t nameLength = CardFilePrefix.size() + 1 + CardFileSuffix.size();
    // A shorter path would make the subtraction below wrap round to a huge offset, on which substr
    // throws.
    if (path.size() < nameLength) {
        return 0;
    }
    const std::string_view name = std::string_view(path).substr(path.size() - nameLength);
    const char digit = name[CardFilePrefix.size()];
    if (!name.starts_with(CardFilePrefix) || !name.ends_with(CardFileSuffix) || digit < '1' ||
        digit > '0' + FaceCount) {
        return 0;
    }
    return static_cast<std::int16_t>(digit - '0');
}

GameResults& NoGameResults() {
    static GameResults nowhere;
    return nowhere;
}

// The references are kept, so the window, sound, name setting and random source must outlive the
// game too.
Game::Game(WindowOperations& window, WavePlayer& sound, const PlayerNameSetting& nameSetting,
           RandomSource& random, std::string appFolder, const GameTexts& texts,
           GameResults& results)
    : window_(window), sound_(sound), nameSetting_(nameSetting), random_(random),
      appFolder_(std::move(appFolder)), texts_(texts), results_(results) {}

std::string Game::cardBackPath() const {
    return CardBackPath(appFolder_);
}

void Game::NewGame() {
    sound_.PlayWave(Join(appFolder_, StartSoundFile));
    record_.playerName = nameSetting_.ReadPlayerName();
    random_.SeedFromClock();
    // FlashBoard chooses its next colours by the board's present one, so each game starts from a
    // known blue.
    window_.SetBoardColor(Blue);
    window_.SetStatusColor(0, Yellow);
    window_.SetStatusColor(1, Yellow);
    window_.SetWindowCaption(texts_.WelcomeCaption(AppTitle));
    window_.SetStatusText(0, texts_.Greeting(record_.playerName));
    window_.SetStatusText(1, "");
    // A turndownTimer left running would tick after ResetBoard has cleared the picked cards and
    // pass NoCard, -1, to the window as a card number.
    for (GameTimer timer : {GameTimer::Timer1, GameTimer::elapsedTimer, GameTimer::VicDanceTimer,
                            GameTimer::turndownTimer}) {
        window_.SetTimerEnabled(timer, false);
    }
    ResetBoard();
    DealBoard();
}

// Replaces the whole record, so a field added to GameRecord starts each deal at its default; only
// the name NewGame has just read is carried over.
void Game::ResetBoard() {
    std::string playerName = std::move(record_.playerName);
    record_ = GameRecord{};
    record_.playerName = std::move(playerName);
    for (std::int16_t card = 0; card < CardCount; ++card) {
        window_.SetCardEnabled(card, true);
    }
}

void Game::DealBoard() {
    for (std::int16_t card = 0; card < CardCount; ++card) {
        DealCard(card);
        window_.SetCardPicture(card, cardBackPath());
    }
}

// Needs the counters cleared by ResetBoard: twelve cards use up six faces twice exactly, so each
// card finds a free face, but a thirteenth would draw forever.
void Game::DealCard(std::int16_t card) {
    std::int16_t face = 0;
    // Draw until a face comes that has not been dealt twice yet.
    do {
        // Maps [0, 1) to the faces 1 to 6: 0.0 gives 1, 0.5 gives floor(4.0) = 4 and 0.99 gives
        // floor(6.94) = 6.
        const double f = std::floor(FaceCount * random_.NextUniform() + 1.0);
        // A source that breaks its [0, 1) promise must not index past the counters.
        face = (f >= 1.0 && f <= FaceCount) ? static_cast<std::int16_t>(f) : 0;
    } while (face == 0 || record_.DealtWith(face) >= CardsPerFace);
    ++record_.DealtWith(face);
    record_.FaceOf(card) = FacePicturePath(appFolder_, face);
    window_.SetCardDisabledPicture(card, record_.FaceOf(card));
}

// The first card takes pickState from PickNone to PickOne. The second takes it back to PickNone
// for the same card or a pair, or to PickMismatch until turndownTimer_Timer runs; the winning pair
// leaves it for NewGame to reset.
void Game::cmdButton_Click(std::int16_t index) {
    GameRecord& r = record_;
    // A click now would shift currentCard and previousCard, and turndownTimer_Timer would turn
    // back the wrong cards.
    if (r.pickState == PickMismatch) {
        return;
    }
    r.previousCard = r.currentCard;
    r.currentCard = index;
    if (r.previousCard == NoCard) {
        window_.SetTimerEnabled(GameTimer::elapsedTimer, true);
    }
    // previousCard is NoCard again at the first pick after a mismatch, so a flag of its own keeps
    // GameStarted to one report per deal.
    if (!r.started) {
        r.started = true;
        results_.GameStarted();
    }

    if (r.pickState == PickNone) {
        r.firstFace = r.FaceOf(index);
        r.pickState = PickOne;
        r.Seen(index) = true;
        window_.SetCardPicture(index, r.FaceOf(index));
    } else if (r.pickState == PickOne) {
        r.secondFace = r.FaceOf(index);
        // Tested before the faces, as a card matches itself and would count as a pair. No move is
        // counted, but the card stays marked seen.
        if (index == r.previousCard) {
            // The same card again turns it back and starts the turn over.
            r.pickState = PickNone;
            window_.SetCardPicture(index, cardBackPath());
        } else if (r.firstFace != r.secondFace) {
            ++r.moves;
            // The first card was marked seen as it was turned; its partner and the second card
            // still tell what was known before this turn.
            const std::int16_t partner = r.PartnerOf(r.previousCard);
            // Say cards 0 and 5 share a face and the player turns 0, then 3. That is a slip if 5
            // had been seen, as the pair was there to make, or if 3 had, as it was known not to
            // match.
            if ((partner != NoCard && r.Seen(partner)) || r.Seen(index)) {
                ++r.slips;
            }
            // Marked only after the test above, or every mismatch would count as a slip.
            r.Seen(index) = true;
            window_.SetCardPicture(index, r.FaceOf(index));
            window_.SetTimerEnabled(GameTimer::turndownTimer, true);
            r.pickState = PickMismatch;
        } else {
            ++r.moves;
            window_.SetCardPicture(index, r.FaceOf(index));
            window_.SetCardEnabled(r.currentCard, false);
            window_.SetCardEnabled(r.previousCard, false);
            window_.SetTimerEnabled(GameTimer::Timer1, true);
            std::string sound = Join(appFolder_, FaceSoundPrefix);
            sound += FaceDigit(r.FaceOf(index));
            sound += SoundFileSuffix;
            sound_.PlayWave(sound);
            ++r.pairsFound;
            if (r.pairsFound >= FaceCount) {
                // Won. Every card is disabled now, so no click arrives before the next game;
                // the flash keeps running until then.
                window_.SetTimerEnabled(GameTimer::elapsedTimer, false);
                window_.SetStatusText(0, texts_.Congratulation(r.playerName));
                window_.SetTimerEnabled(GameTimer::VicDanceTimer, true);
                results_.GameWon(WonGame{r.playerName, r.moves, r.slips});
            } else {
                r.firstFace.clear();
                r.secondFace.clear();
                r.previousCard = NoCard;
                r.flashCount = 0;
                r.pickState = PickNone;
            }
        }
    }
}

void Game::turndownTimer_Timer() {
    GameRecord& r = record_;
    window_.SetCardPicture(r.currentCard, cardBackPath());
    window_.SetCardPicture(r.previousCard, cardBackPath());
    sound_.PlayWave(Join(appFolder_, TurnBackSoundFile));
    r.firstFace.clear();
    r.secondFace.clear();
    r.previousCard = NoCard;
    r.currentCard = NoCard;
    r.flashCount = 0;
    r.pickState = PickNone;
    window_.SetTimerEnabled(GameTimer::turndownTimer, false);
}

void Game::Timer1_Timer() {
    if (record_.pairsFound >= FaceCount) {
        FlashBoard();
        return;
    }
    // Counts 0 to 3 toggle four times, an even number, so an undisturbed flash ends in the colour
    // it began with; the fifth tick, at 4, stops the timer.
    if (record_.flashCount >= 0 && record_.flashCount <= 3) {
        FlashBoard();
    } else if (record_.flashCount == 4) {
        window_.SetTimerEnabled(GameTimer::Timer1, false);
        record_.flashCount = 0;
    }
}

void Game::FlashBoard() {
    if (window_.GetBoardColor() == Yellow) {
        window_.SetBoardColor(Blue);
        window_.SetStatusColor(0, Yellow);
        window_.SetStatusColor(1, Yellow);
    } else {
        window_.SetBoardColor(Yellow);
        window_.SetStatusColor(0, DarkOlive);
        window_.SetStatusColor(1, DarkOlive);
    }
    // During a victory the flash runs on without end; the counter must not overflow meanwhile.
    if (record_.flashCount < std::numeric_limits<std::int16_t>::max()) {
        ++record_.flashCount;
    }
}

void Game::elapsedTimer_Timer() {
    // The clock stops at the largest 16-bit count rather than wrapping to a negative time.
    if (record_.elapsedSeconds < std::numeric_limits<std::int16_t>::max()) {
        ++record_.elapsedSeconds;
    }
    window_.SetStatusText(1, texts_.ElapsedTime(record_.elapsedSeconds));
}

void Game::VicDanceTimer_Timer() {
    GameRecord& r = record_;
    // Ticks 12 and 24 wrap from card 11 to card 0 and play the sound; tick 25 finds two laps done
    // and deals anew, so the last step stays on show for one tick.
    if (r.danceLaps >= 2) {
        window_.SetTimerEnabled(GameTimer::VicDanceTimer, false);
        NewGame();
        return;
    }
    if (r.dancePosition < CardCount - 1) {
        ++r.dancePosition;
    } else {
        ++r.danceLaps;
        r.dancePosition = 0;
        sound_.PlayWave(Join(appFolder_, VictorySoundFile));
    }
    DanceStep();
}

void Game::DanceStep() {
    const std::int16_t p = record_.dancePosition;
    // The back moves on from card to card and the one behind it shows its face again; behind card
    // 0 that is card 11.
    const std::int16_t left = p != 0 ? static_cast<std::int16_t>(p - 1) : CardCount - 1;
    window_.SetCardDisabledPicture(p, cardBackPath());
    window_.SetCardDisabledPicture(left, record_.FaceOf(left));
}

} // namespace pairlume
