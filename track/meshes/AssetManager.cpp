/*
 * Builds one merged ground model per row of a fixed table and keeps each as a template looked up
 * by its base. Start-up copies the theme's set of ground models three times and lets each row
 * borrow its left, middle and right part, one from each copy. The parts are moved under a new
 * object, merged, then let go so that the next row can borrow them again. The copies are destroyed
 * after the last row, and the pools are balanced at the very end. The same table also tells which
 * theme templates make up a base, without merging anything.
 */
#include "track/meshes/AssetManager.h"

#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "track/meshes/MeshUtil.h"
#include "track/themes/ThemeManager.h"

using VARNOK::Common::Utilities::HierarchyPathType;
using VARNOK::Common::Utilities::HierarchyUtility;
using VARNOK::Components::Utilities::PrefabPool;
using VARNOK::Components::Utilities::Stowage;
using G = GroundAssetGroup;

// Each row gives a base, its left, middle and right part and the amount its pool preloads: Tracks2
// is Track, Ground, Track with 4. A null part means nothing is placed there, which only the last
// three rows use, for their sides.
const std::array<AssetManager::BaseRow, 18> AssetManager::BaseTable{{
    {EnvironmentBaseInfo::Tracks0, &G::Ground, &G::Ground, &G::Ground, 2},
    {EnvironmentBaseInfo::Tracks1, &G::Ground, &G::Track, &G::Ground, 2},
    {EnvironmentBaseInfo::Tracks1ShadowMid, &G::GroundShadowMid, &G::TrackShadowMid, &G::GroundShadowMid, 2},
    {EnvironmentBaseInfo::Tracks1ShortShadowStart, &G::GroundShortShadowStart, &G::TrackShortShadowStart,
     &G::GroundShortShadowStart, 2},
    {EnvironmentBaseInfo::Tracks1ShortShadowEnd, &G::GroundShortShadowEnd, &G::TrackShortShadowEnd,
     &G::GroundShortShadowEnd, 2},
    {EnvironmentBaseInfo::Tracks2, &G::Track, &G::Ground, &G::Track, 4},
    {EnvironmentBaseInfo::Tracks2ShadowMid, &G::TrackShadowMid, &G::GroundShadowMid, &G::TrackShadowMid, 8},
    {EnvironmentBaseInfo::Tracks2ShortShadowStart, &G::TrackShortShadowStart, &G::GroundShortShadowStart,
     &G::TrackShortShadowStart, 4},
    {EnvironmentBaseInfo::Tracks2ShortShadowEnd, &G::TrackShortShadowEnd, &G::GroundShortShadowEnd,
     &G::TrackShortShadowEnd, 4},
    {EnvironmentBaseInfo::Tracks3, &G::Track, &G::Track, &G::Track, 18},
    {EnvironmentBaseInfo::Tracks3ShadowStart, &G::TrackShadowStart, &G::TrackShadowStart, &G::TrackShadowStart, 4},
    {EnvironmentBaseInfo::Tracks3ShadowMid, &G::TrackShadowMid, &G::TrackShadowMid, &G::TrackShadowMid, 15},
    {EnvironmentBaseInfo::Tracks3ShadowEnd, &G::TrackShadowEnd, &G::TrackShadowEnd, &G::TrackShadowEnd, 2},
    {EnvironmentBaseInfo::Tracks3ShortShadowStart, &G::TrackShortShadowStart, &G::TrackShortShadowStart,
     &G::TrackShortShadowStart, 2},
    {EnvironmentBaseInfo::Tracks3ShortShadowEnd, &G::TrackShortShadowEnd, &G::TrackShortShadowEnd,
     &G::TrackShortShadowEnd, 2},
    {EnvironmentBaseInfo::Tracks3Gates, nullptr, &G::TracksGates, nullptr, 2},
    {EnvironmentBaseInfo::Tracks3GatesShadow, nullptr, &G::TracksGatesShadow, nullptr, 2},
    {EnvironmentBaseInfo::Tracks3Special, nullptr, &G::TracksSpecial, nullptr, 2},
}};

namespace {

// CopyOf and DestroyCopy both walk this list, so a part used in BaseTable must be listed here too;
// otherwise it stays empty in the copies and its base is built without it or refused.
constexpr std::array<engine::Ref<engine::Transform> G::*, 13> kAllParts{&G::Ground,
                                                                        &G::GroundShadowMid,
                                                                        &G::GroundShortShadowStart,
                                                                        &G::GroundShortShadowEnd,
                                                                        &G::Track,
                                                                        &G::TrackShadowStart,
                                                                        &G::TrackShadowMid,
                                                                        &G::TrackShadowEnd,
                                                                        &G::TrackShortShadowStart,
                                                                        &G::TrackShortShadowEnd,
                                                                        &G::TracksGates,
                                                                        &G::TracksGatesShadow,
                                                                        &G::TracksSpecial};

// A copy of the theme's ground models, made once per side.
G CopyOf(const G& source) {
    G copy;
    // Parts the theme leaves empty stay empty in the copy.
    for (auto part : kAllParts)
        if (engine::Transform* model = (source.*part).get())
            if (engine::GameObject* go = engine::Instantiate(model->gameObject())) copy.*part = go->transform();
    return copy;
}

void DestroyCopy(const G& copy) {
    for (auto part : kAllParts)
        if (engine::Transform* model = (copy.*part).get()) engine::Destroy(model->gameObject());
}

engine::Transform* PartOf(const G& group, AssetManager::Part part) {
    // A row without a part holds a null member pointer, which must not be applied to a group, so
    // it is tested first.
    return part ? (group.*part).get() : nullptr;
}

std::string NameOf(const engine::Transform* t) {
    return t ? t->name() : "null";
}

} // namespace

