/*
 * Checks the obstacle records: what each type forces on its settings, how the lane and blocker
 * flags combine, and how authored JSON turns into obstacles. The first tests call Set or read
 * defaults on single components, and the later ones load small in-memory track files through
 * TrackContent. Such a file set has to chain a chunk into a section and the section into the
 * default route, or the load has no route to build. Bad keys must fail the load with a message
 * that names the place.
 */
#include "track/obstacles/Obstacles.h"

#include "engine/physics/Collider.h"
#include "support/TrackTestSupport.h"
#include "track/routes/RouteTransitionState.h"
#include "track/themes/LogicAssetsManager.h"

#include <boost/describe/enum_to_string.hpp>

#include <string>
#include <vector>

using namespace tracktest;

namespace {

template <class E>
std::string Name(E value) {
    // A value without a described name comes back as "?", so a failing check still prints
    // something readable.
    return boost::describe::enum_to_string(value, "?");
}

// Returns the type names in list order, so a test can compare order and content at once. It also
// checks on the way that each entry has no template yet.
template <class T>
std::vector<std::string> Names(const std::vector<ObstaclePrefab<T>>& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) {
        names.push_back(Name(entry.Type));
        EXPECT_FALSE(entry.Prefab) << "no template until one is authored";
    }
    return names;
}

} // namespace

class ObstaclesTest : public TrackTest {
protected:
    template <class T>
    T* Make() {
        // Each call makes a new object, so nothing set in one case reaches the next.
        return engine::GameObject::Create("obstacle")->AddComponent<T>();
    }
};

TEST_F(ObstaclesTest, ALightSignalNeverCarriesCoins) {
    struct Case {
        BasicObstacleType type;
        bool withCoins;
        bool expected;
    };
    // The light signal is the one type here that drops the wish for coins. The BushMix row shows
    // the other direction: types that may carry coins do not get them unasked.
    const Case cases[] = {
        {BasicObstacleType::LightSignal, true, false},
        {BasicObstacleType::Bush, true, true},
        {BasicObstacleType::Dumpster, true, true},
        {BasicObstacleType::BushMix, false, false},
    };
    for (const Case& c : cases) {
        auto* obstacle = Make<BasicObstacle>();
        obstacle->Set(c.type, c.withCoins);
        EXPECT_EQ(obstacle->ObstacleType(), c.type);
        EXPECT_EQ(obstacle->WithCoins(), c.expected) << Name(c.type);
    }
}

TEST_F(ObstaclesTest, AnEnvironmentObstacleTakesWhatItsTypeFixes) {
    using Length = EnvironmentSegmentLength;
    // Its type and density are found in none of the fixed results below, so anything left over
    // from the authored constraint shows up as a mismatch.
    const EnvironmentConstraint authored{EnvironmentType::Fillers, EnvironmentDensity::High, Length::Short};
    struct Case {
        EnvironmentObstacleType type;
        TrackLane lanes;
        Length length;
        TrackLane expectedLanes;
        Length expectedLength;
        EnvironmentConstraint expectedConstraint;
    };
    // A pillar fixes both lanes and length, a station fixes its lanes but keeps its length, and
    // gates keep their lanes but are always Extended. The constraint then follows the resolved
    // length, not the requested one: gates asked to be Short end with an Extended constraint. None
    // changes nothing and passes the authored constraint through.
    const Case cases[] = {
        {EnvironmentObstacleType::Pillar,
         TrackLane::All,
         Length::Extended,
         TrackLane::None,
         Length::Standard,
         {EnvironmentType::Pillars, EnvironmentDensity::Default, Length::Standard}},
        {EnvironmentObstacleType::Station,
         TrackLane::Mid,
         Length::Extended,
         TrackLane::Sides,
         Length::Extended,
         {EnvironmentType::Station, EnvironmentDensity::Default, Length::Extended}},
        {EnvironmentObstacleType::Station,
         TrackLane::None,
         Length::Short,
         TrackLane::Sides,
         Length::Short,
         {EnvironmentType::Station, EnvironmentDensity::Default, Length::Short}},
        {EnvironmentObstacleType::Gates,
         TrackLane::MidRight,
         Length::Short,
         TrackLane::MidRight,
         Length::Extended,
         {EnvironmentType::Gates, EnvironmentDensity::Default, Length::Extended}},
        {EnvironmentObstacleType::None, TrackLane::Left, Length::Short, TrackLane::Left, Length::Short, authored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.type) + " " + Name(c.length));
        auto* obstacle = Make<EnvironmentObstacle>();
        obstacle->Set(c.type, c.lanes, c.length, authored);
        EXPECT_EQ(obstacle->ObstacleType(), c.type);
        EXPECT_EQ(obstacle->BlockedLanes(), c.expectedLanes);
        EXPECT_EQ(obstacle->ObstacleLength(), c.expectedLength);
        EXPECT_EQ(obstacle->EnvironmentConstraint(), c.expectedConstraint);
    }
}

