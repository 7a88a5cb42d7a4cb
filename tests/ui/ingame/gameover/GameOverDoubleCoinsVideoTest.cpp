// The game over's double-coins offer in its two looks, tapped through the hit test
// over the ad runtime with one network: the video, the coins of the offer, the
// report of the doubled coins, the titles and the banner's stars.
#include "ui/ingame/gameover/DoubleCoinsVideoLooks.h"

#include "ads/rewardedvideo/RewardedVideoTestSupport.h"
#include "ads/setup/AdLocations.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Source = UI::Screens::RewardManagement::UnlockItemSource;
using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Puts an interface root and an event camera on top of the ad test base, so that an injected touch
// can reach the banner. MakeBanner stores the live copy in `object`, and TapObject and the tests'
// Destroy calls work on that pointer; a second MakeBanner overwrites it, so each case destroys its
// banner first.
class GameOverDoubleCoinsVideoTest : public RewardedVideoTest {
protected:
    void SetUp() override {
        RewardedVideoTest::SetUp();
        // Input is global state: it is cleared here and again in TearDown, so that a touch
        // injected by one test does not reach the next.
        engine::Input::ResetForTests();
        root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::Root>()->SetManualHeight(480);
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetParent(root->transform(), false);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::EventCamera>();
    }
    void TearDown() override {
        engine::Input::ResetForTests();
        RewardedVideoTest::TearDown();
    }
    // A banner with `points` star spawn points, its tap wired to ButtonClicked.
    DoubleCoinsVideoBanner& MakeBanner(int points) {
        // The parts are wired on an asset and only then instantiated, so the live copy wakes with
        // its labels, spawn points and star template already set. The star test relies on this: it
        // expects the stars as soon as MakeBanner returns.
        engine::GameObject* go = engine::GameObject::CreateAsset("DoubleUpBanner");
        Sprite* fill = go->AddComponent<Sprite>();
        fill->SetDimensions(200, 60);
        // Comes after SetDimensions, because the collider takes its size from the widget.
        go->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
        auto* banner = go->AddComponent<DoubleCoinsVideoBanner>();
        go->AddComponent<engine::ui::ClickEvent>()->Add(
            *banner, [](engine::Component& c) { static_cast<DoubleCoinsVideoBanner&>(c).ButtonClicked(); },
            "DoubleCoinsVideoBanner.ButtonClicked");
        banner->_title = WidgetPart<Label>(*go, "Title", 180, 20, 2);
        banner->_buttonLabel = WidgetPart<Label>(*go, "Value", 120, 20, 2);
        // Three points land at x = -80, -40 and 0, all at y = 20. With none the list stays empty
        // and the banner makes no stars.
        for (int i = 0; i < points; ++i)
            banner->_startSpawnPoints.emplace_back(Part(*go, "StarPoint", {-80.0f + 40.0f * i, 20.0f, 0.0f}));
        engine::GameObject* star = WidgetPart<Sprite>(*go, "StarTemplate", 10, 10, 3)->gameObject();
        auto* twinkle =
            WidgetPart<Sprite>(*star, "Twinkle", 10, 10, 3)->gameObject()->AddComponent<engine::Animation>();
        // The clip must start only when the banner's star pass starts it; otherwise isPlaying
        // would say nothing about the pass.
        twinkle->SetPlayAutomatically(false);
        twinkle->AddClip(std::make_shared<engine::AnimationClip>("twinkle", 0.2f), "twinkle");
        twinkle->SetClip(twinkle->GetClip("twinkle"));
        star->SetActive(false);
        banner->_starTemplate = star;
        object = engine::Instantiate(go, root->transform());
        Frames(1);
        // The reference is to the component on the live copy, not to the one on the asset wired
        // above, and it is good only until `object` is destroyed.
        return *object->GetComponent<DoubleCoinsVideoBanner>();
    }
    // A failed ASSERT in here ends only this helper, not the calling test, so the caller has to
    // check for itself that the tap had its effect.
    void TapObject() {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*object);
        // The hit must be the banner itself: a child or another object on top of its centre would
        // take the touch instead.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, object);
        // Press and release each get a frame of their own, so the input sees a touch begin and
        // then end at the same spot, which makes a click.
        for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.phase = phase;
            touch.position = centre;
            engine::Input::InjectTouch(touch);
            Frames(1);
        }
    }

    engine::GameObject* root = nullptr;
    engine::GameObject* object = nullptr;
};

