/*
 * Holds three fixed tables of free-coin offers, each built on the first call of its accessor and
 * then shared by reference for the rest of the run.
 */
#include "progression/records/EarnCoinsData.h"

namespace {

using Profile = EarnCoinsData::EarnCurrencyProfile;
using Id = EarnCoinsData::Id;
using Type = EarnCoinsData::Type;
using Repeatability = EarnCoinsData::Repeatability;

// Fields not passed in keep their defaults: empty texts and a cooldown of 0.
Profile Make(Id id, Type type, Repeatability repeatability, int32_t coins, std::string url) {
    Profile profile;
    profile.id = id;
    profile.type = type;
    profile.repeatability = repeatability;
    profile.defaultAmountOfCoins = coins;
    profile.url = std::move(url);
    return profile;
}

} // namespace

// The one table handed out as mutable: a change made by one caller is seen by all later callers.
std::array<Profile, 3>& EarnCoinsData::socialProfiles() {
    static std::array<Profile, 3> table{
        Make(Id::TwitterVarnok, Type::OpenURL, Repeatability::Once, 300, kTwitterPage),
        Make(Id::YoutubeVarnok, Type::OpenURL, Repeatability::Once, 300, kYoutubePage),
        Make(Id::FacebookVarnok, Type::OpenURL, Repeatability::Once, 300, kFacebookPage),
    };
    return table;
}

const std::array<Profile, 1>& EarnCoinsData::facebookGift() {
    static const std::array<Profile, 1> table{
        Make(Id::FacebookWeeklyGift, Type::ClaimReward, Repeatability::Forever, 0, ""),
    };
    return table;
}

// The weekly gift here is a separate object from the one in facebookGift, so an edit to its values
// must be made in both tables.
const std::array<Profile, 3>& EarnCoinsData::profiles() {
    static const std::array<Profile, 3> table{
        Make(Id::VideoAdCycle, Type::VideoAd, Repeatability::Forever, 0, ""),
        Make(Id::FacebookLogin, Type::OpenURL, Repeatability::Once, 5000, ""),
        Make(Id::FacebookWeeklyGift, Type::ClaimReward, Repeatability::Forever, 0, ""),
    };
    return table;
}
