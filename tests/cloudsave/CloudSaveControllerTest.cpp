/*
 * Runs the cloud save controller through its static interface against a fake environment, and
 * checks the resulting state, the saved flags, the record files, the analytics events and the
 * calls that reached the server. A test queues the server's answers in `lists` or `updates` first,
 * then starts an operation and steps frames so that its routine can consume them. The controller,
 * the saved settings and several engine globals outlive a single case, so table-driven tests put
 * them back before a row acts, and some restore globals at the end. The resume tests build on the
 * same base, adding a completed start-up before the part they measure.
 */
#include "CloudSaveFixture.h"
#include "cloudsave/CloudSaveSlots.h"
#include "cloudsave/sync/SimulatedCloudServer.h"
#include "engine/loop/Application.h"
#include "engine/native/SystemInfo.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "progression/SourcesFixture.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/PreferencesSave.h"
#include "storage/save/facades/UserSave.h"

#include <gtest/gtest.h>

namespace {

using namespace cloudsavetest;
using Tessal::Common::Backend::Cloud::CloudItemPtr;
using Tessal::Common::Backend::Cloud::CloudServerStatus;
using Summary = std::map<std::string, std::string>;
using Tessal::Common::Backend::Cloud::SimulatedCloudServer;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// Takes the summary by value, so the caller's copy stays as it was. The key is overwritten if
// present and added otherwise: `With(Better(), "keys", "0")` is `Better()` with its 10 keys turned
// into 0.
Summary With(Summary summary, const std::string& key, const std::string& value) {
    summary[key] = value;
    return summary;
}

// Progress ahead of a fresh profile, so that a conflict with it can be resolved without asking the
// player. Tests that want the player asked must add a reason, such as a record that disagrees with
// these numbers or a purchase made on this device.
Summary Better() {
    return {{"multiplier", "5"}, {"highscore", "20000"}, {"keys", "10"},   {"upgrades", "4"},   {"awards", "12"},
            {"characters", "3"}, {"board", "2"},         {"outfits", "1"}, {"boardThemes", "1"}};
}

// A summary no fresh profile beats nor trails everywhere: the resolver leaves it to the player.
Summary Mixed(const std::string& characters) {
    // With "4" as the argument, the cloud side leads in characters while the other numbers sit at
    // 0 or 1, which keeps the resolver from picking a side by itself.
    return {{"multiplier", "1"},        {"highscore", "0"}, {"keys", "0"},    {"upgrades", "0"},   {"awards", "0"},
            {"characters", characters}, {"board", "0"},     {"outfits", "0"}, {"boardThemes", "0"}};
}

// Adds the two steps the conflict tests share: preparing a conflict without running anything, and
// running an update up to the point where it ends or waits. Keeping them apart lets a test set up
// commits, logs or callbacks in between.
class ControllerTest : public CloudSaveTest {
protected:
    // The local record changed and the server holds a newer one: the next update
    // meets a conflict.
    void PrepareConflict(const Summary& theirs) { PrepareConflict(TheirRecord(theirs)); }
    // The order matters: the record is written after the start in step, so it counts as a local
    // change against a known server revision. The server's copy is merely queued here, and the
    // conflict arises when a later update takes that answer.
    void PrepareConflict(const CloudItemPtr& theirs) {
        StartInStep();
        WriteRecord("mine, changed");
        env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{theirs}));
    }
    // Passes no completion callback; tests that count completions call `UpdateAsync` themselves.
    // The six frames let the update finish or stop at an open conflict, since nothing advances
    // without stepping.
    void RunUpdate() {
        CloudSave::UpdateAsync(nullptr);
        Frames(6);
    }
};

