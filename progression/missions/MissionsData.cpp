/*
 * Supplies the mission engine's fixed tables as function-local statics, built on first request and
 * handed out by const reference. BuildTemplates turns flag letters and a text stem into a template
 * per kind, which tells MissionsManager how to count that kind and which text keys to show. The
 * set tables pair a kind with a goal; the manager joins the storyline and repeatable lists into
 * one index range and finds the template by kind. The save holds a set number and progress counts,
 * not the missions themselves, so the order of sets and slots is part of what a save means.
 */
#include "progression/missions/MissionsData.h"

#include <string_view>

namespace {

using T = MissionType;
using MT = MissionTarget;
using Templates = std::map<MissionType, MissionTemplate>;

// Flags: S single run, L complete if less, E complete if equal, R reset during a run.
MissionTemplate Flagged(MissionTarget target, std::string_view flags) {
    MissionTemplate t;
    t.missionTarget = target;
    // A letter counts wherever it stands, so "SR" and "RS" mean the same, and a letter outside the
    // four is ignored. An empty string leaves the four switches off: progress then adds up across
    // runs and is saved with each report.
    t.singleRun = flags.find('S') != std::string_view::npos;
    t.completeIfLess = flags.find('L') != std::string_view::npos;
    t.completeIfEqual = flags.find('E') != std::string_view::npos;
    t.resetDuringRun = flags.find('R') != std::string_view::npos;
    return t;
}

// The four keys are the stem followed by "_DESCRIPTION", "_DESCRIPTION_SINGLE",
// "_ULTRASHORT_DESCRIPTION" and "_ULTRASHORT_DESCRIPTION_SINGLE".
void Texts(Templates& t, MissionType kind, MissionTarget target, std::string_view flags, std::string_view stem) {
    MissionTemplate entry = Flagged(target, flags);
    const std::string base(stem);
    entry.description = base + "_DESCRIPTION";
    entry.descriptionSingle = base + "_DESCRIPTION_SINGLE";
    entry.ultraShortDescription = base + "_ULTRASHORT_DESCRIPTION";
    entry.ultraShortDescriptionSingle = base + "_ULTRASHORT_DESCRIPTION_SINGLE";
    // Assigning replaces an earlier entry of the same kind whole, so a kind listed twice would
    // keep the flags and keys of its later row.
    t[kind] = std::move(entry);
}

// Kinds that only achievements use.
void Silent(Templates& t, MissionType kind, MissionTarget target, std::string_view flags) {
    // The four text keys stay empty optionals, which CompletionText in the manager takes as
    // nothing to show.
    t[kind] = Flagged(target, flags);
}

// A kind is what a set or an achievement asks for, a target is what the game reports. Several
// kinds may share one target, so a single report can feed a lasting count and a single-run count
// at once. A new kind needs its own row here: GetNextMissionInfos looks kinds up with at(), which
// throws when the key is absent.
Templates BuildTemplates() {
    Templates t;
    // clang-format off
    Silent(t, T::none, MT::none, "");
    // No flags, so the count lives in the save and is capped at the goal. With a goal of 500 and
    // 480 saved, a report of 30 gives 510, stores 500 and completes the mission.
    Texts(t, T::EarnCoin, MT::EarnCoin, "", "MISSION_EARNCOIN");
    // Same target as EarnCoin, but counted from zero in each run. With a goal of 200, a run that
    // ends at 150 leaves nothing in the save for the next one.
    Texts(t, T::EarnCoinSingleRun, MT::EarnCoin, "S", "MISSION_EARNCOIN_SINGLERUN");
    Texts(t, T::SpendCoin, MT::SpendCoin, "", "MISSION_SPENDCOIN");
    Texts(t, T::Score, MT::Score, "", "MISSION_SCORE");
    Texts(t, T::JumpTrain, MT::JumpTrain, "", "MISSION_JUMPTRAIN");
    Texts(t, T::JumpTrainSingleRun, MT::JumpTrain, "S", "MISSION_JUMPTRAIN_SINGLERUN");
    Texts(t, T::Jump, MT::Jump, "", "MISSION_JUMP");
    Texts(t, T::JumpSingleRun, MT::Jump, "S", "MISSION_JUMP_SINGLERUN");
    Texts(t, T::Roll, MT::Roll, "", "MISSION_ROLL");
    Texts(t, T::RollSingleRun, MT::Roll, "S", "MISSION_ROLL_SINGLERUN");
    Texts(t, T::RollLeft, MT::RollLeft, "", "MISSION_ROLL_LEFT");
    Texts(t, T::RollCenter, MT::RollCenter, "", "MISSION_ROLL_CENTER");
    Texts(t, T::RollRight, MT::RollRight, "", "MISSION_ROLL_RIGHT");
    Texts(t, T::RollUnderBarriers, MT::RollUnderBarriers, "", "MISSION_ROLL_UNDERBARRIERS");
    Texts(t, T::JumpBarriers, MT::JumpBarriers, "", "MISSION_JUMP_BARRIERS");
    Texts(t, T::DieToTrain, MT::DieToTrain, "", "MISSION_DIETOTRAIN");
    Texts(t, T::Jetpack, MT::Jetpack, "", "MISSION_JETPACK");
    Texts(t, T::JetpackSingleRun, MT::Jetpack, "S", "MISSION_JETPACK_SINGLERUN");
    Texts(t, T::SuperSneakers, MT::SuperSneakers, "", "MISSION_SUPERSNEAKERS");
    Texts(t, T::SuperSneakersSingleRun, MT::SuperSneakers, "S", "MISSION_SUPERSNEAKERS_SINGLERUN");
    Texts(t, T::Letters, MT::Letters, "", "MISSION_LETTERS");
    Texts(t, T::Magnets, MT::Magnets, "", "MISSION_MAGNETS");
    Texts(t, T::MagnetsSingleRun, MT::Magnets, "S", "MISSION_MAGNETS_SINGLERUN");
    Texts(t, T::MysteryBoxes, MT::MysteryBoxes, "", "MISSION_MYSTERYBOXES");
    Texts(t, T::BeatFriends, MT::BeatFriends, "", "MISSION_BEATFRIENDS");
    Texts(t, T::BeatFriendsSingleRun, MT::BeatFriends, "S", "MISSION_BEATFRIENDS_SINGLERUN");
    Texts(t, T::DailyQuests, MT::DailyQuests, "", "MISSION_DAILYQUESTS");
    Texts(t, T::Tokens, MT::Tokens, "", "MISSION_TOKENS");
    Texts(t, T::DodgeBarriers, MT::DodgeBarriers, "", "MISSION_DODGE_BARRIERS");
    Texts(t, T::CrashBarriers, MT::CrashBarriers, "", "MISSION_CRASH_BARRIERS");
    Texts(t, T::CrashBarriersSingleRun, MT::CrashBarriers, "S", "MISSION_CRASH_BARRIERS_SINGLERUN");
    Texts(t, T::CrashTrains, MT::CrashTrains, "", "MISSION_CRASH_TRAINS");
    // Counts BumpTrain reports although its stem speaks of crashing trains; CrashTrains reports do
    // not move it. Look for its texts under this stem, not under one built from the kind's name.
    Texts(t, T::BumpTrainSingleRun, MT::BumpTrain, "S", "MISSION_CRASH_TRAINS_SINGLERUN");
    Texts(t, T::Powerups, MT::Powerups, "", "MISSION_POWERUPS");
    Texts(t, T::Headstart, MT::Headstart, "", "MISSION_HEADSTART");
    Texts(t, T::CoinsWithMagnet, MT::CoinsWithMagnet, "", "MISSION_COINS_WITH_MAGNET");
    // A stem is a lookup key, so its spelling must match the stored texts. Respelling it here
    // alone would ask the localization for a different key.
    Texts(t, T::BuyMysterybox, MT::BuyMysterybox, "", "MISSION_BUY_MISTERYBOX");
    Texts(t, T::CollectCoinPouch, MT::CollectCoinPouch, "", "MISSION_COLLECTCOIN_POUCH");
    // With "L" the reported value itself is tested, not a sum. For a goal of 10 a report of 7
    // completes the mission and a report of 10 does not. "S" also makes reports outside a run
    // count for nothing.
    Texts(t, T::TimeDeath, MT::TimeDeath, "SL", "MISSION_TIMEDEATH");
    Texts(t, T::BumpTrain, MT::BumpTrain, "", "MISSION_BUMP_TRAIN");
    Texts(t, T::BumpBush, MT::BumpBush, "", "MISSION_BUMP_BUSH");
    Texts(t, T::BumpLightSignal, MT::BumpLightSignal, "", "MISSION_BUMP_LIGHTSIGNAL");
    Texts(t, T::BumpBarrier, MT::BumpBarrier, "", "MISSION_BUMP_BARRIER");
    Texts(t, T::ScoreSingleRun, MT::Score, "S", "MISSION_SCORE_SINGLERUN");
    Texts(t, T::HoverBoard, MT::HoverBoard, "", "MISSION_HOVERBOARD");
    Texts(t, T::HoverBoardExpire, MT::HoverBoardExpire, "", "MISSION_HOVERBOARD_EXPIRE");
    // The goal is the amount to reach within one run while the condition holds. MissionsManager
    // counts such a kind like any "S" kind; the fall back to zero comes from a separate call for
    // its target, such as RemoveProgressForThis.
    Texts(t, T::NoCoinsWithoutScore, MT::NoCoinsWithoutScore, "SR", "MISSION_NOCOINS_WITHOUTSCORE");
    Texts(t, T::DoubleMultiplierSingleRun, MT::DoubleMultiplier, "S", "MISSION_DOUBLE_MULTIPLIER_SINGLERUN");
    // SyncAchievements overwrites this count with the current set index at the end of a run, so
    // what is stored is a position and not a sum of reports.
    Silent(t, T::ReachMissionSet, MT::ReachMissionSet, "");
    Silent(t, T::GuardJump, MT::GuardJump, "");
    Silent(t, T::HaveUpgrades, MT::HaveUpgrades, "");
    Silent(t, T::HaveHeadStartLarge, MT::HaveHeadStartLarge, "");
    Silent(t, T::HaveTrophiesFirstAchievements, MT::HaveTrophiesFirstAchievements, "");
    // The character kinds have a target each, because SyncAchievements finds the achievement
    // through the missionTargetKey of the character's data and stores that character's collected
    // tokens there. Two characters sharing a target would overwrite each other's count.
    Silent(t, T::HaveKing, MT::HaveKing, "");
    Silent(t, T::HaveLucy, MT::HaveLucy, "");
    Silent(t, T::HaveNinja, MT::HaveNinja, "");
    Silent(t, T::HaveFrank, MT::HaveFrank, "");
    Silent(t, T::HaveZiggy, MT::HaveZiggy, "");
    Texts(t, T::PokeFriend, MT::PokeFriend, "", "MISSION_POKE_ONE_FRIEND");
    Silent(t, T::HaveTag, MT::HaveTag, "");
    Silent(t, T::HaveNadia, MT::HaveNadia, "");
    Silent(t, T::HaveZoe, MT::HaveZoe, "");
    Silent(t, T::HaveMilo, MT::HaveMilo, "");
    Silent(t, T::HaveBaron, MT::HaveBaron, "");
    Silent(t, T::HaveVidoza, MT::HaveVidoza, "");
    Texts(t, T::DodgeBarriersSingleRun, MT::DodgeBarriers, "S", "MISSION_DODGEBARRIERS_SINGLERUN");
    Texts(t, T::HoverBoardExpireSingleRun, MT::HoverBoardExpire, "S", "MISSION_HOVERBOARD_EXPIRE_SINGLERUN");
    Texts(t, T::BumpBarrierSingleRun, MT::BumpBarrier, "S", "MISSION_BUMPBARRIER_SINGLERUN");
    Texts(t, T::BumpLightSignalSingleRun, MT::BumpLightSignal, "S", "MISSION_BUMP_LIGHTSIGNAL_SINGLERUN");
    Silent(t, T::FacebookLoggedIn, MT::FacebookLoggedIn, "");
    Silent(t, T::MysteryBoxGrandPrize, MT::MysteryBoxGrandPrize, "");
    // CompleteSet reports this target once per finished set, so the count is the number of sets
    // completed within one run. No set below asks for this kind; if one did, finishing a set could
    // feed a slot mission from inside CompleteSet.
    Silent(t, T::MissionSetSingleRun, MT::MissionSet, "S");
    Texts(t, T::ActivePowerups, MT::ActivePowerups, "", "MISSION_ACTIVE_POWERUPS");
    // Has no "S", so a streak is kept in the save and carries on into the next run unless
    // RemoveLandOnTrainInRowProgress clears it first.
    Texts(t, T::LandOnTrainInRow, MT::LandOnTrainInRow, "", "MISSION_JUMPONTRAIN_INROW");
    Texts(t, T::StayInOneLane, MT::StayInOneLane, "SR", "MISSION_STAYIN_ONELINE");
    Texts(t, T::DailyQuestInRow, MT::DailyQuestInRow, "", "MISSION_DAILYQUEST_INROW");
    Texts(t, T::NoJumpsWithoutScore, MT::NoJumpsWithoutScore, "SR", "MISSION_NOJUMPS_WITHOUT_SCORE");
    Texts(t, T::NoRollsWithoutScore, MT::NoRollsWithoutScore, "SR", "MISSION_NOROLLS_WITHOUT_SCORE");
    Texts(t, T::NoPowerUpsWithoutScore, MT::NoPowerUpsWithoutScore, "SR", "MISSION_NOPOWERUPS_WITHOUT_SCORE");
    Texts(t, T::OneOfEachPowerup, MT::OneOfEachPowerup, "S", "MISSION_ONE_OF_EACH_POWERUP");
    Texts(t, T::ScoreBooster, MT::ScoreBooster, "", "MISSION_SCOORE_BOOSTER");
    Texts(t, T::BeatOwnHighscore, MT::BeatOwnHighscore, "", "MISSION_BEATOWN_HIGHSCORE");
    // For this target the manager compares the reported value with the goal and ignores the
    // running sum. With a goal of 300, a report of 300 completes the mission, while 299 or 301
    // does not, and two reports of 150 do not either.
    Texts(t, T::GetExactlyAmountOfCoins, MT::GetExactlyAmountOfCoins, "E", "MISSION_GET_AMOUNT_OF_COINS");
    Texts(t, T::CoinsWithJetpack, MT::CoinsWithJetpack, "", "MISSION_COINSWITH_JETPACK");
    Texts(t, T::ScoreWithScorebooster, MT::ScoreWithScorebooster, "", "MISSION_SCOOREWITH_SCORE_BOOSTER");
    // Its count is cleared by OnChangeIsCharacterOnGround, through RemoveProgressForThis, when a
    // landing is low enough. A goal already reached survives that.
    Texts(t, T::EarnCoinWithoutTouchingGround, MT::EarnCoinWithoutTouchingGround, "SR", "MISSION_EARNCOIN_WITHOUT_TOUCHING_GROUND");
    Texts(t, T::SkipMission, MT::SkipMission, "", "MISSION_SKIP_MISSION");
    Texts(t, T::PickupKeysSingleRun, MT::PickupKeys, "S", "MISSION_PICKUP_KEYS_SINGLERUN");
    Texts(t, T::PickupKeys, MT::PickupKeys, "", "MISSION_PICKUP_KEYS");
    Texts(t, T::SpendKeys, MT::SpendKeys, "", "MISSION_SPEND_KEYS");
    Texts(t, T::CollectCoinsLeftLane, MT::CollectCoinsLeftLane, "", "MISSION_COLLECT_COINS_LEFTLANE");
    Texts(t, T::CollectCoinsCenterLane, MT::CollectCoinsCenterLane, "", "MISSION_COLLECT_COINS_CENTERLANE");
    Texts(t, T::CollectCoinsRightLane, MT::CollectCoinsRightLane, "", "MISSION_COLLECT_COINS_RIGHTLANE");
    Texts(t, T::PickUpPowerJumpers, MT::PickUpPowerJumpers, "", "MISSION_PICKUP_POWER_JUMPERS");
    // Unlike the other single-run kinds that have a lasting partner, this one has a target of its
    // own. A PickUpPowerJumpers report does not move it; it needs a report under
    // PickUpPowerJumpersSingleRun.
    Texts(t, T::PickUpPowerJumpersSingleRun, MT::PickUpPowerJumpersSingleRun, "S", "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN");
    Texts(t, T::CollectCoinsWithPowerJumper, MT::CollectCoinsWithPowerJumper, "", "MISSION_COLLECT_COINS_WITH_POWER_JUMPER");
    Texts(t, T::WinDuels, MT::WinDuels, "", "MISSION_WIN_DUELS");
    Texts(t, T::WinDuelsInARow, MT::WinDuelsInARow, "", "MISSION_WIN_DUELS_IN_A_ROW");
    Texts(t, T::DuelFriends, MT::DuelFriends, "", "MISSION_DUEL_FRIENDS");
    // clang-format on
    // Keys that do not follow their stem, as the texts are stored.
    t[T::Magnets].descriptionSingle = "MISSION_MGANETS_DESCRIPTION_SINGLE";
    // These corrections have to follow the Texts rows. Placed earlier they would be lost, since
    // Texts assigns a whole new entry for the kind.
    t[T::MagnetsSingleRun].descriptionSingle = "MISSION_MGANETS_SINGLERUN_DESCRIPTION_SINGLE";
    // The short keys point at the long description texts. CompletionText formats the short key
    // with the goal as its one argument, so {0} is the placeholder that gets a value there.
    t[T::SkipMission].ultraShortDescription = "MISSION_SKIP_MISSION_DESCRIPTION";
    t[T::SkipMission].ultraShortDescriptionSingle = "MISSION_SKIP_MISSION_DESCRIPTION_SINGLE";
    return t;
}

} // namespace

