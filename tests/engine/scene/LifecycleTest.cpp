/*
 * Checks the life of objects and components: creation, activation, frame callbacks, deferred
 * destruction, copying and component queries. Probe behaviours write "name.callback" entries
 * through a global pointer into the fixture's log, and tests compare whole logs, so a surplus or
 * misplaced callback fails as surely as a missing one. Awake and OnEnable run inside the creating
 * or activating call, while Start and the frame callbacks need a Frame. Many tests therefore clear
 * the log between set-up and the step they examine.
 */
#include "engine/loop/Debug.h"
#include "engine/scene/AsleepCopy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at the running fixture's log, and is null between tests, when Note does nothing.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& who, const char* what) {
    if (g_log) g_log->push_back(who + "." + what);
}

// Notes each callback it overrides under the object's name, so one log can hold several objects in
// true call order.
class Probe : public Behaviour {
public:
    void Awake() override { Note(name(), "Awake"); }
    void OnEnable() override { Note(name(), "OnEnable"); }
    void Start() override { Note(name(), "Start"); }
    void Update() override { Note(name(), "Update"); }
    void LateUpdate() override { Note(name(), "LateUpdate"); }
    void FixedUpdate() override { Note(name(), "FixedUpdate"); }
    void OnDisable() override { Note(name(), "OnDisable"); }
    void OnDestroy() override { Note(name(), "OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(name(), p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(name(), f ? "Focus" : "Unfocus"); }
    void OnApplicationQuit() override { Note(name(), "Quit"); }
    void OnLowMemory() override { Note(name(), "LowMemory"); }
};

// Only overrides Start: must never land in the frame lists.
class StartOnly : public Behaviour {
public:
    void Start() override { Note(name(), "Start"); }
};

class Spawner : public Behaviour {
public:
    // The flag limits this to one child. The child is created in the middle of the update pass,
    // which is the situation under test.
    void Update() override {
        Note(name(), "Update");
        if (!spawned) {
            spawned = true;
            GameObject::Create("child")->AddComponent<Probe>();
        }
    }
    bool spawned = false;
};

class SelfDestroyer : public Behaviour {
public:
    void Update() override {
        Note(name(), "Update");
        Destroy(gameObject());
        // Still runs, and may still call name(), because Destroy only marks the object for the end
        // of the frame.
        Note(name(), "after Destroy");
    }
    void OnDestroy() override { Note(name(), "OnDestroy"); }
};

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("update failed"); }
};

} // namespace

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
        // Matches the length of a default Frame, so each frame holds one fixed step and logs one
        // FixedUpdate.
        Time::SetFixedDeltaTime(1.0f / 60.0f);
    }
    void TearDown() override {
        // The base teardown comes first, while g_log still points at a live log: callbacks fired
        // by the destruction have somewhere to write. The pointer is cleared before the fixture
        // and its log go away.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(Lifecycle, CallbacksRunInEngineOrder) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    // Both callbacks have run by the time AddComponent returns; Start waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    log.clear();
    Destroy(go);
    EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
    Frame();
    // After Destroy the object still gets a full frame of callbacks; OnDisable and OnDestroy come
    // last.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, InactiveObjectIsAwokenOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    // Has to precede AddComponent: on an active object Awake and OnEnable would run at once.
    go->SetActive(false);
    go->AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    go->SetActive(false);
    go->SetActive(true);
    // Only the enable pair repeats. No Awake shows up on the second activation.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"})) << "Awake runs once";
}

