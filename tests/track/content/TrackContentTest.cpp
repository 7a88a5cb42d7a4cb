/*
 * Checks that JSON track content loads into prop, chunk, section and route templates, and that
 * copies of those templates keep what was authored. Some tests load the shipped content and look
 * up chunks and routes by name, so renaming one there breaks them. The others take the small set
 * from Valid(), swap the text of a file or two and load it from memory through SourceOf. A refused
 * load yields nothing and leaves the file and place in the error string, which is compared with
 * the expected text. Tests that instantiate a chunk read the copy's components, which shows up
 * references still pointing into the template.
 */
#include "engine/resources/Resources.h"
#include "game/trackcontent/Tunnel.h"
#include "game/trackcontent/TutorialEvent.h"
#include "support/TrackTestSupport.h"
#include "track/TrackObject.h"
#include "track/coins/Coin.h"
#include "track/movers/MovingTrain.h"
#include "track/obstacles/Obstacles.h"
#include "track/pickups/PickupRotate.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/placeholders/MovingTrainPlaceholder.h"
#include "track/placeholders/PlaceholderPrefab.h"
#include "track/routes/RouteManager.h"
#include "track/selectors/RandomizerHold.h"
#include "track/selectors/RandomizerTarget.h"
#include "track/themes/LogicAssetsManager.h"

#include <string>
#include <vector>

using namespace tracktest;

namespace {

// The smallest set used here that loads, as a chain of names: route main uses section s, s uses
// chunk c, and c has a placeholder for prop p. The refusal cases replace one file and rely on the
// other three being right, so changing a name here means changing the cases that mention it.
Files Valid() {
    Files files;
    // Prop p is a single jump obstacle. It has no animation, is no model group and holds no moving
    // train, and the cases that refuse startTime, combineModels and speed count on that.
    files.props = R"({"props": [{"name": "p", "objects": [{"type": "obstacle", "kind": "jump"}]}]})";
    // A block is 90 units long, so these two blocks give 180 units, the upper limit for z quoted
    // in the expected errors below.
    files.chunks = R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
        {"type": "placeholder", "lane": 1, "z": 20, "templates": [{"prop": "p"}]}]}]})";
    files.sections = R"({"sections": [{"name": "s", "mid": [{"chunk": "c"}]}]})";
    // defaultRoute has to name a route of this same file, so a case that replaces the text brings
    // its own routeManager part along.
    files.routes =
        R"({"routes": [{"name": "main", "mid": [{"section": "s"}]}], "routeManager": {"defaultRoute": "main"}})";
    return files;
}

} // namespace

// Adds nothing to TrackTest; it gives TEST_F a suite name of its own.
class TrackContentTest : public TrackTest {};

TEST_F(TrackContentTest, TheShippedContentLoadsWithChunksSectionsAndRoutes) {
    std::string error;
    content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    // The counts are lower bounds, so chunks and sections can be added to the shipped content
    // without touching this test.
    EXPECT_GE(content->ChunkNames().size(), 10u);
    EXPECT_GE(content->SectionNames().size(), 8u);
    // A fatal check ends the test here, before the later lines use content that did not load as
    // expected.
    ASSERT_NE(content->GetRoute("MainRoute"), nullptr);
    ASSERT_NE(content->GetRoute("BenchmarkRoute"), nullptr);
    ASSERT_NE(content->ManagerTemplate(), nullptr);
    // Compares the entire list: a second allowed kind on this chunk fails the test just as a
    // missing one does.
    EXPECT_EQ(content->Chunk("tube_6")->LimitedAllowedEnvironmentKinds(),
              std::vector<EnvironmentKind>{EnvironmentKind::Tube});
    EXPECT_FALSE(content->Chunk("mixed_4")->IsRepeatableInSections());
    // The shortest layout is two middle chunks and one end chunk, 360 units each, which makes
    // 1080. A change to the chunks or counts of this section changes the number.
    EXPECT_EQ(content->Section("fillers_mix")->LengthMin(), 3 * 360) << "two middle chunks of 360 and the end";
}

