// The free-stuff screen's daily video as a player meets it: the prize it shows, its
// looks while loading, without a video and ready, and a tap through the hit test
// that plays the earn-coins video and has the prize sequence pay.
#include "ui/rewards/freestuff/CoinEarnerVideoAds.h"

#include "ads/rewardedvideo/RewardedVideoSlots.h"
#include "ads/rewardedvideo/RewardedVideoTestSupport.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdLocations.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/rendering/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/input/EventCamera.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/hooks/EarnCoinsVideo.h"
#include "storage/save/services/AdsSave.h"
#include "support/FileTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using State = CoinEarnerVideoAds::ButtonState;
using Type = VideoAdPrizeType;
using Source = UI::Screens::RewardManagement::UnlockItemSource;
using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Builds the daily video cell from a hand-made asset and puts it under a UI root with an event
// camera, so a tap goes from injected touches through the hit test to the cell's click handler. A
// test first arranges the save and the settings, then calls CreateAdSystem() and after it Make(),
// which sets `object` for the helpers. Two of the tests rerun TearDown() and SetUp() between their
// cases, so SetUp() has to renew whatever a case leaves in the members.
class CoinEarnerVideoAdsTest : public RewardedVideoTest {
protected:
    void SetUp() override {
        RewardedVideoTest::SetUp();
        engine::Input::ResetForTests();
        // Kept before SetRoot() replaces it, because TearDown() puts it back for later tests in
        // the same process.
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(m_resources.path().string());
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        m_resources.Write("Tessal/LocalizationManager/LocaleData.json",
                          R"({"_locales": [{"nativeName":"en","isEnabled":true,"language":"en","region":"",)"
                          R"("extraRegions":[]}]})");
        m_resources.Write("Tessal/LocalizationManager/text/en_locale.json",
                          R"({"FREE_STUFF_NO_CONNECTION": "No connection", "EARN_COINS_LOADING": "Loading",)"
                          R"("EARN_COINS_LOADING_FAILED": "No video", "FREE_STUFF_WATCH_VIDEO": "Watch"})");
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        // The locale file lists one language, so the loop ends with English selected, and the
        // expected button texts are the values of en_locale.json.
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // The hook keeps the address of a fixture member, so TearDown() has to remove it before
        // the fixture object is destroyed.
        EarnCoinsVideo::Install(&earnCoins);
        // Keeps the keys from being due by default. With keys due, the case at intro position 0
        // would not show its mystery box.
        KeysSeenToday();
        VideoAdPrizeManager::DebugReload();
        // Drops what set-up may have logged, so the tests can compare the result of Values() with
        // a complete list.
        analytics.events.clear();
        // The fixture object lives on between the cases of a table. With the old pointer kept,
        // Template() would hand out the previous case's asset instead of building one.
        m_template = nullptr;
    }
    void TearDown() override {
        EarnCoinsVideo::Remove(&earnCoins);
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        engine::Resources::SetRoot(m_previousRoot);
        engine::Input::ResetForTests();
        RewardedVideoTest::TearDown();
    }
    // Builds the asset on the first call and returns the same one until SetUp() clears the
    // pointer. Make() instantiates it, so the cell under test is a copy and the asset stays as
    // built.
    engine::GameObject* Template() {
        if (m_template) return m_template;
        engine::GameObject* go = engine::GameObject::CreateAsset("DailyVideo");
        auto* area = go->AddComponent<engine::ui::Widget>();
        area->SetDimensions(220, 90);
        // The collider and the click handler sit on the cell's root and cover the whole 220 by 90
        // area. A tap at the cell's centre therefore counts, and the hit test reports the root and
        // not the Button part.
        go->AddComponent<engine::ui::BoxCollider>()->FitToWidget(area);
        auto* cell = go->AddComponent<CoinEarnerVideoAds>();
        go->AddComponent<engine::ui::ClickEvent>()->Add(
            *cell, [](engine::Component& c) { static_cast<CoinEarnerVideoAds&>(c).OnClick(); },
            "CoinEarnerVideoAds.OnClick");
        cell->_backgroundSprite = WidgetPart<Sprite>(*go, "Background", 220, 90, 1);
        cell->_title = WidgetPart<Label>(*go, "Title", 100, 14, 2);
        Sprite* button = WidgetPart<Sprite>(*go, "Button", 100, 26, 3, {40.0f, -28.0f, 0.0f});
        auto* overlay = button->gameObject()->AddComponent<UIButtonOverlayOff>();
        overlay->_fillSprite = button;
        cell->_buttonOverlayController = overlay;
        engine::GameObject* contents = Part(*button->gameObject(), "Contents");
        cell->_buttonLayout = contents->AddComponent<UI::Generic::Layout::HorizontalLayout>();
        cell->_tvObject = WidgetPart<Sprite>(*contents, "TvIcon", 16, 14, 4)->gameObject();
        cell->_loadingSprite = WidgetPart<Sprite>(*contents, "Spinner", 14, 14, 4)->gameObject();
        cell->_noConnectionSprite = WidgetPart<Sprite>(*contents, "NoConnection", 14, 14, 4)->gameObject();
        cell->_buttonText = WidgetPart<Label>(*contents, "Label", 60, 14, 4);
        cell->_prizeContent = Part(*go, "PrizeContent");
        Sprite* icon = WidgetPart<Sprite>(*go, "IconTemplate", 52, 52, 2);
        // Inactive, so the template itself is not seen as a prize; the tests read the icons from
        // prizeIcons().
        icon->gameObject()->SetActive(false);
        cell->_iconTemplate = icon;
        engine::GameObject* star = Part(*go, "StarTemplate");
        auto* twinkle = Part(*star, "Twinkle")->AddComponent<engine::Animation>();
        // The twinkle must not start by itself when the star becomes active; playing it is left to
        // the cell.
        twinkle->SetPlayAutomatically(false);
        twinkle->AddClip(std::make_shared<engine::AnimationClip>("twinkle", 0.2f), "twinkle");
        twinkle->SetClip(twinkle->GetClip("twinkle"));
        star->SetActive(false);
        cell->_starTemplate = star;
        cell->_starAnimationPause = 2.0f;
        // The star positions differ so that the x of the star tells which setup was chosen. Coins
        // appear twice, at 20 and 30: two icons are expected, with the star at 20. Due keys are
        // expected at 50, which is the DailyVideoPrize setup and not the Keys one at 40.
        for (const auto& [type, starAt] : std::vector<std::pair<Type, float>>{{Type::SuperMysteryBox, 10.0f},
                                                                              {Type::Coins, 20.0f},
                                                                              {Type::Coins, 30.0f},
                                                                              {Type::Keys, 40.0f},
                                                                              {Type::DailyVideoPrize, 50.0f}}) {
            EarnCoinButtonPrizeIconSetup setup;
            setup._prizeType = type;
            setup._starPosition = {starAt, 0.0f, 0.0f};
            cell->_prizeIconSetups.push_back(setup);
        }
        m_template = go;
        return go;
    }
    // Needs the ad system to exist already, as the tests expect a state right after it. Init() is
    // called by hand, and one frame then runs before the cell is looked at.
    CoinEarnerVideoAds& Make() {
        engine::GameObject* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::Root>()->SetManualHeight(480);
        engine::GameObject* camera = engine::GameObject::Create("Camera");
        camera->transform()->SetParent(root->transform(), false);
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::ui::EventCamera>();
        object = engine::Instantiate(Template(), root->transform());
        auto* cell = object->GetComponent<CoinEarnerVideoAds>();
        cell->Init();
        Frames(1);
        return *cell;
    }
    // Checks first that the cell's centre really hits the cell, so a covered or misplaced collider
    // fails here and not as a missing click. A failed ASSERT leaves this helper only; the calling
    // test goes on.
    void TapButton() {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*object);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, object);
        // Press and release get a frame of their own, so the input code sees two separate phases
        // and can make a click of them.
        for (const engine::TouchPhase phase : {engine::TouchPhase::Began, engine::TouchPhase::Ended}) {
            engine::Touch touch;
            touch.phase = phase;
            touch.position = centre;
            engine::Input::InjectTouch(touch);
            Frames(1);
        }
    }
    // Steps in frames of 0.1 s. The added 0.5 rounds to the nearest count: 9.8 s gives 98 frames
    // even if the product comes out slightly below 98, and 3.13 s gives 31.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }
    bool Shown(const char* path) const { return object->transform()->Find(path)->gameObject()->activeSelf(); }
    // Collects one parameter over the events of one name, in the order they were logged. Events
    // without the key are skipped, so the result can be shorter than the number of events.
    std::vector<std::string> Values(const std::string& event, const std::string& key) const {
        std::vector<std::string> values;
        for (const auto& e : analytics.events)
            if (e.name == event && e.parameters.contains(key)) values.push_back(e.parameters.at(key));
        return values;
    }

    RewardedVideoEarnCoins earnCoins;
    engine::GameObject* object = nullptr;
    engine::GameObject* m_template = nullptr;
    TempFolder m_resources;
    std::string m_previousRoot;
};

