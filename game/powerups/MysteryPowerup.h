#pragma once
#include "progression/records/Boards.h"
#include "progression/records/UpgradeType.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CharacterModifier;

// The mystery power-up's draw: one of four power-ups of the run's collection by
// weight (the board 22, the others their catalogue weight: double coins 16, double
// jump 31, plus multiplier 31), the board left out while it rides or cools down,
// from the engine's random source; and the boards that may be lent. The candidates
// are read from the current run's collection at each draw, so no scene's power-ups
// outlive it here. Main thread only.
class MysteryPowerup {
public:
    static constexpr float randomBoardDuration = 15.0f; // seconds
    static constexpr int32_t randomBoardWeight = 22;
    static constexpr std::string_view randomBoardIconName = "icon_random_board";

    // Boards never lent; nothing adds to it.
    static inline std::vector<Info::Boards::BoardId> excludedBoards;

    // The draw (every draw a board under the tester switch); a board drawn is lent.
    static CharacterModifier* GetRandomModifier();
    // The weighted pick alone; none without a run's collection.
    static CharacterModifier* SelectRandomCharacterModifier();
    // Owned or available boards, in catalogue order, except the excluded and the
    // selected one.
    static std::vector<Info::Boards::BoardId> GetRandomBoardList();
    static float GetRandomHoverboardDuration() { return randomBoardDuration; }
    static std::string_view GetRandomBoardIconName() { return randomBoardIconName; }
};
