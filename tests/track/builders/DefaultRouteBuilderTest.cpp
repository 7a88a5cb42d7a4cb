/*
 * Exercises how the default builder chooses environment kinds and special sections while laying a
 * route. Repeat settings divide the route into stretches of one kind, and each new chunk is asked
 * which kind it should take, which may also end the current stretch. Some tests step a runner
 * forward and record what is spawned, while others call the choice directly after setting the
 * built distance. The rest cover validation of the settings and where tutorial and landing
 * sections begin.
 */
#include "track/builders/DefaultRouteBuilder.h"
#include "support/TrackTestSupport.h"

#include <string>
#include <vector>

using namespace tracktest;

namespace {

// Four-block chunks that take any kind, and chunks limited to fillers of five and six blocks.
Files Stretches(const std::string& settings) {
    // Only "any" is laid by the route, in one section without a chunk limit. The limited chunks
    // exist so tests can offer them by name. At 90 units a block, the lengths are 360, 450 and
    // 540. The settings text is pasted in as a JSON array, so "[]" means no repeat settings.
    Files files;
    files.chunks = R"({"chunks": [)" + PlainChunk("any", 4) + "," +
                   PlainChunk("fillers5", 5, R"(, "allowedEnvironmentKinds": ["FillersLow"])") + "," +
                   PlainChunk("fillers6", 6, R"(, "allowedEnvironmentKinds": ["FillersLow"])") + "," +
                   PlainChunk("tube5", 5, R"(, "allowedEnvironmentKinds": ["Tube"])") + "," +
                   PlainChunk("tube6", 6, R"(, "allowedEnvironmentKinds": ["Tube"])") + "]}";
    files.sections = R"({"sections": [{"name": "s", "middleChunks": {"limited": false}, "mid": [{"chunk": "any"}]}]})";
    files.routes = R"({"routes": [{"name": "main", "mid": [{"section": "s"}], "environmentRepeatSettings": )" +
                   settings + R"(}], "routeManager": {"defaultRoute": "main"}})";
    return files;
}

} // namespace

class DefaultRouteBuilderTest : public TrackTest {};

TEST_F(DefaultRouteBuilderTest, KindsAlternateInStretchesOfTheirRepeatDistance) {
    content = LoadOrFail(
        Stretches(R"([{"kind": "FillersLow", "repeatDistance": 2160}, {"kind": "Tube", "repeatDistance": 1440}])"));
    RouteBuilder& builder = Lay("main", 3);
    std::vector<std::string> kinds; // the kind of each chunk, at its first block
    // The event belongs to the class, not to one chunk, so a single subscription hears every chunk
    // spawned.
    Connection spawned =
        RouteChunk::OnEnvironmentSegmentSpawned.Subscribe([&](const EnvironmentKind& kind, int32_t z, Route*) {
            // Chunks are 360 long and start at 0, so only the first block of a chunk falls on a
            // multiple of 360. Without this filter a chunk would be counted once per reported
            // segment.
            if (z % 360 == 0) kinds.push_back(kind.ToString());
        });
    // 24 chunks hold two full rounds of 6 + 4 and part of a third, enough for the four runs
    // required below.
    for (float z = 0; builder.DistanceBuilt() < 360 * 24; z += 20)
        Step(z);
    // Runs of one kind: 6 chunks of fillers (2160) and 4 of tube (1440), taking turns.
    std::vector<std::pair<std::string, int>> runs;
    for (const std::string& kind : kinds) {
        if (runs.empty() || runs.back().first != kind) runs.emplace_back(kind, 0);
        ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 4u);
    // The last run is left out, as the loop may have stopped in the middle of it.
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        EXPECT_NE(runs[i].first, runs[i + 1].first);
        EXPECT_EQ(runs[i].second, runs[i].first == "Tube Default" ? 4 : 6) << i;
    }
}

// The kind at a point is the kind of the stretch laid over it; ahead of the last
// stretch, the last one's.
TEST_F(DefaultRouteBuilderTest, TheEnvironmentKindAtAPointIsThatOfTheStretchLaidThere) {
    content = LoadOrFail(
        Stretches(R"([{"kind": "FillersLow", "repeatDistance": 2160}, {"kind": "Tube", "repeatDistance": 1440}])"));
    RouteBuilder& builder = Lay("main", 3);
    EXPECT_EQ(builder.GetEnvironmentKindAt(0), EnvironmentKind::None()) << "nothing laid yet";
    std::vector<std::pair<int32_t, EnvironmentKind>> segments;
    Connection spawned = RouteChunk::OnEnvironmentSegmentSpawned.Subscribe(
        [&](const EnvironmentKind& kind, int32_t z, Route*) { segments.emplace_back(z, kind); });
    float runner = 0;
    // 4320 units are more than one stretch of each kind together (2160 + 1440 = 3600), so both
    // kinds have been laid.
    for (; builder.DistanceBuilt() < 360 * 12; runner += 20)
        Step(runner);
    ASSERT_GE(segments.size(), 2u);
    // The expected answer, worked out from the recorded events alone: the last segment starting at
    // or before the point wins. This relies on segments being recorded in rising order of
    // position. Past the last start it keeps returning the last kind.
    auto laidAt = [&](float z) {
        EnvironmentKind kind = segments.front().second;
        for (const auto& [start, segmentKind] : segments)
            if (static_cast<float>(start) <= z) kind = segmentKind;
        return kind;
    };
    bool changes = false;
    // From the runner on: the stretches behind it are let go.
    for (float z = runner; z < static_cast<float>(segments.back().first) + 500; z += 45) {
        EXPECT_EQ(builder.GetEnvironmentKindAt(z), laidAt(z)) << z;
        // Guards against an empty pass: if the points sampled held one kind only, a builder that
        // always gave that kind would also match.
        changes = changes || laidAt(z) != segments.front().second;
    }
    EXPECT_TRUE(changes) << "the stretch ahead holds both kinds";
}

