/*
 * Drives the bundle manager and the factories on top of it through start-up caching, the
 * availability check, opening, unloading and character requests. Time is stepped by hand: a
 * synchronous request answers inside the call, while a background one needs Frame or Frames to
 * move it on. The manager, the cache and the factories are shared by the whole process, so a test
 * that needs a second clean start in one body calls ForgetBundles and sets its content up again.
 * Callbacks write into locals of the test, so a request has to be finished or withdrawn before
 * those locals go.
 */
#include "BundleTestSupport.h"
#include "engine/scene/GameObject.h"
#include "game/run/Game.h"
#include "platform/DeviceInfo.h"
#include "startup/hooks/BundleScreens.h"
#include "startup/hooks/SpecialEventChanges.h"
#include "storage/save/facades/DebugSave.h"

namespace {

// Starts a test with a, a_idles and b shipped at version 1, and with a_red known at version 2 but
// not shipped.
class ManagerTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        StandardContent();
    }
    // Asking for the manager also starts the cache, so the place of the first call matters: damage
    // done to a cached file before it is found at the start, damage done after it shows when the
    // bundle is opened.
    AssetBundleManager& Manager() { return AssetBundleManager::Instance(); }
};

TEST_F(ManagerTest, StartupCachingStepsThroughTheNeededBundlesWritingTheRecordOnce) {
    AssetBundleManager::CachingSteps steps = Manager().CacheNeededAssetBundles();
    // Sampled after the steps are created and before the first MoveNext, so the difference below
    // counts the record writes made while stepping.
    int32_t writes = AssetBundleCache::recordWrites();
    std::vector<float> yielded;
    while (steps.MoveNext())
        yielded.push_back(steps.Current());
    // Three needed bundles give three steps, and the value is the share done: 1/3, 2/3, 3/3. The
    // vectors compare their floats exactly, so the progress has to round to the same values as
    // these divisions.
    EXPECT_EQ(yielded, (std::vector<float>{1.0f / 3, 2.0f / 3, 1.0f}));
    EXPECT_EQ(AssetBundleCache::recordWrites(), writes + 1);
    for (const char* name : {"a", "a_idles", "b"})
        EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached(name, 1)) << name;
    EXPECT_EQ(Manager().GetPreCachedBundles(), "Complete(3)");
    // A second pass finds everything cached and attempts nothing.
    AssetBundleManager::CachingSteps again = Manager().CacheNeededAssetBundles();
    while (again.MoveNext()) {
    }
    EXPECT_EQ(Manager().attemptingToPrecacheAmount, 0);
}

// The download at version 5 is above the shipped 1, so neither the start-up pass nor the check may
// put the shipped copy over it.
TEST_F(ManagerTest, ADownloadedNewerVersionSurvivesStartupCachingAndTheAvailabilityCheck) {
    // The cache is started by hand because the download is stored before the manager is first
    // asked for.
    AssetBundleCache::Initialize();
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("b", 5, Archive("b", "downloaded")));
    AssetBundleManager::CachingSteps steps = Manager().CacheNeededAssetBundles();
    while (steps.MoveNext()) {
    }
    // b is held at 5 and not at the needed 1, so the summary reads two of three instead of
    // Complete(3), although nothing failed. The check below still passes, since a newer version
    // will do.
    EXPECT_EQ(Manager().GetPreCachedBundles(), "2/3");
    EXPECT_TRUE(Manager().PerformAvailabilityCheck());
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("b"), 5);
}

// Two steps work together here: the start of the cache drops the cut file, and the caching pass
// then finds b missing and stores the shipped version 1.
TEST_F(ManagerTest, ADownloadDamagedOnDiskGivesWayToTheShippedCopyAtTheNextStart) {
    AssetBundleCache::Initialize();
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("b", 5, Archive("b", "downloaded")));
    // The file is cut before the reset because the damage is looked for when the cache starts
    // again, which happens through Manager() below.
    std::filesystem::resize_file(CacheFile("b"), 40);
    AssetBundleCache::ResetForTests(); // the next launch
    AssetBundleManager::CachingSteps steps = Manager().CacheNeededAssetBundles();
    while (steps.MoveNext()) {
    }
    EXPECT_EQ(AssetBundleCache::GetVersionForCachedBundle("b"), 1);
    std::shared_ptr<engine::AssetBundle> b;
    Manager().GetAssetBundle(
        "b", [&](const auto& x) { b = x; }, false);
    // A right version number could still sit over the wrong bytes, so the tag inside the opened
    // bundle is compared as well.
    EXPECT_EQ(TagOf(b), "shipped");
}

