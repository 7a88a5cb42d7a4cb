// The video button as a player meets it: taps through the hit test on a button whose
// offer is ready, loading or without a video, over the ad runtime with one network.
#include "ui/rewards/videobutton/RewardForVideoButton.h"

#include "ads/rewardedvideo/RewardedVideoTestSupport.h"
#include "ads/setup/AdLocations.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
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
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/buttons/ButtonPressedColorChange.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using State = RewardForVideoButton::VideoState;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Source = UI::Screens::RewardManagement::UnlockItemSource;
using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// The fixture puts one button on a small UI built in code and drives it by touches, while the
// provider "net" lets a test decide when a video arrives and when it ends. The usual order is:
// adjust payload, create the ad system, Make(), Init(), then tap.
class RewardForVideoButtonTest : public RewardedVideoTest {
protected:
    // Some tests call TearDown() and SetUp() themselves between their cases, so the fixture's own
    // counters, payload and template are reset here and do not rely on a new fixture object.
    // Changes to payload have to follow this call.
    void SetUp() override {
        RewardedVideoTest::SetUp();
        m_template = nullptr;
        payload = {};
        reads = 0;
        watched = 0;
        clicks = 0;
        analytics.events.clear();
        engine::Input::ResetForTests();
        // Online is the starting point for each test; the offline case overrides it after SetUp().
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        payload.adLocation = AdLocations::FREE_COINS_FREE_VIDEOS();
        payload.rewardType = RewardType::coins;
        payload.unlockItemSource = Source::FreeCoins;
        payload.flurryName = "Coins";
        payload.description = "COINS_FOR_AD_BUTTON_DESCRIPTION";
        // Gives a different amount on the second call: reads 0 yields 600, reads 1 yields 9999,
        // and later calls stay on that last entry. A button that asked again when paying would
        // thus be caught with 9999. The list must not be empty, because the size minus one would
        // wrap around.
        payload.getRewardAmount = [this] { return amounts[std::min<size_t>(reads++, amounts.size() - 1)]; };
        // The callbacks only count, so a test can tell that a video was watched or a tap was
        // reported apart from what was paid.
        payload.onVideoWatched = [this] { ++watched; };
        payload.onButtonClicked = [this] { ++clicks; };
    }
    void TearDown() override {
        engine::Input::ResetForTests();
        RewardedVideoTest::TearDown();
    }