// The video ends before the screen counted the shown amount up: the player gets the
// offer's coins and the report says the same amount.
TEST_F(GameOverDoubleCoinsVideoTest, ATappedBannerPlaysTheVideoAndReportsTheOffersCoins) {
    struct Case {
        const char* name;
        int32_t shown; // what the count-up showed when the video ended
        bool watched;
    };
    const Case cases[] = {{"before the count-up", 0, true}, {"midway", 640, true}, {"closed early", 640, false}};
    CreateAdSystem(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the listener, which writes to it by reference, so it outlives that
        // connection.
        std::vector<int32_t> reported;
        Connection listener =
            DoubleCoinsVideo::onDoubleCoinsReceived.Subscribe([&](const std::shared_ptr<Reward>& reward) {
                // These checks run only when a report arrives; the comparison of `reported`
                // further down is what notices a missing or a repeated one.
                EXPECT_EQ(reward->rewardType, RewardType::doubleCoinsVideo);
                EXPECT_EQ(reward->unlockItemSource, Source::GameOver);
                EXPECT_EQ(reward->varnokAnalyticsSourceMetaOrNull, "GameOver");
                reported.push_back(reward->amount);
            });
        int paid = 0;
        DoubleCoinsVideoBanner& banner = MakeBanner(0);
        banner.Setup({1200, [&] { paid += 1200; }});
        // Has to follow Setup, which puts the shown amount back to 0. Midway the banner shows 640
        // of 1200, so a report built from the shown figure would read 640 and fail.
        banner.SetCoinVisualValue(c.shown);
        // The provider lives through all cases and its list of shows keeps growing, so the tap is
        // judged by one more entry rather than by a fixed count.
        const size_t shows = Provider("net")->shows.size();
        TapObject();
        ASSERT_EQ(Provider("net")->shows.size(), shows + 1);
        EXPECT_EQ(Provider("net")->lastLocation, AdLocations::GAMEOVER_DOUBLE_COINS_VIDEOS());
        Provider("net")->EndShow(c.watched);
        // The callback adds rather than assigns, so paying twice would give 2400 and fail.
        EXPECT_EQ(paid, c.watched ? 1200 : 0);
        EXPECT_EQ(reported, c.watched ? std::vector<int32_t>{1200} : std::vector<int32_t>{});
        engine::Destroy(object);
        Frames(2);
        // Requests still open are finished here, so that none of them carries over into the next
        // case.
        while (!Provider("net")->requests.empty())
            Provider("net")->Finish(true);
    }
}

