#pragma once
#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/records/WeeklyHuntProgressData.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"
#include "progression/records/Boards.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/Characters.h"
#include "progression/records/Trophies.h"
#include "progression/records/UpgradeType.h"
#include "storage/save/AppRefresh.h"

class WeeklyHuntEditorData;

// The weekly hunt's period table: three consecutive periods from the authored
// asset "WeeklyHuntEditorData", each with a goal, dates (UTC, both ends included)
// and a prize, plus the player's saved counts. The hunt's identity is the start of
// period 1 ("MM/dd/yyyy HH:mm:ss"); a save of another identity is an older hunt and
// starts new progress. An asset of fewer than three periods runs no hunt: the table
// stays empty and no period is ever active. Main thread.
class WeeklyHuntData {
public:
    enum class PrizePeriodId : int32_t { None = 0, PeriodOne = 1, PeriodTwo = 2, PeriodThree = 3, PeriodFour = 4 };
    BOOST_DESCRIBE_NESTED_ENUM(PrizePeriodId, None, PeriodOne, PeriodTwo, PeriodThree, PeriodFour)
    enum class PeriodStatus : int32_t { Unstarted = 0, Expired = 1, Current = 2 };
    BOOST_DESCRIBE_NESTED_ENUM(PeriodStatus, Unstarted, Expired, Current)
    enum class WeeklyHuntPrize : int32_t {
        NotAvailable = 0,
        Key = 1,
        SuperMysteryBox = 2,
        Hoverboard = 3,
        ScoreBooster = 4,
        Headstart = 5,
        ChristmasBoard = 6,
        RioBoard2 = 7,
        NorthpoleBoard2016 = 8,
        CherryBoard = 9,
        Coin = 10,
        TokenMysteryBox = 11,
        ChickyBoard = 12,
        EagleBoard = 13,
        PumpkinBoard = 14,
        FestiveDuskCharacter = 15,
    };
    BOOST_DESCRIBE_NESTED_ENUM(WeeklyHuntPrize, NotAvailable, Key, SuperMysteryBox, Hoverboard, ScoreBooster, Headstart,
                               ChristmasBoard, RioBoard2, NorthpoleBoard2016, CherryBoard, Coin, TokenMysteryBox,
                               ChickyBoard, EagleBoard, PumpkinBoard, FestiveDuskCharacter)

    struct PrizeData {
        int32_t amount = 0;
        UI::Screens::RewardManagement::CelebrationRewardOrigin celebrationRewardOrigin =
            UI::Screens::RewardManagement::CelebrationRewardOrigin::Notset;
        UI::Screens::RewardManagement::CelebrationRewardType rewardType =
            UI::Screens::RewardManagement::CelebrationRewardType::_notset;
        UpgradeType upgradeType = UpgradeType::_notset;
        Characters::CharacterId characterId = Characters::CharacterId::slick;
        Info::Boards::BoardId boardId = Info::Boards::BoardId::normal;
        Info::Trophies::Trophy trophyType = Info::Trophies::Trophy::diamond;
        WeeklyHuntPrize prizeTemplate = WeeklyHuntPrize::NotAvailable; // authored, not read
    };

    struct WeeklyHuntPeriodData {
        int32_t itemsToCollect = 0;
        int32_t itemsCollected = 0;
        bool hiddenUntilUnlocked = false;
        std::string periodTitle;
        DateTime periodStartDate;
        DateTime periodEndDate;
        std::shared_ptr<PrizeData> mainPrize = std::make_shared<PrizeData>();
        std::shared_ptr<PrizeData> alternativePrize = std::make_shared<PrizeData>();
        bool hasAlternativePrize = false;
    };
    using Table = OrderedMap<int32_t, std::shared_ptr<WeeklyHuntPeriodData>>;

    static constexpr bool hideLastPeriod = true;
    static constexpr const char* DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY = "WEEKLY_HUNT_TIME_OFFSET";

    static Table& GetHuntData();
    static DateTime StartChallengeDateTime();
    static void InitIfNeeded();
    static PrizePeriodId GetActivePeriod();
    static PeriodStatus GetPeriodStatus(PrizePeriodId period);
    static bool IsHuntRunning();
    static std::string IdentityText();
    static void LoadProgressFromResources();
    static void SaveNewProgress(bool shouldStartNewProgress);
    static bool ShouldResetChallengeData(const std::string& currentStartDate);
    static bool GetNewAlternativePrizeStatusForPeriod(const WeeklyHuntPeriodData& currentPeriod);
    static void ReevaluateAlternativePrizesForRemainingWeeks(int32_t currentWeekIndex);
    static bool IsAlternativeHuntPrizeActiveForPeriod(PrizePeriodId periodId);
    static void FlurryLogCurrentUpdatesWeeklyHuntPeriodProgress();
    static void FlurryLogPreviousUpdatesWeeklyHuntPeriodProgress(const WeeklyHuntProgressData& old);
    static void OnCloudSyncAppRefresh(RefreshType refreshType);

    static void ApplyDebugTimeOffset();
    static void DebugJumpToWeek(int32_t period, int32_t additionalOffset);
    static void DebugSetProgress(int32_t period, int32_t progress);
    static void DebugResetWeeklyHuntData();

    // Builds the table from this asset instead of the shipped one (tests); none
    // goes back to the shipped asset.
    static void ResetForTests(std::shared_ptr<WeeklyHuntEditorData> asset = nullptr);

private:
    static void ShiftPeriods(int64_t seconds);
};

// The authored hunt: the periods with their goals, dates (Unix seconds, UTC) and
// prizes, loaded once from "WeeklyHuntEditorData". Only the first three are used.
class WeeklyHuntEditorData {
public:
    static constexpr const char* kResourcePath = "WeeklyHuntEditorData";

    struct PeriodData {
        bool twoWeekPeriod = false; // authored, not read
        int32_t itemsToCollect = 0;
        int32_t itemsCollected = 0;
        bool hiddenUntilUnlocked = false;
        std::string periodTitleSuffix;
        int64_t serializedPeriodStartDate = 0;
        int64_t serializedPeriodEndDate = 0;
        WeeklyHuntData::PrizeData mainPrize;
        WeeklyHuntData::PrizeData alternatePrize;
        bool hasAlternatePrize = false;

        std::string GetPeriodTitle() const;
    };
    std::vector<PeriodData> periodData;

    static std::shared_ptr<WeeklyHuntEditorData> Instance();
    // The first three periods; empty, with an error, when the asset holds fewer.
    WeeklyHuntData::Table GetPeriodData() const;
};
BOOST_DESCRIBE_STRUCT(WeeklyHuntData::PrizeData, (),
                      (amount, celebrationRewardOrigin, rewardType, upgradeType, characterId, boardId, trophyType,
                       prizeTemplate))
BOOST_DESCRIBE_STRUCT(WeeklyHuntEditorData::PeriodData, (),
                      (twoWeekPeriod, itemsToCollect, itemsCollected, hiddenUntilUnlocked, periodTitleSuffix,
                       serializedPeriodStartDate, serializedPeriodEndDate, mainPrize, alternatePrize,
                       hasAlternatePrize))
BOOST_DESCRIBE_STRUCT(WeeklyHuntEditorData, (), (periodData))
