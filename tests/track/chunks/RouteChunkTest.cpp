/*
 * Checks how a route chunk lays its environment models and ground bases, takes them down again,
 * hides its logic and shapes its ground collider. The fixture builds a theme whose model names
 * spell out kind, sequence and side, then Spawn loads one-chunk content, lays the route and takes
 * the chunk from the pool. Build hangs pieces under the chunk's environment transform, and the
 * cases read the result from that transform's children and from a static spawn event. The theme
 * has to be in place before the route is laid, because laying already sizes the pools of its base
 * models.
 */
#include "engine/CountedAllocations.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/Character.h"
#include "support/ThemeTestSupport.h"
#include "track/builders/DefaultRouteBuilder.h"
#include "track/chunks/IHideable.h"
#include "track/chunks/SnapObject.h"
#include "track/environment/EnvironmentText.h"
#include "track/meshes/AssetManager.h"

#include <string>
#include <vector>

using namespace tracktest;

namespace {

// A copy from the pool is named after its template, then "(Clone)" and the pool's count.
std::string TemplateName(const engine::Transform* copy) {
    const std::string& name = copy->name();
    // "Tube Default Mid None(Clone)7" gives "Tube Default Mid None". Without the marker find
    // returns npos and the whole name comes back.
    return name.substr(0, name.find("(Clone)"));
}

} // namespace

// The theme has one model variation of every kind the cases lay, each piece named
// "<kind> <sequence> <side>", and the combined ground bases made from its ground.
class RouteChunkTest : public themetest::ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        auto theme = std::make_shared<Theme>();
        RouteEnvironmentModelAssets route;
        for (const EnvironmentKind& kind : {EnvironmentKind::FillersLow, EnvironmentKind::Tube,
                                            EnvironmentKind::Pillars, EnvironmentKind::Gates, EnvironmentKind::Epic}) {
            auto parts = [&](EnvironmentSequence sequence) {
                auto model = [&](EnvironmentSide side) {
                    // ToString supplies the display name, so Tube gives "Tube Default Mid None"
                    // although the JSON kind is just "Tube"; the expected lists below depend on
                    // this spelling.
                    const std::string name = kind.ToString() + " " + EnumText(sequence) + " " + EnumText(side);
                    return engine::Ref<engine::Transform>(engine::GameObject::CreateAsset(name)->transform());
                };
                return EnvironmentSegmentParts{model(EnvironmentSide::Left), model(EnvironmentSide::Right),
                                               model(EnvironmentSide::None)};
            };
            EnvironmentSegmentSequence variation{parts(EnvironmentSequence::Start), parts(EnvironmentSequence::Mid),
                                                 parts(EnvironmentSequence::End)};
            route.EnvironmentAssets.push_back({kind.ToString(), kind, {variation}});
        }
        theme->_routeEnvironmentModelAssets.push_back(std::move(route));
        theme->_groundAssets = themetest::GroundModels();
        themeManager = MakeManager(theme);
        // The theme is filled before the manager gets it, and this count shows that the combined
        // bases exist before a case lays a route.
        ASSERT_EQ(AssetManager::Instance()->CombinedModelCount(), 18);
    }
    // The names of the laid segment models and of the laid bases, in the order laid.
    std::pair<std::vector<std::string>, std::vector<std::string>> Laid(RouteChunk& chunk) const {
        // The children are read in sibling order, so one walk splits them into two ordered lists.
        // Bases are told apart only by the "tracks_" prefix, so a segment model must not have a
        // name starting that way.
        std::pair<std::vector<std::string>, std::vector<std::string>> laid;
        engine::Transform* generated = chunk.EnvironmentTransform();
        for (int32_t i = 0; i < generated->childCount(); ++i) {
            const std::string name = TemplateName(generated->GetChild(i));
            (name.starts_with("tracks_") ? laid.second : laid.first).push_back(name);
        }
        return laid;
    }
    // A main route whose only chunk is the one under test, and that chunk spawned on it.
    RouteChunk* Spawn(const std::string& chunk) {
        // The chunk JSON must be named "c": the section, the lookup and the template passed to
        // Initialize all use that name. LoadOrFail and Lay come before the pool copy, since the
        // copy needs both the loaded template and the builder.
        Files files;
        files.chunks = R"({"chunks": [)" + chunk + "]}";
        files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "c"}]}]})";
        files.routes = R"({"routes": [{"name": "main", "mid": [{"section": "s"}]}],
                           "routeManager": {"defaultRoute": "main"}})";
        content = LoadOrFail(files);
        RouteBuilder& builder = Lay("main");
        engine::Transform* instance = VARNOK::Components::Utilities::Stowage::Spawn(content->Chunk("c")->transform());
        auto* spawned = instance->gameObject()->GetComponent<RouteChunk>();
        spawned->Initialize(&builder, nullptr, content->Chunk("c"));
        return spawned;
    }

    ThemeManager* themeManager = nullptr;
};

