// The ad tester, tapped through the hit test: the slot rows in order, each followed
// by its waterfall's providers; the icons following the ad system; the cache and show
// buttons of both rows; what shows before the ad system and outside debug builds.
#include "devtools/ads/AdSystemTesterPopup.h"
#include "devtools/ads/DebugSettingsPopup.h"

#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdSystemManager.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "startup/config/AgeRestriction.h"
#include "startup/records/Globals.h"
#include "ui/framework/slideins/SlideInTemplates.h"

namespace {

using DevTools::AdCacheSlotTesterCell;
using DevTools::AdProviderTesterCell;
using DevTools::AdSystemTesterPopup;
using Tessal::Common::Ads::AbstractAdProvider;
// Like the settings popup's name, this serves as template name and as cache key.
constexpr std::string_view kPopup = "AdSystemTesterPopup";

// Two scripted networks, net and alt, stand behind three slots. The helpers find rows by slot and
// tier and read what a tester would see: order, icons and label texts.
class AdSystemTesterPopupTest : public DevToolsPopupTest {
protected:
    void SetUp() override {
        // The list popup's set-up, with the banners registered before the controller
        // is made, so that the reward's banner shows.
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        engine::Resources::RegisterTemplate<Popup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) +
                             std::string(UIScreens::SCROLL_LIST_SELECT_POPUP));
        // An adult who has answered the age gate: banners are not held back for it.
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
        SlideInTemplates::Register();
        Controller();
        controller->PreloadAllSlideIn();
        Frames(3);
        // Only error banners are recorded, by their text. The debug reward announces itself
        // through one, which is what RewardNotices counts.
        connections.push_back(UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& shown) {
            if (shown.type == SlideInType::ErrorMessage) notices.push_back(shown.stringValue);
        }));
        engine::Resources::RegisterTemplate<AdSystemTesterPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
        engine::Resources::RegisterTemplate<DevTools::DebugSettingsPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) +
                             std::string(UIScreens::DEBUGSETTINGSPOPUP));
        // Providers and scripts are static, so what an earlier test left is cleared before the two
        // networks are registered. Clearing afterwards would remove the new registrations.
        AbstractAdProvider::ResetForTests();
        RuntimeProvider::scripts.clear();
        Network("net");
        Network("alt");
        // The second argument decides the order, not the position in the list: alt is written
        // first with 2, but net with 1 comes first in the waterfall.
        settings->waterfalls["pool1_videos_list"] = {Entry("alt", 2), Entry("net", 1)};
        settings->waterfalls["pool2_videos_list"] = {Entry("net", 1)};
        settings->waterfalls["home_interstitials_list"] = {Entry("alt", 1)};
        // The settings must be in place before CreateAdSystem makes the manager. Tests that never
        // call it see the popup without an ad system.
        AdSystemManager::UseSettingsForTests(settings);
        wasDebug = Globals::DEBUG;
        Globals::DEBUG = true;
    }
    // The switch, the debug flag, the manager, the providers and the age gate are all shared
    // state, so each is put back before the base fixture goes.
    void TearDown() override {
        DevTools::DebugSettingsPopup::SetForceRefreshAdSystem(false);
        Globals::DEBUG = wasDebug;
        AdSystemManager::ResetForTests();
        AbstractAdProvider::ResetForTests();
        Info::AgeRestriction::ResetForTests();
        SlideInTemplates::Unregister();
        DevToolsPopupTest::TearDown();
    }
    // Each network gets cache ids for both ad types, because alt serves a video slot and the
    // interstitial slot. The factory reads the script when the provider is made, and scripts[id]
    // creates an empty one if there is none yet.
    void Network(const std::string& id) {
        settings->GiveCacheIds(id, AdType::Video);
        settings->GiveCacheIds(id, AdType::Interstitial);
        AbstractAdProvider::RegisterProviderClass(
            [this, id] { return std::make_unique<RuntimeProvider>(id, RuntimeProvider::scripts[id], journal); });
    }
    // The result is null when the provider does not exist or is not a RuntimeProvider, which
    // CreateAdSystem checks before it answers requests.
    RuntimeProvider* Provider(const std::string& id) {
        return dynamic_cast<RuntimeProvider*>(AbstractAdProvider::GetAdProvider(id));
    }
    // The manager made and every request of its first passes answered with an ad.
    void CreateAdSystem() {
        // Several rounds are needed because an answer may cause new requests in later frames.
        // Finish removes the request it answers, which is what ends the inner loop.
        AdSystemManager::CreateAdSystemManager();
        for (int round = 0; round < 4; ++round) {
            Frames(2);
            for (const char* id : {"net", "alt"})
                while (Provider(id) && !Provider(id)->requests.empty())
                    Provider(id)->Finish(true);
        }
        Frames(2);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // The frame after the push lets the popup update before its rows are read. A screen missing
    // from the cache gives null.
    AdSystemTesterPopup* Open() {
        controller->PushPopup(kPopup);
        Frame();
        UIScreen* screen = controller->GetScreenFromCache(kPopup);
        return screen ? screen->GetComponent<AdSystemTesterPopup>() : nullptr;
    }
    // The rows top to bottom: "slot <id>" or "  <tier>".
    std::vector<std::string> Rows(AdSystemTesterPopup& popup) const {
        // Rows are ordered by where they are on screen, not by their place in the hierarchy. The
        // height is negated so that an ascending sort puts the top first: rows at 900 and 700
        // become -900 and -700, and the one at 900 leads.
        std::vector<std::pair<float, std::string>> placed;
        for (auto* cell : popup.gameObject()->GetComponentsInChildren<AdCacheSlotTesterCell>())
            placed.emplace_back(-engine::ui::Query::ScreenCenter(*cell->gameObject()).y, "slot " + cell->slot()->id);
        for (auto* cell : popup.gameObject()->GetComponentsInChildren<AdProviderTesterCell>())
            placed.emplace_back(-engine::ui::Query::ScreenCenter(*cell->gameObject()).y,
                                "  " + cell->provider()->providerTier);
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> rows;
        for (const auto& [y, row] : placed)
            rows.push_back(row);
        return rows;
    }
    // The result is null when no row stands for the slot.
    AdCacheSlotTesterCell* SlotRow(AdSystemTesterPopup& popup, const std::string& id) const {
        for (auto* cell : popup.gameObject()->GetComponentsInChildren<AdCacheSlotTesterCell>())
            if (cell->slot()->id == id) return cell;
        return nullptr;
    }
    // Both keys are needed, since a tier can stand under several slots: net is in pool1_videos and
    // in pool2_videos.
    AdProviderTesterCell* ProviderRow(AdSystemTesterPopup& popup, const std::string& slot,
                                      const std::string& tier) const {
        for (auto* cell : popup.gameObject()->GetComponentsInChildren<AdProviderTesterCell>())
            if (cell->slot()->id == slot && cell->provider()->providerTier == tier) return cell;
        return nullptr;
    }
    // Every row carries parts of the same names, so the name alone is ambiguous and the match must
    // also lie under the given cell.
    static engine::GameObject* PartIn(const engine::Component& cell, const std::string& name) {
        for (engine::GameObject* go : engine::ui::Query::FindByName(name))
            if (go->transform()->IsChildOf(cell.transform())) return go;
        return nullptr;
    }
    // A missing icon counts as not shown, and so does one whose row or popup is inactive.
    static bool IconShown(const engine::Component& cell, const std::string& name) {
        engine::GameObject* icon = PartIn(cell, name);
        return icon && icon->activeInHierarchy();
    }
    // Which of the provider row's three icons show.
    static std::string Icons(const AdProviderTesterCell& cell) {
        // The names are joined with a space, so comparing with a single name also proves that the
        // other two icons are hidden.
        std::string shown;
        for (const char* icon : {"CachedIcon", "CachingIcon", "NoFillIcon"})
            if (IconShown(cell, icon)) shown += std::string(shown.empty() ? "" : " ") + icon;
        return shown;
    }
    // The assertion leaves only this helper, so a missing button fails the test without ending it.
    void TapIn(const engine::Component& cell, const std::string& button) {
        engine::GameObject* part = PartIn(cell, button);
        ASSERT_NE(part, nullptr) << button;
        TapReachable(*part, button);
    }
    // A missing label gives a question mark, so the comparison fails with a readable text instead
    // of a null access.
    static std::string Status(const AdCacheSlotTesterCell& cell) {
        engine::GameObject* label = PartIn(cell, "Status");
        return label ? label->GetComponent<engine::ui::Label>()->text() : std::string("?");
    }
    // Shown, or waiting behind the banner of an earlier one.
    long RewardNotices() const {
        // Banners already shown come from the recorded list and the rest from the controller's
        // queue, so the count does not depend on how far the banners have got. It grows over a
        // test, and callers compare two readings.
        long count = std::count(notices.begin(), notices.end(), "<Empty Debug Reward>");
        for (const SlideIn& queued : controller->slideInQueue())
            count += queued.type == SlideInType::ErrorMessage && queued.stringValue == "<Empty Debug Reward>";
        return count;
    }

    // The fixture and the manager work from the same settings object, so a test that resets the
    // manager can hand it over again.
    std::shared_ptr<RuntimeSettings> settings = std::make_shared<RuntimeSettings>();
    Journal journal;
    bool wasDebug = false;
    std::vector<std::string> notices; // the error banners shown
};

