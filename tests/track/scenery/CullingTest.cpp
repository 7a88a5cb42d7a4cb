/*
 * Checks how roofed segments and themed background entries become culling blocks, and what those
 * blocks hand to the renderer. The roofed tests spawn segments, read the merged blocks, then call
 * UpdateCulling with a runner position and compare the global shader vectors for the current and
 * next block. The background tests start with the static alpha curve and go on to one entry whose
 * mesh, alpha and block list change as the position advances. Spawn order matters, because a later
 * segment fixes the end of the block before it, and OnGameEnded separates one run from the next.
 */
#include "track/scenery/RoofedCulling.h"

#include "engine/rendering/Shader.h"
#include "support/ThemeTestSupport.h"
#include "track/chunks/RouteChunk.h"
#include "track/scenery/BackgroundCulling.h"

using namespace themetest;
using engine::Shader;
using engine::Vector4;

namespace {

enum class Roof { High, Low, Custom, None };

// Maps a roof class of the tables below to a kind that the fixture's theme lists for that class.
// None becomes FillersLow, which is on none of the three lists, so it ends an open block without
// starting another.
EnvironmentKind KindOf(Roof roof) {
    switch (roof) {
    case Roof::High:
        return EnvironmentKind::Tube;
    case Roof::Low:
        return EnvironmentKind::Station;
    case Roof::Custom:
        return EnvironmentKind::Gates;
    case Roof::None:
        break;
    }
    return EnvironmentKind::FillersLow;
}

} // namespace

class RoofedCullingTest : public ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        theme._roofedCullingEnabled = true;
        theme._roofedCullingEnvironmentsHigh = {EnvironmentType::Tube};
        theme._roofedCullingEnvironmentsLow = {EnvironmentType::Station};
        // The first and third parts are offsets from the segment position, the second and fourth
        // are taken as they are: a gate at 500 gives 500 - 10 = 490 and 500 + 100 = 600, with 0
        // and 50 unchanged.
        theme._roofedCullingEnvironmentsCustom = {{EnvironmentType::Gates, Vector4(-10, 0, 100, 50)}};
        culling.Initialize(&theme);
    }
    std::vector<Vector4> Blocks() const {
        std::vector<Vector4> out;
        for (const auto& b : culling.Blocks())
            out.push_back(b->ToVector4());
        return out;
    }
    // Declared before culling, so it is destroyed after it; SetUp hands culling this theme's
    // address.
    Theme theme;
    RoofedCulling culling;
};

TEST_F(RoofedCullingTest, SegmentsMergeIntoBlocks) {
    // High and Low blocks run from their first segment to the next segment of another class: High
    // at 900 and 1080, then None at 1260, gives 900 to 1260. While no follower has spawned, the
    // end is the block's own last segment, hence 1080 to 1080. Custom segments do not merge, and
    // their box may overlap the block before, as 170 does with 180.
    const struct {
        std::vector<std::pair<Roof, int32_t>> segments;
        std::vector<Vector4> blocks;
    } cases[] = {
        {{{Roof::High, 900}, {Roof::High, 1080}, {Roof::None, 1260}}, {{900, -1000, 1260, 1000}}},
        {{{Roof::High, 900}, {Roof::Low, 1080}}, {{900, -1000, 1080, 1000}, {1080, -1000, 1080, 90}}},
        {{{Roof::Custom, 500}, {Roof::Custom, 680}}, {{490, 0, 600, 50}, {670, 0, 780, 50}}},
        {{{Roof::Low, 0}, {Roof::Custom, 180}, {Roof::None, 360}}, {{0, -1000, 180, 90}, {170, 0, 280, 50}}},
        {{{Roof::None, 0}, {Roof::None, 180}}, {}},
    };
    for (const auto& c : cases) {
        culling.OnGameEnded();
        for (const auto& [roof, z] : c.segments)
            culling.OnEnvironmentSegmentSpawned(KindOf(roof), z, true);
        EXPECT_EQ(Blocks(), c.blocks) << c.segments.size() << " segments from " << c.segments.front().second;
    }
}

TEST_F(RoofedCullingTest, SegmentsOfOtherRoutesAreIgnored) {
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 900, false);
    EXPECT_TRUE(culling.Blocks().empty());
}

