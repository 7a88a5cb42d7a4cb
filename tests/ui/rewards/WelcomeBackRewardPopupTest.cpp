// The welcome-back popup as a returning player meets it: both boxes, a reward given
// from either box first, the last one closing the popup, the close button, and the
// analytics text of what was offered. Rewards are claimed through the video buttons
// by taps; the videos are the test's own, watched at once.
#include "ui/rewards/welcomeback/WelcomeBackRewardPopup.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "progression/rewards/RewardManager.h"
#include "startup/records/Globals.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/hooks/StoreVideos.h"
#include "ui/rewards/welcomeback/WelcomeBackRewardItemButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = WelcomeBackRewardPopup::PopupState;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Source = UI::Screens::RewardManagement::UnlockItemSource;

// Show runs the callback before it returns, so a claim made by a tap on a video button gets as far
// as the reward without a real video or a wait. The base interface is called with a location name,
// and the double keeps those names for the tests to count.
class Videos : public IStoreVideos {
public:
    bool IsLocationAvailable(const std::string&) const override { return true; }
    // Answers true for one location name alone. If the popup asked under another name it would see
    // no cached video, and the tests that expect a paid reward would fail.
    bool IsCached(const std::string& location) const override { return cached && location == "welcome_back_videos"; }
    void Show(const std::string& location, std::function<void()> onWatched) override {
        shown.push_back(location);
        onWatched();
    }
    int32_t CoinsForVideoAmount() override { return 0; }
    void LogAttemptToShowButton(const std::string&) override {}
    void LogButtonClick(const std::string&) override {}
    // Tests that need the missing-video path clear this before Open(), so the popup finds no
    // cached video from its first setup on.
    bool cached = true;
    std::vector<std::string> shown;
};

class WelcomeBackRewardPopupTest : public ScreenControllerTest {
protected:
    // The globals are set before a popup exists, because the popup takes its bonus item from them.
    // The base fixture goes first, and the controller is made only after the templates and the
    // videos it leads to are in place.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // A bonus item the test knows: 1000 coins, shown and paid as 4000.
        Globals::DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED = true;
        // The global holds a plain integer, so the enum is cast on the way in.
        Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE = static_cast<int32_t>(RewardType::coins);
        Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_AMOUNT = 1000;
        Globals::DEBUG_WELCOME_BACK_REWARD_DEBUG_STATE = 0;
        engine::Resources::RegisterTemplate<WelcomeBackRewardPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + "WelcomeBackRewardPopup");
        RegisterScreen("FrontScreen");
        // A paid reward is celebrated in this popup. CloseCelebration() expects it to be the
        // current one after a claim.
        RegisterPopup("CelebrationPopup");
        // The hook gets the address of a fixture member, so TearDown has to remove the same
        // address before the fixture is destroyed.
        StoreVideos::Install(&videos);
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    // The globals outlive the fixture. Left set, they would give the bonus item and the enabled
    // popup to whichever test runs next in the process.
    void TearDown() override {
        StoreVideos::Remove(&videos);
        Globals::DEBUG_WELCOME_BACK_REWARD_POPUP_ENABLED = false;
        Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_TYPE = 0;
        Globals::DEBUG_WELCOME_BACK_REWARD_LOOT_ITEM_AMOUNT = 0;
        Globals::DEBUG_WELCOME_BACK_REWARD_DEBUG_STATE = 0;
        ScreenControllerTest::TearDown();
    }

    // Queues the popup, gives it three frames to appear and fetches it from the controller's
    // cache. Tests go on reading the returned reference after the popup has closed, for example
    // its state, so they rely on the cached object staying alive.
    WelcomeBackRewardPopup& Open() {
        controller->QueuePopup("WelcomeBackRewardPopup");
        Frames(3);
        auto* popup = dynamic_cast<WelcomeBackRewardPopup*>(controller->GetScreenFromCache("WelcomeBackRewardPopup"));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Asks for membership in the queue, not for visibility. After a first claim the celebration is
    // the current popup, yet this still answers true because the welcome popup waits in the queue.
    bool IsOpen() const { return controller->IsPopupInQueue("WelcomeBackRewardPopup"); }

    static WelcomeBackRewardItemButton* WelcomeButton(WelcomeBackRewardPopup& popup) {
        return popup._welcomeBackBox->_spawnedWelcomeBackButton.get();
    }
    // The bonus box keeps a list of buttons and the first one is used. With no button spawned,
    // at() throws instead of reading past the end.
    static WelcomeBackRewardItemButton* BonusButton(WelcomeBackRewardPopup& popup) {
        return popup._bonusOfferBox->_spawnedButtons.at(0).get();
    }
    // Taps the video button of a reward button through the hit test.
    void TapVideo(WelcomeBackRewardItemButton* button) {
        // A failed ASSERT in a helper returns from the helper, not from the test that called it,
        // so the test's later expectations still run.
        ASSERT_NE(button, nullptr);
        engine::GameObject* video = button->_rewardForVideoButton.get();
        ASSERT_TRUE(video->activeInHierarchy());
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*video);
        // Proves that the tap will land on the video button before it is sent. Without it, a
        // covering widget would show up only as a reward that never came.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, video) << "something covers the button";
        Tap(centre);
        Frames(2);
    }
    // Looks among the popup's direct children by name, so the button must stay a direct child
    // called "CloseButton" for these tests to find it.
    void TapCloseButton(WelcomeBackRewardPopup& popup) {
        engine::GameObject* close = nullptr;
        for (int32_t i = 0; i < popup.transform()->childCount(); ++i)
            if (popup.transform()->GetChild(i)->gameObject()->name() == "CloseButton")
                close = popup.transform()->GetChild(i)->gameObject();
        ASSERT_NE(close, nullptr);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*close);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, close);
        Tap(centre);
        Frames(2);
    }
    // Needed between two claims: TapVideo() requires that nothing covers its button, and after a
    // paid claim the celebration is the popup in front.
    void CloseCelebration() {
        ASSERT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
        TapClose("CelebrationPopup");
        Frames(2);
    }
    // Reads the object's own flag and not its parents', so a box counts as shown even while the
    // popup around it is out of sight.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }
    // Keeps the logged order and drops events of other kinds, so a comparison with the whole list
    // also proves that the popup logged no second event.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const std::string& e : analytics.events)
            if (e.starts_with("WelcomeBackPopUp")) out.push_back(e);
        return out;
    }

    Videos videos;
};

