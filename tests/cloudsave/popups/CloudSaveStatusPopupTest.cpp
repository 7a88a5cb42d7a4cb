// The status popups as the player meets them from the settings: the view and the
// frame height for each state, the button that mends each error (tapped through the
// hit test), a sign-in that cannot be started twice nor closed over, Game Center
// signed out, and disconnecting.
#include "cloudsave/popups/CloudSaveStatusPopup.h"
#include "CloudSavePopupFixture.h"
#include "cloudsave/popups/CloudSaveDisabledStatusPopup.h"
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/ui/widgets/Sprite.h"
#include "storage/save/facades/PreferencesSave.h"

namespace {

using namespace cloudsavetest;
using Cloud::UI::CloudSaveDisabledStatusPopup;
using Cloud::UI::CloudSaveStatusPopup;
using Cloud::UI::Text;
using Tessal::Common::Backend::Cloud::CloudItemPtr;
using Tessal::Common::Backend::Cloud::CloudServerStatus;

constexpr const char* kStatus = "CloudSaveStatusPopup";
constexpr const char* kDisabled = "CloudSaveDisabledStatusPopup";

class StatusPopupTest : public CloudSavePopupTest {
protected:
    // Needs the popup to have been opened before, since nothing is checked for null. It gives
    // access to the component itself, for calling Show again without a new push.
    CloudSaveStatusPopup& Popup() {
        return *controller->GetScreenFromCache(kStatus)->GetComponent<CloudSaveStatusPopup>();
    }
    // Gives -1 when the fill is not shown, so a height check fails with a readable number instead
    // of a crash.
    int FillHeight(const std::string& popup) {
        engine::GameObject* fill = Find(popup, "", "BGFill");
        return fill ? fill->GetComponent<engine::ui::Sprite>()->height() : -1;
    }
    // The next update answers that the record is in step.
    void UpdateSucceeds() {
        // Queues one OK answer without items. Call it before the tap that leads to the update, so
        // that the answer is waiting when the fake server is asked.
        env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    }
    // The error is forced last, after the record has been committed, so nothing that Init or
    // Commit does to the state can overwrite it.
    void InError(CloudSaveErrorState error) {
        StartInStep();
        CloudSave::SetState(CloudSaveState::Error);
        CloudSave::SetErrorState(error);
    }
};

TEST_F(StatusPopupTest, EachStateHasItsViewButtonsAndHeight) {
    struct Case {
        const char* name;
        CloudSaveState state;
        // Decides the view only in the Error state: the saved and conflict rows carry Offline as
        // well and still show their own texts.
        CloudSaveErrorState error;
        // Copied into the environment. `online` separates the rows that share the Offline error:
        // unreachable gives the offline view, reachable the sign-in view.
        bool online, apple;
        const char* info;
        const char* button; // the reconnect button's plain label; "" the Game Center group, nullptr hidden
        bool appleButton;
        // 286 for the plain frame, and 340 when the Apple button adds a second row, 54 more.
        int height;
    };
    const Case cases[] = {
        {"saved", CloudSaveState::Active, CloudSaveErrorState::Offline, true, true, "CLOUDSAVE_STATUS_SAVED_INFO",
         nullptr, false, 286},
        {"offline", CloudSaveState::Error, CloudSaveErrorState::Offline, false, false, "CLOUDSAVE_STATUS_OFFLINE_INFO",
         "CLOUDSAVE_STATUS_OFFLINE_BUTTON", false, 286},
        {"offline on an Apple device", CloudSaveState::Error, CloudSaveErrorState::Offline, false, true,
         "CLOUDSAVE_STATUS_OFFLINE_INFO", "CLOUDSAVE_STATUS_OFFLINE_BUTTON", false, 286},
        // Reachable after all: the sign-in view.
        {"offline but reachable", CloudSaveState::Error, CloudSaveErrorState::Offline, true, false,
         "CLOUDSAVE_STATUS_AUTHENTICATE_INFO", "CLOUDSAVE_STATUS_AUTHENTICATE_BUTTON", false, 286},
        {"offline but reachable, Apple", CloudSaveState::Error, CloudSaveErrorState::Offline, true, true,
         "CLOUDSAVE_STATUS_AUTHENTICATE_INFO", "", true, 340},
        {"signed out", CloudSaveState::Error, CloudSaveErrorState::Unauthenticated, true, false,
         "CLOUDSAVE_STATUS_AUTHENTICATE_INFO", "CLOUDSAVE_STATUS_AUTHENTICATE_BUTTON", false, 286},
        {"signed out, Apple", CloudSaveState::Error, CloudSaveErrorState::Unauthenticated, true, true,
         "CLOUDSAVE_STATUS_AUTHENTICATE_INFO", "", true, 340},
        {"outdated", CloudSaveState::Error, CloudSaveErrorState::GameOutdated, true, true,
         "CLOUDSAVE_STATUS_OUTDATED_INFO", "CLOUDSAVE_STATUS_OUTDATED_BUTTON", false, 286},
        {"conflict", CloudSaveState::Conflict, CloudSaveErrorState::Offline, true, true,
         "CLOUDSAVE_STATUS_CONFLICT_INFO", "CLOUDSAVE_STATUS_CONFLICT_BUTTON", false, 286},
    };
    // Cloud save is not reset between the rows. That works because each row sets all four inputs
    // again, and does so before Open, which is when the popup chooses its view.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->CloseAllPopups();
        Frame();
        env.online = c.online;
        env.appleCompatible = c.apple;
        CloudSave::SetState(c.state);
        CloudSave::SetErrorState(c.error);
        Open(kStatus);
        EXPECT_EQ(LabelText(kStatus, "", "StatusLabel"), Text(c.info));
        EXPECT_EQ(Shown(kStatus, "Rays"), c.state == CloudSaveState::Active);
        EXPECT_EQ(Shown(kStatus, "ReconnectButton"), c.button != nullptr);
        if (c.button) {
            // An empty `button` means the plain label must be hidden. For "signed out, Apple",
            // `*c.button` is the terminating zero, so LabelText has to give "(hidden)" and the
            // next check has to find the Game Center group under the button.
            EXPECT_EQ(LabelText(kStatus, "ReconnectButton", "Label"), *c.button ? Text(c.button) : "(hidden)");
            EXPECT_EQ(Find(kStatus, "ReconnectButton", "GameCenterLabel") != nullptr, !*c.button);
        }
        EXPECT_EQ(Shown(kStatus, "SignInWithAppleButton"), c.appleButton);
        EXPECT_EQ(FillHeight(kStatus), c.height);
    }
}