// With its shipped file gone and nothing cached, the needed bundle a_idles cannot be had from
// anywhere, which is what makes the check fail.
TEST_F(ManagerTest, AFailedAvailabilityCheckIsReported) {
    std::filesystem::remove(resources.path() / "AssetBundles/a_idles.bytes");
    // Resources loaded earlier are dropped, so that the check has to go back to the folder the
    // file was just removed from.
    engine::Resources::UnloadAll();
    // The service tells an event without parameters from one with an empty set.
    struct PlainEvents : RecordingEvents {
        void LogEventWithoutParameters(std::string_view eventName) override { plain.emplace_back(eventName); }
        std::vector<std::string> plain;
    } sink;
    // The fixture's recorder makes room for the local sink during the check and is put back
    // afterwards. The sink has to be removed before the test ends, or later events would go to a
    // dead local.
    Flurry::Remove(Flurry::instance());
    Flurry::Install(&sink);
    EXPECT_FALSE(Manager().PerformAvailabilityCheck());
    Flurry::Remove(&sink);
    Flurry::Install(&events);
    EXPECT_EQ(sink.plain, std::vector<std::string>{"Asset Bundles Availability Check Failed"});
    EXPECT_TRUE(sink.Named("Asset Bundles Availability Check Failed").empty()) << "sent without parameters";
}

// Each case fires one trigger and looks at two signs: whether the check ran at once, seen by b
// being cached, and whether it was put off as owed.
TEST_F(ManagerTest, TheAvailabilityCheckRunsOnItsScreensAndAfterEventChangesOutsideRuns) {
    using VARNOK::Orvane::Game;
    // None stands for having no Game object at all, as before the game scene. The other two values
    // create one and set IsInGame.
    enum class RunController { None, InMenu, InRun };
    struct Case {
        const char* what;
        RunController game;
        std::function<void()> trigger;
        bool cachedAtOnce;
        bool owed;
    };
    // An event change runs the check at once in one place, the menu. Without a Game object or
    // during a run it is remembered as owed.
    const std::vector<Case> cases = {
        {"front screen shown", RunController::None, [] { BundleScreens::frontScreenShown.Invoke(); }, true, false},
        {"character screen shown", RunController::None, [] { BundleScreens::characterScreenShown.Invoke(); }, true,
         false},
        {"back from pause resumes downloads only", RunController::None,
         [] { BundleScreens::frontScreenResumed.Invoke(); }, false, false},
        {"event change before the game scene", RunController::None,
         [] { SpecialEventChanges::OnOvEventChangedHandler.Invoke(); }, false, true},
        {"event change in the menu", RunController::InMenu,
         [] { SpecialEventChanges::OnOvEventChangedHandler.Invoke(); }, true, false},
        {"event change during a run", RunController::InRun,
         [] { SpecialEventChanges::OnOvEventChangedHandler.Invoke(); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bundles and the cached files are cleared for each case; otherwise b, cached by an
        // earlier case, would make the next one look as if its check had run.
        ForgetBundles();
        StandardContent();
        AssetBundleCache::ClearCache();
        engine::GameObject* object = nullptr;
        if (c.game != RunController::None) {
            object = engine::GameObject::Create("Game");
            Game* game = object->AddComponent<Game>();
            game->IsInGame.SetValue(c.game == RunController::InRun);
        }
        // The manager is created before the trigger so that it is there to hear it.
        AssetBundleManager& manager = Manager();
        c.trigger();
        EXPECT_EQ(AssetBundleCache::IsAssetBundleCached("b", 1), c.cachedAtOnce);
        EXPECT_EQ(manager.availabilityCheckOwed(), c.owed);
        // A run has to be over before a menu screen shows; the Game object itself stays until the
        // end of the case.
        if (c.game == RunController::InRun) {
            Game::Instance()->IsInGame.SetValue(false);
        }
        // The next menu screen pays an owed check once.
        Game::OnMenuScreenShown.Invoke();
        EXPECT_FALSE(manager.availabilityCheckOwed());
        // b is present if the check ran at once or was owed and has now been paid. For the return
        // from pause both are false, so even the menu screen must leave b uncached: the screen
        // pays a debt but starts no check of its own.
        EXPECT_EQ(AssetBundleCache::IsAssetBundleCached("b", 1), c.cachedAtOnce || c.owed);
        if (object) engine::Destroy(object);
        // Lets the destruction go through, so that the next case does not meet the old Game
        // object.
        Frame();
    }
}

TEST_F(ManagerTest, ConcurrentOpensAreMergedAndAnsweredInOrder) {
    std::vector<std::string> answers;
    std::shared_ptr<engine::AssetBundle> firstBundle, secondBundle;
    // Both requests are made before a frame passes, so the second finds a already opening and
    // joins that open instead of starting another.
    Manager().GetAssetBundle(
        "a", [&](const auto& b) { answers.push_back("one"), firstBundle = b; }, true);
    Manager().GetAssetBundle(
        "a", [&](const auto& b) { answers.push_back("two"), secondBundle = b; }, true);
    EXPECT_TRUE(Manager().isOpening("a"));
    EXPECT_TRUE(answers.empty());
    Frames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"one", "two"}));
    ASSERT_NE(firstBundle, nullptr);
    EXPECT_EQ(firstBundle, secondBundle) << "opened once";
    bool atOnce = false;
    // This is a background request too, but the bundle is open and there is nothing to wait for. A
    // caller therefore has to be ready for its callback to run before GetAssetBundle returns.
    Manager().GetAssetBundle(
        "a", [&](const auto& b) { atOnce = b == firstBundle; }, true);
    EXPECT_TRUE(atOnce) << "an open bundle is answered before the call returns";
}

