/*
 * Checks how a manager's Instance is resolved: from the current instance, from a scene search, by
 * building a hidden object or by copying a template, and which copy survives when two exist. The
 * test managers count their initialisations, because each route must initialise a manager exactly
 * once. Instances and the registry of managers are shared static state, so tests that need a fresh
 * start between cases shut the engine down. Destroyed objects are marked at once but vanish at the
 * end of the frame, and many checks depend on which side of that moment they run.
 */
#include "foundation/scheduling/singletons/SingletonBehaviour.h"

#include "engine/loop/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "foundation/logging/BuiltInLogSettings.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace VARNOK::Components::Utilities;
using engine::GameObject;
using engine::HideFlags;

namespace sb_test {

class Manager : public SingletonBehaviour<Manager> {
public:
    int subclassInits = 0;
    // Holds what Instance returned from inside the hook, to show that the manager was already
    // published at that point.
    Manager* instanceSeenInSubclassInitialize = nullptr;
    void SubclassInitialize() override {
        ++subclassInits;
        instanceSeenInSubclassInitialize = Instance();
    }
};

// Inherits the base made for Manager, so it shares Manager's instance and the duplicate rule
// instead of having its own.
class SpecialManager : public Manager {};

// Does not initialise itself when created, so several can wait unregistered in a scene.
class LazyManager : public SingletonBehaviour<LazyManager> {
public:
    int subclassInits = 0;
    // The empty override replaces the base's wake-up step, which leaves initialisation to Instance
    // or to a direct BaseInitialization call.
    void Awake() override {}
    void SubclassInitialize() override { ++subclassInits; }
};

// No test registers a template under this path, so asking for the instance follows the failing
// route.
class PathManager : public SingletonBehaviour<PathManager> {
public:
    static void DescribeType(TypeBuilder<PathManager>& t) {
        t.Attribute(PrefabPathAttribute("Prefabs/Managers/PathManager"));
    }
};

// Made from a template whose manager sits on a child object.
class TemplateManager : public SingletonBehaviour<TemplateManager> {
public:
    int subclassInits = 0;
    void SubclassInitialize() override { ++subclassInits; }
    static void DescribeType(TypeBuilder<TemplateManager>& t) {
        // The extension is there on purpose: loading has to strip it, with a warning, before the
        // template registered without it can be found.
        t.Attribute(PrefabPathAttribute("Prefabs/Managers/TemplateManager.PREFAB"));
    }
};

// A template path whose template holds no such manager.
class EmptyTemplateManager : public SingletonBehaviour<EmptyTemplateManager> {
public:
    static void DescribeType(TypeBuilder<EmptyTemplateManager>& t) {
        t.Attribute(PrefabPathAttribute("Prefabs/Managers/Empty"));
    }
};

// Reads another manager's Instance while the engine creates the components of its object.
class EarlyReader : public engine::Behaviour {
public:
    LazyManager* seen = nullptr;
    void Awake() override { seen = LazyManager::Instance(); }
};

} // namespace sb_test

using namespace sb_test;

namespace {

// The two kinds differ in their hide flags alone, and those flags are what the duplicate rule and
// the scene search look at.
enum class Made { Saved, Runtime };

class SingletonBehaviourTest : public EngineTest {
protected:
    void TearDown() override {
        // The log settings are shared by all tests, so a level left behind would make later ones
        // log more. Erasing an absent entry does nothing.
        BuiltInLogSettings::Get()->Categories.erase("Utilities");
        EngineTest::TearDown();
    }

    // A copy saved with the scene, or one made at run time (hidden, never saved), as
    // the engine would create it: the flags are set before the component wakes.
    template <class T>
    static T* Make(Made made, const char* name = "copy") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        if (made == Made::Runtime) go->SetHideFlags(HideFlags::HideAndDontSave);
        T* component = go->AddComponent<T>();
        go->SetActive(true);
        return component;
    }
    static Manager* MakeCopy(Made made, const char* name) { return Make<Manager>(made, name); }
    static void SetVerbosity(int32_t level) {
        LogCategorySettings entry;
        entry.categoryText = "Utilities";
        entry.logLevel = level;
        // Replaces an existing entry, so a test may change the level more than once.
        BuiltInLogSettings::Get()->Categories.insert_or_assign(std::string("Utilities"), entry);
    }

    engine::ScopedLogCapture log;
};