// Walks through the conditions that decide the outcome of `Init`, including whether a working copy
// is made. A device that was never enabled still gets one, because the peek needs it to list the
// cloud; once a peek has succeeded without enabling anything, there is no further use for it.
TEST_F(ControllerTest, InitDecidesTheStateFromTheDeviceTheSettingsAndTheAccount) {
    // `arrange` runs on top of the defaults restored for the row, so a row states just its
    // difference from a signed-in device that never used cloud save. An empty `error` means that
    // the error state is not compared.
    struct Case {
        const char* what;
        std::function<void(FakeEnvironment&)> arrange;
        CloudSaveState state;
        std::optional<CloudSaveErrorState> error;
        bool workingCopy;
    };
    // Being signed out does not prevent the working copy: the enabled but unauthorised row ends in
    // Error and still has one. Without an account system the state and error are the same, but no
    // working copy is made.
    const Case cases[] = {
        {"a Kindle device", [](FakeEnvironment& e) { e.kindle = true; }, CloudSaveState::Inactive, {}, false},
        {"the remote setting off",
         [](FakeEnvironment& e) { e.disabledSetting = true; },
         CloudSaveState::Inactive,
         {},
         false},
        {"opted out",
         [](FakeEnvironment&) { PreferencesSave::SetCloudSaveOptedOut(true); },
         CloudSaveState::OptedOut,
         {},
         false},
        {"no account system", [](FakeEnvironment& e) { e.initialized = false; }, CloudSaveState::Error,
         CloudSaveErrorState::Unauthenticated, false},
        {"never enabled", [](FakeEnvironment&) {}, CloudSaveState::Inactive, {}, true},
        {"not enabled after a peek",
         [](FakeEnvironment&) { UserSave::SetHasCloudSaveSuccessfullyPeeked(true); },
         CloudSaveState::Inactive,
         {},
         false},
        {"enabled but unauthorised",
         [](FakeEnvironment& e) {
             UserSave::SetCloudSaveEnabled(true);
             e.authorized = false;
         },
         CloudSaveState::Error, CloudSaveErrorState::Unauthenticated, true},
        {"enabled and signed in",
         [](FakeEnvironment&) { UserSave::SetCloudSaveEnabled(true); },
         CloudSaveState::Active,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resetting the controller leaves the saved settings alone, so the flags set by the
        // previous row or by `Init` itself have to be cleared one by one. A leftover opt-out, for
        // example, would decide the next row before its own condition counted.
        CloudSave::ResetForTests();
        PreferencesSave::SetCloudSaveOptedOut(false);
        UserSave::SetCloudSaveEnabled(false);
        UserSave::SetHasCloudSaveSuccessfullyPeeked(false);
        UserSave::SetCloudSaveEverEnabled(false);
        env.kindle = env.disabledSetting = false;
        env.configured = true;
        env.initialized = env.authorized = true;
        c.arrange(env);
        // The authenticator count keeps growing across rows, so the check below uses the
        // difference: one more for a row with a working copy, none for the others.
        const int created = env.authCreated;
        CloudSave::Init();
        EXPECT_EQ(CloudSave::state(), c.state);
        if (c.error) {
            EXPECT_EQ(CloudSave::errorState(), *c.error);
        }
        EXPECT_EQ(CloudSave::workingCopyCreated(), c.workingCopy);
        EXPECT_EQ(env.authCreated - created, c.workingCopy ? 1 : 0);
        // Opting out counts as having had cloud save too: the opted-out row starts with the
        // ever-enabled flag cleared and ends with it set, although its enabled flag was false
        // throughout.
        if (c.state == CloudSaveState::OptedOut || c.state == CloudSaveState::Active) {
            EXPECT_TRUE(UserSave::cloudSaveEverEnabled());
        }
    }
}

// The first `Init` moves the state to Active and gives one announcement. The second `Init`, the
// refresh and setting Active again arrive at the same state and add none; the move to Error makes
// it two. Listeners can therefore treat an announcement as a real transition.
TEST_F(ControllerTest, StateChangesAreAnnouncedOnlyWhenTheStateChanges) {
    UserSave::SetCloudSaveEnabled(true);
    CloudSave::Init();
    CloudSave::Init();
    CloudSave::RefreshState(true);
    EXPECT_EQ(changes, 1);
    CloudSave::SetState(CloudSaveState::Active);
    EXPECT_EQ(changes, 1);
    CloudSave::SetState(CloudSaveState::Error);
    EXPECT_EQ(changes, 2);
}

TEST_F(ControllerTest, AnIncompatibleCloudCopyOrAnotherAccountMovesTheState) {
    StartInStep();
    // Another account signed in: the working copy is rebuilt for it, the social network logged out.
    env.server->tag = "tag-B";
    // The fake server and the environment must name the same new account. The mismatch is then
    // between the old working copy and the account, and it is gone once the copy has been rebuilt.
    env.tag = "tag-B";
    // Kept to compare identity later: a rebuilt working copy has to be a different object, not the
    // old one with its tag replaced.
    const auto before = CloudSave::workingCopy();
    CloudSave::RefreshState(false);
    EXPECT_EQ(env.socialLogouts, 1);
    EXPECT_NE(CloudSave::workingCopy(), before);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_FALSE(CloudSave::workingCopy()->isAccountMismatch());

    // A cloud copy written by a newer game.
    auto newer = TheirRecord(Better(), 9000000);
    // The refresh judges what the working copy already knows, so the listing has to be queued and
    // fetched by `UpdateMetadata` before `RefreshState`. By the rule for data versions tested
    // below, 9000000 corresponds to version 9.0.0.
    env.server->lists.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{newer}));
    CloudSave::workingCopy()->UpdateMetadata();
    CloudSave::RefreshState(true);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Error);
    EXPECT_EQ(CloudSave::errorState(), CloudSaveErrorState::GameOutdated);
}

// The rows fix the precedence. Being offline wins even over an outdated copy, a missing sign-in
// comes out as Unauthenticated, and an outdated copy with a working connection stays Active
// because the next update can bring it into step. What remains ends in Error.
TEST_F(ControllerTest, AFailureIsClassifiedIntoAnErrorOrLeftToTheNextUpdate) {
    struct Case {
        const char* what;
        bool online;
        bool authorized;
        bool outOfDate;
        CloudSaveState state;
        CloudSaveErrorState error;
    };
    const Case cases[] = {
        {"offline", false, true, true, CloudSaveState::Error, CloudSaveErrorState::Offline},
        {"signed out", true, false, false, CloudSaveState::Error, CloudSaveErrorState::Unauthenticated},
        {"out of date", true, true, true, CloudSaveState::Active, CloudSaveErrorState::Offline},
        {"anything else", true, true, false, CloudSaveState::Error, CloudSaveErrorState::Offline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCloudSave();
        // The previous row may have left either flag false, and the start in step needs a
        // connected, signed-in device. The row's own values are applied further down, after the
        // working copy is ready and its listing has been read.
        env.online = env.authorized = true;
        StartInStep();
        if (c.outOfDate) {
            env.server->lists.push_back(
                cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{TheirRecord(Better())}));
            CloudSave::workingCopy()->UpdateMetadata();
            ASSERT_TRUE(CloudSave::workingCopy()->isOutOfDate());
        }
        // The error begins as Offline, so the signed-out row proves a real change, while the
        // online rows that expect Offline show that no other error took its place.
        CloudSave::SetErrorState(CloudSaveErrorState::Offline);
        env.online = c.online;
        env.authorized = c.authorized;
        CloudSave::OnProccessUnsuccessful();
        EXPECT_EQ(CloudSave::state(), c.state);
        EXPECT_EQ(CloudSave::errorState(), c.error);
    }
}

TEST_F(ControllerTest, TheDataVersionComesFromThreeNumbersOfTheBundleVersion) {
    struct Case {
        const char* version;
        int32_t dataVersion;
    };
    for (const Case& c : {Case{"1.103.0", 1103000}, Case{"1.2", 0}, Case{"1.2.3.4", 0}, Case{"1.1000.0", 0},
                          Case{"5.12.7", 5012007}, Case{"1.x.0", 0}}) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(CloudSave::DataVersionOf(c.version), c.dataVersion);
    }
}