TEST_F(RoofedCullingTest, ChunkEventReachesTheCullingOnlyWhileItLives) {
    {
        RoofedCulling scoped;
        scoped.Initialize(&theme);
        // The two subscribers are the fixture's culling and the scoped one. Without the
        // unsubscribe at the end of the scope, the static event would call into a destroyed
        // object.
        EXPECT_EQ(RouteChunk::OnEnvironmentSegmentSpawned.SubscriberCount(), 2u);
    }
    // The destroyed one is gone from the static event.
    EXPECT_EQ(RouteChunk::OnEnvironmentSegmentSpawned.SubscriberCount(), 1u);
}

TEST_F(RoofedCullingTest, MenuBlockOutsideARunAndEmptyNextAtTheStart) {
    culling.UpdateCulling(false, 0, 0);
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(-1000, -1000, 1000, 1000));
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::NextCullingKeyword), Vector4(-1000, -1000, 1000, 1000));
    culling.OnGameStarted();
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::NextCullingKeyword), Vector4(0, 0, 0, 0));
}

TEST_F(RoofedCullingTest, RunnerPassesABlockOnlyBeyondItsEnd) {
    // The runner must be more than 90 whole units beyond the end: 1400 - 1310 = 90 is not enough,
    // 1401 - 1310 = 91 is. 1399.9 - 1309 = 90.9 also fails, which fits a runner position cut to
    // 1399 before the comparison.
    const struct {
        int32_t blockEnd;
        float runnerZ;
        bool passed;
    } cases[] = {{1300, 1400, true}, {1310, 1400, false}, {1310, 1401, true}, {1309, 1399.9f, false}};
    for (const auto& c : cases) {
        culling.OnGameEnded();
        culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 900, true);
        culling.OnEnvironmentSegmentSpawned(EnvironmentKind::FillersLow, c.blockEnd, true);
        culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 2000, true);
        culling.UpdateCulling(true, 1000, 0);
        EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword).x, 900);
        EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::NextCullingKeyword).x, 2000);
        culling.UpdateCulling(true, c.runnerZ, 250);
        EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword).x, c.passed ? 2000 : 900)
            << "end " << c.blockEnd << " runner " << c.runnerZ;
        EXPECT_EQ(Shader::GetGlobalFloat(RoofedCulling::GamePositionOffsetZKeyword), 250);
    }
}

TEST_F(RoofedCullingTest, GrowingCurrentBlockIsResent) {
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 900, true);
    culling.UpdateCulling(true, 900, 0);
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(900, -1000, 900, 1000));
    // No UpdateCulling follows, so spawning a segment that lengthens the shown block has to send
    // the new end by itself; otherwise the shader would keep 900.
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 1080, true);
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(900, -1000, 1080, 1000));
    // Past the last block the empty block takes over.
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::FillersLow, 1260, true);
    culling.UpdateCulling(true, 1400, 0);
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(0, 0, 0, 0));
}

// Blocks of an ended run are reused for the next one, but not while the shaders still show them.
TEST_F(RoofedCullingTest, TheNextRunsBlocksLeaveTheShownOnesAlone) {
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 900, true);
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::FillersLow, 1080, true);
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 2000, true);
    // Puts the 900 block on show with 2000 as the next one, so both are still in use when the run
    // ends on the following line.
    culling.UpdateCulling(true, 1000, 0);
    culling.OnGameEnded();
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 5000, true);
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::FillersLow, 5180, true);
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Tube, 7000, true);
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(900, -1000, 1080, 1000));
    culling.UpdateCulling(true, 5000, 0);
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(5000, -1000, 5180, 1000));
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::NextCullingKeyword), Vector4(7000, -1000, 7000, 1000));
    // Passed blocks come back with the values of their new segments.
    culling.UpdateCulling(true, 5300, 0);
    culling.OnGameEnded();
    // Switches the shaders to the menu block before new segments spawn, so the blocks of the ended
    // run are no longer on show.
    culling.UpdateCulling(false, 0, 0);
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Station, 9000, true);
    culling.OnEnvironmentSegmentSpawned(EnvironmentKind::Gates, 9180, true);
    EXPECT_EQ(Blocks(), (std::vector<Vector4>{{9000, -1000, 9180, 90}, {9170, 0, 9280, 50}}));
    culling.UpdateCulling(true, 9000, 0);
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::CurrentCullingKeyword), Vector4(9000, -1000, 9180, 90));
    EXPECT_EQ(Shader::GetGlobalVector(RoofedCulling::NextCullingKeyword), Vector4(9170, 0, 9280, 50));
}