// The caller is answered with null at once rather than kept waiting for a download. The name and
// the newest known version, a_red and 2, go into the download queue instead.
TEST_F(ManagerTest, BundlesWithoutAnyCachedOrShippedVersionAreAnsweredWithNothing) {
    bool answered = false;
    std::shared_ptr<engine::AssetBundle> got = nullptr;
    Manager().GetAssetBundle(
        "a_red", [&](const auto& b) { answered = true, got = b; }, false);
    EXPECT_TRUE(answered);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(Logged(log, "[AssetBundleManager]: No cached version available for bundle: a_red"), 1);
    EXPECT_FALSE(Manager().isOpening("a_red"));
    ASSERT_EQ(Manager().pendingDownloads().size(), 1u) << "its newer version is queued";
    EXPECT_EQ(Manager().pendingDownloads()[0], (std::pair<std::string, int32_t>{"a_red", 2}));
}

// Three requests share one background open, so a single failure has to be passed on to all three
// callbacks.
TEST_F(ManagerTest, AFailedBackgroundOpenAnswersEveryWaitingCaller) {
    Manager(); // the cache has started: damage from now on shows only when opened
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("a", 1, Archive("a")));
    // Damaged on disk after it was cached.
    std::ofstream(CacheFile("a"), std::ios::binary | std::ios::trunc) << "RBND garbage";
    int answers = 0, nothing = 0;
    for (int i = 0; i < 3; ++i)
        Manager().GetAssetBundle(
            "a", [&](const auto& b) { ++answers, nothing += b == nullptr; }, true);
    Frames(3);
    // The two counts say different things: this one that no caller is left waiting or answered
    // twice, the next that no answer carried a bundle.
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(nothing, 3);
    EXPECT_FALSE(Manager().isOpening("a")) << "the opening mark is cleared, so a later request tries again";
}

// The test's own pointers keep the bundle objects alive, so isLoaded can still be asked after the
// unload. Holding a pointer does not keep the bundle loaded.
TEST_F(ManagerTest, UnloadsHappenAtTheEndOfTheFrame) {
    std::shared_ptr<engine::AssetBundle> a, b;
    Manager().GetAssetBundle(
        "a", [&](const auto& x) { a = x; }, false);
    Manager().GetAssetBundle(
        "b", [&](const auto& x) { b = x; }, false);
    ASSERT_TRUE(a && b);
    Manager().UnloadAssetBundle("a", true);
    Manager().UnloadAssetBundle("b", false);
    // a is already queued from two lines above; asking twice in one frame has to count as one
    // unload.
    Manager().UnloadAssetBundle("a", true);
    EXPECT_TRUE(a->isLoaded()) << "still usable during the frame";
    Frame();
    EXPECT_FALSE(a->isLoaded());
    EXPECT_FALSE(b->isLoaded());
    EXPECT_FALSE(Manager().isOpen("a"));
}

