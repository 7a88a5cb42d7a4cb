/*
 * Checks how a route builder that limits environment kinds acts on the route it is connected to. A
 * small subclass permits only tube over the Default route type, and the tests connect it to a laid
 * main route at different heights. Connecting links both builders and, where the route type
 * matches, makes the constraint count when the main route judges a chunk. Disconnecting undoes
 * both. The tests load content before laying a route, and lay the route before connecting anything
 * to it.
 */
#include "track/builders/ConstrainingRouteBuilder.h"
#include "support/TrackTestSupport.h"

#include <string>
#include <vector>

using namespace tracktest;

namespace {

// A constraining route above the main one that allows only tube there.
class TubeOnlyBuilder : public ConstrainingRouteBuilder {
public:
    // Returns a reference to the public member below, so a test can change which route types are
    // constrained by assigning to it before connecting.
    const std::vector<RouteType>& ConstrainedRouteTypes() const override { return types; }
    RouteConstraint GetConstraint(RouteType type) const override {
        return type == RouteType::Default ? RouteConstraint{{EnvironmentKind::Tube}} : RouteConstraint::None();
    }
    std::vector<RouteType> types{RouteType::Default};
};

// The route itself uses only "any". The "tube" and "fillers" chunks are there to be looked up by
// name and offered to the builder. Two blocks of 90 units make each chunk 180 long.
Files KindLimitedChunks() {
    Files files;
    files.chunks = R"({"chunks": [)" + PlainChunk("any", 2) + "," +
                   PlainChunk("tube", 2, R"(, "allowedEnvironmentKinds": ["Tube"])") + "," +
                   PlainChunk("fillers", 2, R"(, "allowedEnvironmentKinds": ["FillersLow"])") + "]}";
    files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "any"}]}]})";
    files.routes =
        R"({"routes": [{"name": "main", "mid": [{"section": "s"}]}], "routeManager": {"defaultRoute": "main"}})";
    return files;
}

} // namespace

class ConstrainingRouteBuilderTest : public TrackTest {
protected:
    // Every builder made here sits on an object named "Above", whatever height a test gives it
    // later. The height decides the side it connects on, so set it before ConnectBuilder.
    TubeOnlyBuilder* Constraining() {
        auto* builder = engine::GameObject::Create("Above")->AddComponent<TubeOnlyBuilder>();
        builder->SetRouteHeight(RouteHeight::Pos1);
        return builder;
    }
};