// Shows where a commit lands rather than asking which server was chosen. In the editor the
// simulated server wins even when a service address is configured; on a device the address decides
// whether there is a working copy at all.
TEST_F(ControllerTest, TheServerIsTheSimulatedOneInTheEditorAndTheServiceElsewhere) {
    // The simulated device keeps its files below the persistent data path, so the path is pointed
    // at the test's own directory before the device utility is initialised.
    engine::Application::SetPersistentDataPath(env.userData);
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
    struct Case {
        // `onSimulated` has meaning just for rows with a working copy. The row without one leaves
        // the loop body before it is read.
        const char* what;
        bool editor, configured;
        bool workingCopy;
        bool onSimulated; // else on the service
    };
    const Case cases[] = {
        {"the editor without a service address", true, false, true, true},
        {"the editor with one", true, true, true, true},
        {"a device with a service address", false, true, true, false},
        {"a device without one", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCloudSave();
        // An item stored by the previous editor row would otherwise still be found under "cloud"
        // and make a device row look as if it had committed to the simulated server.
        SimulatedCloudServer::ResetForTests();
        SimulatedCloudServer::DeleteServerDebug();
        env.editor = c.editor;
        env.configured = c.configured;
        UserSave::SetCloudSaveEnabled(true);
        env.server->acceptCommits = true;
        CloudSave::Init();
        ASSERT_EQ(CloudSave::workingCopyCreated(), c.workingCopy);
        EXPECT_EQ(CloudSave::state(), c.workingCopy ? CloudSaveState::Active : CloudSaveState::Inactive);
        if (!c.workingCopy) continue;
        CloudSave::workingCopy()->Commit();
        // The two checks complement each other: the item appears on the simulated server and the
        // fake service hears nothing, or the reverse. A commit sent to both or to neither would
        // fail one of them.
        EXPECT_EQ(SimulatedCloudServer::instance()->GetItem("cloud") != nullptr, c.onSimulated);
        EXPECT_EQ(env.server->commitCalls.size(), c.onSimulated ? 0u : 1u);
    }
    // The simulated server and the device utility are process-wide, so their stored item and
    // settings are removed before other tests run.
    SimulatedCloudServer::DeleteServerDebug();
    SimulatedCloudServer::ResetForTests();
    DeviceUtility::ResetForTests();
}

// The description is what a player sees of the other device when choosing between copies, so a
// placeholder name is replaced by the model. "Kitchen tablet" is kept as it is, while "<unknown>"
// becomes "Model X".
TEST_F(ControllerTest, TheCloudCopyNamesTheDeviceByItsNameOrElseItsModel) {
    struct Case {
        const char* deviceName;
        const char* source;
    };
    engine::SystemInfo::SetDeviceModel("Model X");
    for (const Case& c : {Case{"Kitchen tablet", "Kitchen tablet"}, Case{"<unknown>", "Model X"}}) {
        SCOPED_TRACE(c.deviceName);
        // Set before the controller is started afresh, so the name is in place whether it is read
        // when the working copy is made or at the commit.
        engine::SystemInfo::SetDeviceName(c.deviceName);
        FreshCloudSave();
        StartInStep();
        WriteRecord("after a run");
        env.server->acceptCommits = true;
        CloudSave::workingCopy()->Commit();
        ASSERT_EQ(env.server->commitCalls.size(), 1u);
        EXPECT_EQ(env.server->commitCalls[0].at(0)->sourceDescription(), c.source);
    }
    // The system info is shared by the whole process; other tests expect the default name and
    // model.
    engine::SystemInfo::SetDeviceName(engine::SystemInfo::kDefaultDeviceName);
    engine::SystemInfo::SetDeviceModel(engine::SystemInfo::kDefaultDeviceModel);
}

// Both calls end in making an authenticator, hence the count of two, and neither leaves a working
// copy. The failed read in particular has no item whose revision it could clear and must still
// return normally.
TEST_F(ControllerTest, WhereCloudSaveIsUnavailableOnlyTheAuthenticatorIsMade) {
    env.kindle = true;
    CloudSave::CreateWorkingCopy();
    CloudSave::OnSaveGameReadFailed(DataFileType::CloudData);
    EXPECT_EQ(env.authCreated, 2);
    EXPECT_FALSE(CloudSave::workingCopyCreated());
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Inactive);
}

// The two arguments act separately. Opting out signs out, queues the slide-in and announces; a
// system-prompted disabling signs out silently; a plain one announces but keeps the account signed
// in. In each row the enabled flag is cleared and the working copy dropped.
TEST_F(ControllerTest, DisablingSignsOutQueuesAndAnnouncesAsAsked) {
    struct Case {
        bool optedOut, systemPrompted;
        CloudSaveState state;
        size_t slideIns;
        int signOuts, announced;
    };
    const Case cases[] = {
        {true, false, CloudSaveState::OptedOut, 1, 1, 1},
        {false, true, CloudSaveState::Inactive, 0, 1, 0},
        {false, false, CloudSaveState::Inactive, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "optedOut " << c.optedOut << ", systemPrompted " << c.systemPrompted);
        FreshCloudSave();
        // The first row saves an opt-out, which would make the following start end in OptedOut
        // instead of the Active state this test begins from.
        PreferencesSave::SetCloudSaveOptedOut(false);
        env.slideIns.clear();
        env.signOuts = 0;
        StartInStep();
        ASSERT_EQ(CloudSave::state(), CloudSaveState::Active);
        int announced = 0;
        Connection disabled = CloudSave::onCloudSaveDisabled.Subscribe([&] { ++announced; });
        CloudSave::Disable(c.optedOut, c.systemPrompted);
        // The handler refers to a counter local to this pass of the loop, so it is disconnected as
        // soon as the call under test has returned.
        disabled.Disconnect();
        EXPECT_EQ(CloudSave::state(), c.state);
        EXPECT_FALSE(UserSave::cloudSaveEnabled());
        EXPECT_EQ(PreferencesSave::cloudSaveOptedOut(), c.optedOut);
        ASSERT_EQ(env.slideIns.size(), c.slideIns);
        if (c.slideIns > 0) {
            EXPECT_EQ(env.slideIns[0], CloudSaveState::OptedOut);
        }
        EXPECT_EQ(env.signOuts, c.signOuts);
        EXPECT_EQ(announced, c.announced);
        EXPECT_FALSE(CloudSave::workingCopyCreated());
    }
    PreferencesSave::SetCloudSaveOptedOut(false);
}