TEST_F(ManagerTest, ARequestWithdrawsAPendingUnload) {
    std::shared_ptr<engine::AssetBundle> a, again;
    Manager().GetAssetBundle(
        "a", [&](const auto& x) { a = x; }, false);
    Manager().UnloadAssetBundle("a", true);
    // The request comes in the same frame as the unload and is answered from the bundle that is
    // still open. If the unload stayed queued, the end of the frame would close what was just
    // handed out.
    Manager().GetAssetBundle(
        "a", [&](const auto& x) { again = x; }, false);
    Frame();
    // The same pointer shows that the bundle stayed open, and was not closed and opened again.
    ASSERT_EQ(again, a);
    EXPECT_TRUE(again->isLoaded()) << "the caller's bundle is not closed under it";
}

// An unload cannot be carried out on a bundle that is still opening. It stays queued, and
// finishing the open does not set it off; the next unload request does.
TEST_F(ManagerTest, AnUnloadAskedWhileOpeningWaitsForTheNextRequest) {
    // Large enough that the background open spans several frames.
    std::string noise;
    // The fixed seed gives the same bytes in each run. They look random so that packing cannot
    // shrink the archive to less than a few frames of reading, and the high byte is taken because
    // the low bits of such a generator repeat quickly.
    uint32_t state = 7;
    for (size_t i = 0; i < 3 * engine::AssetBundle::kBytesPerFrame; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.push_back(static_cast<char>(state >> 24));
    }
    AssetBundleCache::Initialize();
    ASSERT_TRUE(AssetBundleCache::CacheAssetBundle("a", 1, Archive("a", noise)));
    std::shared_ptr<engine::AssetBundle> a;
    Manager().GetAssetBundle(
        "a", [&](const auto& x) { a = x; }, true);
    Manager().UnloadAssetBundle("a", true);
    // Three frames' worth of noise is read at kBytesPerFrame a frame, so six frames leave room to
    // spare for the open to finish.
    Frames(6);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isLoaded());
    // b was not opened in this test. Its request matters because it gets the queue worked through,
    // and the waiting unload of a goes with it.
    Manager().UnloadAssetBundle("b", true);
    Frame();
    EXPECT_FALSE(a->isLoaded());
}

// A character request that remembers how it was answered. The manager is handed plain pointers to
// these objects, so a test has to keep them alive until they are answered or removed.
class Preview : public ICharacterModelRequest {
public:
    Preview(Characters::CharacterId id, int32_t priority) : m_id(id), m_priority(priority) {}
    Characters::CharacterId characterId() const override { return m_id; }
    size_t theme() const override { return 0; }
    int32_t priority() const override { return m_priority; }
    void OnBundlesLoaded(const std::vector<std::shared_ptr<engine::AssetBundle>>& bundles) override {
        loaded = static_cast<int>(bundles.size());
        ++calls;
    }
    // Starts at -1 to tell a request that was not answered from one answered with an empty list,
    // which gives 0.
    int loaded = -1;
    int calls = 0;

private:
    Characters::CharacterId m_id;
    int32_t m_priority;
};

