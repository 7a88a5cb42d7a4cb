#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progression/records/AwardId.h"
#include "progression/records/PersistentAwardProgress.h"
#include "progression/records/Stat.h"

// One target of an award tier. Every kind but the statistic awards measures a
// simple goal; statistic awards name the statistic they compare.
class AwardGoal {
public:
    virtual ~AwardGoal() = default;

    int32_t goal = 0;
    bool hasIcon = false;
    std::string iconName; // sprite shown for the goal when hasIcon
};

class AwardSimpleGoal : public AwardGoal {};

class AwardStatGoal : public AwardGoal {
public:
    Stat stat = Stat::NotSet;
};

// A tier is met when every one of its goals is.
struct AwardTier {
    AwardTierType tierType = AwardTierType::None;
    int32_t reward = 0; // keys paid when the tier is collected
    std::vector<std::unique_ptr<AwardGoal>> listGoals;
};

// The fixed definition of one award: its texts, flags, kind and four tiers.
struct AwardStaticData {
    // Selects the award kind that measures it.
    enum class AwardType : int32_t {
        NotSet = 0,
        Stat = 1,
        DailyChallengeInRow = 2,
        OwnCharacters = 3,
        OwnBoards = 4,
        OwnCharacterOutfits = 5,
        ScorePointsSingleRunNoCoins = 6,
        CompleteMissionsSingleRun = 7,
        HaveSupersneakersXTime = 8,
        CollectCoinsSingleRun = 9,
        ScorePointsSingleRunNoJumpOrRoll = 10,
        ScorePointsSingleLane = 11,
    };
    BOOST_DESCRIBE_NESTED_ENUM(AwardType, NotSet, Stat, DailyChallengeInRow, OwnCharacters, OwnBoards,
                               OwnCharacterOutfits, ScorePointsSingleRunNoCoins, CompleteMissionsSingleRun,
                               HaveSupersneakersXTime, CollectCoinsSingleRun, ScorePointsSingleRunNoJumpOrRoll,
                               ScorePointsSingleLane)

    AwardId id = AwardId::COLLECT_OLD_TROPHY_ITEMS_MB;
    bool isHidden = false;
    std::string title;                      // text key
    std::optional<std::string> description; // text key; none without a description
    bool hasDescription = true;
    // Never holds None.
    std::map<AwardTierType, AwardTier> missionTiers;
    // Needs the social network: neither measured nor listed while the player is age-restricted.
    bool useFacebook = false;
    // Statistic awards count each tier from the statistic's value when the tier began.
    bool useStatOffset = true;
    // Counted absolutely once; a record not yet migrated keeps that until its next tier.
    bool migrateToUseStatOffset = false;
    AwardType awardType = AwardType::NotSet;
    // Shown instead of description when the shown tier's first goal is 1.
    bool hasAnotherDescriptionForOneItemGoal = false;
    std::optional<std::string> descriptionForOneItemGoal;

    const AwardTier* FindTier(AwardTierType type) const {
        const auto found = missionTiers.find(type);
        return found == missionTiers.end() ? nullptr : &found->second;
    }
};
