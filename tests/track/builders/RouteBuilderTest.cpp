/*
 * Lays routes from small JSON content, or from the real content, and checks where sections and
 * chunks appear, when chunks are built and when they go back to their pools. A test loads its
 * content first, then lays a route with Lay or LayIn; after that each Step(z) runs one frame with
 * the runner at z, and the builder's state is read between frames. Tests that need several
 * independent runs call TearDown and SetUp themselves, so that each run starts from a fresh engine
 * and fresh pools.
 */
#include "support/TrackTestSupport.h"
#include "track/placeholders/RandomizerOnlineSettings.h"
#include "track/routes/RouteManager.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace tracktest;

namespace {

// A route of sections of `count` chunks of two blocks (180 units), laid for ever.
Files Sections(int count) {
    // Chunk "a" is 180 units long and "b", with four blocks, 360.
    Files files;
    files.chunks = R"({"chunks": [)" + PlainChunk("a", 2) + "," + PlainChunk("b", 4) + "]}";
    // Equal min and max fix the length of "long": a count of 4 gives 4 x 180 = 720 units. "wide"
    // has no limit, so one section of it runs on, and a repeat gap of 0 lets "long" and "fallback"
    // follow themselves directly.
    files.sections = R"({"sections": [
        {"name": "long", "middleChunks": {"min": )" +
                     std::to_string(count) + R"(, "max": )" + std::to_string(count) +
                     R"(}, "mid": [{"chunk": "a"}], "repeat": {"sectionsBetweenRepeats": 0}},
        {"name": "wide", "middleChunks": {"limited": false}, "mid": [{"chunk": "b"}]},
        {"name": "fallback", "mid": [{"chunk": "a"}], "repeat": {"sectionsBetweenRepeats": 0}}]})";
    // "main" gives a section border every count x 180 units and "endless" one section of 360-unit
    // chunks, so the expected positions can be worked out by hand.
    files.routes = R"({"routes": [
        {"name": "main", "mid": [{"section": "long"}], "fallbackSection": "fallback"},
        {"name": "endless", "mid": [{"section": "wide"}], "fallbackSection": "fallback"}],
        "routeManager": {"defaultRoute": "main"}})";
    return files;
}

// Whole numbers of this size are exact in a float, so the tests may compare the list for equality.
std::vector<float> Starts(const RouteBuilder& builder) {
    std::vector<float> starts;
    for (const engine::Ref<RouteChunk>& chunk : builder.Chunks())
        starts.push_back(chunk->GamePositionStartZ());
    return starts;
}

} // namespace

// The content must be loaded before LayIn is called, since the route template comes from it. The
// builder returned belongs to the rig, so the next LayIn ends it.
class RouteBuilderTest : public TrackTest {
protected:
    // The route of the named template laid from game z 0 in the given modes.
    RouteBuilder& LayIn(const std::string& routeName, SectionSpawnMode sections, ChunkBuildMode chunks) {
        // The old rig goes first: assigning over it directly would construct the new one while the
        // old one and its route still existed.
        rig.reset();
        rig = std::make_unique<RouteRig>(content->GetRoute(routeName), 1, nullptr, sections, chunks);
        return rig->Builder();
    }
};

// Chunks of 360 begin at 0, 360 and so on up to 1800. The next would begin at 2160, which is not
// below 2000, so spawning stops at six. Those from 0 to 1080 begin below 1200 and are built, while
// 1440 and 1800 wait.
TEST_F(RouteBuilderTest, AStandingRunnerGetsOneChunkAFrameTo2000AheadBuiltTo1200AndNothingDespawned) {
    content = LoadOrFail(Sections(4));
    RouteBuilder& builder = Lay("endless");
    for (int frame = 1; frame <= 6; ++frame) {
        Step(0);
        EXPECT_EQ(builder.Chunks().size(), static_cast<size_t>(frame)) << "one chunk per frame";
    }
    // The extra frames show that the count stays at six while the runner stands, and leave time
    // for the building to catch up.
    for (int frame = 0; frame < 20; ++frame)
        Step(0);
    EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 2160) << "the last spawn began below 2000";
    EXPECT_EQ(Starts(builder), (std::vector<float>{0, 360, 720, 1080, 1440, 1800}));
    std::vector<bool> built;
    for (const engine::Ref<RouteChunk>& chunk : builder.Chunks())
        built.push_back(chunk->IsBuilt());
    EXPECT_EQ(built, (std::vector<bool>{true, true, true, true, false, false})) << "starts below 1200 are built";
    EXPECT_EQ(builder.Worker().DespawnQueueCount(), 0u);
}

