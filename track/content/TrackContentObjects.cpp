// Props, chunks and the objects inside them.
#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MaterialPropertyBlock.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "foundation/components/CollisionNotifier.h"
#include "foundation/components/FlagShaderTexcoordSetter.h"
#include "foundation/components/InstantiatePrefabComponent.h"
#include "foundation/components/animation/AnimationInitializer.h"
#include "foundation/components/animation/AnimationPlaceholderInitializer.h"
#include "foundation/components/quality/QualityEnabler.h"
#include "foundation/components/quality/QualityToggle.h"
#include "foundation/components/stackable/StackablePrefabBuilderComponent.h"
#include "foundation/utilities/text/GameObjectUtil.h"
#include "foundation/utilities/text/Layers.h"
#include "game/effects/RunVisuals.h"
#include "game/trackcontent/ProximityAudioPlayer.h"
#include "game/trackcontent/Tunnel.h"
#include "game/trackcontent/TutorialEvent.h"
#include "platform/DeviceInfo.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/CharacterPassTrigger.h"
#include "track/CheckpointTrigger.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/chunks/SnapObject.h"
#include "track/coins/Coin.h"
#include "track/coins/CoinCurve.h"
#include "track/coins/CoinRenderer.h"
#include "track/coins/CurveParent.h"
#include "track/content/TrackContentBuilder.h"
#include "track/environment/Environment.h"
#include "track/environment/EnvironmentBase.h"
#include "track/environment/EnvironmentText.h"
#include "track/hooks/TrackDecorations.h"
#include "track/meshes/CombineableMesh.h"
#include "track/meshes/MeshCombiner.h"
#include "track/meshes/MeshContainer.h"
#include "track/meshes/MeshMorpher.h"
#include "track/meshes/OnActivationMeshCombineLauncher.h"
#include "track/movers/Activities.h"
#include "track/movers/MovingTrain.h"
#include "track/movers/TrackEvents.h"
#include "track/movers/Turns.h"
#include "track/obstacles/Obstacles.h"
#include "track/pickups/PickupRotate.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/placeholders/ModelSelectionPlaceholderLifecycle.h"
#include "track/placeholders/MovingTrainPlaceholder.h"
#include "track/placeholders/MultiplePlaceholderPrefabProvider.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"
#include "track/placeholders/PlaceholderPrefab.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"
#include "track/placeholders/RandomizerOnlineSettings.h"
#include "track/placeholders/SelectionPlaceholderLifecycle.h"
#include "track/placeholders/SpawnOnceOnStartPlaceholderLifecycle.h"
#include "track/placeholders/SpawnSettings.h"
#include "track/placeholders/TrackEventPlaceholderLifecycle.h"
#include "track/scenery/PassByEffects.h"
#include "track/selectors/Randomizer.h"
#include "track/selectors/RandomizerHold.h"
#include "track/selectors/RandomizerTarget.h"
#include "track/selectors/RandomizerTargetWeighted.h"
#include "track/selectors/RandomizerTargetWeightedHold.h"
#include "track/selectors/Selector.h"
#include "track/themes/LogicAssetsManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Marks that a prop is being built. ZLimit, ZOf and BuildCurve compare against this exact value
// and then work with 10000 units, so it has to be assigned as it is and not used in sums.
constexpr float kNoZLimit = std::numeric_limits<float>::max();

// The looping passing sound that every moving train carries; the shared updater takes it.
const std::shared_ptr<engine::AudioClip>& PassingTrainClip() {
    // Made on the first call and then shared, so all moving trains refer to one clip object.
    static const auto clip = std::make_shared<engine::AudioClip>("train_pass", 44100 * 4);
    return clip;
}

// The shapes of the obstacle kinds the content names (units, across one lane).
struct ObstacleKind {
    std::string_view name;
    // BuildObstacle uses it as the object's name as well as its tag.
    const char* tag;
    float height;
    float depth;
};
// BuildObstacle uses a row's index in kKindBlockerTypes too, so both tables must keep the same
// order and length. For example "dodge" is row 1 here and takes entry 1 there, BlockerStandard.
constexpr ObstacleKind kObstacleKinds[] = {
    {"jump", "HitBarrierJump", 3, 4},
    {"dodge", "HitBarrierStandard", 10, 4},
    {"blocker", "HitBlocker", 20, 4},
};
// The ways past each kind, unless the content names them.
constexpr BlockerObstacleType kKindBlockerTypes[] = {BlockerObstacleType::BlockerJump,
                                                     BlockerObstacleType::BlockerStandard, BlockerObstacleType::All};

// The solid part of an environment obstacle over each lane it blocks (units);
// pillars block no lane.
struct EnvironmentObstacleShape {
    EnvironmentObstacleType type;
    const char* tag;
    float height;
};
// A type without a row gets no solid parts: BuildEnvironmentObstacle finds no shape for a pillar
// and stops after creating the obstacle component.
constexpr EnvironmentObstacleShape kEnvironmentObstacleShapes[] = {
    {EnvironmentObstacleType::Station, "HitStationPlatform", 6},
    {EnvironmentObstacleType::Gates, "HitGates", 30},
};

// Lane centres lie 20 units apart, so boxes of this width leave a gap between lanes: one in the
// middle lane spans -8 to 8 and its right neighbour starts at 12.
constexpr float kLaneWidth = 16;
constexpr float kTrainHeight = 14;
constexpr float kTrainCarLength = 60;

// The centre is relative to the object's own origin. To rest a box on the object's ground level, a
// caller passes half the height as the centre's y: height 14 with centre 7 spans 0 to 14. With
// trigger false the box is solid.
engine::BoxCollider* AddBox(engine::GameObject* go, engine::Vector3 center, engine::Vector3 size, bool trigger) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = center;
    box->size = size;
    box->SetIsTrigger(trigger);
    return box;
}

// The lights on a standing train's front, which play as the runner passes: their
// trigger spans the track wherever the train's lane is (laneX: the train's x on the
// track).
const std::shared_ptr<engine::AnimationClip>& TrainLightsClip() {
    static const auto clip = std::make_shared<engine::AnimationClip>("TrainLightsFlash", 0.6f);
    return clip;
}

// A bird's wings down and up: the morpher blends between them as it flies.
std::vector<std::shared_ptr<engine::Mesh>> BirdWings() {
    // Built once, on the first call. Callers get a copy of the vector, but the meshes in it are
    // shared by all birds.
    static const std::vector<std::shared_ptr<engine::Mesh>> wings = [] {
        std::vector<std::shared_ptr<engine::Mesh>> made;
        // Both meshes come from the same loop body and differ just in the height of the tips, so
        // their vertices and triangles correspond one to one, which blending between them needs.
        for (float tip : {-1.0f, 1.5f}) {
            auto mesh = std::make_shared<engine::Mesh>(tip < 0 ? "BirdWingsDown" : "BirdWingsUp");
            // Vertices 0 and 2 are the wing tips, 3 units out to each side; 1 and 3 are the front
            // and back of the body, which stay at height 0 in both shapes.
            mesh->SetVertices({{-3, tip, 0}, {0, 0, 1}, {3, tip, 0}, {0, 0, -1}});
            mesh->SetUV({{0, 0}, {0.5f, 1}, {1, 0}, {0.5f, 0}});
            mesh->SetTriangles({0, 1, 3, 1, 2, 3}, 0);
            made.push_back(std::move(mesh));
        }
        return made;
    }();
    return wings;
}

// The take-off, which starts the flutter: the clip names the proximity sound's play.
const std::shared_ptr<engine::AnimationClip>& BirdTakeOffClip() {
    static const auto clip = [] {
        auto made = std::make_shared<engine::AnimationClip>("BirdTakeOff", 1.5f);
        made->AddEvent(engine::AnimationEvent(0, "ProximityBasedPlay"));
        return made;
    }();
    return clip;
}

const std::shared_ptr<engine::AudioClip>& BirdFlutterClip() {
    static const auto clip = std::make_shared<engine::AudioClip>("bird_flutter", 22050);
    return clip;
}

// A box of the given size standing on its place, its twelve triangles split over
// `parts` sub-meshes in turn.
std::shared_ptr<engine::Mesh> BoxMesh(const std::string& name, engine::Vector3 size, int32_t parts) {
    auto mesh = std::make_shared<engine::Mesh>(name, parts);
    // Width and depth are halved around the origin but the height is not, which puts the origin at
    // the centre of the base. A size of {4, 10, 6} spans x -2 to 2, y 0 to 10 and z -3 to 3.
    const float x = size.x / 2, y = size.y, z = size.z / 2;
    mesh->SetVertices({{-x, 0, -z}, {x, 0, -z}, {x, y, -z}, {-x, y, -z}, {-x, 0, z}, {x, 0, z}, {x, y, z}, {-x, y, z}});
    // The box has eight vertices, each shared by three faces, so a vertex has a single normal that
    // points diagonally out of its corner.
    mesh->SetNormals(
        {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}});
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The faces are, in order, the near and far ends along z, the two sides along x, the top and
    // the bottom. All six list their corners in the same turning direction seen from outside; a
    // face listed the other way round would point inward.
    constexpr int32_t kFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                      {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
    std::vector<std::vector<int32_t>> triangles(static_cast<size_t>(parts));
    for (int32_t f = 0; f < 6; ++f) {
        const int32_t* q = kFaces[f];
        // Whole faces are dealt out, so a face's two triangles stay in one sub-mesh. With 4 parts,
        // faces 0 and 4 go to part 0, faces 1 and 5 to part 1, face 2 to part 2 and face 3 to part
        // 3. The count must be at least 1 for the remainder to be defined, and beyond 6 some parts
        // would stay empty; BuildModel limits it to 1 to 6.
        std::vector<int32_t>& part = triangles[static_cast<size_t>(f % parts)];
        // Cuts the quad along the diagonal from its first to its third corner.
        part.insert(part.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    }
    for (int32_t i = 0; i < parts; ++i)
        mesh->SetTriangles(std::move(triangles[static_cast<size_t>(i)]), i);
    return mesh;
}

void AddTrainLights(engine::GameObject* lights, float laneX) {
    // The lights are a child of the train, so the box is shifted back by the train's own x. For a
    // train at x 20 the local centre is -20, which is 0 on the track, and the box covers -30 to
    // 30: all three lanes.
    AddBox(lights, {-laneX, 20, 0}, {60, 40, 4}, true);
    lights->AddComponent<CharacterPassTrigger>();
    // The flash animates the lights' colour multiplier on their own shader.
    constexpr const char* shader = "Orvane/TrainLights";
    // The same constant goes into the controller's _targetShader below. The two must name the same
    // shader, or the controller would be aimed at one that this renderer does not use.
    auto material = std::make_shared<engine::Material>(shader);
    material->SetName("TrainLights");
    auto* renderer = lights->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    // At rest the lights show their colour as it is; the block, copied with each train,
    // is the one the controller rewrites every frame.
    engine::MaterialPropertyBlock atRest;
    atRest.SetFloat("_ColorMultiplier", 1);
    renderer->SetPropertyBlock(atRest);
    lights->AddComponent<MaterialAnimationController>()->_targetShader = shader;
    auto* animation = lights->AddComponent<engine::Animation>();
    // The flash must not run when a train is merely created, so automatic play is off and starting
    // it is left to the trigger.
    animation->SetPlayAutomatically(false);
    animation->SetClip(TrainLightsClip());
    animation->AddClip(TrainLightsClip(), TrainLightsClip()->name());
    lights->AddComponent<TrainLightTrigger>();
}

// The row of the table that the node's text names; a name the table lacks fails the
// node as "'NAME' is no WHAT".
template <typename Row, size_t N>
const Row& Named(const Row (&table)[N], const ContentNode& node, std::string_view what) {
    // Row can be any struct with a name member that compares with a string. The what text ends the
    // error message, so callers put the accepted names into it. Fail does not return, which is why
    // the result can be dereferenced without another check.
    const std::string name = node.AsString();
    const Row* found =
        std::find_if(std::begin(table), std::end(table), [&](const Row& row) { return row.name == name; });
    if (found == std::end(table)) node.Fail("'" + name + "' is no " + std::string(what));
    return *found;
}

} // namespace