TEST_F(RouteChunkTest, TheEnvironmentPassLaysSegmentsAndBasesByTheMarkers) {
    struct Case {
        const char* what;
        std::string chunk;
        EnvironmentKind desired, previous;
        std::vector<std::string> segments;
        // One event is raised for a segment, not for each model: a filler segment lays a left and
        // a right model but reports once, so block 0 gives two names in segments and the single
        // entry "0:Fillers Low" here.
        std::vector<std::string> events; // block:kind
        std::vector<std::string> bases;
        bool logsShortRun = false;
    };
    const EnvironmentKind fillers = EnvironmentKind::FillersLow;
    // In the pillars case the start piece takes block 2, the middle piece blocks 3 and 4, and the
    // end piece block 5, so the fillers resume at 6. The bases follow those lengths: short ones of
    // one block under the ends and a two-block one under the middle. In the epic case the start
    // piece takes blocks 0 to 3, and the end piece begins at 4 with just two blocks left.
    const std::vector<Case> cases = {
        {"a tube forced on blocks 2 to 5 of 8 among fillers",
         R"({"name": "c", "blocks": 8, "environments": [{"kind": "Tube", "block": 2, "blocks": 4}]})",
         fillers,
         fillers,
         {"Fillers Low Mid Left", "Fillers Low Mid Right", "Tube Default Mid None", "Tube Default Mid None",
          "Fillers Low Mid Left", "Fillers Low Mid Right"},
         {"0:Fillers Low", "2:Tube Default", "4:Tube Default", "6:Fillers Low"},
         {"tracks_3", "tracks_3_shadow_start", "tracks_3_shadow_end", "tracks_3"}},
        {"pillars on blocks 2 to 5: a start piece, a middle piece and an end piece that fits exactly",
         R"({"name": "c", "blocks": 8, "environments": [{"kind": "Pillars", "block": 2, "blocks": 4}]})",
         fillers,
         fillers,
         {"Fillers Low Mid Left", "Fillers Low Mid Right", "Pillars Default Start None", "Pillars Default Mid None",
          "Pillars Default End None", "Fillers Low Mid Left", "Fillers Low Mid Right"},
         {"0:Fillers Low", "2:Pillars Default", "3:Pillars Default", "5:Pillars Default", "6:Fillers Low"},
         {"tracks_3", "tracks_3_short_shadow_start", "tracks_3_shadow_mid", "tracks_3_short_shadow_end", "tracks_3"}},
        {"the first block starts a new run when the route's kind changed",
         R"({"name": "c", "blocks": 4})",
         EnvironmentKind::Tube,
         fillers,
         {"Tube Default Mid None", "Tube Default Mid None"},
         {"0:Tube Default", "2:Tube Default"},
         {"tracks_3_shadow_start", "tracks_3_shadow_end"}},
        {"gates take the gate base over their four blocks",
         R"({"name": "c", "blocks": 4, "environments": [{"kind": "Gates", "block": 0, "blocks": 4}]})",
         fillers,
         fillers,
         {"Gates Default Mid None"},
         {"0:Gates Default"},
         {"tracks_3_gates_shadow"}},
        {"an epic run too short for its end piece is logged and gets no base",
         R"({"name": "c", "blocks": 6, "environments": [{"kind": "Epic", "block": 0, "blocks": 6}]})",
         fillers,
         fillers,
         {"Epic Default Start None", "Epic Default End None"},
         {"0:Epic Default", "4:Epic Default"},
         {},
         true},
        {"without either generate flag nothing is laid",
         R"({"name": "c", "blocks": 4, "generateEnvironment": false, "generateEnvironmentBase": false})",
         fillers,
         fillers,
         {},
         {},
         {}},
        {"without automatic bases only the forced base is laid",
         R"({"name": "c", "blocks": 4, "generateEnvironmentBase": false,
             "bases": [{"tracks": 1, "block": 0, "blocks": 2}]})",
         fillers,
         fillers,
         {"Fillers Low Mid Left", "Fillers Low Mid Right", "Fillers Low Mid Left", "Fillers Low Mid Right"},
         {"0:Fillers Low", "2:Fillers Low"},
         {"tracks_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh fixture, since Spawn leaves content and a laid route behind.
        // TearDown runs first because the framework has already called SetUp once, and it will
        // also call the last TearDown, so the pairs stay balanced.
        TearDown();
        SetUp();
        RouteChunk* chunk = Spawn(c.chunk);
        std::vector<std::string> events;
        // The event is static and the handler writes into events, so the connection is declared
        // after that vector and destroyed before it. Dividing z by the block length turns a
        // position into a block, as 180 / 90 = 2.
        Connection spawned =
            RouteChunk::OnEnvironmentSegmentSpawned.Subscribe([&](const EnvironmentKind& kind, int32_t z, Route*) {
                events.push_back(std::to_string(z / RouteChunk::BlockLength) + ":" + kind.ToString());
            });
        engine::ScopedLogCapture log;
        chunk->Build(c.desired, c.previous);
        EXPECT_TRUE(chunk->IsBuilt());
        const auto [segments, bases] = Laid(*chunk);
        EXPECT_EQ(segments, c.segments);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(bases, c.bases);
        EXPECT_EQ(log->Contains("not enough blocks left"), c.logsShortRun);
    }
}