// Runs two routes with three seeds each, six layings in all. The random choices differ by seed, so
// one seed could miss a combination that logs an error.
TEST_F(TrackContentTest, TheShippedRoutesLay20000UnitsWithoutAnError) {
    for (const char* route : {"MainRoute", "BenchmarkRoute"}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            // The framework sets the fixture up once per test, not once per pass. Tearing it down
            // and setting it up by hand gives each route and seed a fresh start, and leaves the
            // fixture set up for the framework's own final teardown.
            TearDown();
            SetUp();
            std::string error;
            content = TrackContent::Load(error);
            ASSERT_TRUE(content) << error;
            // Starts after the load, so it holds what is logged while the route is laid. It ends
            // with the pass, which keeps one seed's messages out of the next one's check.
            engine::ScopedLogCapture log;
            RouteBuilder& builder = Lay(route, seed);
            // The loop ends on the distance built, not on z. The position advances 10 units a step
            // and the builder lays track in response, so the number of steps depends on how far
            // ahead it builds.
            for (float z = 0; builder.DistanceBuilt() < 20000; z += 10)
                Step(z);
            // Only errors and exceptions fail the run; other log types pass. The route and seed in
            // the message are what is needed to lay the same track again.
            for (const engine::LogEntry& entry : log->Entries())
                EXPECT_TRUE(entry.type != engine::LogType::Error && entry.type != engine::LogType::Exception)
                    << route << " seed " << seed << ": " << entry.message;
        }
    }
}