// The newer copy wins in three of the four pairings. Only a run-time copy arriving after a saved
// one loses, so an object placed in a scene is never displaced by one made from code.
TEST_F(SingletonBehaviourTest, TheDuplicateRuleKeepsTheNewerCopyUnlessASavedOneWouldLoseToARuntimeOne) {
    struct Case {
        const char* name;
        Made older;
        Made newer;
        bool newerSurvives;
    };
    const Case cases[] = {
        {"runtime then saved", Made::Runtime, Made::Saved, true},
        {"saved then runtime", Made::Saved, Made::Runtime, false},
        {"saved then saved", Made::Saved, Made::Saved, true},
        {"runtime then runtime", Made::Runtime, Made::Runtime, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the managers of the previous case; otherwise its survivor would be the older copy
        // here.
        engine::Engine::Shutdown();
        // A run-time copy is what Instance makes when there is none.
        Manager* older = c.older == Made::Runtime ? Manager::Instance() : MakeCopy(Made::Saved, "older");
        ASSERT_NE(older, nullptr);
        EXPECT_EQ(older->IsSavedInHierarchy(), c.older == Made::Saved);
        EXPECT_EQ(Manager::Instance(), older);

        Manager* newer = MakeCopy(c.newer, "newer");
        Manager* survivor = c.newerSurvives ? newer : older;
        Manager* loser = c.newerSurvives ? older : newer;
        EXPECT_EQ(Manager::Instance(), survivor);
        // The mark is set as soon as the newer copy wakes, without waiting for a frame.
        EXPECT_TRUE(loser->IsDestroyed());
        EXPECT_FALSE(survivor->IsDestroyed());
        // The one-time hook also ran on the copy the rule destroyed, which is gone only
        // at the end of the frame.
        EXPECT_EQ(newer->subclassInits, 1);
        EXPECT_EQ(older->subclassInits, 1);
        // Follows the loser across the frame: the object still exists before it, which is also why
        // the counters above could be read, and is gone after it.
        engine::Ref<Manager> loserRef(loser);
        EXPECT_TRUE(loserRef);
        Frame();
        EXPECT_FALSE(loserRef);
        EXPECT_EQ(Manager::Instance(), survivor);
        // The loser has to leave the registry as well, not just lose its place as the instance.
        EXPECT_EQ(SingletonBehaviourManager::Instance().GetSingletonCount<Manager>(), 1);
        EXPECT_EQ(SingletonBehaviourManager::Instance().FindSingleton<Manager>(), survivor);
    }
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u);
}

// The hook calls Instance itself. The manager must therefore be published before the hook runs, or
// the nested call would find none and start building another.
TEST_F(SingletonBehaviourTest, InstanceBuildsAHiddenManagerOnceAndSeesItselfInsideSubclassInitialize) {
    Manager* manager = Manager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "Manager");
    EXPECT_FALSE(manager->IsSavedInHierarchy());
    EXPECT_EQ(static_cast<uint32_t>(manager->gameObject()->hideFlags()), 61u);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->subclassInits, 1);
    EXPECT_EQ(manager->instanceSeenInSubclassInitialize, manager);
    EXPECT_EQ(manager->gameObject()->scene()->name(), "DontDestroyOnLoad");

    // Every further way of asking returns the same object, and the counter stays at 1 because none
    // of them initialises it again.
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(Manager::Instantiate(), manager);
    EXPECT_EQ(manager->GetInstance(), manager);
    EXPECT_TRUE(Manager::IsInstantiated());
    EXPECT_EQ(manager->subclassInits, 1);
}

// Covers both states of a destroyed manager: marked but still present, and really gone. Neither
// may count as the live instance, or the setter would refuse the replacement.
TEST_F(SingletonBehaviourTest, ADestroyedManagerResolvesAgainWithoutTheSetterThrowing) {
    for (bool waitForEndOfFrame : {false, true}) {
        SCOPED_TRACE(waitForEndOfFrame ? "after the frame" : "in the same frame");
        Manager* first = Manager::Instance();
        // The id is copied now, since the first manager can't be read after the frame has run.
        const int32_t firstId = first->GetInstanceID();
        engine::Destroy(first->gameObject());
        if (waitForEndOfFrame) Frame();
        Manager* second = Manager::Instance();
        ASSERT_NE(second, nullptr);
        EXPECT_NE(second->GetInstanceID(), firstId);
        EXPECT_EQ(second->subclassInits, 1);
        EXPECT_EQ(Manager::Instance(), second);
        Frame();
        EXPECT_EQ(SingletonBehaviourManager::Instance().GetSingletonCount<Manager>(), 1);
        // Leaves no manager behind, so the second round also starts by building one.
        engine::Destroy(second->gameObject());
        Frame();
    }
}