TEST_F(Lifecycle, DisabledBehaviourGetsNoFrameCallbacksAndStartsWhenEnabled) {
    GameObject* go = GameObject::Create("a");
    Probe* probe = go->AddComponent<Probe>();
    // Awake and OnEnable have already run here, but Start has not, as no frame has passed.
    // Clearing the log also drops the OnDisable this call causes.
    probe->SetEnabled(false);
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{}));
    probe->SetEnabled(true);
    Frame();
    // Start was held back through the two disabled frames and now runs once, ahead of the first
    // frame callbacks. Awake is not repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesTheChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>();
    log.clear();
    parent->SetActive(false);
    // activeSelf is the child's own flag and stays true; activeInHierarchy also takes the parents
    // into account.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    Frame();
    // The child's Awake and OnEnable appear within the spawner's own Update. Its Start, Update and
    // LateUpdate are absent, as it takes no further part in this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"s.Update", "child.Awake", "child.OnEnable"}));
    log.clear();
    Frame();
    // The child's FixedUpdate comes before "s.Update" because fixed steps run ahead of all
    // updates. In the update pass the older spawner goes first.
    EXPECT_EQ(log, (std::vector<std::string>{"child.Start", "child.FixedUpdate", "s.Update", "child.Update",
                                             "child.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringOwnUpdateFinishesTheFrameFirst) {
    GameObject* go = GameObject::Create("d");
    go->AddComponent<SelfDestroyer>();
    // A Ref can be tested after the object is gone, which the raw pointer go cannot.
    Ref<GameObject> ref(go);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"d.Update", "d.after Destroy", "d.OnDestroy"}));
    EXPECT_FALSE(ref) << "a destroyed object reads as empty";
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    // Half a second is 30 frames of 1/60 s: after 20 frames the object must still be there, and
    // after 40 (0.67 s) it must be gone.
    Destroy(go, 0.5f);
    Frames(20); // 0.33 s
    EXPECT_TRUE(ref);
    Frames(20);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, StartOnlyBehaviourStaysOutOfFrameLists) {
    GameObject::Create("a")->AddComponent<StartOnly>();
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start"}));
}

TEST_F(Lifecycle, ThrowingUpdateIsLoggedAndOthersStillRun) {
    ScopedLogCapture capture;
    // Created before the probe, so its exception is thrown earlier in the same update pass that
    // the probe's Update has to survive.
    GameObject::Create("t")->AddComponent<Thrower>();
    GameObject::Create("a")->AddComponent<Probe>();
    // Drops the probe's Awake and OnEnable, leaving only the frame's callbacks to compare.
    log.clear();
    Frame();
    EXPECT_TRUE(capture->Contains(LogType::Exception, "update failed"));
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsCatchUpAfterALongFrame) {
    struct Counter : Behaviour {
        void FixedUpdate() override { ++steps; }
        int steps = 0;
    };
    // Replaces the fixture's 1/60 s step, so that step counts can be worked out from round
    // numbers.
    Time::SetFixedDeltaTime(0.02f);
    Counter* counter = GameObject::Create("c")->AddComponent<Counter>();
    Frame(0.1); // five fixed steps fit in 0.1 s
    EXPECT_EQ(counter->steps, 5);
    Frame(10.0); // capped by the maximum delta
    // The 10 s frame is cut to the maximum delta before it is divided into steps. The small
    // addition guards the truncation: with a maximum of 0.3 s, a quotient of 14.99999 must count
    // as 15, not 14.
    EXPECT_EQ(counter->steps, 5 + static_cast<int>(Time::maximumDeltaTime() / 0.02f + 1e-4f));
    Time::SetTimeScale(0);
    // The count is taken after the scale is set to 0, so any step in the next ten frames would
    // show.
    int before = counter->steps;
    Frames(10);
    EXPECT_EQ(counter->steps, before) << "no fixed steps at time scale 0";
}

