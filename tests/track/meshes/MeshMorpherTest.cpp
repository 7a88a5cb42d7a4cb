/*
 * Checks a morpher that blends vertex positions between target meshes and shows the result through
 * a mesh filter. Positions count in targets, so 1.5 lies halfway between the second and the third.
 * The targets stand 10 apart in x, which makes the shown x ten times the position and lets a
 * single vertex tell the state. Animated tests advance time with Frames, while SetMorph sets the
 * position directly.
 */
#include "track/meshes/MeshMorpher.h"

#include "engine/scene/GameObject.h"
#include "support/ThemeTestSupport.h"

using namespace themetest;

namespace {

// Three targets: every vertex at x 0, 10 and 20.
std::vector<std::shared_ptr<engine::Mesh>> Targets(int count = 3) {
    std::vector<std::shared_ptr<engine::Mesh>> targets;
    for (int t = 0; t < count; ++t) {
        auto mesh = std::make_shared<engine::Mesh>("t" + std::to_string(t), 1);
        mesh->SetVertices(std::vector<engine::Vector3>(4, engine::Vector3(10.0f * t, 1, 0)));
        mesh->SetUV(std::vector<engine::Vector2>(4, engine::Vector2(0.5f, 0.5f)));
        mesh->SetTriangles({0, 1, 2, 1, 2, 3}, 0);
        targets.push_back(mesh);
    }
    return targets;
}

} // namespace

class MeshMorpherTest : public ThemeTest {
protected:
    // The object stays inactive until its fields are filled, so that activation already finds the
    // filter, targets and wrap mode.
    MeshMorpher* Make(MeshMorpher::WrapMode mode, bool animate = true) {
        engine::GameObject* go = engine::GameObject::Create("Bird");
        go->SetActive(false);
        filter = go->AddComponent<engine::MeshFilter>();
        auto* morpher = go->AddComponent<MeshMorpher>();
        morpher->_targetMeshFilter = engine::Ref<engine::MeshFilter>(filter);
        morpher->_morphTargets = Targets();
        morpher->_wrapMode = mode;
        morpher->SetAnimate(animate);
        go->SetActive(true);
        return morpher;
    }
    // Usable only while the filter holds a mesh, which it no longer does once the morpher's object
    // is deactivated.
    float ShownX() const { return filter->sharedMesh()->vertices()[0].x; }
    engine::MeshFilter* filter = nullptr;
};

TEST_F(MeshMorpherTest, BlendPositionsAreFoldedByWrapMode) {
    using W = MeshMorpher::WrapMode;
    // The 2 passed below is the index of the last target. Loop wraps 2.5 to 0.5, PingPong runs
    // back from the end (4 - 2.5 = 1.5), and Once clamps to the range 0 to 2.
    const struct {
        float t;
        W mode;
        float folded;
    } cases[] = {
        {1.5f, W::Loop, 1.5f},     {2.5f, W::Loop, 0.5f},     {2.5f, W::Default, 0.5f}, {2.5f, W::ClampForever, 0.5f},
        {2.5f, W::PingPong, 1.5f}, {3.5f, W::PingPong, 0.5f}, {2.5f, W::Once, 2},       {-1, W::Once, 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MeshMorpher::FoldAnimTime(c.t, 2, c.mode), c.folded)
            << c.t << " mode " << static_cast<int>(c.mode);
}

TEST_F(MeshMorpherTest, SetMorphBlendsNeighbouringTargets) {
    MeshMorpher* morpher = Make(MeshMorpher::WrapMode::Loop, false);
    const struct {
        float t;
        float x;
    } cases[] = {{0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 15}, {2, 20}, {2.7f, 20}, {-3, 0}};
    // Positions set directly are clamped even in Loop mode: 2.7 shows the last target and -3 the
    // first.
    for (const auto& c : cases) {
        morpher->SetMorph(c.t);
        EXPECT_FLOAT_EQ(ShownX(), c.x) << "t " << c.t;
    }
    // Only positions change; the rest comes from the first target.
    EXPECT_EQ(filter->sharedMesh()->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 1, 2, 3}));
    EXPECT_EQ(filter->sharedMesh()->uv().size(), 4u);
    EXPECT_TRUE(filter->sharedMesh()->isDynamic());
}

TEST_F(MeshMorpherTest, AutoLoopAdvancesByTargetsPerDuration) {
    MeshMorpher* morpher = Make(MeshMorpher::WrapMode::Loop);
    Frames(3, 0.25); // three Updates of 0.25 s: 0.75 s
    // The position moves by 2 per second here, so 0.75 s gives 1.5.
    EXPECT_FLOAT_EQ(morpher->AnimTime(), 1.5f);
    EXPECT_FLOAT_EQ(ShownX(), 15);
    Frames(2, 0.25);
    EXPECT_FLOAT_EQ(ShownX(), 5); // 1.25 s: position 0.5
}

TEST_F(MeshMorpherTest, OnceStopsAtTheLastTarget) {
    Make(MeshMorpher::WrapMode::Once);
    // Two seconds at that rate would reach position 4; Once holds it at 2.
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(ShownX(), 20);
}

TEST_F(MeshMorpherTest, ResetShowsTheFirstTargetEvenWhenNotAnimating) {
    MeshMorpher* morpher = Make(MeshMorpher::WrapMode::Loop);
    Frames(2, 0.25);
    morpher->SetAnimate(false);
    // Half a second has brought the position to 1. With animation off, Reset itself has to refresh
    // the shown mesh.
    morpher->Reset();
    EXPECT_FLOAT_EQ(ShownX(), 0);
    EXPECT_FLOAT_EQ(morpher->AnimTime(), 0);
}

TEST_F(MeshMorpherTest, WeakDeviceBelowTheMinimumKeepsItsShape) {
    SetDeviceLevel(DeviceInfo::PerformanceLevel::Low);
    MeshMorpher* morpher = Make(MeshMorpher::WrapMode::Loop);
    // Set after activation, the minimum must still keep the position at 0 through 0.75 s.
    morpher->_minPerformanceLevel = DeviceInfo::PerformanceLevel::High;
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(morpher->AnimTime(), 0);
    EXPECT_FLOAT_EQ(ShownX(), 0);
}

TEST_F(MeshMorpherTest, DisablingEmptiesTheHolder) {
    MeshMorpher* morpher = Make(MeshMorpher::WrapMode::Loop);
    EXPECT_EQ(filter->sharedMesh(), morpher->MorphedMesh());
    morpher->gameObject()->SetActive(false);
    EXPECT_EQ(filter->sharedMesh(), nullptr);
}

TEST_F(MeshMorpherTest, MorphedMeshDrawsEveryTriangleOfTheFirstTarget) {
    MeshMorpher* morpher = Make(MeshMorpher::WrapMode::Loop, false);
    // The triangles are spread over two sub-meshes, while the morphed mesh has one. They must be
    // joined there, or the second triangle would not be drawn.
    auto split = std::make_shared<engine::Mesh>("split", 2);
    split->SetVertices(std::vector<engine::Vector3>(4, engine::Vector3(0, 1, 0)));
    split->SetTriangles({0, 1, 2}, 0);
    split->SetTriangles({1, 2, 3}, 1);
    morpher->_morphTargets = {split, Targets().back()};
    // The targets were replaced after activation, so the morphed mesh has to be built again from
    // them.
    morpher->Initialize();
    ASSERT_EQ(morpher->MorphedMesh()->subMeshCount(), 1);
    EXPECT_EQ(morpher->MorphedMesh()->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 1, 2, 3}));
}
