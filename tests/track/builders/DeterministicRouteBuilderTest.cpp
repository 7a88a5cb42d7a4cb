/*
 * Lays a route with the deterministic builder and checks that its middle sections come in authored
 * order and start again after the last, even where their own limits would forbid it.
 */
#include "support/TrackTestSupport.h"

#include <string>
#include <vector>

using namespace tracktest;

class DeterministicRouteBuilderTest : public TrackTest {};

TEST_F(DeterministicRouteBuilderTest, MiddleSectionsComeInAuthoredOrderWhateverTheirLimits) {
    Files files;
    files.chunks = R"({"chunks": [)" + PlainChunk("c", 2) + "]}";
    files.sections = R"({"sections": [
        {"name": "open", "mid": [{"chunk": "c"}]},
        {"name": "one", "mid": [{"chunk": "c"}], "repeat": {"sectionsBetweenRepeats": 5}},
        {"name": "two", "mid": [{"chunk": "c"}], "zMinimum": 100000},
        {"name": "three", "mid": [{"chunk": "c"}], "minSpawnOrder": 50}]})";
    // Six sections stay far short of position 100000 and spawn order 50, and "one" returns after
    // two others, not five, so each limit is really overridden.
    files.routes = R"({"routes": [{"name": "bench", "builder": "deterministic", "start": [{"section": "open"}],
                       "mid": [{"section": "one"}, {"section": "two"}, {"section": "three"}]}],
                       "routeManager": {"defaultRoute": "bench"}})";
    content = LoadOrFail(files);
    RouteBuilder& builder = Lay("bench");
    std::vector<std::string> laid;
    // Subscribed after Lay, so "open" is not recorded.
    Connection added = builder.OnAddedSection.Subscribe(
        [&](Route*, RouteSection* section, float) { laid.push_back(section->name()); });
    // The first frame lays the opening section's chunk, each later one a section of one chunk.
    for (int frame = 0; frame < 7; ++frame)
        Step(0);
    EXPECT_EQ(laid, (std::vector<std::string>{"one", "two", "three", "one", "two", "three"}));
}
