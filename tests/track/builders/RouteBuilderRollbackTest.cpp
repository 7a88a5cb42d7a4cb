#include "game/hooks/FloatingOrigin.h"
#include "support/TrackTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace tracktest;
using VARNOK::Components::Utilities::Stowage;

namespace {

// Sections of four 180-unit chunks: [0,720), [720,1440), [1440,2160) and so on.
Files FourChunkSections(const std::string& route) {
    Files files;
    files.chunks = R"({"chunks": [)" + PlainChunk("a", 2) + "]}";
    files.sections = R"({"sections": [
        {"name": "long", "middleChunks": {"min": 4, "max": 4}, "mid": [{"chunk": "a"}],
         "repeat": {"sectionsBetweenRepeats": 0}},
        {"name": "fallback", "mid": [{"chunk": "a"}], "repeat": {"sectionsBetweenRepeats": 0}}]})";
    files.routes = R"({"routes": [)" + route + R"(], "routeManager": {"defaultRoute": "main"}})";
    return files;
}

const char* const MainRoute = R"({"name": "main", "mid": [{"section": "long"}], "fallbackSection": "fallback"})";

// Game and world positions are the same; remembers what is registered to move.
class RecordingOrigin : public IFloatingOrigin {
public:
    engine::Vector3 GetWorldPosition(engine::Vector3 gamePosition) const override { return gamePosition; }
    engine::Vector3 GetGamePosition(engine::Vector3 worldPosition) const override { return worldPosition; }
    void AddOffsetTransform(engine::Transform* transform) override {
        // Registering twice leaves one entry, so the size of the list is the number of different
        // transforms.
        if (!IsRegistered(transform)) registered.push_back(transform);
    }
    void RemoveOffsetTransform(engine::Transform* transform) override { std::erase(registered, transform); }
    void AddLock(const void*) override {}
    void RemoveLock(const void*) override {}
    bool IsRegistered(const engine::Transform* transform) const {
        return std::find(registered.begin(), registered.end(), transform) != registered.end();
    }

    std::vector<engine::Transform*> registered;
};

} // namespace

class RouteBuilderRollbackTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        FloatingOrigin::Install(&origin);
    }
    void TearDown() override {
        // The base fixture goes first, while the origin is still installed, so anything it
        // unregisters on the way down still reaches the recorder.
        TrackTest::TearDown();
        FloatingOrigin::Remove(FloatingOrigin::instance());
    }
    // Laid as far as a runner standing at 0 gets it.
    RouteBuilder& LayAhead(const std::string& route = MainRoute) {
        content = LoadOrFail(FourChunkSections(route));
        RouteBuilder& builder = Lay("main");
        // The runner never moves, so building stops at the spawn horizon. For the main route that
        // is an edge of 2160, three sections of 720.
        for (int frame = 0; frame < 20; ++frame)
            Step(0);
        return builder;
    }

    RecordingOrigin origin;
};

TEST_F(RouteBuilderRollbackTest, ARolledBackSectionLeavesTheOriginAndTheBoundsEndAtTheNewEdge) {
    RouteBuilder& builder = LayAhead();
    ASSERT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 2160);
    ASSERT_EQ(builder.Sections().size(), 3u);
    engine::Transform* rolledBack = builder.Sections().back()->transform();
    ASSERT_TRUE(origin.IsRegistered(rolledBack));

    // 1620 lies inside the third section, [1440, 2160). The section goes as a whole, so the edge
    // drops to 1440 and not to 1620, and this happens without another step.
    builder.EnqueueBuildDirective(1620, SectionSpawnMode::All, ChunkBuildMode::Normal, true, nullptr);
    ASSERT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 1440);
    EXPECT_FALSE(origin.IsRegistered(rolledBack)) << "a pooled section must not move with the origin";
    EXPECT_EQ(origin.registered.size(), 2u);
    // The pooled object outlives its removal from the route, which is why its transform can still
    // be examined here.
    EXPECT_FALSE(Stowage::GetInstanceData(rolledBack)->inUse);
    // The newest chunks went: the box loses its front, not its back.
    EXPECT_FLOAT_EQ(builder.Bounds().min().z, 0);
    EXPECT_FLOAT_EQ(builder.Bounds().max().z, 1440);
    EXPECT_TRUE(builder.Bounds().Contains({0, 1, 100}));
    EXPECT_FALSE(builder.Bounds().Contains({0, 1, 1500}));
}

