/*
 * Decides whether the age gate, the consent question and restricted services apply to the player,
 * and answers two smaller country questions. The first use reads the locale's country, works out
 * whether it is restricted and subscribes to settings downloads and app refreshes. Later answers
 * combine that cached flag with the birth month, birth year and consent, read from the save on
 * each call. New answers are saved first and then announced through one event. The country for the
 * incentives question is held apart, in its own state filled on its own first use.
 */
#include "startup/config/AgeRestriction.h"

#include "analytics/facade/Flurry.h"
#include "foundation/utilities/text/Utils.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/DailyVideoLimit.h"
#include "startup/hooks/DeviceCountry.h"
#include "startup/hooks/RemoteConfigAnalytics.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "storage/serialization/InvariantText.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace Info {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
namespace InvariantText = Tessal::Common::Serialization::InvariantText;

namespace {

// The country flag is a cache, while age and consent are read live. appRefreshWasRestricted
// matters only between the two events of one data refresh.
struct AgeState {
    bool initialized = false;
    bool countryCodeRestricted = false;
    bool appRefreshWasRestricted = false;
    std::string cachedCountryCode;
    engine::Connection onDownloaded;
    engine::Connection onWillRefresh;
    engine::Connection onHasRefreshed;
};

AgeState& A() {
    static AgeState state;
    return state;
}

// Outside the state: subscribers stay through a reset of the state.
engine::Event<>& RestrictionChangedEvent() {
    static engine::Event<> event;
    return event;
}

// SetCurrentCountryIfNeeded overwrites the starting country before the incentives check reads it.
struct CountryState {
    bool hasSetCurrentCountry = false;
    std::string currentCountry = "DK";
};

CountryState& C() {
    static CountryState state;
    return state;
}

// Upper-case codes, compared exactly, unlike the lower-case keys of the age table.
const std::vector<std::string>& DefaultCountries() {
    static const std::vector<std::string> countries = {"DE"};
    return countries;
}

// Parses as 64 bits and then checks the range, so an oversized number is refused instead of cut:
// 3000000000 fits 64 bits but exceeds 2147483647 and gives no value.
std::optional<int32_t> ParseInt(std::string_view text) {
    std::optional<int64_t> value = InvariantText::ParseInt64(text);
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*value);
}

} // namespace

// Keys are lower case to match CACHED_COUNTRY_CODE. No age here is negative, so a listed country
// is restricted unless the threshold setting says otherwise.
const OrderedMap<std::string, int32_t>& AgeRestriction::DEFAULT_COUNTRY_CODE_RESTRICTIONS() {
    static const OrderedMap<std::string, int32_t> table = {
        {"au", 15}, {"at", 14}, {"be", 16}, {"br", 18}, {"bg", 16}, {"hr", 16}, {"cy", 16}, {"cz", 13}, {"dk", 13},
        {"ee", 16}, {"fi", 13}, {"fr", 16}, {"de", 16}, {"gr", 15}, {"hu", 16}, {"ie", 13}, {"it", 16}, {"lv", 13},
        {"lt", 16}, {"lu", 16}, {"mt", 16}, {"nl", 16}, {"no", 13}, {"pl", 13}, {"pt", 16}, {"ro", 16}, {"sk", 16},
        {"si", 16}, {"za", 18}, {"es", 13}, {"se", 13}, {"gb", 13}, {"us", 13}};
    return table;
}

void AgeRestriction::EnsureInitialized() {
    AgeState& s = A();
    if (s.initialized) return;
    // Set before the work below: IsCountryRestricted can reach CACHED_COUNTRY_CODE through
    // TableAge, which calls back in here and would recurse without end if the flag were still
    // false.
    s.initialized = true;
    s.cachedCountryCode = Utils::GetContryCodeFromLocale(DeviceUtility::GetLocale());
    // Needs the country code stored just above, because the table lookup uses it.
    s.countryCodeRestricted = IsCountryRestricted();
    s.onDownloaded = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [] { A().countryCodeRestricted = IsCountryRestricted(); });
    // Remembers the outcome before a data refresh, since age and consent come from the save; the
    // second handler announces only a difference.
    s.onWillRefresh = AppRefresh::willRefresh.Subscribe([](RefreshType type) {
        if (AppRefresh::HasFlag(type, RefreshType::Data)) A().appRefreshWasRestricted = isRestricted();
    });
    s.onHasRefreshed = AppRefresh::hasRefreshed.Subscribe([](RefreshType type) {
        if (AppRefresh::HasFlag(type, RefreshType::Data) && isRestricted() != A().appRefreshWasRestricted)
            RestrictionChangedEvent().Invoke();
    });
}