// Two conditions gate the popup: cloud save was turned on through `EnableAndInit`, and the saved
// shown flag is not set yet. A plain `Init` fails the first, and the repeated calls after the
// popup fail the second.
TEST_F(ControllerTest, TheCelebrationIsPushedOnceAndOnlyAfterTheCloudSaveWasTurnedOn) {
    // Turned on at start-up, not by the player: no celebration.
    UserSave::SetCloudSaveEnabled(true);
    CloudSave::Init();
    CloudSave::SetStateActiveAndQueueCelebrationIfNeeded();
    EXPECT_TRUE(env.pushed.empty());
    // Turned on by the player: the state from Init brings none, the next success one.
    CloudSave::EnableAndInit();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_TRUE(env.pushed.empty());
    CloudSave::SetStateActiveAndQueueCelebrationIfNeeded();
    // The repeated success must add nothing, which the comparison with a list of exactly one name
    // proves.
    CloudSave::SetStateActiveAndQueueCelebrationIfNeeded();
    EXPECT_EQ(env.pushed, std::vector<std::string>{"CloudSaveCelebrationPopup"});
    EXPECT_TRUE(UserSave::hasCloudSaveCelebrationBeenShown());
    // The shown flag outlives the process.
    CloudSave::ResetForTests();
    CloudSave::EnableAndInit();
    CloudSave::SetStateActiveAndQueueCelebrationIfNeeded();
    EXPECT_EQ(env.pushed.size(), 1u);
}

// A failed read of the cloud record clears the item's revision, so the working copy no longer
// claims to hold a known server version. A failed read of the local record says nothing about the
// cloud file, and its revision stays.
TEST_F(ControllerTest, AnUnreadableCloudRecordLetsTheNextUpdateTakeTheServerCopy) {
    struct Case {
        DataFileType failed;
        std::optional<std::string> revisionAfter;
    };
    for (const Case& c : {Case{DataFileType::CloudData, std::nullopt}, Case{DataFileType::LocalData, "1A0000000000"}}) {
        SCOPED_TRACE(static_cast<int>(c.failed));
        FreshCloudSave();
        StartInStep();
        CloudSave::OnSaveGameReadFailed(c.failed);
        EXPECT_EQ(CloudSave::workingCopy()->GetItem(env.cloudFilePath())->revision(), c.revisionAfter);
    }
}

// Each of the first five rows removes one requirement and keeps the others, so a commit that slips
// through points to the condition that was missed. An empty `state` leaves the Active state from
// the start in step.
TEST_F(ControllerTest, ThePauseCommitRunsOnlyWithSomethingToSendInAGoodState) {
    struct Case {
        const char* what;
        std::optional<CloudSaveState> state;
        std::string tag;
        bool change;
        size_t commits;
    };
    const Case cases[] = {
        {"inactive", CloudSaveState::Inactive, "tag-A", true, 0},
        {"in error", CloudSaveState::Error, "tag-A", true, 0},
        {"in conflict", CloudSaveState::Conflict, "tag-A", true, 0},
        {"without an account tag", {}, "", true, 0},
        {"without a change", {}, "tag-A", false, 0},
        {"active with a change", {}, "tag-A", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCloudSave();
        // The row without an account tag left it empty. The start in step needs the tag, and the
        // row's own value is applied after the working copy exists.
        env.tag = "tag-A";
        StartInStep();
        if (c.state) CloudSave::SetState(*c.state);
        env.tag = c.tag;
        if (c.change) WriteRecord("after a run");
        // Set for the refused rows too, so their count of zero comes from the controller stopping
        // early and not from a server that turns commits down.
        env.server->acceptCommits = true;
        CloudSave::Commit();
        EXPECT_EQ(env.server->commitCalls.size(), c.commits);
    }
}

// Storing an equal summary must not mark the record as modified, or a pause without progress would
// have something to send. The scan in between confirms that the file itself does not look changed
// either.
TEST_F(ControllerTest, AnUnchangedSummaryLeavesTheRecordUnmodified) {
    StartInStep();
    auto& workingCopy = *CloudSave::workingCopy();
    EXPECT_FALSE(CloudSave::SetUserDataIfChanged(workingCopy, env.cloudFilePath(), CloudSave::MakeUserData()));
    workingCopy.ScanForLocalModifications();
    EXPECT_FALSE(workingCopy.isModified());
    PlayerSave::SetHighScore(4000);
    // The summary is made from the current save data at the time of the call, so the new high
    // score alone is enough to make it differ and to mark the working copy.
    EXPECT_TRUE(CloudSave::SetUserDataIfChanged(workingCopy, env.cloudFilePath(), CloudSave::MakeUserData()));
    EXPECT_TRUE(workingCopy.isModified());
}

// Being offline does not stop the attempt: the commit reaches the fake server once, is not
// accepted, and the failure is then classified by the connection. The state therefore changes
// after the attempt, not before it.
TEST_F(ControllerTest, AFailedPauseCommitOfflineEndsInTheOfflineError) {
    StartInStep();
    WriteRecord("after a run");
    env.online = false;
    CloudSave::Commit();
    EXPECT_EQ(env.server->commitCalls.size(), 1u);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Error);
    EXPECT_EQ(CloudSave::errorState(), CloudSaveErrorState::Offline);
}