// ---- kinds

EnvironmentKind TrackContentBuilder::ParseKind(const ContentNode& node) {
    // The text is compared with a shortened form of each kind's own name, so kinds need no
    // separate table of spellings here.
    const std::string text = node.AsString();
    for (const EnvironmentKind& kind : EnvironmentKind::All) {
        // A kind whose density is not the default must have a space in its name: erase at a
        // position that was not found throws. The default branch copes without one, as substr then
        // keeps the whole name.
        std::string name = kind.ToString();
        // "Fillers Low" is written "FillersLow", "Tube Default" "Tube".
        if (kind.Density() == EnvironmentDensity::Default)
            name = name.substr(0, name.find(' '));
        else
            name.erase(name.find(' '), 1);
        if (name == text) return kind;
    }
    // The list of names in the message is written by hand and has to be kept in step with the
    // kinds.
    node.Fail("unknown environment kind '" + text +
              "' (FillersLow, FillersMedium, FillersHigh, Gates, Tube, Pillars, Station, Epic, Empty)");
}

// Keeps the order of the list and any repeated kinds; the first unknown name fails the whole load.
std::vector<EnvironmentKind> TrackContentBuilder::ParseKinds(const ContentNode& owner, std::string_view key) {
    std::vector<EnvironmentKind> kinds;
    for (const ContentNode& item : owner.ItemsOf(key))
        kinds.push_back(ParseKind(item));
    return kinds;
}

// ---- props

void TrackContentBuilder::BuildProps(const ContentNode& file) {
    file.ExpectObject({"props"});
    for (const ContentNode& node : file.Require("props").Items()) {
        node.ExpectObject(
            {"name", "objects", "dontRepeatInMultiplePlaceholders", "combineGroup", "shaderSwap", "animation"});
        const std::string name = node.RequireString("name");
        // The map belongs to the content, so names must be unique across all prop files of the
        // index and not just within one file.
        if (m_content._props.contains(name)) node.Require("name").Fail("a second prop named '" + name + "'");
        engine::GameObject* root = m_content.NewAsset(name);
        // The component is added just for props that ask for it.
        if (node.Bool("dontRepeatInMultiplePlaceholders", false))
            root->AddComponent<SpawnSettings>()->DontRepeatInMultiplePlaceholders = true;
        // A model group: placeholders that combine it show one merged mesh for all its copies.
        if (node.Bool("combineGroup", false)) root->AddComponent<CombineableMeshGroup>();
        // Set again for each prop, because the builder keeps this field between calls and
        // BuildChunk stores a chunk's length in it.
        m_zLimit = kNoZLimit;
        BuildObjects(node.Require("objects"), root->transform());
        // Runs when all objects of the prop exist, since a randomizer may name a group listed
        // after it. It also empties the pending lists, so the next prop starts with none.
        ResolveTargets();
        // Comes after BuildObjects because the swap searches the finished children for the model
        // it names.
        if (std::optional<ContentNode> swap = node.Member("shaderSwap")) AddShaderSwap(*swap, *root);
        if (std::optional<ContentNode> animation = node.Member("animation")) AddAnimation(*animation, *root);
        // Entered last, so a prop cannot refer to itself: a copy or placeholder inside it finds
        // just the props built before it, in this file or an earlier one. That also rules out
        // cycles between props.
        m_content._props.emplace(name, root);
    }
}

void TrackContentBuilder::AddShaderSwap(const ContentNode& node, engine::GameObject& prop) {
    node.ExpectObject({"model", "shader", "upTo"});
    const std::string model = node.RequireString("model");
    engine::Renderer* renderer = nullptr;
    // The loop does not stop at a match, so of several models with the same name the last one
    // found is taken.
    for (engine::Renderer* candidate : prop.GetComponentsInChildren<engine::Renderer>(true))
        if (candidate->name() == model) renderer = candidate;
    if (!renderer) node.Require("model").Fail("no model named '" + model + "' in the prop");
    TrackDecorations::SwapShaderUpTo(
        prop, *renderer, node.RequireString("shader"),
        ParseEnum<DeviceInfo::PerformanceLevel>(node.Require("upTo"), "Low, Medium or High"));
}

namespace {

// A [min, max] window of seconds into a clip.
VARNOK::Common::Visuals::AnimationInitializer::Config StartWindow(const ContentNode& node) {
    // The two bounds may be equal, which fixes the start: [2, 2] starts each copy at 2 seconds,
    // while [0, 3] leaves it open anywhere from 0 to 3.
    const std::vector<ContentNode> bounds = node.Items();
    if (bounds.size() != 2) node.Fail("expected [earliest, latest] in seconds");
    const float earliest = bounds[0].AsFloat(0, 600);
    const float latest = bounds[1].AsFloat(0, 600);
    if (latest < earliest) node.Fail("the latest start comes before the earliest");
    return {earliest, latest};
}

} // namespace

void TrackContentBuilder::AddAnimation(const ContentNode& node, engine::GameObject& prop) {
    node.ExpectObject({"clip", "length", "startTime"});
    // The clip is made for this prop alone and loops, with a length of at least 0.1 seconds.
    auto clip = std::make_shared<engine::AnimationClip>(
        node.RequireString("clip"), node.Require("length").AsFloat(0.1f, 600), engine::WrapMode::Loop);
    auto* animation = prop.AddComponent<engine::Animation>();
    animation->SetClip(clip);
    animation->AddClip(clip, clip->name());
    // Each copy starts its clip somewhere in the window, so that copies side by side do not move in step.
    prop.AddComponent<VARNOK::Common::Visuals::AnimationInitializer>()->_config =
        StartWindow(node.Require("startTime"));
}

// ---- environment logic

void TrackContentBuilder::BuildLogic(const ContentNode& node) {
    using Segments = EnvironmentSequentialSegments EnvironmentAssets::*;
    // Pairs each key with the member it fills. Together with kPieces this lets one loop reach all
    // nine places: "tube" with "mid" writes environment.tube.Mid.
    static constexpr std::pair<std::string_view, Segments> kTypes[] = {{"tube", &EnvironmentAssets::tube},
                                                                       {"pillars", &EnvironmentAssets::pillars},
                                                                       {"station", &EnvironmentAssets::station}};
    using Piece = engine::Ref<engine::Transform> EnvironmentSequentialSegments::*;
    static constexpr std::pair<std::string_view, Piece> kPieces[] = {{"start", &EnvironmentSequentialSegments::Start},
                                                                     {"mid", &EnvironmentSequentialSegments::Mid},
                                                                     {"end", &EnvironmentSequentialSegments::End}};
    node.ExpectObject({"tube", "pillars", "station"});
    auto* logic = m_content.NewAsset("LogicAssetsManager")->AddComponent<LogicAssetsManager>();
    for (const auto& [type, segments] : kTypes) {
        const std::optional<ContentNode> pieces = node.Member(type);
        // A type or a piece that the content leaves out is skipped, and its Ref keeps the value it
        // had when the component was created.
        if (!pieces) continue;
        pieces->ExpectObject({"start", "mid", "end"});
        for (const auto& [sequence, piece] : kPieces) {
            const std::optional<ContentNode> entry = pieces->Member(sequence);
            if (!entry) continue;
            const std::string name = entry->AsString();
            // The prop template itself is used, not a copy. One prop may serve several pieces, for
            // example both start and end, so the PlaceholderPrefab below is added and initialized
            // just the first time the prop comes up.
            engine::GameObject* prop = m_content.Prop(name);
            if (!prop) entry->Fail("no prop named '" + name + "'");
            // The chunk takes a piece's track objects and selectors from this list.
            if (!prop->GetComponent<PlaceholderPrefab>()) prop->AddComponent<PlaceholderPrefab>()->Initialize();
            (logic->environment.*segments).*piece = engine::Ref<engine::Transform>(prop->transform());
        }
    }
    // Stored after the loops, so the content has a logic template just when all the pieces were
    // found.
    m_content._logic = logic;
}

// ---- chunks

void TrackContentBuilder::BuildChunks(const ContentNode& file) {
    file.ExpectObject({"chunks"});
    for (const ContentNode& node : file.Require("chunks").Items())
        BuildChunk(node);
}