// Each case breaks one file of an otherwise valid set and expects the load to fail with a message
// of the form file, path, reason. Indexes in the path count from zero, so
// chunks[0].objects[0].lane is the lane of the first object in the first chunk.
TEST_F(TrackContentTest, BadFilesAreRefusedWithTheFileAndPlace) {
    struct Case {
        const char* what;
        // A pointer to a member of Files, so that a row of the table can say which of the texts it
        // replaces.
        std::string Files::*file;
        std::string text;
        // The expected beginning of the message, not necessarily all of it. This lets the JSON
        // case leave out whatever detail follows "not valid JSON".
        std::string error;
    };
    // Several limits depend on other values in the same case. With two blocks of 90 an object may
    // stand from 0 to 180, so z 200 is refused. A curve that starts at 100 has 180 - 100 = 80 left
    // for its points, so 90 is refused. In a chunk of four blocks a marker at block 2 can cover at
    // most 4 - 2 = 2 blocks, so 3 is refused. Changing blocks or a start therefore changes the
    // range in the expected text.
    const Case cases[] = {
        {"not JSON", &Files::chunks, "{\"chunks\": [", "Chunks: not valid JSON"},
        {"a misspelt key", &Files::chunks, R"({"chunks": [{"name": "c", "blocks": 2, "blcks": 3}]})",
         "Chunks: chunks[0].blcks: unknown key 'blcks'"},
        {"a lane off the track", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "train", "lane": 3}]}]})",
         "Chunks: chunks[0].objects[0].lane: expected an integer from 0 to 2, got 3"},
        {"an object past the chunk's end", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "pickup", "lane": 1, "z": 200}]}]})",
         "Chunks: chunks[0].objects[0].z: expected a number from 0 to 180, got 200"},
        {"an unknown object type", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "tree"}]}]})",
         "Chunks: chunks[0].objects[0].type: unknown object type 'tree'"},
        {"a tutorial volume that shows two things", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "tutorial", "arrow": "up", "text": "YouRock"}]}]})",
         "Chunks: chunks[0].objects[0]: give one of 'arrow', 'text' or 'boardHint'"},
        {"a tutorial volume that shows nothing", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "tutorial", "endTutorial": true}]}]})",
         "Chunks: chunks[0].objects[0]: give one of 'arrow', 'text' or 'boardHint'"},
        {"an arrow that points nowhere", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "tutorial", "arrow": "back"}]}]})",
         "Chunks: chunks[0].objects[0].arrow: 'back' is no arrow (up, down, left or right)"},
        {"a message without its text", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "tutorial", "text": "Hello"}]}]})",
         "Chunks: chunks[0].objects[0].text: 'Hello' is no tutorial text (FreshMoves or YouRock)"},
        {"a marker past the last block", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 4, "environments": [{"kind": "Tube", "block": 2, "blocks": 3}]}]})",
         "Chunks: chunks[0].environments[0].blocks: expected an integer from 1 to 2, got 3"},
        {"an unknown kind", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "allowedEnvironmentKinds": ["Jungle"]}]})",
         "Chunks: chunks[0].allowedEnvironmentKinds[0]: unknown environment kind 'Jungle'"},
        {"a chunk too short", &Files::chunks, R"({"chunks": [{"name": "c", "blocks": 1}]})",
         "Chunks: chunks[0].blocks: expected an integer from 2 to 200, got 1"},
        {"a placeholder of a missing prop", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
             {"type": "placeholder", "templates": [{"prop": "q"}]}]}]})",
         "Chunks: chunks[0].objects[0].templates[0].prop: no prop named 'q'"},
        {"a coin curve of one point", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "coinCurve", "points": [{"t": 0}]}]}]})",
         "Chunks: chunks[0].objects[0].points: a curve needs at least two points"},
        {"a coin curve going back", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "coinCurve", "points": [
             {"t": 0, "z": 50}, {"t": 1, "z": 20}]}]}]})",
         "Chunks: chunks[0].objects[0].points[1]: a point behind the one before"},
        {"a coin curve past the chunk's end", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "coinCurve", "z": 100, "points": [
             {"t": 0}, {"t": 1, "z": 90}]}]}]})",
         "Chunks: chunks[0].objects[0].points[1].z: expected a number from 0 to 80, got 90"},
        {"a car on the track", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "car", "x": 20, "model": "p"}]}]})",
         "Chunks: chunks[0].objects[0].x: traffic runs beside the track: at least 45 to the side"},
        {"scenery merged at no time", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [{"type": "scenery", "combine": "never", "objects": []}]}]})",
         "Chunks: chunks[0].objects[0].combine: expected onActivation or onStart, got 'never'"},
        {"a combining placeholder of no model group", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
             {"type": "placeholder", "combineModels": true, "templates": [{"prop": "p"}]}]}]})",
         "Chunks: chunks[0].objects[0].templates: a combining placeholder spawns model groups; 'p' is none"},
        {"a placeholder that starts the clips of a prop without one", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
             {"type": "placeholder", "startTime": [0, 1], "templates": [{"prop": "p"}]}]}]})",
         "Chunks: chunks[0].objects[0].startTime: the placeholder starts its props' clips; 'p' has no animation"},
        {"a start window that ends before it begins", &Files::props,
         R"({"props": [{"name": "p", "animation": {"clip": "a", "length": 2, "startTime": [1, 0]}, "objects": []}]})",
         "Props: props[0].animation.startTime: the latest start comes before the earliest"},
        {"a model on a random lane and a set one", &Files::chunks,
         R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
             {"type": "model", "name": "m", "size": [1, 1, 1], "lane": 1, "randomLane": [0, 2]}]}]})",
         "Chunks: chunks[0].objects[0].randomLane: a model on a random lane takes no 'lane' or 'x'"},
        {"a section of a missing chunk", &Files::sections, R"({"sections": [{"name": "s", "mid": [{"chunk": "d"}]}]})",
         "Sections: sections[0].mid[0].chunk: no chunk named 'd'"},
        {"a negative weight", &Files::sections,
         R"({"sections": [{"name": "s", "mid": [{"chunk": "c", "weight": -1}]}]})",
         "Sections: sections[0].mid[0].weight: expected an integer from 0 to 1000, got -1"},
        {"an empty section", &Files::sections, R"({"sections": [{"name": "s"}]})",
         "Sections: sections[0]: a section needs chunks"},
        {"two sections of one name", &Files::sections,
         R"({"sections": [{"name": "s", "mid": [{"chunk": "c"}]}, {"name": "s", "mid": [{"chunk": "c"}]}]})",
         "Sections: sections[1].name: a second section named 's'"},
        {"a route without middle sections", &Files::routes,
         R"({"routes": [{"name": "main"}], "routeManager": {"defaultRoute": "main"}})",
         "Routes: routes[0]: a route needs middle sections"},
        {"a manager of a missing route", &Files::routes,
         R"({"routes": [{"name": "main", "mid": [{"section": "s"}]}], "routeManager": {"defaultRoute": "other"}})",
         "Routes: routeManager.defaultRoute: no route named 'other'"},
        {"a bad builder", &Files::routes,
         R"({"routes": [{"name": "main", "builder": "smart", "mid": [{"section": "s"}]}],
             "routeManager": {"defaultRoute": "main"}})",
         "Routes: routes[0].builder: expected default or deterministic, got 'smart'"},
    };
    for (const Case& c : cases) {
        // A new valid set for each case, so that a text replaced by one row does not carry over to
        // the next.
        Files files = Valid();
        files.*c.file = c.text;
        std::string error;
        std::unique_ptr<TrackContent> loaded = TrackContent::Load(error, "Index", SourceOf(files.ByPath()));
        EXPECT_FALSE(loaded) << c.what;
        // rfind with position 0 can match only at the very start, so this is a prefix test: it
        // gives 0 when the message begins with the expected text and npos otherwise.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
    std::string error;
    // A missing file differs from a bad one: the entry is removed from the path map, so the source
    // has nothing to give under that name. An empty text would still count as a file.
    std::map<std::string, std::string> missing = Valid().ByPath();
    missing.erase("Sections");
    EXPECT_FALSE(TrackContent::Load(error, "Index", SourceOf(missing)));
    // Here the message is compared in full, since there is no place within the file to report.
    EXPECT_EQ(error, "Sections: the file is missing");
}