TEST_F(RouteChunkTest, AKindTheThemeLaysWithoutBasesGetsItsModelsAndNoBase) {
    themeManager->GetTheme()->_baseIgnoredEnvironmentKinds.push_back(EnvironmentKind::Tube);
    RouteChunk* chunk =
        Spawn(R"({"name": "c", "blocks": 4, "environments": [{"kind": "Tube", "block": 0, "blocks": 4}]})");
    chunk->Build(EnvironmentKind::Tube, EnvironmentKind::Tube);
    const auto [segments, bases] = Laid(*chunk);
    EXPECT_EQ(segments, (std::vector<std::string>{"Tube Default Mid None", "Tube Default Mid None"}));
    EXPECT_TRUE(bases.empty());
}

TEST_F(RouteChunkTest, PiecesSitAtTheirBlocksAndTheTearDownReturnsThemOneAStep) {
    RouteChunk* chunk =
        Spawn(R"({"name": "c", "blocks": 4, "environments": [{"kind": "Tube", "block": 0, "blocks": 4}]})");
    chunk->Build(EnvironmentKind::Tube, EnvironmentKind::Tube);
    engine::Transform* generated = chunk->EnvironmentTransform();
    ASSERT_EQ(generated->childCount(), 4); // two tube pieces and two bases
    std::vector<float> zs;
    for (int32_t i = 0; i < generated->childCount(); ++i)
        zs.push_back(generated->GetChild(i)->localPosition().z);
    // Block length is 90 and a tube piece spans two blocks, so the second pair sits at 180. The
    // order also shows that a piece and its base are laid together before moving on; laying both
    // pieces first would give 0, 180, 0, 180.
    EXPECT_EQ(zs, (std::vector<float>{0, 0, 180, 180}));

    // Destruct is a routine driven by hand here. Each step gives back one piece, so a teardown can
    // be spread over frames, and IsBuilt is false once the routine has run out.
    SteppedRoutine destruct(chunk->Destruct());
    int steps = 0;
    while (destruct.MoveNext())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(generated->childCount(), 0);
    EXPECT_FALSE(chunk->IsBuilt());
}

