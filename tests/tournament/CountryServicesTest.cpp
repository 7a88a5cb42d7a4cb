// The country restriction reads the device's country through the tournament's
// country table once the slot is filled.
#include "tournament/TournamentHousekeeping.h"

#include "platform/CultureInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/AgeRestriction.h"
#include "startup/hooks/DeviceCountry.h"
#include "support/EngineTest.h"
#include "tournament/SaveSupport.h"
#include "tournament/ZurEraRoot.h"

#include <gtest/gtest.h>

namespace {

using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// Switches the culture first and then starts the device utility afresh, so that its Init runs
// under the new culture. The reset also drops the simulated flag's earlier state, so the flag is
// set again before Init.
void SetLocale(const std::string& name) {
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(name));
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
}

// Fills the device country slot with the tournament's services for the length of a test. TearDown
// empties the slot while the services still exist and puts back the invariant culture.
class CountryServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DeviceCountry::Install(&services);
    }
    void TearDown() override {
        DeviceCountry::Remove(&services);
        Info::CountryRestriction::ResetForTests();
        DeviceUtility::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
        EngineTest::TearDown();
    }
    ZurEra::CountryServices services;
};

// The region decides and not the language: "de-AT" gives AT while "de-DE" gives DE.
TEST_F(CountryServicesTest, TheDeviceCountryComesFromTheTable) {
    struct Case {
        const char* locale;
        const char* country;
    };
    for (Case c : {Case{"en-US", "US"}, Case{"de-AT", "AT"}, Case{"da-DK", "DK"}, Case{"de-DE", "DE"}}) {
        SetLocale(c.locale);
        EXPECT_EQ(DeviceCountry::instance()->GetDefaultCountryCodeFromDevice(), c.country) << c.locale;
    }
    // The restriction asks the slot: the incentives are hidden by default in DE only.
    for (auto [locale, hidden] : {std::pair{"de-DE", true}, std::pair{"de-AT", false}}) {
        SetLocale(locale);
        // The restriction is reset after each change of locale so that no answer from de-DE can
        // carry over to de-AT.
        Info::CountryRestriction::ResetForTests();
        EXPECT_EQ(Info::CountryRestriction::isFacebookIncentivesDisallowed(), hidden) << locale;
    }
}

// A second InitManager must keep the first manager, which the pointer comparison proves. The root
// is reset beforehand because hasManager has to start out false.
TEST_F(CountryServicesTest, TheHousekeepingMakesTheManagerOnce) {
    ResetTournamentTestSave();
    ZurEra::ZurEraRoot::ResetForTests();
    ZurEra::TournamentHousekeeping housekeeping;
    EXPECT_FALSE(housekeeping.hasManager());
    EXPECT_FALSE(housekeeping.currentTournamentOfficialEndUtc());
    housekeeping.InitManager();
    ASSERT_TRUE(housekeeping.hasManager());
    ZurEra::IManager* first = ZurEra::ZurEraRoot::manager();
    housekeeping.InitManager();
    EXPECT_EQ(ZurEra::ZurEraRoot::manager(), first);
    EXPECT_FALSE(housekeeping.currentTournamentOfficialEndUtc()) << "no tournament yet";
    ZurEra::ZurEraRoot::ResetForTests();
    ClearTournamentTestSave();
}

} // namespace
