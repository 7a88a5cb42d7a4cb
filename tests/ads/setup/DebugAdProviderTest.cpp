/*
 * Drives a debug ad provider through caching, showing and closing ads, and compares the events it
 * raises with expected strings. A listener turns callbacks into one line of text each, in arrival
 * order, so a test can check both which events came and their sequence. The fixture registers and
 * maps a provider, then tests step game frames by hand, because cache answers and countdowns take
 * frames to arrive. The listener list, the GUI state and the forced-failure flag are reached
 * through static members, so the fixture puts them back around each test.
 */
#include "ads/setup/DebugAdProvider.h"

#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/DebugAdGUI.h"
#include "engine/gui/GUI.h"
#include "engine/loop/Time.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Tessal::Common::Ads::AbstractAdProvider;
using Tessal::Common::Ads::DebugAdGUI;
using Tessal::Common::Ads::DebugAdProvider;

class Heard : public Tessal::Common::Ads::AdEventListenerAdapter {
public:
    std::vector<std::string> lines;
    // The slot's id goes into the line, so a test can tell which slot was filled, as in "cached
    // dbg pool1_videos".
    void CachedAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo* s, bool) override {
        lines.push_back("cached " + p + " " + s->id);
    }
    void StartedCachingAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*) override {
        lines.push_back("started " + p);
    }
    void FailedToCacheAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*) override {
        lines.push_back("cache failed " + p);
    }
    void ShowedAd(AdType, const std::string& p, const std::string& tier, const AdCacheSlotInfo*,
                  const AdLocationInfo* l) override {
        lines.push_back("showed " + p + " " + tier + " " + l->id);
    }
    void FinishedWatchingVideo(const std::string& p, const std::string&, const AdCacheSlotInfo*,
                               const AdLocationInfo* l) override {
        lines.push_back("finished " + p + " " + l->id);
    }
    void DismissedAd(AdType, const std::string& p, const std::string&, const AdCacheSlotInfo*,
                     const AdLocationInfo* l) override {
        lines.push_back("dismissed " + p + " " + l->id);
    }
    void FailedToInitAdProvider(const std::string& p) override { lines.push_back("init failed " + p); }
};

class DebugAdProviderTest : public AdRuntimeTest {
protected:
    void SetUp() override {
        AdRuntimeTest::SetUp();
        engine::GUI::ResetForTests();
        DebugAdProvider::forceNextCacheToFail = false;
    }
    // The listener is a member of the fixture but registered by address, so it must come off
    // before the fixture is destroyed. The flag is cleared here as well as in SetUp, so a test
    // that stops before its request uses the flag up cannot fail a later one.
    void TearDown() override {
        AbstractAdProvider::RemoveEventListener(&heard);
        DebugAdProvider::forceNextCacheToFail = false;
        AdRuntimeTest::TearDown();
        engine::GUI::ResetForTests();
    }
    DebugAdProvider* Make(const std::string& id) {
        settings->GiveCacheIds(id, AdType::Video);
        settings->GiveCacheIds(id, AdType::Interstitial);
        // The factory captures the id by value because it outlives this call's argument. It hands
        // over a unique_ptr, so the pointer Make returns is borrowed and must not be deleted.
        AbstractAdProvider::RegisterProviderClass([id] { return std::make_unique<DebugAdProvider>(id, false); });
        AbstractAdProvider::MapAdProviders(settings);
        // Added after mapping, so events raised while the providers are mapped do not appear in
        // heard.lines.
        AbstractAdProvider::AddEventListener(&heard);
        auto* provider = dynamic_cast<DebugAdProvider*>(AbstractAdProvider::GetAdProvider(id));
        // Gives a tier to this one slot, "dbg_t" for the id "dbg". Tests that use another slot set
        // its tier themselves before caching.
        provider->SetCurrentTier(AdCacheSlots::POOL1_VIDEOS(), id + "_t");
        return provider;
    }
    std::string CacheId(const std::string& id) { return id + "_p1"; }
    // Cached and shown at the revival location.
    DebugAdGUI* ShowVideo(DebugAdProvider* provider) {
        // The cache id is fixed to "dbg", so the provider passed in must have been made with that
        // id.
        provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), CacheId("dbg"));
        Frames(70);
        EXPECT_TRUE(provider->ShowAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), AdLocations::REVIVAL_VIDEOS(),
                                     CacheId("dbg")));
        // Drops the lines from caching and showing, so callers can compare the whole list with
        // what happens after the show.
        heard.lines.clear();
        return provider->adGUI();
    }

    Heard heard;
};

TEST_F(DebugAdProviderTest, ACacheRequestIsAnsweredAfterOneSecondOfGameTime) {
    DebugAdProvider* provider = Make("dbg");
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), CacheId("dbg"));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"started dbg"}));
    // With game time stopped, 120 frames bring no answer, which shows that the wait does not run
    // on real time or frame count. After that the answer must fall between 50 and 70 running
    // frames.
    engine::Time::SetTimeScale(0);
    Frames(120);
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, CacheId("dbg")));
    engine::Time::SetTimeScale(1);
    Frames(50);
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, CacheId("dbg")));
    Frames(20);
    EXPECT_TRUE(provider->HasCachedAd(AdType::Video, CacheId("dbg")));
    EXPECT_EQ(heard.lines.back(), "cached dbg pool1_videos");
}