// Both copies count as saved, so the newer one from the loaded scene wins. The kept copy sits in
// the persistent scene and is still there when the load brings in its rival, so the rule really
// has to decide.
TEST_F(SingletonBehaviourTest, AKeptManagerGivesWayToTheCopySavedInANewlyLoadedScene) {
    engine::SceneManager::RegisterScene(
        "Level", [](engine::Scene&) { GameObject::Create("Level manager")->AddComponent<Manager>(); });
    Manager* kept = MakeCopy(Made::Saved, "kept");
    EXPECT_EQ(kept->gameObject()->scene()->name(), "DontDestroyOnLoad");
    engine::SceneManager::LoadScene("Level");
    Frame();
    Manager* fromScene = Manager::Instance();
    ASSERT_NE(fromScene, nullptr);
    EXPECT_NE(fromScene, kept);
    EXPECT_EQ(fromScene->gameObject()->name(), "Level manager");
    EXPECT_EQ(SingletonBehaviourManager::Instance().FindSingleton<Manager>(), fromScene);
    Frame();
    EXPECT_EQ(SingletonBehaviourManager::Instance().GetSingletonCount<Manager>(), 1);
}

// The search starts with the first copy and moves to the first saved one after it. With the first
// and third saved the result is 2, so being saved does not help the first copy; with the second
// and third saved it is 1, so the search stops at the first match. If no later copy is saved, the
// first is kept.
TEST_F(SingletonBehaviourTest, ASceneSearchPrefersALaterSavedCopyAndFallsBackToTheFirst) {
    struct Case {
        const char* name;
        Made copies[3];
        int expected;
    };
    const Case cases[] = {
        {"only the first saved", {Made::Saved, Made::Runtime, Made::Runtime}, 0},
        {"first and third saved", {Made::Saved, Made::Runtime, Made::Saved}, 2},
        {"none saved", {Made::Runtime, Made::Runtime, Made::Runtime}, 0},
        {"second and third saved", {Made::Runtime, Made::Saved, Made::Saved}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Shutdown();
        LazyManager* copies[3];
        for (int i = 0; i < 3; ++i)
            copies[i] = Make<LazyManager>(c.copies[i]);
        // No copy has registered itself, so this answer comes from the scene and not from the
        // registry.
        EXPECT_TRUE(LazyManager::IsInstantiated());
        LazyManager* chosen = LazyManager::Instance();
        EXPECT_EQ(chosen, copies[c.expected]);
        EXPECT_EQ(chosen->subclassInits, 1);
    }
}

// A template belongs to no scene and must not be found, while a copy of it must. The second round
// shows that a destroyed copy leaves nothing behind that would hide or replace the next one.
TEST_F(SingletonBehaviourTest, TheSceneSearchFindsCopiesMadeFromATemplateAndNoneOnceTheyAreGone) {
    EXPECT_FALSE(LazyManager::IsInstantiated());
    GameObject* asset = GameObject::CreateAsset("template");
    asset->AddComponent<LazyManager>();
    EXPECT_FALSE(LazyManager::IsInstantiated()) << "a template is in no scene";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* copy = engine::Instantiate(asset);
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(LazyManager::IsInstantiated());
        EXPECT_EQ(LazyManager::Instance(), copy->GetComponent<LazyManager>());
        engine::DestroyImmediate(copy);
        EXPECT_FALSE(LazyManager::IsInstantiated());
    }
    engine::DestroyImmediate(asset);
    GameObject* later = GameObject::Create("later");
    // An inactive object is skipped by the search and found as soon as it is switched on, without
    // being added again.
    later->SetActive(false);
    auto* added = later->AddComponent<LazyManager>();
    EXPECT_FALSE(LazyManager::IsInstantiated()) << "inactive";
    later->SetActive(true);
    EXPECT_TRUE(LazyManager::IsInstantiated());
    EXPECT_EQ(LazyManager::Instance(), added);
}