// A tutorial volume spans the track and keeps what it shows in the chunk's copies.
TEST_F(TrackContentTest, TutorialVolumesKeepWhatTheyShowInTheChunksCopies) {
    Files files = Valid();
    // The first volume sets its time and the second leaves it out, so the two together check an
    // authored value and the default. The third sets both flags, and the second shows endTutorial
    // staying off when it isn't written.
    files.chunks = R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
        {"type": "tutorial", "z": 20, "arrow": "left", "time": 0.5},
        {"type": "tutorial", "z": 60, "arrow": "right"},
        {"type": "tutorial", "z": 100, "text": "YouRock", "endTutorial": true, "allowHoverboard": true},
        {"type": "tutorial", "z": 140, "boardHint": true}]}]})";
    content = LoadOrFail(files);
    // The values are read from a copy because components authored on the template must carry their
    // fields through Instantiate.
    engine::GameObject* copy = engine::Instantiate(content->Chunk("c")->gameObject());
    std::vector<TutorialEvent*> volumes;
    copy->GetComponentsInChildren(volumes, true);
    // The checks below go by index, so they need the volumes in the order in which the chunk lists
    // them.
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_EQ(volumes[0]->_tutorialAction, TutorialAction::ShowArrow);
    // Left is +90 degrees and right is -90. Swapping the signs would turn both arrows the wrong
    // way.
    EXPECT_EQ(volumes[0]->direction, 90.0f);
    EXPECT_EQ(volumes[0]->time, 0.5f);
    EXPECT_EQ(volumes[1]->direction, -90.0f);
    // No time was authored for this volume, so it has the default of one second's worth, 1.0.
    EXPECT_EQ(volumes[1]->time, 1.0f);
    EXPECT_EQ(volumes[2]->_tutorialAction, TutorialAction::ShowText);
    EXPECT_EQ(volumes[2]->tutorialText, TutorialText::YouRock);
    EXPECT_TRUE(volumes[2]->endTutorial);
    EXPECT_TRUE(volumes[2]->allowHoverboard);
    EXPECT_FALSE(volumes[1]->endTutorial);
    EXPECT_EQ(volumes[3]->_tutorialAction, TutorialAction::ShowHoverboardClickAnimation);
    for (TutorialEvent* volume : volumes) {
        // The box must be a trigger and at least 60 wide, so that it covers the runner in
        // whichever lane he is.
        const auto* box = volume->gameObject()->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        EXPECT_GE(box->size.x, 60.0f) << "across the three lanes";
    }
}

TEST_F(TrackContentTest, InstancesOfTemplatesKeepTheirAuthoredValues) {
    Files files = Valid();
    files.chunks = R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
        {"type": "coins", "lane": 0, "z": 10, "count": 3}]}]})";
    content = LoadOrFail(files);
    engine::GameObject* copy = engine::Instantiate(content->Chunk("c")->gameObject());
    // The row is found by the name the loader gives it, "Coins", so a change of that name has to
    // be made here too.
    const auto* row = copy->transform()->Find("Coins")->gameObject()->GetComponent<TrackObject>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->PropagateActivationStateToChildren()) << "a copied track object keeps its propagation";
    // The chunk's own data must survive copying as well as that of its children: the file says two
    // blocks and the copy must still say two.
    EXPECT_EQ(copy->GetComponent<RouteChunk>()->BlockCount(), 2);
}

