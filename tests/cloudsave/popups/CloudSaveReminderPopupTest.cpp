// The reminder as the player meets it on the front screen: what fix opens in each
// state (a conflict gone without its state included), disabling after the
// question, and the time it was shown.
#include "cloudsave/popups/CloudSaveReminderPopup.h"
#include "CloudSavePopupFixture.h"
#include "foundation/utilities/time/CDateTime.h"

namespace {

using namespace cloudsavetest;

constexpr const char* kReminder = "CloudSaveReminderPopup";

class ReminderPopupTest : public CloudSavePopupTest {};

TEST_F(ReminderPopupTest, FixOpensWhatMendsTheState) {
    struct Case {
        const char* name;
        CloudSaveState state;
        // The cloud's count is weighed against this device's one character: "3" favours the cloud,
        // "0" this device, and "1" is a tie, which goes to the comparison as well.
        const char* conflictCharacters; // a real conflict with this cloud summary; nullptr none
        // The entire popup queue after the tap, so the reminder itself must have left it too.
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {"error", CloudSaveState::Error, nullptr, {"CloudSaveStatusPopup"}},
        {"active", CloudSaveState::Active, nullptr, {"CloudSaveStatusPopup"}},
        {"opted out", CloudSaveState::OptedOut, nullptr, {}},
        {"conflict, cloud recommended", CloudSaveState::Conflict, "3", {"CloudSavePromotionPopup"}},
        {"conflict, this device recommended", CloudSaveState::Conflict, "0", {"CloudSaveComparisonPopup"}},
        {"conflict, no recommendation", CloudSaveState::Conflict, "1", {"CloudSaveComparisonPopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->CloseAllPopups();
        Frame();
        CloudSave::ResetForTests();
        std::filesystem::remove_all(env.folder);
        std::filesystem::create_directories(env.folder);
        // A conflict set through SetState alone would have no resolver behind it, so the conflict
        // rows are met for real and their `state` field is not read.
        if (c.conflictCharacters)
            MeetConflict(c.conflictCharacters);
        else
            CloudSave::SetState(c.state);
        Open(kReminder);
        TapOn(kReminder, "", "FixButton");
        EXPECT_EQ(Popups(), c.queued);
    }
}

TEST_F(ReminderPopupTest, AConflictGoneWithoutItsStateOpensNothingAndLeavesTheState) {
    StartInStep();
    // Changes the state only. The tap on fix finds no resolver, opens nothing, and the state ends
    // as Active.
    CloudSave::SetState(CloudSaveState::Conflict);
    ASSERT_EQ(CloudSave::conflictResolver(), nullptr);
    Open(kReminder);
    TapOn(kReminder, "", "FixButton");
    EXPECT_EQ(Popups(), std::vector<std::string>{});
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
}

TEST_F(ReminderPopupTest, DisablingAsksFirstThenOptsOut) {
    StartInStep();
    CloudSave::SetState(CloudSaveState::Error);
    const DateTime before = Tessal::CDateTime::UtcNow();
    Open(kReminder);
    // The minute of slack accepts a stored time slightly earlier than `before`, as when fractions
    // of a second are dropped.
    EXPECT_GE(UserSave::lastCloudSaveReminderShownTime(), before.AddMinutes(-1));
    TapOn(kReminder, "", "DisableButton");
    // The queue lists the front popup first, so the question lies over the reminder. Its
    // GoodButton keeps cloud save and its BadButton turns it off.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"CloudSaveConfirmationPopup", kReminder}));
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    EXPECT_EQ(Popups(), std::vector<std::string>{kReminder});
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Error);

    TapOn(kReminder, "", "DisableButton");
    TapOn("CloudSaveConfirmationPopup", "", "BadButton");
    EXPECT_EQ(Popups(), std::vector<std::string>{});
    EXPECT_EQ(CloudSave::state(), CloudSaveState::OptedOut);
    EXPECT_EQ(Events("CloudSave Disconnected"), 1);
    // Each tap on the disable button is logged, the cancelled one included, while the disconnect
    // above is logged once, on confirmation.
    EXPECT_EQ(Events("CloudSave Reminder Popup ButtonClicked=Disconnect"), 2);
}

} // namespace
