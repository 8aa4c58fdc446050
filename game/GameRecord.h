// The state of one game of the main window.
#pragma once

#include "game/Constants.h"

#include <array>
#include <cstdint>
#include <string>

namespace pairlume {

struct GameRecord {
    std::string playerName;
    std::array<std::string, CardCount> cardFace{};       // face picture path of each card
    std::array<std::int16_t, FaceCount + 1> faceCount{}; // cards dealt each face; index 0 unused
    std::string firstFace;
    std::string secondFace;
    std::int16_t currentCard = NoCard;
    std::int16_t previousCard = NoCard;
    std::int16_t pickState = 0; // 0: no card turned, 1: one card turned, 3: a mismatch on show
    std::int16_t pairsFound = 0;
    std::int16_t moves = 0;             // turns of two different cards: pairs and mismatches
    std::int16_t slips = 0;             // mismatches a perfect memory would have avoided
    bool started = false;               // a card of this deal has been turned
    std::array<bool, CardCount> seen{}; // each card has been face up in this deal
    std::int16_t elapsedSeconds = 0;
    std::int16_t flashCount = 0;
    std::int16_t dancePosition = 0;
    std::int16_t danceLaps = 0;

    // The rules number cards and faces in 16 bits; the arrays count in size_t. A card number comes
    // from one of the window's twelve buttons and a face from the deal, so both are in range.
    std::string& FaceOf(std::int16_t card) { return cardFace[static_cast<size_t>(card)]; }
    const std::string& FaceOf(std::int16_t card) const {
        return cardFace[static_cast<size_t>(card)];
    }
    std::int16_t& DealtWith(std::int16_t face) { return faceCount[static_cast<size_t>(face)]; }
    bool& Seen(std::int16_t card) { return seen[static_cast<size_t>(card)]; }
    // The other card dealt with the same face.
    std::int16_t PartnerOf(std::int16_t card) const {
        for (std::int16_t other = 0; other < CardCount; ++other) {
            if (other != card && FaceOf(other) == FaceOf(card)) {
                return other;
            }
        }
        return NoCard;
    }
};

inline constexpr std::int16_t PickNone = 0;
inline constexpr std::int16_t PickOne = 1;
inline constexpr std::int16_t PickMismatch = 3;

} // namespace pairlume