    // A copy of the button's template under a UI root: fills, icon, labels, the three
    // groups and the multiplier row, tapped through its collider.
    RewardForVideoButton& Make() {
        // Each call adds a new root and leaves earlier ones standing, while object moves on to the
        // newest button. A loop that taps therefore has to destroy the old root or restart the
        // fixture, or two buttons could lie on the same spot.
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::Root>()->SetManualHeight(480);
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetParent(root->transform(), false);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::EventCamera>();
        // The button is a copy, so texts, colours and states set by one case do not reach the
        // template or the next copy.
        object = engine::Instantiate(Template(), root->transform());
        Frames(1); // the root takes the screen's size
        return *object->GetComponent<RewardForVideoButton>();
    }
    engine::GameObject* Template() {
        // Built at most once between two SetUp() calls; later calls to Make() copy the same
        // template.
        if (m_template) return m_template;
        engine::GameObject* go = engine::GameObject::CreateAsset("VideoButton");
        auto* area = go->AddComponent<engine::ui::Widget>();
        area->SetDimensions(120, 50);
        // Fitted after the area has its 120 by 50 size, so the whole button can be tapped.
        go->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
        auto* button = go->AddComponent<RewardForVideoButton>();
        // The cast is valid because the callback is bound to the button added just above. Taps
        // thus reach OnClick() through the click event, as in play, and not by a direct call.
        go->AddComponent<engine::ui::ClickEvent>()->Add(
            *button, [](engine::Component& c) { static_cast<RewardForVideoButton&>(c).OnClick(); },
            "RewardForVideoButton.OnClick");
        button->_firstFill = WidgetPart<Sprite>(*go, "FirstFill", 60, 50, 1);
        button->_firstFillHighlight = WidgetPart<Sprite>(*go, "FirstHighlight", 60, 50, 2);
        button->_secondFill = WidgetPart<Sprite>(*go, "SecondFill", 60, 50, 1);
        button->_secondFillHighlight = WidgetPart<Sprite>(*go, "SecondHighlight", 60, 50, 2);
        // The two pressed-colour handlers, first and second half in that order.
        for (auto* fill : {&button->_firstFill, &button->_secondFill})
            go->AddComponent<UI::Generic::ButtonPressedColorChange>()->_widget =
                engine::Ref<engine::ui::Widget>(fill->get());
        button->_rewardIcon = WidgetPart<Sprite>(*go, "Icon", 20, 20, 3);
        button->_rewardIconBackground = WidgetPart<Sprite>(*go, "IconBackground", 24, 24, 2);
        button->_title = WidgetPart<Label>(*go, "Title", 80, 14, 3);
        button->_description = WidgetPart<Label>(*go, "Description", 80, 14, 3);
        // Shown() looks the three groups up by these names, so renaming one here means renaming it
        // in the tests as well.
        button->_activeState = Part(*go, "Active");
        button->_loadingState = Part(*go, "Loading");
        button->_noFillState = Part(*go, "NoFill");
        // Both this label and the no-videos one are named "Label"; they do not clash because each
        // is a child of its own group.
        button->_loadingLabel = WidgetPart<Label>(*button->_loadingState, "Label", 80, 14, 3);
        button->_noVideosLabel = WidgetPart<Label>(*button->_noFillState, "Label", 80, 14, 3);
        button->_noVideosTryAgainLabel = WidgetPart<Label>(*button->_noFillState, "TryAgain", 80, 14, 3);
        button->_bonusSticker = WidgetPart<Label>(*go, "Sticker", 20, 14, 4);
        engine::GameObject* row = Part(*go, "Multiplier");
        button->_multiplierLayout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
        button->_multiplierRewardLabel = WidgetPart<Label>(*row, "Amount", 40, 14, 3);
        button->_rewardSprite = WidgetPart<Sprite>(*row, "Icon", 16, 16, 3);
        m_template = go;
        return go;
    }
    // A tap where the hit test finds the button: pressed one frame, let go the next.
    void TapButton() {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*object);
        // The button itself must be the object hit, not one of its parts or something above it. A
        // failure ends this helper but not the test that called it.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, object);
        // Press and release go in with a frame between them, so the input code sees both phases
        // and can make a click of them.
        for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.phase = phase;
            touch.position = centre;
            engine::Input::InjectTouch(touch);
            Frames(1);
        }
    }
    // Runs ten frames of 0.1 seconds for each second; adding 0.5 rounds to the nearest frame. For
    // example 0.4 becomes 4 frames, and 3.13 becomes 31 frames, or 3.1 seconds.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
    // Tells whether the group itself is switched on, whatever its parents are.
    bool Shown(const char* group) const { return object->transform()->Find(group)->gameObject()->activeSelf(); }
    // A running total of the videos the network was asked to play; tests that share one ad system
    // compare it with an earlier reading.
    size_t Shows() { return Provider("net")->shows.size(); }
    // Collects one parameter from the events of that name in logged order and skips events without
    // it. This separates the "Shown" and "NoFill" entries, which are logged under the same event
    // name.
    std::vector<std::string> Values(const std::string& event, const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& e : analytics.events)
            if (e.name == event && e.parameters.contains(key)) values.push_back(e.parameters.at(key));
        return values;
    }

    VideoButtonPayload payload;
    // What the offer's amount function returns on successive reads; the two values differ so that
    // a second read can be noticed.
    std::vector<int32_t> amounts = {600, 9999};
    size_t reads = 0;
    int watched = 0;
    int clicks = 0;
    // The button made last by Make(); its parent is that button's UI root.
    engine::GameObject* object = nullptr;
    engine::GameObject* m_template = nullptr;
};