TEST_F(ManagerTest, CharacterRequestsStartOnePerFrameByPriorityWithinTheLimit) {
    struct Case {
        PerformanceLevel level;
        int32_t limit;
    };
    // The limit on requests running side by side follows the performance level of the device: 3 at
    // Low and 6 at High.
    for (const Case c : {Case{PerformanceLevel::Low, 3}, Case{PerformanceLevel::High, 6}}) {
        ForgetBundles();
        Map();
        DebugSave::SetOverridePerformanceLevel(static_cast<int32_t>(c.level));
        // Makes the device information be worked out again, now with the override in place.
        DeviceInfo::ResetForTests();
        ASSERT_EQ(Manager().simultaneousCharacterBundleRequests(), c.limit);
        // Eight characters with bundles that never finish opening in these frames
        // (background opens), so started requests stay active.
        const auto& available = CharacterManager::GetAvailableCharacters(false);
        std::vector<AssetBundleMapping> mappings;
        std::vector<std::unique_ptr<Preview>> previews;
        for (int i = 0; i < 8; ++i) {
            AssetBundleMapping m;
            m.SetCharacterId(available.at(static_cast<size_t>(i)).first);
            // All eight characters share bundle a, so the limit shown here is on requests and not
            // on bundles.
            m.DefaultAssetBundleNames = {"a"};
            mappings.push_back(m);
            // Priorities run from 8 down to 1, the reverse of the order of arrival. A queue that
            // went by arrival would start previews[0] first and fail the check on previews[7]
            // below.
            previews.push_back(std::make_unique<Preview>(available.at(static_cast<size_t>(i)).first, 8 - i));
        }
        Factories::Instance().SetMappings(mappings);
        for (auto& p : previews)
            Manager().EnqueueAsyncCharacterBundleRequest(p.get());
        EXPECT_EQ(Manager().pendingCharacterBundleRequests(), 8u);
        // Called directly instead of through Frame, so that the background opens make no progress
        // and a started request keeps its place.
        Manager().ProcessCharacterBundleRequests();
        EXPECT_EQ(Manager().activeCharacterBundleRequests(), 1u) << "one start per frame";
        // With the call above this makes eight, one for each request, so the limit alone can hold
        // the count at 3 or 6.
        for (int i = 0; i < 7; ++i)
            Manager().ProcessCharacterBundleRequests();
        EXPECT_EQ(static_cast<int32_t>(Manager().activeCharacterBundleRequests()), c.limit);
        Frames(3); // the opens finish: every active request completes
        int answered = 0;
        for (auto& p : previews)
            answered += p->calls;
        // More than the limit may be answered, since each finished request frees a place that a
        // waiting one can take within these frames.
        EXPECT_GE(answered, c.limit);
        // The most urgent (smallest priority: the last ones) went first.
        EXPECT_EQ(previews[7]->calls, 1);
        EXPECT_EQ(previews[7]->loaded, 1);
        // Requests still waiting are withdrawn before their previews are destroyed at the end of
        // the round.
        for (auto& p : previews)
            Manager().RemoveAsyncCharacterBundleRequest(p.get());
        ForgetBundles();
    }
    DebugSave::SetOverridePerformanceLevel(-1);
    DeviceInfo::ResetForTests();
}

// A preview for a chosen outfit; theme() is the index into the mapping's OutfitAssetBundleNames.
class OutfitPreview : public Preview {
public:
    OutfitPreview(Characters::CharacterId id, size_t outfit, int32_t priority)
        : Preview(id, priority), m_outfit(outfit) {}
    size_t theme() const override { return m_outfit; }

private:
    size_t m_outfit;
};

TEST_F(ManagerTest, ACharacterWithoutBundlesCompletesInTheNextFrameEvenWithEveryPlaceTaken) {
    ForgetBundles();
    Map();
    const auto& available = CharacterManager::GetAvailableCharacters(false);
    std::vector<AssetBundleMapping> mappings;
    std::vector<std::unique_ptr<Preview>> busy;
    for (size_t i = 0; i < 4; ++i) {
        AssetBundleMapping m;
        m.SetCharacterId(available.at(i).first);
        // The last one needs nothing.
        if (i < 3) m.DefaultAssetBundleNames = {"a"};
        mappings.push_back(m);
    }
    Factories::Instance().SetMappings(mappings);
    // Enqueueing and processing in turn starts one request per pass, and no frame runs in between,
    // so the three opens stay unfinished.
    for (size_t i = 0; i < 3; ++i) {
        busy.push_back(std::make_unique<Preview>(available.at(i).first, 0));
        Manager().EnqueueAsyncCharacterBundleRequest(busy.back().get());
        Manager().ProcessCharacterBundleRequests();
    }
    ASSERT_EQ(Manager().activeCharacterBundleRequests(), 3u);
    // Priority 99 is the least urgent here, so it is not urgency that lets this request past the
    // others.
    Preview bare(available.at(3).first, 99);
    Manager().EnqueueAsyncCharacterBundleRequest(&bare);
    Manager().ProcessCharacterBundleRequests();
    EXPECT_EQ(bare.calls, 1) << "answered without waiting for a place";
    // 0 and not -1: the request was answered, with an empty list.
    EXPECT_EQ(bare.loaded, 0);
    EXPECT_EQ(Manager().pendingCharacterBundleRequests(), 0u);
    for (auto& p : busy)
        Manager().RemoveAsyncCharacterBundleRequest(p.get());
    ForgetBundles();
}