TEST_F(ConstrainingRouteBuilderTest, BeforeItsFirstSectionItConstrainsTheFirst180Units) {
    const TubeOnlyBuilder* builder = Constraining();
    EXPECT_EQ(builder->ConstraintStartZ(), 0);
    EXPECT_EQ(builder->ConstraintEndZ(), 180);
    struct Case {
        int32_t z;
        bool start, end;
    };
    // The start check includes 0 and excludes 180, while the end check excludes 0 and includes
    // 180. A chunk ending exactly at 180 is therefore still constrained, and one starting there is
    // free.
    const Case cases[] = {
        {-1, false, false}, {0, true, false}, {179, true, true}, {180, false, true}, {181, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(builder->IsConstrainingStartAt(c.z), c.start) << c.z;
        EXPECT_EQ(builder->IsConstrainingEndAt(c.z), c.end) << c.z;
    }
    EXPECT_TRUE(builder->IsConstrainingRange(-90, 90)) << "a range reaching into it";
    // Ranges that merely touch at 180 do not overlap.
    EXPECT_FALSE(builder->IsConstrainingRange(180, 360));
}

TEST_F(ConstrainingRouteBuilderTest, TheMainRouteTakesOnlyChunksOfAnAllowedKindInsideTheConstraint) {
    content = LoadOrFail(KindLimitedChunks());
    RouteBuilder& main = Lay("main");
    TubeOnlyBuilder* above = Constraining();
    main.ConnectBuilder(above);
    ASSERT_EQ(main.BuildersAbove(), std::vector<RouteBuilder*>{above});
    ASSERT_EQ(main.ConstrainingBuilders().size(), 1u);
    EXPECT_EQ(above->ConstrainedBuilders(), std::vector<RouteBuilder*>{&main});
    EXPECT_TRUE(main.IsStartPositionConstrained(0));
    // The next chunk must begin inside the 0 to 180 constraint, or the refusal checked below would
    // prove nothing.
    ASSERT_LT(main.SpawnedLeadingEdgeGamePositionZ(), 180);

    struct Case {
        const char* chunk;
        bool accepted;
    };
    // A chunk that names no allowed kinds can become tube, so it passes. One limited to FillersLow
    // shares no kind with the constraint and is refused.
    for (const Case& c : {Case{"any", true}, Case{"tube", true}, Case{"fillers", false}})
        EXPECT_EQ(main.CanSpawnChunk(*content->Chunk(c.chunk)), c.accepted) << c.chunk;

    struct At {
        float z;
        bool constrained;
    };
    // This lookup counts both ends as inside, unlike the start and end checks of the builder: 0
    // and 180 both find it, 180.5 does not.
    for (const At& at : {At{-1, false}, At{0, true}, At{180, true}, At{180.5f, false}})
        EXPECT_EQ(main.GetConstrainingBuilderAt(at.z), at.constrained ? above : nullptr) << at.z;

    main.DisconnectBuilder(above);
    EXPECT_TRUE(main.ConstrainingBuilders().empty());
    EXPECT_TRUE(above->ConstrainedBuilders().empty());
    EXPECT_TRUE(main.CanSpawnChunk(*content->Chunk("fillers"))) << "no constraint once apart";
}

TEST_F(ConstrainingRouteBuilderTest, TheMainRouteStopsSpawningWhereTheConstrainingRouteStopsBeingVisible) {
    content = LoadOrFail(KindLimitedChunks());
    RouteBuilder& main = Lay("main");
    TubeOnlyBuilder* above = Constraining();
    main.ConnectBuilder(above);

    // The event is raised by hand, since the upper builder has laid nothing. Its constraint ends
    // at 180, and the directive lands 900 units beyond that, at 1080.
    above->OnReachedLengthVisibleFromEntry.Invoke(above);
    ASSERT_EQ(main.BuildDirectives().size(), 1u);
    const BuildDirective& directive = main.BuildDirectives().front();
    EXPECT_EQ(directive.GamePositionZ, 1080);
    EXPECT_TRUE(directive.IsApplicablePositionStrict);
    EXPECT_EQ(directive.SectionSpawnMode, SectionSpawnMode::None);

    // Both handlers are gone after the first: completing adds no second directive.
    above->OnCompletedLayingSections.Invoke(above);
    EXPECT_EQ(main.BuildDirectives().size(), 1u);
    main.DisconnectBuilder(above);
}

TEST_F(ConstrainingRouteBuilderTest, ConnectedBuildersSortByHeightAndASecondForwardBuilderIsRefused) {
    content = LoadOrFail(KindLimitedChunks());
    RouteBuilder& main = Lay("main");
    ASSERT_EQ(main.GetRouteHeight(), RouteHeight::Pos0);
    TubeOnlyBuilder* above = Constraining();
    TubeOnlyBuilder* below = Constraining();
    below->SetRouteHeight(RouteHeight::Neg1);
    TubeOnlyBuilder* forward = Constraining();
    forward->SetRouteHeight(RouteHeight::Pos0);
    TubeOnlyBuilder* secondForward = Constraining();
    secondForward->SetRouteHeight(RouteHeight::Pos0);
    secondForward->types = {RouteType::None};

    // Connected in the reverse of the order expected below, so the result cannot come from
    // connection order.
    main.ConnectBuilder(forward);
    main.ConnectBuilder(below);
    main.ConnectBuilder(above);
    EXPECT_EQ(main.BuildersAbove(), std::vector<RouteBuilder*>{above});
    EXPECT_EQ(main.BuildersBelow(), std::vector<RouteBuilder*>{below});
    EXPECT_EQ(main.BuilderForward(), forward);
    EXPECT_EQ(above->BuildersBelow(), std::vector<RouteBuilder*>{&main});
    EXPECT_EQ(below->BuildersAbove(), std::vector<RouteBuilder*>{&main});
    // The list runs above, below, forward, whichever was connected first.
    const std::vector<IConstrainingRouteBuilder*> aboveBelowForward{above, below, forward};
    EXPECT_EQ(main.ConstrainingBuilders(), aboveBelowForward);

    engine::ScopedLogCapture log;
    main.ConnectBuilder(secondForward);
    // Both names read "Above" because the helper gives every object that name, so the pointer
    // check that follows is what tells the two builders apart.
    EXPECT_TRUE(log->Contains("RouteBuilder: - attempting to connect forward builder Above but already have connected "
                              "Above"));
    EXPECT_EQ(main.BuilderForward(), forward) << "the first forward builder stays";

    main.DisconnectBuilder(forward);
    EXPECT_EQ(main.BuilderForward(), nullptr);
    main.DisconnectBuilder(below);
    EXPECT_TRUE(main.BuildersBelow().empty());
    EXPECT_TRUE(below->BuildersAbove().empty());
    EXPECT_EQ(main.ConstrainingBuilders(), std::vector<IConstrainingRouteBuilder*>{above});
    // The forward place is free again, so the builder refused before is now accepted. Its only
    // constrained type is None, which keeps it out of the constraining list.
    main.ConnectBuilder(secondForward);
    EXPECT_EQ(main.BuilderForward(), secondForward);
    EXPECT_EQ(main.ConstrainingBuilders(), std::vector<IConstrainingRouteBuilder*>{above})
        << "a builder that does not constrain this route type is connected but not constraining";
}
