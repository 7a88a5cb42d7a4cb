// The login from a friends list and the promotion popup: what each owner does once
// the friends are consolidated, the one failure slide-in, the payout action handed
// back; the popup's connect button and its payout on hide, tapped as a player does.
#include "ui/social/login/FacebookLoginFlow.h"

#include "engine/animation/Animation.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/social/login/FbPromotionPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Owner = FacebookListLogin::Owner;

// A social network whose answers come on demand. FacebookLogin only stores the callback, and the
// test later calls pending with true or false, which leaves it free to change other state in
// between.
class Social : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        ++logins;
        // When the network refuses, the callback isn't stored, so pending keeps whatever it held
        // before.
        if (!accepts) return false;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override { loggedIn = false; }
    bool loggedIn = false;
    bool accepts = true;
    int logins = 0;
    std::function<void(bool)> pending;
};

// Sets up a front screen with the social popups and slide-ins registered, and counts what a login
// leads to: slide-ins shown, rewards paid and promotion popups opened. The tests play the
// network's part through social and the friends' consolidation through HouseKeeper.
class SocialLoginFlowTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
        // The payout action is shared by the whole process. It is reset here and in TearDown so
        // that no test runs or leaves behind another one's action.
        HouseKeeper::SetFacebookPayoutActionToDefault();
        SocialNetwork::Install(&social);
        SlideInTemplates::Register();
        SocialScreens::Register();
        RegisterScreen("FrontScreen");
        connections.push_back(
            UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& shown) { banners.push_back(shown); }));
        // Counts payouts only; the reward's type and amount are ignored.
        connections.push_back(FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe(
            [this](FacebookRewardsInfo::FacebookRewardType, int32_t) { ++paid; }));
        // Counts openings, because the popup may have closed itself again by the time a test
        // looks.
        connections.push_back(UIScreenController::OnPopupShown.Subscribe([this](const std::string& name) {
            if (name == UIScreens::FACEBOOK_PROMOTION_POPUP) ++popups;
        }));
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        SocialNetwork::Remove(&social);
        HouseKeeper::SetFacebookPayoutActionToDefault();
        ScreenControllerTest::TearDown();
        SocialScreens::Unregister();
        SlideInTemplates::Unregister();
        Info::AgeRestriction::ResetForTests();
    }
    // Shown or still waiting for the banner slot.
    int Banners(FacebookSlideInState state) const {
        // Counts each slide-in of the given state in both places, so a test needn't know whether
        // an earlier one still holds the slot.
        int n = 0;
        for (const SlideIn& b : banners)
            if (b.type == SlideInType::Facebook && b.facebookState == state) ++n;
        for (const SlideIn& b : controller->slideInQueue())
            if (b.type == SlideInType::Facebook && b.facebookState == state) ++n;
        return n;
    }
    // Gives the first object of that name in the cached popup, inactive ones included, or null
    // when the popup isn't cached or has no such object.
    engine::GameObject* Find(const std::string& popup, const std::string& name) {
        UIScreen* screen = controller->GetScreenFromCache(popup);
        if (!screen) return nullptr;
        for (engine::Transform* t : screen->gameObject()->GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    void TapNamed(const std::string& popup, const std::string& name) {
        engine::GameObject* go = Find(popup, name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*go);
        // Makes sure the tap lands on the named object itself, as a player's finger would, before
        // it is sent.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, go) << "something covers " << name;
        Tap(centre);
    }
    bool PopupShows() const { return controller->GetCurrentPopupName() == UIScreens::FACEBOOK_PROMOTION_POPUP; }

    Social social;
    std::vector<SlideIn> banners;
    int paid = 0;
    int popups = 0;
};

TEST_F(SocialLoginFlowTest, EachOwnerAnswersASuccessfulLoginItsOwnWay) {
    struct Case {
        const char* name;
        Owner owner;
        bool alreadyPaid;
        int paid;
        int connectedBanners;
        int popups;
        int reloads;
    };
    // A reward not yet paid leads to a payout, one paid before to the connected slide-in, never to
    // both. Only the unpaid game-over tab goes through the popup. The leaderboard screen and the
    // game-over tab reload their list once, and the other two owners don't.
    const Case cases[] = {
        {"leaderboard screen pays", Owner::LeaderboardScreen, false, 1, 0, 0, 1},
        {"leaderboard screen, paid before: connected slide-in", Owner::LeaderboardScreen, true, 0, 1, 0, 1},
        {"game-over tab pushes the popup, whose hide pays", Owner::GameOverLeaderboardTab, false, 1, 0, 1, 1},
        {"game-over tab, paid before: connected slide-in", Owner::GameOverLeaderboardTab, true, 0, 1, 0, 1},
        {"game-over friends strip pays, no reload", Owner::GameOverFriendsList, false, 1, 0, 0, 0},
        {"game-over friends strip, paid before", Owner::GameOverFriendsList, true, 0, 1, 0, 0},
        {"game-over list pays, no reload", Owner::GameOverLeaderboard, false, 1, 0, 0, 0},
        {"game-over list, paid before", Owner::GameOverLeaderboard, true, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // The paid mark lives in the save and outlasts a round, so each case sets it afresh.
        UserSave::SetHasPaidOutFacebookReward(c.alreadyPaid);
        // The round before left the player logged in.
        social.loggedIn = false;
        banners.clear();
        paid = popups = 0;
        int reloads = 0;
        {
            // The inner scope ends the flow before the counts are compared, so anything it did on
            // its way out is included.
            FacebookListLogin flow(c.owner, [&] { ++reloads; });
            ASSERT_TRUE(flow.FacebookClicked()) << c.name;
            EXPECT_TRUE(flow.facebookLoginRunning()) << c.name;
            // Changed ahead of both the answer and the consolidation, since either may ask whether
            // the player is logged in.
            social.loggedIn = true;
            social.pending(true);
            // Plays the moment the friends are consolidated. It is a step of its own after the
            // network's answer, and the owner's payout and reload hang on it.
            HouseKeeper::TriggerActionForFacebookPayout(true);
            // A second and a half gives the game-over tab's popup time to open, close itself and
            // pay as it hides.
            Frames(90);
            EXPECT_FALSE(flow.facebookLoginRunning()) << c.name;
            // The default action is back: a later consolidation leaves this owner alone.
            HouseKeeper::TriggerActionForFacebookPayout(true);
            Frames(3);
        }
        // Still one after two consolidations, so the second did not pay again.
        EXPECT_EQ(paid, c.paid) << c.name;
        EXPECT_EQ(Banners(FacebookSlideInState::ConnectSucceeded), c.connectedBanners) << c.name;
        EXPECT_EQ(popups, c.popups) << c.name;
        EXPECT_EQ(reloads, c.reloads) << c.name;
        EXPECT_FALSE(PopupShows()) << c.name << ": the popup closes itself for a logged-in player";
        controller->ClearSlideIns();
    }
}

// The failure is reported twice, by the network's answer and by the consolidation, yet the player
// may see only one slide-in.
TEST_F(SocialLoginFlowTest, AFailedLoginShowsOneFailureSlideInAndHandsThePayoutActionBack) {
    int reloads = 0;
    FacebookListLogin flow(Owner::LeaderboardScreen, [&] { ++reloads; });
    ASSERT_TRUE(flow.FacebookClicked());
    social.pending(false);
    HouseKeeper::TriggerActionForFacebookPayout(false);
    Frames(120);
    EXPECT_EQ(Banners(FacebookSlideInState::ConnectFailed), 1);
    // The single entry also shows that the failure slide-in really appeared and wasn't merely
    // queued, and that no other slide-in came with it.
    EXPECT_EQ(banners.size(), 1u);
    EXPECT_FALSE(flow.facebookLoginRunning());
    // A successful consolidation after the failure would reload the list if the flow's action were
    // still in place.
    social.loggedIn = true;
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(reloads, 0) << "the list's action was handed back";
}

// FacebookClicked passes the refusal on as false and puts the payout action back before it
// returns. No frame is run in this test, so nothing can rely on a later clean-up.
TEST_F(SocialLoginFlowTest, ARefusedLoginIsUndoneAtOnce) {
    social.accepts = false;
    int reloads = 0;
    FacebookListLogin flow(Owner::LeaderboardScreen, [&] { ++reloads; });
    EXPECT_FALSE(flow.FacebookClicked());
    EXPECT_FALSE(flow.facebookLoginRunning());
    social.loggedIn = true;
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(paid, 0);
}

TEST_F(SocialLoginFlowTest, AnOwnerHiddenDuringTheLoginHandsThePayoutActionBack) {
    int reloads = 0;
    // Held by pointer so that the owner can be destroyed in the middle of the login.
    auto flow = std::make_unique<FacebookListLogin>(Owner::LeaderboardScreen, [&] { ++reloads; });
    ASSERT_TRUE(flow->FacebookClicked());
    // The login is still open here. Destroying the flow has to release the payout action, and the
    // network's callback, which is called afterwards, has to cope with its owner being gone.
    flow.reset();
    social.loggedIn = true;
    social.pending(true);
    HouseKeeper::TriggerActionForFacebookPayout(true);
    Frames(3);
    EXPECT_EQ(reloads, 0);
}

// ---- the promotion popup

TEST_F(SocialLoginFlowTest, ThePopupShownToALoggedInPlayerClosesAtOnceAndPaysWhatCanBePaid) {
    struct Case {
        bool alreadyPaid;
        int paid;
    };
    // An unpaid reward is paid once as the popup goes, and one paid before isn't paid again. The
    // popup closes in both cases, which also leaves the way clear for the second push.
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        UserSave::SetHasPaidOutFacebookReward(c.alreadyPaid);
        paid = 0;
        social.loggedIn = true;
        controller->PushPopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
        Frames(3);
        EXPECT_FALSE(PopupShows());
        EXPECT_EQ(paid, c.paid) << "paid before: " << c.alreadyPaid;
    }
}

TEST_F(SocialLoginFlowTest, ClosingThePopupWithoutConnectingPaysNothing) {
    controller->PushPopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
    Frames(3);
    // The player is logged out, so the popup stays open and can be tapped.
    ASSERT_TRUE(PopupShows());
    TapNamed(std::string(UIScreens::FACEBOOK_PROMOTION_POPUP), "CloseButton");
    Frames(3);
    EXPECT_FALSE(PopupShows());
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(social.logins, 0);
}

// The popup closes on the tap without waiting for the network. The failure comes after that and
// still has to reach the player as a slide-in.
TEST_F(SocialLoginFlowTest, ConnectStartsTheLoginClosesThePopupAndAFailureShowsTheSlideIn) {
    controller->PushPopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
    Frames(3);
    ASSERT_TRUE(PopupShows());
    EXPECT_TRUE(Find(std::string(UIScreens::FACEBOOK_PROMOTION_POPUP), "FacebookLogo")->activeSelf());
    TapNamed(std::string(UIScreens::FACEBOOK_PROMOTION_POPUP), "ConnectButton");
    Frames(3);
    EXPECT_EQ(social.logins, 1);
    EXPECT_FALSE(PopupShows());
    social.pending(false);
    Frames(90);
    EXPECT_EQ(Banners(FacebookSlideInState::ConnectFailed), 1);
    EXPECT_EQ(paid, 0);
}

TEST_F(SocialLoginFlowTest, ConnectWhileLoggedInOnlyClosesThePopup) {
    controller->PushPopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
    Frames(3);
    ASSERT_TRUE(PopupShows());
    // Marked as paid so that hiding the popup has nothing left to pay and the tap is left with
    // closing it.
    UserSave::SetHasPaidOutFacebookReward(true);
    // Switched only after the popup is up, because a player logged in from the start would see it
    // close at once and there would be no button to tap.
    social.loggedIn = true;
    TapNamed(std::string(UIScreens::FACEBOOK_PROMOTION_POPUP), "ConnectButton");
    Frames(3);
    EXPECT_EQ(social.logins, 0);
    EXPECT_FALSE(PopupShows());
}

// Each part of the popup in its colour, and the coin amount stacked over its text.
TEST_F(SocialLoginFlowTest, ThePopupPaintsItsSignsAndStacksTheCoinCallout) {
    controller->PushPopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
    Frames(3);
    ASSERT_TRUE(PopupShows());
    const UI::ColorData& palette = UI::ColorData::instance();
    struct Case {
        const char* widget;
        engine::Color colour;
    };
    // The table mixes palette colours with fixed ones. The fixed ones are given in bytes and
    // become fractions of 255 for the comparison, so 204 is checked as 0.8.
    const Case cases[] = {
        {"Headline", palette.midnight},
        {"Subline", palette.peacock},
        {"Background0", engine::Color32{139, 205, 234, 255}},
        {"Background1", engine::Color32{174, 148, 234, 255}},
        {"CoinSign", engine::Color32{255, 204, 0, 255}},
        {"CoinSignTriangle", engine::Color32{255, 204, 0, 255}},
        {"CoinSignBG", engine::Color32{189, 20, 33, 255}},
        {"CoinSignTriangleBG", engine::Color32{189, 20, 33, 255}},
        {"CoinAmount", engine::Color32{189, 20, 33, 255}},
        {"CoinText", engine::Color32{189, 20, 33, 255}},
        {"LogoSign", engine::Color32{28, 103, 158, 255}},
        {"LogoSignTriangle", engine::Color32{28, 103, 158, 255}},
        {"LogoSignBG", engine::Color32{0, 74, 128, 255}},
        {"LogoSignTriangleBG", engine::Color32{0, 74, 128, 255}},
        {"LogoSignText", palette.white},
        {"CoinGlow", engine::Color32{255, 233, 144, 255}},
    };
    const std::string popup(UIScreens::FACEBOOK_PROMOTION_POPUP);
    for (const Case& c : cases) {
        engine::GameObject* go = Find(popup, c.widget);
        ASSERT_NE(go, nullptr) << c.widget;
        const engine::ui::Widget* widget = go->GetComponent<engine::ui::Widget>();
        ASSERT_NE(widget, nullptr) << c.widget;
        const engine::Color shown = widget->color();
        // One step of a byte channel is about 0.004, so this tolerance forgives rounding but not a
        // colour that is off by one.
        EXPECT_NEAR(shown.r, c.colour.r, 1e-3f) << c.widget;
        EXPECT_NEAR(shown.g, c.colour.g, 1e-3f) << c.widget;
        EXPECT_NEAR(shown.b, c.colour.b, 1e-3f) << c.widget;
        EXPECT_NEAR(shown.a, c.colour.a, 1e-3f) << c.widget;
    }
    const engine::ui::Widget* amount = Find(popup, "CoinAmount")->GetComponent<engine::ui::Widget>();
    const engine::ui::Widget* text = Find(popup, "CoinText")->GetComponent<engine::ui::Widget>();
    const float gap = amount->transform()->position().y - text->transform()->position().y;
    // Two boxes centred on their positions stay apart when the centres are at least half of both
    // heights away from each other: heights of 40 and 20 need a gap of 30.
    EXPECT_GE(gap, (amount->height() + text->height()) * 0.5f) << "the amount overlaps its text";
}

// While the popup shows its stars glint in turn from 2 s on, the connect button
// bounces and the last star glides over it; the stars go with the popup, and the
// reward character is drawn into the popup's own texture.
TEST_F(SocialLoginFlowTest, ThePopupsStarsGlintInTurnThenTheButtonBouncesAndTheLastStarGlides) {
    controller->PushPopup(UIScreens::FACEBOOK_PROMOTION_POPUP);
    Frames(3);
    ASSERT_TRUE(PopupShows());
    // The cast gives access to the popup's own parts and yields null if the cache holds a screen
    // of another type.
    auto* popup = dynamic_cast<FbPromotionPopup*>(controller->GetScreenFromCache(UIScreens::FACEBOOK_PROMOTION_POPUP));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->logoRenderTextureSetup(), nullptr);
    EXPECT_EQ(popup->logoRenderTextureSetup()->texture.get(), popup->_logoCharacterTexture.get());
    // One star is made for each position, and the checks below use the indices 0 to 3.
    ASSERT_EQ(popup->stars().size(), popup->_starPosition.size());
    ASSERT_EQ(popup->stars().size(), 4u);
    // A star counts as glinting when none of its animations is idle. A star without animations
    // would count too, so the checks that expect false also show that stars 0, 1 and 3 have one.
    auto glinting = [&](size_t i) {
        for (engine::Animation* a : popup->stars()[i]->GetComponentsInChildren<engine::Animation>(true))
            if (!a->isPlaying()) return false;
        return true;
    };
    // With the 3 frames above this is frame 113, just short of the 120 that make two seconds.
    Frames(110); // about 1.9 s since it showed
    EXPECT_FALSE(glinting(0));
    // Frame 125: the first star has begun and the second still waits for its turn.
    Frames(12); // 2.1 s
    EXPECT_TRUE(glinting(0));
    EXPECT_FALSE(glinting(1));
    EXPECT_FALSE(popup->_buttonBounce->isPlaying());
    // Frame 191. The last star is no part of the glints in turn and must stay still until the
    // bounce is over.
    Frames(66); // 3.2 s: the three glints, then the bounce
    EXPECT_TRUE(popup->_buttonBounce->isPlaying());
    EXPECT_FALSE(popup->_buttonSlideStar->isPlaying());
    EXPECT_FALSE(glinting(3));
    // Frame 221. The last star's glint and its glide over the button run together.
    Frames(30); // 3.7 s: the bounce over, the last star glides
    EXPECT_TRUE(popup->_buttonSlideStar->isPlaying());
    EXPECT_TRUE(glinting(3));

    // Copied before the popup closes, because the popup empties its own list and the stars
    // couldn't be checked afterwards.
    std::vector<engine::Ref<engine::GameObject>> stars = popup->stars();
    TapNamed(std::string(UIScreens::FACEBOOK_PROMOTION_POPUP), "CloseButton");
    Frames(3);
    ASSERT_FALSE(PopupShows());
    EXPECT_TRUE(popup->stars().empty());
    // A star passes if its reference has gone null or if its destruction has been requested, since
    // the object may remain until the engine removes it.
    for (const auto& star : stars)
        EXPECT_FALSE(star.get() && !star->IsDestroyRequested()) << "a star outlived its popup";
}

} // namespace
