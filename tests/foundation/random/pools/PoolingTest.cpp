/*
 * Checks pooling from single spawns up to balancing spread over frames. A SpawnPool owns one
 * PrefabPool per template, and the static Stowage registers them and runs balancing: creating
 * missing preloaded and spare instances and culling idle surplus within a time budget per frame.
 * Tests configure a pool before it wakes, step frames by hand and advance a test clock inside the
 * creation delegate, so the work done per frame is exact. Stowage is shared by the tests, so it is
 * reset around each one and inside loops that build the same pool again.
 */
#include "foundation/random/pools/PrefabPool.h"
#include "foundation/random/pools/SpawnPool.h"
#include "foundation/random/pools/Stowage.h"

#include "engine/CountedAllocations.h"
#include "engine/loop/Debug.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace VARNOK::Components::Utilities;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

class PoolingTest : public EngineTest {
protected:
    // The reset runs after the base set-up, so a test starts with no registered pools whatever ran
    // before it.
    void SetUp() override {
        EngineTest::SetUp();
        Stowage::ResetForTests();
    }
    // Stowage is reset after the engine shuts down, so changes the shutdown makes to the static
    // registry are wiped as well. The base fixture goes last.
    void TearDown() override {
        engine::Engine::Shutdown();
        Stowage::ResetForTests();
        EngineTest::TearDown();
    }

    // Each call makes a new asset. Pools tell templates apart by Transform, not by name, so two
    // templates called "Coin" are unrelated.
    static Transform* Template(const std::string& name) { return GameObject::CreateAsset(name)->transform(); }

    // A spawn pool configured before it wakes, as one placed in a scene.
    template <class Configure>
    SpawnPool* MakePool(const std::string& objectName, Configure&& configure) {
        GameObject* go = GameObject::Create(objectName);
        // While the object is inactive the pool does not wake, which leaves room to set names,
        // definitions and delegates. Activating it first would register the pool with its defaults
        // and without the definitions added by configure.
        go->SetActive(false);
        SpawnPool* pool = go->AddComponent<SpawnPool>();
        configure(*pool);
        go->SetActive(true);
        return pool;
    }
    SpawnPool* MakePool(const std::string& objectName) {
        return MakePool(objectName, [](SpawnPool&) {});
    }
    // Sets only the template and the preload count. Callers change caps, culling or spares on the
    // returned object before putting it in a group, so the pool sees them when it wakes.
    static std::shared_ptr<PrefabPool> Definition(Transform* prefab, int32_t preload) {
        auto pool = std::make_shared<PrefabPool>(prefab);
        pool->preloadAmount = preload;
        return pool;
    }
    // Runs frames until balancing ends (bounded), returning how many it took.
    int BalanceToEnd(int limit = 100) {
        int frames = 0;
        while (Stowage::Working() && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

} // namespace

TEST_F(PoolingTest, DefaultSpawnPoolIsMadeOnceAndNamedDefault) {
    SpawnPool* pool = Stowage::GetDefaultSpawnPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->name(), "DefaultPool");
    // The pool name is the object name without its "Pool" ending; in the same way "CoinsPool"
    // becomes "Coins" and "FxPool" becomes "Fx".
    EXPECT_EQ(pool->poolName, "Default");
    EXPECT_TRUE(Stowage::Pools.ContainsKey("Default"));
    // A second request finds the registered pool, so the count below stays at 1.
    EXPECT_EQ(Stowage::GetDefaultSpawnPool(), pool);
    EXPECT_EQ(Stowage::Pools.Count(), 1);
}

TEST_F(PoolingTest, SpawningAnUnknownTemplateCreatesItsPoolInTheDefaultSpawnPool) {
    Transform* coin = Template("Coin");
    std::vector<Transform*> instantiated;
    engine::Connection c = Stowage::OnObjectInstantiated.Subscribe([&](Transform* t) { instantiated.push_back(t); });

    Transform* instance = Stowage::Spawn(coin);
    ASSERT_NE(instance, nullptr);
    // The name joins the template name, the clone suffix and a counter padded to three digits.
    EXPECT_EQ(instance->name(), "Coin(Clone)001");
    EXPECT_TRUE(Stowage::PrefabPoolExists(coin));
    EXPECT_EQ(Stowage::GetPrefabPool(coin)->spawnPool, Stowage::GetDefaultSpawnPool());
    EXPECT_EQ(instantiated, std::vector<Transform*>{instance});
    PooledInstanceData* data = Stowage::GetInstanceData(instance);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->inUse);
    EXPECT_EQ(data->instanceId, instance->GetInstanceID());
    EXPECT_EQ(instance->parent(), Stowage::GetDefaultSpawnPool()->group);
}