TEST_F(Lifecycle, ApplicationNotificationsReachLiveBehaviours) {
    GameObject::Create("a")->AddComponent<Probe>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Probe>();
    // An inactive object receives none of the notifications, so "off" must not appear in the log
    // at all.
    off->SetActive(false);
    log.clear();
    Application::RaisePause(true);
    Application::RaisePause(false);
    Application::RaiseFocus(false);
    Application::RaiseLowMemory();
    Application::Quit();
    // The entries are there without a Frame in between: each notification is delivered inside the
    // raising call. Quit notifies the behaviours and also sets the two flags checked below.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Pause", "a.Resume", "a.Unfocus", "a.LowMemory", "a.Quit"}));
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(Lifecycle, InstantiateCopiesTheTreeAndRunsCallbacksOnTheCopy) {
    struct Config : Behaviour {
        int value = 0;
        Ref<GameObject> child;
        // A plain member copy would leave child pointing at the template's part. The map replaces
        // it with the copy made of that part.
        void OnInstantiated(const CloneMap& map) override { map.Remap(child); }
    };
    GameObject* prefab = GameObject::CreateAsset("prefab");
    GameObject* part = GameObject::CreateAsset("part");
    part->transform()->SetParent(prefab->transform(), false);
    part->transform()->SetLocalPosition({1, 2, 3});
    Config* config = prefab->AddComponent<Config>();
    config->value = 7;
    config->child = part;
    part->AddComponent<Probe>();
    // The probe was added to an active template, yet neither Awake nor OnEnable ran.
    EXPECT_TRUE(log.empty()) << "templates get no callbacks";

    GameObject* copy = Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    // Only the copied root gets the suffix; the log below shows the child still named "part".
    EXPECT_EQ(copy->name(), "prefab(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    Config* copied = copy->GetComponent<Config>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->value, 7);
    // Stops the test here if the child is missing, because GetChild(0) is dereferenced next.
    ASSERT_EQ(copy->transform()->childCount(), 1);
    GameObject* copiedPart = copy->transform()->GetChild(0)->gameObject();
    // Compares with the copied part, so a reference still aimed at the template's part would fail.
    EXPECT_EQ(copied->child.get(), copiedPart) << "references inside the tree point at the copy";
    EXPECT_EQ(copiedPart->transform()->localPosition(), (Vector3{1, 2, 3}));
    // The callbacks come from the copy alone, as the template logged nothing earlier.
    EXPECT_EQ(log, (std::vector<std::string>{"part.Awake", "part.OnEnable"}));
}

TEST_F(Lifecycle, AnAsleepCopyWakesAtItsFirstActivationAndLeavesTheOriginalAsItWas) {
    GameObject* parent = GameObject::Create("parent");
    struct Case {
        bool originalActive;
    };
    // Runs once with an active and once with an inactive original: the copy must be asleep in both
    // cases, and the original's flag must be unchanged.
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.originalActive);
        GameObject* prefab = GameObject::CreateAsset("prefab");
        prefab->AddComponent<Probe>();
        prefab->SetActive(c.originalActive);
        log.clear();
        GameObject* copy = InstantiateAsleep(prefab, parent->transform());
        ASSERT_NE(copy, nullptr);
        // The parent is live and active, so it is the copy's own flag that keeps it asleep.
        EXPECT_EQ(copy->transform()->parent(), parent->transform());
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(prefab->activeSelf(), c.originalActive);
        Frame();
        EXPECT_TRUE(log.empty()) << "nothing of the copy runs while it sleeps";
        copy->SetActive(true);
        // Awake was put off by the sleep, not skipped: it runs inside this first activation.
        EXPECT_EQ(log, (std::vector<std::string>{"prefab(Clone).Awake", "prefab(Clone).OnEnable"}));
        // Shows that making a sleeping copy leaves no lasting effect on how the original is copied
        // afterwards.
        GameObject* plain = Instantiate(prefab);
        EXPECT_EQ(plain->activeSelf(), c.originalActive) << "later copies follow the original again";
        // Removed at once, without waiting for a frame's end. Whatever this logs is wiped by the
        // clear in the next round.
        DestroyImmediate(plain);
        DestroyImmediate(copy);
    }
    ScopedLogCapture capture;
    // A null original gives null and one logged error, not a crash.
    EXPECT_EQ(InstantiateAsleep(nullptr, parent->transform()), nullptr);
    EXPECT_EQ(capture->Count(LogType::Error), 1u);
}

