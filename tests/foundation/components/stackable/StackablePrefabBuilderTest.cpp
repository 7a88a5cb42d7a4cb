/*
 * Builds runs of template pieces, first through the builder directly and then through the
 * component, and checks where the copies end up. The fixture supplies start, middle and end
 * templates with known box sizes, so the expected positions follow from those lengths. The builder
 * tests pass a start and an end point to BuildAndAttach, then count the returned container's
 * direct children and read world positions. The component test assigns the data after adding the
 * component and runs a frame, because the build happens in Start and not when the component is
 * added.
 */
#include "foundation/components/stackable/StackablePrefabBuilder.h"
#include "foundation/components/stackable/StackablePrefabBuilderComponent.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/components/DeselectMeComponent.h"
#include "foundation/components/SwitchDefaultException.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using VARNOK::Common::Builders::StackablePrefabBuilder;
using VARNOK::Common::Components::StackablePrefabBuilderComponent;
using VARNOK::Common::Data::StackableBuildDirection;
using VARNOK::Common::Data::StackablePrefabData;

namespace {

// Along y and z the pieces measure 2 (start), 3 (middle, unless a test passes another size) and 1
// (end). The lengths differ so that a builder measuring the wrong piece would give other
// positions.
class StackablePrefabBuilderTest : public EngineTest {
protected:
    // A template whose renderer is a box of the given size around its origin; the
    // start and end pieces keep theirs on a child.
    static engine::GameObject* Piece(const char* name, engine::Vector3 size, bool rendererOnChild) {
        engine::GameObject* piece = engine::GameObject::CreateAsset(name);
        engine::GameObject* holder = piece;
        // With the renderer on a child, the piece's own object has nothing to measure, so the
        // builder has to look below the root to learn the start and end lengths.
        if (rendererOnChild) {
            holder = engine::GameObject::CreateAsset(std::string(name) + "Mesh");
            holder->transform()->SetParent(piece->transform(), false);
        }
        holder->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, size));
        return piece;
    }
    StackablePrefabData Data(StackableBuildDirection direction, engine::Vector3 middleSize = {1, 3, 3}) {
        StackablePrefabData data;
        // The order is fixed as start, middle, end; a later test relies on it when it clears index
        // 2 to lose the end piece.
        data._prefabs = {Piece("Start", {1, 2, 2}, true), Piece("Middle", middleSize, false),
                         Piece("End", {1, 1, 1}, true)};
        data._stackableBuildDirection = direction;
        return data;
    }
    // Positions of the container's children named after the middle piece.
    static std::vector<float> Middles(engine::GameObject* container, int axis) {
        std::vector<float> out;
        for (int i = 0; i < container->transform()->childCount(); ++i) {
            engine::Transform* child = container->transform()->GetChild(i);
            // The match is by prefix, so a copy whose name carries a suffix still counts.
            // Grandchildren such as the mesh holders are not visited.
            if (child->gameObject()->name().starts_with("Middle")) out.push_back(child->position()[axis]);
        }
        // Sorting keeps the checks independent of the order in which the pieces were attached; a
        // downward stack would otherwise list its highest piece first.
        std::sort(out.begin(), out.end());
        return out;
    }
};

} // namespace

TEST_F(StackablePrefabBuilderTest, ForwardRunsPlaceMiddlesWhileMoreThanOneLengthIsLeft) {
    engine::GameObject* parent = engine::GameObject::Create("bridge");
    // The parent is moved off the origin so that the position check below can tell a container
    // placed at the parent from one left at the world origin.
    parent->transform()->SetPosition({5, 0, 0});
    StackablePrefabBuilder builder(Data(StackableBuildDirection::ZOnly));
    // The end piece stands one unit (its own size) before the end: 10 past the start.
    engine::GameObject* container = builder.BuildAndAttach(*parent, {0, 0, 0}, {0, 0, 11});
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "StackablePrefabBuilder");
    EXPECT_EQ(container->transform()->parent(), parent->transform());
    EXPECT_EQ(container->transform()->position(), (engine::Vector3{5, 0, 0}));
    auto* deselect = container->GetComponent<VARNOK::Common::Components::DeselectMeComponent>();
    ASSERT_NE(deselect, nullptr);
    EXPECT_EQ(deselect->DeselectMeMode(), VARNOK::Common::Components::DeselectMeMode::EnabledRedirectToParent);
    // One start, three middles and one end. The middles are 3 apart, their own z size. After the
    // one at 9 a single unit is left before the end piece at 10, less than one middle length, so
    // no fourth is placed.
    EXPECT_EQ(container->transform()->childCount(), 5);
    EXPECT_EQ(Middles(container, 2), (std::vector<float>{3, 6, 9}));

    // At most twice the start piece's length: the start piece alone.
    engine::GameObject* shortRun = builder.BuildAndAttach(*parent, {0, 0, 0}, {0, 0, 4});
    EXPECT_EQ(shortRun->transform()->childCount(), 1);
}

TEST_F(StackablePrefabBuilderTest, DownwardStacksCoverTheWholeHeight) {
    engine::GameObject* parent = engine::GameObject::Create("pillar");
    StackablePrefabBuilder builder(Data(StackableBuildDirection::YDownToFloor));
    engine::GameObject* container = builder.BuildAndAttach(*parent, {0, 100, 0}, {0, 90, 0});
    // The drop is 10 and a middle is 3 high, so three would cover 9 and a fourth is added,
    // reaching 12. Unlike the forward run, the stack may pass the end point at 90 rather than
    // leave a gap.
    EXPECT_EQ(Middles(container, 1), (std::vector<float>{88, 91, 94, 97})); // 3 to 12 below the start
    EXPECT_EQ(container->transform()->childCount(), 6);
}