// The most recently despawned instance comes back first; reuse raises no creation event.
TEST_F(PoolingTest, DespawnedInstancesAreReusedLastInFirstOut) {
    Transform* coin = Template("Coin");
    int created = 0;
    engine::Connection c = Stowage::OnObjectInstantiated.Subscribe([&](Transform*) { ++created; });
    Transform* a = Stowage::Spawn(coin);
    Transform* b = Stowage::Spawn(coin);
    Transform* third = Stowage::Spawn(coin);
    EXPECT_EQ(b->name(), "Coin(Clone)002");
    EXPECT_EQ(third->name(), "Coin(Clone)003");
    // Despawning a and then b leaves b on top of the idle instances, so b is the next one out,
    // followed by a.
    Stowage::Despawn(a);
    Stowage::Despawn(b);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(Stowage::GetInstanceData(a)->inUse);
    EXPECT_EQ(a->parent(), Stowage::GetDefaultSpawnPool()->group);

    EXPECT_EQ(Stowage::Spawn(coin), b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(b->position(), Vector3::zero());
    EXPECT_EQ(Stowage::Spawn(coin), a);
    // Five spawns needed three creations; the last two reused idle instances. The counters below
    // follow creations and peak use, not the number of spawn calls.
    EXPECT_EQ(created, 3);
    PrefabPool* pool = Stowage::GetPrefabPool(coin);
    EXPECT_EQ(pool->totalCount(), 3);
    EXPECT_EQ(pool->maxActive, 3);
    EXPECT_EQ(pool->loadedOnDemand, 3);
}

TEST_F(PoolingTest, InstanceCapsWithAndWithoutRecycling) {
    struct Case {
        bool fifo;
        bool thirdIsFirst; // else the third spawn gives none
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        Transform* prefab = Template(c.fifo ? "Fifo" : "Capped");
        // Asking for the pool of a template not seen before creates that pool, so it can be
        // configured ahead of the first spawn. PrefabPoolExists, by contrast, just looks.
        PrefabPool* pool = Stowage::GetPrefabPool(prefab);
        pool->limitInstances = true;
        pool->limitAmount = 2;
        pool->limitFIFO = c.fifo;
        SpawnPool* owner = pool->spawnPool;
        Transform* first = owner->Spawn(prefab);
        Transform* second = owner->Spawn(prefab);
        Transform* third = owner->Spawn(prefab);
        if (c.thirdIsFirst) {
            // With recycling, a spawn at the cap takes the oldest spawned instance and moves it to
            // the end of the spawned list. Its previous user is still holding the same pointer.
            EXPECT_EQ(third, first);
            EXPECT_TRUE(Stowage::GetInstanceData(first)->inUse);
            EXPECT_EQ(pool->spawned().back().transform.get(), first); // now the newest
        } else {
            // Without recycling the cap yields null, so callers of a capped pool have to check the
            // result.
            EXPECT_EQ(third, nullptr);
        }
        EXPECT_NE(second, nullptr);
        // Both variants stay at two instances: recycling reuses a record and refusal adds none.
        EXPECT_EQ(pool->totalCount(), 2);
    }
}

TEST_F(PoolingTest, BadDespawnsAreLoggedAndIgnored) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("CoinsPool");
    EXPECT_EQ(pool->poolName, "Coins");
    Transform* instance = pool->Spawn(coin);
    pool->Despawn(instance);

    // Capturing starts after the valid despawn, so the three errors counted below come from the
    // three bad calls alone.
    engine::ScopedLogCapture log;
    pool->Despawn(instance);
    EXPECT_TRUE(log->Contains("SpawnPool Coins: Coin(Clone)001 has already been despawned. You cannot despawn "
                              "something more than once!"));
    Transform* stranger = GameObject::Create("Stranger")->transform();
    pool->Despawn(stranger);
    EXPECT_TRUE(log->Contains("SpawnPool Coins: Stranger not found in SpawnPool"));
    Stowage::Despawn(stranger);
    EXPECT_TRUE(log->Contains("Stowage: Unable to despawn 'Stranger'. Instance not in Stowage"));
    EXPECT_EQ(log->Count(engine::LogType::Error), 3u);
    // The second despawn must not file the instance again; a duplicate idle record could later be
    // handed to two users.
    EXPECT_EQ(pool->GetPrefabPool(coin)->totalCount(), 1);
}