TEST_F(RouteBuilderTest, AChunkGoesOnlyOnceItsEndIsMoreThan170BehindAndNeverWhileNearTheRunner) {
    content = LoadOrFail(Sections(4));
    engine::GameObject* managerObject = engine::GameObject::Create("RouteManager");
    auto* manager = managerObject->AddComponent<RouteManager>();
    RouteBuilder& builder = Lay("endless", 1, manager);
    for (int frame = 0; frame < 10; ++frame)
        Step(0);
    // The raw pointer stays usable after the chunk has gone, because a despawned chunk returns to
    // its pool instead of being destroyed.
    RouteChunk* first = builder.Chunks().front().get();
    // The first chunk covers 0 to 360. At 530 its end is 530 - 360 = 170 behind, which is not yet
    // more than 170; at 531 it is 171 behind and may go.
    Step(360 + 170);
    EXPECT_EQ(builder.Chunks().front().get(), first) << "an end exactly 170 behind stays";

    // Being listed as near the runner outranks the distance: even at 2000, with its end 1640
    // behind, the chunk has to stay.
    manager->CharacterChunksNear().Current = first;
    Step(360 + 171);
    Step(2000);
    EXPECT_EQ(builder.Chunks().front().get(), first) << "the chunk at the runner is kept";

    manager->CharacterChunksNear().Reset();
    // The same position as before now removes the chunk, so the near list was all that had kept
    // it.
    Step(360 + 171);
    EXPECT_NE(builder.Chunks().front().get(), first);
    // With no real time passing its tear-down fits the frame's budget: it is back in the pool.
    EXPECT_FALSE(VARNOK::Components::Utilities::Stowage::GetInstanceData(first->transform())->inUse);
    for (const engine::Ref<RouteChunk>& listed : builder.Sections().front()->SpawnedChunks())
        EXPECT_NE(listed.get(), first) << "its section no longer lists it";
    RunTrack::Remove(RunTrack::instance());
}

TEST_F(RouteBuilderTest, EveryChunkTheRouteCanLayIsPooledBeforeItIsFirstLaid) {
    using VARNOK::Components::Utilities::Stowage;
    content = LoadOrFail(Sections(4));
    engine::Transform* unlaid = content->Chunk("a")->transform(); // only in the fallback section
    // Checked before the route is laid, so that the pool found afterwards can only have come from
    // laying it.
    ASSERT_FALSE(Stowage::PrefabPoolExists(unlaid));
    RouteBuilder& builder = Lay("endless");
    ASSERT_TRUE(Stowage::PrefabPoolExists(unlaid)) << "pooled when the route is laid";
    for (int frame = 0; frame < 10; ++frame)
        Step(0);
    for (const engine::Ref<RouteChunk>& chunk : builder.Chunks())
        ASSERT_NE(chunk->name().find('b'), std::string::npos) << "the fallback section was never laid";
    const auto* pool = Stowage::GetPrefabPool(unlaid);
    EXPECT_GE(pool->totalCount(), 1);
    // All instances made are still idle and none was loaded on demand, so the pool was filled
    // ahead and the ten frames took nothing from it.
    EXPECT_EQ(pool->despawned().size(), static_cast<size_t>(pool->totalCount()))
        << "idle instances wait for the first lay";
    EXPECT_EQ(pool->loadedOnDemand, 0);
}