TEST_F(RouteBuilderRollbackTest, ANewestSectionWithoutChunksIsRolledBackAsUnbuilt) {
    RouteBuilder& builder = LayAhead();
    ASSERT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 2160);
    // A section added at the edge beyond the spawn horizon holds no chunk yet.
    builder.EnqueueBuildDirective(2160, SectionSpawnMode::All, ChunkBuildMode::Normal, false, content->Section("long"));
    Step(0);
    ASSERT_EQ(builder.Sections().size(), 4u);
    RouteSection* empty = builder.Sections().back().get();
    ASSERT_EQ(empty->SpawnedChunkCount(), 0);
    // Taken now, because the section leaves the list with the next directive and only its
    // transform is looked at afterwards.
    engine::Transform* emptyTransform = empty->transform();

    // The empty section starts at 2160, before 2520, and has no chunks to reach that point, so it
    // is removed. The full sections stay, and the directive waits because the edge has not come to
    // 2520.
    builder.EnqueueBuildDirective(2520, SectionSpawnMode::None, ChunkBuildMode::Normal, true, nullptr);
    EXPECT_EQ(builder.Sections().size(), 3u);
    EXPECT_FALSE(origin.IsRegistered(emptyTransform));
    EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 2160);
    ASSERT_EQ(builder.BuildDirectives().size(), 1u) << "the section before it ends at 2160, before the directive";
}

TEST_F(RouteBuilderRollbackTest, AMissingSectionForTheRouteTypeLaysTheFallbackOrStopsTheBuilder) {
    struct Case {
        const char* name;
        std::string route;
        std::vector<std::string> sections; // names of the sections laid, oldest first
        int32_t edge;
        bool done;
    };
    // A missing start section with a fallback lets the route go on: 180 for the fallback, two
    // sections of 720 and three chunks of the next give 2160. A missing end section finishes the
    // route in either case, at 720 + 180 = 900 with the fallback or at 720 without. With neither
    // start section nor fallback, nothing is laid and the builder is done at once.
    const Case cases[] = {
        {"no start section for the type left, with a fallback",
         R"({"name": "main", "start": [{"routeType": "Default", "section": "long"}], "mid": [{"section": "long"}],
             "fallbackSection": "fallback"})",
         {"fallback", "long", "long", "long"},
         2160,
         false},
        {"no start section and no fallback",
         R"({"name": "main", "start": [{"routeType": "Default", "section": "long"}], "mid": [{"section": "long"}]})",
         {},
         0,
         true},
        {"no end section for the type entered, with a fallback",
         R"({"name": "main", "midSections": {"limited": true, "target": 1}, "mid": [{"section": "long"}],
             "end": [{"routeType": "Default", "section": "long"}], "fallbackSection": "fallback"})",
         {"long", "fallback"},
         900,
         true},
        {"no end section and no fallback",
         R"({"name": "main", "midSections": {"limited": true, "target": 1}, "mid": [{"section": "long"}],
             "end": [{"routeType": "Default", "section": "long"}]})",
         {"long"},
         720,
         true},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        // Opened anew for each case, so a message logged by an earlier one cannot satisfy the
        // check.
        engine::ScopedLogCapture log;
        RouteBuilder& builder = LayAhead(c.route);
        EXPECT_TRUE(log->Contains("no section to add")) << c.name;
        std::vector<std::string> laid;
        for (const engine::Ref<RouteSection>& section : builder.Sections())
            laid.push_back(section->name().substr(0, section->name().find('(')));
        // Laid sections carry a suffix such as "(Clone)001", so names are cut at the first
        // parenthesis before comparing.
        EXPECT_EQ(laid, c.sections) << c.name;
        EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), c.edge) << c.name;
        EXPECT_EQ(builder.IsDone(), c.done) << c.name;
    }
}

TEST_F(RouteBuilderRollbackTest, TearingDownFinishesQueuedDespawnsSoEveryChunkGoesBackToThePool) {
    RouteBuilder& builder = LayAhead();
    ASSERT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 2160);
    // Collected beforehand, since the builder lets go of its chunks while the pool keeps the
    // objects.
    std::vector<engine::Transform*> chunks;
    for (const engine::Ref<RouteChunk>& chunk : builder.Chunks())
        chunks.push_back(chunk->transform());
    // Every chunk is far behind at once; the worker takes one item a frame.
    Step(6000);
    // At least two despawns must still be waiting, otherwise Destruct would have no queue to
    // finish.
    ASSERT_GE(builder.Worker().DespawnQueueCount(), 2u);
    EXPECT_GT(builder.Bounds().min().z, 2000) << "the box lost its back with the oldest chunks";

    // Has to work through the whole queue at once, as no later frame will do it. A chunk left in
    // the queue would stay marked as in use.
    builder.Destruct();
    for (engine::Transform* chunk : chunks)
        EXPECT_FALSE(Stowage::GetInstanceData(chunk)->inUse) << chunk->gameObject()->name();
    EXPECT_EQ(builder.Worker().DespawnQueueCount(), 0u);
    EXPECT_TRUE(origin.registered.empty()) << "every section left the origin";
}