TEST_F(PoolingTest, NamesCountFromOneWithAtLeastThreeDigits) {
    Transform* coin = Template("C");
    SpawnPool* pool = MakePool("Pool");
    std::vector<std::string> names;
    // Nothing is despawned, so every spawn creates an instance and advances the counter. Three
    // digits are a minimum width, so the thousandth name has four.
    for (int i = 0; i < 1000; ++i)
        names.push_back(pool->Spawn(coin)->name());
    EXPECT_EQ(names[0], "C(Clone)001");
    EXPECT_EQ(names[9], "C(Clone)010");
    EXPECT_EQ(names[99], "C(Clone)100");
    EXPECT_EQ(names[999], "C(Clone)1000");
}

TEST_F(PoolingTest, SpawnParentsToTheGivenParentOrTheGroup) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("Loose", [](SpawnPool& p) { p.dontReparent = true; });
    Transform* holder = GameObject::Create("Holder")->transform();
    Transform* placed = pool->Spawn(coin, Vector3{1, 2, 3}, Quaternion::identity(), holder);
    EXPECT_EQ(placed->parent(), holder);
    EXPECT_EQ(placed->position(), (Vector3{1, 2, 3}));
    // Without a given parent an instance normally goes under the group; dontReparent turns that
    // off and leaves it at the root. A parent passed in the call applies either way, as the spawn
    // above shows.
    Transform* loose = pool->Spawn(coin);
    EXPECT_EQ(loose->parent(), nullptr); // dontReparent
    pool->Despawn(placed);
    EXPECT_EQ(placed->parent(), pool->group); // despawning always parks under the group
}

// A new instance asked for at the origin takes the group's pose; a reused one goes exactly where asked.
TEST_F(PoolingTest, NewInstancesAtTheOriginTakeTheGroupsPose) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("Pool");
    const Quaternion turned = Quaternion::Euler(Vector3{0, 90, 0});
    pool->group->SetPositionAndRotation(Vector3{5, 0, 0}, turned);

    Transform* atGroup = pool->Spawn(coin);
    EXPECT_EQ(atGroup->position(), (Vector3{5, 0, 0}));
    EXPECT_TRUE(atGroup->rotation() == turned);
    // Position and rotation are replaced separately. The given position is kept, but the identity
    // rotation counts as unset for a new instance, so it takes the group's turn.
    Transform* placed = pool->Spawn(coin, Vector3{1, 2, 3}, Quaternion::identity(), nullptr);
    EXPECT_EQ(placed->position(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(placed->rotation() == turned);

    pool->Despawn(placed);
    // This request also names the origin, but the instance is reused, so it ends up at zero and
    // unturned although the group stands at (5, 0, 0).
    EXPECT_EQ(pool->Spawn(coin), placed);
    EXPECT_EQ(placed->position(), Vector3::zero());
    EXPECT_TRUE(placed->rotation() == Quaternion::identity());
}

TEST_F(PoolingTest, TemplateInitializedOnceBeforeItsFirstInstance) {
    struct Initializer : engine::Behaviour, IPrefabBehaviour {
        void Initialize() override { ++calls; }
        int calls = 0;
    };
    GameObject* asset = GameObject::CreateAsset("Special");
    // This is the component on the template, not on an instance. The count read below therefore
    // shows that the template itself was initialized, once for two spawns.
    auto* init = asset->AddComponent<Initializer>();
    SpawnPool* pool = MakePool("Pool");
    pool->Spawn(asset->transform());
    pool->Spawn(asset->transform());
    EXPECT_EQ(init->calls, 1);
    EXPECT_TRUE(pool->GetPrefabPool(asset->transform())->initialized);
}

TEST_F(PoolingTest, EngineEventsReachReceiversOfTheInstance) {
    struct Listener : engine::Behaviour, IPoolEventReceiver {
        void OnSpawned(SpawnPool& p) override { events.push_back("spawned " + p.poolName); }
        void OnDespawned(SpawnPool& p) override { events.push_back("despawned " + p.poolName); }
        std::vector<std::string> events;
    };
    GameObject* asset = GameObject::CreateAsset("Noisy");
    // Adding the listener to the template gives each instance its own copy with its own event
    // list.
    asset->AddComponent<Listener>();
    SpawnPool* pool = MakePool("FxPool", [](SpawnPool& p) { p.sendEngineEvents = true; });
    Transform* instance = pool->Spawn(asset->transform());
    pool->Despawn(instance);
    pool->Spawn(asset->transform());
    // The second spawn reuses the same instance, so its listener holds the whole history of spawn,
    // despawn and spawn again.
    EXPECT_EQ(instance->GetComponent<Listener>()->events,
              (std::vector<std::string>{"spawned Fx", "despawned Fx", "spawned Fx"}));
}

TEST_F(PoolingTest, ReusingAnInstanceDestroyedBehindThePoolsBackIsReported) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("Pool");
    Transform* instance = pool->Spawn(coin);
    pool->Despawn(instance);
    // Destroying the idle instance directly bypasses the pool, which still holds a record of it.
    // The next spawn meets that record and throws.
    engine::DestroyImmediate(instance->gameObject());
    try {
        pool->Spawn(coin);
        FAIL() << "reuse of a destroyed instance went unnoticed";
    } catch (const MissingReferenceException& e) {
        EXPECT_STREQ(e.what(), "Make sure you didn't delete a despawned instance directly.");
    }
    // The dead record is gone; the next spawn makes a fresh instance.
    PrefabPool* prefabPool = pool->GetPrefabPool(coin);
    // The dead record is dropped before the exception leaves, so the failure happens once and the
    // pool stays usable.
    EXPECT_EQ(prefabPool->totalCount(), 0);
    EXPECT_NE(pool->Spawn(coin), nullptr);
}