TEST_F(RouteBuilderTest, ARouteLaidAfterOthersPoolsItsChunksAsWhenLaidFirst) {
    using VARNOK::Components::Utilities::Stowage;
    // The preload and spares of both chunk templates once `route` is laid, its pools
    // emptied of figures before.
    auto pooled = [this](const std::string& route) {
        std::vector<std::pair<int32_t, int32_t>> figures;
        // A template may have no pool before the first lay, hence the null check. Without the
        // zeroing, a larger figure left by an earlier route could pass for one set by this lay.
        for (const char* chunk : {"a", "b"})
            if (auto* pool = Stowage::GetPrefabPool(content->Chunk(chunk)->transform()))
                pool->preloadAmount = pool->spareAmount = 0;
        Lay(route);
        for (const char* chunk : {"a", "b"}) {
            const auto* pool = Stowage::GetPrefabPool(content->Chunk(chunk)->transform());
            figures.emplace_back(pool->preloadAmount, pool->spareAmount);
        }
        return figures;
    };
    // Fresh content for each route: what its first laying pools.
    std::map<std::string, std::vector<std::pair<int32_t, int32_t>>> first;
    for (const char* route : {"main", "endless"}) {
        // The framework calls SetUp before the test body and TearDown after it, so tearing down
        // first and then setting up keeps the calls paired.
        TearDown();
        SetUp();
        content = LoadOrFail(Sections(4));
        first[route] = pooled(route);
    }
    // If both routes gave equal figures, leftovers of one could not be told from the figures of
    // the other, and the comparisons below would prove nothing.
    ASSERT_NE(first["main"], first["endless"]) << "the routes lay chunks of different lengths";
    struct Case {
        std::vector<const char*> order;
    };
    // The orders cover a route laid twice running and each route laid again after the other one.
    for (const Case& c :
         {Case{{"main", "main"}}, Case{{"main", "endless", "main"}}, Case{{"endless", "main", "endless"}}}) {
        TearDown();
        SetUp();
        content = LoadOrFail(Sections(4));
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(pooled(c.order[i]), first[c.order[i]])
                << c.order[i] << " laid " << i + 1 << ". of " << c.order.size();
    }
}

TEST_F(RouteBuilderTest, OnceItsPoolsAreFilledTheRouteClonesNothingOver20000Units) {
    using VARNOK::Components::Utilities::Stowage;
    std::string error;
    content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    RouteBuilder& builder = Lay("MainRoute", 7);
    // The limit of 600 frames keeps pools that never fill from hanging the test; the assertion
    // after the loop reports them instead.
    for (int frame = 0; frame < 600 && Stowage::Working(); ++frame)
        Step(0);
    ASSERT_FALSE(Stowage::Working()) << "the pools were filled while the runner stood";
    int clones = 0;
    std::set<std::string> cloned;
    // Subscribed only once the pools are full, so the clones made while filling them are not
    // counted.
    engine::Connection counting = Stowage::OnObjectInstantiated.Subscribe([&](engine::Transform* instance) {
        ++clones;
        cloned.insert(instance->name());
    });
    // The runner has to keep moving for this loop to end, since chunks are built only up to a set
    // distance ahead of it.
    for (float z = 0; builder.DistanceBuilt() < 20000; z += 12)
        Step(z);
    std::string names;
    for (const std::string& name : cloned)
        names += name + " ";
    EXPECT_EQ(clones, 0) << "cloned in a frame: " << names;
}

