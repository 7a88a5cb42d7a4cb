#pragma once
#include <boost/describe/enum.hpp>

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/Characters.h"
#include "progression/records/UpgradeType.h"

namespace UI::Screens::RewardManagement {
// Declared without their members: the reward record's header includes this one.
enum class CelebrationRewardType : int32_t;
struct CelebrationReward;
} // namespace UI::Screens::RewardManagement

// The mystery boxes as data: the four kinds (also the index of the saved
// opened-box counters), each kind's weighted loot table, the characters whose
// tokens boxes give with their weights, the named prize amounts, and the video
// multiplier of a rolled reward. Built on first use and never changed; opening a
// box for the player is PlayerMysteryBox.
class MysteryBox {
public:
    using CelebrationRewardType = UI::Screens::RewardManagement::CelebrationRewardType;

    enum class Type : int32_t { Normal = 0, Super = 1, Mini = 2, Token = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, Normal, Super, Mini, Token)

    // The factor itself; NotSet means one.
    enum class Multipliers : int32_t { NotSet = 1, x2 = 2, x3 = 3, x4 = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(Multipliers, NotSet, x2, x3, x4)

    class LootTableEntry {
    public:
        CelebrationRewardType itemType{}; // _notset
        float weight = 0.0f;              // relative chance
        int32_t min = 1;
        int32_t max = 1; // a draw stays below it; min equal to max gives exactly that amount
        UpgradeType upgradeType = UpgradeType::_notset; // of a powerup entry
        Multipliers multiplier = Multipliers::NotSet;   // offered for watching a video
    };

    // An entry of the simpler table that the coins-for-video prize builds itself.
    class NotEnoughCoinsLootTableEntry {
    public:
        CelebrationRewardType itemType{};
        float weight = 0.0f;
        int32_t amount = 1;
        UpgradeType upgradeType = UpgradeType::_notset;
    };

    static constexpr int32_t MYSTERY_BOX_JACKPOT_AMOUNT = 100000;
    static constexpr int32_t SUPER_MYSTERY_BOX_JACKPOT_AMOUNT = 300000;
    static constexpr int32_t DEFAULT_MEGA_JACKPOT_MYSTERYBOX = 900000;
    static constexpr int32_t DEFAULT_MEGA_JACKPOT_SUPER_MYSTERYBOX = 1500000;
    static constexpr int32_t MYSTERY_BOX_RARE_COINS_AMOUNT = 5000;
    static constexpr int32_t MYSTERY_BOX_SPECIAL_COINS_AMOUNT = 2500;
    static constexpr int32_t MYSTERY_BOX_SPECIAL_BOARDS_AMOUNT = 10;
    static constexpr int32_t SUPER_MYSTERY_BOX_RARE_COINS_AMOUNT = 50000;
    static constexpr int32_t SUPER_MYSTERY_BOX_SPECIAL_COINS_AMOUNT = 8000;
    static constexpr int32_t SUPER_MYSTERY_BOX_SPECIAL_BOARDS_AMOUNT = 20;
    static constexpr int32_t MINI_MYSTERY_BOX_COMMON_BOARDS_AMOUNT = 3;
    static constexpr int32_t MINI_MYSTERY_BOX_COMMON_COINS_AMOUNT = 200;
    static constexpr int32_t MINI_MYSTERY_BOX_RARE_KEYS_AMOUNT = 2;
    static constexpr int32_t TOKEN_MYSTERY_BOX_MIN_TOKEN_AMOUNT = 12;
    static constexpr int32_t TOKEN_MYSTERY_BOX_MAX_TOKEN_AMOUNT = 16;

    static constexpr std::array<Characters::CharacterId, 5> TOKEN_REWARD_IDS{
        Characters::CharacterId::slick, Characters::CharacterId::rivet, Characters::CharacterId::dusk,
        Characters::CharacterId::volt, Characters::CharacterId::vidoza};

    // The kind's rows in the order they are tried.
    static const std::vector<LootTableEntry>& LootTable(Type type);
    // The weight of each character of TOKEN_REWARD_IDS.
    static const OrderedMap<Characters::CharacterId, int32_t>& characterTokenWeight();

    // The factor a video may multiply a rolled reward by: the first row of its
    // box's table with the reward's type, an amount within min..max (both ends) and,
    // for a power-up, the same power-up; x2 when none matches. Rewards of other
    // origins, token boxes among them, get NotSet.
    static Multipliers GetMultiplierForReward(const UI::Screens::RewardManagement::CelebrationReward& rewardToMultiply);
};