engine::Event<>& AgeRestriction::restrictionChanged() {
    EnsureInitialized();
    return RestrictionChangedEvent();
}

const std::string& AgeRestriction::CACHED_COUNTRY_CODE() {
    EnsureInitialized();
    return A().cachedCountryCode;
}

bool AgeRestriction::countryCodeRestricted() {
    EnsureInitialized();
    return A().countryCodeRestricted;
}

// Without a valid answer IsAgeRestricted is false, so consent alone decides. In a restricted
// country with threshold 13, a player of 12 stays restricted even with consent.
bool AgeRestriction::isRestricted() {
    return countryCodeRestricted() && (IsAgeRestricted() || !IsConsentGiven());
}

// A player known to be under age does not wait: the outcome is settled as restricted, whatever the
// consent.
bool AgeRestriction::waitForAgeRestriction() {
    return countryCodeRestricted() && (!HasValidData() || (!IsAgeRestricted() && !IsConsentGiven()));
}

bool AgeRestriction::shouldDisplayPopup() {
    return countryCodeRestricted() && !HasValidData();
}

// Also true while no valid age is entered, so it can hold together with shouldDisplayPopup.
bool AgeRestriction::shouldShowBehaviouralAdsConsentPopup() {
    return countryCodeRestricted() && !IsAgeRestricted() && !IsConsentGiven();
}

const int32_t* AgeRestriction::TableAge() {
    const auto& table = DEFAULT_COUNTRY_CODE_RESTRICTIONS();
    auto it = table.find(CACHED_COUNTRY_CODE());
    return it == table.end() ? nullptr : &it->second;
}

// The first source that has a value decides, and its sign is what counts: -1 lifts the rules,
// while 0 keeps them, so consent is still needed though no age is below 0.
bool AgeRestriction::IsCountryRestricted() {
    OnlineSettings& settings = OnlineSettings::instance();
    if (settings.HasValue(ONLINESETTINGS_AGE_RESTRICTION_THRESHOLD_KEY))
        return settings.GetValue(ONLINESETTINGS_AGE_RESTRICTION_THRESHOLD_KEY, 0) >= 0;
    if (const int32_t* age = TableAge()) return *age >= 0;
    if (settings.HasValue(ONLINESETTINGS_AGE_RESTRICTION_GLOBAL_DEFAULT_KEY))
        return settings.GetValue(ONLINESETTINGS_AGE_RESTRICTION_GLOBAL_DEFAULT_KEY, 0) >= 0;
    return true;
}

int32_t AgeRestriction::GetAgeThreshold() {
    OnlineSettings& settings = OnlineSettings::instance();
    std::string text;
    if (settings.TryGetValue(ONLINESETTINGS_AGE_RESTRICTION_THRESHOLD_KEY, text)) {
        // A threshold setting that is present but not a 32-bit integer falls back to the table and
        // then to 13; the global default setting is asked only when the threshold key is absent.
        if (std::optional<int32_t> value = ParseInt(text)) return *value;
        const int32_t* age = TableAge();
        return age ? *age : AGE_RESTRICTION_GLOBAL_THRESHOLD_DEFAULT;
    }
    if (const int32_t* age = TableAge()) return *age;
    return settings.GetValue(ONLINESETTINGS_AGE_RESTRICTION_GLOBAL_DEFAULT_KEY,
                             AGE_RESTRICTION_GLOBAL_THRESHOLD_DEFAULT);
}

bool AgeRestriction::HasValidData() {
    // Answers come from the save, which cloud save may bring from elsewhere: a month
    // or year no date can hold counts as no answer instead of a date that cannot be made.
    const int32_t month = UserSave::ageRestrictionInputMonth();
    const int32_t year = UserSave::ageRestrictionInputYear();
    if (month < 1 || month > 12 || year < 1 || year > 9999) return false;
    // Raising the online version from 0 to 1 turns an answer saved under 0 into no answer, so the
    // gate is due again.
    return UserSave::ageRestrictionInputVersion() >=
           OnlineSettings::instance().GetValue(ONLINESETTINGS_AGE_RESTRICTION_VERSION_KEY,
                                               AGE_RESTRICTION_VERSION_DEFAULT);
}

// Validity is tested first because GetUserAge gives 0 for an unusable date, which would count as
// under age. An age equal to the threshold passes.
bool AgeRestriction::IsAgeRestricted() {
    return HasValidData() && GetUserAge() < GetAgeThreshold();
}

bool AgeRestriction::IsConsentGiven() {
    return AdsSave::behavioralAdsAllowed();
}