TEST_F(DefaultRouteBuilderTest, AChunkThatCannotTakeTheKindSwitchesTheStretchOnlyFrom540Units) {
    content = LoadOrFail(
        Stretches(R"([{"kind": "FillersLow", "repeatDistance": 2160}, {"kind": "Tube", "repeatDistance": 1440}])"));
    auto& builder = dynamic_cast<DefaultRouteBuilder&>(Lay("main", 5));
    // Copied before the calls below, because a switch makes the builder point to another setting.
    // Either kind may come first, so the chunks are picked to be the ones the current kind does
    // not suit.
    const EnvironmentKind current = builder.CurrentEnvironmentRepeatConfig()->EnvironmentKind;
    const bool tube = current == EnvironmentKind::Tube;
    RouteChunk* short5 = content->Chunk(tube ? "fillers5" : "tube5");
    RouteChunk* long6 = content->Chunk(tube ? "fillers6" : "tube6");
    const EnvironmentKind other = tube ? EnvironmentKind::FillersLow : EnvironmentKind::Tube;

    // The short chunk has to go first. It gets the other kind without touching the running
    // stretch, whereas the long one changes the state both checks start from.
    EXPECT_EQ(builder.EvalNextChunkDesiredEnvironment(short5), other) << "450 units: a kind of its own";
    EXPECT_EQ(builder.CurrentEnvironmentRepeatConfig()->EnvironmentKind, current) << "the stretch goes on";

    EXPECT_EQ(builder.EvalNextChunkDesiredEnvironment(long6), other) << "540 units end the stretch";
    EXPECT_EQ(builder.CurrentEnvironmentRepeatConfig()->EnvironmentKind, other);
    // Nothing has been built yet, so the next change is due one full repeat distance from zero,
    // such as 1440 after switching to tube.
    EXPECT_EQ(builder.DesiredEnvironmentChangeDistance(), builder.CurrentEnvironmentRepeatConfig()->RepeatDistance);
}

// When a change is due, a chunk that can take only the current kind keeps the stretch
// going; one that can take another kind gets it.
TEST_F(DefaultRouteBuilderTest, ADueChangeKeepsTheKindForAChunkThatAllowsOnlyThatKind) {
    content = LoadOrFail(
        Stretches(R"([{"kind": "FillersLow", "repeatDistance": 2160}, {"kind": "Tube", "repeatDistance": 1440}])"));
    auto& builder = dynamic_cast<DefaultRouteBuilder&>(Lay("main", 5));
    const EnvironmentKind current = builder.CurrentEnvironmentRepeatConfig()->EnvironmentKind;
    const bool tube = current == EnvironmentKind::Tube;
    const EnvironmentKind other = tube ? EnvironmentKind::FillersLow : EnvironmentKind::Tube;
    struct Case {
        const char* chunk;
        EnvironmentKind kind;
    };
    // "any" comes last because it switches the kind, after which the names chosen for the starting
    // kind would no longer fit. The six-block chunk shows that length alone forces no switch when
    // the chunk allows the current kind.
    const Case cases[] = {
        {tube ? "tube5" : "fillers5", current},
        {tube ? "tube6" : "fillers6", current},
        {"any", other},
    };
    for (const Case& c : cases) {
        // Puts the builder exactly at the point where the change falls due, again for each case.
        builder.SetDistanceBuilt(builder.DesiredEnvironmentChangeDistance());
        const auto* before = builder.CurrentEnvironmentRepeatConfig();
        EXPECT_EQ(builder.EvalNextChunkDesiredEnvironment(content->Chunk(c.chunk)), c.kind) << c.chunk;
        // Compares the address of the setting, not its content: the same address means the stretch
        // goes on.
        EXPECT_EQ(builder.CurrentEnvironmentRepeatConfig() == before, c.kind == current) << c.chunk;
    }
}

