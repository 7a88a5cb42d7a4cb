#pragma once
#include "engine/loop/Event.h"
#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"

#include <cstdint>
#include <string>

// Whether the player falls under the age and consent rules of the country they play
// in: whether the age gate must be shown, whether behavioural-ads consent must be
// asked for, whether services must wait for either, and whether they run restricted.
// It combines a built-in table of per-country age thresholds, three legacy online
// settings, the birth month and year entered at the age gate and the consent (both
// in the save). With C = country restricted, V = a valid answer, A = under age and
// B = consent:
//   isRestricted = C and (A or not B)          shouldDisplayPopup = C and not V
//   waitForAgeRestriction = C and (not V or (not A and not B))
//   shouldShowBehaviouralAdsConsentPopup = C and not A and not B
// Static, initialised on first use. Main thread.
namespace Info {

class AgeRestriction {
public:
    static constexpr const char* ONLINESETTINGS_AGE_RESTRICTION_THRESHOLD_KEY = "age_restriction_threshold";
    static constexpr const char* ONLINESETTINGS_AGE_RESTRICTION_VERSION_KEY = "age_restriction_version";
    static constexpr const char* ONLINESETTINGS_AGE_RESTRICTION_GLOBAL_DEFAULT_KEY = "age_restriction_global_default";
    static constexpr int32_t AGE_RESTRICTION_GLOBAL_THRESHOLD_DEFAULT = 13;
    static constexpr int32_t AGE_RESTRICTION_VERSION_DEFAULT = 0;

    // When the outcome may have changed: a new answer that matters, or a data refresh
    // that changed isRestricted.
    static engine::Event<>& restrictionChanged();

    // Recomputed at initialisation and after every legacy settings download.
    static bool countryCodeRestricted();
    static bool isRestricted();
    static bool waitForAgeRestriction();
    static bool shouldDisplayPopup();
    static bool shouldShowBehaviouralAdsConsentPopup();

    static bool IsCountryRestricted();
    // A month of 1 to 12 and a year of 1 to 9999, entered under the age-gate version in force.
    static bool HasValidData();
    static bool IsAgeRestricted();
    static bool IsConsentGiven();
    // Whole years, the last day of the entered month counting as the birthday; never below 0.
    static int32_t GetUserAge();
    static int32_t GetAgeThreshold();
    // The first day of the entered month, or the zero date-time without a valid answer.
    static ::DateTime GetUserBirthday();
    static void RegisterUserBirthday(::DateTime birthday);
    static void RegisterConsent(bool given);

    // The device locale's country, lower case; empty without one.
    static const std::string& CACHED_COUNTRY_CODE();
    static const OrderedMap<std::string, int32_t>& DEFAULT_COUNTRY_CODE_RESTRICTIONS();

    // Back to the state before first use (tests).
    static void ResetForTests();

private:
    static void EnsureInitialized();
    static void ReportBirthday();
    static void FireRestrictionChangedEvent();
    static const int32_t* TableAge();
};

// Two smaller questions of the player's country: whether the social-network
// incentives are hidden there, and whether the daily video-ad limit is reached.
class CountryRestriction {
public:
    static constexpr const char* ONLINESETTINGS_HIDE_FACEBOOK_INCENTIVES_KEY = "hide_facebook_incentives";
    static constexpr bool ONLINESETTINGS_HIDE_FACEBOOK_INCENTIVES_DEFAULT = false;

    static bool isFacebookIncentivesDisallowed();
    static bool isDailyVideoLimitReached();
    // Takes the device's country on the first call only.
    static void SetCurrentCountryIfNeeded();

    static void ResetForTests();
};

} // namespace Info