TEST_F(Lifecycle, ComponentQueriesSearchDepthFirst) {
    struct Marker : Behaviour {};
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* a1 = GameObject::Create("a1");
    GameObject* b = GameObject::Create("b");
    a->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    b->transform()->SetParent(root->transform());
    // Markers are added to b before a1, so creation order and depth-first order give different
    // answers.
    Marker* mb = b->AddComponent<Marker>();
    Marker* ma1 = a1->AddComponent<Marker>();
    Marker* ma1b = a1->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), ma1);
    // a's branch is walked to its end before b, so a1's two markers come first, in the order they
    // were added.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{ma1, ma1b, mb}));
    a->SetActive(false);
    // Switching a off hides a1 too, as it sits below a; passing true brings the inactive ones back
    // in.
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{mb}));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 3u);
    // The upward search begins at the object itself, so it returns a1's own first marker.
    EXPECT_EQ(a1->GetComponentInParent<Marker>(true), ma1);
    EXPECT_EQ(GameObject::Find("root/b"), b);
    // The object exists and the path is right; the inactive a above it is the reason for null.
    EXPECT_EQ(GameObject::Find("root/a/a1"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
}

namespace {
// A family of components to ask for by their own class, a base and an interface.
class Tagged {
public:
    virtual ~Tagged() = default;
    virtual int tagValue() const = 0;
};
class Part : public Behaviour {};
class Wheel : public Part {};
// Answers to four kinds of query: its own class, Wheel, Part and the Tagged interface.
class TaggedWheel : public Wheel, public Tagged {
public:
    int tagValue() const override { return 7; }
};
// The interface first, so that it and the component do not start at one address.
class TaggedLamp : public Tagged, public Behaviour {
public:
    int tagValue() const override { return 9; }
};
} // namespace

TEST_F(Lifecycle, ComponentQueriesFindTheClassItsBasesAndItsInterfaces) {
    // Objects of different make-ups asked in turn, so that what one answer learnt
    // about a class is read back for others.
    GameObject* lamp = GameObject::Create("lamp");
    TaggedLamp* lit = lamp->AddComponent<TaggedLamp>();
    GameObject* cart = GameObject::Create("cart");
    Part* part = cart->AddComponent<Part>();
    Wheel* wheel = cart->AddComponent<Wheel>();
    TaggedWheel* tagged = cart->AddComponent<TaggedWheel>();
    GameObject* bare = GameObject::Create("bare");
    // Both pointers are held as Component, so one table can mix classes. Tagged is not a
    // Component, which is why its checks stand apart below.
    struct Case {
        const char* what;
        const Component* got;
        const Component* expected;
    };
    // The second round puts the same questions when answers from the first may already be
    // remembered, and they must not differ.
    for (int round = 0; round < 2; ++round) {
        const Case cases[] = {
            {"a base finds the first of the family", cart->GetComponent<Part>(), part},
            {"a derived class skips its base", cart->GetComponent<Wheel>(), wheel},
            {"the most derived class", cart->GetComponent<TaggedWheel>(), tagged},
            {"a class not there", lamp->GetComponent<Wheel>(), nullptr},
            {"a base not there", bare->GetComponent<Part>(), nullptr},
            {"every behaviour is one", lamp->GetComponent<Behaviour>(), lit},
            {"the transform first of all components", cart->GetComponent<Component>(), cart->transform()},
            {"the transform by its class", bare->GetComponent<Transform>(), bare->transform()},
            {"a const ask", cart->GetComponent<const Wheel>(), wheel},
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.got, c.expected) << c.what << " (round " << round << ")";
        // Guards the tagValue call below from dereferencing null.
        ASSERT_NE(lamp->GetComponent<Tagged>(), nullptr);
        // In TaggedLamp the Tagged part and the Behaviour part lie at different addresses, so the
        // query must return an adjusted pointer. The tagValue call then confirms that it is
        // usable.
        EXPECT_EQ(lamp->GetComponent<Tagged>(), static_cast<Tagged*>(lit)) << "across to an interface";
        EXPECT_EQ(lamp->GetComponent<Tagged>()->tagValue(), 9);
        EXPECT_EQ(cart->GetComponent<Tagged>(), static_cast<Tagged*>(tagged));
        EXPECT_EQ(bare->GetComponent<Tagged>(), nullptr);
        // Matches come in the order they were added, with derived classes included: asking for
        // Part gives all three, asking for Wheel skips the plain Part.
        EXPECT_EQ(cart->GetComponents<Part>(), (std::vector<Part*>{part, wheel, tagged}));
        EXPECT_EQ(cart->GetComponents<Wheel>(), (std::vector<Wheel*>{wheel, tagged}));
        EXPECT_EQ(cart->GetComponents<Tagged>(), (std::vector<Tagged*>{tagged}));
        EXPECT_TRUE(lamp->GetComponents<Part>().empty());
    }
    // A copy's components are of their originals' classes.
    GameObject* copy = Instantiate(cart);
    EXPECT_EQ(copy->GetComponents<Part>().size(), 3u);
    EXPECT_NE(copy->GetComponent<TaggedWheel>(), nullptr);
    // The copy keeps the component order of the original: index 0 is the plain Part, so index 1 is
    // the first Wheel.
    EXPECT_EQ(copy->GetComponent<Wheel>(), copy->GetComponents<Part>()[1]);
    EXPECT_EQ(copy->GetComponent<Tagged>(), static_cast<Tagged*>(copy->GetComponent<TaggedWheel>()));
}
