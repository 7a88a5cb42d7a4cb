/*
 * Plays a rewarded-video button against a test ad provider and checks its states Loading, Ready
 * and NoFill, with the look, the analytics and the payment that go with them. The fixture fills a
 * payload, Make binds it to a button, and Init enters the first state. From there polls, cache
 * reports and clicks move the button on, and the look callbacks record each change in looks. A
 * video watched to its end runs the payload's callback and queues the reward, if the payload names
 * one. The tests create the ad system before Make, because Init already depends on what is cached.
 */
#include "ads/rewardedvideo/RewardForVideoButtonController.h"

#include "ads/rewardedvideo/RewardForVideoButtonHelper.h"
#include "ads/rewardedvideo/RewardedVideoTestSupport.h"
#include "ads/rewardedvideo/hooks/RewardedVideoScreens.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdLocations.h"
#include "engine/loop/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using State = RewardForVideoButtonController::VideoState;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Source = UI::Screens::RewardManagement::UnlockItemSource;

// The screens above: what the rewarded videos asked of them.
class Screens : public IRewardedVideoScreens {
public:
    // Hoverboards give 3 and other upgrades 1, the same figures ThePresets expects as fixed
    // amounts.
    int32_t ConsumableVideoRewardAmount(UpgradeType type) const override {
        return type == UpgradeType::hoverboard ? 3 : 1;
    }
    void RequestFreeStuffScreenUpdate() override { ++updates; }
    int updates = 0;
};

class RewardForVideoButtonControllerTest : public RewardedVideoTest {
protected:
    void SetUp() override {
        RewardedVideoTest::SetUp();
        RewardedVideoScreens::Install(&screens);
        payload.adLocation = AdLocations::FREE_COINS_FREE_VIDEOS();
        payload.rewardType = RewardType::coins;
        payload.unlockItemSource = Source::FreeCoins;
        payload.flurryName = "Coins";
        // A new amount on every read: the button must keep the first.
        payload.getRewardAmount = [this] { return amounts[std::min<size_t>(reads++, amounts.size() - 1)]; };
        payload.onVideoWatched = [this] { ++watched; };
        payload.isAvailable = [this] { return available; };
    }
    // The button goes first, while the screens it may call are still installed and the base
    // fixture is still up.
    void TearDown() override {
        button.reset();
        RewardedVideoScreens::Remove(&screens);
        RewardedVideoTest::TearDown();
    }
    // The look callbacks are set before Init because Init already enters a state: without them the
    // leading "loading" or "active" would be missing from looks.
    void Make() {
        button = std::make_unique<RewardForVideoButtonController>(payload);
        button->setButtonToActiveState = [this] { looks.push_back("active"); };
        button->setButtonToLoadingState = [this] { looks.push_back("loading"); };
        button->setButtonToInactiveState = [this] { looks.push_back("inactive"); };
        button->Init();
    }
    // Runs the time as frames of 0.1 seconds, and adding 0.5 before the cast rounds to the nearest
    // frame. For example, 3.5 seconds gives 35 frames, and 10.0 / 3 - 0.2 gives 31.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
    // Collects one parameter over all events of a name, in the order logged. Events lacking the
    // key are passed over, so an empty result can mean either no event or no such parameter.
    std::vector<std::string> Values(const std::string& event, const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& e : analytics.events)
            if (e.name == event)
                if (e.parameters.contains(key)) values.push_back(e.parameters.at(key));
        return values;
    }

    Screens screens;
    VideoButtonPayload payload;
    // The first read gives 600 and later ones 9999, as the index stops at the last element. A 9999
    // in a reward or an event would therefore mean that the amount was read again.
    std::vector<int32_t> amounts = {600, 9999};
    size_t reads = 0;
    int watched = 0;
    bool available = true;
    std::vector<std::string> looks;
    std::unique_ptr<RewardForVideoButtonController> button;
};