// Without a video: an always-on offer looks ready until tapped, then loads and polls;
// a tapped offer that plays on fill starts the video the moment one comes.
TEST_F(RewardForVideoButtonTest, AlwaysOnAndAutoPlayOnFill) {
    // showsOnFill and onFill describe the moment the video arrives. Where it plays at once the
    // button is back in Loading, as the one video is used up; otherwise it becomes Ready.
    struct Case {
        const char* name;
        bool alwaysOn;
        bool autoPlay;
        bool tap;
        State beforeTap;
        size_t showsOnFill;
        State onFill;
    };
    const Case cases[] = {
        {"always on, plays on fill", true, true, true, State::Ready, 1, State::Loading},
        {"always on only", true, false, true, State::Ready, 0, State::Ready},
        {"plays on fill, tapped while loading", false, true, true, State::Loading, 1, State::Loading},
        {"plays on fill, never tapped", false, true, false, State::Loading, 0, State::Ready},
        {"plain", false, false, true, State::Loading, 0, State::Ready},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case runs on the SetUp() the test framework has already done. Later ones
        // restart the fixture, and the framework's own TearDown() then pairs with the last
        // SetUp().
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        // Set after the restart, because SetUp() empties the payload.
        payload.alwaysOn = c.alwaysOn;
        payload.autoPlayOnFill = c.autoPlay;
        AdSystemManager::CreateAdSystemManager();
        Frames(2);
        // A request still open means that no video has come yet, which the states before the fill
        // depend on.
        ASSERT_FALSE(Provider("net")->requests.empty());
        RewardForVideoButton& button = Make();
        button.Init(payload);
        EXPECT_EQ(button.state(), c.beforeTap);
        EXPECT_EQ(Shown("Active"), c.beforeTap == State::Ready);
        // Ready without a video (always on) is no button shown to the player.
        EXPECT_TRUE(Values(RewardForVideoButton::FLURRY_EVENT, "Shown").empty());
        if (c.tap) TapButton();
        // The click is reported for a tap even when there is no video to play.
        EXPECT_EQ(clicks, c.tap ? 1 : 0);
        // An always-on button drops its ready look at the tap and begins to load, while one that
        // was already loading stays as it is.
        EXPECT_EQ(button.state(), c.tap ? State::Loading : c.beforeTap);
        EXPECT_EQ(Shows(), 0u);
        // The fills hide while loading.
        EXPECT_EQ(button._firstFill->enabled(), button.state() != State::Loading);
        // One second is less than a single poll, which takes 10.0 / 3 seconds, so the button is
        // still waiting when the video comes.
        Seconds(1);
        Provider("net")->Finish(true); // one video comes
        // No frame is run after Finish(), so the video's arrival itself must trigger the playing
        // and the new state, not the next poll.
        EXPECT_EQ(Shows(), c.showsOnFill);
        EXPECT_EQ(button.state(), c.onFill);
    }
}

TEST_F(RewardForVideoButtonTest, ReturningFromPauseForgetsAPendingTap) {
    payload.autoPlayOnFill = true;
    AdSystemManager::CreateAdSystemManager();
    Frames(2);
    RewardForVideoButton& button = Make();
    button.Init(payload);
    TapButton();
    // The resume event is raised directly. Without it this would be the "tapped while loading"
    // case of the test above, with one video started; with it the button merely becomes Ready, as
    // if it had not been tapped.
    UIScreenController::OnApplicationResumed.Invoke();
    Provider("net")->Finish(true);
    EXPECT_EQ(button.state(), State::Ready);
    EXPECT_EQ(Shows(), 0u);
}