TEST_F(TrackContentTest, TheManagerTemplateMakesTheRouteManager) {
    content = LoadOrFail(Valid());
    // Has to come before Instance(), which makes the manager from the template registered here.
    content->RegisterManagerTemplate();
    RouteManager* manager = RouteManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The default route is compared by pointer: the manager must refer to the very route that
    // content holds, not to another with the same name.
    EXPECT_EQ(manager->DefaultRoute(), content->GetRoute("main"));
    EXPECT_EQ(RunTrack::instance(), manager) << "installed as the run's track";
    // The registration and the manager are both taken away here, so that neither is left over for
    // another test. The manager is destroyed immediately because the next line expects the run's
    // track to be gone already.
    engine::Resources::UnregisterTemplate(TrackContent::RouteManagerTemplatePath);
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(RunTrack::instance(), nullptr);
}

TEST_F(TrackContentTest, TrainsWithASpeedDriveCoinRowsHoldCoinsAndPickupsBecomeSpots) {
    Files files = Valid();
    // Two trains that differ in having a speed or not: the first becomes a MovingTrain, the second
    // stands still and must not be counted among them.
    files.chunks = R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
        {"type": "train", "lane": 0, "z": 10, "length": 120, "speed": 1.5},
        {"type": "train", "lane": 2, "z": 10},
        {"type": "coins", "lane": 1, "z": 10, "count": 4, "height": 8},
        {"type": "pickup", "lane": 1, "z": 100}]}]})";
    content = LoadOrFail(files);
    // Looks at the template itself, without a copy, so this covers what the loader builds and not
    // what Instantiate carries over.
    engine::GameObject* chunk = content->Chunk("c")->gameObject();
    const std::vector<MovingTrain*> trains = chunk->GetComponentsInChildren<MovingTrain>(true);
    ASSERT_EQ(trains.size(), 1u) << "only the train with a speed moves";
    EXPECT_FLOAT_EQ(trains[0]->Speed(), 1.5f);
    EXPECT_TRUE(trains[0]->gameObject()->CompareTag("HitMovingTrain"));
    EXPECT_EQ(trains[0]->transform()->childCount(), 1);
    ASSERT_NE(trains[0]->trianPassClip, nullptr) << "the passing sound is authored on the template";
    // A clip object alone is not enough; it must hold samples, or the passing sound would be
    // silent.
    EXPECT_GT(trains[0]->trianPassClip->samples(), 0);
    const std::vector<Coin*> coins = chunk->GetComponentsInChildren<Coin>(true);
    ASSERT_EQ(coins.size(), 4u);
    // The height of 8 has to be on the coin's own transform. Placing it on a child that shows the
    // model would look the same but leave the coin at height 0 for anything that reads its
    // position.
    EXPECT_FLOAT_EQ(coins[0]->transform()->position().y, 8) << "the magnets compare the coin's own height";
    EXPECT_EQ(chunk->GetComponentsInChildren<PickupSpawnPoint>(true).size(), 1u);
}

// In a copy of a shipped chunk every pickup spot holds its pickup itself, and every
// coin turns itself.
TEST_F(TrackContentTest, TheShippedChunksSpotsHoldTheirPickupThemselvesAndTheirCoinsTurnThemselves) {
    std::string error;
    content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    // Counted over the whole content, because the loops below check nothing in a chunk without
    // spots or coins.
    size_t spots = 0, coins = 0;
    for (const std::string& name : content->ChunkNames()) {
        engine::GameObject* copy = engine::Instantiate(content->Chunk(name)->gameObject());
        for (PickupSpawnPoint* spot : copy->GetComponentsInChildren<PickupSpawnPoint>(true)) {
            ++spots;
            // In a copy the parent must be the copied spot. A reference still aimed at the
            // template would put the pickup there and not on the track.
            EXPECT_EQ(spot->_pickupParent.get(), spot->transform()) << name << ": the copy itself";
        }
        for (PickupRotate* rotate : copy->GetComponentsInChildren<PickupRotate>(true)) {
            ++coins;
            EXPECT_EQ(rotate->_target.get(), rotate->transform()) << name;
        }
        // Destroyed before the next chunk is copied, so that the copies don't pile up over the
        // loop.
        engine::DestroyImmediate(copy);
    }
    // Without these minimums the test would pass even if no chunk had a spot or a coin at all.
    EXPECT_GE(spots, 3u);
    EXPECT_GE(coins, 50u);
}