// Rows read version, set from 1, slot from 0. {1, 6, 2} therefore means storylineMissions()[5][2],
// now BeatOwnHighscore with goal 1, and {3, 7, 1} means [6][1], now CoinsWithJetpack with goal 50.
// Set 23 slot 0 stands here twice, because versions 1 and 3 both replaced it. When a mission in a
// released set changes, saved progress for that slot would otherwise be read against a different
// kind or goal, so a row belongs here.
const std::vector<MissionIndicator>& MissionsData::missionsModificationsForStoryline() {
    static const std::vector<MissionIndicator> list{
        {1, 6, 2}, {1, 13, 0}, {1, 19, 0}, {1, 23, 0}, {3, 7, 1}, {3, 23, 0},
    };
    return list;
}

// The set number counts within the repeatable list. {3, 38, 2} is repeatableMissions()[37][2], now
// PickUpPowerJumpers with goal 10, which the manager holds at joined index 29 + 37 = 66.
const std::vector<MissionIndicator>& MissionsData::missionsModificationsForRepeatable() {
    static const std::vector<MissionIndicator> list{{3, 38, 2}};
    return list;
}

// Positions are those of the grown list: they run up to 44, its present length, and 20 of the 44
// sets came with version 1. The other 24 kept their order but moved back. The set that was second
// before is third now, because position 2 is new, and the former third is sixth, because positions
// 4 and 5 are new as well.
const std::map<int32_t, std::vector<int32_t>>& MissionsData::missionsInsertedForRepeatable() {
    static const std::map<int32_t, std::vector<int32_t>> inserted{
        {1, {2, 4, 5, 7, 10, 12, 16, 21, 25, 29, 31, 33, 35, 38, 39, 40, 41, 42, 43, 44}},
    };
    return inserted;
}

