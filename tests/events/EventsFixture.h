/*
 * Gives the event tests a controlled world: a fresh save, an answered age gate, and settings and
 * restrictions that are plain members of the fixture. SetUp installs those members behind the
 * hooks the event code reads, so a test changes what the code sees by writing to them. Schedule
 * turns offsets into absolute times on the manual clock, and the scheduler's three notifications
 * are collected in heard in the order they fire.
 */
#pragma once
#include <string>
#include <vector>

#include "events/EventsSaveSupport.h"
#include "events/OvEventsManagerController.h"
#include "foundation/utilities/time/DateTime.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/hooks/IncentiveRestrictions.h"
#include "startup/config/AgeRestriction.h"
#include "support/DeviceTestSupport.h"
#include "support/EngineTest.h"
#include "support/OnlineSettingsTestSupport.h"

class FakeRestrictions : public IIncentiveRestrictions {
public:
    bool isRestricted() const override { return restricted; }
    bool isFacebookIncentivesDisallowed() const override { return disallowed; }
    bool restricted = false;
    bool disallowed = false;
};

// An engine on a manual clock, a fresh save and the online settings the test sets;
// the schedule is written in seconds from now.
class EventsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        devicetest::UseSimulatedLocale("en-US");
        ResetEventsTestSave();
        AnswerAgeGate(true);
        OnlineSettingsLookup::Install(&settings);
        IncentiveRestrictions::Install(&restrictions);
        m_changed =
            OvEventsManagerController::OnOvEventChangedHandler.Subscribe([this] { heard.push_back("changed"); });
        m_started =
            OvEventsManagerController::OnOvEventStartedHandler.Subscribe([this] { heard.push_back("started"); });
        m_finished =
            OvEventsManagerController::OnOvEventFinishedHandler.Subscribe([this] { heard.push_back("finished"); });
    }
    void TearDown() override {
        // The subscriptions go first, since their handlers write to heard, and the scheduler's
        // reset should not reach them. The hooks are removed by the address they were installed
        // with while the members still exist.
        m_changed = {};
        m_started = {};
        m_finished = {};
        OvEventsManagerController::ResetForTests();
        IncentiveRestrictions::Remove(&restrictions);
        OnlineSettingsLookup::Remove(&settings);
        ClearEventsTestSave();
        EngineTest::TearDown();
    }

    // An adult player; without consent the gate is still pending.
    static void AnswerAgeGate(bool consent) {
        Info::AgeRestriction::ResetForTests();
        Info::CountryRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(consent);
    }
    // Whole seconds since 1970; the integer division drops a started second.
    int64_t Now() const { return (clock.UtcTicks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond; }
    // Start 0 means "no start"; the offsets are seconds from now.
    void Schedule(int64_t id, const std::string& type, int64_t startOffset, int64_t endOffset,
                  const std::string& value = "") {
        settings.values["event_id"] = std::to_string(id);
        settings.values["event_type"] = type;
        // An offset of 0 cannot mean "starts now"; use -1 or 1 instead. At 1000, an offset of -10
        // writes 990. The end has no such exception.
        settings.values["event_start"] = startOffset == 0 ? "0" : std::to_string(Now() + startOffset);
        settings.values["event_end"] = std::to_string(Now() + endOffset);
        settings.values["event_value"] = value;
    }
    OvEventsManagerController& Scheduler() { return OvEventsManagerController::instance(); }

    settingstest::MapSettings settings;
    FakeRestrictions restrictions;
    std::vector<std::string> heard;

private:
    engine::Connection m_changed;
    engine::Connection m_started;
    engine::Connection m_finished;
};