TEST_F(RouteBuilderTest, TheSameSeedLaysTheSameSectionsChunksAndKindsOver20000Units) {
    // The real content, as the game lays it: a fresh engine per run.
    auto lay = [this](uint32_t seed) {
        TearDown();
        SetUp();
        // The seed goes both to the engine's random source and to the route, because draws from
        // either could change what is recorded.
        engine::Random::InitState(static_cast<int32_t>(seed));
        std::string error;
        content = TrackContent::Load(error);
        EXPECT_TRUE(content) << error;
        std::vector<std::string> record;
        RouteBuilder& builder = Lay("MainRoute", seed);
        // The listeners are added after Lay, so the record holds what the frames add and not what
        // laying itself put down. That holds for each run alike, which keeps the records
        // comparable.
        Connection sections = builder.OnAddedSection.Subscribe([&](Route*, RouteSection* section, float z) {
            record.push_back("section " + section->name() + " " + std::to_string(static_cast<int>(z)));
        });
        Connection chunks = builder.OnRouteChunkSpawned.Subscribe(
            [&](Route*, RouteChunk* chunk, float) { record.push_back("chunk " + chunk->SourcePrefab()->name()); });
        // This event is static and not tied to one builder, so the record relies on a single route
        // being laid at a time.
        Connection kinds =
            RouteChunk::OnEnvironmentSegmentSpawned.Subscribe([&](const EnvironmentKind& kind, int32_t z, Route*) {
                record.push_back("kind " + kind.ToString() + " " + std::to_string(z));
            });
        for (float z = 0; builder.DistanceBuilt() < 20000; z += 10)
            Step(z);
        return record;
    };
    const std::vector<std::string> first = lay(7);
    const std::vector<std::string> again = lay(7);
    const std::vector<std::string> other = lay(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    std::set<std::string> chunkNames, kinds;
    for (const std::string& entry : first) {
        // rfind with position 0 can match only at the start, which makes it a prefix test. For
        // kinds the trailing z is cut off, so the same kind at 360 and at 720 counts once.
        if (entry.rfind("chunk ", 0) == 0) chunkNames.insert(entry);
        if (entry.rfind("kind ", 0) == 0) kinds.insert(entry.substr(0, entry.rfind(' ')));
    }
    EXPECT_GE(chunkNames.size(), 6u) << "a varied track";
    EXPECT_GE(kinds.size(), 3u);
}

// Billboards draw their share from the engine's source: the spares of their chunks draw
// when first laid, so a seeded route lays and draws as it did when such chunks were made
// on demand.
TEST_F(RouteBuilderTest, BillboardChunkSparesLeaveASeededRouteAsItWas) {
    using VARNOK::Components::Utilities::Stowage;
    auto lay = [this](bool spares) {
        TearDown();
        SetUp();
        engine::Random::InitState(3);
        std::string error;
        content = TrackContent::Load(error);
        EXPECT_TRUE(content) << error;
        RouteBuilder& builder = Lay("MainRoute", 3);
        int billboardChunks = 0;
        std::vector<RandomizerOnlineSettings*> billboards;
        auto* pool = Stowage::GetPrefabPool(content->Chunk("open_4")->transform());
        EXPECT_GT(pool->spareAmount, 0) << "the billboard chunk has spares";
        // Set to 0 before the first frame, so that the filling below makes no spares and billboard
        // chunks have to be cloned during the run.
        if (!spares) pool->spareAmount = 0;
        int clones = 0;
        // Counting starts before the pools are filled. The number reached while standing is
        // subtracted at the end, which leaves only the clones made while running.
        engine::Connection counting = Stowage::OnObjectInstantiated.Subscribe([&](engine::Transform*) { ++clones; });
        for (int frame = 0; frame < 600 && Stowage::Working(); ++frame)
            Step(0);
        const int clonesWhileStanding = clones;
        std::vector<std::string> record;
        Connection chunks = builder.OnRouteChunkSpawned.Subscribe([&](Route*, RouteChunk* chunk, float) {
            chunk->gameObject()->GetComponentsInChildren(billboards, true);
            for (RandomizerOnlineSettings* billboard : billboards)
                record.push_back(std::to_string(billboard->SpawnProbability()));
            billboardChunks += billboards.empty() ? 0 : 1;
            billboards.clear();
            // The extra draw records the state of the engine's source at each chunk: one draw more
            // or fewer before it would shift the numbers that follow. Both runs make this draw, so
            // it does not itself set them apart.
            record.push_back(chunk->SourcePrefab()->name() + " " + std::to_string(engine::Random::Range(0, 1000)));
        });
        for (float z = 0; builder.DistanceBuilt() < 20000; z += 12)
            Step(z);
        // Without several billboard chunks on the track, equal records would say nothing about
        // their spares.
        EXPECT_GT(billboardChunks, 2);
        return std::pair{record, clones - clonesWhileStanding};
    };
    const auto [withSpares, clonesWithSpares] = lay(true);
    const auto [onDemand, clonesOnDemand] = lay(false);
    EXPECT_EQ(withSpares, onDemand);
    EXPECT_GT(clonesOnDemand, 0) << "without spares a billboard chunk is cloned while running";
    EXPECT_EQ(clonesWithSpares, 0);
}

TEST_F(RouteBuilderTest, AStrictDirectiveInsideAnUnbuiltSectionRollsItBackSoTheEdgeMeetsIt) {
    content = LoadOrFail(Sections(4)); // sections of 720: [0,720), [720,1440), [1440,2160)
    RouteBuilder& builder = Lay("main");
    for (int frame = 0; frame < 20; ++frame)
        Step(0);
    // One chunk of 180 is laid a frame. The twelfth begins at 1980, still below 2000, and ends at
    // 2160, which also completes the third section.
    ASSERT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 2160);
    ASSERT_EQ(builder.Sections().size(), 3u);
    RouteSection* jetpackEnd = content->Section("fallback");
    std::vector<std::pair<std::string, float>> added;
    Connection addedSections = builder.OnAddedSection.Subscribe(
        [&](Route*, RouteSection* section, float z) { added.emplace_back(section->name(), z); });

    // Only chunks that start below 1200 are built, so the section from 1440 has none and can be
    // taken back whole. The directive at 1620 then lies one 180-unit chunk beyond the edge.
    builder.EnqueueBuildDirective(1620, SectionSpawnMode::All, ChunkBuildMode::Normal, true, jetpackEnd);
    EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 1440) << "the unbuilt section is gone";
    EXPECT_EQ(builder.Sections().size(), 2u);
    ASSERT_EQ(builder.BuildDirectives().size(), 1u);

    for (int frame = 0; frame < 5; ++frame)
        Step(0);
    EXPECT_TRUE(builder.BuildDirectives().empty()) << "met at 1620 exactly";
    // No middle section fits with the directive inside it: the fallback fills 1440 to 1620.
    ASSERT_GE(added.size(), 2u);
    // The event's section has the plain template name, without the "(Clone)" that follows it in
    // the name of a laid section.
    EXPECT_EQ(added[0], (std::pair<std::string, float>{"fallback", 1440}));
    EXPECT_EQ(added[1], (std::pair<std::string, float>{"fallback", 1620})) << "the directive's section";
}

