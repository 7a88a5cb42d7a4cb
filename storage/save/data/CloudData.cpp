/*
 * Builds and copies the cloud record out of line, draws the two random values a new record starts
 * with, fills the per-award flag maps and sets negative counts back to 0 through a table of member
 * pointers.
 */
#include "storage/save/data/CloudData.h"

#include "foundation/random/analytics/VarnokRandom.h"

#include <boost/mp11/algorithm.hpp>

namespace Data::Save::Internal {

CloudData::CloudData() = default;
CloudData::CloudData(const CloudData&) = default;
CloudData::CloudData(CloudData&&) = default;
CloudData& CloudData::operator=(const CloudData&) = default;
CloudData& CloudData::operator=(CloudData&&) noexcept = default;
CloudData::~CloudData() = default;

float CloudData::DrawSamplingKey() {
    // A double just below 1, such as 0.99999999, becomes exactly 1 as a float, so 1 itself can
    // come out.
    VARNOK::Components::Analytics::VarnokRandom random;
    return static_cast<float>(random.NextDouble());
}

std::string CloudData::DrawPlayerSeed() {
    VARNOK::Components::Analytics::VarnokRandom random;
    return std::to_string(random.NextUint());
}

namespace {

struct Count {
    const char* name;
    // A pointer to member, so one loop can read and reset the field in whichever record it is
    // called on.
    int32_t CloudData::*field;
};

// Not here: the counts whose -1 means "none yet" (the mission set, its runs, the
// analytics sessions, the tournament's pending result).
constexpr Count kNeverNegative[] = {
    {"coins", &CloudData::coins},
    {"keys", &CloudData::keys},
    {"unrewardedCoins", &CloudData::unrewardedCoins},
    {"missionSetCompletedCount", &CloudData::missionSetCompletedCount},
    {"highScore", &CloudData::highScore},
    {"completedRunCount", &CloudData::completedRunCount},
    {"inAppLegacyPurchaseCount", &CloudData::inAppLegacyPurchaseCount},
    {"inAppConsumablePurchaseCount", &CloudData::inAppConsumablePurchaseCount},
    {"inAppRestoredPurchaseCount", &CloudData::inAppRestoredPurchaseCount},
    {"inAppNonConsumablePurchaseCount", &CloudData::inAppNonConsumablePurchaseCount},
    {"timesHighScoreBeaten", &CloudData::timesHighScoreBeaten},
    {"currentSessionCount", &CloudData::currentSessionCount},
    {"numberOfHoverboardsUsed", &CloudData::numberOfHoverboardsUsed},
};

} // namespace

std::vector<std::string> CloudData::RepairNegativeCounts() {
    std::vector<std::string> repaired;
    for (const Count& count : kNeverNegative) {
        int32_t& value = this->*count.field;
        if (value >= 0) continue;
        // The text is made before the reset, since value refers to the field itself: coins at -20
        // gives "coins -20" and then becomes 0.
        repaired.push_back(std::string(count.name) + " " + std::to_string(value));
        value = 0;
    }
    return repaired;
}

OrderedMap<AwardId, bool> CloudData::AllAwards(bool value) {
    OrderedMap<AwardId, bool> awards;
    // Walks the enumerators as described at compile time, so an award added to the description of
    // AwardId gets its entry here without a change.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<AwardId>>(
        [&](auto award) { awards[award.value] = value; });
    return awards;
}

} // namespace Data::Save::Internal