TEST_F(PoolingTest, DuplicatesAreRefused) {
    Transform* coin = Template("Coin");
    SpawnPool* first = MakePool("CoinsPool", [&](SpawnPool& p) {
        // A preload of 0 claims the template for this pool without creating an instance, which is
        // all the second half of the test needs.
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 0)}});
    });
    {
        engine::ScopedLogCapture log;
        // The refused pool still exists as a component but is not in the registry. When it is
        // destroyed it must not remove the entry of the pool that owns the name.
        SpawnPool* second = MakePool("CoinsPool");
        EXPECT_TRUE(log->Contains("A pool with the name 'Coins' already exists. This should only happen if a "
                                  "SpawnPool with this name is added to a scene twice."));
        // Destroying the refused copy leaves the registered one alone.
        engine::DestroyImmediate(second->gameObject());
    }
    SpawnPool* registered = nullptr;
    ASSERT_TRUE(Stowage::Pools.TryGetValue("Coins", registered));
    EXPECT_EQ(registered, first);

    try {
        // A template belongs to one spawn pool at most. The lookup by template has a single
        // answer, so a second claim throws and names the current owner.
        MakePool("Other")->CreatePrefabPool(std::make_shared<PrefabPool>(coin));
        FAIL() << "a template was pooled twice";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Prefab 'Coin' is already pooled in  SpawnPool 'Coins'.Prefabs cannot be in more "
                               "than 1 SpawnPool.");
    }
}

TEST_F(PoolingTest, DestroyingASpawnPoolUnregistersItsPoolsAndInstances) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("CoinsPool");
    Transform* kept = pool->Spawn(coin);
    Transform* parked = pool->Spawn(coin);
    pool->Despawn(parked);
    // The Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer could not.
    const engine::Ref<GameObject> keptObject(kept->gameObject());
    engine::Destroy(pool->gameObject());
    // Destroy takes effect at the end of a frame, so the registry is checked after running one.
    Frame();
    EXPECT_FALSE(Stowage::Pools.ContainsKey("Coins"));
    EXPECT_FALSE(Stowage::PrefabPoolExists(coin));
    EXPECT_FALSE(keptObject); // spawned instances go too
}

TEST_F(PoolingTest, ASpawnPoolDestroyedAfterItsTemplateLeavesNoStaleRegistration) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("CoinsPool");
    pool->Spawn(coin);
    const Transform* address = coin; // only compared, never read once destroyed
    // The template is gone before its pool, so the pool has to unregister by the address it kept,
    // without reading the template. An entry left behind could match a later object allocated at
    // the same address.
    engine::DestroyImmediate(coin->gameObject());
    engine::Destroy(pool->gameObject());
    Frame();
    EXPECT_FALSE(Stowage::PrefabPoolExists(address));
}

// ---- Balancing