TEST_F(ManagerTest, ASecondOutfitJoinsThePendingRequestOfItsCharacterWithItsOwnBundles) {
    ForgetBundles();
    Map();
    const Characters::CharacterId id = CharacterManager::GetAvailableCharacters(false).at(0).first;
    AssetBundleMapping m;
    m.SetCharacterId(id);
    m.DefaultAssetBundleNames = {"a"};
    // Outfit 0 adds nothing to the default bundle a, while outfit 1 adds b.
    m.OutfitAssetBundleNames = {{}, {"b"}};
    Factories::Instance().SetMappings({m});
    OutfitPreview plain(id, 0, 3);
    OutfitPreview outfit(id, 1, 1);
    Manager().EnqueueAsyncCharacterBundleRequest(&plain);
    Manager().EnqueueAsyncCharacterBundleRequest(&outfit);
    EXPECT_EQ(Manager().pendingCharacterBundleRequests(), 1u) << "one request per character";
    Manager().ProcessCharacterBundleRequests();
    ASSERT_EQ(Manager().activeCharacterBundleRequests(), 1u);
    Frames(3);
    EXPECT_EQ(plain.calls, 1);
    EXPECT_EQ(outfit.calls, 1);
    EXPECT_EQ(outfit.loaded, 2) << "the outfit's own bundle was opened too";
    ForgetBundles();
}

// Runs on the same content as ManagerTest, one layer up: the factories ask the manager for bundles
// and hand out objects made from them.
class FactoryTest : public ManagerTest {};

TEST_F(FactoryTest, EachCallerGetsItsOwnCopyAndTheBundleGoesAfterTheLast) {
    AssetBundleFactory& factory = Factories::Instance().CharacterAssetsBundle();
    engine::GameObject* one = nullptr;
    engine::GameObject* two = nullptr;
    // Asked for as A here and as a below: both requests go to the same bundle, so case does not
    // matter in the name.
    factory.RequestItemInstance(
        "A", [&](engine::GameObject* g) { one = g; }, false);
    factory.RequestItemInstance(
        "a", [&](engine::GameObject* g) { two = g; }, false);
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_FALSE(one->isAsset()) << "a clone, not the bundle's own object";
    // The count covers requests still waiting for an answer and is back at 0. What keeps the
    // bundle in use from here on is the two living copies.
    EXPECT_EQ(factory.outstandingRequests("a"), 0);
    EXPECT_TRUE(Factories::Instance().IsAssetBundleInUse("a"));
    engine::Destroy(one);
    Frames(2);
    EXPECT_TRUE(AssetBundleManager::Instance().isOpen("a")) << "one copy is still alive";
    engine::Destroy(two);
    Frames(2);
    EXPECT_FALSE(AssetBundleManager::Instance().isOpen("a"));
    EXPECT_FALSE(Factories::Instance().IsAssetBundleInUse("a")) << "not in use for ever once released";
    engine::GameObject* three = nullptr;
    factory.RequestItemInstance(
        "a", [&](engine::GameObject* g) { three = g; }, true);
    Frames(4);
    ASSERT_NE(three, nullptr) << "a later request opens it again";
    EXPECT_TRUE(AssetBundleManager::Instance().isOpen("a"));
}