TEST_F(RewardForVideoButtonControllerTest, WithNothingCachedItPollsThenShowsNoFill) {
    struct Case {
        const char* name;
        const char* flurryName;
        bool wrapped;
        // Three polls of 10/3 seconds each make 10 seconds; once every waterfall has wrapped, the
        // first poll is enough. The checks stand 0.2 seconds before this moment and about 0.2
        // after it.
        double noFillAfter; // seconds
    };
    const std::vector<Case> cases = {
        {"three polls", "Coins", false, 10.0},
        {"no fill event name", "", false, 10.0},
        {"every waterfall wrapped", "Coins", true, 10.0 / 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the installation gtest has already set up. Later ones repeat
        // TearDown and SetUp by hand, and since the fixture object stays the same, looks, reads
        // and the logged events have to be emptied as well.
        if (&c != &cases.front()) { // a fresh installation per case
            TearDown();
            SetUp();
            analytics.events.clear();
            looks.clear();
            reads = 0;
        }
        // Comes after SetUp, which would put "Coins" back.
        payload.flurryName = c.flurryName;
        // The tolerance decides whether the waterfalls count as wrapped, and it has to be in place
        // before the ad system is created. The assertion below confirms that the case really
        // starts in the condition it names.
        settings->tolerance = c.wrapped ? 1 : 1000;
        CreateAdSystem(false);
        ASSERT_EQ(AdSystemManager::HaveAllCachePoolPriorityListsWrapped(payload.adLocation), c.wrapped);
        Make();
        EXPECT_EQ(button->state(), State::Loading);
        Seconds(c.noFillAfter - 0.2);
        EXPECT_EQ(button->state(), State::Loading);
        Seconds(0.4);
        EXPECT_EQ(button->state(), State::NoFill);
        EXPECT_EQ(looks, (std::vector<std::string>{"loading", "inactive"}));
        // Three polls still leave a single result. An empty flurryName drops this event only; the
        // NoFill entry checked next is logged in either case.
        EXPECT_EQ(Values("Attempt to fill Coins", "Result"),
                  std::string(c.flurryName).empty() ? std::vector<std::string>{} : std::vector<std::string>{"NoFill"});
        EXPECT_EQ(Values(RewardForVideoButtonController::FLURRY_EVENT, "NoFill"),
                  std::vector<std::string>{"coins;600"});
        // The poll has ended: nothing more happens.
        Seconds(12);
        EXPECT_EQ(looks.size(), 2u);
    }
}

TEST_F(RewardForVideoButtonControllerTest, ThePollGoesOnWhileTheGameIsPaused) {
    CreateAdSystem(false);
    Make();
    // Scaled time now stands still, so reaching NoFill after 10.3 seconds proves that the poll
    // counts real time.
    engine::Time::SetTimeScale(0);
    Seconds(10.3);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(button->state(), State::NoFill);
}

TEST_F(RewardForVideoButtonControllerTest, AVideoArrivingWhileLoadingShowsReadyAndTheFillIsLoggedOnce) {
    // Created directly instead of through CreateAdSystem, so that the provider's requests are
    // still open when the button is made and it has to start in Loading.
    AdSystemManager::CreateAdSystemManager();
    Frames(2);
    ASSERT_FALSE(Provider("net")->requests.empty());
    Make();
    EXPECT_EQ(button->state(), State::Loading);
    Seconds(3.5); // the first poll: nothing yet
    // Answers the open requests one by one until none is left; the loop relies on Finish taking a
    // request off the list.
    while (!Provider("net")->requests.empty())
        Provider("net")->Finish(true);
    EXPECT_EQ(button->state(), State::Ready);
    Seconds(10);
    // The result was settled by the first poll at about 3.3 seconds, before the video came. It
    // stays the only entry, although the button is Ready and ten more seconds have passed.
    EXPECT_EQ(Values("Attempt to fill Coins", "Result"), std::vector<std::string>{"NoFill"});
    EXPECT_EQ(Values(RewardForVideoButtonController::FLURRY_EVENT, "Shown"), std::vector<std::string>{"coins;600"});
    EXPECT_EQ(looks, (std::vector<std::string>{"loading", "active"}));
}

TEST_F(RewardForVideoButtonControllerTest, CacheReportsSwitchTheStateAndAStateEnteredTwiceDoesNothing) {
    CreateAdSystem(false);
    Make();
    const auto* slot = AdCacheSlots::POOL1_VIDEOS();
    AdSystemManager::onCachedVideo.Invoke(slot, false, false);
    // Reports a video a second time while the button is already Ready. Without the check for an
    // unchanged state, "Shown" would be logged twice and looks would hold a second "active".
    AdSystemManager::onCachedVideo.Invoke(slot, true, false);
    EXPECT_EQ(button->state(), State::Ready);
    EXPECT_EQ(Values(RewardForVideoButtonController::FLURRY_EVENT, "Shown").size(), 1u);
    // The last argument turns the report round: false led to Ready, true leads to NoFill.
    AdSystemManager::onCachedVideo.Invoke(slot, false, true);
    EXPECT_EQ(button->state(), State::NoFill);
    AdSystemManager::onFailedToCacheVideo.Invoke(slot); // only from loading
    EXPECT_EQ(button->state(), State::NoFill);
    EXPECT_EQ(looks, (std::vector<std::string>{"loading", "active", "inactive"}));
    // Disabled: the reports no longer reach it.
    button->OnDisable();
    AdSystemManager::onCachedVideo.Invoke(slot, false, false);
    EXPECT_EQ(button->state(), State::NoFill);
}

TEST_F(RewardForVideoButtonControllerTest, AWatchedVideoPaysTheAmountFixedAtBinding) {
    struct Case {
        const char* name;
        RewardType type;
        UpgradeType upgrade;
        // What isAvailable answers throughout the case. When it is false after the video, the
        // button asks for one screen update; it doesn't keep the button from becoming Ready
        // beforehand.
        bool availableAfter;
        bool paid;
        int updates;
    };
    const std::vector<Case> cases = {
        {"coins, offer left", RewardType::coins, UpgradeType::_notset, true, true, 0},
        {"power-up, offer used up", RewardType::powerup, UpgradeType::hoverboard, false, true, 1},
        {"no reward of its own", RewardType::_notset, UpgradeType::_notset, true, false, 0},
    };
    CreateAdSystem(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the first amount, so that each new button binds 600 rather than 9999.
        reads = 0;
        watched = 0;
        screens.updates = 0;
        payload.rewardType = c.type;
        payload.upgradeType = c.upgrade;
        available = c.availableAfter;
        Make();
        ASSERT_EQ(button->state(), State::Ready);
        // Rewards from earlier cases stay in the queue, so only the growth is checked.
        const size_t before = Queued().size();
        button->OnClick();
        EXPECT_EQ(button->state(), State::Loading);
        EXPECT_EQ(payload.RewardAmount(), 9999); // the offer's function moved on
        Provider("net")->EndShow(true);
        EXPECT_EQ(watched, 1);
        EXPECT_EQ(screens.updates, c.updates);
        if (c.paid) {
            ASSERT_EQ(Queued().size(), before + 1);
            const auto reward = Queued().back();
            EXPECT_EQ(reward->CelebrationRewardOrigin, Origin::UnlockItem);
            EXPECT_EQ(reward->rewardType, c.type);
            EXPECT_EQ(reward->upgradeType, c.upgrade);
            // The hoverboard case is paid 600 too: the amount comes from the payload, not from the
            // 3 that Screens would answer.
            EXPECT_EQ(reward->amount, 600);
            EXPECT_EQ(reward->unlockItemSource, Source::FreeCoins);
            EXPECT_EQ(reward->varnokAnalyticsSourceMetaOrNull, "FreeCoins");
        } else {
            EXPECT_EQ(Queued().size(), before);
        }
        // The button is dropped before the pools are loaded again, so it can't react to the new
        // videos. Both pools are filled because the next case expects Ready straight after Make.
        button.reset();
        Frames(2);
        Provider("net")->Load("net@pool1_videos");
        Provider("net")->Load("net@pool2_videos");
    }
    // The label is the upgrade's name for a power-up and the reward type's name otherwise. A click
    // is logged even where no reward follows, as with _notset.
    EXPECT_EQ(Values(RewardForVideoButtonController::FLURRY_EVENT, "Clicked"),
              (std::vector<std::string>{"coins;600", "hoverboard;600", "_notset;600"}));
}

// The payment must not depend on the button object, which is destroyed between the click and the
// end of the video. The reward's data, including the amount of 600, has to be held by whatever
// waits for the video.
TEST_F(RewardForVideoButtonControllerTest, AVideoEndingAfterTheButtonIsGoneStillPays) {
    CreateAdSystem(true);
    Make();
    button->OnClick();
    button.reset();
    Frames(5);
    Provider("net")->EndShow(true);
    Frames(5);
    EXPECT_EQ(watched, 1);
    ASSERT_FALSE(Queued().empty());
    EXPECT_EQ(Queued().back()->amount, 600);
}

TEST_F(RewardForVideoButtonControllerTest, ATapWithoutFillTriesAgainAndAVideoClosedEarlyPaysNothing) {
    CreateAdSystem(true);
    Make();
    button->OnClick();
    Provider("net")->EndShow(false);
    EXPECT_EQ(watched, 0);
    EXPECT_TRUE(Queued().empty());
    AdSystemManager::onCachedVideo.Invoke(AdCacheSlots::POOL1_VIDEOS(), false, true);
    ASSERT_EQ(button->state(), State::NoFill);
    button->OnClick(); // try again: nothing cached now
    // The expected state is asked of the cache at this moment: a click in NoFill leads to Ready if
    // a video is at hand and to Loading if not.
    EXPECT_EQ(button->state(), AdSystemManager::IsCached(payload.adLocation) ? State::Ready : State::Loading);
}

TEST_F(RewardForVideoButtonControllerTest, ThePresets) {
    struct Case {
        const VideoButtonPayload* preset;
        const char* location;
        RewardType type;
        UpgradeType upgrade;
        Source source;
        const char* flurryName;
        int32_t amount; // -1: drawn
        const char* cooldownId;
    };
    const std::vector<Case> cases = {
        {&RewardForVideoButtonHelper::coinsForVideo(), "free_coins_free_videos", RewardType::coins,
         UpgradeType::_notset, Source::FreeCoins, "Coins", -1, "coins"},
        {&RewardForVideoButtonHelper::scoreBoosterForVideo(), "scorebooster_free_videos", RewardType::powerup,
         UpgradeType::scorebooster, Source::FreeScoreBooster, "Score Booster", 1, "score_booster"},
        {&RewardForVideoButtonHelper::hoverboardForVideo(), "hoverboard_free_videos", RewardType::powerup,
         UpgradeType::hoverboard, Source::FreeHoverboards, "Hoverboards", 3, "hoverboard"},
        {&RewardForVideoButtonHelper::headstartForVideo(), "headstart_free_videos", RewardType::powerup,
         UpgradeType::headstart2000, Source::FreeHeadstart, "Headstart", 1, "headstart"},
    };
    // Fixes the random draw, so the coin preset's amount is predictable: a draw of 0.9 gives 1000.
    // The other presets have fixed amounts.
    random.values = {0.9f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flurryName);
        const VideoButtonPayload& p = *c.preset;
        ASSERT_TRUE(p.adLocation);
        EXPECT_EQ(p.adLocation->id, c.location);
        EXPECT_EQ(p.rewardType, c.type);
        EXPECT_EQ(p.upgradeType, c.upgrade);
        EXPECT_EQ(p.unlockItemSource, c.source);
        EXPECT_EQ(p.flurryName, c.flurryName);
        EXPECT_EQ(p.RewardAmount(), c.amount < 0 ? 1000 : c.amount);
        EXPECT_FALSE(p.alwaysOn);
        // A watched video uses one charge of the preset's own cool-down.
        ASSERT_TRUE(p.IsAvailable());
        // Read before the callback, so the check holds whatever number of charges was used
        // already.
        const int32_t used = CooldownManager::GetChargesUsed(c.cooldownId);
        p.onVideoWatched();
        EXPECT_EQ(CooldownManager::GetChargesUsed(c.cooldownId), used + 1);
    }
    EXPECT_EQ(RewardForVideoButtonHelper::SkyHighlight().a, 153);
    EXPECT_EQ(RewardForVideoButtonHelper::SunHighlight().a, 102);
}

} // namespace