int32_t AgeRestriction::GetUserAge() {
    const int32_t month = UserSave::ageRestrictionInputMonth();
    const int32_t year = UserSave::ageRestrictionInputYear();
    if (month < 1 || month > 12 || year < 1 || year > 9999) return 0;
    const ::DateTime birthday(year, month, ::DateTime::DaysInMonth(year, month));
    const ::DateTime today = Tessal::CDateTime::Today();
    int32_t age = today.Year() - birthday.Year();
    // The year difference is one too high until the birthday has come. Born June 2010 and asked on
    // 15 June 2023: 13 by years, but 30 June 2010 is after 15 June 2010, so 12.
    if (age > 0 && birthday.Ticks() > today.AddYears(-age).Ticks()) --age;
    return std::max(age, 0);
}

::DateTime AgeRestriction::GetUserBirthday() {
    if (!HasValidData()) return ::DateTime();
    return ::DateTime(UserSave::ageRestrictionInputYear(), UserSave::ageRestrictionInputMonth(), 1);
}

// All three values must be saved before the report and the event, as both go through HasValidData,
// which checks version, month and year. The day is dropped.
void AgeRestriction::RegisterUserBirthday(::DateTime birthday) {
    UserSave::SetAgeRestrictionInputVersion(OnlineSettings::instance().GetValue(
        ONLINESETTINGS_AGE_RESTRICTION_VERSION_KEY, AGE_RESTRICTION_VERSION_DEFAULT));
    UserSave::SetAgeRestrictionInputMonth(birthday.Month());
    UserSave::SetAgeRestrictionInputYear(birthday.Year());
    ReportBirthday();
    FireRestrictionChangedEvent();
}

// Giving consent raises the event; refusing it does so only for a player under age.
void AgeRestriction::RegisterConsent(bool given) {
    AdsSave::SetBehavioralAdsAllowed(given);
    FireRestrictionChangedEvent();
}

void AgeRestriction::ReportBirthday() {
    const ::DateTime birthday = GetUserBirthday();
    // The zero date-time is GetUserBirthday's sign for no valid answer, so nothing is reported
    // then.
    if (birthday.Ticks() == ::DateTime().Ticks()) return;
    RemoteConfigAnalytics::SetAge(GetUserAge());
    RemoteConfigAnalytics::LogEvent(IRemoteConfigAnalytics::EventType::PlayerBirthdayEntered, false, {});
    // Sends only the year and its half: March 2010 becomes "2010-h1".
    Flurry::LogEventWithAParameter("Player Birthday entered", "Player birthday",
                                   std::to_string(birthday.Year()) + "-" + (birthday.Month() <= 6 ? "h1" : "h2"));
}

void AgeRestriction::FireRestrictionChangedEvent() {
    // An adult who has not consented changes nothing that waits on the gate.
    if (IsAgeRestricted() || IsConsentGiven()) restrictionChanged().Invoke();
}

// Clears the initialised flag too, so the next question reads the locale and subscribes again.
void AgeRestriction::ResetForTests() {
    A() = AgeState();
}

void CountryRestriction::SetCurrentCountryIfNeeded() {
    CountryState& s = C();
    if (s.hasSetCurrentCountry) return;
    if (IDeviceCountry* country = DeviceCountry::instance()) {
        s.currentCountry = country->GetDefaultCountryCodeFromDevice();
    } else {
        std::string code = Utils::GetContryCodeFromLocale(DeviceUtility::GetLocale());
        // Raises ASCII letters only, whatever the C locale, to match the upper-case list: 'd'
        // (100) becomes 'D' (68).
        std::ranges::transform(code, code.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
        s.currentCountry = code.empty() ? "US" : code;
    }
    s.hasSetCurrentCountry = true;
}

// The built-in list counts only while the online setting is absent, so a setting of false shows
// the incentives even in a listed country.
bool CountryRestriction::isFacebookIncentivesDisallowed() {
    SetCurrentCountryIfNeeded();
    OnlineSettings& settings = OnlineSettings::instance();
    if (!settings.HasValue(ONLINESETTINGS_HIDE_FACEBOOK_INCENTIVES_KEY) &&
        std::ranges::find(DefaultCountries(), C().currentCountry) != DefaultCountries().end())
        return true;
    return settings.GetValue(ONLINESETTINGS_HIDE_FACEBOOK_INCENTIVES_KEY,
                             ONLINESETTINGS_HIDE_FACEBOOK_INCENTIVES_DEFAULT);
}

// Without a registered limit service the answer is false.
bool CountryRestriction::isDailyVideoLimitReached() {
    IDailyVideoLimit* limit = DailyVideoLimit::instance();
    return limit && limit->IsDailyVideoLimitReached();
}

void CountryRestriction::ResetForTests() {
    C() = CountryState();
}

} // namespace Info