// No video: loading for three polls (or one when every waterfall wrapped), then the
// no-video group with the text for the connection; a tap there tries again.
TEST_F(RewardForVideoButtonTest, NoFillAfterThePollsAndATapTriesAgain) {
    // noFillAfter is the time in seconds from Init() to the no-video state: three polls take 10
    // seconds, so one poll takes about 3.33.
    struct Case {
        const char* name;
        bool wrapped;
        bool online;
        double noFillAfter;
        const char* text;
    };
    const Case cases[] = {
        {"three polls", false, true, 10.0, "EARN_COINS_LOADING_FAILED"},
        {"every waterfall wrapped", true, true, 10.0 / 3, "EARN_COINS_LOADING_FAILED"},
        {"offline", false, false, 10.0, "CLOUDSAVE_STATUS_OFFLINE_INFO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        // A tolerance of 1 brings about the wrapped case, and 1000 keeps it from happening during
        // the ten seconds.
        settings->tolerance = c.wrapped ? 1 : 1000;
        // Has to follow SetUp(), which puts the connection back to online.
        if (!c.online) engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
        CreateAdSystem(false);
        RewardForVideoButton& button = Make();
        button.Init(payload);
        EXPECT_EQ(button.state(), State::Loading);
        EXPECT_TRUE(Shown("Loading"));
        // The two checks enclose the switch: for three polls the button still loads after 9.8
        // seconds and has given up after 10.2; for one poll the frames add up to 3.1 and then 3.5
        // seconds around 3.33.
        Seconds(c.noFillAfter - 0.2);
        EXPECT_EQ(button.state(), State::Loading);
        Seconds(0.4);
        EXPECT_EQ(button.state(), State::NoFill);
        EXPECT_TRUE(Shown("NoFill"));
        EXPECT_FALSE(Shown("Loading"));
        // No language loaded: a label shows its key's empty text, so look at the event instead.
        EXPECT_EQ(Values("Attempt to fill Coins", "Result"), std::vector<std::string>{"NoFill"});
        // Reward type and amount joined by a semicolon. The 600 shows that the amount from the
        // first read is used even though the log entry comes seconds later.
        EXPECT_EQ(Values(RewardForVideoButton::FLURRY_EVENT, "NoFill"), std::vector<std::string>{"coins;600"});
        // The tap starts a new round of loading, and with no video to play the number of shows
        // stays at 0.
        TapButton();
        EXPECT_EQ(button.state(), State::Loading);
        EXPECT_EQ(Shows(), 0u);
    }
}

TEST_F(RewardForVideoButtonTest, AWatchedVideoPaysTheAmountFixedAtBinding) {
    struct Case {
        const char* name;
        RewardType type;
        bool paid;
    };
    const Case cases[] = {
        {"coins", RewardType::coins, true},
        {"nothing of its own", RewardType::_notset, false},
    };
    // One ad system serves both cases here, so the totals from the first case carry over. That is
    // why the counters are reset by hand and the queue and shows are compared with readings taken
    // just before the tap.
    CreateAdSystem(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reads = 0;
        watched = 0;
        payload.rewardType = c.type;
        RewardForVideoButton& button = Make();
        // Init() makes the first read of the amount, 600; this is the value that has to be paid
        // later.
        button.Init(payload);
        ASSERT_EQ(button.state(), State::Ready);
        // The last entry is taken because the first case's "Shown" entry is still in the log.
        EXPECT_EQ(Values(RewardForVideoButton::FLURRY_EVENT, "Shown").back(), c.paid ? "coins;600" : "_notset;600");
        const size_t before = Queued().size();
        const size_t shows = Shows();
        TapButton();
        ASSERT_EQ(Shows(), shows + 1);
        EXPECT_EQ(button.state(), State::Loading);
        EXPECT_EQ(payload.RewardAmount(), 9999); // the offer's function moved on
        // The reward is expected only now, when the video has ended as watched, not when it
        // starts.
        Provider("net")->EndShow(true);
        // The callback runs in both cases, so an offer without a reward type can still react to
        // the video although nothing is queued.
        EXPECT_EQ(watched, 1);
        ASSERT_EQ(Queued().size(), before + (c.paid ? 1 : 0));
        if (c.paid) {
            // The newest entry in the queue is this case's reward, since the size has just been
            // found to be one larger.
            const auto reward = Queued().back();
            EXPECT_EQ(reward->CelebrationRewardOrigin, Origin::UnlockItem);
            EXPECT_EQ(reward->rewardType, RewardType::coins);
            EXPECT_EQ(reward->amount, 600);
            EXPECT_EQ(reward->unlockItemSource, Source::FreeCoins);
            EXPECT_EQ(reward->varnokAnalyticsSourceMetaOrNull, "FreeCoins");
        }
        // Refilled for the next case.
        Frames(2);
        // The two frames let new requests go out; each is then answered with a video until none is
        // open, so the next button finds one and starts Ready.
        while (!Provider("net")->requests.empty())
            Provider("net")->Finish(true);
        // The parent is the UI root, so camera and button go with it and the next case's tap
        // cannot land on the old button.
        engine::Destroy(object->transform()->parent()->gameObject());
        Frames(1);
    }
}

// A video ending after the button is gone still pays what the button offered.
TEST_F(RewardForVideoButtonTest, AVideoEndingAfterTheButtonIsGoneStillPays) {
    CreateAdSystem(true);
    RewardForVideoButton& button = Make();
    button.Init(payload);
    TapButton();
    // Destroyed while the video is still playing, with two frames to let the removal take effect.
    // What is to be paid must therefore be held by something other than the button.
    engine::Destroy(object->transform()->parent()->gameObject());
    Frames(2);
    // Read after the button is gone and before the video ends, so the one added reward can come
    // only from the ending.
    const size_t before = Queued().size();
    Provider("net")->EndShow(true);
    ASSERT_EQ(Queued().size(), before + 1);
    EXPECT_EQ(Queued().back()->amount, 600);
}

TEST_F(RewardForVideoButtonTest, TheLookFollowsTheOffer) {
    CreateAdSystem(true);
    struct Case {
        const char* background;
        const char* expected;
    };
    const Case cases[] = {{"", "icon_background_normal"}, {"icon_background_gold", "icon_background_gold"}};
    for (const Case& c : cases) {
        payload.iconBackgroundName = c.background;
        payload.iconName = "coin_pack_4";
        payload.titleColor = {1, 2, 3, 255};
        RewardForVideoButton& button = Make();
        button.Init(payload);
        EXPECT_EQ(button._rewardIconBackground->spriteName(), c.expected);
        EXPECT_EQ(button._rewardIcon->spriteName(), "coin_pack_4");
        // Colour channels are compared as bytes, which avoids rounding differences between the
        // widget's colour and the offer's.
        EXPECT_EQ(engine::Color32(button._title->color()), (engine::Color32{1, 2, 3, 255}));
    }
}

// The halves take the offer's fills and highlights; a finger on the button darkens
// each half to its own pressed colour, and letting go gives the fills back.
TEST_F(RewardForVideoButtonTest, TheHalvesTakeTheOffersColoursAndDarkenWhilePressed) {
    using engine::Color32;
    CreateAdSystem(true);
    // The six colours all differ, so a field given to the wrong half or to the wrong layer fails a
    // check. The highlights are partly transparent, which puts their alpha to the test as well.
    payload.firstColor = {10, 20, 30, 255};
    payload.firstColorDark = {1, 2, 3, 255};
    payload.firstHighlightColor = {40, 50, 60, 153};
    payload.secondColor = {70, 80, 90, 255};
    payload.secondColorDark = {7, 8, 9, 255};
    payload.secondHighlightColor = {100, 110, 120, 102};
    RewardForVideoButton& button = Make();
    button.Init(payload);
    EXPECT_EQ(Color32(button._firstFill->color()), payload.firstColor);
    EXPECT_EQ(Color32(button._firstFillHighlight->color()), payload.firstHighlightColor);
    EXPECT_EQ(Color32(button._secondFill->color()), payload.secondColor);
    EXPECT_EQ(Color32(button._secondFillHighlight->color()), payload.secondHighlightColor);
    // TapButton() is not used because the colours have to be looked at between press and release.
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*object);
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, object);
    engine::Touch touch;
    touch.position = centre;
    touch.phase = engine::TouchPhase::Began;
    engine::Input::InjectTouch(touch);
    Frames(1);
    EXPECT_EQ(Color32(button._firstFill->color()), payload.firstColorDark);
    EXPECT_EQ(Color32(button._secondFill->color()), payload.secondColorDark);
    // The same touch is sent again with the position unchanged, so the release happens over the
    // button.
    touch.phase = engine::TouchPhase::Ended;
    engine::Input::InjectTouch(touch);
    Frames(1);
    EXPECT_EQ(Color32(button._firstFill->color()), payload.firstColor);
    EXPECT_EQ(Color32(button._secondFill->color()), payload.secondColor);
}