TEST_F(WelcomeBackRewardPopupTest, FirstShowingHasBothBoxesLowered) {
    WelcomeBackRewardPopup& popup = Open();
    EXPECT_EQ(popup.currentState(), State::Default);
    EXPECT_TRUE(Shown(popup._welcomeBackBox->_welcomeBackBoxGo));
    EXPECT_TRUE(Shown(popup._bonusOfferBox->_bonusOfferGo));
    EXPECT_EQ(popup._bottomPadding->height(), 2);
    // The content is lowered only while both boxes are there; FirstClaimTest expects 0 once a
    // single box is left.
    EXPECT_FLOAT_EQ(popup._content->localPosition().y, -14.8f);
    // Both claimed by video: no plain tap area, the watch mark on; the bonus at four times.
    for (WelcomeBackRewardItemButton* button : {WelcomeButton(popup), BonusButton(popup)}) {
        EXPECT_EQ(button->currentItemState(), WelcomeBackRewardItemButton::ItemState::WatchAdForItem);
        EXPECT_FALSE(button->_itemButtonColliderGo->activeSelf());
        EXPECT_TRUE(button->_watchAdIconGo->activeSelf());
    }
    EXPECT_EQ(WelcomeButton(popup)->_amountLabel->text(), "3");
    // 1000 from the debug global times the offer multiplier of 4.
    EXPECT_EQ(BonusButton(popup)->_amountLabel->text(), "4000");
}

// Which box is claimed first decides what stays: the other box, centred, with its
// padding; claiming that one closes the popup, and the next showing has both again.
struct FirstClaim {
    // Used as the test name's suffix, so it must be unique and made of letters and digits.
    const char* name;
    // Does double duty: it picks the button to tap first, and it gives the expected visibility,
    // since the claimed box is the one that disappears.
    bool welcomeFirst;
    State after;
    int32_t padding;
    RewardType firstType;
    // The amount as paid, multiplier included: 4000 for the bonus, not 1000.
    int32_t firstAmount;
};