void AssetManager::SubclassInitialize() {
    HierarchyUtility::ReparentByHierarchyPathType(transform(), HierarchyPathType::DynamicManagers, false);
    ThemeManager* manager = ThemeManager::Instance();
    // Without a manager or a theme nothing is merged here, so lookups find no model unless
    // CombineGroundModels is called later.
    if (manager && manager->GetTheme()) CombineGroundModels(manager->GetTheme()->GroundAssets());
}

void AssetManager::CombineGroundModels(const GroundAssetGroup& groundAssets) {
    // An object has only one parent and one position, and a base such as Tracks3 shows the same
    // Track part in all three places, so each place needs its own copy.
    const std::array<G, 3> copies{CopyOf(groundAssets), CopyOf(groundAssets), CopyOf(groundAssets)};
    for (const BaseRow& row : BaseTable)
        CombineEnvironmentBaseModelsAndStore(row.Base, PartOf(copies[0], row.Left), PartOf(copies[1], row.Middle),
                                             PartOf(copies[2], row.Right), row.PreloadAmount);
    // The copies serve all rows in turn, so they can go only after the last one.
    for (const G& copy : copies)
        DestroyCopy(copy);
    // Comes after the rows have set their pools' preload amounts, so that the balancing can take
    // them into account.
    Stowage::TriggerPoolBalancing(this);
}

void AssetManager::CombineEnvironmentBaseModelsAndStore(const EnvironmentBaseInfo& base, engine::Transform* left,
                                                        engine::Transform* middle, engine::Transform* right,
                                                        int32_t preloadAmount) {
    const EnvironmentBaseType type = base.BaseKind.Type;
    // Gates and Special may lack their sides; any other base with a missing side is reported and
    // gets no model. A missing middle is simply skipped below.
    if (type != EnvironmentBaseType::Gates && type != EnvironmentBaseType::Special && (!left || !right)) {
        SDebug::LogError("Can't combine regular track models (not Gates/Special), one of the sides is null, left = '" +
                         NameOf(left) + "' right = '" + NameOf(right) + "'");
        return;
    }
    engine::GameObject* go = engine::GameObject::Create(EnvironmentBaseInfo::GetName(base));
    const std::array<std::pair<engine::Transform*, float>, 3> parts{{{left, -20.0f}, {middle, 0.0f}, {right, 20.0f}}};
    for (const auto& [part, x] : parts) {
        if (!part) continue;
        // The local position is set after the new parent, so the part lands at its x wherever the
        // previous row had put it.
        part->SetParent(go->transform(), false);
        part->SetLocalPosition({x, 0, 0});
    }
    ModelInfo merged = MeshUtil::CombineMeshes(go, true);
    if (merged) {
        auto* filter = go->GetComponent<engine::MeshFilter>();
        if (!filter) filter = go->AddComponent<engine::MeshFilter>();
        auto* renderer = go->GetComponent<engine::MeshRenderer>();
        if (!renderer) renderer = go->AddComponent<engine::MeshRenderer>();
        merged.Mesh->SetName(go->name());
        filter->SetSharedMesh(merged.Mesh);
        renderer->materials() = merged.Materials;
    }
    // The parts must leave before the object serves as a template, or its spawned copies would
    // carry them besides the merged mesh. They are also needed by the next row, and are destroyed
    // later without touching this model.
    go->transform()->DetachChildren();
    _combined._combinedEnvBaseModels[base] = go->transform();
    go->transform()->SetParent(transform(), false);
    // The template itself stays in the scene, parked 500 units below its parent.
    go->transform()->SetLocalPosition({0, -500, 0});
    if (PrefabPool* pool = Stowage::GetPrefabPool(go->transform())) pool->preloadAmount = preloadAmount;
}

engine::Transform* AssetManager::GetEnvironmentBaseModel(const EnvironmentBaseInfo& envBaseInfo) {
    // The index operator would insert an empty entry for an unknown base and so raise
    // CombinedModelCount; find leaves the map alone.
    auto it = _combined._combinedEnvBaseModels.find(envBaseInfo);
    return it == _combined._combinedEnvBaseModels.end() ? nullptr : it->second.get();
}

std::array<engine::Transform*, 3> AssetManager::GetEnvironmentBasePrefabs(const EnvironmentBaseInfo& envBaseInfo,
                                                                          const GroundAssetGroup& groundAssets) {
    // For Tracks3Gates the result is none, the TracksGates template, none, so callers must check
    // each element. An unlisted base gives none three times.
    for (const BaseRow& row : BaseTable)
        if (row.Base == envBaseInfo)
            return {PartOf(groundAssets, row.Left), PartOf(groundAssets, row.Middle), PartOf(groundAssets, row.Right)};
    return {nullptr, nullptr, nullptr};
}

std::array<engine::Transform*, 3> AssetManager::GetEnvironmentBasePrefabs(const EnvironmentBaseInfo& envBaseInfo) {
    ThemeManager* manager = ThemeManager::Instance();
    // The theme is asked on each call, so unlike the merged models the answer follows a theme
    // change.
    if (!manager || !manager->GetTheme()) return {nullptr, nullptr, nullptr};
    return GetEnvironmentBasePrefabs(envBaseInfo, manager->GetTheme()->GroundAssets());
}