void TrackContentBuilder::BuildChunk(const ContentNode& node) {
    node.ExpectObject({"name", "reportedName", "blocks", "repeatable", "generateEnvironment", "generateEnvironmentBase",
                       "allowedEnvironmentKinds", "environments", "bases", "objects"});
    const std::string name = node.RequireString("name");
    // Chunk names are unique across all chunk files, as sections refer to chunks by name alone.
    if (m_content._chunks.contains(name)) node.Require("name").Fail("a second chunk named '" + name + "'");
    const int32_t blocks = node.Require("blocks").AsInt(RouteChunk::BlockCountMin, 200);
    engine::GameObject* root = m_content.NewAsset(name);
    auto* chunk = root->AddComponent<RouteChunk>();
    // Has to come before Length is read below, since the limit for the objects' places depends on
    // the block count.
    chunk->SetBlockCount(blocks);
    // Without its own reported name a chunk reports its template name.
    chunk->SetReportedName(node.String("reportedName", name));
    chunk->SetIsRepeatableInSections(node.Bool("repeatable", true));
    chunk->SetGenerateEnvironment(node.Bool("generateEnvironment", true));
    chunk->SetGenerateEnvironmentBase(node.Bool("generateEnvironmentBase", true));
    chunk->SetLimitedAllowedEnvironmentKinds(ParseKinds(node, "allowedEnvironmentKinds"));
    BuildMarkers(node, root, blocks);
    // From here on ZOf and BuildCurve hold the objects within the chunk. The value replaces the
    // prop marker or the previous chunk's length, so it must be set before BuildObjects.
    m_zLimit = static_cast<float>(chunk->Length());
    if (std::optional<ContentNode> objects = node.Member("objects")) BuildObjects(*objects, root->transform());
    // Needed even when the chunk has no objects of its own to resolve: it leaves the group and
    // target lists empty for the next template.
    ResolveTargets();
    // Collected once all objects exist. The search goes breadth first, so a selector comes before
    // those nested below it, and selectors at the same depth keep the order of the file. A
    // randomizer that decides about groups relies on this to be reached before the selectors
    // inside them.
    std::vector<engine::Ref<Selector>> selectors;
    for (Selector* selector :
         VARNOK::Common::Utilities::GameObjectUtil::GetComponentsInChildrenBFS<Selector>(root, true))
        selectors.emplace_back(selector);
    chunk->SetSelectors(std::move(selectors));
    m_content._chunks.emplace(name, chunk);
}

void TrackContentBuilder::BuildMarkers(const ContentNode& node, engine::GameObject* root, int32_t blocks) {
    auto span = [&](const ContentNode& marker, int32_t& block, int32_t& count) {
        // The second range depends on the first, so a marker cannot run past the chunk's end. In a
        // chunk of 10 blocks, a marker at block 7 may cover 1 to 3 blocks. As the start is at most
        // the last block, there is room for at least one.
        block = marker.Require("block").AsInt(0, blocks - 1);
        count = marker.Require("blocks").AsInt(1, blocks - block);
    };
    for (const ContentNode& marker : node.ItemsOf("environments")) {
        marker.ExpectObject({"kind", "block", "blocks"});
        int32_t block = 0, count = 0;
        span(marker, block, count);
        const EnvironmentKind kind = ParseKind(marker.Require("kind"));
        // The marker's place is its first block turned into units; its extent is not in the
        // transform but in the count handed to the component.
        engine::GameObject* go = NewChild("Environment " + kind.ToString(), root->transform(), 0,
                                          static_cast<float>(block * RouteChunk::BlockLength));
        go->AddComponent<Environment>(kind, count);
    }
    for (const ContentNode& marker : node.ItemsOf("bases")) {
        marker.ExpectObject({"tracks", "empty", "block", "blocks"});
        int32_t block = 0, count = 0;
        span(marker, block, count);
        const bool empty = marker.Bool("empty", false);
        // For an empty base the tracks key is accepted but not read, and the count is 0. Otherwise
        // the key is required.
        const int32_t tracks = empty ? 0 : marker.Require("tracks").AsInt(0, 3);
        engine::GameObject* go =
            NewChild("EnvironmentBase", root->transform(), 0, static_cast<float>(block * RouteChunk::BlockLength));
        go->AddComponent<EnvironmentBase>(empty ? EnvironmentBase::EnvironmentBaseType::Empty
                                                : EnvironmentBase::EnvironmentBaseType::Tracks,
                                          tracks, count);
    }
}

// ---- objects

void TrackContentBuilder::BuildObjects(const ContentNode& list, engine::Transform* parent) {
    // Objects are created in file order, which becomes their order as children and so the order in
    // which selectors of equal depth are found. Containers such as groups and alternatives call
    // back into this method, so objects nest to any depth.
    for (const ContentNode& node : list.Items())
        BuildObject(node, parent);
}

void TrackContentBuilder::BuildObject(const ContentNode& node, engine::Transform* parent) {
    const std::string type = node.RequireString("type");
    using Build = void (TrackContentBuilder::*)(const ContentNode&, engine::Transform*);
    // The type text picks the method; each method then checks its own keys. A new type needs a row
    // here and its name in the error message below.
    static constexpr std::pair<std::string_view, Build> kTypes[] = {
        {"obstacle", &TrackContentBuilder::BuildObstacle},
        {"train", &TrackContentBuilder::BuildTrain},
        {"coins", &TrackContentBuilder::BuildCoins},
        {"pickup", &TrackContentBuilder::BuildPickup},
        {"checkpoint", &TrackContentBuilder::BuildCheckpoint},
        {"tutorial", &TrackContentBuilder::BuildTutorial},
        {"randomizer", &TrackContentBuilder::BuildRandomizer},
        {"weighted", &TrackContentBuilder::BuildWeighted},
        {"placeholder", &TrackContentBuilder::BuildPlaceholder},
        {"environmentObstacle", &TrackContentBuilder::BuildEnvironmentObstacle},
        {"coinCurve", &TrackContentBuilder::BuildCoinCurve},
        {"tunnel", &TrackContentBuilder::BuildTunnel},
        {"group", &TrackContentBuilder::BuildGroup},
        {"bird", &TrackContentBuilder::BuildBird},
        {"model", &TrackContentBuilder::BuildModel},
        {"scenery", &TrackContentBuilder::BuildScenery},
        {"car", &TrackContentBuilder::BuildCar},
        {"movingObject", &TrackContentBuilder::BuildMovingObject},
        {"path", &TrackContentBuilder::BuildPath},
        {"quality", &TrackContentBuilder::BuildQuality},
        {"column", &TrackContentBuilder::BuildColumn},
        {"copy", &TrackContentBuilder::BuildCopy},
        {"mirror", &TrackContentBuilder::BuildMirror},
    };
    for (const auto& [name, build] : kTypes)
        if (name == type) return (this->*build)(node, parent);
    node.Require("type").Fail("unknown object type '" + type +
                              "' (obstacle, train, coins, pickup, checkpoint, tutorial, randomizer, weighted, "
                              "placeholder, environmentObstacle, coinCurve, tunnel, group, bird, model, scenery, car, "
                              "movingObject, path, quality, column, copy, mirror)");
}

// The child is recorded as an asset in its own right as well as being attached to its parent. The
// position is local and at height 0; callers that want another height set the position again
// afterwards.
engine::GameObject* TrackContentBuilder::NewChild(std::string name, engine::Transform* parent, float x, float z) {
    engine::GameObject* go = m_content.NewAsset(std::move(name));
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition({x, 0, z});
    return go;
}

float TrackContentBuilder::LaneX(const ContentNode& node) {
    // The two keys exclude each other, as both give the sideways place.
    if (node.Has("lane") && node.Has("x")) node.Fail("give either 'lane' or 'x'");
    // Lanes 0, 1 and 2 lie at -20, 0 and 20: lane 2 gives 20 * 2 - 20 = 20.
    if (node.Has("lane")) return 20.0f * static_cast<float>(node.Require("lane").AsInt(0, 2)) - 20.0f;
    // With neither key the object stands in the middle, at 0. The range reaches 10 units beyond
    // the centres of the outer lanes.
    return node.Float("x", 0, -30, 30);
}

// The upper bound for places along the track that do not go through ZOf, such as a car's pass line
// and turn.
float TrackContentBuilder::ZLimit() const {
    return m_zLimit == kNoZLimit ? 10000.0f : m_zLimit;
}

float TrackContentBuilder::ZOf(const ContentNode& node) const {
    // A prop's objects may sit anywhere along it; a chunk's lie inside the chunk.
    const float limit = m_zLimit == kNoZLimit ? 10000.0f : m_zLimit;
    // In a prop z may run from -10000 to 10000; in a chunk of length 180 it runs from 0 to 180.
    // The value is local to the parent, but the containers that hold nested objects all stand at z
    // 0, so the check against the chunk's length holds inside them too.
    return node.Float("z", 0, m_zLimit == kNoZLimit ? -limit : 0, limit);
}