// Row k is joined mission set 29 + k, the number the save holds. Adding or removing a row also
// means changing kRepeatableSetCount in MissionsManager.cpp, which wraps set numbers by it. Two
// slots of a set may share a target: in row 14 one BumpBarrier report moves both the lasting count
// towards 40 and the run's count towards 4. Goals must be at least 1, since progress is divided by
// them.
const std::vector<std::vector<Mission>>& MissionsData::repeatableMissions() {
    // clang-format off
    static const std::vector<std::vector<Mission>> sets{
        {{T::JumpTrainSingleRun, 4}, {T::JetpackSingleRun, 3}, {T::CoinsWithMagnet, 1200}}, // 0
        {{T::ActivePowerups, 3}, {T::ScoreBooster, 5}, {T::CollectCoinsLeftLane, 1500}}, // 1
        {{T::DodgeBarriersSingleRun, 30}, {T::MagnetsSingleRun, 5}, {T::Headstart, 10}}, // 2
        {{T::TimeDeath, 5}, {T::SpendKeys, 4}, {T::RollLeft, 400}}, // 3
        {{T::OneOfEachPowerup, 5}, {T::EarnCoinWithoutTouchingGround, 100}, {T::CollectCoinsRightLane, 1500}}, // 4
        {{T::HoverBoardExpireSingleRun, 4}, {T::DoubleMultiplierSingleRun, 4}, {T::DailyQuestInRow, 3}}, // 5
        {{T::GetExactlyAmountOfCoins, 300}, {T::SkipMission, 1}, {T::ScoreWithScorebooster, 2000000}}, // 6
        {{T::BumpBush, 5}, {T::MysteryBoxes, 10}, {T::Roll, 300}}, // 7
        {{T::GetExactlyAmountOfCoins, 512}, {T::PickUpPowerJumpersSingleRun, 5}, {T::PickupKeysSingleRun, 3}}, // 8
        {{T::StayInOneLane, 30}, {T::Jetpack, 20}, {T::CoinsWithJetpack, 2000}}, // 9
        {{T::JumpSingleRun, 70}, {T::SuperSneakersSingleRun, 5}, {T::NoPowerUpsWithoutScore, 120000}}, // 10
        {{T::MagnetsSingleRun, 5}, {T::RollSingleRun, 100}, {T::PickupKeys, 5}}, // 11
        {{T::StayInOneLane, 20}, {T::BumpTrainSingleRun, 12}, {T::SpendCoin, 9000}}, // 12
        {{T::ScoreSingleRun, 300000}, {T::NoJumpsWithoutScore, 25000}, {T::Score, 5000000}}, // 13
        {{T::BumpBarrier, 40}, {T::BumpBarrierSingleRun, 4}, {T::Jump, 300}}, // 14
        {{T::GetExactlyAmountOfCoins, 200}, {T::CollectCoinsCenterLane, 1500}, {T::NoPowerUpsWithoutScore, 120000}}, // 15
        {{T::EarnCoinSingleRun, 800}, {T::OneOfEachPowerup, 5}, {T::Letters, 12}}, // 16
        {{T::JumpTrain, 50}, {T::NoCoinsWithoutScore, 10000}, {T::CollectCoinsWithPowerJumper, 200}}, // 17
        {{T::RollSingleRun, 70}, {T::BuyMysterybox, 10}, {T::EarnCoin, 20000}}, // 18
        {{T::LandOnTrainInRow, 10}, {T::NoRollsWithoutScore, 25000}, {T::DodgeBarriers, 150}}, // 19
        {{T::SpendKeys, 5}, {T::Magnets, 20}, {T::PickupKeys, 10}}, // 20
        {{T::HoverBoard, 20}, {T::HoverBoardExpire, 8}, {T::Powerups, 50}}, // 21
        {{T::BumpLightSignalSingleRun, 5}, {T::RollCenter, 200}, {T::BumpLightSignal, 40}}, // 22
        {{T::OneOfEachPowerup, 5}, {T::DoubleMultiplierSingleRun, 5}, {T::NoPowerUpsWithoutScore, 140000}}, // 23
        {{T::Headstart, 5}, {T::BumpBarrierSingleRun, 8}, {T::EarnCoinWithoutTouchingGround, 200}}, // 24
        {{T::Jetpack, 12}, {T::JetpackSingleRun, 4}, {T::Headstart, 12}}, // 25
        {{T::BumpTrainSingleRun, 18}, {T::CollectCoinsWithPowerJumper, 300}, {T::ActivePowerups, 4}}, // 26
        {{T::EarnCoinSingleRun, 1000}, {T::CoinsWithMagnet, 1500}, {T::EarnCoin, 20000}}, // 27
        {{T::Jump, 400}, {T::SuperSneakers, 20}, {T::NoJumpsWithoutScore, 70000}}, // 28
        {{T::HoverBoardExpireSingleRun, 5}, {T::BuyMysterybox, 10}, {T::SpendCoin, 12000}}, // 29
        {{T::ScoreBooster, 5}, {T::RollCenter, 100}, {T::Score, 3000000}}, // 30
        {{T::StayInOneLane, 30}, {T::MagnetsSingleRun, 5}, {T::Magnets, 20}}, // 31
        {{T::DoubleMultiplierSingleRun, 6}, {T::LandOnTrainInRow, 12}, {T::BeatOwnHighscore, 1}}, // 32
        {{T::NoJumpsWithoutScore, 30000}, {T::NoRollsWithoutScore, 30000}, {T::NoPowerUpsWithoutScore, 160000}}, // 33
        {{T::MysteryBoxes, 10}, {T::PickupKeysSingleRun, 2}, {T::DailyQuests, 3}}, // 34
        {{T::RollRight, 100}, {T::PickUpPowerJumpersSingleRun, 4}, {T::ScoreWithScorebooster, 1000000}}, // 35
        {{T::LandOnTrainInRow, 12}, {T::HoverBoardExpireSingleRun, 10}, {T::Powerups, 40}}, // 36
        {{T::GetExactlyAmountOfCoins, 200}, {T::EarnCoinWithoutTouchingGround, 300}, {T::PickUpPowerJumpers, 10}}, // 37
        {{T::BumpBarrierSingleRun, 6}, {T::BuyMysterybox, 15}, {T::Letters, 15}}, // 38
        {{T::NoCoinsWithoutScore, 16000}, {T::NoRollsWithoutScore, 32000}, {T::CoinsWithMagnet, 4000}}, // 39
        {{T::JumpSingleRun, 90}, {T::DodgeBarriersSingleRun, 40}, {T::DodgeBarriers, 200}}, // 40
        {{T::BumpLightSignalSingleRun, 8}, {T::MysteryBoxes, 12}, {T::Roll, 400}}, // 41
        {{T::HoverBoard, 30}, {T::HoverBoardExpireSingleRun, 8}, {T::CoinsWithJetpack, 3000}}, // 42
        {{T::SuperSneakers, 24}, {T::SuperSneakersSingleRun, 6}, {T::DailyQuests, 4}}, // 43
    };
    // clang-format on
    return sets;
}