TEST_F(AdSystemTesterPopupTest, SlotsAreListedInOrderEachFollowedByItsWaterfallWithoutTheUndeterminedOne) {
    CreateAdSystem();
    AdSystemTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // For pool1_videos net stands above alt, following the priorities 1 and 2 and not the order in
    // which SetUp lists them.
    EXPECT_EQ(Rows(*popup), (std::vector<std::string>{"slot pool1_videos", "  net", "  alt", "slot pool2_videos",
                                                      "  net", "slot home_interstitials", "  alt"}));
    ASSERT_EQ(popup->adSlots().size(), 3u);
    AdCacheSlotTesterCell* pool1 = SlotRow(*popup, "pool1_videos");
    ASSERT_NE(pool1, nullptr);
    // The part after cp names the current provider, which is net because it comes first in the
    // waterfall and was answered with an ad.
    EXPECT_EQ(Status(*pool1), "[c][004A80FF]pool1_videos\n[0374A5FF]cp: net");
    EXPECT_TRUE(IconShown(*pool1, "SuccessIcon"));
    AdProviderTesterCell* alt = ProviderRow(*popup, "pool1_videos", "alt");
    ASSERT_NE(alt, nullptr);
    // The cache id is made of network and slot, so alt has a different id in each slot it serves.
    EXPECT_EQ(PartIn(*alt, "ProviderName")->GetComponent<engine::ui::Label>()->text(),
              "[c][004A80FF]alt\n[0374A5FF][sub]cid : alt@pool1_videos");
}

