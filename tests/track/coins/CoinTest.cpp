/*
 * Takes a coin through its life against a simulated run: spawned by the manager from a template,
 * stepped or pulled, paid on pickup, then handed back to Stowage. CoinTest builds the scene and
 * hooks. Its tests act on a coin directly, through IRunPickups as the runner would, or through a
 * row's TrackObject, and then read the result from the counters in hooks and from the pool's own
 * records. CoinRoomTest runs the same fixture over a counting heap to show that waking coins
 * allocates nothing.
 */
#include "track/coins/Coin.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "foundation/random/pools/Stowage.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "support/RunTestSupport.h"
#include "support/ThemeTestSupport.h"
#include "track/TrackObject.h"
#include "track/coins/CoinManager.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupRotate.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"
#include "track/themes/Glow.h"

#include <memory_resource>
#include <vector>

using namespace runtest;
using VARNOK::Components::Utilities::Stowage;

class CoinTest : public RunFixture {
protected:
    // Stowage and the hooks' registrations are reached statically and outlive one fixture, so the
    // pool is reset both here and in TearDown. The manager needs its prefab before the first
    // SpawnAt; the placeholder test swaps in another one later.
    void SetUp() override {
        RunFixture::SetUp();
        Stowage::ResetForTests();
        hooks.InstallAll();
        BuildScene();
        coins = engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
        coins->_coinPrefab = engine::Ref<engine::GameObject>(CoinTemplate());
        // The hooks the runner and the magnets reach.
        pickups = PickupManager::Create({}, {}, nullptr);
    }
    void TearDown() override {
        RunFixture::TearDown();
        Stowage::ResetForTests();
    }
    // The Coin component sits on a child, not on the returned root. The pooled instance is
    // therefore the coin's parent, which is why tests read coin->transform()->parent(), and those
    // that want the bare coin take GetChild(0).
    static engine::GameObject* CoinTemplate() {
        engine::GameObject* root = engine::GameObject::CreateAsset("CoinPrefab");
        engine::GameObject* coin = engine::GameObject::CreateAsset("Coin");
        coin->transform()->SetParent(root->transform(), false);
        coin->SetLayer(Layers::Instance().Coin);
        auto* sphere = coin->AddComponent<engine::SphereCollider>();
        sphere->radius = 3;
        sphere->SetIsTrigger(true);
        coin->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, {2, 2, 1}));
        coin->AddComponent<TrackObject>();
        coin->AddComponent<CoinRenderer>();
        coin->AddComponent<Coin>();
        return root;
    }
    Coin* SpawnAt(float z, float y = 5) { return coins->SpawnCoin({0, y, z}, nullptr); }
    engine::Collider& ColliderOf(Coin& coin) { return *coin.GetComponent<engine::Collider>(); }

    CoinManager* coins = nullptr;
    PickupManager* pickups = nullptr;
};

TEST_F(CoinTest, ASpawnedCoinIsActiveCountedAndLeavesForThePoolWhenCollected) {
    Coin* coin = SpawnAt(200);
    ASSERT_NE(coin, nullptr);
    EXPECT_TRUE(coins->IsSpawned(*coin));
    EXPECT_EQ(hooks.stats.coinsSpawned, 1);
    // Kept before the pickup, because the pool's record is looked up by the instance root and not
    // by the coin.
    engine::Transform* instance = coin->transform()->parent();
    EXPECT_NEAR(instance->position().z, 200, 1e-4);
    // One pickup at multiplier 4 must give coins 4 and rawCoins 1; with a multiplier of 1 the two
    // counters could not be told apart.
    hooks.stats.coinMultiplier = 4;
    coin->Pickup();
    EXPECT_FALSE(coins->IsSpawned(*coin));
    EXPECT_EQ(hooks.stats.coins, 4);
    EXPECT_EQ(hooks.stats.rawCoins, 1);
    EXPECT_FALSE(Stowage::GetInstanceData(instance)->inUse);
    coin->Pickup();
    EXPECT_EQ(hooks.stats.rawCoins, 1) << "an inactive coin pays nothing";
}

