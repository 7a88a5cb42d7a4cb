/*
 * Checks the age gate and the country rule for social incentives. The answer of the player is kept
 * as month, year and version in UserSave, and the consent to behavioural ads in AdsSave;
 * AgeRestriction combines them with the threshold and the clock into its flags. Start caches the
 * settings, resets the class and then subscribes to its change event. Tests either write an answer
 * straight into the saves with Answer, or go through the Register methods when events and
 * analytics matter.
 */
#include "startup/config/AgeRestriction.h"

#include "startup/RemoteConfigTestSupport.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"

namespace {

using Info::AgeRestriction;
using Info::CountryRestriction;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Ticks of a local midnight far from any zone change: the manual clock runs in UTC.
int64_t Ticks(int year, int month, int day) {
    // Built at noon, so the calendar date stays the same even when a zone offset of less than
    // twelve hours is applied.
    return ::DateTime(year, month, day, 12, 0, 0).Ticks();
}

// Starts each test in Germany with no answer and no consent; month and year 0 stand for "not
// answered". The version 0 matches settings that name no gate version.
class AgeRestrictionTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        RemoteConfigTest::SetUp();
        SetLocale("de-DE");
        UserSave::SetAgeRestrictionInputMonth(0);
        UserSave::SetAgeRestrictionInputYear(0);
        UserSave::SetAgeRestrictionInputVersion(0);
        AdsSave::SetBehavioralAdsAllowed(false);
    }
    void Start(const Entries& settings = {}) {
        CacheLegacySettings(settings);
        // The reset comes before the subscription, so the handler is attached to the fresh state.
        // The counter is not set back here, so a test that counts changes calls Start once.
        AgeRestriction::ResetForTests();
        changed = AgeRestriction::restrictionChanged().Subscribe([this] { ++changes; });
    }
    // Writes the saves directly and leaves the stored version alone, bypassing what the Register
    // methods do besides storing.
    void Answer(int month, int year, bool consent) {
        UserSave::SetAgeRestrictionInputMonth(month);
        UserSave::SetAgeRestrictionInputYear(year);
        AdsSave::SetBehavioralAdsAllowed(consent);
    }

    int changes = 0;
    engine::Connection changed;
};