// The bucket comes from the whole seconds, rounded down: 2.7 gives 2 and so "2-3", and 9.99 still
// falls into "9-10". Exactly 10 belongs to the open bucket, although its label reads as more than
// ten.
TEST_F(ControllerTest, DurationsFallIntoWholeSecondBuckets) {
    struct Case {
        double seconds;
        const char* bucket;
    };
    for (const Case& c : {Case{0.3, "0-1"}, Case{2.7, "2-3"}, Case{9.99, "9-10"}, Case{10, ">10"}, Case{75, ">10"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CloudSave::PutInSecondBucket(TimeSpan(static_cast<int64_t>(c.seconds * TimeSpan::TicksPerSecond))),
                  c.bucket);
    }
}

// In the Inactive state an update turns into a peek: one listing, no update call, and the caller's
// callback is not run. Code that waits for the callback must not rely on it in this state.
TEST_F(ControllerTest, AnUpdateInactiveRunsThePeekAndOptedOutNothing) {
    CloudSave::Init();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Inactive);
    bool finished = false;
    // An empty but successful listing answers the peek's question, so the peeked flag is set
    // although cloud save stays off.
    env.server->lists.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    CloudSave::UpdateAsync([&] { finished = true; });
    Frames(5);
    EXPECT_EQ(env.server->listCalls, 1);
    EXPECT_TRUE(env.server->updateCalls.empty());
    EXPECT_FALSE(finished);
    EXPECT_TRUE(UserSave::hasCloudSaveSuccessfullyPeeked());

    CloudSave::SetState(CloudSaveState::OptedOut);
    CloudSave::UpdateAsync([&] { finished = true; });
    Frames(5);
    // Still the one listing from the first half, so the opted-out update has not contacted the
    // server.
    EXPECT_EQ(env.server->listCalls, 1);
    EXPECT_TRUE(env.server->updateCalls.empty());
}

// A build without the debug flag peeks whatever the switch says; a debug build follows the switch.
// In the table, `peeks` equals not debug or switch on.
TEST_F(ControllerTest, ATestersBuildPeeksOnlyWhenItsSwitchAsks) {
    struct Case {
        bool debugBuild, peekSwitch, peeks;
    };
    for (const Case& c :
         {Case{false, false, true}, Case{false, true, true}, Case{true, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "debug " << c.debugBuild << ", switch " << c.peekSwitch);
        CloudSave::ResetForTests();
        // A successful peek in the row before would keep `Init` from making a working copy, and
        // there would be nothing to peek with.
        UserSave::SetHasCloudSaveSuccessfullyPeeked(false);
        Globals::DEBUG = c.debugBuild;
        Globals::DEBUG_ONLINE_SAVE_PEEK_ENABLED = c.peekSwitch;
        CloudSave::Init();
        ASSERT_NE(CloudSave::workingCopy(), nullptr);
        const int before = env.server->listCalls;
        env.server->lists.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
        CloudSave::Peek();
        Frames(5);
        EXPECT_EQ(env.server->listCalls - before, c.peeks ? 1 : 0);
        EXPECT_EQ(UserSave::hasCloudSaveSuccessfullyPeeked(), c.peeks);
        // A row that does not peek leaves its queued listing unused. Left in place, it would be
        // handed to the next row ahead of that row's own answer.
        env.server->lists.clear();
    }
    Globals::DEBUG = true;
}

// Finding progress in the cloud enables cloud save without the player asking. The celebration is
// marked as shown while nothing is pushed, so a later success does not bring it up either.
TEST_F(ControllerTest, ThePeekSwitchesCloudSaveOnForAReturningPlayer) {
    CloudSave::Init();
    env.server->lists.push_back(
        cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{TheirRecord(Better())}));
    CloudSave::Peek();
    Frames(5);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_TRUE(UserSave::cloudSaveEnabled());
    EXPECT_TRUE(UserSave::cloudSaveEnabledByPeekRoutine());
    EXPECT_TRUE(UserSave::hasCloudSaveCelebrationBeenShown());
    EXPECT_EQ(UserSave::lastAttemptedCloudSavePlatform(), CloudSaveAuthPlatform::Google);
    EXPECT_TRUE(env.pushed.empty());
}