TEST_F(AdSystemTesterPopupTest, BeforeTheAdSystemTheSlotRowsStandAloneWithNoTier) {
    AdSystemTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(*popup),
              (std::vector<std::string>{"slot pool1_videos", "slot pool2_videos", "slot home_interstitials"}));
    for (const char* id : {"pool1_videos", "pool2_videos", "home_interstitials"}) {
        SCOPED_TRACE(id);
        AdCacheSlotTesterCell* row = SlotRow(*popup, id);
        ASSERT_NE(row, nullptr);
        // Without a manager there is no current provider to name, so the label falls back to none.
        EXPECT_EQ(Status(*row), std::string("[c][004A80FF]") + id + "\n[0374A5FF]cp: none");
        EXPECT_FALSE(IconShown(*row, "SuccessIcon"));
    }
}

TEST_F(AdSystemTesterPopupTest, OutsideDebugTheSlotRowsShowTheirStateWithoutProviderRows) {
    CreateAdSystem();
    // The flag changes after the ad system is made and before the popup opens, so the slots do
    // hold ads and only the popup's own check can hide the provider rows.
    Globals::DEBUG = false;
    AdSystemTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Rows(*popup),
              (std::vector<std::string>{"slot pool1_videos", "slot pool2_videos", "slot home_interstitials"}));
    AdCacheSlotTesterCell* pool2 = SlotRow(*popup, "pool2_videos");
    ASSERT_NE(pool2, nullptr);
    EXPECT_EQ(Status(*pool2), "[c][004A80FF]pool2_videos\n[0374A5FF]cp: net");
    EXPECT_TRUE(IconShown(*pool2, "SuccessIcon"));
    // Its buttons are refused too.
    TapIn(*pool2, "Show");
    // The slot holds an ad from net, as the icon has just shown, so an empty list means that the
    // tap was refused and not that there was nothing to show.
    EXPECT_TRUE(Provider("net")->shows.empty());
}