TEST_F(SingletonBehaviourTest, InstanceReadBeforeTheManagerWakesInitialisesItOnce) {
    GameObject* go = GameObject::Create("scene object");
    go->SetActive(false);
    // Added ahead of the manager, so it asks for the instance while the object is still being
    // woken. The search must find the manager sitting beside it rather than build a new one.
    auto* reader = go->AddComponent<EarlyReader>();
    auto* manager = go->AddComponent<LazyManager>();
    go->SetActive(true);
    EXPECT_EQ(reader->seen, manager);
    EXPECT_TRUE(manager->IsInitialized());
    // Initialising again by hand must do nothing: the counter stays at 1.
    manager->BaseInitialization();
    EXPECT_EQ(manager->subclassInits, 1);
    EXPECT_EQ(SingletonBehaviourManager::Instance().FindSingleton<LazyManager>(), manager);
}

TEST_F(SingletonBehaviourTest, TheSetterRefusesASecondLiveInstance) {
    Manager* manager = Manager::Instance();
    GameObject* go = GameObject::Create("other");
    // Kept inactive so that the copy does not wake. Awake, it would be settled by the duplicate
    // rule and never reach the setter as a second live instance.
    go->SetActive(false);
    Manager* other = go->AddComponent<Manager>();
    try {
        Manager::SetInstance(other);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Attempting to set the Manager.Instance it has already been set.");
    }
    // Setting the instance that is already set is allowed; only a different live one throws.
    Manager::SetInstance(manager);
    EXPECT_EQ(Manager::Instance(), manager);
    // Null clears the instance but not the registry entry, so the next Instance call comes back to
    // the same manager and builds no second one.
    Manager::SetInstance(nullptr);
    EXPECT_EQ(SingletonBehaviourManager::Instance().FindSingleton<Manager>(), manager) << "none leaves the registry";
    EXPECT_EQ(Manager::Instance(), manager);
}

// A declared path is binding: when its template can't be loaded, Instance returns null instead of
// building a bare object. Two errors are logged, one by the loading step and one by Instance,
// which names the type and the path.
TEST_F(SingletonBehaviourTest, AMissingTemplateIsLoggedAndInstanceGivesNone) {
    EXPECT_TRUE(PathManager::HasPrefabPathAttribute());
    EXPECT_EQ(PathManager::GetPrefabPathAttribute()->Path(), "Prefabs/Managers/PathManager");
    EXPECT_FALSE(Manager::HasPrefabPathAttribute());
    EXPECT_FALSE(Manager::HasExecuteInEditModeAttribute());
    EXPECT_EQ(PathManager::Instance(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "Singleon.InstantiateFromPath(Prefabs/Managers/PathManager) Path is not valid."));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Singleton<sb_test.PathManager>.Instance - Prefab not found: "
                                                      "'sb_test.PathManager' looking for "
                                                      "'Prefabs/Managers/PathManager'"));
}

TEST_F(SingletonBehaviourTest, ATemplatePathIsCorrectedLoadedAndItsCopyBecomesAHiddenInstance) {
    engine::Resources::RegisterTemplate("Prefabs/Managers/TemplateManager", [](GameObject& root) {
        // Built as an asset too, so the template's child is in no scene and can't be taken for a
        // live manager.
        GameObject* child = GameObject::CreateAsset("Logic");
        child->transform()->SetParent(root.transform());
        child->AddComponent<TemplateManager>();
    });
    engine::Resources::RegisterTemplate("Prefabs/Managers/Empty", [](GameObject&) {});

    TemplateManager* manager = TemplateManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "Logic");
    // The manager is the child, not the root of the copy, so code that needs the whole copy has to
    // go up through the parent.
    EXPECT_EQ(manager->transform()->parent()->gameObject()->name(), "TemplateManager(Clone)");
    EXPECT_FALSE(manager->IsSavedInHierarchy());
    EXPECT_EQ(manager->subclassInits, 1);
    EXPECT_EQ(TemplateManager::Instance(), manager);
    EXPECT_TRUE(log->Contains(engine::LogType::Warning,
                              "Singleon.InstantiateFromPath(Prefabs/Managers/TemplateManager.PREFAB) The path of "
                              "'Prefabs/Managers/TemplateManager.PREFAB' has been automatically corrected to path "
                              "'Prefabs/Managers/TemplateManager'"));
    // Once the path has been read, the text names it.
    EXPECT_EQ(manager->ToString(), "[TemplateManager (ID=" + std::to_string(manager->ID()) +
                                       ", IsSavedInHierarchy=False, Path=Prefabs/Managers/TemplateManager.PREFAB)]");

    // InstantiateFromPath finds the manager among the copy's descendants.
    TemplateManager* second = TemplateManager::InstantiateFromPath("Prefabs/Managers/TemplateManager");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, manager);

    log->Clear();
    // The template loads and is copied, but holds no such manager. That gives null with its own
    // error text, distinct from the one for a missing template.
    EXPECT_EQ(EmptyTemplateManager::Instance(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Singleton<sb_test.EmptyTemplateManager>.Instance - Instantiated "
                                                      "prefab 'Prefabs/Managers/Empty' but didn't get any "
                                                      "'sb_test.EmptyTemplateManager'"));
    EXPECT_EQ(EmptyTemplateManager::InstantiateFromPath("Prefabs/Managers/Empty"), nullptr);
    engine::Resources::UnregisterTemplate("Prefabs/Managers/TemplateManager");
    engine::Resources::UnregisterTemplate("Prefabs/Managers/Empty");
}

