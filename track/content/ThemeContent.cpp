#include "track/content/ThemeContent.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "track/content/ContentReader.h"
#include "track/meshes/CombineableMesh.h"

#include <boost/describe/enum_from_string.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Part = engine::Ref<engine::Transform> GroundAssetGroup::*;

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
    mesh->SetVertices(
        {{-half, 0, 0}, {half, 0, 0}, {-half, 0, ThemeContent::GroundLength}, {half, 0, ThemeContent::GroundLength}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    mesh->SetTriangles({0, 2, 1, 1, 2, 3}, 0);
    return mesh;
}

} // namespace

std::unique_ptr<ThemeContent> ThemeContent::Load(std::string& error, std::string_view path,
                                                 const TrackContent::TextSource& source) {
    return BuiltContent(std::unique_ptr<ThemeContent>(new ThemeContent()), error, [&](ThemeContent& content) {
        const ContentFile file(std::string(path), source(path));
        content.Build(file.Root());
    });
}

ThemeContent::~ThemeContent() {
    for (const engine::Ref<engine::GameObject>& asset : _assets)
        if (engine::GameObject* go = asset.get()) engine::DestroyImmediate(go);
}

void ThemeContent::Build(const ContentNode& root) {
    root.ExpectObject({"format", "name", "fog", "background", "distantFog", "glow", "roofedCulling", "ground"});
    root.Require("format").AsInt(1, 1);
    auto theme = std::make_shared<Theme>(root.RequireString("name"));

    const ContentNode fog = root.Require("fog");
    fog.ExpectObject({"color", "start", "end"});
    theme->_fogColor = ColorOr(fog, "color", theme->_fogColor);
    theme->_fogStartDistance = fog.Float("start", theme->_fogStartDistance, 0, kMaxDistance);
    theme->_fogEndDistance = fog.Float("end", theme->_fogEndDistance, 0, kMaxDistance);

    if (const std::optional<ContentNode> sky = root.Member("background")) {
        sky->ExpectObject({"start", "gradientTop", "gradientBottom", "topColor", "bottomColor", "cullingColor"});
        Background& bg = theme->_background;
        theme->_backgroundStartDistance = sky->Float("start", theme->_backgroundStartDistance, 0, kMaxDistance);
        bg.GradientTop = sky->Float("gradientTop", bg.GradientTop, -10, 10);
        bg.GradientBottom = sky->Float("gradientBottom", bg.GradientBottom, -10, 10);
        bg.GradientTopColor = ColorOr(*sky, "topColor", bg.GradientTopColor);
        bg.GradientBottomColor = ColorOr(*sky, "bottomColor", bg.GradientBottomColor);
        bg.BackgroundCullingColor = ColorOr(*sky, "cullingColor", bg.BackgroundCullingColor);
    }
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
    theme->_glowGold = std::make_shared<engine::Material>("GlowGold");
    theme->_glowGold->SetName("GlowGold");
    if (const std::optional<ContentNode> roofed = root.Member("roofedCulling")) {
        roofed->ExpectObject({"high", "low"});
        theme->_roofedCullingEnvironmentsHigh = TypesOf(*roofed, "high");
        theme->_roofedCullingEnvironmentsLow = TypesOf(*roofed, "low");
        theme->_roofedCullingEnabled = true;
    }

    // Every one of the thirteen ground models must be named: a base missing a side
    // would lay a chunk without ground.
    const ContentNode ground = root.Require("ground");
    const engine::JsonObject* models = ground.Value().GetObject();
    if (!models) ground.Fail("expected an object");
    for (const auto& [name, value] : *models) {
        const bool known = std::any_of(kGroundParts.begin(), kGroundParts.end(),
                                       [&name = name](const auto& entry) { return entry.first == name; });
        if (!known) ground.Require(name).Fail("unknown ground model '" + name + "'");
    }
    for (const auto& [key, part] : kGroundParts)
        theme->_groundAssets.*part =
            engine::Ref<engine::Transform>(NewGroundModel(std::string(key), ground.Require(key).AsString()));
    _theme = std::move(theme);
}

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