// Progress online enables cloud save on the platform attempted before, or else on the device's
// default: Google on Android, Game Center on iOS. With nothing online, the automatic account is
// signed out just where Apple's sign-in is available and no platform had been chosen. A failed
// listing settles nothing, so the peeked flag stays clear and a later peek can try again.
TEST_F(ControllerTest, ThePeeksOutcomeDecidesWhetherCloudSaveTurnsOnOrTheAutomaticAccountGoes) {
    using Platform = CloudSaveAuthPlatform;
    struct Case {
        const char* what;
        std::optional<bool> cloudProgress; // none: the listing fails
        bool iPhone, appleCompatible;
        Platform attempted;
        // after the peek
        bool peeked, enabled;
        Platform platform;
        int signOuts;
        const char* error;
    };
    const Case cases[] = {
        {"progress online, on Android", true, false, false, Platform::None, true, true, Platform::Google, 0, nullptr},
        {"progress online, on iOS", true, true, true, Platform::None, true, true, Platform::GameCenter, 0, nullptr},
        {"progress online, Apple chosen before", true, true, true, Platform::Apple, true, true, Platform::Apple, 0,
         nullptr},
        {"nothing online, Apple's sign-in there", false, true, true, Platform::None, true, false, Platform::None, 1,
         nullptr},
        {"nothing online, a platform chosen before", false, true, true, Platform::GameCenter, true, false,
         Platform::GameCenter, 0, nullptr},
        {"nothing online, without Apple's sign-in", false, true, false, Platform::None, true, false, Platform::None, 0,
         nullptr},
        {"the listing fails", std::nullopt, true, true, Platform::None, false, false, Platform::None, 0,
         "CloudSave UpdateMetadata error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCloudSave();
        // These flags are both the input and the outcome of a peek, so the result of one row would
        // steer the next. The attempted platform is the one that varies by row.
        UserSave::SetCloudSaveEnabled(false);
        UserSave::SetCloudSaveEverEnabled(false);
        UserSave::SetCloudSaveEnabledByPeekRoutine(false);
        UserSave::SetHasCloudSaveSuccessfullyPeeked(false);
        UserSave::SetHasCloudSaveCelebrationBeenShown(false);
        UserSave::SetLastAttemptedCloudSavePlatform(c.attempted);
        UserSave::SetLastAuthenticatedCloudSavePlatform(Platform::None);
        env.iPhone = c.iPhone;
        env.appleCompatible = c.appleCompatible;
        env.signOuts = 0;
        int disabled = 0;
        Connection disabling = CloudSave::onCloudSaveDisabled.Subscribe([&] { ++disabled; });
        CloudSave::Init();
        ASSERT_EQ(CloudSave::state(), CloudSaveState::Inactive);
        // Whether there is a value is tested before the value itself: none means the listing
        // failed, while false means a good listing without items. Mixing the two up would turn a
        // network failure into "nothing online" and cost the player the automatic account.
        if (!c.cloudProgress)
            env.server->lists.push_back(cloudtest::Result(CloudServerStatus::Error, std::nullopt, "no answer"));
        else if (*c.cloudProgress)
            env.server->lists.push_back(
                cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{TheirRecord(Better())}));
        else
            env.server->lists.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
        // Cleared after `Init`, so the events counted below stem from the peek.
        analytics.events.clear();
        CloudSave::Peek();
        Frames(5);
        disabling.Disconnect();
        EXPECT_EQ(UserSave::hasCloudSaveSuccessfullyPeeked(), c.peeked);
        EXPECT_EQ(UserSave::cloudSaveEnabled(), c.enabled);
        EXPECT_EQ(UserSave::cloudSaveEverEnabled(), c.enabled);
        EXPECT_EQ(UserSave::cloudSaveEnabledByPeekRoutine(), c.enabled);
        // A returning player is not celebrated.
        EXPECT_EQ(UserSave::hasCloudSaveCelebrationBeenShown(), c.enabled);
        EXPECT_EQ(CloudSave::state(), c.enabled ? CloudSaveState::Active : CloudSaveState::Inactive);
        EXPECT_EQ(UserSave::lastAttemptedCloudSavePlatform(), c.platform);
        EXPECT_EQ(UserSave::lastAuthenticatedCloudSavePlatform(), c.enabled ? c.platform : Platform::None);
        EXPECT_EQ(env.signOuts, c.signOuts);
        // Signing out the automatic account is not a disabling, because cloud save was not on;
        // listeners must not hear of it.
        EXPECT_EQ(disabled, 0);
        size_t errors = 0;
        for (const auto& e : analytics.events) {
            if (e.name != "CloudSave UpdateMetadata error") continue;
            ++errors;
            // A search that may match just at position 0 serves as a starts-with test: the message
            // has to name the failing operation first.
            EXPECT_EQ(e.parameters.at("error_message").rfind("UpdateMetadata", 0), 0u)
                << e.parameters.at("error_message");
        }
        EXPECT_EQ(errors, c.error ? 1u : 0u);
    }
}

// A successful update is followed by a commit, which is why its row lists commit events after the
// update's own. Failure and conflict each end with their own timing event and no commit. The
// device is recorded when the update ends, with success or failure, but not while a conflict is
// open.
TEST_F(ControllerTest, AnUpdateReportsHowItEndedRecordsTheDeviceAndCommitsAfterSuccess) {
    struct Case {
        const char* what;
        std::optional<CloudServerStatus> answer; // none: a conflict the player must settle
        int finished;
        std::vector<std::string> events;
        bool deviceLogged;
    };
    const Case cases[] = {
        {"in step",
         CloudServerStatus::OK,
         1,
         {"CloudSave Update SuccessTime", "CloudSave Commit AsyncStarted", "CloudSave Commit AsyncSuccessTime"},
         true},
        {"the service fails",
         CloudServerStatus::Error,
         1,
         {"CloudSave Update error error_message", "CloudSave Update FailTime"},
         true},
        {"a conflict", std::nullopt, 1, {"CloudSave Update ConflictTime"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshCloudSave();
        if (c.answer) {
            StartInStep();
            WriteRecord("after a run");
            env.server->updates.push_back(cloudtest::Result(*c.answer, std::vector<CloudItemPtr>{},
                                                            *c.answer == CloudServerStatus::OK ? "" : "down"));
        } else {
            PrepareConflict(Mixed("4"));
        }
        // Needed for the commit that follows a successful update; without it the first row would
        // not reach its commit success event.
        env.server->acceptCommits = true;
        analytics.events.clear();
        Frame();
        // Taken right before the update, so an entry for the same model from an earlier sign-in
        // does not count as logged by this one.
        const DateTime started = DateTime::UtcNow();
        int finished = 0;
        CloudSave::UpdateAsync([&] { ++finished; });
        // More frames than a plain update gets, because the commit that follows success has to
        // finish as well.
        Frames(8);
        EXPECT_EQ(finished, c.finished);
        std::vector<std::string> events;
        for (const auto& e : analytics.events) {
            // Other parts of the game may report events too; keeping just this prefix lets the
            // order be compared exactly.
            if (e.name.rfind("CloudSave ", 0) != 0) continue;
            // An event with parameters is written as its name and its first parameter key:
            // "CloudSave Update error" carrying "error_message" becomes "CloudSave Update error
            // error_message". The values are left out because times differ from run to run.
            events.push_back(e.parameters.empty() ? e.name : e.name + " " + e.parameters.begin()->first);
        }
        EXPECT_EQ(events, c.events);
        // This device, by its model, signed in at this update.
        int logged = 0;
        for (const auto& [model, time] : UserSave::GetKnownDeviceList())
            logged += model == "Test Phone" && time >= started ? 1 : 0;
        EXPECT_EQ(logged, c.deviceLogged ? 1 : 0);
    }
}

// The working copy runs one operation at a time. An update requested meanwhile is dropped, not
// queued: no update call follows once the commit is done, and its callback is not run.
TEST_F(ControllerTest, AnUpdateAskedForWhileACommitRunsDoesNothing) {
    StartInStep();
    WriteRecord("after a run");
    env.server->acceptCommits = true;
    // Queued although it should stay unused, so that an update which did start would go through
    // and show up in the calls.
    env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    engine::Routines::Start(CloudSave::CommitAsync());
    // The commit is already under way before a frame has passed. Without this the test could pass
    // for the wrong reason.
    ASSERT_TRUE(CloudSave::workingCopy()->operationInProcess());
    bool finished = false;
    CloudSave::UpdateAsync([&] { finished = true; });
    Frames(6);
    EXPECT_EQ(env.server->commitCalls.size(), 1u);
    EXPECT_TRUE(env.server->updateCalls.empty());
    EXPECT_FALSE(finished);
}

// The summary and the record are built from the same numbers, so the claim holds when the record
// is read. The local file must then equal the server's bytes, one refresh is started for the new
// data, and the resolver is gone.
TEST_F(ControllerTest, AnAutomaticResolutionTakesTheCloudCopyAndCommitsAfterwards) {
    const std::string theirs = RecordFileOf(RecordHolding(Better()));
    PrepareConflict(TheirCopy(Better(), theirs));
    env.server->acceptCommits = true;
    RunUpdate();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(CloudSave::conflictResolver(), nullptr);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), theirs);
    EXPECT_EQ(refresh.started.size(), 1u);
    EXPECT_NE(UserSave::latestSuccessfulCloudSaveSyncTime().Ticks(), DateTime::MinValue().Ticks());
}

