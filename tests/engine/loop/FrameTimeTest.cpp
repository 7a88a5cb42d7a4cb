#include "engine/loop/Time.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/SkinnedMeshRenderer.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class FrameTimeTest : public EngineTest {
protected:
    void TearDown() override {
        engine::Time::SetCaptureFramerate(0);
        EngineTest::TearDown();
    }
};

TEST_F(FrameTimeTest, ACaptureFramerateFixesEveryFrameLength) {
    struct Case {
        int32_t rate;
        double real;
        float expected;
    };
    // Without a rate the real frame length counts, capped by the longest frame.
    const Case cases[] = {
        {0, 0.02, 0.02f}, {0, 2.0, 1.0f / 3.0f}, {25, 0.5, 0.04f}, {50, 0.001, 0.02f}, {-4, 0.1, 0.1f}};
    Frame(); // the first frame has no length
    for (const Case& test : cases) {
        SCOPED_TRACE(test.rate);
        engine::Time::SetCaptureFramerate(test.rate);
        const float before = engine::Time::time();
        Frame(test.real);
        EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), test.expected);
        EXPECT_NEAR(engine::Time::time() - before, test.expected, 1e-5f);
        EXPECT_EQ(engine::Time::captureFramerate(), test.rate > 0 ? test.rate : 0);
    }
}

TEST(SkinnedMeshRendererBlendShapes, WeightsAreKeptPerShapeOfTheMesh) {
    engine::SkinnedMeshRenderer renderer;
    renderer.SetBlendShapeWeight(0, 50); // no mesh: no shapes
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 0);
    renderer.SetSharedMesh(std::make_shared<engine::Mesh>("head", 1, 3));
    const std::pair<int32_t, float> writes[] = {{0, 100}, {2, 40}, {3, 70}, {-1, 10}};
    for (auto [index, weight] : writes)
        renderer.SetBlendShapeWeight(index, weight);
    const float expected[] = {100, 0, 40, 0, 0};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(renderer.GetBlendShapeWeight(i - (i == 4 ? 5 : 0)), expected[i]) << i;
}

} // namespace
