/*
 * Builds a Theme and its model objects from one JSON document. Load reads the text and runs Build
 * through BuiltContent, so a failed check gives an error text and no content. Build takes the
 * sections in turn, and BuildLayer and BuildDistant make the backdrop and the far objects, both
 * through NewModel. Every object is recorded in _assets as soon as it is created, so the
 * destructor removes the objects of a finished theme and of a build that stopped halfway alike.
 */
#include "track/content/ThemeContent.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "track/content/ContentReader.h"
#include "track/content/TrackContentBuilder.h"
#include "track/meshes/CombineableMesh.h"
#include "track/scenery/DistantEnvironmentController.h"
#include "track/scenery/EnvironmentBackground.h"
#include "track/scenery/MoveSceneObject.h"
#include "track/themes/PerformanceLevelModelSwap.h"

#include <boost/describe/enum_from_string.hpp>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

using Part = engine::Ref<engine::Transform> GroundAssetGroup::*;

// Build uses this table twice, to refuse unknown keys and to fill the members. A new part needs a
// row and a larger size: too many rows do not compile, while too few leave a blank one with a null
// member pointer.
constexpr std::array<std::pair<std::string_view, Part>, 13> kGroundParts{{
    {"Ground", &GroundAssetGroup::Ground},
    {"GroundShadowMid", &GroundAssetGroup::GroundShadowMid},
    {"GroundShortShadowStart", &GroundAssetGroup::GroundShortShadowStart},
    {"GroundShortShadowEnd", &GroundAssetGroup::GroundShortShadowEnd},
    {"Track", &GroundAssetGroup::Track},
    {"TrackShadowStart", &GroundAssetGroup::TrackShadowStart},
    {"TrackShadowMid", &GroundAssetGroup::TrackShadowMid},
    {"TrackShadowEnd", &GroundAssetGroup::TrackShadowEnd},
    {"TrackShortShadowStart", &GroundAssetGroup::TrackShortShadowStart},
    {"TrackShortShadowEnd", &GroundAssetGroup::TrackShortShadowEnd},
    {"TracksGates", &GroundAssetGroup::TracksGates},
    {"TracksGatesShadow", &GroundAssetGroup::TracksGatesShadow},
    {"TracksSpecial", &GroundAssetGroup::TracksSpecial},
}};

// Distances are game units in front of the camera.
constexpr float kMaxDistance = 100000;

// Channels are fractions from 0 to 1, so 255 is refused. [1, 0.5, 0] comes out opaque with alpha
// 1; a fourth number replaces that alpha.
engine::Color ColorOf(const ContentNode& node) {
    const std::vector<ContentNode> items = node.Items();
    if (items.size() != 3 && items.size() != 4) node.Fail("expected 3 or 4 channels");
    engine::Color color{items[0].AsFloat(0, 1), items[1].AsFloat(0, 1), items[2].AsFloat(0, 1), 1};
    if (items.size() == 4) color.a = items[3].AsFloat(0, 1);
    return color;
}

engine::Color ColorOr(const ContentNode& owner, std::string_view key, engine::Color fallback) {
    const std::optional<ContentNode> member = owner.Member(key);
    return member ? ColorOf(*member) : fallback;
}

// Names must match an enumerator exactly. None and All are enumerators too, so the lookup accepts
// them and they have to be turned away separately. An absent key gives an empty list.
std::vector<EnvironmentType> TypesOf(const ContentNode& owner, std::string_view key) {
    std::vector<EnvironmentType> types;
    for (const ContentNode& item : owner.ItemsOf(key)) {
        const std::string name = item.AsString();
        EnvironmentType type{};
        if (!boost::describe::enum_from_string(name.c_str(), type) || type == EnvironmentType::None ||
            type == EnvironmentType::All)
            item.Fail("no environment type named '" + name + "'");
        types.push_back(type);
    }
    return types;
}