// Taking the cloud copy overwrites the local record, so its bytes are kept in a numbered file next
// to it. A resolution made without the player can thus still be traced back to what was on the
// device.
TEST_F(ControllerTest, AnAutomaticResolutionKeepsTheReplacedRecordBeside) {
    PrepareConflict(Better());
    env.server->acceptCommits = true;
    RunUpdate();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_NE(ReadFile(env.cloudFilePath()), "mine, changed");
    EXPECT_EQ(ReadFile(env.cloudFilePath() + ".replaced1"), "mine, changed");
}

// The resolver goes by the record and not by the summary beside it: the summary claims 10 keys,
// but `cloudData()` reports the 0 found in the record. While the conflict is open the local file
// stays as it was.
TEST_F(ControllerTest, ACloudCopyBetterOnlyByItsClaimIsLeftToThePlayer) {
    // It claims better progress than this fresh profile; its record holds no keys.
    PrepareConflict(TheirCopy(Better(), RecordFileOf(RecordHolding(With(Better(), "keys", "0")))));
    env.server->acceptCommits = true;
    RunUpdate();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    ASSERT_NE(CloudSave::conflictResolver(), nullptr);
    EXPECT_EQ(CloudSave::conflictResolver()->cloudData().keys, 0);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
}

// The cloud copy leads in progress but knows nothing of a purchase made on this device, and taking
// it automatically would drop what was paid for. The coins, the purchase history and the count are
// set before the conflict so that they belong to the local side.
TEST_F(ControllerTest, APackBoughtHereLeavesABetterCloudCopyToThePlayer) {
    InventorySave::SetCoins(180000);
    UserSave::SetInAppPurchaseHistory({{"order-7", "com.tessal.orvanes.coinstier5"}});
    UserSave::SetInAppConsumablePurchaseCount(1);
    PrepareConflict(Better());
    env.server->acceptCommits = true;
    RunUpdate();
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    ASSERT_NE(CloudSave::conflictResolver(), nullptr);
    EXPECT_EQ(CloudSave::conflictResolver()->resolution(),
              Tessal::Common::Backend::Cloud::CloudConflictResolution::NotResolved);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");
    EXPECT_EQ(InventorySave::coins(), 180000);
}

// The callback runs when the conflict opens and again when the aborted update ends, so a caller
// must cope with two calls for one update. The recommendation of the cloud copy lasts as long as
// the conflict does.
TEST_F(ControllerTest, AnOpenConflictIsLeftWhenItsUpdateIsAborted) {
    Cloud::CloudSaveSlots slots;
    PrepareConflict(Mixed("4"));
    int finished = 0;
    CloudSave::UpdateAsync([&] { ++finished; });
    Frames(6);
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    ASSERT_NE(CloudSave::conflictResolver(), nullptr);
    EXPECT_TRUE(slots.recommendsTheirs());
    EXPECT_EQ(finished, 1);

    CloudSave::workingCopy()->Abort();
    // The abort is noticed by the waiting routine when it is stepped, so the resolver and the
    // state are checked after some frames.
    Frames(4);
    EXPECT_EQ(CloudSave::conflictResolver(), nullptr);
    EXPECT_NE(CloudSave::state(), CloudSaveState::Conflict);
    EXPECT_FALSE(slots.recommendsTheirs());
    EXPECT_EQ(finished, 2);
}