// A manager counts as made at run time only if all bits of 61 are set: 63 has them, while 60 lacks
// the lowest and counts as saved. Setting saved to true clears just those bits, so 63 becomes 2
// and 52 becomes 0. Setting it to false writes 61 outright; starting from 2, merely adding the
// bits would give 63.
TEST_F(SingletonBehaviourTest, SavedInHierarchyReadsAndWritesTheRuntimeFlagBits) {
    struct Case {
        uint32_t flags;
        bool saved;
        uint32_t afterSetTrue;
    };
    const Case cases[] = {
        {0, true, 0}, {61, false, 0}, {63, false, 2}, {60, true, 0}, {2, true, 2}, {52, true, 0},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("flags");
        // Stays inactive throughout, so the managers of the six rows never wake and don't destroy
        // one another.
        go->SetActive(false);
        Manager* m = go->AddComponent<Manager>();
        go->SetHideFlags(static_cast<HideFlags>(c.flags));
        EXPECT_EQ(m->IsSavedInHierarchy(), c.saved) << c.flags;
        m->SetIsSavedInHierarchy(true);
        EXPECT_EQ(static_cast<uint32_t>(go->hideFlags()), c.afterSetTrue) << c.flags;
        m->SetIsSavedInHierarchy(false);
        EXPECT_EQ(static_cast<uint32_t>(go->hideFlags()), 61u) << c.flags;
    }
}

TEST_F(SingletonBehaviourTest, TextFormsAndEquality) {
    Manager* manager = Manager::Instance();
    // The id is that of the transform, not of the component, and the text and the hash are both
    // built on it.
    const int32_t id = manager->transform()->GetInstanceID();
    EXPECT_EQ(manager->ID(), id);
    EXPECT_EQ(manager->ToString(), "[Manager (ID=" + std::to_string(id) + ", IsSavedInHierarchy=False)]");
    EXPECT_EQ(manager->GetHashCode(), std::hash<int32_t>{}(id));
    EXPECT_TRUE(manager->Equals(manager));
    EXPECT_FALSE(manager->Equals(nullptr));

    GameObject* go = GameObject::Create("special");
    go->SetActive(false);
    SpecialManager* special = go->AddComponent<SpecialManager>();
    // The text uses the object's real type, although the shared base was made for Manager. A copy
    // with no flags set reads as saved.
    EXPECT_EQ(special->ToString(),
              "[SpecialManager (ID=" + std::to_string(special->ID()) + ", IsSavedInHierarchy=True)]");
    EXPECT_FALSE(manager->Equals(special));

    engine::Destroy(manager->gameObject());
    EXPECT_EQ(manager->ToString(), "[Manager (IsDestroyed=False)]");
    // Once destruction has been asked for, a manager no longer equals even itself, although its
    // object stays until the frame ends.
    EXPECT_FALSE(manager->Equals(manager));
}