TEST_F(CoinEarnerVideoAdsTest, WithoutAVideoItLoadsThenSaysSo) {
    struct Case {
        const char* name;
        bool wrapped;
        // Seconds until the cell gives up. The wrapped case takes a third of the usual ten, that
        // is one wait of about 3.33 s instead of three.
        double noVideoAfter;
        float timeScale;
        bool online = true;
        const char* noVideoText = "No video";
    };
    const Case cases[] = {
        {"three waits", false, 10.0, 1.0f},
        {"every waterfall wrapped", true, 10.0 / 3, 1.0f},
        {"the game paused", false, 10.0, 0.0f},
        {"no network", false, 10.0, 1.0f, false, "No connection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the SetUp() that the test framework has already run; later ones need
        // a fresh fixture, as ad system, save and analytics still carry the previous case.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        // A tolerance of 1 lets the waterfalls wrap within the first wait, while 1000 is far out
        // of reach in ten seconds, so those cases have to sit through the waits.
        settings->tolerance = c.wrapped ? 1 : 1000;
        engine::Application::SetInternetReachability(c.online
                                                         ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                         : engine::NetworkReachability::NotReachable);
        CreateAdSystem(false);
        CoinEarnerVideoAds& cell = Make();
        EXPECT_EQ(cell.currentButtonState(), State::Loading);
        EXPECT_TRUE(Shown("Button/Contents/Spinner"));
        // Set after the cell exists and put back before the tap. With a scale of 0 the cell must
        // still give up after ten seconds, so its waiting may not depend on scaled game time.
        engine::Time::SetTimeScale(c.timeScale);
        // Brackets the moment of change. For ten seconds the checks fall at 9.8 and 10.2 s; for
        // the wrapped case 31 and then 4 frames put them at 3.1 and 3.5 s, around 3.33.
        Seconds(c.noVideoAfter - 0.2);
        EXPECT_EQ(cell.currentButtonState(), State::Loading);
        Seconds(0.4);
        engine::Time::SetTimeScale(1.0f);
        EXPECT_EQ(cell.currentButtonState(), State::NoVideo);
        // Expected in the online cases too: this icon goes with the NoVideo state, and only the
        // label tells a missing video from a missing network.
        EXPECT_TRUE(Shown("Button/Contents/NoConnection"));
        EXPECT_FALSE(Shown("Button/Contents/Spinner"));
        EXPECT_FALSE(Shown("Button/Contents/TvIcon"));
        EXPECT_EQ(object->transform()->Find("Button/Contents/Label")->gameObject()->GetComponent<Label>()->text(),
                  c.noVideoText);
        // A tap without a video says so and tries again.
        TapButton();
        // State and reward share one parameter, joined by a semicolon. The list has one entry, so
        // the tap must have been logged exactly once.
        EXPECT_EQ(Values("Video Ads button clicked", "State;Reward"), std::vector<std::string>{"NoVideo;No Reward"});
        EXPECT_EQ(cell.currentButtonState(), State::Loading);
    }
    // The last case leaves the process-wide reachability at NotReachable, and TearDown() does not
    // restore it.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

// The prize shown is the sequence's current one, or the keys while they are due; its
// setups take one icon each and the star stands where the first setup puts it.
TEST_F(CoinEarnerVideoAdsTest, ThePrizeShownIsTheNextOneTheVideoPays) {
    struct Case {
        const char* name;
        bool keysDue;
        int32_t introPosition;
        std::vector<std::string> icons; // the enabled prize icons
        float starAt;
    };
    // The last two cases share position 2 and differ in the due keys alone, which shows that due
    // keys take precedence over the sequence without needing another position.
    const Case cases[] = {
        {"first intro prize", false, 0, {"icon_bigSuperMysteryBox"}, 10.0f},
        {"coins", false, 2, {"Icon_coin_pouch_larger", "Icon_coin_pouch_larger"}, 20.0f},
        {"keys due", true, 2, {"icon_key_cloud"}, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        // Replaces the time that KeysSeenToday() stored in SetUp(), so the keys are due in this
        // case alone.
        if (c.keysDue) UserSave::SetLastTimeAVideoForKeysWasSeen(DateTime(2026, 3, 9, 8, 0, 0));
        AdsSave::SetCurrentIntroVideoAdPrizeIndex(c.introPosition);
        // Has to follow both changes to the save, so that the manager works from the new values
        // and not from those loaded in SetUp().
        VideoAdPrizeManager::DebugReload();
        CreateAdSystem(true);
        CoinEarnerVideoAds& cell = Make();
        EXPECT_EQ(cell.currentButtonState(), State::VideoReady);
        std::vector<std::string> icons;
        // The cell may hold icons that the current prize does not use; those are disabled and do
        // not count as shown.
        for (const auto& icon : cell.prizeIcons())
            if (icon->enabled()) icons.push_back(icon->spriteName());
        EXPECT_EQ(icons, c.icons);
        ASSERT_NE(cell.star(), nullptr);
        EXPECT_EQ(cell.star()->transform()->localPosition().x, c.starAt);
        // Shown ready: a keys prize restarts the count of videos since the last keys.
        const std::vector<std::string> since = Values(CoinEarnerVideoAds::EVENT_BUTTON_SHOWN, "SinceDailyKeysIntro");
        // back() on an empty vector is undefined, so the test stops here if the event was not
        // logged with this key.
        ASSERT_FALSE(since.empty());
        if (c.keysDue) {
            EXPECT_EQ(since.back(), "0");
        }
    }
}

// A tap on the ready button plays the earn-coins video; the watched video pays the
// prize it showed with the daily video's source and the button shows the next prize.
TEST_F(CoinEarnerVideoAdsTest, ATapPlaysTheVideoAndTheSequencePays) {
    CreateAdSystem(true);
    CoinEarnerVideoAds& cell = Make();
    ASSERT_EQ(cell.currentButtonState(), State::VideoReady);
    // Counted before the tap, so the check is for exactly one more show, whatever the provider has
    // done earlier.
    const size_t shows = Provider("net")->shows.size();
    TapButton();
    ASSERT_EQ(Provider("net")->shows.size(), shows + 1);
    EXPECT_EQ(Provider("net")->lastLocation, AdLocations::EARN_COINS_VIDEOS());
    // The button leaves VideoReady as soon as the show starts, so the same video is not offered
    // again while it plays.
    EXPECT_EQ(cell.currentButtonState(), State::Loading);
    EXPECT_EQ(Values("Video Ads button clicked", "State;Reward"),
              std::vector<std::string>{"VideoReady;SuperMysteryBox"});
    const size_t before = Queued().size();
    // Reports the video as watched to the end. The reward may not be queued before this, which is
    // why the queue is measured just above.
    Provider("net")->EndShow(true);
    ASSERT_EQ(Queued().size(), before + 1);
    EXPECT_EQ(Queued().back()->unlockItemSource, Source::VideoAdPrizeEarn);
    // The sequence moves from 0 to 1 with the payment, and the button has to follow it in the same
    // step, with no frame in between.
    EXPECT_EQ(AdsSave::currentIntroVideoAdPrizeIndex(), 1);
    EXPECT_EQ(cell.currentVideoAdPrize()->prizeType, Type::Keys); // the intro's second prize
}

// A ready look whose video went elsewhere meanwhile only refreshes on a tap.
TEST_F(CoinEarnerVideoAdsTest, AReadyButtonWhoseVideoIsGoneOnlyRefreshes) {
    CreateAdSystem(false);
    CoinEarnerVideoAds& cell = Make();
    // Announces a cached video by hand although the ad system was created without one. The cell
    // trusts the event and looks ready while the provider has nothing to show.
    AdSystemManager::onCachedVideo.Invoke(AdCacheSlots::POOL1_VIDEOS(), false, false);
    ASSERT_EQ(cell.currentButtonState(), State::VideoReady);
    const size_t shows = Provider("net")->shows.size();
    TapButton();
    EXPECT_EQ(Provider("net")->shows.size(), shows);
    EXPECT_EQ(cell.currentButtonState(), State::Loading);
    // The same event with its last flag set: the cell goes straight to NoVideo, without the waits
    // of the loading state.
    AdSystemManager::onCachedVideo.Invoke(AdCacheSlots::POOL1_VIDEOS(), false, true);
    EXPECT_EQ(cell.currentButtonState(), State::NoVideo) << "a view limit reached shows no video";
}

} // namespace