TEST_F(PoolingTest, BalancingPreloadsWithinTheFrameBudget) {
    Transform* coin = Template("Coin");
    std::vector<int32_t> creationFrames;
    SpawnPool* pool = MakePool("CoinsPool", [&](SpawnPool& p) {
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 10)}});
        // Slow creation: 2 ms of engine clock per instance.
        p.instantiateDelegates = [&](GameObject* prefab, const Vector3& at, const Quaternion& turn) {
            // Time moves only here, so the budget depends on the number of creations and not on
            // the speed of the machine.
            clock.Advance(0.002);
            creationFrames.push_back(engine::Time::frameCount());
            return engine::Instantiate(prefab, at, turn);
        };
    });
    // Nothing exists yet, so all ten preloaded instances are outstanding. Once balancing ends the
    // same call gives 0.
    EXPECT_EQ(pool->GetBalanceOperations(), 10);
    std::vector<float> progress;
    Stowage::BeginBalancing([&](float p) { progress.push_back(p); });
    EXPECT_TRUE(Stowage::Working());
    BalanceToEnd();
    EXPECT_FALSE(Stowage::Working());

    // 5 ms per frame: three creations (6 ms, the last one overrunning) per frame.
    ASSERT_EQ(creationFrames.size(), 10u);
    std::vector<int> perFrame;
    // Turns the list of frame numbers into run lengths: a change of frame starts a new count, a
    // repeat adds to the last one.
    for (size_t i = 0; i < creationFrames.size(); ++i) {
        if (i == 0 || creationFrames[i] != creationFrames[i - 1])
            perFrame.push_back(1);
        else
            ++perFrame.back();
    }
    // The budget is checked after a creation. At 4 ms there is still time, so a third starts and
    // ends at 6 ms, giving 3 + 3 + 3 + 1.
    EXPECT_EQ(perFrame, (std::vector<int>{3, 3, 3, 1}));
    // Progress is reported at the start, whenever the pass yields, and at the end: 0, 3/10, 6/10,
    // 9/10, then 1.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.3f, 0.6f, 0.9f, 1.0f}));
    PrefabPool* prefabPool = pool->GetPrefabPool(coin);
    EXPECT_EQ(prefabPool->despawned().size(), 10u);
    EXPECT_EQ(pool->GetBalanceOperations(), 0);
    EXPECT_EQ(pool->logLevelAdjust, 0);
}

TEST_F(PoolingTest, LargerBudgetTakesFewerFrames) {
    struct Case {
        int32_t budget;
        size_t frames;
    };
    // At 2 ms each, 5 ms allows three creations per frame and so four frames for ten. 12 ms allows
    // six, so two frames, and 50 ms covers all 20 ms of work in one.
    for (const Case& c : {Case{5, 4}, Case{12, 2}, Case{50, 1}}) {
        engine::Engine::Shutdown();
        Stowage::ResetForTests();
        // Set after the reset, so the reset cannot overwrite it, and before the pool wakes, so the
        // whole pass uses it.
        Stowage::BalancingBudgetMS = c.budget;
        Transform* coin = Template("Coin");
        std::vector<int32_t> frames;
        MakePool("Pool", [&](SpawnPool& p) {
            p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 10)}});
            p.instantiateDelegates = [&](GameObject* prefab, const Vector3& at, const Quaternion& turn) {
                clock.Advance(0.002);
                if (frames.empty() || frames.back() != engine::Time::frameCount())
                    frames.push_back(engine::Time::frameCount());
                return engine::Instantiate(prefab, at, turn);
            };
        });
        // No BeginBalancing is needed: waking a pool with missing preloads starts the work,
        // otherwise this loop would end at once.
        BalanceToEnd();
        EXPECT_EQ(frames.size(), c.frames) << c.budget;
    }
}

TEST_F(PoolingTest, CullingDestroysTheMostRecentlyDespawned) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
        auto definition = Definition(coin, 1);
        definition->cullDespawned = true;
        definition->cullAbove = 3;
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {definition}});
    });
    BalanceToEnd();
    PrefabPool* prefabPool = pool->GetPrefabPool(coin);
    std::vector<Transform*> instances;
    // The first spawn takes the one preloaded instance and the other four are created on demand,
    // giving five in total.
    while (static_cast<int32_t>(instances.size()) < 5)
        instances.push_back(pool->Spawn(coin));
    std::vector<engine::Ref<GameObject>> objects;
    for (Transform* t : instances)
        objects.emplace_back(t->gameObject());
    for (Transform* t : instances)
        pool->Despawn(t);
    // Five idle instances against a limit of three leave two to cull.
    EXPECT_EQ(pool->GetBalanceOperations(), 2);
    BalanceToEnd();
    Frame(); // destruction happens at the end of a frame
    EXPECT_EQ(prefabPool->totalCount(), 3);
    // They were despawned in index order, so 3 and 4 were the latest and are culled, while the
    // three idle longest survive.
    EXPECT_TRUE(objects[0] && objects[1] && objects[2]);
    EXPECT_FALSE(objects[3]);
    EXPECT_FALSE(objects[4]);
    EXPECT_FALSE(Stowage::Working());
}