TEST_F(RouteBuilderTest, AStrictDirectiveInsideABuiltSectionIsRefused) {
    content = LoadOrFail(Sections(4));
    RouteBuilder& builder = Lay("main");
    for (int frame = 0; frame < 20; ++frame)
        Step(0);
    engine::ScopedLogCapture log;
    // The section from 720 to 1440 already has built chunks at 720, 900 and 1080, so only the one
    // from 1440 can be taken back. The edge stops at 1440, past 1080, and a strict directive can
    // no longer be met there.
    builder.EnqueueBuildDirective(1080, SectionSpawnMode::None, ChunkBuildMode::Normal, true, nullptr);
    EXPECT_TRUE(builder.BuildDirectives().empty());
    EXPECT_TRUE(log->Contains("Cancel enqueuing a strict build directive before end (1440)"));
    EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 1440) << "the unbuilt section behind it went first";
}

TEST_F(RouteBuilderTest, AStrictDirectiveOffTheGridIsLoggedAndDiscardedAndAPassedLooseOneIsApplied) {
    content = LoadOrFail(Sections(4));
    RouteBuilder& builder = Lay("main");
    for (int frame = 0; frame < 20; ++frame)
        Step(0);
    engine::ScopedLogCapture log;
    // 1700 is 80 past 1620, a multiple of 180, so no chunk can end there. The directive is queued
    // all the same: the edge goes from 1440 to 1620 and then 1800, and having passed 1700 it drops
    // the directive.
    builder.EnqueueBuildDirective(1700, SectionSpawnMode::All, ChunkBuildMode::Normal, true, nullptr);
    EXPECT_TRUE(log->Contains("not multiple of MIN_CHUNK_LENGTH (180)"));
    for (int frame = 0; frame < 5; ++frame)
        Step(0);
    EXPECT_TRUE(log->Contains("Failed to process build directive at 1800"));
    EXPECT_TRUE(builder.BuildDirectives().empty());

    // A loose directive need not be met exactly. 100 is far behind the edge, yet the directive
    // still takes effect, in the next frame.
    builder.EnqueueBuildDirective(100, SectionSpawnMode::None, ChunkBuildMode::Normal, false, nullptr);
    Step(0);
    EXPECT_EQ(builder.GetSectionSpawnMode(), SectionSpawnMode::None) << "applied the next frame";
}