TEST_F(RewardForVideoButtonTest, TheMultipliedReward) {
    using M = RewardForVideoButton::Multipliers;
    struct Case {
        // NotSet hides the whole button and leaves title and row switched on inside it. x2 keeps
        // the title and hides the row; x3 and x4 show the row in place of the title.
        M multiplier;
        bool buttonShown;
        bool titleShown;
        bool rowShown;
        const char* amount; // the row's label
        const char* sticker;
    };
    const Case cases[] = {
        {M::NotSet, false, true, true, "", "NotSet"},
        {M::x2, true, true, false, "", "x2"},
        {M::x3, true, false, true, "750", "x3"},
        {M::x4, true, false, true, "1000", "x4"},
    };
    CreateAdSystem(true);
    UI::Screens::RewardManagement::CelebrationReward reward;
    reward.rewardType = RewardType::coins;
    // The row multiplies this reward's amount and not the payload's 600: 250 times 3 gives "750"
    // and 250 times 4 gives "1000". With x2 the row is hidden and its label stays empty.
    reward.amount = 250;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sticker);
        // A new copy for each multiplier, so a label or group changed by the previous one cannot
        // make the next check pass.
        RewardForVideoButton& button = Make();
        button.Init(payload);
        button.UpdateText(c.multiplier, reward);
        // Checks the button's own object, which is why the title and row below are asked for their
        // own switches and not for whether they can be seen.
        EXPECT_EQ(object->activeSelf(), c.buttonShown);
        EXPECT_EQ(button._title->gameObject()->activeSelf(), c.titleShown);
        EXPECT_EQ(button._multiplierLayout->gameObject()->activeSelf(), c.rowShown);
        EXPECT_EQ(button._multiplierRewardLabel->text(), c.amount);
        EXPECT_EQ(button._bonusSticker->text(), c.sticker);
    }
}

} // namespace