TEST_F(SingletonBehaviourTest, RegistryLooksUpByObjectExactTypeAndSubclass) {
    auto& registry = SingletonBehaviourManager::Instance();
    Manager* manager = Manager::Instance();
    // Registered by hand: a subclass shares Manager's instance, so it would otherwise
    // replace it.
    GameObject* go = GameObject::Create("special");
    // Inactive, so it reaches the registry only through the call below.
    go->SetActive(false);
    SpecialManager* special = go->AddComponent<SpecialManager>();
    registry.RegisterSingleton(special);

    EXPECT_EQ(registry.FindSingleton(go), special);
    EXPECT_TRUE(registry.HasSingleton(manager->gameObject()));
    EXPECT_FALSE(registry.HasSingleton(GameObject::Create("plain")));
    EXPECT_EQ(registry.FindSingleton<Manager>(), manager) << "exact type only";
    EXPECT_EQ(registry.FindSingleton<SpecialManager>(), special);
    // Counting includes subclasses while finding does not: Manager counts 2, itself and the
    // special one, but FindSingleton returns the exact type.
    EXPECT_EQ(registry.GetSingletonCount<Manager>(), 2);
    EXPECT_EQ(registry.GetSingletonCount<SpecialManager>(), 1);
    EXPECT_FALSE(registry.HasSingleton<LazyManager>());
    // Uniqueness goes by exact type as well, so the registered subclass does not spoil it.
    EXPECT_TRUE(registry.IsSingletonUniqueByType(manager));
    registry.Singletons.emplace_back(manager);
    EXPECT_TRUE(registry.IsSingletonUniqueByType(manager)) << "the same object twice is no other entry";
    GameObject* otherGo = GameObject::Create("other");
    otherGo->SetActive(false);
    Manager* other = otherGo->AddComponent<Manager>();
    registry.RegisterSingleton(other);
    // A different object of the same type does spoil it, unlike the repeated entry above.
    EXPECT_FALSE(registry.IsSingletonUniqueByType(manager));
    registry.UnregisterSingleton(other);
    // Removes one entry, not every mention. The list was manager, special, manager, so special and
    // manager remain, and the manager is still found at the end.
    registry.UnregisterSingleton(manager);
    EXPECT_TRUE(registry.IsSingletonUniqueByType(manager));
    const int32_t before = registry.GetSingletonCount();
    // Null is ignored here, whereas registering null throws.
    registry.UnregisterSingleton(nullptr);
    EXPECT_EQ(registry.GetSingletonCount(), before);

    // An entry whose object is being destroyed is purged lazily, with a warning.
    registry.Singletons.emplace_back(special);
    engine::Destroy(go);
    // Counting does not purge: both entries of the marked object are still included.
    EXPECT_EQ(registry.GetSingletonCount<SpecialManager>(), 2);
    // The reported positions 2 and 0 are those of the untouched list. Removing from the front
    // would have shifted the later entry to 1 before it was reached.
    registry.RemoveAnyNullOrMissing();
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Singletons.Remove at 2 because its null"));
    EXPECT_TRUE(log->Contains(engine::LogType::Warning, "Singletons.Remove at 0 because its null"));
    EXPECT_EQ(registry.GetSingletonCount<SpecialManager>(), 0);
    EXPECT_EQ(registry.FindSingleton<Manager>(), manager);
    EXPECT_THROW(registry.RegisterSingleton(nullptr), std::runtime_error);
    // An object already marked as destroyed is refused in the same way as null.
    EXPECT_THROW(registry.RegisterSingleton(special), std::runtime_error);
}

// Without a level set for the category, building a manager logs nothing at normal level, yet the
// listing asked for explicitly still appears.
TEST_F(SingletonBehaviourTest, OnlyLevelZeroListingWarningsAndErrorsShowWithoutVerbosity) {
    Manager* manager = Manager::Instance();
    EXPECT_EQ(log->Count(engine::LogType::Log), 0u);
    SingletonBehaviourManager::Instance().LogSingletons();
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "LogSingletons() Count:"));
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "\t" + manager->ToString()));
    log->Clear();

    // The existing manager has to go first, or Instance would just retrieve it and the messages
    // about building one would never be logged.
    engine::Destroy(manager->gameObject());
    Frame();
    // Level 2 lets messages up to that level through and holds back those of level 3.
    SetVerbosity(2);
    Manager* next = Manager::Instance();
    EXPECT_TRUE(log->Contains(engine::LogType::Log,
                              "Singleton<sb_test.Manager>.Instance - invoked Construct to get an instance"));
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "Singleton<sb_test.Manager>.Instance - Assigned from code"));
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "CheckInstance() Before."));
    EXPECT_FALSE(log->Contains("Start of... Singleton<")) << "that one is level 3";
    log->Clear();
    // The same call now takes the short route, and its message says retrieved instead of assigned.
    EXPECT_EQ(Manager::Instance(), next);
    EXPECT_TRUE(log->Contains(engine::LogType::Log, "Singleton<sb_test.Manager>.Instance - Retrieved"));
}

} // namespace