TEST_F(GameOverDoubleCoinsVideoTest, TheBannersStarsLiveWhileItIsEnabled) {
    struct Case {
        int points;
        size_t stars;
    };
    for (const Case& c : {Case{0, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.points);
        DoubleCoinsVideoBanner& banner = MakeBanner(c.points);
        // The test has not called AnimateStars yet: the banner made this first set by itself on
        // waking.
        EXPECT_EQ(banner.stars().size(), c.stars);
        banner.AnimateStars(); // again while they exist: no second set
        Frames(2);
        EXPECT_EQ(banner.stars().size(), c.stars);
        for (const auto& star : banner.stars()) {
            ASSERT_TRUE(star.get());
            EXPECT_TRUE(star->activeInHierarchy());
        }
        if (c.points > 0) {
            // A second in, the first star twinkles.
            Frames(60);
            // With the frame in MakeBanner and the two above, 63 frames have passed, just over a
            // second at 60 a second. The clip lasts 0.2 s, so the check has to fall inside that
            // short window.
            auto* twinkle =
                banner.stars()[0]->transform()->Find("Twinkle")->gameObject()->GetComponent<engine::Animation>();
            EXPECT_TRUE(twinkle->isPlaying());
        }
        // No frame passes between each switch and its check: the stars have to go, and come back,
        // within the SetActive call.
        object->SetActive(false);
        EXPECT_TRUE(banner.stars().empty());
        object->SetActive(true);
        EXPECT_EQ(banner.stars().size(), c.stars);
        engine::Destroy(object);
        Frames(1);
    }
}

// Switching the banner's component off ends its star pass with the stars: once on
// again only the new pass plays, a second after it starts.
TEST_F(GameOverDoubleCoinsVideoTest, ADisabledBannerStopsItsStarPass) {
    DoubleCoinsVideoBanner& banner = MakeBanner(3);
    // The first pass plays the stars from 1 s to 1.4 s, then pauses 3 s.
    Frames(43, 0.1);
    // Only the component goes off; the object stays active. This is at about 4.3 s, inside the
    // pause that ends near 4.4 s, so a pass that survived the switch would play again during the
    // first steps of the loop below.
    banner.SetEnabled(false);
    EXPECT_TRUE(banner.stars().empty());
    banner.SetEnabled(true);
    ASSERT_EQ(banner.stars().size(), 3u);
    // Eight steps of 0.1 s end at 0.8 s, short of the second the new pass waits, so any star
    // playing here belongs to the old pass.
    for (int step = 0; step < 8; ++step) {
        Frames(1, 0.1);
        for (const auto& star : banner.stars()) {
            auto* twinkle = star->transform()->Find("Twinkle")->gameObject()->GetComponent<engine::Animation>();
            EXPECT_FALSE(twinkle->isPlaying()) << "at " << 0.1 * (step + 1) << " s";
        }
    }
    // Brings the time since switching on to 1.1 s, inside the first star's 0.2 s clip.
    Frames(3, 0.1);
    auto* first = banner.stars()[0]->transform()->Find("Twinkle")->gameObject()->GetComponent<engine::Animation>();
    EXPECT_TRUE(first->isPlaying());
}

// The banner reads as the capped offer always; the button only at the cap. A new
// offer shows 0 until the screen sets its value.
TEST_F(GameOverDoubleCoinsVideoTest, TheTitlesAndTheShownAmountOfANewOffer) {
    // Without settings the default cap of 3000 applies, so the table sits on its edge: 3000 reads
    // as capped and 2999 as uncapped.
    UseSettings({});
    Info::OnlineSettings::ResetForTests();
    struct Case {
        int32_t coins;
        const char* buttonTitle;
    };
    const Case cases[] = {{3000, "DOUBLE_COINS_VIDEO_CAPPED_TITLE"},
                          {2999, "DOUBLE_COINS_VIDEO_UNCAPPED_TITLE"},
                          {500, "DOUBLE_COINS_VIDEO_UNCAPPED_TITLE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        DoubleCoinsVideoBanner& banner = MakeBanner(0);
        // A value other than 0 goes in first, so that the 0 read after Setup shows a reset and not
        // merely an untouched start.
        banner.SetCoinVisualValue(80);
        banner.Setup({c.coins, nullptr});
        EXPECT_EQ(banner.displayedAmount(), 0);
        engine::GameObject* go = engine::GameObject::Create("Button");
        auto* button = go->AddComponent<DoubleCoinsVideoButton>();
        button->Setup({c.coins, nullptr});
        EXPECT_EQ(button->TitleKey(), c.buttonTitle);
        EXPECT_EQ(button->displayedAmount(), 0);
        engine::Destroy(object);
        engine::Destroy(go);
        Frames(1);
    }
}

} // namespace