void TrackContentBuilder::BuildObstacle(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "kind", "lane", "x", "z", "width", "basic", "blockerTypes", "withCoins",
                       "noLaneRailsUntilNextBlocker"});
    const std::string kindName = node.RequireString("kind");
    // One past the last row stands for "not found" and is tested after the search.
    size_t index = std::size(kObstacleKinds);
    for (size_t i = 0; i < std::size(kObstacleKinds); ++i)
        if (kObstacleKinds[i].name == kindName) index = i;
    if (index == std::size(kObstacleKinds))
        node.Require("kind").Fail("unknown obstacle kind '" + kindName + "' (jump, dodge, blocker)");
    const ObstacleKind& kind = kObstacleKinds[index];
    // The default fills one lane. Wider boxes can block several: 56 in the middle lane spans -28
    // to 28, the outer edges of boxes in the side lanes.
    const float width = node.Float("width", kLaneWidth, 1, 70);
    engine::GameObject* go = NewChild(kind.tag, parent, LaneX(node), ZOf(node));
    go->SetLayer(Layers::Instance().Hit);
    go->SetTag(kind.tag);
    // Lifted by half its height and moved on by half its depth, so the box stands on the ground
    // and starts at the object's z. A jump obstacle at z 100 is solid from 100 to 104 and 3 units
    // high.
    AddBox(go, {0, kind.height / 2, kind.depth / 2}, {width, kind.height, kind.depth}, false);
    go->AddComponent<SnapObject>();
    const bool withCoins = node.Bool("withCoins", false);
    if (std::optional<ContentNode> basic = node.Member("basic")) {
        // Basic and blocker obstacles are two different components. The blocker keys would have no
        // effect here, so their mere presence is an error.
        if (node.Has("blockerTypes") || node.Has("noLaneRailsUntilNextBlocker"))
            node.Fail("a basic obstacle takes no blocker keys");
        go->AddComponent<BasicObstacle>()->Set(
            ParseEnum<BasicObstacleType>(*basic, "LightSignal, Bush, BushMix, BushAndPowerbox or Dumpster"), withCoins);
        return;
    }
    // The kind's own default, replaced as a whole when the content lists types: the list does not
    // add to it.
    BlockerObstacleType types = kKindBlockerTypes[index];
    if (std::optional<ContentNode> list = node.Member("blockerTypes")) {
        // The types are bit flags and the list is their union, so order and repeats do not matter:
        // BlockerStandard and BlockerJump together give a value with both bits set.
        int32_t flags = 0;
        for (const ContentNode& item : list->Items())
            flags |= static_cast<int32_t>(
                ParseEnum<BlockerObstacleType>(item, "BlockerStandard, BlockerJump, BlockerRoll or All"));
        // Catches an empty list, which would otherwise leave the obstacle with no type at all.
        if (flags == 0) list->Fail("name at least one blocker type");
        types = static_cast<BlockerObstacleType>(flags);
    }
    go->AddComponent<BlockerObstacle>()->Set(types, withCoins, node.Bool("noLaneRailsUntilNextBlocker", false));
}

void TrackContentBuilder::BuildEnvironmentObstacle(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "obstacle", "lanes", "length", "z"});
    const auto type = ParseEnum<EnvironmentObstacleType>(node.Require("obstacle"), "Pillar, Station or Gates");
    // None is an enumerator too, so ParseEnum lets it through, and it is turned away here with the
    // same message as an unknown text.
    if (type == EnvironmentObstacleType::None) node.Require("obstacle").Fail("expected Pillar, Station or Gates");
    // One bit per lane: lanes [0, 2] give 1 | 4 = 5. Naming a lane twice changes nothing. The
    // value stays 0 for pillars and stations, which may not list lanes.
    int32_t lanes = 0;
    if (std::optional<ContentNode> list = node.Member("lanes")) {
        if (type != EnvironmentObstacleType::Gates) list->Fail("only gates take their lanes");
        for (const ContentNode& item : list->Items())
            lanes |= 1 << item.AsInt(0, 2);
    }
    auto length = EnvironmentSegmentLength::Standard;
    if (std::optional<ContentNode> value = node.Member("length")) {
        if (type != EnvironmentObstacleType::Station) value->Fail("only a station takes its length");
        length = ParseEnum<EnvironmentSegmentLength>(*value, "Short, Standard or Extended");
    }
    engine::GameObject* go = NewChild(EnumText(type), parent, 0, ZOf(node));
    auto* obstacle = go->AddComponent<EnvironmentObstacle>();
    // From here on the blocked lanes and the length are read back from the component and not from
    // the file, so Set has to come before the solid parts are made.
    obstacle->Set(type, static_cast<TrackLane>(lanes), length, {});
    const EnvironmentObstacleShape* shape = nullptr;
    for (const EnvironmentObstacleShape& s : kEnvironmentObstacleShapes)
        if (s.type == type) shape = &s;
    if (!shape) return;
    // As long as the segments it stands in: blocks of 90 units per length step.
    const float depth = 90.0f * static_cast<float>(static_cast<int32_t>(obstacle->ObstacleLength()));
    for (int32_t lane = 0; lane < 3; ++lane) {
        // Tests the lane's bit. Each blocked lane gets its own child with its own box, and lanes
        // without the bit stay open.
        if (!(static_cast<int32_t>(obstacle->BlockedLanes()) & (1 << lane))) continue;
        // Same places as in LaneX: -20, 0 and 20. The part sits at z 0 of the obstacle and its box
        // is centred at half the depth, so it runs from the obstacle's z forward.
        engine::GameObject* part = NewChild(shape->tag, go->transform(), 20.0f * static_cast<float>(lane) - 20.0f, 0);
        part->SetLayer(Layers::Instance().Hit);
        part->SetTag(shape->tag);
        AddBox(part, {0, shape->height / 2, depth / 2}, {kLaneWidth, shape->height, depth}, false);
    }
}

void TrackContentBuilder::BuildTrain(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "lane", "x", "z", "length", "speed"});
    const float length = node.Float("length", 120, 30, 720);
    // The presence of a speed is what makes the train a moving one. The two forms share the place
    // and length but have different tags, boxes and components.
    if (std::optional<ContentNode> speed = node.Member("speed")) {
        // A train driving toward the runner: the anchor holds the box, its first child the model.
        engine::GameObject* anchor = NewChild("MovingTrain", parent, LaneX(node), ZOf(node));
        anchor->SetLayer(Layers::Instance().Hit);
        anchor->SetTag("HitMovingTrain");
        // The train resizes its box about its fixed centre height: as tall as it
        // takes to stand on the ground there.
        constexpr float boxHeight = 2 * MovingTrain::kColliderCenterY;
        // The centre's height is MovingTrain's own constant and the box is twice as high, so its
        // lower edge lies at exactly 0.
        AddBox(anchor, {0, boxHeight / 2, length / 2}, {kLaneWidth, boxHeight, length}, false);
        engine::GameObject* model = NewChild("TrainModel", anchor->transform(), 0, 0);
        model->AddComponent<engine::Renderer>(
            engine::Bounds({0, kTrainHeight / 2, length / 2}, {kLaneWidth, kTrainHeight, length}));
        anchor->AddComponent<TrackObject>();
        // Its cars are drawn only while the train is in play.
        TrackDecorations::ShowRenderersWhileActive(*anchor);
        // The car count below is the length divided by 60, so the default length of 120 gives 2
        // cars.
        auto* train = anchor->AddComponent<MovingTrain>();
        // Cars of 60 units: the resized box then starts at the anchor.
        train->trainCount = length / kTrainCarLength;
        train->trianPassClip = PassingTrainClip();
        train->SetSpeed(speed->AsFloat(0.1f, 3));
        return;
    }
    engine::GameObject* go = NewChild("Train", parent, LaneX(node), ZOf(node));
    go->SetLayer(Layers::Instance().Hit);
    go->SetTag("HitTrain");
    // The anchor is the train's near end: the box runs from its z to z plus length. A train of 120
    // units at z 60 is solid from 60 to 180.
    AddBox(go, {0, kTrainHeight / 2, length / 2}, {kLaneWidth, kTrainHeight, length}, false);
    go->AddComponent<SnapObject>();
    // The train's x is handed on because the lights' trigger must be centred on the track and not
    // on the train.
    AddTrainLights(NewChild("TrainLights", go->transform(), 0, 0), LaneX(node));
}

void TrackContentBuilder::BuildCoins(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "lane", "x", "z", "count", "spacing", "height"});
    // With the defaults the row has five coins at 0, 30, 60, 90 and 120 units from its start, all
    // 5 units up.
    const int32_t count = node.Int("count", 5, 1, 50);
    const float spacing = node.Float("spacing", 30, 1, 200);
    const float height = node.Float("height", 5, 0, 60);
    engine::GameObject* row = NewChild("Coins", parent, LaneX(node), ZOf(node));
    // The coins sit two levels below the row, each with its own TrackObject; this setting makes
    // the row pass its activation on to them.
    row->AddComponent<TrackObject>()->SetPropagateActivationStateToChildren(true);
    for (int32_t i = 0; i < count; ++i) {
        // The coin sits at its root's origin: activation puts it back there after a pull.
        engine::GameObject* root = NewChild("CoinRoot", row->transform(), 0, spacing * static_cast<float>(i));
        // Sets the place a second time because NewChild leaves the height at 0. The height belongs
        // to the root, so the coin itself can stay at the local origin.
        root->transform()->SetLocalPosition({0, height, spacing * static_cast<float>(i)});
        engine::GameObject* coin = NewChild("Coin", root->transform(), 0, 0);
        coin->SetLayer(Layers::Instance().Coin);
        auto* sphere = coin->AddComponent<engine::SphereCollider>();
        sphere->radius = 3;
        sphere->SetIsTrigger(true);
        coin->AddComponent<TrackObject>();
        coin->AddComponent<CoinRenderer>();
        coin->AddComponent<Coin>();
        // The coin turns itself, not its root.
        coin->AddComponent<PickupRotate>()->_target = engine::Ref<engine::Transform>(coin->transform());
    }
}