// The fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base in a second time.
class FirstClaimTest : public WelcomeBackRewardPopupTest, public ::testing::WithParamInterface<FirstClaim> {};

TEST_P(FirstClaimTest, TheOtherBoxStaysThenTheLastCloses) {
    const FirstClaim& c = GetParam();
    WelcomeBackRewardPopup& popup = Open();
    WelcomeBackRewardItemButton* first = c.welcomeFirst ? WelcomeButton(popup) : BonusButton(popup);
    // Both buttons are fetched before the first tap, so the second one must survive the claim of
    // the first.
    WelcomeBackRewardItemButton* second = c.welcomeFirst ? BonusButton(popup) : WelcomeButton(popup);

    TapVideo(first);
    EXPECT_EQ(popup.currentState(), c.after);
    // The welcome box must be the opposite of welcomeFirst and the bonus box equal to it. With
    // WelcomeBackFirst, true, the first is hidden and the second shown.
    EXPECT_NE(Shown(popup._welcomeBackBox->_welcomeBackBoxGo), c.welcomeFirst);
    EXPECT_EQ(Shown(popup._bonusOfferBox->_bonusOfferGo), c.welcomeFirst);
    EXPECT_EQ(popup._bottomPadding->height(), c.padding);
    EXPECT_FLOAT_EQ(popup._content->localPosition().y, 0.0f);
    EXPECT_TRUE(IsOpen());
    // Read before the celebration is closed, while the reward still waits there. Exactly one entry
    // shows that the claim paid once and left the other box unpaid.
    std::vector<RewardManager::RewardPtr> rewards = RewardManager::GetRewardsToUnlockForCelebration();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->rewardType, c.firstType);
    EXPECT_EQ(rewards[0]->amount, c.firstAmount);
    EXPECT_EQ(rewards[0]->unlockItemSource, Source::WelcomeBackVideoReward);
    CloseCelebration();

    TapVideo(second);
    EXPECT_FALSE(IsOpen());
    // The closed popup has already gone back to the two-box state, which is what lets its next
    // showing start with both boxes.
    EXPECT_EQ(popup.currentState(), State::Default);
    EXPECT_EQ(videos.shown.size(), 2u);
}

// The empty first argument leaves the suite without a prefix, and the lambda turns each row's name
// into the end of the test name.
INSTANTIATE_TEST_SUITE_P(
    , FirstClaimTest,
    ::testing::Values(FirstClaim{"WelcomeBackFirst", true, State::OnlyBonusOfferBoxShown, 2, RewardType::keys, 3},
                      FirstClaim{"BonusFirst", false, State::OnlyWelcomeBackBoxShown, 4, RewardType::coins, 4000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WelcomeBackRewardPopupTest, CloseButtonLogsWhatWasOfferedAndTheNextShowingHasBothBoxes) {
    videos.cached = false;
    WelcomeBackRewardPopup& popup = Open();
    TapCloseButton(popup);
    EXPECT_FALSE(IsOpen());
    // The offer text lists the bonus first and the keys second, with the bonus already multiplied.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"WelcomeBackPopUp HasAd=False AdOptions=4000 coins;3 keys Result=Closed"}));
    EXPECT_EQ(popup.currentState(), State::Default);
}

// A tap without a cached video reports what was offered and pays nothing; the
// popup stays as it was.
TEST_F(WelcomeBackRewardPopupTest, TapWithoutAVideoLogsAndPaysNothing) {
    videos.cached = false;
    WelcomeBackRewardPopup& popup = Open();
    TapVideo(WelcomeButton(popup));
    // Result names the tapped item although nothing is paid: the text reports the choice, while
    // the reward count and the empty video list below prove that no claim followed.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"WelcomeBackPopUp HasAd=False AdOptions=4000 coins;3 keys Result=3 keys"}));
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_TRUE(videos.shown.empty());
    EXPECT_EQ(popup.currentState(), State::Default);
}

// In a single-box state the missing box's part of the text is -1.
TEST_F(WelcomeBackRewardPopupTest, TheMissingBoxIsMinusOneInTheOfferText) {
    WelcomeBackRewardPopup& popup = Open();
    TapVideo(WelcomeButton(popup));
    CloseCelebration();
    // Drops the first claim's event, so the comparison sees the text of the second tap alone.
    analytics.events.clear();
    TapVideo(BonusButton(popup));
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"WelcomeBackPopUp HasAd=True AdOptions=4000 coins;-1 Result=4000 coins"}));

    // And with only the welcome-back box left, the bonus part is -1.
    CloseCelebration();
    // The last claim closed the popup, so it is queued again. The old reference is used on, which
    // holds because the cache hands back the same popup; the buttons are fetched anew through it.
    Open();
    TapVideo(BonusButton(popup));
    CloseCelebration();
    analytics.events.clear();
    TapVideo(WelcomeButton(popup));
    EXPECT_EQ(Events(), (std::vector<std::string>{"WelcomeBackPopUp HasAd=True AdOptions=-1;3 keys Result=3 keys"}));
}

