// The introduction as the player meets it on the front screen: its frame by device
// and sign-in, closing it (which switches cloud save on for a player already signed
// in with the platform), save now, and Game Center signed out.
#include "cloudsave/popups/CloudSaveIntroductionPopup.h"
#include "CloudSavePopupFixture.h"
#include "cloudsave/popups/CloudSavePopupParts.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/facades/OnboardingSave.h"

namespace {

using namespace cloudsavetest;
using Cloud::UI::Text;
using Tessal::Common::Backend::Cloud::CloudItemPtr;
using Tessal::Common::Backend::Cloud::CloudServerStatus;

constexpr const char* kIntro = "CloudSaveIntroductionPopup";

class IntroductionPopupTest : public CloudSavePopupTest {
protected:
    void SetUp() override {
        CloudSavePopupTest::SetUp();
        Write("first");
        env.server->acceptCommits = true;
        env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    }
    int FillHeight() {
        engine::GameObject* fill = Find(kIntro, "", "BGFill");
        return fill ? fill->GetComponent<engine::ui::Sprite>()->height() : -1;
    }
};

TEST_F(IntroductionPopupTest, TheFrameFollowsTheDeviceAndTheSignIn) {
    struct Case {
        const char* name;
        bool apple, native;
        CloudSaveAuthPlatform attempted;
        int height;
        bool appleButton;
        const char* button; // the save-now label; "" for the Game Center group
    };
    const Case cases[] = {
        {"signed out", false, false, CloudSaveAuthPlatform::None, 356, false, "CLOUDSAVE_INTRODUCTION_BUTTON"},
        {"signed in", false, true, CloudSaveAuthPlatform::None, 356, false, "CLOUDSAVE_INTRODUCTION_BUTTON_B"},
        {"Apple device, signed out", true, false, CloudSaveAuthPlatform::None, 422, true, ""},
        // On an Apple device only a Game Center or Google sign-in counts.
        {"Apple device, signed in, never recorded", true, true, CloudSaveAuthPlatform::None, 422, true, ""},
        {"Apple device, signed in with Apple", true, true, CloudSaveAuthPlatform::Apple, 422, true, ""},
        {"Apple device, signed in with Game Center", true, true, CloudSaveAuthPlatform::GameCenter, 356, false,
         "CLOUDSAVE_INTRODUCTION_BUTTON_B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh popup each time (below): it reads the sign-in when it is made.
        env.appleCompatible = c.apple;
        env.nativeLoggedIn = c.native;
        UserSave::SetLastAttemptedCloudSavePlatform(c.attempted);
        Open(kIntro);
        EXPECT_EQ(FillHeight(), c.height);
        EXPECT_EQ(Shown(kIntro, "SignInWithAppleButton"), c.appleButton);
        EXPECT_EQ(LabelText(kIntro, "SaveNowButton", "Label"), *c.button ? Text(c.button) : "(hidden)");
        controller->CloseAllPopups();
        Frame();
        if (UIScreen* popup = controller->GetScreenFromCache(kIntro)) engine::Destroy(popup->gameObject());
        Frames(2);
    }
}

TEST_F(IntroductionPopupTest, ClosingItSwitchesCloudSaveOnOnlyForASignedInPlayer) {
    struct Case {
        const char* name;
        bool apple, native;
        CloudSaveAuthPlatform attempted;
        bool switchedOn;
    };
    const Case cases[] = {
        {"signed out", false, false, CloudSaveAuthPlatform::None, false},
        {"signed in", false, true, CloudSaveAuthPlatform::None, true},
        // On an Apple device only a Game Center or Google sign-in counts.
        {"Apple device, signed in, never recorded", true, true, CloudSaveAuthPlatform::None, false},
        {"Apple device, signed in with Apple", true, true, CloudSaveAuthPlatform::Apple, false},
        {"Apple device, signed in with Game Center", true, true, CloudSaveAuthPlatform::GameCenter, true},
        {"Apple device, signed in with Google", true, true, CloudSaveAuthPlatform::Google, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->CloseAllPopups();
        Frame();
        CloudSave::ResetForTests();
        UserSave::SetCloudSaveEnabled(false);
        analytics.events.clear();
        env.appleCompatible = c.apple;
        env.nativeLoggedIn = c.native;
        UserSave::SetLastAttemptedCloudSavePlatform(c.attempted);
        const bool firstActivation = !UserSave::hasCloudSaveCelebrationBeenShown();
        const int shown = UserSave::introductionPopupShownCount();
        Open(kIntro);
        TapBackdrop(kIntro);
        Frames(6);
        // Switched on for the first time: the celebration.
        EXPECT_EQ(controller->GetCurrentPopupName(),
                  c.switchedOn && firstActivation ? "CloudSaveCelebrationPopup" : "");
        EXPECT_EQ(env.signIns, 0);
        EXPECT_EQ(UserSave::cloudSaveEnabled(), c.switchedOn);
        EXPECT_EQ(CloudSave::state() == CloudSaveState::Active, c.switchedOn);
        EXPECT_EQ(Events("CloudSave Enabled"), c.switchedOn ? 1 : 0);
        EXPECT_EQ(Events("CloudSave Introduction Popup"), 1);
        // Dismissed counts as shown, and the day's spacing starts now.
        EXPECT_EQ(UserSave::introductionPopupShownCount(), shown + 1);
        EXPECT_FALSE(OnboardingSave::lastShownCloudSaveIntroduction() < Tessal::CDateTime::UtcNow().AddMinutes(-1));
        // A fresh popup for the next case: it reads the sign-in when it is made.
        if (UIScreen* popup = controller->GetScreenFromCache(kIntro)) engine::Destroy(popup->gameObject());
        Frame();
        env.server->updates.push_back(cloudtest::Result(CloudServerStatus::OK, std::vector<CloudItemPtr>{}));
    }
}

TEST_F(IntroductionPopupTest, SaveNowSignsInAndClosesOnce) {
    Open(kIntro);
    TapOn(kIntro, "", "SaveNowButton");
    Frames(6);
    EXPECT_EQ(env.signIns, 1);
    EXPECT_EQ(CloudSave::state(), CloudSaveState::Active);
    EXPECT_EQ(controller->GetCurrentPopupName(), "CloudSaveCelebrationPopup");
    TapOn("CloudSaveCelebrationPopup", "", "Backdrop");
    Frames(2);
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    EXPECT_EQ(env.slideIns, std::vector<CloudSaveState>{CloudSaveState::Active});
    // Hidden after its own sign-in, it switches nothing on a second time.
    EXPECT_EQ(Events("CloudSave Enabled"), 1);
    EXPECT_EQ(UserSave::introductionPopupShownCount(), 1);
}

TEST_F(IntroductionPopupTest, GameCenterSignedOutSendsThePlayerToTheSettingsInstead) {
    env.iPhone = true;
    env.appleCompatible = true;
    env.gameCenterUnavailable = true;
    Open(kIntro);
    TapOn(kIntro, "", "SaveNowButton");
    Frames(2);
    EXPECT_EQ(env.signIns, 0);
    EXPECT_EQ(Popups(), std::vector<std::string>{"ConnectGameCenterPopup"});
    EXPECT_EQ(UserSave::lastAttemptedCloudSavePlatform(), CloudSaveAuthPlatform::GameCenter);
}

TEST_F(IntroductionPopupTest, TheAppleButtonNeverShowsTheGameCenterPopup) {
    env.iPhone = true;
    env.appleCompatible = true;
    env.gameCenterUnavailable = true;
    Open(kIntro);
    TapOn(kIntro, "", "SignInWithAppleButton");
    Frames(6);
    EXPECT_EQ(env.signIns, 1);
    EXPECT_EQ(UserSave::lastAttemptedCloudSavePlatform(), CloudSaveAuthPlatform::Apple);
    for (const std::string& name : Popups())
        EXPECT_NE(name, "ConnectGameCenterPopup");
}

} // namespace