// The parameter z is where the owning object stands in the chunk. The points are relative to that
// object, so the room left for them is the chunk's length less z: in a chunk of 180 units, an
// object at 100 may have points from 0 to 80. The coin curve and the path both build their curve
// here.
CurveParent* TrackContentBuilder::BuildCurve(const ContentNode& node, engine::Transform* parent, float z) {
    engine::GameObject* curveObject = NewChild("Curve", parent, 0, 0);
    auto* curve = curveObject->AddComponent<CurveParent>();
    const std::vector<ContentNode> points = node.Require("points").Items();
    if (points.size() < 2) node.Require("points").Fail("a curve needs at least two points");
    // A curve runs from the first point's z to the last one's: points go forward in
    // time and z, and stay inside the chunk.
    const float room = m_zLimit == kNoZLimit ? 10000.0f : m_zLimit - z;
    // A start of -1 lies below any allowed time, so a first point at t 0 passes the growth test.
    // It also marks that no point came before, which skips the z comparison for the first one.
    float lastTime = -1, lastZ = 0;
    for (const ContentNode& point : points) {
        point.ExpectObject({"t", "x", "y", "z", "smooth", "weight", "in", "out"});
        const float t = point.Require("t").AsFloat(0, 1);
        const float pointZ = point.Float("z", 0, 0, room);
        // Equal times are refused, so each stretch between two points has a duration above zero.
        // Equal z values are allowed: times 0, 0.5 and 1 with z 0, 40 and 40 pass.
        if (t <= lastTime) point.Require("t").Fail("the points' times must grow");
        if (lastTime >= 0 && pointZ < lastZ) point.Fail("a point behind the one before");
        lastTime = t;
        lastZ = pointZ;
        engine::GameObject* marker = NewChild("CurvePoint", curveObject->transform(), 0, 0);
        marker->transform()->SetLocalPosition({point.Float("x", 0, -60, 60), point.Float("y", 0, 0, 100), pointZ});
        auto* curvePoint = marker->AddComponent<CurvePoint>();
        curvePoint->t = t;
        curvePoint->smoothTangents = point.Bool("smooth", true);
        // The component's own starting weight serves as the default, so it is defined in one
        // place.
        curvePoint->weight = point.Float("weight", curvePoint->weight, 0, 1000);
        // Makes an optional tangent handle as a child of the point, so its three values are
        // offsets from the point and not places on the track. Without the key no child is made and
        // the Ref stays empty.
        auto handle = [&](std::string_view key) -> engine::Ref<CurvePointTangent> {
            const std::optional<ContentNode> at = point.Member(key);
            if (!at) return {};
            const std::vector<ContentNode> axes = at->Items();
            if (axes.size() != 3) at->Fail("expected [x, y, z]");
            engine::GameObject* tip = NewChild(std::string(key == "in" ? "In" : "Out"), marker->transform(), 0, 0);
            tip->transform()->SetLocalPosition(
                {axes[0].AsFloat(-10, 10), axes[1].AsFloat(-10, 10), axes[2].AsFloat(-10, 10)});
            return engine::Ref<CurvePointTangent>(tip->AddComponent<CurvePointTangent>());
        };
        curvePoint->customIn = handle("in");
        curvePoint->customOut = handle("out");
    }
    return curve;
}

void TrackContentBuilder::BuildCoinCurve(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "lane", "x", "z", "points", "spacing", "scale", "offset", "skip"});
    // Holding the values as plain integers lets both tables share one row type although they come
    // from two different enums; they are cast back where they are stored.
    struct Mode {
        std::string_view name;
        int32_t value;
    };
    static constexpr Mode kSpacings[] = {{"nonStraight", static_cast<int32_t>(CoinCurve::CoinSpaceMode::NonStraight)},
                                         {"straight", static_cast<int32_t>(CoinCurve::CoinSpaceMode::Straight)}};
    static constexpr Mode kScales[] = {{"none", static_cast<int32_t>(CoinCurve::ScaleMode::NoScale)},
                                       {"preserveSpacing", static_cast<int32_t>(CoinCurve::ScaleMode::PreserveSpacing)},
                                       {"scaleSpacing", static_cast<int32_t>(CoinCurve::ScaleMode::ScaleSpacing)}};
    const float z = ZOf(node);
    // The object's z is read once and goes both into its place and into BuildCurve, whose limit
    // for the points depends on it.
    engine::GameObject* go = NewChild("CoinCurve", parent, LaneX(node), z);
    go->AddComponent<TrackObject>();
    CurveParent* curve = BuildCurve(node, go->transform(), z);
    auto* coins = go->AddComponent<CoinCurve>();
    coins->_curveParent = engine::Ref<CurveParent>(curve);
    // Without the key the component keeps its own default mode; the same goes for the scale.
    if (node.Has("spacing"))
        coins->_spacingMode = static_cast<CoinCurve::CoinSpaceMode>(
            Named(kSpacings, node.Require("spacing"), "spacing (nonStraight or straight)").value);
    if (node.Has("scale"))
        coins->_scaleMode = static_cast<CoinCurve::ScaleMode>(
            Named(kScales, node.Require("scale"), "scale (none, preserveSpacing or scaleSpacing)").value);
    coins->_curveOffset = node.Float("offset", 0, -1, 1);
    coins->_coinIndexToSkip = node.Int("skip", -1, -1, 100);
}

void TrackContentBuilder::BuildPath(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "lane", "x", "z", "points", "marker"});
    const float z = ZOf(node);
    engine::GameObject* go = NewChild("Path", parent, LaneX(node), z);
    CurveParent* curve = BuildCurve(node, go->transform(), z);
    const std::string name = node.RequireString("marker");
    // The marker stays a reference to the prop's template; no copy of it is made while the content
    // loads.
    engine::GameObject* marker = m_content.Prop(name);
    if (!marker) node.Require("marker").Fail("no prop named '" + name + "'");
    // The markers are laid along the curve when the chunk's copy starts.
    auto* renderer = go->AddComponent<CurveParentRenderer>();
    renderer->_curveParent = engine::Ref<CurveParent>(curve);
    renderer->_curveNode = engine::Ref<engine::GameObject>(marker);
}

void TrackContentBuilder::BuildPickup(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "lane", "x", "z"});
    engine::GameObject* go = NewChild("PickupSpot", parent, LaneX(node), ZOf(node));
    go->SetLayer(Layers::Instance().Pickup);
    // Centred 5 units up and 8 high, the box floats from 1 to 9 above the ground. It is a trigger,
    // so it does not block the runner.
    AddBox(go, {0, 5, 0}, {8, 8, 8}, true);
    go->AddComponent<TrackObject>();
    // The spot holds its pickup itself.
    go->AddComponent<PickupSpawnPoint>()->_pickupParent = engine::Ref<engine::Transform>(go->transform());
}

void TrackContentBuilder::BuildCheckpoint(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "z"});
    engine::GameObject* go = NewChild("Checkpoint", parent, 0, ZOf(node));
    // Boxes in the outer lanes reach to 28 on either side, so a width of 60, from -30 to 30,
    // leaves no way round. The same size is used for the other volumes that span the track.
    AddBox(go, {0, 20, 0}, {60, 40, 4}, true);
    go->AddComponent<CharacterCollisionTrigger>();
    go->AddComponent<CheckpointTrigger>();
}

void TrackContentBuilder::BuildTutorial(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "z", "arrow", "time", "text", "boardHint", "allowHoverboard", "endTutorial"});
    // The swipe an arrow asks for, as its angle about the forward axis.
    struct Arrow {
        std::string_view name;
        float degrees;
    };
    static constexpr Arrow kArrows[] = {{"up", 0}, {"left", 90}, {"down", 180}, {"right", -90}};
    struct Text {
        std::string_view name;
        TutorialText text;
    };
    static constexpr Text kTexts[] = {{"FreshMoves", TutorialText::FreshMoves}, {"YouRock", TutorialText::YouRock}};
    // Counts the keys that are present, whatever their values. None at all is refused just like
    // two or three, so the branches below can rely on exactly one.
    const int32_t shows = (node.Has("arrow") ? 1 : 0) + (node.Has("text") ? 1 : 0) + (node.Has("boardHint") ? 1 : 0);
    if (shows != 1) node.Fail("give one of 'arrow', 'text' or 'boardHint'");
    // The time is read in the arrow branch alone, so with a text or hint it would be dropped
    // without notice.
    if (node.Has("time") && !node.Has("arrow")) node.Fail("'time' is an arrow's");
    engine::GameObject* go = NewChild("TutorialEvent", parent, 0, ZOf(node));
    // Across the track, so that the runner leaves it in any lane and mid-jump.
    AddBox(go, {0, 20, 0}, {60, 40, 4}, true);
    auto* event = go->AddComponent<TutorialEvent>();
    if (std::optional<ContentNode> arrow = node.Member("arrow")) {
        const Arrow& found = Named(kArrows, *arrow, "arrow (up, down, left or right)");
        event->_tutorialAction = TutorialAction::ShowArrow;
        event->direction = found.degrees;
        event->time = node.Float("time", 1.0f, 0.1f, 10.0f);
    } else if (std::optional<ContentNode> text = node.Member("text")) {
        const Text& found = Named(kTexts, *text, "tutorial text (FreshMoves or YouRock)");
        event->_tutorialAction = TutorialAction::ShowText;
        event->tutorialText = found.text;
    } else {
        // With boardHint the presence of the key chose this branch, so false would leave an event
        // with nothing to show and is refused.
        if (!node.Require("boardHint").AsBool()) node.Require("boardHint").Fail("a volume that shows nothing");
        event->_tutorialAction = TutorialAction::ShowHoverboardClickAnimation;
    }
    event->allowHoverboard = node.Bool("allowHoverboard", false);
    event->endTutorial = node.Bool("endTutorial", false);
}

void TrackContentBuilder::BuildTunnel(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "z", "length"});
    engine::GameObject* go = NewChild("Tunnel", parent, 0, ZOf(node));
    // At the mouth, across the track: the runner enters it once, in any lane and mid-jump.
    AddBox(go, {0, 20, 0}, {60, 40, 4}, true);
    // A tunnel may run on through the chunks after this one.
    go->AddComponent<Tunnel>()->_tunnelLength = node.Require("length").AsFloat(1, 10000);
}

void TrackContentBuilder::BuildGroup(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "id", "objects"});
    const std::string id = node.RequireString("id");
    // Ids are unique within one prop or chunk; the next template may use them again because
    // ResolveTargets clears the map.
    if (m_groups.contains(id)) node.Require("id").Fail("a second group '" + id + "' in this template");
    engine::GameObject* go = NewChild("Group " + id, parent, 0, 0);
    // Entered before the group's own objects are built, so a group nested inside it with the same
    // id is refused as well.
    m_groups.emplace(id, go);
    BuildObjects(node.Require("objects"), go->transform());
}