TEST_F(WelcomeBackRewardPopupTest, DebugStateDecidesEveryShowing) {
    // Set after SetUp's 0 and before Open(), so the very first showing already has one box, with
    // no claim made.
    Globals::DEBUG_WELCOME_BACK_REWARD_DEBUG_STATE = static_cast<int32_t>(State::OnlyBonusOfferBoxShown);
    WelcomeBackRewardPopup& popup = Open();
    EXPECT_EQ(popup.currentState(), State::OnlyBonusOfferBoxShown);
    EXPECT_FALSE(Shown(popup._welcomeBackBox->_welcomeBackBoxGo));
    EXPECT_TRUE(Shown(popup._bonusOfferBox->_bonusOfferGo));
}

// The plain state of a reward button: the tap area instead of the video button,
// the sticker with the multiplier, and a tap that reports, then gives the item.
TEST_F(WelcomeBackRewardPopupTest, APlainButtonGivesTheItemOnATap) {
    WelcomeBackRewardPopup& popup = Open();
    WelcomeBackRewardItemButton* button = WelcomeButton(popup);
    std::vector<std::string> order;
    // requiresWatchingAdForItem is not set here, which is what makes the button take the free
    // state instead of the video state.
    auto payload = std::make_shared<WelcomeBackRewardItemPayload>();
    payload->itemType = RewardType::powerup;
    payload->upgradeType = UpgradeType::hoverboard;
    payload->itemAmount = 2;
    payload->isOffer = true;
    payload->offerMultiplier = 4;
    payload->OnButtonClicked = [&](WelcomeBackRewardItemPayload&) { order.push_back("clicked"); };
    payload->OnItemGiven = [&] {
        order.push_back("given");
        // Checked inside the callback because the order matters: the count is still 0 here, and
        // one reward is found after the tap.
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0) << "given before the reward is queued";
    };
    // Replaces the payload the popup gave this button, so the label changes from 3 to 2 x 4 = 8.
    button->Setup(payload);
    EXPECT_EQ(button->currentItemState(), WelcomeBackRewardItemButton::ItemState::FreeItem);
    EXPECT_FALSE(button->_rewardForVideoButton->activeSelf());
    EXPECT_TRUE(button->_stickerGo->activeSelf());
    EXPECT_EQ(button->_stickerLabel->text(), "x4");
    EXPECT_EQ(button->_amountLabel->text(), "8");

    engine::GameObject* plain = button->_itemButtonColliderGo.get();
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*plain);
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, plain);
    Tap(centre);
    Frames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"clicked", "given"}));
    std::vector<RewardManager::RewardPtr> rewards = RewardManager::GetRewardsToUnlockForCelebration();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->amount, 8);
    EXPECT_EQ(rewards[0]->upgradeType, UpgradeType::hoverboard);
    // A tap on the plain area is booked under the free source, where FirstClaimTest expects the
    // video source for the same kind of button.
    EXPECT_EQ(rewards[0]->unlockItemSource, Source::WelcomeBackFreeReward);
    EXPECT_EQ(rewards[0]->varnokAnalyticsSourceMetaOrNull, "WelcomeBackFreeReward");
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
}