// A placeholder with a speed is a moving-train placeholder; its props must each hold one moving train.
TEST_F(TrackContentTest, APlaceholderWithASpeedPlacesMovingTrainsOnly) {
    Files files = Valid();
    // Prop t holds one moving train and prop p holds none, which makes t the accepted template and
    // p the refused one.
    files.props = R"({"props": [{"name": "p", "objects": [{"type": "obstacle", "kind": "jump"}]},
        {"name": "t", "objects": [{"type": "train", "length": 180, "speed": 1}]}]})";
    files.chunks = R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
        {"type": "placeholder", "lane": 0, "z": 20, "speed": 2, "templates": [{"prop": "t"}]}]}]})";
    content = LoadOrFail(files);
    std::vector<MovingTrainPlaceholder*> placeholders =
        content->Chunk("c")->gameObject()->GetComponentsInChildren<MovingTrainPlaceholder>(true);
    ASSERT_EQ(placeholders.size(), 1u);
    // The placeholder's own speed is 2 while the train in its prop has 1, so the check can tell
    // which of the two was read.
    EXPECT_FLOAT_EQ(placeholders[0]->Speed(), 2);
    const std::vector<MovingTrain*> trains = content->Prop("t")->GetComponentsInChildren<MovingTrain>(true);
    ASSERT_EQ(trains.size(), 1u);
    // The length of 180 divided by 60 units a car gives 3.
    EXPECT_FLOAT_EQ(trains[0]->trainCount, 3) << "cars of 60 units";

    // Same placeholder, now with p as its second template. The error must name templates[1], which
    // shows that t at index 0 passed and that the check goes beyond the first entry.
    files.chunks = R"({"chunks": [{"name": "c", "blocks": 2, "objects": [
        {"type": "placeholder", "lane": 0, "z": 20, "speed": 2, "templates": [{"prop": "t"}, {"prop": "p"}]}]}]})";
    std::string error;
    EXPECT_FALSE(TrackContent::Load(error, "Index", SourceOf(files.ByPath())));
    EXPECT_EQ(error, "Chunks: chunks[0].objects[0].templates[1].prop: a placeholder with a speed spawns props of one "
                     "moving train; 'p' is none");
}