TEST_F(AdSystemTesterPopupTest, AProviderRowShowsNoFillAloneUntilItCachesThenTheCachedIcon) {
    CreateAdSystem();
    AdSystemTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    AdProviderTesterCell* alt = ProviderRow(*popup, "pool1_videos", "alt");
    ASSERT_NE(alt, nullptr);
    // The slot was filled by net, which comes first, so alt holds nothing for it although both
    // networks answer every request.
    EXPECT_EQ(Icons(*alt), "NoFillIcon");
    TapIn(*alt, "Cache");
    // The button asks this one network for this one slot, past the waterfall order that would stop
    // at net.
    ASSERT_EQ(Provider("alt")->requests.size(), 1u);
    EXPECT_EQ(Provider("alt")->requests[0].cacheID, "alt@pool1_videos");
    // Caching is told by the provider's own events, which the row does not hear: a
    // wrap or provider change refreshes every row.
    AdSystemManager::onChangedProvider.Invoke("pool1_videos_list");
    EXPECT_EQ(Icons(*alt), "CachingIcon");
    // No event is raised by hand this time: the answer itself leads to the cached event that the
    // row listens to.
    Provider("alt")->Finish(true);
    EXPECT_EQ(Icons(*alt), "CachedIcon");
}

TEST_F(AdSystemTesterPopupTest, ACacheEventRefreshesOnlyTheRowsOfItsOwnSlot) {
    CreateAdSystem();
    AdSystemTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    AdProviderTesterCell* pool1Alt = ProviderRow(*popup, "pool1_videos", "alt");
    AdProviderTesterCell* homeAlt = ProviderRow(*popup, "home_interstitials", "alt");
    ASSERT_NE(pool1Alt, nullptr);
    ASSERT_NE(homeAlt, nullptr);
    // The network holds an ad the rows have not heard of yet.
    Provider("alt")->Load("alt@pool1_videos");
    // The event is raised by hand for a slot the row does not belong to. The row keeps its old
    // icon even though its network now holds an ad.
    AdSystemManager::onCachedVideo.Invoke(AdCacheSlots::POOL2_VIDEOS(), false, false);
    EXPECT_EQ(Icons(*pool1Alt), "NoFillIcon") << "another slot's event";
    AdSystemManager::onCachedVideo.Invoke(AdCacheSlots::POOL1_VIDEOS(), false, false);
    EXPECT_EQ(Icons(*pool1Alt), "CachedIcon");
    // The home row already had its ad from CreateAdSystem, where alt is the only network in that
    // waterfall, so this icon does not come from the events above.
    EXPECT_EQ(Icons(*homeAlt), "CachedIcon");
}