// Icon setups: the first match in order wins, and an unset upgrade type matches any.
TEST(WelcomeBackItemIcons, FirstMatchingSetupWinsAndUnsetUpgradeMatchesAny) {
    WelcomeBackRewardItemButton button;
    auto setup = [](RewardType type, UpgradeType upgrade, int32_t height) {
        ItemIconSetup s;
        s._itemType = type;
        s._upgradeType = upgrade;
        s._iconHeight = height;
        return s;
    };
    // The heights 1, 2 and 3 tell the setups apart. The third can never be chosen: a hoverboard
    // search passes setup 1, then stops at setup 2, whose unset upgrade matches it.
    button._itemIconSetups = {setup(RewardType::powerup, UpgradeType::headstart2000, 1),
                              setup(RewardType::powerup, UpgradeType::_notset, 2),
                              setup(RewardType::powerup, UpgradeType::hoverboard, 3)};
    EXPECT_EQ(button.FindIconSetup(RewardType::powerup, UpgradeType::headstart2000)->_iconHeight, 1);
    EXPECT_EQ(button.FindIconSetup(RewardType::powerup, UpgradeType::hoverboard)->_iconHeight, 2);
    EXPECT_EQ(button.FindIconSetup(RewardType::powerup, UpgradeType::scorebooster)->_iconHeight, 2);
    // An unset upgrade in a setup is a wildcard, but the item type still has to match, so coins
    // find nothing.
    EXPECT_EQ(button.FindIconSetup(RewardType::coins, UpgradeType::_notset), nullptr);
}

// A powerup gets its sprite from the upgrade type, so jetpack, which has none, is empty just like
// the token, trophy and medal kinds.
TEST(WelcomeBackItemIcons, KindsWithoutAnIconHaveAnEmptyName) {
    struct Case {
        RewardType type;
        UpgradeType upgrade;
        const char* sprite;
    } cases[] = {
        {RewardType::coins, UpgradeType::_notset, "icon_coin_large"},
        {RewardType::keys, UpgradeType::_notset, "icon_key"},
        {RewardType::powerup, UpgradeType::hoverboard, "icon_hoverboard"},
        {RewardType::powerup, UpgradeType::headstart2000, "icon_upgrades_headstart2000_large"},
        {RewardType::powerup, UpgradeType::scorebooster, "icon_upgrade_score_booster"},
        {RewardType::powerup, UpgradeType::jetpack, ""},
        {RewardType::token, UpgradeType::_notset, ""},
        {RewardType::trophy, UpgradeType::_notset, ""},
        {RewardType::medal, UpgradeType::_notset, ""},
    };
    for (const Case& c : cases) {
        ItemIconSetup setup;
        setup._itemType = c.type;
        setup._upgradeType = c.upgrade;
        EXPECT_EQ(setup.GetIconSpriteName(), c.sprite) << static_cast<int>(c.type);
    }
}

TEST(WelcomeBackItemPayload, UpdateKeepsMultiplierFlagsAndCallbacks) {
    WelcomeBackRewardItemPayload payload;
    int clicks = 0;
    payload.offerMultiplier = 4;
    payload.requiresWatchingAdForItem = true;
    payload.OnButtonClicked = [&](WelcomeBackRewardItemPayload&) { ++clicks; };
    // The braces carry amount, item type and upgrade type. The new amount 2 meets the multiplier 4
    // set earlier, giving 8.
    payload.UpdateItemValues({2, RewardType::powerup, UpgradeType::hoverboard});
    EXPECT_EQ(payload.multipliedItemAmount(), 8);
    EXPECT_EQ(payload.upgradeType, UpgradeType::hoverboard);
    EXPECT_TRUE(payload.requiresWatchingAdForItem);
    // The callback was set before the update, so a count of 1 shows that the update did not drop
    // it.
    payload.InvokeOnButtonClicked();
    EXPECT_EQ(clicks, 1);
}

} // namespace
