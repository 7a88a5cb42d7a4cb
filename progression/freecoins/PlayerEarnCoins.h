#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Event.h"
#include "progression/records/EarnCoinsData.h"

// Whether a free-coin offer is shown and what a tap on it does: pay the coins of a
// social link, play the earn-coins video, start the social login or queue the
// weekly gift box, and record the use by the offer's repeatability. The use records
// and cooldowns live in the cloud record; remote overrides can hide an offer.
// Main thread only.
class PlayerEarnCoins {
public:
    using Profile = EarnCoinsData::EarnCurrencyProfile;

    // (offer name, coins paid) after an offer paid coins.
    static inline Event<const std::string&, int32_t> OnRewardURLOpened;

    // May clear the offer's expired cooldown.
    static bool ShouldShowInGUI(const Profile& profile);
    // An index outside the table shows nothing, after an error line.
    static bool ShouldShowInGUI(int32_t profileIndex);
    static void Trigger(const Profile& profile);
    static void Trigger(int32_t profileIndex);
    static bool isVideoAddsSupported();
    static int32_t GetNumberOfDisplayedNonOfferEarners();
    static std::vector<Profile> GetOnlineSettingsLinks() { return {}; }

private:
    static bool HiddenByOverride(const std::string& key);
    static bool PassesRepeatability(const Profile& profile);
    static void Pay(const Profile& profile);
    static void RecordUse(const Profile& profile);
    static void Act(const Profile& profile);
    static void StartSocialLogin();
    static std::string NameOf(const Profile& profile);
};