TEST_F(ControllerTest, APlayerChoiceEndsTheConflictAndTheProgressLossLogHearsIt) {
    BundleVersionPlugin device;
    device.Install();
    ProgressLossLog::Init();
    // Saved as the baseline of 38 runs; the later save with 0 runs is what the log recognises as a
    // loss.
    PlayerSave::SetCompletedRunCount(38);
    SaveManager::Save();
    PrepareConflict(Mixed("4"));
    env.server->acceptCommits = true;
    RunUpdate();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    CloudSave::conflictResolver()->ResolveToMine(false);
    Frames(6);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(ReadFile(env.cloudFilePath()), "mine, changed");

    // Drops what the conflict itself reported, so the progress loss event found below comes from
    // the fall from 38 runs to 0.
    analytics.events.clear();
    PlayerSave::SetCompletedRunCount(0);
    SaveManager::Save();
    Frames(3);
    bool reported = false;
    for (const auto& e : analytics.events) {
        if (e.name != "Progress Loss Full Extra Info") continue;
        reported = true;
        EXPECT_EQ(e.parameters.at("Conflict resolution"), "Mine");
        // The report carries the recent cloud save history as text, so a loss can be connected
        // with the conflict that preceded it. A substring is enough, as other entries may surround
        // it.
        EXPECT_NE(e.parameters.at("CloudSave Events").find("HandleConflict"), std::string::npos);
    }
    EXPECT_TRUE(reported);
    device.Remove();
}

// The sign-in has a time limit so that a hanging account system cannot hold up the game. One frame
// plus 29 one-second steps are still within it, and at most four more steps must pass it. The
// start-up then counts as done, with the same error that `Init` gives without an account system.
TEST_F(ControllerTest, TheStartUpRoutineGoesOnOfflineWhenTheSignInNeverEnds) {
    env.signInNeverEnds = true;
    env.initialized = false;
    engine::Routines::Start(CloudSave::StartUpRoutine());
    Frame();
    EXPECT_FALSE(CloudSave::initializedAtStartup());
    // Stops early if the routine finishes, so the check after the loop also catches a limit that
    // is too short.
    for (int i = 0; i < 29 && !CloudSave::initializedAtStartup(); ++i)
        engine::Engine::Step(clock, 1.0);
    EXPECT_FALSE(CloudSave::initializedAtStartup());
    for (int i = 0; i < 4; ++i)
        engine::Engine::Step(clock, 1.0);
    EXPECT_TRUE(CloudSave::initializedAtStartup());
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Error);
    EXPECT_EQ(CloudSave::errorState(), CloudSaveErrorState::Unauthenticated);
}

class ResumeTest : public ControllerTest {
protected:
    // Brings the start-up routine to its end, including the update it makes, for which an answer
    // is queued first. The recorded update calls are then cleared, so the tests count from the
    // resume on.
    void StartUp() {
        StartInStep();
        env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
        engine::Routines::Start(CloudSave::StartUpRoutine());
        Frames(8);
        ASSERT_TRUE(CloudSave::initializedAtStartup());
        env.server->updateCalls.clear();
    }
};

// An interval of -1 switches the resume synchronisation off, and 0 lets it run however soon the
// game comes back. With a popup on screen the routine is under way but holds back, and it shows
// its overlay one frame after the popup has gone.
TEST_F(ResumeTest, TheIntervalGatesTheResumeSynchronisation) {
    StartUp();
    env.resumeInterval = -1;
    CloudSave::StartAppResume();
    Frames(3);
    EXPECT_EQ(env.overlaysShown, 0);
    EXPECT_FALSE(CloudSave::appResumeRoutineInProgress());

    env.resumeInterval = 0;
    env.popupShown = true;
    env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    CloudSave::StartAppResume();
    Frames(3);
    EXPECT_EQ(env.overlaysShown, 0);
    EXPECT_TRUE(CloudSave::appResumeRoutineInProgress());
    env.popupShown = false;
    Frame();
    EXPECT_EQ(env.overlaysShown, 1);
    Frames(8);
    EXPECT_EQ(env.server->updateCalls.size(), 1u);
    // The overlay that was shown has to be hidden again when the update ends, or it would stay
    // over the menus.
    EXPECT_EQ(env.overlaysHidden, 1);
    EXPECT_EQ(env.resumeConflictChecks, 1);
    EXPECT_FALSE(CloudSave::appResumeRoutineInProgress());
}

// A screen other than the menus makes the routine wait, whereas an overlay ends it altogether. It
// gives up without having shown its own overlay, so there is none to hide.
TEST_F(ResumeTest, AResumeWaitsForTheMenusAndStopsForAnOverlay) {
    StartUp();
    env.resumeInterval = 0;
    env.top = "StoreScreen";
    CloudSave::StartAppResume();
    Frames(3);
    EXPECT_TRUE(CloudSave::appResumeRoutineInProgress());
    env.overlay = true;
    Frame();
    EXPECT_FALSE(CloudSave::appResumeRoutineInProgress());
    EXPECT_EQ(env.overlaysShown, 0);
}

// An update stopped at an open conflict still occupies the working copy, and a new one would be
// turned away. The resume therefore aborts it first and then asks the server again.
TEST_F(ResumeTest, AResumeAbortsTheUpdateWaitingForAConflict) {
    StartUp();
    WriteRecord("mine, changed");
    env.server->updates.push_back(
        cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{TheirRecord(Mixed("4"))}));
    RunUpdate();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::Conflict);

    env.resumeInterval = 0;
    // The first answer was used up by the update that is now waiting, so the one started by the
    // resume needs its own.
    env.server->updates.push_back(
        cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{TheirRecord(Mixed("4"))}));
    CloudSave::StartAppResume();
    Frames(12);
    EXPECT_EQ(env.overlaysShown, 1);
    // One call from the update that met the first conflict and one from the resume; the start-up's
    // call was cleared before.
    EXPECT_EQ(env.server->updateCalls.size(), 2u);
    // The new update met the conflict again, with a resolver of its own.
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Conflict);
    EXPECT_NE(CloudSave::conflictResolver(), nullptr);
}

} // namespace
