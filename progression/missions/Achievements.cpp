/*
 * Holds the fixed table of achievements, each a name with a mission type and a goal, built once
 * and then shared read-only through Instance. An achievement is known by its position:
 * GetAchievementIndexInArray turns a mission type into that index, and the player's saved progress
 * is read by the same index. Moving or inserting rows would therefore pair saved progress with the
 * wrong achievement.
 */
#include "progression/missions/Achievements.h"

#include <utility>

#include "progression/records/Characters.h"
#include "storage/save/facades/PlayerSave.h"

namespace {

using T = MissionType;

// Throws std::out_of_range when the character table has no vidoza entry, so that table must be
// filled before the first call of Instance.
int32_t VidozaPrice() {
    return Characters::characterData().at(Characters::CharacterId::vidoza).Price;
}

} // namespace

const Achievements& Achievements::Instance() {
    // Built on the first call and kept for the rest of the run, so the goal taken from the
    // character's price does not follow later changes to it.
    static const Achievements instance;
    return instance;
}

Achievements::Achievements() {
    // clang-format off
    const std::pair<const char*, Mission> rows[ACHIEVEMENT_COUNT] = {
        {"Banker", {T::EarnCoin, 50000}}, // 0
        {"MagneticCenter", {T::CoinsWithMagnet, 2000}}, // 1
        {"Score_400000_points.", {T::ScoreSingleRun, 400000}}, // 2
        {"OverwhelmingPower", {T::Powerups, 100}}, // 3
        {"Simon_says_jump", {T::GuardJump, 100}}, // 4
        {"ABC", {T::Letters, 26}}, // 5
        {"Happy_Birthday", {T::MysteryBoxes, 25}}, // 6
        {"Boxing_day", {T::BuyMysterybox, 10}}, // 7
        {"Welcome_back", {T::DailyQuests, 10}}, // 8
        {"One_legged", {T::BumpBarrier, 50}}, // 9
        {"Batter_Up", {T::HoverBoard, 40}}, // 10
        {"Kickflipper", {T::HoverBoardExpire, 20}}, // 11
        {"ItsABird", {T::JetpackSingleRun, 5}}, // 12
        {"Attractive", {T::MagnetsSingleRun, 6}}, // 13
        {"pussinboots", {T::SuperSneakersSingleRun, 6}}, // 14
        {"DoubleorNothing", {T::DoubleMultiplierSingleRun, 6}}, // 15
        {"AllMissionsCompleted", {T::ReachMissionSet, 29}}, // 16
        {"Elite", {T::HaveUpgrades, 20}}, // 17
        {"FullThrottle", {T::HaveHeadStartLarge, 10}}, // 18
        {"RivetTreasure", {T::NoCoinsWithoutScore, 30000}}, // 19
        {"MeepMeep", {T::Headstart, 15}}, // 20
        {"UnlockKing", {T::HaveKing, 1}}, // 21
        {"GothGirl", {T::HaveLucy, 1}}, // 22
        {"UnlockNinja", {T::HaveNinja, 1}}, // 23
        {"UnlockFrank", {T::HaveFrank, 1}}, // 24
        {"FoxyPharaoh", {T::HaveZiggy, 1}}, // 25
        {"BestFriends", {T::PokeFriend, 10}}, // 26
        {"AllTrophiesCollected", {T::HaveTrophiesFirstAchievements, 8}}, // 27
        {"HaveChar11", {T::HaveTag, 1}}, // 28
        {"HaveChar12", {T::HaveNadia, 1}}, // 29
        {"HaveChar13", {T::HaveZoe, 1}}, // 30
        {"HaveChar14", {T::HaveMilo, 1}}, // 31
        {"HaveChar15", {T::HaveBaron, 1}}, // 32
        {"FacebookLoggedIn", {T::FacebookLoggedIn, 1}}, // 33
        {"LandOnTrain", {T::LandOnTrainInRow, 15}}, // 34
        {"ActivePowerUps", {T::ActivePowerups, 3}}, // 35
        {"MissionSetSingleRun", {T::MissionSetSingleRun, 2}}, // 36
        {"ScoreWithoutPowerups", {T::NoPowerUpsWithoutScore, 200000}}, // 37
        {"HoverBoardMaster", {T::HoverBoardExpireSingleRun, 6}}, // 38
        {"MysteryBoxGrandPrize", {T::MysteryBoxGrandPrize, 1}}, // 39
        {"HaveVidoza", {T::HaveVidoza, VidozaPrice()}}, // 40
    };
    // clang-format on
    for (size_t k = 0; k < static_cast<size_t>(ACHIEVEMENT_COUNT); ++k) {
        // Names and goals are split into two parallel arrays, in which the same index must keep
        // meaning the same achievement.
        _achievementIds[k] = rows[k].first;
        _achievementArray[k] = rows[k].second;
    }
}

// Gives the first row of that type. Each type occurs once in the table now; a second row with the
// same type would never be found here.
int32_t Achievements::GetAchievementIndexInArray(MissionType type) const {
    for (int32_t k = 0; k < ACHIEVEMENT_COUNT; ++k)
        if (_achievementArray[static_cast<size_t>(k)].type == type) return k;
    return -1;
}

int32_t Achievements::GetNumberOfHoverboardsUsed() const {
    // HoverBoard is the type of row 10, so this reads the saved progress of achievement 10;
    // looking it up by type avoids a fixed index. Without such a row the count is 0.
    const int32_t k = GetAchievementIndexInArray(MissionType::HoverBoard);
    return k >= 0 ? PlayerSave::GetAchievementProgress(k) : 0;
}