// Only the main sign-in button stands for Game Center: the Apple button of each
// popup shows its own text and no Game Center mark beside it.
TEST_F(StatusPopupTest, TheAppleButtonsCarryNoGameCenterMark) {
    env.iPhone = true;
    env.appleCompatible = true;
    InError(CloudSaveErrorState::Unauthenticated);
    for (const char* popup : {kStatus, kDisabled, "CloudSaveIntroductionPopup"}) {
        SCOPED_TRACE(popup);
        controller->CloseAllPopups();
        Frame();
        Open(popup);
        // Needed for the last check of the round: Find gives nullptr for anything under a hidden
        // button as well, so without this a missing Apple button would pass.
        ASSERT_TRUE(Shown(popup, "SignInWithAppleButton"));
        EXPECT_EQ(LabelText(popup, "SignInWithAppleButton", "Label"), Text("CLOUDSAVE_SIGN_IN_WITH_APPLE"));
        EXPECT_EQ(Find(popup, "SignInWithAppleButton", "GameCenterLabel"), nullptr);
    }
}

// Where the main button stands for Game Center it names it: the status and the
// introduction popups by the template's name of the service, the disabled popup by
// its own text.
TEST_F(StatusPopupTest, TheGameCenterButtonNamesGameCenter) {
    env.iPhone = true;
    env.appleCompatible = true;
    InError(CloudSaveErrorState::Unauthenticated);
    struct Case {
        const char* popup;
        const char* button;
        std::string text;
    };
    const Case cases[] = {
        {kStatus, "ReconnectButton", "Game Center"},
        {"CloudSaveIntroductionPopup", "SaveNowButton", "Game Center"},
        {kDisabled, "ConnectNowButton", Text("CLOUDSAVE_SIGN_IN_WITH_GAME_CENTER")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        controller->CloseAllPopups();
        Frame();
        Open(c.popup);
        EXPECT_TRUE(Find(c.popup, c.button, "GameCenterLabel"));
        // GameCenterLabel is the parent here and the text sits in its child Label, whereas the
        // check above looks for the group itself under the button.
        EXPECT_EQ(LabelText(c.popup, "GameCenterLabel", "Label"), c.text);
    }
}

// `signInNeverEnds` keeps the sign-in pending, so everything after the first tap happens while it
// runs. The second tap is sent straight to the button's centre and not through TapOn, which would
// insist that the button is what the hit test finds there.
TEST_F(StatusPopupTest, ASignInRunsOnceAndThePopupCannotBeClosedMeanwhile) {
    InError(CloudSaveErrorState::Unauthenticated);
    env.signInNeverEnds = true;
    Open(kStatus);
    TapOn(kStatus, "", "ReconnectButton");
    EXPECT_EQ(env.signIns, 1);
    // Recorded when the attempt starts, not when it succeeds, since this sign-in never finishes.
    // Without the iPhone flag the main button stands for Google.
    EXPECT_EQ(UserSave::lastAttemptedCloudSavePlatform(), CloudSaveAuthPlatform::Google);
    EXPECT_EQ(screentest::Calls().back(), "TopBar.Hide");
    EXPECT_TRUE(Shown(kStatus, "Spinner"));
    EXPECT_FALSE(Shown(kStatus, "CloseButton"));
    // A second tap, the back key and a tap beside the popup all do nothing while it runs.
    Tap(engine::ui::Query::ScreenCenter(*Find(kStatus, "", "ReconnectButton")));
    Frames(2);
    EXPECT_EQ(env.signIns, 1);
    BackKey();
    Frame();
    // TapBackdrop asserts that this popup's own background receives the tap, so a popup still open
    // afterwards has refused to close and was not simply missed.
    TapBackdrop(kStatus);
    EXPECT_EQ(controller->GetCurrentPopupName(), kStatus);
}

TEST_F(StatusPopupTest, AFinishedSignInShowsTheNewStateAndTheTopBarAgain) {
    InError(CloudSaveErrorState::Unauthenticated);
    Open(kStatus);
    // Queued before the tap because the sign-in is followed by an update, and that update's answer
    // is what turns the error into Active.
    UpdateSucceeds();
    TapOn(kStatus, "", "ReconnectButton");
    Frames(6);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    // The popup is not opened again: the one that started the sign-in must redraw itself for the
    // new state.
    EXPECT_EQ(LabelText(kStatus, "", "StatusLabel"), Text("CLOUDSAVE_STATUS_SAVED_INFO"));
    EXPECT_FALSE(Shown(kStatus, "Spinner"));
    EXPECT_TRUE(Shown(kStatus, "CloseButton"));
    EXPECT_EQ(screentest::Calls().back(), "TopBar.Show");
    // Exactly one announcement, although the popup is open and shows the new state too.
    EXPECT_EQ(env.slideIns, std::vector<CloudSaveState>{CloudSaveState::Active});
}

TEST_F(StatusPopupTest, GameCenterSignedOutWithoutItsViewOnlyTellsThePlayer) {
    env.iPhone = true;
    env.appleCompatible = true;
    env.gameCenterUnavailable = true;
    InError(CloudSaveErrorState::Unauthenticated);
    Open(kStatus);
    TapOn(kStatus, "", "ReconnectButton");
    // The sign-in is never started, yet the platform checked below is already Game Center: the
    // attempt is remembered before its availability stops it.
    EXPECT_EQ(env.signIns, 0);
    EXPECT_EQ(controller->GetCurrentPopupName(), "ConnectGameCenterPopup");
    EXPECT_EQ(UserSave::lastAttemptedCloudSavePlatform(), CloudSaveAuthPlatform::GameCenter);
    TapOn("ConnectGameCenterPopup", "", "OkButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), kStatus);
    // The Apple button signs in whatever Game Center says.
    TapOn(kStatus, "", "SignInWithAppleButton");
    // The count was still 0 after the Game Center tap, so this one comes from the Apple button
    // alone.
    EXPECT_EQ(env.signIns, 1);
    EXPECT_EQ(UserSave::lastAttemptedCloudSavePlatform(), CloudSaveAuthPlatform::Apple);
    EXPECT_EQ(controller->GetCurrentPopupName(), kStatus);
}

TEST_F(StatusPopupTest, OfflineOnAnAppleDeviceTheButtonOnlyLooksAgainAfterTwoSeconds) {
    env.online = false;
    env.appleCompatible = true;
    InError(CloudSaveErrorState::Offline);
    Open(kStatus);
    TapOn(kStatus, "", "ReconnectButton");
    EXPECT_TRUE(Shown(kStatus, "Spinner"));
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_TRUE(Shown(kStatus, "Spinner"));
    Frames(70);
    EXPECT_FALSE(Shown(kStatus, "Spinner"));
    EXPECT_EQ(env.signIns, 0);
    // Elsewhere the same button signs in.
    env.appleCompatible = false;
    // The device flag changed behind an open popup, so it is shown again by hand before the tap.
    Popup().Show();
    TapOn(kStatus, "", "ReconnectButton");
    EXPECT_EQ(env.signIns, 1);
}

TEST_F(StatusPopupTest, TheOutdatedButtonOpensTheStoreAndChangesNothingElse) {
    // The environment only counts store pages, so the test can tell the store from a sign-in by
    // which counter moved.
    InError(CloudSaveErrorState::GameOutdated);
    Open(kStatus);
    TapOn(kStatus, "", "ReconnectButton");
    EXPECT_EQ(env.storePagesOpened, 1);
    EXPECT_EQ(env.signIns, 0);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Error);
    EXPECT_EQ(controller->GetCurrentPopupName(), kStatus);
}

TEST_F(StatusPopupTest, DisconnectingAsksFirstAndCancellingKeepsTheStatus) {
    StartInStep();
    CloudSave::SetState(CloudSaveState::Active);
    Open(kStatus);
    TapOn(kStatus, "", "DisconnectLink");
    ASSERT_EQ(controller->GetCurrentPopupName(), "CloudSaveConfirmationPopup");
    // GoodButton is the cancelling answer here: the question closes and the status popup below it
    // is in front again.
    TapOn("CloudSaveConfirmationPopup", "", "GoodButton");
    EXPECT_EQ(controller->GetCurrentPopupName(), kStatus);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);

    TapOn(kStatus, "", "DisconnectLink");
    TapOn("CloudSaveConfirmationPopup", "", "BadButton");
    // Confirming closes the status popup along with the question, unlike cancelling, which returns
    // to it.
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    EXPECT_EQ(CloudSave::state(), CloudSaveState::OptedOut);
    EXPECT_EQ(Events("CloudSave Disconnected"), 1);
}