// Each block can take a segment's logic, two side models and a base: parenting them
// into a fresh chunk's generated environment must not grow its child list in a run frame.
TEST_F(RouteChunkTest, AFreshChunkHasRoomForEveryPieceItsBlocksCanTake) {
    RouteChunk* chunk = Spawn(R"({"name": "c", "blocks": 4})");
    engine::Transform* generated = chunk->EnvironmentTransform();
    std::vector<engine::Transform*> pieces;
    for (int i = 0; i < 4 * 4; ++i)
        pieces.push_back(engine::GameObject::Create("piece")->transform());
    const enginetest::AllocationScope scope;
    for (engine::Transform* piece : pieces)
        piece->SetParent(generated, false);
    EXPECT_EQ(scope.Made(), 0);
    EXPECT_EQ(generated->childCount(), 16);
}

// Which base a block gets is known only as it is built, so laying the route keeps of
// every base as many as its length fits into the live span (2170) and into each of
// the three chunks beyond it (here of 4 blocks), never fewer than the base came with.
TEST_F(RouteChunkTest, LayingTheRouteKeepsEveryGroundBaseForItsLiveSpan) {
    using VARNOK::Components::Utilities::Stowage;
    Spawn(R"({"name": "c", "blocks": 4})");
    // A base 180 long needs 2170 / 180 = 12.06, rounded up to 13, for the live span, and 360 / 180
    // = 2 for each of the three 4-block chunks, so 19. A base 90 long gives 25 + 3 * 4 = 37, and
    // the gate base of 360 gives 7 + 3 * 1 = 10.
    const struct {
        EnvironmentBaseInfo base;
        int32_t kept;
    } cases[] = {
        {EnvironmentBaseInfo::Tracks3, 13 + 3 * 2},
        {EnvironmentBaseInfo::Tracks3ShadowEnd, 13 + 3 * 2},
        {EnvironmentBaseInfo::Tracks1ShortShadowStart, 25 + 3 * 4},
        {EnvironmentBaseInfo::Tracks3GatesShadow, 7 + 3 * 1},
    };
    for (const auto& c : cases) {
        engine::Transform* model = AssetManager::Instance()->GetEnvironmentBaseModel(c.base);
        ASSERT_TRUE(model) << c.base.ToString();
        EXPECT_EQ(Stowage::GetPrefabPool(model)->preloadAmount, c.kept) << c.base.ToString();
    }
}

namespace {

struct Hideable : engine::Behaviour, IHideable {
    void Hide() override { ++hidden; }
    void Restore() override { ++restored; }
    int hidden = 0;
    int restored = 0;
};

} // namespace