TEST_F(CoinTest, ACoinTenUnitsBehindTheRunnerLeavesAndOneAtNinePointNineStays) {
    struct Case {
        float behind;
        bool stays;
    };
    // The limit itself counts as behind: with the runner at 500, a coin at 490 leaves and one at
    // 490.1 stays.
    const Case cases[] = {{10.0f, false}, {9.9f, true}, {0.0f, true}, {25.0f, false}};
    const float runnerZ = 500;
    for (const Case& c : cases) {
        Coin* coin = SpawnAt(runnerZ - c.behind);
        coin->UpdateCoin(0, runnerZ, runnerZ, false);
        EXPECT_EQ(coin->IsActive(), c.stays) << c.behind;
        // Clears away the coins that stayed, so each case starts with none awake; for those that
        // already left it is a second call on an inactive coin.
        coin->Deactivate(false);
    }
}

TEST_F(CoinTest, OnLowDevicesACoinShowsOnlyWithinSevenHundredFiftyUnitsAhead) {
    struct Case {
        float ahead;
        bool low;
        bool shown;
    };
    // The runner stands at 0, so a coin's z is its distance ahead. 750 is still shown on a low
    // device and 750.5 is not, while the same 750.5 on a high device shows that the limit belongs
    // to low devices alone.
    const Case cases[] = {{750.0f, true, true}, {750.5f, true, false}, {750.5f, false, true}, {3000, false, true}};
    for (const Case& c : cases) {
        Coin* coin = SpawnAt(c.ahead);
        auto* renderer = coin->GetComponent<engine::Renderer>();
        // Later rounds may get back a coin that was visible in an earlier one, so this also
        // requires a reused coin to start hidden.
        EXPECT_FALSE(renderer->enabled()) << "off until its first step";
        coin->UpdateCoin(0, 0, 0, c.low);
        EXPECT_EQ(renderer->enabled(), c.shown) << c.ahead << (c.low ? " low" : " high");
        coin->Deactivate(false);
    }
}

TEST_F(CoinTest, APullLastsHalfAsLongAtTwiceTheMinimumSpeed) {
    Coin* slow = SpawnAt(300);
    // The speed has to be set before each pull starts. The slow coin's duration is read only after
    // the speed has doubled and is still expected to be twice the fast one's, so a pull's duration
    // is fixed at its start and does not follow later speed changes.
    game->SetCurrentSpeed(game->speed.min);
    slow->MoveToMagnet(150);
    Coin* fast = SpawnAt(300);
    game->SetCurrentSpeed(game->speed.min * 2);
    fast->MoveToMagnet(150);
    // Without this check two durations of 0 would satisfy the halving below.
    ASSERT_GT(slow->MagnetMovement().Duration(), 0);
    EXPECT_NEAR(fast->MagnetMovement().Duration(), slow->MagnetMovement().Duration() / 2, 1e-4);
    EXPECT_FALSE(ColliderOf(*slow).enabled()) << "a pulled coin cannot be touched";
}

TEST_F(CoinTest, AMagnetCoinIsPaidOnceWhetherTheRunnerTouchesItBeforeOrAfterThePullStarts) {
    for (bool touchFirst : {false, true}) {
        // Both orders share one set of counters, so they go back to zero for each round.
        hooks.stats.rawCoins = 0;
        hooks.stats.magnetCoins = 0;
        Coin* coin = SpawnAt(character->transform()->position().z + 40);
        IRunPickups* run = RunPickups::instance();
        ASSERT_NE(run, nullptr);
        if (touchFirst) run->TouchCoin(ColliderOf(*coin));
        // The pull is expected to be accepted even for a coin already touched. In both orders the
        // touch decides how the coin is counted: one raw coin and no magnet coin.
        EXPECT_TRUE(run->PullCoin(ColliderOf(*coin), 150, false));
        if (!touchFirst) run->TouchCoin(ColliderOf(*coin));
        // Long enough for the pull to run on, so that a second payment at its end would show up in
        // rawCoins.
        Frames(120);
        EXPECT_EQ(hooks.stats.rawCoins, 1) << (touchFirst ? "touch, then pull" : "pull, then touch");
        EXPECT_EQ(hooks.stats.magnetCoins, 0);
    }
}