void TrackContentBuilder::BuildBird(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "lane", "x", "z"});
    // Kept for the trigger below, which is moved back by x so that it spans the track. For a bird
    // at x 20 the box centre is at local -20, the middle of the track. Along z it is centred at
    // -20 with a depth of 40, so it begins 40 units before the bird and ends at it.
    const float x = LaneX(node);
    engine::GameObject* go = NewChild("Bird", parent, x, ZOf(node));
    // The runner enters it a little before the bird, in any lane.
    AddBox(go, {-x, 20, -20}, {60, 40, 40}, true);
    go->AddComponent<CharacterCollisionTrigger>();
    // The model is a separate child: it is handed to the trigger component below as the transform
    // to animate, while the trigger box and the sound stay on the parent at the spawn place.
    engine::GameObject* model = NewChild("BirdModel", go->transform(), 0, 0);
    auto* filter = model->AddComponent<engine::MeshFilter>();
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    auto feathers = std::make_shared<engine::Material>();
    feathers->SetName("Bird");
    renderer->SetSharedMaterial(std::move(feathers));
    auto* wings = model->AddComponent<MeshMorpher>();
    // The morpher writes its blended shape through this filter, and the renderer on the same
    // object draws it.
    wings->_targetMeshFilter = engine::Ref<engine::MeshFilter>(filter);
    wings->_morphTargets = BirdWings();
    wings->_loopDuration = 0.25f;
    wings->_wrapMode = MeshMorpher::WrapMode::PingPong;
    // Its take-off: the flutter sounds as it starts, if the bird is near the runner.
    go->AddComponent<engine::AudioSource>();
    auto* flutter = go->AddComponent<ProximityAudioPlayer>();
    // The pitch and volume are given as ranges, 0.9 to 1.1 and 0.4 to 0.7, so that flutters need
    // not sound alike.
    flutter->_clipInfo.clip = BirdFlutterClip();
    flutter->_clipInfo.minPitch = 0.9f;
    flutter->_clipInfo.maxPitch = 1.1f;
    flutter->_clipInfo.minVolume = 0.4f;
    flutter->_clipInfo.maxVolume = 0.7f;
    auto* animation = go->AddComponent<engine::Animation>();
    // The bird waits on the ground until the runner enters the trigger, so the take-off must not
    // play by itself.
    animation->SetPlayAutomatically(false);
    animation->SetClip(BirdTakeOffClip());
    animation->AddClip(BirdTakeOffClip(), BirdTakeOffClip()->name());
    // Added last because it ties together the parts made above: renderer, morpher, animation and
    // the model's transform.
    auto* bird = go->AddComponent<FlyingBirdCharacterTrigger>();
    bird->_renderer = engine::Ref<engine::Renderer>(renderer);
    bird->_meshMorpher = engine::Ref<MeshMorpher>(wings);
    bird->_animation = engine::Ref<engine::Animation>(animation);
    bird->_animatedTransform = engine::Ref<engine::Transform>(model->transform());
}

void TrackContentBuilder::BuildModel(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "name", "size", "lane", "x", "y", "z", "combine", "parts", "mergeParts", "flag",
                       "quality", "shownWhileActive", "randomLane"});
    // The one name serves the object, its mesh, its material and the material's shader argument.
    // It is also what a prop's shaderSwap looks for.
    const std::string name = node.RequireString("name");
    const std::vector<ContentNode> size = node.Require("size").Items();
    if (size.size() != 3) node.Require("size").Fail("expected [width, height, depth]");
    const engine::Vector3 extent{size[0].AsFloat(0.1f, 1000), size[1].AsFloat(0.1f, 1000), size[2].AsFloat(0.1f, 1000)};
    // Scenery may stand beside the track, further out than its lanes.
    const float x = node.Has("lane") ? LaneX(node) : node.Float("x", 0, -200, 200);
    engine::GameObject* go = NewChild(name, parent, x, ZOf(node));
    // Repeats x and takes z back from the object, since NewChild has already placed it and just
    // the height is new.
    go->transform()->SetLocalPosition({x, node.Float("y", 0, -100, 200), go->transform()->localPosition().z});
    const int32_t parts = node.Int("parts", 1, 1, 6);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh(name, extent, parts));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // The bounds are centred at half the height because the box mesh stands on its origin. They
    // must match the mesh: for a height of 10 both span 0 to 10.
    renderer->SetLocalBounds(engine::Bounds({0, extent.y / 2, 0}, extent));
    // One material for every part: a Low device may merge parts of one material.
    auto material = std::make_shared<engine::Material>(name);
    material->SetName(name);
    // One slot per sub-mesh, all pointing to the same material: 3 parts give 3 slots and one
    // material. Fewer slots than parts would leave a sub-mesh without a material.
    renderer->materials().assign(static_cast<size_t>(parts), material);
    // Naming mergeParts at all makes the model combineable, even with the value false; the value
    // just decides about merging the parts.
    if (node.Bool("combine", false) || node.Has("mergeParts"))
        go->AddComponent<CombineableMesh>()->_combineSubmeshesLowEndDevice = node.Bool("mergeParts", false);
    // The TrackObject is added first because it gives the model the activation that its visibility
    // is to follow.
    if (node.Bool("shownWhileActive", false)) {
        go->AddComponent<TrackObject>();
        TrackDecorations::ShowRendererWhileActive(*go);
    }
    // Lying on another of its lanes each time its chunk is laid.
    if (std::optional<ContentNode> lanes = node.Member("randomLane")) {
        if (node.Has("lane") || node.Has("x")) lanes->Fail("a model on a random lane takes no 'lane' or 'x'");
        // One flag per lane, so the order and repeats in the list have no effect. [0, 2] leaves
        // the middle lane out; an empty list is refused, as there would be nothing to pick from.
        bool allowed[3] = {false, false, false};
        for (const ContentNode& lane : lanes->Items())
            allowed[lane.AsInt(0, 2)] = true;
        if (!allowed[0] && !allowed[1] && !allowed[2]) lanes->Fail("needs at least one lane");
        TrackDecorations::PutOnRandomLane(*go, allowed[0], allowed[1], allowed[2]);
    }
    // A flag's cloth: the wave reads each vertex's height and depth from the second coordinates.
    if (node.Bool("flag", false)) go->AddComponent<VARNOK::Common::Components::FlagShaderTexcoordSetter>();
    // An extra effect shown only where the device can afford it.
    if (std::optional<ContentNode> feature = node.Member("quality"))
        go->AddComponent<VARNOK::Common::Visuals::QualityEnabler>()->_feature =
            ParseEnum<VARNOK::Common::Visuals::QualityFeature>(*feature, "EnvironmentFX");
}

void TrackContentBuilder::BuildMirror(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "objects"});
    // At the track's centre line, so that its objects swap to the other side of the track.
    engine::GameObject* go = NewChild("Mirror", parent, 0, 0);
    go->AddComponent<TrackObject>();
    BuildObjects(node.Require("objects"), go->transform());
    // Called once the children exist, so the component is set up on a complete group.
    TrackDecorations::MirrorChildrenAtRandom(*go);
}

void TrackContentBuilder::BuildQuality(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "feature", "supported", "unsupported"});
    engine::GameObject* go = NewChild("Quality", parent, 0, 0);
    auto* toggle = go->AddComponent<VARNOK::Common::Visuals::QualityToggle>();
    toggle->_feature = ParseEnum<VARNOK::Common::Visuals::QualityFeature>(node.Require("feature"), "EnvironmentFX");
    // Both branches are built in full whatever the device, since the choice belongs to the toggle
    // in the finished track and not to loading. Both keys are required; a branch that shows
    // nothing is written as an empty list.
    engine::GameObject* supported = NewChild("Supported", go->transform(), 0, 0);
    BuildObjects(node.Require("supported"), supported->transform());
    engine::GameObject* unsupported = NewChild("Unsupported", go->transform(), 0, 0);
    BuildObjects(node.Require("unsupported"), unsupported->transform());
    toggle->_supported = engine::Ref<engine::GameObject>(supported);
    toggle->_unsupported = engine::Ref<engine::GameObject>(unsupported);
}

void TrackContentBuilder::BuildColumn(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "name", "lane", "x", "y", "z", "width", "cap", "segment", "foot"});
    const std::string name = node.RequireString("name");
    const float width = node.Float("width", 4, 0.5f, 40);
    // One piece template each: its box stands on the piece's place, its renderer on its root.
    auto piece = [&](const std::string& part, float height) {
        // Made with NewAsset and not NewChild, so the pieces have no parent and do not appear in
        // the chunk themselves. They are templates that the stacking component refers to, and the
        // content still owns them.
        engine::GameObject* asset = m_content.NewAsset(name + "_" + part);
        asset->AddComponent<engine::MeshFilter>()->SetSharedMesh(BoxMesh(asset->name(), {width, height, width}, 1));
        auto* renderer = asset->AddComponent<engine::MeshRenderer>();
        renderer->SetLocalBounds(engine::Bounds({0, height / 2, 0}, {width, height, width}));
        auto material = std::make_shared<engine::Material>(name);
        material->SetName(name);
        // Each piece gets a material of its own, but all three carry the column's name and not the
        // piece's.
        renderer->materials() = {std::move(material)};
        return engine::Ref<engine::GameObject>(asset);
    };
    const float x = node.Has("lane") ? LaneX(node) : node.Float("x", 0, -200, 200);
    engine::GameObject* go = NewChild(name, parent, x, ZOf(node));
    // The object's place is the top of the column, as the pieces are stacked from here down to the
    // floor.
    go->transform()->SetLocalPosition({x, node.Float("y", 0, 1, 200), go->transform()->localPosition().z});
    auto* column = go->AddComponent<VARNOK::Common::Components::StackablePrefabBuilderComponent>();
    column->_stackablePrefabData._stackableBuildDirection = VARNOK::Common::Data::StackableBuildDirection::YDownToFloor;
    // The order matters: cap, segment and foot are listed from the top down, in the direction of
    // the build.
    column->_stackablePrefabData._prefabs = {piece("cap", node.Float("cap", 4, 0.5f, 100)),
                                             piece("segment", node.Float("segment", 10, 1, 100)),
                                             piece("foot", node.Float("foot", 2, 0.5f, 100))};
}