// The disconnect event names the error as it stands when the player confirms, not
// as it stood when the question opened.
TEST_F(StatusPopupTest, ADisconnectReportsTheErrorWhenItIsConfirmed) {
    env.online = false;
    InError(CloudSaveErrorState::Offline);
    Open(kStatus);
    TapOn(kStatus, "", "DisconnectLink");
    ASSERT_EQ(controller->GetCurrentPopupName(), "CloudSaveConfirmationPopup");
    // Changed while the question is up. A value captured when the link was tapped would still say
    // Offline and fail the check on the event.
    CloudSave::SetErrorState(CloudSaveErrorState::Unauthenticated);
    TapOn("CloudSaveConfirmationPopup", "", "BadButton");
    // The matching events are collected, not just counted, because their parameters are checked
    // too.
    std::vector<std::string> disconnects;
    for (const std::string& event : analytics.events) {
        if (event.rfind("CloudSave Disconnected", 0) == 0) disconnects.push_back(event);
    }
    ASSERT_EQ(disconnects.size(), 1u);
    // `FromStatusPopup` occurs in two roles: as the name of the parameter that holds the error,
    // here, and as the value of `Source`, below.
    EXPECT_NE(disconnects[0].find("FromStatusPopup=Unauthenticated"), std::string::npos) << disconnects[0];
    EXPECT_NE(disconnects[0].find("Source=FromStatusPopup"), std::string::npos) << disconnects[0];
}

