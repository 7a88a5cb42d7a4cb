/*
 * Checks the tracker that measures real frame time, limits its delta to one second and creates
 * itself on first use under a fixed folder path.
 */
#include "foundation/scheduling/timers/RealTimeTracker.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

class RealTimeTrackerTest : public EngineTest {};

TEST_F(RealTimeTrackerTest, TheRealDeltaIsClampedToOneSecond) {
    Frame();
    EXPECT_FLOAT_EQ(RealTimeTracker::deltaTime(), 0.0f) << "made on first use, no frame measured yet";
    struct Case {
        double frame;
        float delta;
    };
    // The 3 s frame is cut to 1, while the frame of exactly 1 s passes unchanged.
    const Case cases[] = {{0.25, 0.25f}, {3.0, 1.0f}, {1.0 / 60, 1.0f / 60}, {1.0, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Frame(c.frame);
        EXPECT_NEAR(RealTimeTracker::deltaTime(), c.delta, 1e-5);
        // Only the delta is limited: after the 3 s frame, time() still has to match the engine's
        // real clock.
        EXPECT_NEAR(RealTimeTracker::time(), engine::Time::realtimeSinceStartup(), 1e-4);
    }
}

TEST_F(RealTimeTrackerTest, TheTrackerIsFiledUnderTheDynamicManagersFolder) {
    (void)RealTimeTracker::time();
    engine::GameObject* go = engine::GameObject::Find("_Root/Dynamic/Managers/_RealTimeTracker");
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<RealTimeTracker>(), nullptr);
    (void)RealTimeTracker::deltaTime();
    EXPECT_EQ(engine::FindObjectsOfType<RealTimeTracker>().size(), 1u) << "one tracker";
}

} // namespace