// Row k is mission set k in the save, 0 to 28. The number of rows also decides where the
// repeatable sets begin, from which set on a finished set earns a box, and where the skip price
// stops rising. kStorySetCount in MissionsManager.cpp has to match it.
const std::vector<std::vector<Mission>>& MissionsData::storylineMissions() {
    // clang-format off
    static const std::vector<std::vector<Mission>> sets{
        {{T::EarnCoin, 500}, {T::ScoreSingleRun, 1000}, {T::Powerups, 2}}, // 0
        {{T::EarnCoinSingleRun, 200}, {T::Jump, 20}, {T::SuperSneakers, 2}}, // 1
        {{T::Tokens, 2}, {T::Roll, 30}, {T::SpendCoin, 2000}}, // 2
        {{T::DailyQuests, 1}, {T::DodgeBarriers, 20}, {T::ScoreSingleRun, 6000}}, // 3
        {{T::EarnCoin, 2500}, {T::JumpSingleRun, 30}, {T::BuyMysterybox, 1}}, // 4
        {{T::HoverBoard, 1}, {T::Magnets, 5}, {T::BeatOwnHighscore, 1}}, // 5
        {{T::Jetpack, 2}, {T::CoinsWithJetpack, 50}, {T::Headstart, 1}}, // 6
        {{T::BumpTrainSingleRun, 3}, {T::CoinsWithMagnet, 40}, {T::TimeDeath, 10}}, // 7
        {{T::HoverBoardExpire, 1}, {T::MysteryBoxes, 2}, {T::RollSingleRun, 30}}, // 8
        {{T::ScoreSingleRun, 20000}, {T::Powerups, 12}, {T::JumpTrain, 2}}, // 9
        {{T::NoCoinsWithoutScore, 4000}, {T::RollCenter, 50}, {T::EarnCoin, 5000}}, // 10
        {{T::DailyQuests, 2}, {T::DodgeBarriers, 40}, {T::SuperSneakers, 5}}, // 11
        {{T::ScoreBooster, 4}, {T::CoinsWithMagnet, 160}, {T::MagnetsSingleRun, 2}}, // 12
        {{T::PickUpPowerJumpers, 4}, {T::RollSingleRun, 40}, {T::EarnCoinSingleRun, 400}}, // 13
        {{T::Score, 100000}, {T::Jetpack, 5}, {T::BumpLightSignal, 12}}, // 14
        {{T::DailyQuests, 3}, {T::SuperSneakersSingleRun, 3}, {T::JumpTrain, 4}}, // 15
        {{T::ScoreSingleRun, 50000}, {T::SpendCoin, 4000}, {T::Magnets, 15}}, // 16
        {{T::JetpackSingleRun, 2}, {T::BumpTrainSingleRun, 6}, {T::HoverBoardExpire, 3}}, // 17
        {{T::PickupKeys, 3}, {T::MagnetsSingleRun, 3}, {T::Tokens, 5}}, // 18
        {{T::Score, 250000}, {T::JumpSingleRun, 40}, {T::PickUpPowerJumpersSingleRun, 4}}, // 19
        {{T::BumpBarrier, 15}, {T::BuyMysterybox, 3}, {T::CoinsWithMagnet, 240}}, // 20
        {{T::DodgeBarriers, 80}, {T::SpendCoin, 8000}, {T::SuperSneakersSingleRun, 4}}, // 21
        {{T::EarnCoinWithoutTouchingGround, 50}, {T::JumpTrain, 10}, {T::Jetpack, 15}}, // 22
        {{T::CollectCoinsWithPowerJumper, 500}, {T::RollCenter, 200}, {T::DailyQuests, 4}}, // 23
        {{T::EarnCoin, 15000}, {T::ScoreSingleRun, 120000}, {T::JumpTrainSingleRun, 3}}, // 24
        {{T::RollSingleRun, 50}, {T::Score, 500000}, {T::NoCoinsWithoutScore, 12000}}, // 25
        {{T::Tokens, 10}, {T::BuyMysterybox, 6}, {T::BumpLightSignal, 20}}, // 26
        {{T::JumpSingleRun, 50}, {T::HoverBoard, 12}, {T::HoverBoardExpire, 4}}, // 27
        {{T::EarnCoinSingleRun, 750}, {T::BumpBarrier, 25}, {T::ScoreSingleRun, 250000}}, // 28
    };
    // clang-format on
    return sets;
}

// The manager keeps raw pointers to the entries, so the map must live as long as the program and
// must not lose or replace entries after it is built.
const std::map<MissionType, MissionTemplate>& MissionsData::missionTemplates() {
    static const Templates templates = BuildTemplates();
    return templates;
}

// Row order is slot order. Rows hold the base and the rise, while GetPrice reads the saved set
// when asked, so the static rows do not go stale. A skip costs 1500 in set 0, 1500 + 10 * 100 =
// 2500 in set 10 and 4400 from set 29 on.
const std::vector<MissionSkip>& MissionsData::skipData() {
    static const std::vector<MissionSkip> rows{
        {"UPGRADES_SKIP_MISSION_1", 1500, 100},
        {"UPGRADES_SKIP_MISSION_2", 1500, 100},
        {"UPGRADES_SKIP_MISSION_3", 1500, 100},
    };
    return rows;
}