TEST_F(StatusPopupTest, TheDisabledPopupIsShortWithOneSignIn) {
    Open(kDisabled);
    EXPECT_EQ(FillHeight(kDisabled), 240);
    EXPECT_FALSE(Shown(kDisabled, "SignInWithAppleButton"));
    EXPECT_EQ(LabelText(kDisabled, "ConnectNowButton", "Label"), Text("CLOUDSAVE_STATUS_DISABLED_BUTTON"));
    // Outside Apple devices the button has its plain label, so the Game Center group must be
    // absent; the taller variant of this popup expects the reverse.
    EXPECT_FALSE(Find(kDisabled, "ConnectNowButton", "GameCenterLabel"));
}

// The two lines of what cloud save would do read as a list: each after a plus and a
// space, with the platform named in the second.
TEST_F(StatusPopupTest, TheDisabledPopupsTwoLinesAreListed) {
    Open(kDisabled);
    struct Case {
        const char* label;
        std::string text;
    };
    const Case cases[] = {
        {"Message1", Text("CLOUDSAVE_STATUS_DISABLED_INFO1")},
        {"Message2", Text("CLOUDSAVE_STATUS_DISABLED_INFO2", "Play Store")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The plus and the space are not part of the localized text but are put in front of it by
        // the popup, so they are added to the expected text here.
        EXPECT_EQ(LabelText(kDisabled, "MessageBackground", c.label), "+ " + c.text);
    }
}

TEST_F(StatusPopupTest, TheDisabledPopupIsTallerWithTheAppleButton) {
    env.appleCompatible = true;
    Open(kDisabled);
    // 50 more than the 240 without the Apple button, which makes room for that second button.
    EXPECT_EQ(FillHeight(kDisabled), 290);
    EXPECT_TRUE(Shown(kDisabled, "SignInWithAppleButton"));
    EXPECT_EQ(LabelText(kDisabled, "ConnectNowButton", "Label"), "(hidden)");
    EXPECT_TRUE(Find(kDisabled, "ConnectNowButton", "GameCenterLabel"));
}

TEST_F(StatusPopupTest, ConnectingFromTheDisabledPopupWaitsForTheCelebrationThenCloses) {
    // Set before Init, which reads the choice and settles in OptedOut even though a local record
    // exists.
    PreferencesSave::SetCloudSaveOptedOut(true);
    Write("first");
    CloudSave::Init();
    ASSERT_EQ(CloudSave::state(), CloudSaveState::OptedOut);
    env.server->acceptCommits = true;
    Open(kDisabled);
    UpdateSucceeds();
    TapOn(kDisabled, "", "ConnectNowButton");
    // The opt-out is already lifted within the two frames of the tap, before the six that let the
    // sign-in and the update finish.
    EXPECT_FALSE(PreferencesSave::cloudSaveOptedOut());
    Frames(6);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    ASSERT_EQ(controller->GetCurrentPopupName(), "CloudSaveCelebrationPopup");
    // The disabled popup stays queued behind the celebration. Closing it at once would pass the
    // check on the front popup but not this one.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"CloudSaveCelebrationPopup", kDisabled}));
    TapOn("CloudSaveCelebrationPopup", "", "Backdrop");
    Frames(2);
    // Only the celebration was tapped; the disabled popup has to close by itself once it is in
    // front again.
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    EXPECT_EQ(Events("CloudSave Enabled"), 1);
    EXPECT_EQ(screentest::Calls().back(), "TopBar.Show");
}

} // namespace
