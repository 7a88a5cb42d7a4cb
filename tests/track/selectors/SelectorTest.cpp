/*
 * Checks the selectors that choose one object among alternatives and leave the others switched
 * off: a plain random choice, a weighted one, and one held over a stretch of z. PerformSelection
 * reports its choice through the visit list passed in, which stays empty when nothing is chosen.
 * The tests therefore read both that list and the active state of the objects. Draws come from the
 * engine's global random generator, which is seeded before each test.
 */
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "track/selectors/Randomizer.h"
#include "track/selectors/RandomizerHold.h"
#include "track/selectors/RandomizerTargetWeighted.h"

#include <string>
#include <vector>

namespace {

std::vector<engine::GameObject*> Children(engine::GameObject* parent, int count) {
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = engine::GameObject::Create("alternative" + std::to_string(i));
        child->transform()->SetParent(parent->transform(), false);
        children.push_back(child);
    }
    return children;
}

} // namespace

class SelectorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixed seed makes checks such as "each child was chosen at least once" come out the
        // same on every run.
        engine::Random::InitState(3);
    }
};

TEST_F(SelectorTest, ARandomizerChoosesOneChildAndSwitchesTheOthersOff) {
    engine::GameObject* go = engine::GameObject::Create("randomizer");
    std::vector<engine::GameObject*> children = Children(go, 3);
    // The children have to be parented before the component is added, because they are expected to
    // be off right after AddComponent.
    auto* randomizer = go->AddComponent<Randomizer>();
    for (engine::GameObject* child : children)
        EXPECT_FALSE(child->activeSelf()) << "off from the start";
    std::vector<int> chosenCounts(3, 0);
    for (int round = 0; round < 30; ++round) {
        // All children are switched on again each round, so that the check shows the selection
        // itself turning the others off.
        for (engine::GameObject* child : children)
            child->SetActive(true);
        std::vector<engine::GameObject*> visit;
        std::vector<Selector*> nested;
        randomizer->PerformSelection(visit, nested);
        ASSERT_EQ(visit.size(), 1u);
        for (size_t i = 0; i < children.size(); ++i) {
            if (children[i] == visit[0]) ++chosenCounts[i];
            EXPECT_EQ(children[i]->activeSelf(), children[i] == visit[0]) << "only the chosen one is left on";
        }
    }
    for (int count : chosenCounts)
        EXPECT_GT(count, 0);
    go->SetActive(false);
    for (engine::GameObject* child : children)
        EXPECT_FALSE(child->activeSelf()) << "disabling switches every child off";
}

TEST_F(SelectorTest, TheWeightedChoiceTakesTheFirstTargetWhoseRunningSumExceedsTheDraw) {
    engine::GameObject* go = engine::GameObject::Create("weighted");
    std::vector<engine::GameObject*> targets = Children(go, 3);
    auto* weighted = go->AddComponent<RandomizerTargetWeighted>();
    weighted->_targetWeights = {{targets[0], 1}, {targets[1], 0}, {targets[2], 3}};
    struct Case {
        float r;
        int chosen; // -1: none
    };
    // The running sums are 1, 1 and 4. A draw of 0.5 is below the first sum and takes target 0. A
    // draw of 1.0 is not below 1, so it passes target 0 and the zero-weight target 1 and takes
    // target 2. A draw of 4.0 is not below any sum and chooses nothing.
    const Case cases[] = {{1.0f, 2}, {0.5f, 0}, {0.0f, 0}, {3.99f, 2}, {4.0f, -1}};
    for (const Case& c : cases) {
        for (engine::GameObject* target : targets)
            target->SetActive(true);
        std::vector<engine::GameObject*> visit;
        engine::GameObject* chosen = weighted->SelectAt(c.r, visit);
        EXPECT_EQ(chosen, c.chosen < 0 ? nullptr : targets[static_cast<size_t>(c.chosen)]) << c.r;
        // For the case -1 no index matches, so all targets are expected to be off.
        for (size_t i = 0; i < targets.size(); ++i)
            EXPECT_EQ(targets[i]->activeSelf(), static_cast<int>(i) == c.chosen) << c.r << " target " << i;
    }
    weighted->_targetWeights = {{targets[0], 0}, {targets[1], 0}};
    std::vector<engine::GameObject*> visit;
    std::vector<Selector*> nested;
    int raised = 0;
    Connection raisedAfter = weighted->PerformingSelection.Subscribe([&](std::vector<Selector*>&) { ++raised; });
    weighted->PerformSelection(visit, nested);
    EXPECT_TRUE(visit.empty()) << "all weights 0 choose nothing";
    EXPECT_EQ(raised, 1) << "raised also when nothing was chosen";
}

TEST_F(SelectorTest, AHoldRandomizerKeepsItsChoiceWithinA2000UnitSection) {
    engine::GameObject* go = engine::GameObject::Create("hold");
    std::vector<engine::GameObject*> children = Children(go, 4);
    auto* hold = go->AddComponent<RandomizerHold>();
    // The alternatives are entered in the selector's own list by hand, whereas the plain
    // randomizer above was given nothing beyond its parented children.
    for (engine::GameObject* child : children)
        hold->children.emplace_back(child);
    auto choose = [&](float z) {
        go->transform()->SetPosition({0, 0, z});
        std::vector<engine::GameObject*> visit;
        std::vector<Selector*> nested;
        hold->PerformSelection(visit, nested);
        return visit.empty() ? nullptr : visit[0];
    };
    // Sections start at multiples of 2000, so 3999 and 3000 share the one from 2000 up to 4000,
    // and 4000 opens the next.
    engine::GameObject* first = choose(3999);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(choose(3000), first) << "same section, same choice";
    int changed = 0;
    // Visits ten new sections, from 4000 to 22000. A single new draw may hit the first choice
    // again, so only one difference among the ten is required.
    for (int i = 0; i < 10; ++i)
        changed += choose(4000.0f + 2000.0f * static_cast<float>(i)) != first;
    EXPECT_GT(changed, 0) << "a new section draws again";

    // Going back to 1000 enters yet another section and draws again. 1500 lies in that same
    // section, so the destroyed choice is still the held one and is not replaced by a new draw.
    engine::GameObject* last = choose(1000);
    engine::DestroyImmediate(last);
    EXPECT_EQ(choose(1500), nullptr) << "a destroyed choice gives nothing within its section";
}
