#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/MysteryBox.h"

// Opening a mystery box for the player. Every opening is counted in the player
// save first; each kind's first openings give fixed rewards, later ones draw one
// row of the kind's loot table, drawing again while the row cannot be given (a
// trophy when no award waits for one, a token when no box character can use more),
// and a normal or super box's top coin prize becomes the mega jackpot while a
// bigger-jackpot event runs. A token box with no useful token left gives its key
// price back. Draws go through RewardRandom. Main thread only.
class PlayerMysteryBox {
public:
    using Type = MysteryBox::Type;
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;

    // A new reward with its type, amount and character, power-up or trophy set;
    // the caller sets the origin and the analytics fields.
    static std::shared_ptr<CelebrationReward> Roll(Type mysteryBoxType);
    // Keeps `count` blank rewards made ahead, which rolls take before making one, and
    // builds the tables and the generator a roll reads, so that a box rolled during a
    // run takes nothing from the heap.
    static void StockRewards(size_t count);
    static size_t StockedRewards();
    // One weighted draw: the first row whose running total (in row order) reaches
    // the float draw times the table's total.
    static const MysteryBox::LootTableEntry& MakeRoll(Type mysteryBoxType);
    // In trophy order.
    static std::vector<Info::Trophies::Trophy> GetAvailableTrophyList(Type mysteryBoxType);
    // The box characters, in their order, whose tokens are still useful.
    static std::vector<Characters::CharacterId> GetAvailableTokens();
    static bool AreTokensAvailable();
    // By the characters' weights; rivet when none is chosen.
    static Characters::CharacterId
    GetRandomCharacterTokenTypeUsingWeights(std::span<const Characters::CharacterId> validCharacters);
    // The online amount, or the default when it is missing, 0 or less.
    static int32_t GetMegaJackpotAmount(Type mysteryBoxType);
    // A developer tool: rolls that often (each roll counts as an opening) and
    // counts the results by item, power-up and amount.
    static OrderedMap<std::string, int32_t> TestRolls(int32_t numberOfRolls, Type mysteryBoxType);

private:
    static std::shared_ptr<CelebrationReward> BlankReward();
    static bool RollScripted(Type type, int32_t count, CelebrationReward& reward);
    // The lists a roll chooses from, written over room on the roll's stack.
    using TrophyRoom = std::array<Info::Trophies::Trophy, Info::Trophies::TROPHY_COUNT>;
    using TokenRoom = std::array<Characters::CharacterId, MysteryBox::TOKEN_REWARD_IDS.size()>;
    static std::span<const Info::Trophies::Trophy> AvailableTrophies(Type mysteryBoxType, TrophyRoom& room);
    static std::span<const Characters::CharacterId> AvailableTokens(TokenRoom& room);
    static void Fill(Type type, const MysteryBox::LootTableEntry& entry,
                     std::span<const Info::Trophies::Trophy> trophies,
                     std::span<const Characters::CharacterId> characters, CelebrationReward& reward);
};