// With the gate on, a player is restricted when known to be under age or when consent is missing.
// The birthday popup depends on the missing answer alone. The consent popup needs missing consent
// and a player not known to be under age, so a child is neither asked nor waited for. On 15 June
// 2024 someone born in January 2015 is 9 and someone born in January 2000 is 24, against a
// threshold of 16.
TEST_F(AgeRestrictionTest, TheFlagsFollowTheTruthTable) {
    clock.SetUtcTicks(Ticks(2024, 6, 15));
    struct Case {
        const char* threshold; // online; "-1" lifts the gate
        int month, year;       // 0: no answer
        bool consent;
        bool restricted, wait, popup, consentPopup;
    };
    const Case cases[] = {
        {"-1", 1, 2000, false, false, false, false, false}, {"-1", 0, 0, false, false, false, false, false},
        {"16", 0, 0, false, true, true, true, true},        {"16", 0, 0, true, false, true, true, false},
        {"16", 1, 2015, false, true, false, false, false},  {"16", 1, 2015, true, true, false, false, false},
        {"16", 1, 2000, false, true, true, false, true},    {"16", 1, 2000, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        Start({{"age_restriction_threshold", c.threshold}});
        Answer(c.month, c.year, c.consent);
        const std::string row = std::string(c.threshold) + " " + std::to_string(c.year) + (c.consent ? " consent" : "");
        EXPECT_EQ(AgeRestriction::isRestricted(), c.restricted) << row;
        EXPECT_EQ(AgeRestriction::waitForAgeRestriction(), c.wait) << row;
        EXPECT_EQ(AgeRestriction::shouldDisplayPopup(), c.popup) << row;
        EXPECT_EQ(AgeRestriction::shouldShowBehaviouralAdsConsentPopup(), c.consentPopup) << row;
    }
}

// Only month and year are known, so the age is counted from the latest possible day. For March
// 2008 the player is still 15 on 30 March 2024 and turns 16 on the 31st, which is enough for a
// threshold of 16.
TEST_F(AgeRestrictionTest, TheLastDayOfTheEnteredMonthIsTheBirthday) {
    Start();
    Answer(3, 2008, false);
    EXPECT_EQ(AgeRestriction::GetAgeThreshold(), 16) << "Germany";
    clock.SetUtcTicks(Ticks(2024, 3, 30));
    EXPECT_EQ(AgeRestriction::GetUserAge(), 15);
    EXPECT_TRUE(AgeRestriction::IsAgeRestricted());
    clock.SetUtcTicks(Ticks(2024, 3, 31));
    EXPECT_EQ(AgeRestriction::GetUserAge(), 16);
    EXPECT_FALSE(AgeRestriction::IsAgeRestricted());
    Answer(3, 2024, false);
    EXPECT_EQ(AgeRestriction::GetUserAge(), 0) << "never negative";
    Answer(2, 2000, false);
    clock.SetUtcTicks(Ticks(2024, 2, 28));
    EXPECT_EQ(AgeRestriction::GetUserAge(), 23) << "a leap-year February ends on the 29th";
    // The birthday handed out is the first of the month, unlike the last day used for the age.
    // Don't derive the age from this value.
    EXPECT_EQ(AgeRestriction::GetUserBirthday().Ticks(), ::DateTime(2000, 2, 1).Ticks());
}

// A readable threshold setting wins, then the value of the country, then the global default
// setting, and finally 13. So a global default of 15 changes Japan but not Germany. A value of -1
// lifts the gate, and text such as "many" falls through to the next source. A locale without a
// region counts as an unlisted country.
TEST_F(AgeRestrictionTest, TheThresholdComesFromTheSettingsTheCountryOrTheGlobalDefault) {
    struct Case {
        const char* locale;
        Entries settings;
        bool restricted;
        int32_t threshold;
    };
    const Case cases[] = {
        {"de-DE", {}, true, 16},
        {"pt-BR", {}, true, 18},
        {"ja-JP", {}, true, 13},
        {"ja-JP", {{"age_restriction_global_default", "15"}}, true, 15},
        {"ja-JP", {{"age_restriction_global_default", "-1"}}, false, -1},
        {"de-DE", {{"age_restriction_global_default", "-1"}}, true, 16},
        {"de-DE", {{"age_restriction_threshold", "14"}}, true, 14},
        {"de-DE", {{"age_restriction_threshold", "-1"}}, false, -1},
        {"de-DE", {{"age_restriction_threshold", "many"}}, true, 16},
        {"ja-JP", {{"age_restriction_threshold", "many"}}, true, 13},
        {"de", {}, true, 13},
    };
    for (const Case& c : cases) {
        SetLocale(c.locale);
        Start(c.settings);
        EXPECT_EQ(AgeRestriction::countryCodeRestricted(), c.restricted) << c.locale;
        EXPECT_EQ(AgeRestriction::GetAgeThreshold(), c.threshold) << c.locale;
    }
}

TEST_F(AgeRestrictionTest, ARaisedGateVersionAsksAgain) {
    clock.SetUtcTicks(Ticks(2024, 6, 15));
    Start();
    AgeRestriction::RegisterUserBirthday(::DateTime(2000, 5, 20));
    EXPECT_EQ(UserSave::ageRestrictionInputMonth(), 5);
    EXPECT_TRUE(AgeRestriction::HasValidData());
    // No reset follows, so the raised version takes effect on the next query. The stored answer
    // belongs to the older version and no longer counts.
    CacheLegacySettings({{"age_restriction_version", "1"}});
    EXPECT_FALSE(AgeRestriction::HasValidData());
    // This is the check that shows the answer was dropped: an adult without consent has to wait in
    // any case, but sees this popup only without a valid answer.
    EXPECT_TRUE(AgeRestriction::shouldDisplayPopup());
    EXPECT_TRUE(AgeRestriction::waitForAgeRestriction());
}

// The event follows a change of the resulting restriction, not each answer. Without consent the
// adult was restricted before and after, so nothing is raised. Consent lifts the restriction (1),
// and a birthday in August 2015 brings it back (2).
TEST_F(AgeRestrictionTest, OnlyAnswersThatMatterRaiseTheChangeEvent) {
    clock.SetUtcTicks(Ticks(2024, 6, 15));
    Start();
    AgeRestriction::RegisterUserBirthday(::DateTime(2000, 1, 1));
    EXPECT_EQ(changes, 0) << "an adult without consent";
    AgeRestriction::RegisterConsent(false);
    EXPECT_EQ(changes, 0);
    AgeRestriction::RegisterConsent(true);
    EXPECT_EQ(changes, 1);
    AgeRestriction::RegisterUserBirthday(::DateTime(2015, 8, 1));
    EXPECT_EQ(changes, 2) << "under age";
    const auto birthdays = events.Named("Player Birthday entered");
    ASSERT_EQ(birthdays.size(), 2u);
    // Analytics receives only the year and its half: January becomes "h1", August "h2".
    EXPECT_EQ(birthdays[0].parameters.at("Player birthday"), "2000-h1");
    EXPECT_EQ(birthdays[1].parameters.at("Player birthday"), "2015-h2");
}

TEST_F(AgeRestrictionTest, ADataRefreshReportsAChangedRestriction) {
    Start();
    Answer(1, 2000, true);
    EXPECT_FALSE(AgeRestriction::isRestricted());
    // The restriction before the refresh has to be noted at this point, because the saves may be
    // replaced before hasRefreshed is raised. The comparison afterwards finds false turned into
    // true.
    AppRefresh::willRefresh.Invoke(RefreshType::UI | RefreshType::Data);
    AdsSave::SetBehavioralAdsAllowed(false); // the cloud save brought another answer
    AppRefresh::hasRefreshed.Invoke(RefreshType::UI | RefreshType::Data);
    EXPECT_EQ(changes, 1);
    AppRefresh::willRefresh.Invoke(RefreshType::Data);
    AppRefresh::hasRefreshed.Invoke(RefreshType::Data);
    EXPECT_EQ(changes, 1) << "unchanged";
}

// Month 13 fails the range check and is treated like no answer: the birthday is a default DateTime
// and the popup is due again.
TEST_F(AgeRestrictionTest, AnOutOfRangeStoredAnswerCountsAsNone) {
    Start();
    Answer(13, 2000, false);
    EXPECT_FALSE(AgeRestriction::HasValidData());
    EXPECT_EQ(AgeRestriction::GetUserBirthday().Ticks(), ::DateTime().Ticks());
    EXPECT_TRUE(AgeRestriction::shouldDisplayPopup());
}

// The setting decides in both directions when present; without it the country does, which hides
// the incentives in Germany but not in Denmark.
TEST_F(AgeRestrictionTest, SocialIncentivesAreHiddenInTheDefaultCountriesUnlessSet) {
    struct Case {
        const char* locale;
        Entries settings;
        bool hidden;
    };
    const Case cases[] = {
        {"de-DE", {}, true},
        {"da-DK", {}, false},
        {"de-DE", {{"hide_facebook_incentives", "false"}}, false},
        {"da-DK", {{"hide_facebook_incentives", "true"}}, true},
    };
    for (const Case& c : cases) {
        SetLocale(c.locale);
        CacheLegacySettings(c.settings);
        // Each row changes locale and settings, so the class is reset before it is asked again.
        CountryRestriction::ResetForTests();
        EXPECT_EQ(CountryRestriction::isFacebookIncentivesDisallowed(), c.hidden) << c.locale;
    }
    EXPECT_FALSE(CountryRestriction::isDailyVideoLimitReached()) << "no ad system yet";
}

} // namespace