TEST_F(ObstaclesTest, ANewBlockerIsEveryKindAndTheLanesCombineAsFlags) {
    auto* blocker = Make<BlockerObstacle>();
    EXPECT_EQ(blocker->BlockerTypes(), BlockerObstacleType::All);
    EXPECT_FALSE(blocker->WithCoins());
    // Sides and MidLeft have to equal the bitwise sum of their single lanes, because a set of
    // lanes is stored as one value. Renumbering a lane without its combinations would break this.
    EXPECT_EQ(static_cast<int32_t>(TrackLane::Left) | static_cast<int32_t>(TrackLane::Right),
              static_cast<int32_t>(TrackLane::Sides));
    EXPECT_EQ(static_cast<int32_t>(TrackLane::Left) | static_cast<int32_t>(TrackLane::Mid),
              static_cast<int32_t>(TrackLane::MidLeft));
    EXPECT_EQ(Make<EnvironmentObstacle>()->ObstacleType(), EnvironmentObstacleType::Pillar);
}

TEST_F(ObstaclesTest, TheLogicAssetsListTheObstacleTypesInTheirOrder) {
    const LogicAssetsManager::ObstacleAssets assets;
    // The order is part of the check, and so is the LightSignal entry in the list with coins,
    // although that type drops its coins when it is set.
    const std::vector<std::string> basic{"LightSignal", "Bush", "BushMix", "BushAndPowerbox", "Dumpster"};
    // Roll comes before Jump in this list, while the loader's error text names Jump first, so
    // neither order can be taken from the other.
    const std::vector<std::string> blockers{"BlockerStandard", "BlockerRoll", "BlockerJump"};
    EXPECT_EQ(Names(assets.basicObstacles), basic);
    EXPECT_EQ(Names(assets.basicObstaclesWithCoins), basic);
    EXPECT_EQ(Names(assets.blockerObstacles), blockers);
    EXPECT_EQ(Names(assets.blockerObstaclesWithCoins), blockers);
    EXPECT_EQ(Names(assets.environmentObstacles), (std::vector<std::string>{"Pillar", "Station", "Gates"}));
    // Station is the only type listed a second time as extended, in line with being the type that
    // keeps an authored length.
    EXPECT_EQ(Names(assets.environmentObstaclesExtended), (std::vector<std::string>{"Station"}));
}

TEST_F(ObstaclesTest, ATransitionIsReadyToEnterOnceItIsPreparedAndNeverCompletes) {
    auto* state = engine::GameObject::Create("transition")->AddComponent<RouteTransitionState>();
    EXPECT_FALSE(state->IsReadyToEnter);
    // A null first argument is enough to make the state ready, and the route type given here is
    // the one TargetRouteType reports later.
    state->Prepare(nullptr, RouteType::Default);
    EXPECT_TRUE(state->IsReadyToEnter);
    EXPECT_FALSE(state->IsCompleted);
    EXPECT_EQ(state->TargetRouteType(), RouteType::Default);
    state->UpdateState();
    state->Enter();
    // Entering uses up the readiness, so the state would have to be prepared again before it could
    // count as ready.
    EXPECT_FALSE(state->IsReadyToEnter);
    state->Exit();
    EXPECT_FALSE(state->IsCompleted);
}

