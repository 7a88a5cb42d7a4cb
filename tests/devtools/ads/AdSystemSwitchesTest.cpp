// The developer switches over the ad system: the force-refresh of the caching pass
// and the marker of a switched-off ad system.
#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/setup/AdCacheSlots.h"
#include "ads/setup/AdSystemManager.h"
#include "devtools/ads/DebugAdSystemDisabledIndicator.h"
#include "devtools/ads/DebugSettingsPopup.h"
#include "engine/scene/GameObject.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"

#include <gtest/gtest.h>

namespace {

using DevTools::DebugSettingsPopup;

// One network fills every waterfall, so after Create each slot holds an ad and any further caching
// must come from the switch under test.
class AdSystemSwitchesTest : public AdRuntimeTest {
protected:
    void SetUp() override {
        AdRuntimeTest::SetUp();
        Network("net");
        for (const char* waterfall : {"pool1_videos_list", "pool2_videos_list", "home_interstitials_list"})
            settings->waterfalls[waterfall] = {Entry("net", 1)};
        AdSystemManager::UseSettingsForTests(settings);
        // The debug flag is a global that the marker test overwrites, so its value is kept for
        // TearDown.
        m_debug = Globals::DEBUG;
    }
    // The switches and the flag outlive a test, so they are put back before the manager and then
    // the base fixture are torn down.
    void TearDown() override {
        DebugSettingsPopup::SetForceRefreshAdSystem(false);
        Globals::DEBUG = m_debug;
        DebugSave::SetDisableAdSystem(false);
        AdSystemManager::ResetForTests();
        AdRuntimeTest::TearDown();
    }
    // The manager made and every request of its first passes answered with an ad.
    void Create() {
        // An answer can lead to further requests in later frames, hence several rounds of frames
        // and answers. The inner loop ends only because Finish takes the answered request off the
        // list.
        AdSystemManager::CreateAdSystemManager();
        for (int round = 0; round < 4; ++round) {
            Frames(2);
            while (!Provider("net")->requests.empty())
                Provider("net")->Finish(true);
        }
        Frames(2);
    }
    bool m_debug = false;
};

TEST_F(AdSystemSwitchesTest, AForcedRefreshCachesSlotsThatHoldAnAdAgain) {
    Create();
    ASSERT_TRUE(AdSystemManager::IsCachedDebug(AdCacheSlots::POOL1_VIDEOS()));
    int reported = 0;
    engine::Connection cached =
        AdSystemManager::onCachedVideo.Subscribe([&](const AdCacheSlotInfo*, bool, bool) { ++reported; });
    // Without the switch a caching pass leaves full slots alone, so this call has to stay silent
    // for the later count to mean anything.
    AdSystemManager::Cache();
    Frames(2);
    EXPECT_EQ(reported, 0) << "every slot holds an ad";
    DebugSettingsPopup::SetForceRefreshAdSystem(true);
    EXPECT_TRUE(DebugSettingsPopup::forceRefreshAdSystem());
    AdSystemManager::Cache();
    Frames(2);
    // Three slots are filled, but the home interstitial does not report through onCachedVideo, so
    // the count is 2 and not 3.
    EXPECT_EQ(reported, 2) << "both video slots again";
}

TEST_F(AdSystemSwitchesTest, TheMarkerShowsOnlyInADebugBuildWithTheAdSystemOff) {
    struct Case {
        bool debug, off, marker;
        bool shown;
    };
    // The fields run debug, off, marker, shown. The first case meets all three conditions, and
    // each of the others drops exactly one of them.
    const Case cases[] = {
        {true, true, true, true}, {true, false, true, false}, {false, true, true, false}, {true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.debug) + std::to_string(c.off) + std::to_string(c.marker));
        Globals::DEBUG = c.debug;
        DebugSave::SetDisableAdSystem(c.off);
        engine::GameObject* holder = engine::GameObject::CreateAsset("Indicator");
        engine::GameObject* marker = engine::GameObject::CreateAsset("Marker");
        marker->transform()->SetParent(holder->transform(), false);
        auto* indicator = holder->AddComponent<DevTools::DebugAdSystemDisabledIndicator>();
        // In the last case the marker child still exists but the component is not told of it,
        // which selects the fallback of hiding its own object.
        if (c.marker) indicator->_indicatorObject = marker;
        // The holder is built as an asset and only its copy is checked. The marker is therefore
        // reached as the copy's first child, since the local pointer still refers to the asset's
        // own.
        engine::GameObject* live = engine::Instantiate(holder);
        if (c.marker)
            EXPECT_EQ(live->transform()->GetChild(0)->gameObject()->activeSelf(), c.shown);
        else
            EXPECT_FALSE(live->activeSelf()) << "without a marker the component's own object hides";
    }
}

} // namespace