TEST_F(RouteBuilderTest, SectionsWaitForTheirSpawnOrderAndTheirZRange) {
    Files files = Sections(1);
    // The routes kept from Sections(1) name "long", "wide" and "fallback", so the new list has to
    // define those as well. "late" and "far" are in neither route and are only asked about through
    // CanSpawnSection.
    files.sections = R"({"sections": [
        {"name": "long", "mid": [{"chunk": "a"}], "repeat": {"sectionsBetweenRepeats": 0}},
        {"name": "late", "minSpawnOrder": 3, "mid": [{"chunk": "a"}]},
        {"name": "far", "zMinimum": 900, "zMaximum": 1200, "mid": [{"chunk": "a"}]},
        {"name": "wide", "mid": [{"chunk": "b"}]},
        {"name": "fallback", "mid": [{"chunk": "a"}]}]})";
    content = LoadOrFail(files);
    RouteBuilder& builder = Lay("main");
    RouteSection* late = content->Section("late");
    RouteSection* far = content->Section("far");
    std::vector<int32_t> countsWhenLateFits;
    for (int frame = 0; frame < 8; ++frame) {
        // Asked before each Step, so the edge is 180 times the frame index, from 0 to 1260. "far"
        // must fit at 900, its lower bound, and at 1080, but no longer at 1260.
        if (builder.CanSpawnSection(late)) countsWhenLateFits.push_back(builder.SectionCountUsed());
        const int32_t edge = builder.SpawnedLeadingEdgeGamePositionZ();
        EXPECT_EQ(builder.CanSpawnSection(far), edge >= 900 && edge <= 1200) << edge;
        Step(0);
    }
    ASSERT_FALSE(countsWhenLateFits.empty());
    // A minSpawnOrder of 3 is met when the count has passed 3, not when it reaches it.
    EXPECT_EQ(countsWhenLateFits.front(), 4) << "only once four sections were counted";
}

// An entry-only route lays its start section, building each chunk as it comes
// whatever the distance, and nothing after it.
TEST_F(RouteBuilderTest, OnlyTheEntryIsLaidAndBuiltAtOnce) {
    Files files = Sections(4);
    files.routes = R"({"routes": [{"name": "entered", "start": [{"section": "long"}], "mid": [{"section": "wide"}],
        "fallbackSection": "fallback"}], "routeManager": {"defaultRoute": "entered"}})";
    content = LoadOrFail(files);
    RouteBuilder& builder = LayIn("entered", SectionSpawnMode::OnlyEntry, ChunkBuildMode::Normal);
    // Thirty frames leave time for far more than four chunks, so an edge resting at 720 shows that
    // the mode stopped the spawning.
    for (int frame = 0; frame < 30; ++frame)
        Step(0);
    EXPECT_EQ(Starts(builder), (std::vector<float>{0, 180, 360, 540})) << "the four chunks of the entry, no more";
    for (const engine::Ref<RouteChunk>& chunk : builder.Chunks())
        EXPECT_TRUE(chunk->IsBuilt()) << chunk->GamePositionStartZ();
    EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 720);

    // Laid in full, the same route goes on past its entry.
    RouteBuilder& full = LayIn("entered", SectionSpawnMode::All, ChunkBuildMode::Normal);
    // LayIn has replaced the rig that the earlier builder reference came from, so only the new
    // reference may be used from here on.
    for (int frame = 0; frame < 30; ++frame)
        Step(0);
    // After the entry's 720 units come chunks of 360 until the edge is no longer below 2000: 1080,
    // 1440, 1800, 2160.
    EXPECT_GT(full.SpawnedLeadingEdgeGamePositionZ(), 2000);
}

// A stopped route's unbuilt chunks go back to the pool unbuilt, however far the
// runner gets before their despawn work is done.
TEST_F(RouteBuilderTest, AStoppedRouteNeverBuildsTheChunksItDespawns) {
    using VARNOK::Components::Utilities::Stowage;
    content = LoadOrFail(Sections(4));
    RouteBuilder& builder = Lay("endless");
    for (int frame = 0; frame < 10; ++frame)
        Step(0);
    ASSERT_EQ(builder.ChunksBuiltCount(), 4);
    std::vector<RouteChunk*> unbuilt;
    for (const engine::Ref<RouteChunk>& chunk : builder.Chunks())
        if (!chunk->IsBuilt()) unbuilt.push_back(chunk.get());
    // Of the six chunks laid, those at 1440 and 1800 start beyond the build distance of 1200.
    ASSERT_EQ(unbuilt.size(), 2u);
    builder.StopBuilding();
    Step(0);
    // With the runner at 2000 the build distance reaches 3200, so a builder that still considered
    // these two chunks would build them now.
    for (int frame = 0; frame < 6; ++frame)
        Step(2000);
    EXPECT_EQ(builder.ChunksBuiltCount(), 4);
    // Four built chunks of 360 units; the two that go back unbuilt add nothing.
    EXPECT_EQ(builder.DistanceBuilt(), 1440);
    for (RouteChunk* chunk : unbuilt) {
        EXPECT_FALSE(chunk->IsBuilt()) << chunk->GamePositionStartZ();
        EXPECT_FALSE(Stowage::GetInstanceData(chunk->transform())->inUse) << chunk->GamePositionStartZ();
        EXPECT_FALSE(builder.Worker().HasPendingWork(chunk)) << "no selection queued for a pooled chunk";
    }
}