void TrackContentBuilder::BuildCopy(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "prop", "x", "y", "z"});
    const std::string propName = node.RequireString("prop");
    // Finds just props that are already finished, so a prop can copy an earlier one but not itself
    // or a later one.
    engine::GameObject* prop = m_content.Prop(propName);
    if (!prop) node.Require("prop").Fail("no prop named '" + propName + "'");
    const float x = node.Float("x", 0, -200, 200);
    engine::GameObject* go = NewChild("Copy " + propName, parent, x, ZOf(node));
    go->transform()->SetLocalPosition({x, node.Float("y", 0, -100, 200), go->transform()->localPosition().z});
    // Each copy of the chunk gets its own copy of the prop, made as it wakes.
    go->AddComponent<VARNOK::Common::Templates::InstantiatePrefabComponent>(go, prop, engine::Vector3{0, 0, 0});
}

void TrackContentBuilder::BuildScenery(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "combine", "objects"});
    engine::GameObject* go = NewChild("Scenery", parent, 0, 0);
    go->AddComponent<TrackObject>();
    // Its combineable models become one mesh: each time the chunk comes into play,
    // or once, when the chunk is first made.
    const std::string combine = node.String("combine", "onActivation");
    // A value other than these two fails the load and does not fall back to a default, so a
    // misspelt mode cannot go unnoticed.
    if (combine == "onActivation")
        go->AddComponent<OnActivationMeshCombineLauncher>();
    else if (combine == "onStart")
        go->AddComponent<OnStartMeshCombineLauncher>();
    else
        node.Require("combine").Fail("expected onActivation or onStart, got '" + combine + "'");
    BuildObjects(node.Require("objects"), go->transform());
}

// Hands back two things: the holder as the result and its lifecycle through the last parameter,
// because the moving activities need a Ref to the lifecycle. The holder stands at its parent's
// origin and refers to the prop's template, so the model itself is not part of the parent.
engine::GameObject* TrackContentBuilder::ModelHolder(std::string name, engine::Transform* parent,
                                                     const ContentNode& prop, PlaceholderLifecycle*& lifecycle) {
    const std::string propName = prop.AsString();
    engine::GameObject* model = m_content.Prop(propName);
    if (!model) prop.Fail("no prop named '" + propName + "'");
    engine::GameObject* holder = NewChild(std::move(name), parent, 0, 0);
    holder->AddComponent<PlaceholderPrefabProvider>()->SetPrefab(model->transform());
    holder->AddComponent<Placeholder>();
    lifecycle = holder->AddComponent<PlaceholderLifecycle>();
    return holder;
}

float TrackContentBuilder::SideX(const ContentNode& node) {
    // Traffic runs beside the track, clear of its lanes.
    const float x = node.Require("x").AsFloat(-200, 200);
    // The distance counts on either side: 45 and -60 pass, 30 and -44 fail. A car's box is 14
    // wide, so at 45 it starts at 38, clear of lane boxes that end at 28.
    if (std::fabs(x) < 45) node.Require("x").Fail("traffic runs beside the track: at least 45 to the side");
    return x;
}

// Builds three separate things and ties them together: a pass trigger on the track, a car template
// outside the chunk, and an event at the starting place that refers to both. A turn marker and a
// signal are added when the content names them.
void TrackContentBuilder::BuildCar(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject(
        {"type", "x", "z", "pass", "model", "speed", "speedMax", "probability", "spawn", "turn", "signal"});
    const float x = SideX(node);
    // The runner crossing this line, in any lane, launches the car.
    engine::GameObject* pass = NewChild("CarPassTrigger", parent, 0, node.Float("pass", 0, 0, ZLimit()));
    // The pass line sits under the same parent as the event and at x 0, so it spans the lanes
    // although the car runs beside them.
    AddBox(pass, {0, 20, 0}, {60, 40, 4}, true);
    auto* passTrigger = pass->AddComponent<CharacterPassTrigger>();

    // The car: its box and turning, the brakes' volume ahead of it, its model in a placeholder.
    engine::GameObject* car = m_content.NewAsset("Car " + node.RequireString("model"));
    // The car is a template of its own, without a parent in the chunk; the event refers to it as
    // _activityPrefab.
    AddBox(car, {0, 7, 0}, {14, 14, 30}, true);
    auto* activity = car->AddComponent<MovingCarActivity>();
    engine::GameObject* brakes = NewChild("Brakes", car->transform(), 0, 0);
    // The car's box ends at z 15, and this one runs from 35 - 20 = 15 to 55, so the braking volume
    // begins right at the car's nose and reaches 40 units ahead.
    AddBox(brakes, {0, 7, 35}, {10, 10, 40}, true);
    activity->_brakingTrigger = engine::Ref<VARNOK::Common::Components::CollisionNotifier>(
        brakes->AddComponent<VARNOK::Common::Components::CollisionNotifier>());
    PlaceholderLifecycle* model = nullptr;
    ModelHolder("Model", car->transform(), node.Require("model"), model);
    activity->_carPlaceholderLifecycle = engine::Ref<PlaceholderLifecycle>(model);

    // Where it starts, facing the runner; its spawn area holds it back while a car is there.
    engine::GameObject* go = NewChild("MovingCarTrackEvent", parent, x, ZOf(node));
    // Half a turn about the vertical axis makes the object's forward point back along the track,
    // towards smaller z.
    go->transform()->SetLocalEulerAngles({0, 180, 0});
    AddBox(go, {0, 7, 0}, {20, 14, 40}, true);
    go->AddComponent<TrackObject>();
    auto* event = go->AddComponent<MovingCarTrackEvent>();
    event->_trigger = engine::Ref<CharacterPassTrigger>(passTrigger);
    event->_activityPrefab = engine::Ref<engine::GameObject>(car);
    event->_probability = node.Float("probability", 1, 0, 1);
    // The component's own speed is the default when the key is missing.
    event->_speed = node.Float("speed", event->_speed, 1, 1000);
    // The lower limit is the speed stored just before, so the order of the two reads matters: with
    // speed 80, a speedMax of 60 is refused. Without the key the speed is not randomized.
    if (node.Has("speedMax")) {
        event->_randomize = true;
        event->_speedMax = node.Require("speedMax").AsFloat(event->_speed, 1000);
    }
    // The chance of a car at the slowest and at the fastest run speed.
    float slowest = 1, fastest = 1;
    // Without the key both ends stay at 1, so the run speed does not lower the chance.
    if (std::optional<ContentNode> spawn = node.Member("spawn")) {
        const std::vector<ContentNode> ends = spawn->Items();
        if (ends.size() != 2) spawn->Fail("expected [at the slowest, at the fastest]");
        slowest = ends[0].AsFloat(0, 1);
        fastest = ends[1].AsFloat(0, 1);
    }
    // The curve's input runs from 0 for the slowest to 1 for the fastest run speed. With [0.2,
    // 0.8] it gives 0.2 at the start of that range and 0.8 at its end.
    event->spawnProbability = engine::AnimationCurve({{0, slowest}, {1, fastest}});

    if (std::optional<ContentNode> turn = node.Member("turn")) {
        // A junction: the car turns off toward toX, slowing through the turn when decelerated.
        turn->ExpectObject({"z", "toX", "decelerated"});
        // The turning component goes on the car template and the marker into the chunk, so a car
        // without a turn key carries no turning component.
        if (turn->Bool("decelerated", false))
            car->AddComponent<DeceleratedLerpedTurn>();
        else
            car->AddComponent<LerpedTurn>();
        // Stands at the car's own x, in its path, at the z where it is to turn.
        engine::GameObject* marker = NewChild("CarTurn", parent, x, turn->Require("z").AsFloat(0, ZLimit()));
        marker->SetLayer(Layers::Instance().TrackEventTrigger);
        marker->SetTag("TrackEventTrigger");
        AddBox(marker, {0, 7, 0}, {20, 14, 20}, true);
        const float toX = turn->Require("toX").AsFloat(-400, 400);
        // The target is a child of the marker, so the sideways distance is relative: from x 60 to
        // toX 150 it is 90. The car drives towards smaller z, so -30 puts the target 30 units
        // beyond the marker in its direction.
        engine::GameObject* target = NewChild("TurnTarget", marker->transform(), toX - x, -30);
        // Faces the target along its new way: -90 degrees looks towards smaller x, 90 towards
        // larger x.
        target->transform()->SetLocalEulerAngles({0, toX < x ? -90.0f : 90.0f, 0});
        marker->AddComponent<MovingCarDirectionChange>()->_targetDirection =
            engine::Ref<engine::Transform>(target->transform());
    }
    if (std::optional<ContentNode> signal = node.Member("signal")) {
        // Shown beside the road at the pass line while the event plays: from its
        // launch until its chunk leaves play.
        const std::string propName = signal->AsString();
        engine::GameObject* prop = m_content.Prop(propName);
        if (!prop) signal->Fail("no prop named '" + propName + "'");
        // A child of the pass trigger, which gives the signal the z of the pass line, while x is
        // that of the car's road. This block comes after the event is made because the lifecycle
        // needs a Ref to it.
        engine::GameObject* holder = NewChild("CarSignal", pass->transform(), x, 0);
        holder->AddComponent<PlaceholderPrefabProvider>()->SetPrefab(prop->transform());
        holder->AddComponent<Placeholder>();
        holder->AddComponent<TrackEventPlaceholderLifecycle>()->_trackEvent = engine::Ref<TrackEvent>(event);
    }
}

void TrackContentBuilder::BuildMovingObject(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "x", "z", "model", "speed", "speedMax", "probability"});
    // As with the car, the moving object is a template outside the chunk, and the event placed in
    // the chunk refers to it. There is no pass trigger here, as the launch does not wait for the
    // runner.
    engine::GameObject* mover = m_content.NewAsset("Moving " + node.RequireString("model"));
    auto* activity = mover->AddComponent<MovingObjectActivity>();
    PlaceholderLifecycle* model = nullptr;
    ModelHolder("Model", mover->transform(), node.Require("model"), model);
    activity->_movingObject = engine::Ref<PlaceholderLifecycle>(model);
    // It slides ahead along the track, launched as its chunk comes into play.
    engine::GameObject* go = NewChild("MovingObjectTrackEvent", parent, SideX(node), ZOf(node));
    go->AddComponent<TrackObject>();
    auto* event = go->AddComponent<MovingObjectTrackEvent>();
    event->_activityPrefab = engine::Ref<engine::GameObject>(mover);
    event->_probability = node.Float("probability", 1, 0, 1);
    event->_speed = node.Float("speed", event->_speed, 1, 1000);
    // Works as for the car: the stored speed is the lower limit for speedMax, and the speed is
    // drawn from a range just when the key is given.
    if (node.Has("speedMax")) {
        event->_randomize = true;
        event->_speedMax = node.Require("speedMax").AsFloat(event->_speed, 1000);
    }
}