// A flat strip of two triangles on the ground plane, centred on its lane.
std::shared_ptr<engine::Mesh> GroundStrip(const std::string& name) {
    constexpr float half = ThemeContent::GroundWidth / 2;
    auto mesh = std::make_shared<engine::Mesh>(name);
    // The order is near left, near right, far left, far right, with the origin in the middle of
    // the near edge. Normals, texture coordinates and triangle indices below rely on this order.
    mesh->SetVertices(
        {{-half, 0, 0}, {half, 0, 0}, {-half, 0, ThemeContent::GroundLength}, {half, 0, ThemeContent::GroundLength}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Both triangles are wound the same way, so the cross product of their edges points up like
    // the normals. Swapping two indices of one would turn it face down.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3}, 0);
    return mesh;
}

} // namespace

std::unique_ptr<ThemeContent> ThemeContent::Load(std::string& error, std::string_view path,
                                                 const TrackContent::TextSource& source) {
    // Only a ContentError becomes an error text here; any other exception passes on to the caller.
    return BuiltContent(std::unique_ptr<ThemeContent>(new ThemeContent()), error, [&](ThemeContent& content) {
        // The parsed file lives no longer than this call and the nodes point into it, so Build
        // must copy whatever it keeps and never store a node.
        const ContentFile file(std::string(path), source(path));
        content.Build(file.Root());
    });
}

// A detail is recorded after the model it hangs under, so parents are destroyed before their
// children's entries come up. The null test skips an entry that no longer yields an object.
ThemeContent::~ThemeContent() {
    for (const engine::Ref<engine::GameObject>& asset : _assets)
        if (engine::GameObject* go = asset.get()) engine::DestroyImmediate(go);
}

void ThemeContent::Build(const ContentNode& root) {
    root.ExpectObject({"format", "name", "fog", "background", "distantFog", "distant", "glow", "roofedCulling",
                       "rollImpact", "ground"});
    // The range 1 to 1 makes this an equality test: a document of another format stops here,
    // before its sections are read.
    root.Require("format").AsInt(1, 1);
    auto theme = std::make_shared<Theme>(root.RequireString("name"));

    const ContentNode fog = root.Require("fog");
    fog.ExpectObject({"color", "start", "end"});
    // The theme's current value is passed as the fallback, here and in the sections below, so an
    // absent key keeps the default. A fog of {"start": 200} changes the start and leaves colour
    // and end alone.
    theme->_fogColor = ColorOr(fog, "color", theme->_fogColor);
    theme->_fogStartDistance = fog.Float("start", theme->_fogStartDistance, 0, kMaxDistance);
    theme->_fogEndDistance = fog.Float("end", theme->_fogEndDistance, 0, kMaxDistance);

    if (const std::optional<ContentNode> sky = root.Member("background")) {
        sky->ExpectObject(
            {"start", "gradientTop", "gradientBottom", "topColor", "bottomColor", "cullingColor", "layers"});
        Background& bg = theme->_background;
        theme->_backgroundStartDistance = sky->Float("start", theme->_backgroundStartDistance, 0, kMaxDistance);
        bg.GradientTop = sky->Float("gradientTop", bg.GradientTop, -10, 10);
        bg.GradientBottom = sky->Float("gradientBottom", bg.GradientBottom, -10, 10);
        bg.GradientTopColor = ColorOr(*sky, "topColor", bg.GradientTopColor);
        bg.GradientBottomColor = ColorOr(*sky, "bottomColor", bg.GradientBottomColor);
        bg.BackgroundCullingColor = ColorOr(*sky, "cullingColor", bg.BackgroundCullingColor);
        for (const ContentNode& layer : sky->ItemsOf("layers"))
            bg.Layers.push_back(BuildLayer(layer));
    }
    if (const std::optional<ContentNode> distant = root.Member("distant")) BuildDistant(*distant, *theme);
    if (const std::optional<ContentNode> distant = root.Member("distantFog")) {
        distant->ExpectObject({"start", "end", "background"});
        theme->_distantFogStartDistance = distant->Float("start", theme->_distantFogStartDistance, 0, kMaxDistance);
        theme->_distantFogEndDistance = distant->Float("end", theme->_distantFogEndDistance, 0, kMaxDistance);
        theme->_distantBackgroundStartDistance =
            distant->Float("background", theme->_distantBackgroundStartDistance, 0, kMaxDistance);
    }
    if (const std::optional<ContentNode> glow = root.Member("glow")) {
        glow->ExpectObject({"color", "falloff"});
        theme->_glowGoldColor = ColorOr(*glow, "color", theme->_glowGoldColor);
        theme->_glowGoldFalloff = glow->Float("falloff", theme->_glowGoldFalloff, 0, kMaxDistance);
    }
    // Made outside the test above, so a theme without a glow section has this material too.
    theme->_glowGold = std::make_shared<engine::Material>("GlowGold");
    theme->_glowGold->SetName("GlowGold");
    if (const std::optional<ContentNode> impact = root.Member("rollImpact")) {
        impact->ExpectObject({"rock", "dustMin", "dustMax"});
        theme->_rollImpactRockColor = ColorOr(*impact, "rock", theme->_rollImpactRockColor);
        theme->_rollImpactDustColorMin = ColorOr(*impact, "dustMin", theme->_rollImpactDustColorMin);
        theme->_rollImpactDustColorMax = ColorOr(*impact, "dustMax", theme->_rollImpactDustColorMax);
    }
    if (const std::optional<ContentNode> roofed = root.Member("roofedCulling")) {
        roofed->ExpectObject({"high", "low"});
        theme->_roofedCullingEnvironmentsHigh = TypesOf(*roofed, "high");
        theme->_roofedCullingEnvironmentsLow = TypesOf(*roofed, "low");
        // The section's presence is what switches this on, even when both lists are absent or
        // empty.
        theme->_roofedCullingEnabled = true;
    }

    // Every one of the thirteen ground models must be named: a base missing a side
    // would lay a chunk without ground.
    const ContentNode ground = root.Require("ground");
    const engine::JsonObject* models = ground.Value().GetObject();
    if (!models) ground.Fail("expected an object");
    // Unknown names are looked for before missing ones, so a misspelt key is reported as itself:
    // "Trak" for "Track" gives an unknown "Trak", not a missing "Track".
    for (const auto& [name, value] : *models) {
        const bool known = std::any_of(kGroundParts.begin(), kGroundParts.end(),
                                       [&name = name](const auto& entry) { return entry.first == name; });
        if (!known) ground.Require(name).Fail("unknown ground model '" + name + "'");
    }
    // The key names the object and its mesh, the JSON text names the material: "Track": "Rails"
    // makes an object Track drawn with a material Rails.
    for (const auto& [key, part] : kGroundParts)
        theme->_groundAssets.*part =
            engine::Ref<engine::Transform>(NewGroundModel(std::string(key), ground.Require(key).AsString()));
    // Handed over last, so a build that throws leaves _theme unset.
    _theme = std::move(theme);
}

// Makes one model and, by calling itself, its details as children, so a detail may have details of
// its own. Size and name are checked before the object is created. The caller gets a plain pointer
// and must not destroy it, as _assets already answers for it.
engine::GameObject* ThemeContent::NewModel(const ContentNode& node) {
    node.ExpectObject({"name", "size", "lowModel", "details", "minPerformance"});
    const std::vector<ContentNode> size = node.Require("size").Items();
    if (size.size() != 3) node.Require("size").Fail("expected [width, height, depth]");
    const engine::Vector3 extent{size[0].AsFloat(1, 5000), size[1].AsFloat(1, 5000), size[2].AsFloat(1, 5000)};
    const std::string name = node.RequireString("name");
    engine::GameObject* go = engine::GameObject::CreateAsset(name);
    _assets.emplace_back(go);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::make_shared<engine::Mesh>(name));
    // The mesh above has a name but no vertices, so the extent is set by hand. A size of [200, 80,
    // 40] gives a centre at (0, 40, 0) and a height from 0 to 80.
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // Standing on the ground, centred on its place: the skyline's pieces are laid by their width.
    renderer->SetLocalBounds(engine::Bounds({0, extent.y / 2, 0}, extent));
    auto material = std::make_shared<engine::Material>(name);
    material->SetName(name);
    renderer->materials() = {std::move(material)};
    // A simpler mesh for weak devices, and details that only stronger ones keep.
    if (const std::optional<ContentNode> low = node.Member("lowModel")) {
        auto* swap = go->AddComponent<PerformanceLevelModelSwap>();
        const std::string lowName = low->AsString();
        swap->performanceLevelModel.LowPerformance.Mesh = std::make_shared<engine::Mesh>(lowName);
        // Taken after the renderer's list has been filled, so that the simpler mesh is drawn with
        // the same material.
        swap->performanceLevelModel.LowPerformance.Materials = renderer->materials();
    }
    for (const ContentNode& detail : node.ItemsOf("details")) {
        engine::GameObject* part = NewModel(detail);
        part->transform()->SetParent(go->transform(), false);
        // NewModel treats minPerformance as optional, because a model that stands on its own may
        // leave it out; the stricter rule for details is therefore checked here, by the parent.
        // Other errors inside the detail are reported first.
        if (!detail.Has("minPerformance")) detail.Fail("a detail names the least device level that keeps it");
    }
    if (const std::optional<ContentNode> level = node.Member("minPerformance"))
        go->AddComponent<PerformanceLevelObjectDestroy>()->_minDevicePerformance =
            TrackContentBuilder::ParseEnum<DeviceInfo::PerformanceLevel>(*level, "Low, Medium or High");
    return go;
}