TEST_F(PoolingTest, BeginBalancingMidPassHandsOverToTheNewListener) {
    Transform* coin = Template("Coin");
    MakePool("Pool", [&](SpawnPool& p) {
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 6)}});
        p.instantiateDelegates = [&](GameObject* prefab, const Vector3& at, const Quaternion& turn) {
            clock.Advance(0.002);
            return engine::Instantiate(prefab, at, turn);
        };
    });
    std::vector<float> oldProgress, newProgress;
    // Waking has already requested balancing; this call attaches a listener, which receives 0
    // straight away.
    Stowage::BeginBalancing([&](float p) { oldProgress.push_back(p); });
    Frame(); // the pass starts and yields after three creations
    EXPECT_EQ(oldProgress, (std::vector<float>{0.0f, 0.5f}));

    // The new listener gets its own 0 at once, in the middle of the pass. The old one is not
    // dropped silently: it still receives a closing 1, so code waiting for completion is released.
    Stowage::BeginBalancing([&](float p) { newProgress.push_back(p); });
    EXPECT_EQ(newProgress, std::vector<float>{0.0f});
    BalanceToEnd();
    EXPECT_EQ(oldProgress, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    // The fresh pass counts the three that were still missing: all made in its first frame.
    EXPECT_EQ(newProgress, (std::vector<float>{0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Stowage::GetPrefabPool(coin)->totalCount(), 6);
}

// A culling definition never preloads more than it would cull back to.
TEST_F(PoolingTest, StartUpKeepsACullingPoolsPreloadWithinItsCullLimit) {
    struct Case {
        bool cull;
        int32_t preload;
        int32_t expected;
    };
    for (const Case& c : {Case{true, 10, 4}, Case{false, 10, 10}, Case{true, 3, 3}}) {
        engine::Engine::Shutdown();
        Stowage::ResetForTests();
        Transform* coin = Template("Coin");
        SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
            auto definition = Definition(coin, c.preload);
            definition->cullDespawned = c.cull;
            definition->cullAbove = 4;
            p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {definition}});
        });
        // The definition's own preload amount is lowered on waking, not just the number created.
        // With a limit of 4, a preload of 10 becomes 4 when culling is on and stays 10 when it is
        // off, while 3 is already within the limit.
        EXPECT_EQ(pool->GetPrefabPool(coin)->preloadAmount, c.expected) << c.cull << " " << c.preload;
        BalanceToEnd();
        EXPECT_EQ(pool->GetPrefabPool(coin)->totalCount(), c.expected) << c.cull << " " << c.preload;
    }
}

// Spawn pools are balanced by priority, not by registration order (names are read as
// creation is announced, before the count is appended).
TEST_F(PoolingTest, BalancingServesTheLowerSpawnPriorityFirst) {
    struct Case {
        int32_t first;
        int32_t second;
        std::vector<std::string> order;
    };
    for (const Case& c : {Case{2, 1, {"B(Clone)", "A(Clone)"}}, Case{1, 2, {"A(Clone)", "B(Clone)"}}}) {
        engine::Engine::Shutdown();
        Stowage::ResetForTests();
        std::vector<std::string> made;
        engine::Connection sub =
            Stowage::OnObjectInstantiated.Subscribe([&](Transform* t) { made.push_back(t->name()); });
        Transform* a = Template("A");
        Transform* b = Template("B");
        MakePool("FirstPool", [&](SpawnPool& p) {
            p.spawnPriority = c.first;
            p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(a, 1)}});
        });
        MakePool("SecondPool", [&](SpawnPool& p) {
            p.spawnPriority = c.second;
            p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(b, 1)}});
        });
        // Creation waits for frames, so both pools are registered before the first instance is
        // made and their priorities can be compared.
        BalanceToEnd();
        EXPECT_EQ(made, c.order) << c.first << " " << c.second;
    }
}

// The pool's own messages are logged one level up while balancing works on it.
TEST_F(PoolingTest, LogLevelIsRaisedWhileBalancingWorksOnThePool) {
    Transform* coin = Template("Coin");
    std::vector<int32_t> levels;
    SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 4)}});
        p.instantiateDelegates = [&](GameObject* prefab, const Vector3& at, const Quaternion& turn) {
            // Two creations take 6 ms, so four need two frames. The pass therefore leaves the pool
            // and returns to it, and an adjustment raised again without being lowered would show
            // up as 2.
            clock.Advance(0.003); // over the budget after two
            levels.push_back(p.logLevelAdjust);
            return engine::Instantiate(prefab, at, turn);
        };
    });
    BalanceToEnd();
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(pool->logLevelAdjust, 0);
    // Four spawns use the preloaded instances. The fifth calls the delegate from outside
    // balancing, where the adjustment has to be back at 0.
    for (int i = 0; i < 5; ++i)
        pool->Spawn(coin); // the fifth is made on demand
    ASSERT_EQ(levels.size(), 5u);
    EXPECT_EQ(levels.back(), 0) << "a spawn outside balancing";
}