// The built edge is where the last built chunk ended, also once that chunk is gone:
// a stopped route's unbuilt chunks and the runner passing all of it leave it there.
TEST_F(RouteBuilderTest, TheBuiltEdgeStaysAtTheLastBuiltChunksEndOnceItIsPassed) {
    content = LoadOrFail(Sections(4));
    RouteBuilder& builder = Lay("endless");
    for (int frame = 0; frame < 10; ++frame)
        Step(0);
    ASSERT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 2160);
    ASSERT_FLOAT_EQ(builder.BuiltLeadingEdgeGamePositionZ(), 1440);
    builder.StopBuilding();
    // At 2000 the last built end is 560 behind, well over the 170 after which a chunk may go. 4000
    // is repeated because the worker takes one item a frame and needs those frames to finish
    // clearing.
    for (float z : {0.0f, 2000.0f, 4000.0f, 4000.0f, 4000.0f, 4000.0f}) {
        Step(z);
        EXPECT_FLOAT_EQ(builder.BuiltLeadingEdgeGamePositionZ(), 1440) << z;
    }
    EXPECT_TRUE(builder.IsCleanedUp());
}

// A route laid while it spawns nothing keeps its first section, waiting in use for
// the chunks it lays once spawning starts.
TEST_F(RouteBuilderTest, AFirstSectionWaitingForItsChunksStaysLaid) {
    using VARNOK::Components::Utilities::Stowage;
    Files files = Sections(4);
    files.routes = R"({"routes": [{"name": "entered", "start": [{"section": "long"}], "mid": [{"section": "wide"}],
        "fallbackSection": "fallback"}], "routeManager": {"defaultRoute": "entered"}})";
    content = LoadOrFail(files);
    RouteBuilder& builder = LayIn("entered", SectionSpawnMode::None, ChunkBuildMode::Normal);
    // The first section is present as soon as LayIn returns, even in a mode that spawns nothing.
    RouteSection* first = builder.CurrentSection();
    ASSERT_NE(first, nullptr);
    for (int frame = 0; frame < 3; ++frame)
        Step(0);
    ASSERT_EQ(builder.Sections().size(), 1u);
    EXPECT_EQ(builder.Sections().front().get(), first);
    EXPECT_EQ(builder.CurrentSection(), first);
    EXPECT_TRUE(Stowage::GetInstanceData(first->transform())->inUse);

    builder.SetBuildMode(SectionSpawnMode::All, ChunkBuildMode::Normal);
    // Exactly one frame for each chunk of the entry: a fifth would lay a chunk of the next section
    // and break the checks below.
    for (int frame = 0; frame < 4; ++frame)
        Step(0);
    ASSERT_EQ(builder.Chunks().size(), 4u);
    for (const engine::Ref<RouteChunk>& chunk : builder.Chunks())
        EXPECT_EQ(chunk->Section(), first) << "the entry's chunks, in its section";
    EXPECT_EQ(builder.Sections().front().get(), first);
}