TEST_F(CoinTest, APullThatCompletesCollectsTheCoinAndCountsAMagnetCoin) {
    game->SetCurrentSpeed(game->speed.min);
    Coin* coin = SpawnAt(character->transform()->position().z + 40);
    coin->MoveToMagnet(150);
    // The frame limit makes a pull that never ends fail the checks below instead of hanging the
    // test.
    for (int i = 0; i < 600 && coin->IsActive(); ++i)
        Frame();
    EXPECT_FALSE(coin->IsActive());
    EXPECT_EQ(hooks.stats.rawCoins, 1);
    EXPECT_EQ(hooks.stats.magnetCoins, 1);
    // The pull switched the collider off; left that way, the coin could not be touched the next
    // time the pool hands it out.
    EXPECT_TRUE(ColliderOf(*coin).enabled());
}

TEST_F(CoinTest, ResettingTheCoinsEmptiesTheSetAndReturnsEveryInstance) {
    std::vector<engine::Transform*> instances;
    for (int i = 0; i < 5; ++i)
        instances.push_back(SpawnAt(100.0f + 10 * i)->transform()->parent());
    ASSERT_EQ(coins->ActiveCount(), 5u);
    coins->ResetCoins();
    EXPECT_EQ(coins->ActiveCount(), 0u);
    // An empty set is not enough: a coin dropped from the set but still marked in use would never
    // be available to the pool again.
    for (engine::Transform* instance : instances)
        EXPECT_FALSE(Stowage::GetInstanceData(instance)->inUse);
}

TEST_F(CoinTest, TheRunnersFeedbackPlaysOncePerCollectedCoinAtTheCoinsHeight) {
    struct Case {
        const char* name;
        float y;
        bool pull;
        int touches;
        std::vector<float> heights;
    };
    // Each case lists the heights expected, one entry per feedback played. Two touches at 20 must
    // leave a single 20, and the pulled coin is touched before any frame runs, so its height is
    // still the 5 it was spawned at.
    const Case cases[] = {
        {"touched", 8.8f, false, 1, {8.8f}},
        {"touched twice", 20.0f, false, 2, {20.0f}},
        {"touched while its pull flies", 5.0f, true, 1, {5.0f}},
    };
    hooks.InstallPresentation();
    IRunPickups* run = RunPickups::instance();
    ASSERT_NE(run, nullptr);
    for (const Case& c : cases) {
        // The recorded heights pile up across cases, so the list is emptied before each one.
        hooks.presentation.coinFeedbackHeights.clear();
        Coin* coin = SpawnAt(character->transform()->position().z + 400, c.y);
        if (c.pull) run->PullCoin(ColliderOf(*coin), 150, false);
        for (int i = 0; i < c.touches; ++i)
            run->TouchCoin(ColliderOf(*coin));
        Frames(60);
        // Must stop the test on a mismatch, since the loop below indexes the recorded list by the
        // expected count.
        ASSERT_EQ(hooks.presentation.coinFeedbackHeights.size(), c.heights.size()) << c.name;
        for (size_t i = 0; i < c.heights.size(); ++i)
            EXPECT_NEAR(hooks.presentation.coinFeedbackHeights[i], c.heights[i], 1e-4) << c.name;
        coin->Deactivate(false);
    }
    RunPresentation::Remove(RunPresentation::instance());
}

