/*
 * Checks how a route section hands out its chunks: weighted draws, chunks that play once, the
 * order of start, middle and end, and the spacing between picks. Each test loads its own sections
 * JSON over one fixed set of chunks, so content has to be loaded before a route is laid or a
 * section is copied. Tests that draw chunks work on the shared rig, whose builder and random
 * source go into every GetNextChunk call. Most then drive a copy of a section by hand and compare
 * chunk names.
 */
#include "engine/CountedAllocations.h"
#include "support/TrackTestSupport.h"

#include <map>
#include <string>
#include <vector>

using namespace tracktest;

namespace {

// Wraps the given sections JSON with fixed chunks and one route. That route names "laid" as its
// only middle section and "fallback" as its fallback, so each JSON passed in defines both names.
Files Parts(const std::string& sections) {
    Files files;
    // The number sets the chunk's length: "a" with 2 is 180 long and "c" with 4 is 360, which the
    // length checks below depend on.
    files.chunks = R"({"chunks": [)" + PlainChunk("a", 2) + "," + PlainChunk("b", 2) + "," + PlainChunk("c", 4) + "," +
                   PlainChunk("once", 2, R"(, "repeatable": false)") + "," + PlainChunk("spare", 2) + "]}";
    files.sections = sections;
    files.routes = R"({"routes": [{"name": "main", "mid": [{"section": "laid"}], "fallbackSection": "fallback"}],
                       "routeManager": {"defaultRoute": "main"}})";
    return files;
}

} // namespace

class RouteSectionTest : public TrackTest {
protected:
    // A fresh instance of the section, reset on the route's builder.
    RouteSection* Instance(const std::string& name) {
        // Lays the route only when no rig exists yet, so several instances in one test share one
        // builder and one random source.
        RouteBuilder& builder = rig ? rig->Builder() : Lay("main");
        // The loaded section serves as a template; drawing from a copy lets a test start again
        // with a new instance of the same name.
        auto* section = engine::Instantiate(content->Section(name)->gameObject())->GetComponent<RouteSection>();
        section->Reset(&builder);
        return section;
    }
    // Chunks handed out until the section is done (at most 50).
    std::vector<std::string> LayAll(RouteSection* section) {
        std::vector<std::string> names;
        // The cap ends the loop for a section whose middle is unlimited and whose IsDone never
        // turns true.
        for (int i = 0; i < 50 && !section->IsDone(); ++i) {
            RouteChunk* chunk = section->GetNextChunk(rig->Builder(), rig->random);
            // A null chunk is written down as "none", so a failed draw shows up as a wrong name in
            // the comparison.
            names.push_back(chunk ? chunk->name() : "none");
        }
        return names;
    }
};

TEST_F(RouteSectionTest, AWeightStandsThatOftenInTheBagAndAZeroWeightNeverPlays) {
    content = LoadOrFail(Parts(R"({"sections": [
        {"name": "laid", "mid": [{"chunk": "a", "weight": 3}, {"chunk": "b", "weight": 0}, {"chunk": "c"}]},
        {"name": "fallback", "mid": [{"chunk": "spare"}]}]})"));
    Lay("main");
    WeightRandomizedRouteChunkContainter& mid = content->Section("laid")->MidChunks();
    mid.BuildRandomlyOrderedPrefabList(rig->random);
    std::map<std::string, int> inBag;
    for (RouteChunk* chunk : mid.RandomlyOrderedPrefabs().AllEntries())
        ++inBag[chunk->name()];
    // Weights 3, 0 and the default 1 make a bag of 3 + 0 + 1 = 4 entries. "b" has no entry at all,
    // so it is absent from the map and not present with a count of 0.
    EXPECT_EQ(inBag, (std::map<std::string, int>{{"a", 3}, {"c", 1}}));
    EXPECT_EQ(mid.GetTotalWeight(), 4);
    std::map<std::string, int> drawn;
    for (int i = 0; i < 400; ++i)
        ++drawn[mid.PickRandomPrefab(rig->random)->name()];
    EXPECT_EQ(drawn.count("b"), 0u);
    // Odds of 3 to 1 lead to about 300 and 100 of the 400 draws. Asking only for more than double
    // leaves room for random spread.
    EXPECT_GT(drawn["a"], 2 * drawn["c"]);
    EXPECT_EQ(mid.GetMinLength(), 180);
    EXPECT_EQ(mid.GetMaxLength(), 360);
}