BackgroundLayer ThemeContent::BuildLayer(const ContentNode& node) {
    node.ExpectObject({"name", "index", "speed", "drift", "offset", "fixedLandmark", "landmarks", "pieces"});
    BackgroundLayer layer;
    layer.Name = node.RequireString("name");
    layer.LayerIndex = node.Int("index", 0, 0, 100);
    layer._speed = node.Float("speed", layer._speed, 0, 100);
    // An absent key writes false, just as an absent index writes 0 above, whereas speed and offset
    // keep the layer's own values.
    layer._dontRandomizeSingleObjectSpawnPosition = node.Bool("fixedLandmark", false);
    if (const std::optional<ContentNode> offset = node.Member("offset")) {
        const std::vector<ContentNode> axes = offset->Items();
        if (axes.size() != 3) offset->Fail("expected [x, y, z]");
        layer._offsetFromLayerDefault = {axes[0].AsFloat(-5000, 5000), axes[1].AsFloat(-5000, 5000),
                                         axes[2].AsFloat(-5000, 5000)};
    }
    // Pieces and landmarks drift sideways with the camera's speed, this much a unit.
    const float drift = node.Float("drift", 0.02f, 0, 10);
    // Landmarks and pieces are both made here, so they share the layer's one drift value and
    // differ only in the list they join.
    auto object = [&](const ContentNode& model) {
        engine::GameObject* go = NewModel(model);
        auto* background = go->AddComponent<BackgroundObject>();
        // A drift of 0 gives a fixed object with no MoveSceneObject at all. Leaving the key out is
        // not the same: the default of 0.02 makes the object move.
        background->_movable = drift > 0;
        if (background->_movable) go->AddComponent<MoveSceneObject>()->vector = {drift, 0, 0};
        return engine::Ref<BackgroundObject>(background);
    };
    for (const ContentNode& model : node.ItemsOf("landmarks"))
        layer.SingleObjectPrefabs.push_back(object(model));
    for (const ContentNode& model : node.ItemsOf("pieces"))
        layer.SkylineFillObjectPrefabs.push_back(object(model));
    return layer;
}