TEST_F(DefaultRouteBuilderTest, AChangeIsForeseenWithinAChunkAndWithoutSettingsChunksTakeFillers) {
    content = LoadOrFail(Stretches(R"([{"kind": "FillersLow", "repeatDistance": 2160}])"));
    auto& builder = dynamic_cast<DefaultRouteBuilder&>(Lay("main"));
    // The change is due at 2160. A 450-unit chunk would reach 2250 and cross it, while 300 units
    // reach only 2100.
    builder.SetDistanceBuilt(1800);
    EXPECT_TRUE(builder.WillChangeEnvironment(450));
    EXPECT_FALSE(builder.WillChangeEnvironment(300));

    // Starts over with a fresh fixture inside the same test. The builder above belongs to the old
    // one and is not used again.
    TearDown();
    SetUp();
    content = LoadOrFail(Stretches("[]"));
    RouteBuilder& plain = Lay("main");
    // Asked many times, so that one fitting answer is not enough to pass.
    for (int i = 0; i < 20; ++i) {
        const EnvironmentKind kind = plain.EvalNextChunkDesiredEnvironment(content->Chunk("any"));
        EXPECT_EQ(kind.Type(), EnvironmentType::Fillers) << "never the tube of the unconstrained list";
    }
}

TEST_F(DefaultRouteBuilderTest, RepeatSettingsAreValidatedToRepeatableKindsOnThe180Grid) {
    struct Case {
        EnvironmentKind kind;
        int32_t distance;
        EnvironmentKind validKind;
        int32_t validDistance;
    };
    // Distances round down to a multiple of 180: 2000 becomes 11 x 180 = 1980, and 179 becomes 0.
    // Fillers and tube fall back to their repeatable density, while Station becomes None and keeps
    // its distance.
    const Case cases[] = {
        {EnvironmentKind::FillersLow, 2000, EnvironmentKind::FillersLow, 1980},
        {EnvironmentKind::Station, 2160, EnvironmentKind::None(), 2160},
        {{EnvironmentType::Fillers, EnvironmentDensity::Default}, 360, EnvironmentKind::FillersLow, 360},
        {{EnvironmentType::Tube, EnvironmentDensity::High}, 179, EnvironmentKind::Tube, 0},
    };
    for (const Case& c : cases) {
        RouteBuilder::EnvironmentKindRepeatConfig config{c.kind, c.distance};
        config.Validate();
        EXPECT_EQ(config.EnvironmentKind, c.validKind) << c.kind.ToString();
        EXPECT_EQ(config.RepeatDistance, c.validDistance) << c.kind.ToString();
    }
}

TEST_F(DefaultRouteBuilderTest, TheTutorialSectionStartsTheRouteUntilTheTutorialIsDone) {
    struct Case {
        const char* start; // the route's start list
        bool tutorialDone;
        const char* first;
    };
    // An unfinished tutorial goes ahead of the start list, and also of the middle sections when
    // that list is empty. Once it is done, the route opens with its start list, or else with a
    // middle section.
    const Case cases[] = {
        {R"([{"section": "intro"}])", false, "tutorial(Clone)001"},
        {R"([{"section": "intro"}])", true, "intro(Clone)001"},
        {"[]", false, "tutorial(Clone)001"}, // also a route without start sections
        {"[]", true, "s(Clone)001"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Files files = Stretches("[]");
        files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "any"}]},
                                          {"name": "intro", "mid": [{"chunk": "tube5"}]},
                                          {"name": "tutorial", "mid": [{"chunk": "fillers5"}]}]})";
        files.routes = R"({"routes": [{"name": "main", "start": )" + std::string(c.start) +
                       R"(, "mid": [{"section": "s"}], "tutorialSection": "tutorial"}],
                          "routeManager": {"defaultRoute": "main"}})";
        content = LoadOrFail(files);
        // Must be set before Lay, which already adds the first section.
        OnboardingSave::SetIsTutorialCompleted(c.tutorialDone);
        EXPECT_EQ(Lay("main").Sections().front()->name(), c.first) << c.start << " " << c.tutorialDone;
    }
}

TEST_F(DefaultRouteBuilderTest, TheJetpackEndSectionStartsExactlyWhereTheFlightEnds) {
    Files files = Stretches("[]");
    files.sections = R"({"sections": [{"name": "s", "middleChunks": {"limited": false}, "mid": [{"chunk": "any"}]},
                                      {"name": "landing", "mid": [{"chunk": "fillers5"}]}]})";
    files.routes = R"({"routes": [{"name": "main", "mid": [{"section": "s"}], "jetpackEndSection": "landing"}],
                       "routeManager": {"defaultRoute": "main"}})";
    content = LoadOrFail(files);
    auto& builder = dynamic_cast<DefaultRouteBuilder&>(Lay("main"));
    // 2880 is eight chunks of 360, so the landing can begin there without cutting a chunk. The
    // running section has no chunk limit and would not make room by itself.
    builder.EnqueueJetpackEndSection(2880);
    std::vector<float> landings;
    // The section passed here carries its authored name, without the "(Clone)" suffix seen on the
    // entries of Sections().
    Connection added = builder.OnAddedSection.Subscribe([&](Route*, RouteSection* section, float z) {
        if (section->name() == "landing") landings.push_back(z);
    });
    for (float z = 0; z < 2000; z += 20)
        Step(z);
    // A single entry shows that the landing is added once, and neither early nor late.
    EXPECT_EQ(landings, (std::vector<float>{2880}));
}