TEST_F(StackablePrefabBuilderTest, BadTemplateListsAndDirections) {
    engine::GameObject* parent = engine::GameObject::Create("p");
    // Captures what is logged from here to the end of the test, so the error checks below can
    // search it.
    engine::ScopedLogCapture log;

    StackablePrefabData two = Data(StackableBuildDirection::ZOnly);
    // Too few templates still give a container, but an empty one, and the count found is part of
    // the logged text.
    two._prefabs.pop_back();
    engine::GameObject* empty = StackablePrefabBuilder(two).BuildAndAttach(*parent, {0, 0, 0}, {0, 0, 50});
    EXPECT_EQ(empty->transform()->childCount(), 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Stackabel system CURRENTLY requires 3 Prefabs. Has : 2"));

    // The list has its three entries here but the last is null. Nothing is placed at all, not even
    // the start and middle pieces that do exist.
    StackablePrefabData noEnd = Data(StackableBuildDirection::ZOnly);
    noEnd._prefabs[2] = nullptr;
    EXPECT_EQ(StackablePrefabBuilder(noEnd).BuildAndAttach(*parent, {0, 0, 0}, {0, 0, 50})->transform()->childCount(),
              0);

    // Height 0 is on the y axis, the one this direction stacks along. The start and end pieces are
    // still placed and the problem is logged.
    StackablePrefabData flat = Data(StackableBuildDirection::YDownToFloor, {1, 0, 1});
    engine::GameObject* noMiddles = StackablePrefabBuilder(flat).BuildAndAttach(*parent, {0, 10, 0}, {0, 0, 0});
    EXPECT_EQ(noMiddles->transform()->childCount(), 2); // a flat middle piece would never cover the height
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "has no size"));

    // No enumerator has the value 7, so the message shows the bare number. For a named direction
    // it shows the name, as the component test below expects.
    StackablePrefabData odd = Data(static_cast<StackableBuildDirection>(7));
    try {
        StackablePrefabBuilder(odd).BuildAndAttach(*parent, {0, 0, 0}, {0, 0, 50});
        ADD_FAILURE() << "no exception";
    } catch (const VARNOK::Common::Exceptions::SwitchDefaultException& e) {
        EXPECT_STREQ(e.what(), "SwitchDefaultException: Add case for '7'.");
    }
}

TEST_F(StackablePrefabBuilderTest, ComponentBuildsDownToTheFloorBelowItsParent) {
    struct Case {
        float parentY;
        float floor;
    };
    // The expected floors fit the largest multiple of 90 that is not above the parent: 200 gives
    // 180, 90 stays 90, and -10 goes down to -90 rather than up to 0.
    const Case cases[] = {{200, 180}, {90, 90}, {-10, -90}};
    for (const Case& c : cases) {
        engine::GameObject* parent = engine::GameObject::Create("deck");
        parent->transform()->SetPosition({0, c.parentY, 0});
        engine::GameObject* holder = engine::GameObject::Create("column");
        holder->transform()->SetParent(parent->transform(), false);
        // Raising the holder 5 above its parent leaves some height to build even when the parent
        // stands exactly on a floor, as in the second case: 95 down to 90.
        holder->transform()->SetLocalPosition({0, 5, 0});
        auto* component = holder->AddComponent<StackablePrefabBuilderComponent>();
        // The data must be set before the frame below, which runs Start and reads it.
        component->_stackablePrefabData = Data(StackableBuildDirection::YDownToFloor);
        Frame(0); // Start
        engine::Transform* container = holder->transform()->Find("StackablePrefabBuilder");
        ASSERT_NE(container, nullptr) << c.parentY;
        // The huge start value stays in place if no end piece is found, which makes the comparison
        // after the loop fail.
        float lowest = 1e9f;
        for (int i = 0; i < container->childCount(); ++i)
            if (container->GetChild(i)->gameObject()->name().starts_with("End"))
                lowest = container->GetChild(i)->position().y;
        EXPECT_EQ(lowest, c.floor) << c.parentY;
    }

    engine::ScopedLogCapture log;
    engine::GameObject* parent = engine::GameObject::Create("deck");
    engine::GameObject* idle = engine::GameObject::Create("idle");
    idle->transform()->SetParent(parent->transform());
    idle->AddComponent<StackablePrefabBuilderComponent>(); // no templates: nothing
    // The component handles the downward direction but not this one. The exception raised in Start
    // does not leave Frame: it ends up in the log, and the object gets no children.
    engine::GameObject* forward = engine::GameObject::Create("forward");
    forward->transform()->SetParent(parent->transform());
    forward->AddComponent<StackablePrefabBuilderComponent>()->_stackablePrefabData =
        Data(StackableBuildDirection::ZOnly);
    Frame(0);
    EXPECT_EQ(idle->transform()->childCount(), 0);
    EXPECT_EQ(forward->transform()->childCount(), 0);
    EXPECT_TRUE(log->Contains("SwitchDefaultException: Add case for 'ZOnly'."));
}