void TrackContentBuilder::BuildRandomizer(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "hold", "alternatives", "targets"});
    if (std::optional<ContentNode> targets = node.Member("targets")) {
        // Groups of the same template, found once it is built; list the randomizer
        // before them, so that the selection reaches it first.
        if (node.Has("alternatives") || node.Has("hold")) node.Fail("give either 'targets' or 'alternatives'");
        const std::vector<ContentNode> names = targets->Items();
        if (names.empty()) targets->Fail("needs at least one target");
        engine::GameObject* go = NewChild("RandomizerTarget", parent, 0, 0);
        // The groups may not be built yet, so the names are kept together with the component, and
        // ResolveTargets fills in its list when the template is complete.
        m_pendingTargets.push_back({go->AddComponent<RandomizerTarget>(), names});
        return;
    }
    const bool hold = node.Bool("hold", false);
    engine::GameObject* go = NewChild(hold ? "RandomizerHold" : "Randomizer", parent, 0, 0);
    std::vector<engine::Ref<engine::GameObject>> children;
    const std::vector<ContentNode> alternatives = node.Require("alternatives").Items();
    if (alternatives.empty()) node.Require("alternatives").Fail("needs at least one alternative");
    for (size_t i = 0; i < alternatives.size(); ++i) {
        engine::GameObject* alternative = NewChild("Alternative" + std::to_string(i), go->transform(), 0, 0);
        // Each alternative is itself a list of objects, unlike in a weighted randomizer, where it
        // is an object with a weight and a list.
        BuildObjects(alternatives[i], alternative->transform());
        // The list is handed over to the hold form alone. In both forms the alternatives are
        // direct children of the randomizer's object, in file order.
        children.emplace_back(alternative);
    }
    if (hold)
        go->AddComponent<RandomizerHold>()->children = std::move(children);
    else
        go->AddComponent<Randomizer>();
}

void TrackContentBuilder::ResolveTargets() {
    for (PendingTargets& pending : m_pendingTargets)
        for (const ContentNode& name : pending.names) {
            // The search covers the current template alone, whatever the depth at which the group
            // was nested. An unknown id fails at the name itself, so the error points to the exact
            // entry.
            auto it = m_groups.find(name.AsString());
            if (it == m_groups.end()) name.Fail("no group '" + name.AsString() + "' in this template");
            // Targets keep the order in which the content names them, and a name given twice is
            // entered twice.
            pending.randomizer->Targets.emplace_back(it->second);
        }
    // Both lists hold raw pointers into the template just finished. Left in place, they would tie
    // the next template's randomizers to foreign groups and refuse ids that it may use again.
    m_pendingTargets.clear();
    m_groups.clear();
}

void TrackContentBuilder::BuildWeighted(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "hold", "alternatives"});
    const bool hold = node.Bool("hold", false);
    engine::GameObject* go = NewChild(hold ? "RandomizerTargetWeightedHold" : "RandomizerTargetWeighted", parent, 0, 0);
    std::vector<TargetWeightPair> pairs;
    const std::vector<ContentNode> alternatives = node.Require("alternatives").Items();
    if (alternatives.empty()) node.Require("alternatives").Fail("needs at least one alternative");
    for (size_t i = 0; i < alternatives.size(); ++i) {
        alternatives[i].ExpectObject({"weight", "objects"});
        engine::GameObject* target = NewChild("Target" + std::to_string(i), go->transform(), 0, 0);
        BuildObjects(alternatives[i].Require("objects"), target->transform());
        // Weights are relative and need not add up to 1: weights 1 and 3 stand for a quarter and
        // three quarters. Each is paired with its own child, so an alternative cannot lose its
        // weight when the list is reordered.
        pairs.push_back({target, alternatives[i].Require("weight").AsFloat(0, 1000)});
    }
    // The hold variant derives from the plain one, so the weights can be stored through the same
    // pointer.
    RandomizerTargetWeighted* weighted =
        hold ? go->AddComponent<RandomizerTargetWeightedHold>() : go->AddComponent<RandomizerTargetWeighted>();
    weighted->_targetWeights = std::move(pairs);
}

void TrackContentBuilder::BuildPlaceholder(const ContentNode& node, engine::Transform* parent) {
    node.ExpectObject({"type", "lane", "x", "z", "templates", "pick", "probability", "spawnOnStart", "billboard",
                       "locatedInIntro", "dontSpawnInIntro", "speed", "combineModels", "combineInstantly",
                       "startTime"});
    const std::string pick = node.String("pick", "uniform");
    if (pick != "uniform" && pick != "weighted" && pick != "all")
        node.Require("pick").Fail("expected uniform, weighted or all, got '" + pick + "'");
    engine::GameObject* go = NewChild("Placeholder", parent, LaneX(node), ZOf(node));
    go->AddComponent<TrackObject>();
    go->AddComponent<Selector>();
    const std::optional<ContentNode> speed = node.Member("speed");
    // The speed picks which placeholder component is added, so an object carries one of the two
    // and not both.
    if (speed)
        go->AddComponent<MovingTrainPlaceholder>()->SetSpeed(speed->AsFloat(0.1f, 3));
    else
        go->AddComponent<Placeholder>();
    auto* provider = go->AddComponent<MultiplePlaceholderPrefabProvider>();
    // "uniform" has no switch of its own: it is what remains when both flags are false.
    provider->SetSpawnWeighted(pick == "weighted");
    provider->SetSpawnAll(pick == "all");
    const std::vector<ContentNode> templates = node.Require("templates").Items();
    if (templates.empty()) node.Require("templates").Fail("needs at least one template");
    for (const ContentNode& entry : templates) {
        entry.ExpectObject({"prop", "weight", "minPerformance"});
        const std::string name = entry.RequireString("prop");
        engine::GameObject* prop = m_content.Prop(name);
        if (!prop) entry.Require("prop").Fail("no prop named '" + name + "'");
        // The speed is meant for one train, so the prop must hold exactly one MovingTrain, counted
        // over all its children. A prop with two trains is refused like one with none.
        if (speed && prop->GetComponentsInChildren<MovingTrain>(true).size() != 1)
            entry.Require("prop").Fail("a placeholder with a speed spawns props of one moving train; '" + name +
                                       "' is none");
        // By default each template has weight 1 and the level Low, and a minPerformance key
        // replaces the level.
        GenericSpawnInfo info{prop, entry.Float("weight", 1, 0, 1000), DeviceInfo::PerformanceLevel::Low};
        if (std::optional<ContentNode> level = entry.Member("minPerformance"))
            info.MinDevicePerformance = ParseEnum<DeviceInfo::PerformanceLevel>(*level, "Low, Medium or High");
        provider->PrefabList().push_back(info);
    }
    // Each prop it spawns starts its clip in the placeholder's window instead of its own.
    if (std::optional<ContentNode> window = node.Member("startTime")) {
        // Checks all templates before adding the component. The initializer it looks for is the
        // one AddAnimation puts on a prop, so the props named here need an animation key of their
        // own.
        for (const GenericSpawnInfo& info : provider->PrefabList())
            if (!info.Target->GetComponent<VARNOK::Common::Visuals::AnimationInitializer>())
                window->Fail("the placeholder starts its props' clips; '" + info.Target->name() + "' has no animation");
        go->AddComponent<VARNOK::Common::Visuals::AnimationPlaceholderInitializer>()->_config = StartWindow(*window);
    }
    // Filled once when the chunk is first made and kept, when nothing is drawn for it.
    const bool drawn = node.Has("probability") || node.Has("locatedInIntro") || node.Has("dontSpawnInIntro") ||
                       node.Has("billboard") || node.Has("combineModels");
    // What counts is whether one of those keys is present, not its value: "probability": 1 already
    // leads to the full lifecycle below. That one then gets the spawnOnStart flag as a setting,
    // while the simple lifecycle here takes no settings and ends the build.
    if (node.Bool("spawnOnStart", false) && !drawn) {
        go->AddComponent<SpawnOnceOnStartPlaceholderLifecycle>();
        return;
    }
    if (node.Has("combineInstantly") && !node.Bool("combineModels", false))
        node.Require("combineInstantly").Fail("'combineInstantly' is a combining placeholder's");
    SelectionPlaceholderLifecycle* lifecycle = nullptr;
    // The billboard is tested first, so it decides the lifecycle when combineModels is given as
    // well.
    if (node.Bool("billboard", false)) {
        lifecycle = go->AddComponent<RandomizerOnlineSettings>();
    } else if (node.Bool("combineModels", false)) {
        // Each template must carry the group component that BuildProps adds for combineGroup, as
        // the merged mesh is made from such groups.
        for (const GenericSpawnInfo& info : provider->PrefabList())
            if (!info.Target->GetComponent<CombineableMeshGroup>())
                node.Require("templates")
                    .Fail("a combining placeholder spawns model groups; '" + info.Target->name() + "' is none");
        auto* combining = go->AddComponent<ModelSelectionPlaceholderLifecycle>();
        combining->_combineModelsInstantly = node.Bool("combineInstantly", false);
        lifecycle = combining;
    } else {
        lifecycle = go->AddComponent<SelectionPlaceholderLifecycle>();
    }
    // The three kinds of lifecycle share this base, so the common settings are applied once, after
    // the choice. Without the keys the probability is 1 and the three flags are off.
    lifecycle->SetSpawnProbability(node.Float("probability", 1, 0, 1));
    lifecycle->SetSpawnOnceOnStart(node.Bool("spawnOnStart", false));
    lifecycle->SetLocatedInIntro(node.Bool("locatedInIntro", false));
    lifecycle->SetDontSpawnInIntro(node.Bool("dontSpawnInIntro", false));
}