TEST_F(RouteSectionTest, TheLengthsSkipEmptySlotsAtEitherEndAndNoneLeftReadsZero) {
    WeightRandomizedRouteChunkContainter slots;
    EXPECT_EQ(slots.GetMinLength(), 0);
    EXPECT_EQ(slots.GetMaxLength(), 0);
    slots.Add(WeightRandomizedRouteChunkContainter::Slot{});
    EXPECT_EQ(slots.GetMinLength(), 0);
    content = LoadOrFail(Parts(R"({"sections": [
        {"name": "laid", "mid": [{"chunk": "a"}, {"chunk": "c"}]},
        {"name": "fallback", "mid": [{"chunk": "spare"}]}]})"));
    WeightRandomizedRouteChunkContainter& laid = content->Section("laid")->MidChunks();
    // With the unfilled slot added above, the order becomes empty, a, empty, c, empty. The lengths
    // must therefore come from a (180) and c (360), past gaps at both ends and in between.
    slots.Add(laid[0]);
    slots.Add(WeightRandomizedRouteChunkContainter::Slot{});
    slots.Add(laid[1]);
    slots.Add(WeightRandomizedRouteChunkContainter::Slot{});
    EXPECT_EQ(slots.GetMinLength(), 180);
    EXPECT_EQ(slots.GetMaxLength(), 360);
    int filled = 0;
    // An empty slot reached by the iterator would add 100, so a sum of exactly 2 shows that both
    // filled slots are visited and no empty one is.
    for (const auto& slot : slots.PrefabIterator())
        filled += slot ? 1 : 100;
    EXPECT_EQ(filled, 2);
}

TEST_F(RouteSectionTest, ANonRepeatableChunkPlaysOncePerLayingThenTheFallbackStandsInWithAnError) {
    content = LoadOrFail(Parts(R"({"sections": [
        {"name": "laid", "middleChunks": {"min": 3, "max": 3}, "mid": [{"chunk": "once"}]},
        {"name": "fallback", "mid": [{"chunk": "spare"}]}]})"));
    Lay("main");
    RouteSection* section = Instance("laid");
    engine::ScopedLogCapture log;
    // "once" is the only candidate for all three middle chunks. The first draw uses it up, and the
    // other two find nothing that fits and take "spare" from the fallback section.
    EXPECT_EQ(LayAll(section), (std::vector<std::string>{"once", "spare", "spare"}));
    EXPECT_TRUE(log->Contains("No compatible chunks at"));
    EXPECT_TRUE(log->Contains("Use generic fallback [RouteChunk: name=spare"));
    // A new laying of the same instance may take it again.
    section->Reset(&rig->Builder());
    EXPECT_EQ(section->GetNextChunk(rig->Builder(), rig->random)->name(), "once");
}

TEST_F(RouteSectionTest, PartsRunStartMidEndSkippingEmptyOnesWithTheDrawnMiddleCount) {
    content = LoadOrFail(Parts(R"({"sections": [
        {"name": "laid", "start": [{"chunk": "a"}], "middleChunks": {"min": 2, "max": 4}, "mid": [{"chunk": "b"}],
         "end": [{"chunk": "c"}]},
        {"name": "middle", "middleChunks": {"min": 0, "max": 0}, "mid": [{"chunk": "b"}]},
        {"name": "endless", "middleChunks": {"limited": false}, "mid": [{"chunk": "b"}]},
        {"name": "fallback", "mid": [{"chunk": "spare"}]}]})"));
    Lay("main");
    std::map<size_t, int> middles;
    for (int i = 0; i < 60; ++i) {
        const std::vector<std::string> laid = LayAll(Instance("laid"));
        // Stops the test on a short list: front() needs an element, and size() - 2 is unsigned and
        // would wrap around below 2.
        ASSERT_GE(laid.size(), 4u);
        EXPECT_EQ(laid.front(), "a");
        EXPECT_EQ(laid.back(), "c");
        // Taking off the start and the end chunk leaves the drawn middle count, so 4 to 6 chunks
        // stand for 2 to 4 middles.
        ++middles[laid.size() - 2];
    }
    EXPECT_EQ(middles.size(), 3u) << "2, 3 and 4 middle chunks";
    EXPECT_TRUE(middles.contains(2) && middles.contains(4));

    RouteSection* middle = Instance("middle");
    EXPECT_EQ(middle->ProgressState(), RouteBuildProgress::Mid) << "no start part: straight to the middle";
    EXPECT_EQ(LayAll(middle), (std::vector<std::string>{"b"})) << "a middle part always gives one chunk";

    // 50 is the cap in LayAll, so reaching it means the section never reported itself done.
    EXPECT_EQ(LayAll(Instance("endless")).size(), 50u) << "an unlimited middle never ends";
}