TEST_F(CoinTest, ACoinReachedByAPullAndTheRunnerInOneFrameSoundsOnce) {
    hooks.InstallPresentation();
    game->SetCurrentSpeed(game->speed.min);
    Coin* coin = SpawnAt(character->transform()->position().z + 40);
    coin->MoveToMagnet(150);
    // Stops on the frame in which the pull ends, so the pickup that follows falls into that same
    // frame.
    while (coin->IsActive() && coin->MagnetMovement().Active())
        Frame();
    // The pull has just paid the coin; the runner's trigger reaches it in the same frame.
    coin->Pickup();
    EXPECT_EQ(hooks.presentation.coinFeedbackHeights.size(), 1u);
    EXPECT_EQ(hooks.stats.rawCoins, 1);
    RunPresentation::Remove(RunPresentation::instance());
}

TEST_F(CoinTest, ACoinsModelIsFilledIntoItsPlaceholderOnceAndItsGlowIsDroppedOnLowDevices) {
    struct Case {
        DeviceInfo::PerformanceLevel level;
        bool glow;
    };
    const Case cases[] = {{DeviceInfo::PerformanceLevel::Low, false}, {DeviceInfo::PerformanceLevel::High, true}};
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    DeviceUtility::SetSimulatedDevice(true);
    for (const Case& c : cases) {
        themetest::SetDeviceLevel(c.level);
        Stowage::ResetForTests();
        // The pooled root holds a placeholder; its model is the coin with a glow.
        engine::GameObject* model = CoinTemplate()->transform()->GetChild(0)->gameObject();
        // Detached from its template root, so that the coin itself is the model and ends up
        // directly under the pooled root.
        model->transform()->SetParent(nullptr, false);
        engine::GameObject* glow = engine::GameObject::CreateAsset("Glow");
        glow->transform()->SetParent(model->transform(), false);
        glow->AddComponent<engine::MeshRenderer>();
        glow->AddComponent<Glow>();
        engine::GameObject* root = engine::GameObject::CreateAsset("CoinRoot");
        root->AddComponent<PlaceholderPrefabProvider>()->SetPrefab(model->transform());
        root->AddComponent<Placeholder>();
        root->AddComponent<PlaceholderLifecycle>();
        coins->_coinPrefab = engine::Ref<engine::GameObject>(root);

        Coin* coin = SpawnAt(300);
        ASSERT_NE(coin, nullptr) << "the model carries the coin";
        engine::Transform* instance = coin->transform()->parent();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->childCount(), 1);
        Glow* coinGlow = coin->gameObject()->GetComponentInChildren<Glow>(true);
        // The glow counts as dropped either when the component is gone or when it is there without
        // a renderer.
        EXPECT_EQ(coinGlow && coinGlow->Renderer(), c.glow);
        coin->Pickup();
        Coin* again = SpawnAt(400);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->transform()->parent(), instance) << "the pool hands the same instance back";
        EXPECT_EQ(instance->childCount(), 1) << "its model is not spawned twice";
        again->Deactivate(false);
    }
    // The simulated device and its level are shared by the whole process, so they are undone for
    // the tests that follow.
    DeviceInfo::ResetForTests();
    DeviceUtility::ResetForTests();
}