// A listener belongs to the pass that took it: a later trigger reports nothing to it.
TEST_F(PoolingTest, APassStartedByATriggerHasNoListener) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 2)}});
    });
    std::vector<float> progress;
    Stowage::BeginBalancing([&](float p) { progress.push_back(p); });
    BalanceToEnd();
    // The clock does not move here, so both instances fit in one frame and no report comes between
    // start and end.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
    pool->GetPrefabPool(coin)->preloadAmount = 5;
    // Raising the preload amount does not start work by itself; the trigger does. This pass
    // creates the three missing instances, and the finished listener must stay silent.
    Stowage::TriggerPoolBalancing(pool);
    BalanceToEnd();
    EXPECT_EQ(pool->GetPrefabPool(coin)->totalCount(), 5);
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 1.0f}));
}

// ---- Balancing that must not hang

TEST_F(PoolingTest, DestroyedHostEndsTheWork) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 20)}});
        p.instantiateDelegates = [&](GameObject* prefab, const Vector3& at, const Quaternion& turn) {
            clock.Advance(0.002);
            return engine::Instantiate(prefab, at, turn);
        };
    });
    // One frame creates three of the twenty, so the pass is still under way when its pool is
    // destroyed.
    Frame();
    ASSERT_TRUE(Stowage::Working());
    engine::Destroy(pool->gameObject());
    Frame();
    // If Working stayed true for a pool that no longer exists, a caller looping on it would never
    // get out.
    EXPECT_FALSE(Stowage::Working());
}

TEST_F(PoolingTest, CullingPoolWithNothingIdleDoesNotKeepBalancingAlive) {
    Transform* coin = Template("Coin");
    SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
        auto definition = Definition(coin, 0);
        definition->cullDespawned = true;
        definition->cullAbove = 1;
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {definition}});
    });
    for (int i = 0; i < 3; ++i)
        pool->Spawn(coin); // all in use: nothing to cull
    Stowage::TriggerPoolBalancing(pool);
    // Three instances exceed the limit of 1, but culling can take only idle ones. A pass that
    // waited for the surplus to vanish would run until something was despawned.
    EXPECT_LE(BalanceToEnd(), 2);
    EXPECT_FALSE(Stowage::Working());

    // A despawn into it brings balancing back, and it culls then.
    Transform* extra = pool->Spawn(coin);
    // With this fourth instance idle, one can be culled. The total goes back to 3, not down to 1,
    // because the others are in use.
    pool->Despawn(extra);
    EXPECT_TRUE(Stowage::Working());
    BalanceToEnd();
    EXPECT_EQ(pool->GetPrefabPool(coin)->totalCount(), 3);
}

TEST_F(PoolingTest, PreloadStopsWhenNothingCanBeCreatedAndStaysWithinTheCap) {
    Transform* coin = Template("Coin");
    Transform* capped = Template("Capped");
    engine::ScopedLogCapture log;
    SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
        auto limited = Definition(capped, 5);
        limited->limitInstances = true;
        limited->limitAmount = 2;
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {Definition(coin, 4), limited}});
        // The explicit return type is needed: one branch returns nullptr and the other a
        // GameObject pointer, from which the lambda's type could not be deduced.
        p.instantiateDelegates = [&](GameObject* prefab, const Vector3& at, const Quaternion& turn) -> GameObject* {
            if (prefab == coin->gameObject()) return nullptr; // this template cannot be made
            return engine::Instantiate(prefab, at, turn);
        };
    });
    // The preload of 5 is counted only up to its cap of 2. The four instances that will fail are
    // included, since failure shows only when creation is tried.
    EXPECT_EQ(pool->GetBalanceOperations(), 4 + 2);
    // A failed creation leaves the outstanding number unchanged, so the pass has to give up on
    // that template instead of trying until the count reaches zero. The other definition is still
    // served.
    EXPECT_LE(BalanceToEnd(), 3);
    EXPECT_FALSE(Stowage::Working());
    EXPECT_EQ(pool->GetPrefabPool(coin)->totalCount(), 0);
    EXPECT_EQ(pool->GetPrefabPool(capped)->totalCount(), 2);
    EXPECT_TRUE(log->Contains("no instance of Coin could be created"));
}

namespace {

// Draws from the engine's source as it wakes, or, made as a spare, when first handed out.
struct Drawer : engine::Behaviour, ISpareReceiver {
    void Awake() override {
        // Whether a spare is being made is read during Awake. A spare skips its draw there, so
        // creating it early does not advance the shared random source.
        madeAsSpare = PrefabPool::MakingSpare();
        if (!madeAsSpare) value = engine::Random::Range(0, 1000000);
    }
    void OnSpareFirstSpawned() override {
        ++told;
        value = engine::Random::Range(0, 1000000);
    }
    bool madeAsSpare = false;
    int told = 0;
    // Lies outside the drawn range, which starts at 0, so it marks an instance that has not drawn
    // yet.
    int32_t value = -1;
};

} // namespace