void ThemeContent::BuildDistant(const ContentNode& node, Theme& theme) {
    node.ExpectObject({"firstSpawn", "between", "objects"});
    // Missing distances become 0 here rather than keeping what the theme held.
    theme._distantObjectGlobalConfig._globalMinDistanceFirstSpawn = node.Float("firstSpawn", 0, 0, kMaxDistance);
    theme._distantObjectGlobalConfig._globalMinDistanceBetween = node.Float("between", 0, 0, kMaxDistance);
    // The list itself is required, but it may be empty.
    for (const ContentNode& entry : node.Require("objects").Items()) {
        entry.ExpectObject({"name", "side", "kinds", "offsetX", "firstSpawn", "between", "probability", "models"});
        DistantObjectConfig config;
        config._name = entry.RequireString("name");
        // Without a side, the config keeps the one it was constructed with.
        if (const std::optional<ContentNode> side = entry.Member("side")) {
            static constexpr std::pair<std::string_view, DistantEnvironmentSide> kSides[] = {
                {"Left", DistantEnvironmentSide::Left},
                {"Right", DistantEnvironmentSide::Right},
                {"Both", DistantEnvironmentSide::Both}};
            const std::string text = side->AsString();
            // The comparison is exact, so "left" is refused.
            const auto* found =
                std::find_if(std::begin(kSides), std::end(kSides), [&](const auto& row) { return row.first == text; });
            if (found == std::end(kSides)) side->Fail("expected Left, Right or Both, got '" + text + "'");
            config._environmentSide = found->second;
        }
        config._environmentKind = TrackContentBuilder::ParseKinds(entry, "kinds");
        const std::vector<ContentNode> offset = entry.Require("offsetX").Items();
        if (offset.size() != 2) entry.Require("offsetX").Fail("expected [min, max]");
        config._projectionSourceOffsetXMin = offset[0].AsFloat(1, kMaxDistance);
        // The minimum just read is the lower bound for the maximum: [300, 200] fails at
        // offsetX[1], while [300, 300] is accepted as a fixed offset.
        config._projectionSourceOffsetXMax = offset[1].AsFloat(config._projectionSourceOffsetXMin, kMaxDistance);
        config._minDistanceFirstSpawn = entry.Float("firstSpawn", 0, 0, kMaxDistance);
        // Required and at least 1, unlike firstSpawn, which may be absent or 0.
        config._minDistanceBetween = entry.Require("between").AsFloat(1, kMaxDistance);
        config._spawnProbability = entry.Float("probability", 1, 0, 1);
        const std::vector<ContentNode> models = entry.Require("models").Items();
        // Items accepts an empty array, so a config with nothing to spawn has to be refused here.
        if (models.empty()) entry.Require("models").Fail("needs at least one model");
        for (const ContentNode& model : models) {
            engine::GameObject* go = NewModel(model);
            go->AddComponent<DistantObject>();
            config._prefabs.emplace_back(go->transform());
        }
        // Added once all its models are built, so the theme never holds a half-filled config.
        theme._distantObjectConfigs.push_back(std::move(config));
    }
}

// Each call makes a mesh and a material of its own, so two parts that name the same material still
// get separate objects. As with NewModel, _assets keeps the object and the caller just borrows the
// transform.
engine::Transform* ThemeContent::NewGroundModel(const std::string& part, const std::string& materialName) {
    engine::GameObject* go = engine::GameObject::CreateAsset(part);
    _assets.emplace_back(go);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(GroundStrip(part));
    auto material = std::make_shared<engine::Material>(materialName);
    material->SetName(materialName);
    go->AddComponent<engine::MeshRenderer>()->materials() = {std::move(material)};
    go->AddComponent<CombineableMesh>();
    return go->transform();
}