TEST_F(DebugAdProviderTest, ARequestForAnotherSlotWhileOneRunsIsDroppedSilently) {
    DebugAdProvider* provider = Make("dbg");
    provider->SetCurrentTier(AdCacheSlots::POOL2_VIDEOS(), "dbg_t");
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), CacheId("dbg"));
    Frames(30);
    // Sent 30 frames into the first request's wait. The 40 frames below bring the total to 70,
    // enough for the first answer, and the full list comparison shows that the second request
    // raised neither a start nor a failure.
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL2_VIDEOS(), "dbg_p2");
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"started dbg"}));
    Frames(40);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"started dbg", "cached dbg pool1_videos"}));
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, "dbg_p2"));
}

TEST_F(DebugAdProviderTest, AFailingIdNeverStartsSoItsRequestsFail) {
    DebugAdProvider* provider = Make("dbg-fail-provider");
    EXPECT_FALSE(provider->isInitialized());
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), CacheId("dbg-fail-provider"));
    // No frame runs between the request and this check, so the failure must be reported from
    // within CacheAd.
    EXPECT_EQ(heard.lines.back(), "cache failed dbg-fail-provider");
}

TEST_F(DebugAdProviderTest, AVideoLeftAloneEndsWatchedAfterItsCountdown) {
    DebugAdGUI* gui = ShowVideo(Make("dbg"));
    ASSERT_TRUE(gui->isShowingVideo());
    // The overlay's text is filled in as frames run, so it is read only after some have passed. It
    // is searched and not compared whole, as the tier name is just the part that matters here.
    Frames(2);
    EXPECT_NE(gui->text().find("Video from dbg_t"), std::string::npos);
    Frames(60 * 5);
    EXPECT_FALSE(gui->isShowingVideo());
    // Order matters: the watched event comes before the dismissal, and both carry the location the
    // ad was shown at.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"finished dbg revival_videos", "dismissed dbg revival_videos"}));
}

TEST_F(DebugAdProviderTest, ClosingAVideoEarlyOnlyDismissesIt) {
    DebugAdGUI* gui = ShowVideo(Make("dbg"));
    Frames(2);
    ASSERT_TRUE(engine::GUI::PressButton(DebugAdGUI::CLOSE_LABEL));
    Frames(1);
    EXPECT_FALSE(gui->isShowingVideo());
    // The exact list proves that no "finished" line was raised, so closing early does not count as
    // watched.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"dismissed dbg revival_videos"}));
}

TEST_F(DebugAdProviderTest, AShownAdIsGoneUntilCachedAgain) {
    DebugAdProvider* provider = Make("dbg");
    ShowVideo(provider);
    EXPECT_FALSE(provider->HasCachedAd(AdType::Video, CacheId("dbg")));
}

TEST_F(DebugAdProviderTest, TheForcedFailureFailsOnlyTheNextRequest) {
    DebugAdProvider* provider = Make("dbg");
    DebugAdProvider::forceNextCacheToFail = true;
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), CacheId("dbg"));
    Frames(70);
    EXPECT_EQ(heard.lines.back(), "cache failed dbg");
    // The flag is not cleared by the test, so this second request succeeds only if the first one
    // used it up.
    provider->CacheAd(AdType::Video, AdCacheSlots::POOL1_VIDEOS(), CacheId("dbg"));
    Frames(70);
    EXPECT_EQ(heard.lines.back(), "cached dbg pool1_videos");
}

TEST_F(DebugAdProviderTest, AnInterstitialStaysUntilItsCloseButton) {
    DebugAdProvider* provider = Make("dbg");
    // Make sets a tier for the video slot only, so the interstitial slot needs its own; its name
    // shows up in the overlay text below.
    provider->SetCurrentTier(AdCacheSlots::POOL1_INTERSTITIALS(), "dbg_i");
    provider->CacheAd(AdType::Interstitial, AdCacheSlots::POOL1_INTERSTITIALS(), "dbg_home");
    Frames(70);
    ASSERT_TRUE(provider->ShowAd(AdType::Interstitial, AdCacheSlots::POOL1_INTERSTITIALS(),
                                 AdLocations::HOME_INTERSTITIALS(), "dbg_home"));
    heard.lines.clear();
    // Twice the 300 frames that end a video, so an interstitial with a similar countdown would be
    // gone by now.
    Frames(600);
    EXPECT_TRUE(provider->adGUI()->isShowingInterstitial());
    EXPECT_EQ(provider->adGUI()->text(), "Interstitial from dbg_i");
    ASSERT_TRUE(engine::GUI::PressButton(DebugAdGUI::CLOSE_LABEL));
    Frames(1);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"dismissed dbg home_interstitials"}));
}

TEST_F(DebugAdProviderTest, TheOverlayIsDrawnAboveEverythingWithADevicesCloseButton) {
    DebugAdGUI* gui = ShowVideo(Make("dbg"));
    // Not in the editor: sized for a finger.
    EXPECT_EQ(gui->closeButtonSize(), DebugAdProvider::DEVICE_CLOSE_BUTTON_SIZE);
    EXPECT_EQ(gui->textFontSize(), DebugAdProvider::DEVICE_TEXT_FONT_SIZE);
    // A depth other than the overlay's own, standing for GUI code drawn elsewhere. The button must
    // still be drawn at the lowest int32 value, the front-most depth, and the 3 must be back
    // afterwards.
    engine::GUI::SetDepth(3);
    Frames(1);
    ASSERT_EQ(engine::GUI::lastPassButtons().size(), 1u);
    EXPECT_EQ(engine::GUI::lastPassButtons()[0].label, DebugAdGUI::CLOSE_LABEL);
    EXPECT_EQ(engine::GUI::lastPassButtons()[0].depth, std::numeric_limits<int32_t>::min());
    // The depth and colour of the other drawing are given back.
    EXPECT_EQ(engine::GUI::depth(), 3);
    EXPECT_EQ(engine::GUI::color().g, engine::Color::white().g);
}

} // namespace