// Spares wait behind every other idle instance; each is told once, when first handed out.
TEST_F(PoolingTest, SparesAreHandedOutOnlyWhenNoOtherInstanceIsIdle) {
    GameObject* asset = GameObject::CreateAsset("Board");
    asset->AddComponent<Drawer>();
    Transform* board = asset->transform();
    SpawnPool* pool = MakePool("Pool", [&](SpawnPool& p) {
        auto definition = Definition(board, 1);
        definition->spareAmount = 2;
        p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {definition}});
    });
    // One preloaded instance plus two spares makes three creations, and all three sit idle
    // afterwards.
    EXPECT_EQ(pool->GetBalanceOperations(), 3);
    BalanceToEnd();
    PrefabPool* prefabPool = pool->GetPrefabPool(board);
    ASSERT_EQ(prefabPool->despawned().size(), 3u);
    auto drawer = [](Transform* t) { return t->GetComponent<Drawer>(); };

    Transform* first = pool->Spawn(board);
    EXPECT_EQ(first->name(), "Board(Clone)001");
    EXPECT_FALSE(drawer(first)->madeAsSpare);
    pool->Despawn(first);
    EXPECT_EQ(pool->Spawn(board), first) << "the used instance again, not a spare";
    Transform* second = nullptr;
    {
        // The scope covers the spawn alone. The names and messages below may allocate strings, so
        // they stay outside, and the result is declared before the block to remain usable after
        // it.
        const enginetest::AllocationScope scope;
        second = pool->Spawn(board);
        EXPECT_EQ(scope.Made(), 0) << "a spare's first hand-out takes nothing from the heap";
    }
    EXPECT_EQ(second->name(), "Board(Clone)002") << "spares in the order made";
    EXPECT_TRUE(drawer(second)->madeAsSpare);
    EXPECT_EQ(drawer(second)->told, 1);
    pool->Despawn(second);
    // Once handed out, a spare returns as an ordinary idle instance. It is therefore chosen ahead
    // of the remaining spare and is not told again.
    EXPECT_EQ(pool->Spawn(board), second);
    EXPECT_EQ(drawer(second)->told, 1) << "told only the first time";
    Transform* third = pool->Spawn(board);
    EXPECT_EQ(drawer(third)->told, 1);
    EXPECT_EQ(prefabPool->loadedOnDemand, 0);
    // The preloaded instance and both spares are now in use, so this is the first spawn that has
    // to create one.
    pool->Spawn(board);
    EXPECT_EQ(prefabPool->loadedOnDemand, 1) << "past the spares, made on demand";
}

// A pool with spares takes from the engine's source what one that makes its instances on
// demand takes, at the same moments: a seeded game draws the same.
TEST_F(PoolingTest, SparesDrawWhereInstancesMadeOnDemandWould) {
    // Plays the same sequence from the same seed, changing only the number of spares. The engine
    // is not shut down between runs, so the spare count in the pool name keeps the names apart.
    auto play = [this](int32_t spares) {
        Stowage::ResetForTests();
        engine::Random::InitState(11);
        GameObject* asset = GameObject::CreateAsset("Board");
        asset->AddComponent<Drawer>();
        Transform* board = asset->transform();
        SpawnPool* pool = MakePool("Pool" + std::to_string(spares), [&](SpawnPool& p) {
            auto definition = Definition(board, 1);
            definition->spareAmount = spares;
            p._prefabPoolGroups.push_back(PrefabPoolGroup{false, "g", {definition}});
        });
        BalanceToEnd();
        std::vector<int32_t> seen;
        auto spawn = [&] {
            Transform* t = pool->Spawn(board);
            seen.push_back(t->GetComponent<Drawer>()->value);
            // Drawing once more after each spawn exposes a shift: one draw too many or too few
            // inside the spawn changes this number and those after it.
            seen.push_back(engine::Random::Range(0, 1000000)); // the game's next draw
            return t;
        };
        // After the preloaded first instance, two of the spawns reuse what was just despawned and
        // draw nothing. The other four need an instance not used before, so two spares cover half
        // of them and six cover them all.
        Transform* a = spawn();
        Transform* b = spawn();
        pool->Despawn(a);
        spawn();
        spawn();
        pool->Despawn(b);
        spawn();
        spawn();
        spawn();
        return seen;
    };
    // The run without spares is the reference. The others must match all 14 numbers, two for each
    // of the seven spawns.
    const std::vector<int32_t> onDemand = play(0);
    EXPECT_EQ(play(2), onDemand);
    EXPECT_EQ(play(6), onDemand);
}
