/*
 * Gives the event popup tests a fixture that starts from reset singletons and puts them back
 * afterwards. SetUp installs pointers to the fixture's own settings and restrictions, makes the
 * player eligible, registers the popups and leaves a front screen showing. A test then calls
 * Schedule to write an event's keys into the shared settings and have the events manager built
 * again, and TapObject to press a widget through the hit test. A derived fixture that overrides
 * SetUp or TearDown must call these versions too.
 */
#pragma once
// The live-event popups' tests: the screen controller on the UI test root, the
// remote settings a test sets by key (the schedule in seconds from now), a player
// past the tutorial, and the popups' templates registered as the game does.
#include "events/OvEventsManagerController.h"
#include "foundation/utilities/time/DateTime.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/OnboardingSave.h"
#include "support/OnlineSettingsTestSupport.h"
#include "ui/events/EventPopups.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/ColorData.h"

#include <string>

class EventPopupsTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        UI::ColorData::ResetForTests();
        // The lookup is handed the address of a fixture member, so TearDown has to remove it
        // before the fixture is destroyed; the same goes for the restrictions below.
        OnlineSettingsLookup::Install(&settings);
        IncentiveRestrictions::Install(&restrictions);
        // An adult player who consented: the events run for them.
        Info::AgeRestriction::ResetForTests();
        Info::CountryRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        OnboardingSave::SetIsTutorialCompleted(true);
        EventPopups::Register();
        RegisterScreen("FrontScreen");
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    // Screens go down first, while the settings and restrictions they may read are still
    // installed; the singletons are reset after that.
    void TearDown() override {
        EventPopups::Unregister();
        ScreenControllerTest::TearDown();
        OvEventsManagerController::ResetForTests();
        IncentiveRestrictions::Remove(&restrictions);
        OnlineSettingsLookup::Remove(&settings);
        Info::AgeRestriction::ResetForTests();
        Info::CountryRestriction::ResetForTests();
        UI::ColorData::ResetForTests();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    }

    // Whole seconds since the Unix epoch by the test clock; the division drops the fraction, so
    // 1.5 seconds past the epoch gives 1.
    int64_t Now() const { return (clock.UtcTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond; }
    // An event running from a minute ago for `seconds` more; the scheduler made anew.
    void Schedule(int64_t id, const std::string& type, const std::string& value = "", int64_t seconds = 3600) {
        // With Now() at 1000 and the default length, the event runs from 940 to 4600.
        settings.values["event_id"] = std::to_string(id);
        settings.values["event_type"] = type;
        settings.values["event_start"] = std::to_string(Now() - 60);
        settings.values["event_end"] = std::to_string(Now() + seconds);
        settings.values["event_value"] = value;
        OvEventsManagerController::ResetForTests();
        OvEventsManagerController::instance();
    }
    // If something covers the object, the assertion leaves this helper before the tap, while the
    // calling test runs on.
    void TapObject(const engine::GameObject& object) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(object);
        const engine::GameObject* hit = engine::ui::Query::HitTest(centre.x, centre.y).object;
        ASSERT_EQ(hit, &object) << "something covers it: " << (hit ? hit->name() : std::string("nothing")) << " at "
                                << centre.x << "," << centre.y;
        Tap(centre);
        Frames(2);
    }

    class Unrestricted : public IIncentiveRestrictions {
    public:
        bool isRestricted() const override { return false; }
        bool isFacebookIncentivesDisallowed() const override { return false; }
    };

    settingstest::MapSettings settings;
    Unrestricted restrictions;
};