// Visuals only: chunks are laid and built, but none is handed to the worker to
// select and activate its track objects.
TEST_F(RouteBuilderTest, VisualsOnlyBuildsChunksWithoutTheirObjects) {
    content = LoadOrFail(Sections(4));
    struct Case {
        ChunkBuildMode mode;
        bool worked;
    };
    for (const Case& c : {Case{ChunkBuildMode::VisualsOnly, false}, Case{ChunkBuildMode::Normal, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        RouteBuilder& builder = LayIn("endless", SectionSpawnMode::All, c.mode);
        bool worked = false;
        for (int frame = 0; frame < 20; ++frame) {
            Step(0);
            // LastPass describes the latest frame only, and the work may be finished before the
            // last one, so the answer is gathered over all frames.
            worked = worked || builder.Worker().LastPass().worked;
        }
        ASSERT_FALSE(builder.Chunks().empty());
        EXPECT_TRUE(builder.Chunks().front()->IsBuilt());
        EXPECT_EQ(worked, c.worked);
        // For VisualsOnly this also demands an empty spawn queue, since work queued but not yet
        // begun would still mean that a chunk was handed over.
        EXPECT_EQ(builder.Worker().SpawnQueueCount() > 0 || worked, c.worked);
    }
}

TEST_F(RouteBuilderTest, ATransitionSectionIsTheFirstEndEntryForTheRouteTypeLaidWholeAtOnce) {
    content = LoadOrFail(Sections(4));
    RouteSection* fallback = content->Section("fallback");
    RouteSection* longSection = content->Section("long");
    struct Case {
        const char* name;
        RouteType to;
        std::vector<std::pair<RouteType, RouteSection*>> endList;
        RouteSection* laid; // none: refused
        const char* logged;
    };
    // The third case pins down that the search ends at the first entry of the type: when that
    // entry has no section, the usable second one is not tried.
    const Case cases[] = {
        {"no route type",
         RouteType::None,
         {{RouteType::None, fallback}},
         nullptr,
         "Invalid transition route specified"},
        {"no entry", RouteType::Default, {}, nullptr, "Couldn't not find transition section to route"},
        {"first entry has no section",
         RouteType::Default,
         {{RouteType::Default, nullptr}, {RouteType::Default, fallback}},
         nullptr,
         "Couldn't not find transition section to route"},
        {"first entry of the type",
         RouteType::Default,
         {{RouteType::Default, longSection}, {RouteType::Default, fallback}},
         longSection,
         nullptr},
    };
    for (const Case& c : cases) {
        // With a mode that spawns nothing and no Step in the loop, the edge can move only through
        // the call under test.
        RouteBuilder& builder = LayIn("main", SectionSpawnMode::None, ChunkBuildMode::Normal);
        builder.EndSectionPrefabs().clear();
        for (const auto& [type, section] : c.endList)
            builder.EndSectionPrefabs().push_back({type, engine::Ref<RouteSection>(section)});
        const size_t sectionsBefore = builder.Sections().size();
        const int32_t edgeBefore = builder.SpawnedLeadingEdgeGamePositionZ();
        engine::ScopedLogCapture log;
        // Starts out as a valid section, so finding it null after a refusal shows that the call
        // cleared it.
        RouteSection* section = fallback;
        const bool added = builder.AddTransitionSectionTo(c.to, section);
        EXPECT_EQ(added, c.laid != nullptr) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged)) << c.name;
        }
        if (!c.laid) {
            EXPECT_EQ(section, nullptr) << c.name;
            EXPECT_EQ(builder.Sections().size(), sectionsBefore) << c.name;
            continue;
        }
        ASSERT_NE(section, nullptr) << c.name;
        // Only the start of the name is compared, which leaves room for a suffix after "(Clone)".
        EXPECT_TRUE(section->name().starts_with(c.laid->name() + "(Clone)")) << section->name() << ": " << c.name;
        EXPECT_EQ(builder.CurrentSection(), section) << c.name;
        EXPECT_TRUE(section->IsDone()) << "laid whole at once: " << c.name;
        // Four chunks of 180 are laid by the one call, where a frame lays a single chunk.
        EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), edgeBefore + 720) << c.name;
    }
}

TEST_F(RouteBuilderTest, ADirectiveEnqueuedBeforeAPendingOneIsLoggedAndBothStayInTheOrderEnqueued) {
    content = LoadOrFail(Sections(4));
    RouteBuilder& builder = Lay("main");
    for (int frame = 0; frame < 20; ++frame)
        Step(0);
    engine::ScopedLogCapture log;
    // Both positions lie beyond the edge at 2160 and no Step follows, so neither directive is met
    // and removed before the queue is read.
    builder.EnqueueBuildDirective(3600, SectionSpawnMode::All, ChunkBuildMode::Normal, false, nullptr);
    EXPECT_FALSE(log->Contains("before a pending one"));
    builder.EnqueueBuildDirective(2880, SectionSpawnMode::None, ChunkBuildMode::Normal, false, nullptr);
    EXPECT_TRUE(log->Contains("before a pending one"));
    ASSERT_EQ(builder.BuildDirectives().size(), 2u);
    EXPECT_EQ(builder.BuildDirectives()[0].GamePositionZ, 3600);
    EXPECT_EQ(builder.BuildDirectives()[1].GamePositionZ, 2880);
}