TEST_F(FactoryTest, TheLoadingDelaySwitchHoldsABackgroundLoadForHalfASecond) {
    AssetBundleFactory& factory = Factories::Instance().CharacterAssetsBundle();
    engine::GameObject* held = nullptr;
    // The copy made here stays alive and keeps the bundle open, so the rounds below time the load
    // of the asset without the opening of the bundle.
    factory.RequestItemInstance(
        "a", [&](engine::GameObject* g) { held = g; }, false);
    ASSERT_TRUE(AssetBundleManager::Instance().isOpen("a"));
    struct Case {
        bool delay;
        int framesWithout; // frames of 0.1 s that pass with no instance yet
    };
    // At 0.1 s a frame the half second is not yet over after four frames, 0.4 s, so the instance
    // must still be missing. The four frames that follow bring the total to 0.8 s.
    for (const Case c : {Case{false, 0}, Case{true, 4}}) {
        SCOPED_TRACE(c.delay);
        Globals::DEBUG_ENABLE_LOADING_DELAY = c.delay;
        engine::GameObject* late = nullptr;
        factory.RequestItemInstance(
            "a", [&](engine::GameObject* g) { late = g; }, true);
        EXPECT_EQ(late, nullptr) << "a background load never answers within the request";
        for (int frame = 0; frame < c.framesWithout; ++frame) {
            Frame(0.1);
            EXPECT_EQ(late, nullptr) << "after " << (frame + 1) * 0.1 << " s";
        }
        Frames(4, 0.1);
        EXPECT_NE(late, nullptr);
        // The switch is global, so it is put back before the next round or test can see it.
        Globals::DEBUG_ENABLE_LOADING_DELAY = false;
    }
}

TEST_F(FactoryTest, ABundleWithoutItsMainAssetIsAnsweredWithNothingAndReleased) {
    Manifests(R"({"a":1,"a_idles":1,"b":1,"odd":1})", R"({})");
    engine::AssetBundleWriter writer;
    // The bundle is a valid one, but its single asset is called other and nothing in it goes by
    // the name odd.
    writer.Add("other", engine::BundleAssetKind::Template, "{\"name\":\"other\"}");
    WriteResource("AssetBundles/odd.bytes", Packed(writer.Write()));
    AssetBundleFactory& factory = Factories::Instance().CharacterAssetsBundle();
    for (bool asynchronous : {false, true}) {
        SCOPED_TRACE(asynchronous);
        bool answered = false;
        // The flag becomes true just when the callback runs and brings null, so a missing answer
        // and an unexpected object both fail the check.
        factory.RequestItemInstance(
            "odd", [&](engine::GameObject* g) { answered = g == nullptr; }, asynchronous);
        Frames(3);
        EXPECT_TRUE(answered);
        EXPECT_EQ(factory.outstandingRequests("odd"), 0);
        EXPECT_FALSE(AssetBundleManager::Instance().isOpen("odd")) << "nothing of it is in use";
    }
}

// A request is counted while it is open. The failing path has to take the count back too, or a_red
// would look in use from then on.
TEST_F(FactoryTest, AFailedOpenLeavesNoCountBehind) {
    AssetBundleFactory& factory = Factories::Instance().TextureFactory();
    bool answered = false;
    factory.RequestItemInstance(
        "a_red", [&](engine::GameObject* g) { answered = g == nullptr; }, false);
    EXPECT_TRUE(answered);
    EXPECT_EQ(factory.outstandingRequests("a_red"), 0);
    EXPECT_FALSE(Factories::Instance().IsAssetBundleInUse("a_red"));
}

TEST_F(FactoryTest, MappingsGiveTheOutfitsNames) {
    AssetBundleMapping veze;
    veze.DefaultAssetBundleNames = {"veze", "veze_idles"};
    veze.OutfitAssetBundleNames = {{"veze_0"}, {"veze_1"}, {"veze_2", "veze_2_tex"}};
    // The default names come first and the outfit's own follow. With false the idles bundle is
    // left out.
    EXPECT_EQ(veze.GetAssetBundleNamesForOutfit(2, false), (std::vector<std::string>{"veze", "veze_2", "veze_2_tex"}));
    EXPECT_EQ(veze.GetAssetBundleNamesForOutfit(0, true), (std::vector<std::string>{"veze", "veze_idles", "veze_0"}));
    // Two default names and 1 + 1 + 2 outfit names make six.
    EXPECT_EQ(veze.GetAllAssetBundleNames().size(), 6u);
    // With no mappings left, a character that is looked up gives an empty list and a log entry
    // instead of a failure.
    Factories::Instance().SetMappings({});
    EXPECT_TRUE(Factories::Instance().GetReferencedAssetBundleNames(first).empty());
    EXPECT_TRUE(log->Contains("Missing asset bundle mapping for "));
}

} // namespace