TEST_F(RouteSectionTest, RepeatRulesSpaceASectionOutAcrossTheBuildersPicks) {
    content = LoadOrFail(Parts(R"({"sections": [
        {"name": "laid", "mid": [{"chunk": "a"}]},
        {"name": "x", "mid": [{"chunk": "a"}], "repeat": {"sectionsBetweenRepeats": 2}},
        {"name": "y", "mid": [{"chunk": "a"}], "repeat": {"distanceBetweenRepeats": 1000, "doNotSpawnAfter": ["x"]}},
        {"name": "fallback", "mid": [{"chunk": "spare"}]}]})"));
    RouteSection::RepeatConfiguration& x = content->Section("x")->GetRepeatConfiguration();
    EXPECT_TRUE(x.CanSpawnAtPositionZ(0, 5000)) << "never picked: any z";
    x.NotifySectionSpawn(100, 180);
    EXPECT_EQ(x.RemainingSectionsBetweenRepeat(), 2);
    // One call stands for one pick of another section: the count goes from 2 to 1 to 0, and the
    // third call must leave it at 0.
    x.UpdateRepeatConfiguration();
    x.UpdateRepeatConfiguration();
    x.UpdateRepeatConfiguration();
    EXPECT_EQ(x.RemainingSectionsBetweenRepeat(), 0) << "two other picks, and no lower";

    RouteSection::RepeatConfiguration& y = content->Section("y")->GetRepeatConfiguration();
    // A section placed at 1000 with length 180 ends at 1180. Adding its distance of 1000 makes
    // 2180 the first z allowed again, and 2179 is one short.
    y.NotifySectionSpawn(1000, 180);
    EXPECT_FALSE(y.CanSpawnAtPositionZ(2179, 0));
    EXPECT_TRUE(y.CanSpawnAtPositionZ(2180, 0));
    // The longer distance counts: 1500 from the route beats the section's own 1000, which moves
    // the limit to 1180 + 1500 = 2680.
    EXPECT_FALSE(y.CanSpawnAtPositionZ(2180, 1500)) << "the route's own distance when longer";
    EXPECT_FALSE(y.CanSpawnAfter(content->Section("x")));
    EXPECT_TRUE(y.CanSpawnAfter(content->Section("laid")));
}

// The builder parents every chunk it lays to the section: a fresh copy of a section
// of a start, up to four middle chunks and an end holds those six without growing.
TEST_F(RouteSectionTest, AFreshSectionHasRoomForEveryChunkItLays) {
    content = LoadOrFail(Parts(R"({"sections": [
        {"name": "laid", "start": [{"chunk": "a"}], "middleChunks": {"min": 2, "max": 4}, "mid": [{"chunk": "b"}],
         "end": [{"chunk": "c"}]},
        {"name": "fallback", "mid": [{"chunk": "spare"}]}]})"));
    RouteSection* section = Instance("laid");
    std::vector<engine::Transform*> chunks;
    // The chunks are created before the counting scope opens, so that only the allocations made by
    // parenting them are measured.
    for (int i = 0; i < 6; ++i)
        chunks.push_back(engine::GameObject::Create("chunk")->transform());
    const enginetest::AllocationScope scope;
    for (engine::Transform* chunk : chunks)
        chunk->SetParent(section->transform(), true);
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(section->transform()->childCount(), 6);
}