TEST_F(ObstaclesTest, TheContentBuildsObstaclesWithTheirRecords) {
    Files files;
    // The `basic` key makes the fourth object a BasicObstacle, so the prop yields three blockers
    // and one basic obstacle. Kind "jump" becomes BlockerJump and "dodge" becomes BlockerStandard,
    // while "blocker" takes the types it lists.
    files.props = R"({"props": [{"name": "p", "objects": [
        {"type": "obstacle", "kind": "jump", "lane": 0},
        {"type": "obstacle", "kind": "dodge", "lane": 1, "withCoins": true},
        {"type": "obstacle", "kind": "blocker", "lane": 2, "blockerTypes": ["BlockerRoll", "BlockerJump"],
         "noLaneRailsUntilNextBlocker": true},
        {"type": "obstacle", "kind": "dodge", "lane": 0, "z": 50, "basic": "LightSignal", "withCoins": true}]}]})";
    // Only the gates name their lanes, and lane 1 is the middle one. The station and the pillar
    // get theirs from their type.
    files.chunks = R"({"chunks": [{"name": "c", "blocks": 4, "objects": [
        {"type": "environmentObstacle", "obstacle": "Station", "length": "Standard", "z": 0},
        {"type": "environmentObstacle", "obstacle": "Gates", "lanes": [1], "z": 200},
        {"type": "environmentObstacle", "obstacle": "Pillar", "z": 300}]}]})";
    files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "c"}]}]})";
    files.routes =
        R"({"routes": [{"name": "main", "mid": [{"section": "s"}]}], "routeManager": {"defaultRoute": "main"}})";
    // Kept in the fixture's member, since the obstacles looked up below are part of the loaded
    // content and are used through plain pointers.
    content = LoadOrFail(files);
    ASSERT_TRUE(content);

    const std::vector<BlockerObstacle*> blockers = content->Prop("p")->GetComponentsInChildren<BlockerObstacle>(true);
    ASSERT_EQ(blockers.size(), 3u);
    EXPECT_EQ(blockers[0]->BlockerTypes(), BlockerObstacleType::BlockerJump);
    EXPECT_EQ(blockers[1]->BlockerTypes(), BlockerObstacleType::BlockerStandard);
    EXPECT_TRUE(blockers[1]->WithCoins());
    // Two listed types end up as one value with both flags set, so it is compared as a number
    // against the two combined.
    EXPECT_EQ(static_cast<int32_t>(blockers[2]->BlockerTypes()),
              static_cast<int32_t>(BlockerObstacleType::BlockerRoll) |
                  static_cast<int32_t>(BlockerObstacleType::BlockerJump));
    EXPECT_TRUE(blockers[2]->NoLaneRailsUntilNextBlocker());
    const std::vector<BasicObstacle*> basic = content->Prop("p")->GetComponentsInChildren<BasicObstacle>(true);
    ASSERT_EQ(basic.size(), 1u);
    EXPECT_FALSE(basic[0]->WithCoins()) << "a light signal never carries coins";

    const std::vector<EnvironmentObstacle*> environment =
        content->Chunk("c")->gameObject()->GetComponentsInChildren<EnvironmentObstacle>(true);
    ASSERT_EQ(environment.size(), 3u);
    struct Expected {
        TrackLane lanes;
        size_t boxes;
        const char* tag;
    };
    // There is one box for each blocked lane: two for the station's sides, one for the gates in
    // the middle. The pillar blocks no lane and has no box, so its tag is never compared.
    const Expected expected[] = {
        {TrackLane::Sides, 2, "HitStationPlatform"}, {TrackLane::Mid, 1, "HitGates"}, {TrackLane::None, 0, ""}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(Name(environment[i]->ObstacleType()));
        EXPECT_EQ(environment[i]->BlockedLanes(), expected[i].lanes);
        const std::vector<engine::BoxCollider*> boxes =
            environment[i]->gameObject()->GetComponentsInChildren<engine::BoxCollider>(true);
        ASSERT_EQ(boxes.size(), expected[i].boxes);
        for (const engine::BoxCollider* box : boxes)
            EXPECT_TRUE(box->gameObject()->CompareTag(expected[i].tag));
    }
    // The file gives the gates no length; Extended comes from the type.
    EXPECT_EQ(environment[1]->ObstacleLength(), EnvironmentSegmentLength::Extended);
}

TEST_F(ObstaclesTest, BadObstacleKeysAreRefusedWithThePlace) {
    struct Case {
        const char* object;
        const char* error;
    };
    // Each object breaks one rule: an unknown or empty type list, keys that do not go together, a
    // key its type does not take, or a lane outside 0 to 2. The message starts with the path to
    // the offending key, down to the index inside a list, so an author can find it.
    const Case cases[] = {
        {R"({"type": "obstacle", "kind": "jump", "blockerTypes": ["BlockerFly"]})",
         "objects[0].blockerTypes[0]: expected BlockerStandard, BlockerJump, BlockerRoll or All, got 'BlockerFly'"},
        {R"({"type": "obstacle", "kind": "jump", "blockerTypes": []})",
         "objects[0].blockerTypes: name at least one blocker type"},
        {R"({"type": "obstacle", "kind": "jump", "basic": "Bush", "blockerTypes": ["All"]})",
         "objects[0]: a basic obstacle takes no blocker keys"},
        {R"({"type": "environmentObstacle", "obstacle": "Pillar", "lanes": [0]})",
         "objects[0].lanes: only gates take their lanes"},
        {R"({"type": "environmentObstacle", "obstacle": "Gates", "length": "Short"})",
         "objects[0].length: only a station takes its length"},
        {R"({"type": "environmentObstacle", "obstacle": "None"})",
         "objects[0].obstacle: expected Pillar, Station or Gates"},
        {R"({"type": "environmentObstacle", "obstacle": "Gates", "lanes": [3]})",
         "objects[0].lanes[0]: expected an integer from 0 to 2, got 3"},
    };
    for (const Case& c : cases) {
        Files files;
        // The object is set into a chunk that is otherwise valid, so the refusal can only come
        // from the object itself.
        files.chunks = std::string(R"({"chunks": [{"name": "c", "blocks": 2, "objects": [)") + c.object + "]}]}";
        files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "c"}]}]})";
        files.routes =
            R"({"routes": [{"name": "main", "mid": [{"section": "s"}]}], "routeManager": {"defaultRoute": "main"}})";
        std::string error;
        EXPECT_FALSE(TrackContent::Load(error, "Index", SourceOf(files.ByPath()))) << c.object;
        // The expected text may stand anywhere in the message, which leaves the loader free to put
        // the file or chunk in front of it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