// The game scene's logic assets, from the shipped content: a pillars chunk then lays a
// pillar piece of logic at the start, middle and end of its pillars, each with its
// placeholder listed for the selection.
TEST_F(TrackContentTest, TheShippedPillarsLayTheirLogicPiecesFromTheScenesLogicAssets) {
    std::string error;
    content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    // Needed before Build below, which takes the pillar pieces from the logic assets instance.
    LogicAssetsManager* made = content->CreateLogicAssets();
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(LogicAssetsManager::IsInstantiated());
    LogicAssetsManager* logic = LogicAssetsManager::Instance();
    EXPECT_EQ(logic, made) << "the copy is the instance";
    ASSERT_NE(logic->environment.pillars.Mid.get(), nullptr);
    EXPECT_EQ(logic->environment.pillars.Mid->name(), "pillar_logic");
    // The empty slot for the tube is intended, so code that reads these slots has to expect null.
    EXPECT_EQ(logic->environment.tube.Mid.get(), nullptr) << "a tube has no logic";

    engine::GameObject* copy = engine::Instantiate(content->Chunk("pillars_8")->gameObject());
    auto* chunk = copy->GetComponent<RouteChunk>();
    // Building is what lays the pieces; the placeholders counted next are under the chunk's
    // environment transform.
    chunk->Build(EnvironmentKind::FillersLow, EnvironmentKind::FillersLow);
    std::vector<PlaceholderPrefab*> pieces = copy->GetComponentsInChildren<PlaceholderPrefab>(true);
    ASSERT_EQ(pieces.size(), 3u) << "start, middle and end of the pillars";
    for (const PlaceholderPrefab* piece : pieces) {
        EXPECT_EQ(piece->transform()->parent(), chunk->EnvironmentTransform());
        // The side randomizer first, so that the selection reaches it before the pillar.
        ASSERT_EQ(piece->Selectors().size(), 2u) << "the column's side and the pillar's placeholder";
        // The cast gives null for another kind of selector, so this checks both the type and its
        // place at index 0.
        EXPECT_NE(dynamic_cast<RandomizerHold*>(piece->Selectors()[0].get()), nullptr);
        EXPECT_EQ(piece->TrackObjects().size(), 1u);
    }
    // Three pieces with two selectors each make 6: the chunk has to list the selectors of its
    // pieces, or the selection would pass them by.
    EXPECT_EQ(chunk->EnvironmentSelectors().size(), 6u);
    // A piece laid again within the same stretch stands its pillar on the side it chose.
    Selector* side = pieces[0]->Selectors()[0].get();
    std::vector<std::string> sides;
    // Four selections from the same randomizer. A plain random choice could change sides between
    // them; this one has to hold its first choice.
    for (int laying = 0; laying < 4; ++laying) {
        std::vector<engine::GameObject*> chosen;
        std::vector<Selector*> nested;
        side->PerformSelection(chosen, nested);
        // Fatal, because the next line reads the first entry.
        ASSERT_EQ(chosen.size(), 1u);
        sides.push_back(chosen[0]->name());
    }
    // Compares with four copies of the first name, so either side is accepted as long as it stays
    // the same.
    EXPECT_EQ(sides, std::vector<std::string>(4, sides[0]));
    // The pillars begin after two blocks, at 2 * 90 = 180, so the first piece must stand there and
    // not at the start of the chunk.
    EXPECT_NEAR(pieces[0]->transform()->localPosition().z, 2 * RouteChunk::BlockLength, 1e-3) << "where they begin";
    // The instance outlives this copy, so it is destroyed separately on the next line and doesn't
    // stay behind for other tests.
    engine::DestroyImmediate(copy);
    engine::DestroyImmediate(logic->gameObject());
}

// The shipped tube is a tunnel: its mouth spans the track and the dip lasts the tube.
TEST_F(TrackContentTest, TheShippedTubeIsATunnelOverItsWholeLength) {
    std::string error;
    content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    RouteChunk* tube = content->Chunk("tube_6");
    engine::GameObject* copy = engine::Instantiate(tube->gameObject());
    std::vector<Tunnel*> tunnels = copy->GetComponentsInChildren<Tunnel>(true);
    ASSERT_EQ(tunnels.size(), 1u);
    // The expected length comes from the chunk, not from a fixed number, so the tube can be made
    // longer in the content as long as the tunnel follows.
    EXPECT_FLOAT_EQ(tunnels[0]->_tunnelLength, static_cast<float>(tube->Length()));
    // With the tunnel at z 0 and as long as the chunk, the dip begins and ends with the tube. A
    // tunnel moved forward would run past the end by the same amount.
    EXPECT_NEAR(tunnels[0]->transform()->localPosition().z, 0, 1e-3) << "at the mouth";
    const auto* box = tunnels[0]->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_GE(box->size.x, 60.0f) << "across the three lanes";
    engine::DestroyImmediate(copy);
}