class BackgroundCullingTest : public ThemeTest {};

TEST_F(BackgroundCullingTest, AlphaFadesInHoldsAndFadesOut) {
    // Fog end 600: O = 400; block (9000, 9360).
    const struct {
        float z;
        float alpha;
    } cases[] = {{8990, 0},    {9000, 0},          {9200, 0.5f}, {9400, 1}, {9460, 1},
                 {9660, 0.5f}, {9859, 1.0f / 400}, {9860, 0},    {9900, 0}};
    for (const auto& c : cases) {
        const float a = std::clamp(BackgroundCulling::CalculateCullingAlpha(c.z, 9000, 9360, 400), 0.0f, 1.0f);
        EXPECT_NEAR(a, c.alpha, 1e-5) << "z " << c.z;
    }
}

TEST_F(BackgroundCullingTest, FogEndBeyondTheBackgroundCullsWithoutFading) {
    // Fog end 1000 or more gives an offset of 0 or less: no fade length to divide by.
    const struct {
        float z, offset, alpha;
    } cases[] = {{9100, 0, 1}, {9450, 0, 1}, {9460, 0, 0}, {9100, -50, 1}, {8999, 0, 0}};
    for (const auto& c : cases) {
        const float a = BackgroundCulling::CalculateCullingAlpha(c.z, 9000, 9360, c.offset);
        EXPECT_FLOAT_EQ(a, c.alpha) << "z " << c.z << " offset " << c.offset;
    }
}

TEST_F(BackgroundCullingTest, CullingMeshFollowsAndBlockIsDroppedOncePassed) {
    BackgroundCulling entry;
    entry.CullingMesh = MakeMesh("cull", 3);
    entry.Initialize(std::make_shared<engine::Material>("Hidden/Background Culling"), 1008);
    EXPECT_EQ(entry.CullingRenderer()->material()->renderQueue(), 1008);
    entry.SetCullingStartZ(9000);
    entry.SetCullingEndZ(9360);
    // The mesh position fits z - 400 held between 9000 + 90 and 9360: 9200 gives 8800, raised to
    // 9090; 9600 gives 9200; 9800 gives 9400, lowered to 9360. Alpha at 9600 is (9860 - 9600) /
    // 400 = 0.65. For hidden steps the alpha and meshZ columns are not compared.
    const struct {
        float z;
        bool shown;
        float alpha;
        float meshZ;
        size_t blocksAfter;
    } steps[] = {
        {8900, false, 0, 0, 1},       {9200, true, 0.5f, 9090, 1}, {9600, true, 0.65f, 9200, 1},
        {9800, true, 0.15f, 9360, 1}, {9861, false, 0, 9360, 0},
    };
    for (const auto& s : steps) {
        entry.UpdateCulling(s.z, 400, 50);
        EXPECT_EQ(entry.CullingRenderer()->enabled(), s.shown) << "z " << s.z;
        if (s.shown) {
            EXPECT_NEAR(
                entry.CullingRenderer()->material()->GetFloat(BackgroundCulling::BackgroundCullingAlphaPropertyName),
                s.alpha, 1e-5)
                << "z " << s.z;
            // The 50 passed to UpdateCulling is subtracted from the game position to get the scene
            // position.
            EXPECT_FLOAT_EQ(entry.CullingTransform()->position().z, s.meshZ - 50) << "z " << s.z;
        }
        EXPECT_EQ(entry.Blocks().size(), s.blocksAfter) << "z " << s.z;
    }
}

TEST_F(BackgroundCullingTest, OffsetComesFromTheThemesFogEnd) {
    auto theme = std::make_shared<Theme>();
    // The expected offset is 1000 - 600 = 400. CullingOffset takes no theme, so the theme has to
    // be installed through MakeManager first.
    theme->_fogEndDistance = 600;
    MakeManager(theme);
    EXPECT_FLOAT_EQ(BackgroundCulling::CullingOffset(), 400);
}
