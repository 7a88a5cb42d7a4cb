/*
 * Checks the order of per-frame callbacks across classes with an assigned execution order, and
 * where the GUI pass and end-of-frame coroutines fall. Behaviours append "name.callback" entries
 * to the fixture's log through a global pointer. Tests run one or more frames to get past
 * start-up, clear the log, run one more frame and compare. Orders are set per class and outlive a
 * test, so the fixture puts them back to 0.
 */
#include "engine/scene/ExecutionOrder.h"
#include "engine/loop/GuiPass.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Null outside a running test, in which case Note drops the entry.
std::vector<std::string>* g_log = nullptr;

void Note(const std::string& who, const char* what) {
    if (g_log) g_log->push_back(who + "." + what);
}

class Probe : public Behaviour {
public:
    void Update() override { Note(name(), "U"); }
    void LateUpdate() override { Note(name(), "L"); }
    void FixedUpdate() override { Note(name(), "F"); }
};
// Early and Late behave exactly like Probe; they exist because the order is assigned to a class,
// not to an object.
class Early : public Probe {};
class Late : public Probe {};

class Drawer : public Behaviour {
public:
    void OnEnable() override {
        // The callback captures this, so OnDisable has to remove it before the component goes
        // away.
        GuiPass::Add(*this, [this] { Note(name(), "Gui"); });
    }
    void OnDisable() override { GuiPass::Remove(*this); }
    void LateUpdate() override { Note(name(), "L"); }
    void Start() override { StartCoroutine(AtEndOfFrame()); }

private:
    Routine AtEndOfFrame() {
        while (true) {
            // Resumes once per frame and loops for good, giving one "End" entry in each frame.
            co_yield WaitForEndOfFrame{};
            Note(name(), "End");
        }
    }
};

class ExecutionOrderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ExecutionOrder::Set<Early>(-10);
        ExecutionOrder::Set<Late>(10);
        g_log = &log;
    }
    void TearDown() override {
        // Cleared before the base teardown, so callbacks run while objects are destroyed are not
        // logged.
        g_log = nullptr;
        ExecutionOrder::Set<Early>(0);
        ExecutionOrder::Set<Late>(0);
        EngineTest::TearDown();
    }
    // 'E' early, 'P' plain, 'L' late; each on its own object named by its position.
    void Create(const std::string& kinds) {
        // The counter runs on across calls: "LPE" makes L0, P1 and E2, and a following Create("P")
        // makes P3.
        for (char kind : kinds) {
            std::string name = std::string(1, kind) + std::to_string(next++);
            GameObject* go = GameObject::Create(name);
            if (kind == 'E')
                go->AddComponent<Early>();
            else if (kind == 'L')
                go->AddComponent<Late>();
            else
                go->AddComponent<Probe>();
        }
    }
    std::vector<std::string> Callbacks(const char* which) const {
        std::vector<std::string> out;
        // For which = "U", the entry "E2.U" passes the suffix test and is cut at the dot to "E2".
        for (const std::string& entry : log)
            if (entry.ends_with(std::string(".") + which)) out.push_back(entry.substr(0, entry.find('.')));
        return out;
    }

    std::vector<std::string> log;
    int next = 0;
};

struct OrderCase {
    const char* first;  // created before the first frame
    const char* second; // created after it
    std::vector<std::string> expected;
};

TEST_F(ExecutionOrderTest, OrderedClassesBracketTheOthersWhateverTheirCreationOrder) {
    // In the last case P0 runs a frame alone, then L1, P2 and E3 join it. Expected is E3, the
    // plain ones in creation order, then L1.
    const std::vector<OrderCase> cases = {
        {"LPE", "", {"E2", "P1", "L0"}}, {"EPL", "", {"E0", "P1", "L2"}}, {"PLPE", "", {"E3", "P0", "P2", "L1"}},
        {"EL", "P", {"E0", "P2", "L1"}}, {"PL", "E", {"E2", "P0", "L1"}}, {"P", "LPE", {"E3", "P0", "P2", "L1"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "|" + c.second);
        // Each case starts from an empty engine; the step length and the name counter are then set
        // again.
        Engine::Shutdown();
        Time::SetFixedDeltaTime(0.02f);
        next = 0;
        Create(c.first);
        Frame(0.02);
        Create(c.second);
        Frame(0.02); // the second group starts
        log.clear();
        // The frame is as long as one fixed step, so each object logs "F" exactly once and the
        // three lists can be compared alike.
        Frame(0.02);
        EXPECT_EQ(Callbacks("U"), c.expected);
        EXPECT_EQ(Callbacks("L"), c.expected);
        EXPECT_EQ(Callbacks("F"), c.expected);
    }
}

TEST_F(ExecutionOrderTest, ReEnabledPlainBehaviourStaysBeforeTheLateOne) {
    Create("PLP");
    Frame();
    GameObject* p0 = GameObject::Find("P0");
    p0->SetActive(false);
    Frame();
    p0->SetActive(true);
    Frame();
    log.clear();
    Frame();
    // P0 was created first but rejoined last, so it moves behind P2 within the plain group, yet
    // still ahead of L1.
    EXPECT_EQ(Callbacks("U"), (std::vector<std::string>{"P2", "P0", "L1"}));
}

TEST_F(ExecutionOrderTest, GuiPassFollowsLateUpdateAndPrecedesEndOfFrame) {
    GameObject* go = GameObject::Create("D");
    go->AddComponent<Drawer>();
    Frame();
    // The first frame is discarded because Start launches the coroutine in it.
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"D.L", "D.Gui", "D.End"}));

    // Deactivating must silence all three sources at once: LateUpdate, the GUI callback and the
    // running coroutine.
    go->SetActive(false);
    log.clear();
    Frame();
    EXPECT_TRUE(log.empty());
}

} // namespace