// A pooled row of coins, as chunks hold them: the row's track object reaches the
// coins' own; a coin switched off waits for a choice of the chunk not made yet.
TEST_F(CoinTest, TheCoinsOfAFreshPooledRowFollowItsActivationWithTheSpinPhasedWhereTheCoinIsPut) {
    for (const bool shown : {true, false}) {
        engine::GameObject* rowTemplate = engine::GameObject::CreateAsset("CoinRow");
        rowTemplate->AddComponent<TrackObject>()->SetPropagateActivationStateToChildren(true);
        engine::GameObject* coinTemplate = CoinTemplate()->transform()->GetChild(0)->gameObject();
        coinTemplate->transform()->SetParent(rowTemplate->transform(), false);
        coinTemplate->AddComponent<PickupRotate>();
        coinTemplate->SetActive(shown);

        engine::Transform* row = Stowage::Spawn(rowTemplate->transform());
        ASSERT_NE(row, nullptr);
        // The search includes inactive objects, as in the second round the coin's object is
        // switched off.
        Coin* coin = row->gameObject()->GetComponentInChildren<Coin>(true);
        ASSERT_NE(coin, nullptr);
        auto* spin = coin->GetComponent<PickupRotate>();
        row->SetPosition({0, 0, 300});
        // The row is at 300, so this offset puts the coin at 307. A spin that read its position
        // before the coin was put back would report 307 instead of 300.
        coin->transform()->SetLocalPosition({0, 0, 7}); // left off its spot by a pull
        row->GetComponent<TrackObject>()->Activate();
        EXPECT_TRUE(coins->IsSpawned(*coin)) << (shown ? "shown" : "switched off");
        EXPECT_TRUE(spin->WillRotate()) << (shown ? "shown" : "switched off");
        EXPECT_NEAR(spin->WorldPosZ(), 300, 1e-4) << "the coin is back on its spot before the spin reads where it is";
        row->GetComponent<TrackObject>()->Deactivate();
        EXPECT_FALSE(coins->IsSpawned(*coin)) << (shown ? "shown" : "switched off");
        EXPECT_FALSE(spin->WillRotate());
    }
}

// The heap behind the manager's pool: what the pool takes from it, counted.
class CountingResource final : public std::pmr::memory_resource {
public:
    // Goes up on each request and never down, so memory taken and freed again between two readings
    // still shows.
    int64_t allocations = 0;

private:
    void* do_allocate(size_t bytes, size_t alignment) override {
        ++allocations;
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* p, size_t bytes, size_t alignment) override {
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    // Equal only to itself, so memory taken here is not treated as interchangeable with another
    // resource's.
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// The manager's pool draws on the default resource of its making.
class CoinRoomTest : public CoinTest {
protected:
    // The swap comes before the base SetUp because the manager is created there, and a pmr
    // container takes the default resource at construction.
    void SetUp() override {
        m_before = std::pmr::set_default_resource(&heap);
        CoinTest::SetUp();
    }
    // The scene is torn down first, while the counting heap is still in place. The old default
    // must then return, because heap dies with the fixture and later code would draw on a
    // destroyed object.
    void TearDown() override {
        CoinTest::TearDown();
        std::pmr::set_default_resource(m_before);
    }
    CountingResource heap;

private:
    std::pmr::memory_resource* m_before = nullptr;
};

// Coins are made ahead (a pool filling, a chunk's rows cloned) and woken later in a
// frame: waking more of them than were ever awake at once takes nothing from the heap.
TEST_F(CoinRoomTest, WakingCoinsMadeAheadTakesNothingFromTheHeap) {
    engine::GameObject* coinTemplate = CoinTemplate();
    // The sizes rise, so each round wakes more coins than any before it; a large round first would
    // leave room that hides a later allocation.
    for (const int made : {1, 63, 64, 65, 300, 1000}) {
        std::vector<Coin*> madeCoins;
        for (int i = 0; i < made; ++i)
            madeCoins.push_back(engine::Instantiate(coinTemplate)->GetComponentInChildren<Coin>(true));
        // Read after the coins are made, so only what waking them takes is counted.
        const int64_t before = heap.allocations;
        for (Coin* coin : madeCoins)
            coin->Activate(false);
        // Guards against a pass in which no coin was woken and so nothing was allocated.
        EXPECT_EQ(coins->ActiveCount(), madeCoins.size()) << made << " coins";
        EXPECT_EQ(heap.allocations - before, 0) << made << " coins woken";
        // Empties the manager's set before the coins are destroyed, so it keeps no pointers to
        // them. These roots were made by Instantiate and not by the pool, so the test destroys
        // them itself.
        coins->ResetCoins();
        for (Coin* coin : madeCoins)
            engine::DestroyImmediate(coin->transform()->parent()->gameObject());
    }
}