// The pillars' first obstacle is a dumpster, a plain obstacle; the open chunk stands
// its billboard on one side or the other.
TEST_F(TrackContentTest, TheShippedPillarsStandADumpsterAndTheOpenChunkChoosesItsBillboardsSide) {
    std::string error;
    content = TrackContent::Load(error);
    ASSERT_TRUE(content) << error;
    std::vector<BasicObstacle*> basics =
        content->Chunk("pillars_8")->gameObject()->GetComponentsInChildren<BasicObstacle>(true);
    ASSERT_EQ(basics.size(), 1u);
    // The kind and the tag are separate: the kind says it is a dumpster, while the tag must stay
    // that of a standard barrier for collisions to treat it as one.
    EXPECT_EQ(basics[0]->ObstacleType(), BasicObstacleType::Dumpster);
    EXPECT_TRUE(basics[0]->gameObject()->CompareTag("HitBarrierStandard")) << "still dodged as before";
    engine::GameObject* open = engine::Instantiate(content->Chunk("open_4")->gameObject());
    std::vector<RandomizerTarget*> sides = open->GetComponentsInChildren<RandomizerTarget>(true);
    ASSERT_EQ(sides.size(), 1u);
    ASSERT_EQ(sides[0]->Targets.size(), 2u);
    for (const engine::Ref<engine::GameObject>& side : sides[0]->Targets) {
        // The targets are references to other objects of the template. After copying they must
        // lead to the groups under this copy, or the selection would switch the template's groups
        // on and off.
        EXPECT_EQ(side->transform()->parent(), open->transform()) << "the copy's own groups";
        EXPECT_EQ(side->GetComponentsInChildren<RandomizerOnlineSettings>(true).size(), 1u) << "a billboard";
    }
    std::vector<engine::GameObject*> chosen;
    std::vector<Selector*> nested;
    sides[0]->PerformSelection(chosen, nested);
    ASSERT_EQ(chosen.size(), 1u);
    // Exactly one of the two must be active. The test doesn't say which, since the choice is
    // random.
    EXPECT_NE(sides[0]->Targets[0]->activeSelf(), sides[0]->Targets[1]->activeSelf()) << "the other side is off";
    engine::DestroyImmediate(open);
}

// A randomizer's targets are group ids, looked up within the template that holds it. The cases
// cover a good pair, an id that no group has, an id used twice, and targets given together with
// alternatives.
TEST_F(TrackContentTest, RandomizerTargetsNameGroupsOfTheirOwnTemplate) {
    struct Case {
        const char* what;
        const char* objects;
        const char* error; // none: loads
    };
    const Case cases[] = {
        {"two groups", R"([{"type": "randomizer", "targets": ["a", "b"]},
            {"type": "group", "id": "a", "objects": [{"type": "pickup", "lane": 0}]},
            {"type": "group", "id": "b", "objects": [{"type": "pickup", "lane": 2}]}])",
         nullptr},
        {"a missing group", R"([{"type": "randomizer", "targets": ["a", "c"]},
            {"type": "group", "id": "a", "objects": []}])",
         "Chunks: chunks[0].objects[0].targets[1]: no group 'c' in this template"},
        {"two groups of one id", R"([{"type": "group", "id": "a", "objects": []},
            {"type": "group", "id": "a", "objects": []}])",
         "Chunks: chunks[0].objects[1].id: a second group 'a' in this template"},
        {"targets and alternatives", R"([{"type": "randomizer", "targets": ["a"], "alternatives": [[]]}])",
         "Chunks: chunks[0].objects[0]: give either 'targets' or 'alternatives'"},
    };
    for (const Case& c : cases) {
        Files files = Valid();
        // The case supplies just the objects array. The closing text then ends the chunk, the list
        // of chunks and the file, in that order.
        files.chunks = std::string(R"({"chunks": [{"name": "c", "blocks": 2, "objects": )") + c.objects + "}]}";
        std::string error;
        std::unique_ptr<TrackContent> loaded = TrackContent::Load(error, "Index", SourceOf(files.ByPath()));
        if (!c.error) {
            ASSERT_TRUE(loaded) << c.what << ": " << error;
            std::vector<RandomizerTarget*> randomizers =
                loaded->Chunk("c")->gameObject()->GetComponentsInChildren<RandomizerTarget>(true);
            ASSERT_EQ(randomizers.size(), 1u) << c.what;
            ASSERT_EQ(randomizers[0]->Targets.size(), 2u) << c.what;
            // The loader names a group "Group " followed by its id, so the second target being
            // "Group b" shows that the order of the targets is kept.
            EXPECT_EQ(randomizers[0]->Targets[1]->name(), "Group b") << c.what;
            // A case that loads has no error to compare, and the null pointer must not reach the
            // comparison below.
            continue;
        }
        EXPECT_FALSE(loaded) << c.what;
        // The whole message is compared here, unlike the prefix test in the case table above.
        EXPECT_EQ(error, c.error) << c.what;
    }
}