TEST_F(AdSystemTesterPopupTest, AVideoShownFromARowPaysOnlyTheNotice) {
    struct Case {
        const char* name;
        bool providerRow;
        bool watched;
        bool notice;
    };
    // The fields run name, provider row, watched, notice. The third case shows that opening the
    // video is not enough: closed early, it pays nothing.
    const Case cases[] = {{"slot row, watched", false, true, true},
                          {"provider row, watched", true, true, true},
                          {"slot row, closed early", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new ad system so that shows starts empty. The manager goes before the
        // providers, and both networks are registered again because the provider reset drops them.
        AdSystemManager::ResetForTests();
        AdSystemManager::UseSettingsForTests(settings);
        AbstractAdProvider::ResetForTests();
        Network("net");
        Network("alt");
        CreateAdSystem();
        AdSystemTesterPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        if (c.providerRow)
            TapIn(*ProviderRow(*popup, "pool2_videos", "net"), "Show");
        else
            TapIn(*SlotRow(*popup, "pool1_videos"), "Show");
        ASSERT_EQ(Provider("net")->shows.size(), 1u);
        // The two kinds of row use different slots, so a show started from the wrong row would be
        // noticed here.
        EXPECT_EQ(Provider("net")->shows[0].slot,
                  c.providerRow ? AdCacheSlots::POOL2_VIDEOS() : AdCacheSlots::POOL1_VIDEOS());
        // Banners from the case before are still counted, so only the difference across the end of
        // the show is compared.
        const long before = RewardNotices();
        Provider("net")->EndShow(c.watched);
        Frames(5);
        EXPECT_EQ(RewardNotices() - before, c.notice ? 1 : 0) << ::testing::PrintToString(notices);
        controller->ClosePopup();
        // These frames let the closing popup finish before the next case opens it again.
        Frames(30);
    }
}

TEST_F(AdSystemTesterPopupTest, TheSettingsPopupsToggleSwitchesTheForcedRefreshOnAndOff) {
    controller->PushPopup(UIScreens::DEBUGSETTINGSPOPUP);
    Frame();
    ASSERT_TRUE(Shows(UIScreens::DEBUGSETTINGSPOPUP, "ForceRefreshAdSystem"));
    // The label is looked up at each call, so the lambda gives the text as it stands after the
    // latest tap.
    auto state = [this] {
        engine::GameObject* label = PartOf(UIScreens::DEBUGSETTINGSPOPUP, "ForceRefreshAdSystemState");
        return label ? label->GetComponent<engine::ui::Label>()->text() : std::string("?");
    };
    EXPECT_EQ(state(), "Force refresh ads: Off");
    // The first tap turns the switch on and the second turns it off again, with flag and label
    // checked together each time.
    for (bool expected : {true, false}) {
        SCOPED_TRACE(expected);
        TapPart(UIScreens::DEBUGSETTINGSPOPUP, "ForceRefreshAdSystem");
        EXPECT_EQ(DevTools::DebugSettingsPopup::forceRefreshAdSystem(), expected);
        EXPECT_EQ(state(), expected ? "Force refresh ads: On" : "Force refresh ads: Off");
    }
}

TEST_F(AdSystemTesterPopupTest, AProviderChangeOrWrapRefreshesEveryEnabledRowAndADisabledRowStaysDeaf) {
    CreateAdSystem();
    AdSystemTesterPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    AdProviderTesterCell* pool1Alt = ProviderRow(*popup, "pool1_videos", "alt");
    ASSERT_NE(pool1Alt, nullptr);
    ASSERT_EQ(Icons(*pool1Alt), "NoFillIcon");
    // The row's icon follows this set even after the provider is made, so adding or removing an id
    // changes what the network holds without raising any event.
    auto& loaded = RuntimeProvider::scripts["alt"].loaded;
    // Both events carry a waterfall's name, so one loop can put them through the same steps.
    const std::pair<const char*, engine::Event<const std::string&>*> events[] = {
        {"changed provider", &AdSystemManager::onChangedProvider},
        {"wrapped", &AdSystemManager::onPriorityListWrapped}};
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        loaded.insert("alt@pool1_videos");
        // The name matches none of the configured waterfalls, so the row can change only if it
        // ignores which one the event is about.
        event->Invoke("another_waterfall");
        EXPECT_EQ(Icons(*pool1Alt), "CachedIcon");
        loaded.erase("alt@pool1_videos");
        // Taking the ad away and raising the event again proves that the row also returns to no
        // fill and does not just gain the cached icon.
        event->Invoke("another_waterfall");
        EXPECT_EQ(Icons(*pool1Alt), "NoFillIcon");
    }
    // The icon is held directly because everything under a disabled row is inactive in the
    // hierarchy, and Icons would give an empty text whatever the row had done.
    engine::GameObject* noFill = PartIn(*pool1Alt, "NoFillIcon");
    ASSERT_NE(noFill, nullptr);
    pool1Alt->gameObject()->SetActive(false);
    loaded.insert("alt@pool1_videos");
    AdSystemManager::onChangedProvider.Invoke("another_waterfall");
    // The icon's own flag is still set from before, although the network holds the ad by now and
    // the event has been raised.
    EXPECT_TRUE(noFill->activeSelf()) << "a disabled row does not listen";
    pool1Alt->gameObject()->SetActive(true);
    EXPECT_EQ(Icons(*pool1Alt), "CachedIcon") << "enabled again, it refreshes once";
}

} // namespace