TEST_F(RouteChunkTest, HidingLogicMovesEachUnitOnceBeforeTheGivenZAndRestoringBringsItBack) {
    RouteChunk* chunk = Spawn(R"({"name": "c", "blocks": 4, "objects": [
        {"type": "obstacle", "kind": "jump", "lane": 0, "z": 40},
        {"type": "train", "lane": 1, "z": 100, "length": 60},
        {"type": "obstacle", "kind": "dodge", "lane": 2, "z": 300}]})");
    // With the chunk at 1000 the units stand at world z 1040, 1100 and 1300, so a limit of 1200
    // takes in the first two by position, and the second is then held back by its layer.
    chunk->transform()->SetPosition({0, 0, 1000});
    std::vector<engine::Transform*> units;
    for (SnapObject* unit : chunk->gameObject()->GetComponentsInChildren<SnapObject>())
        units.push_back(unit->transform());
    ASSERT_EQ(units.size(), 3u);
    units[1]->gameObject()->SetLayer(Layers::Instance().Unremovable);
    auto* hideable = units[0]->gameObject()->AddComponent<Hideable>();

    chunk->HideLogic(1200);
    // A second call must not lower the unit to -2000, yet it does notify Hide again, which is why
    // hidden reaches 2 while restoring happens once.
    chunk->HideLogic(1200);
    EXPECT_FLOAT_EQ(units[0]->localPosition().y, -1000) << "moved down once";
    EXPECT_EQ(hideable->hidden, 2);
    EXPECT_FLOAT_EQ(units[1]->localPosition().y, 0) << "the unremovable layer stays";
    EXPECT_FLOAT_EQ(units[2]->localPosition().y, 0) << "beyond the z stays";

    chunk->RestoreHiddenLogic();
    EXPECT_FLOAT_EQ(units[0]->localPosition().y, 0);
    EXPECT_EQ(hideable->restored, 1);
    EXPECT_FALSE(chunk->HasHiddenLogic());
}

// However its controller is shaped, the runner's controller bottom stands exactly on
// the top of a chunk's ground collider.
TEST_F(RouteChunkTest, TheRunnerStandsOnTheTopOfTheGroundCollider) {
    struct Case {
        float skinWidth;
        float centerY;
        float height;
    };
    const Case cases[] = {{0.08f, 1, 2}, {0.08f, 0.5f, 1}, {0.01f, 3, 6}};
    for (const Case& c : cases) {
        engine::GameObject* runner = engine::GameObject::Create("Character");
        // The controller is shaped while the runner is inactive, so whatever Character reads from
        // it on activation already has these values.
        runner->SetActive(false);
        auto* controller = runner->AddComponent<engine::CharacterController>();
        controller->skinWidth = c.skinWidth;
        controller->center = {0, c.centerY, 0};
        controller->height = c.height;
        Character* character = runner->AddComponent<Character>();
        runner->SetActive(true);
        // The comparison is exact, and adding the terms in another order could round differently.
        // For the first case 0.6 + 0.08 + 1 - 2 / 2 gives 0.68.
        EXPECT_EQ(character->OffsetFromFloorY(),
                  RouteChunk::GetBaseColliderOffsetY() + c.skinWidth + c.centerY - c.height / 2.0f)
            << c.skinWidth << "/" << c.centerY << "/" << c.height;
        engine::DestroyImmediate(runner);
    }
}

TEST_F(RouteChunkTest, BlockIndicesAndTheGroundColliderFollowTheBlocks) {
    // Positions before the chunk's start clamp to block 0, and a position exactly on a boundary
    // belongs to the block that starts there.
    EXPECT_EQ(RouteChunk::GetBlockIndexFromLocalPosition({0, 0, -5}), 0);
    EXPECT_EQ(RouteChunk::GetBlockIndexFromLocalPosition({0, 0, 89.9f}), 0);
    EXPECT_EQ(RouteChunk::GetBlockIndexFromLocalPosition({0, 0, 90}), 1);
    EXPECT_NEAR(RouteChunk::GetBaseColliderOffsetY(), 0.6f, 1e-5f);

    RouteChunk* chunk = Spawn(PlainChunk("c", 6));
    const auto* ground = chunk->EnvironmentTransform()->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->CompareTag("Ground"));
    // Six blocks of 90 make the depth 540 and put the centre at 270. The centre height of -9.4
    // plus half of 20 puts the top at 0.6, the offset checked above.
    EXPECT_EQ(ground->size, (engine::Vector3{70, 20, 540}));
    EXPECT_EQ(ground->center, (engine::Vector3{0, -9.4f, 270}));
}
