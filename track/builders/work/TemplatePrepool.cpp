#include "track/builders/work/TemplatePrepool.h"

#include "engine/scene/GameObject.h"
#include "foundation/random/pools/Stowage.h"
#include "game/run/Game.h"
#include "track/GamePositionRoot.h"
#include "track/TrackObject.h"
#include "track/builders/work/ChunkSelection.h"
#include "track/chunks/RouteChunk.h"
#include "track/coins/CoinCurve.h"
#include "track/coins/CoinManager.h"
#include "track/environment/Environment.h"
#include "track/meshes/AssetManager.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/placeholders/PlaceholderNeeds.h"
#include "track/placeholders/RandomizerOnlineSettings.h"
#include "track/routes/Route.h"
#include "track/routes/RouteManager.h"
#include "track/sections/RouteSection.h"
#include "track/selectors/Selector.h"
#include "track/themes/LogicAssetsManager.h"

#include <algorithm>
#include <unordered_map>

using VARNOK::Components::Utilities::Stowage;

namespace {

// What laying a set of sections needs pooled and reserved. Working it out walks every
// template's tree, which stays as it is while the templates live: each run's new main
// route lays the same set and takes the figures worked out for the first.
struct LayableNeeds {
    struct Pooling {
        engine::Ref<engine::Transform> prefab;
        int32_t amount = 0;
        bool spares = false;
    };
    std::vector<engine::Ref<RouteSection>> sections;
    std::vector<engine::Ref<RouteChunk>> chunks;
    // In the order the walk met them, as spares count beyond the preload set so far.
    std::vector<Pooling> pooling;
    int32_t liveSections = 1;
    SelectionLists::Sizes selectionSizes;
    size_t selectionSets = 0;
    int32_t walkDepth = 0;
    size_t walkCount = 0;
    int32_t longestBlocks = 0;
    int32_t spots = 0;
    // A chunk's coin curves, counted at the run's top speed when the pools are sized.
    struct CurveChunk {
        std::vector<engine::Ref<CoinCurve>> curves;
        int32_t length = 0;
    };
    std::vector<CurveChunk> curveChunks;
    // The blocks of a chunk that its markers give an environment type with logic: at
    // most one logic piece each.
    struct LogicChunk {
        EnvironmentType type = EnvironmentType::None;
        int32_t blocks = 0;
        int32_t length = 0;
    };
    std::vector<LogicChunk> logicChunks;

    // For these templates (a template made later at the same address is another one:
    // its reference reads empty).
    bool IsFor(const std::vector<RouteSection*>& s, const std::vector<RouteChunk*>& c) const {
        return std::equal(sections.begin(), sections.end(), s.begin(), s.end(),
                          [](const engine::Ref<RouteSection>& a, const RouteSection* b) { return a.get() == b; }) &&
               std::equal(chunks.begin(), chunks.end(), c.begin(), c.end(),
                          [](const engine::Ref<RouteChunk>& a, const RouteChunk* b) { return a.get() == b; });
    }
    bool Outlived() const {
        return std::any_of(pooling.begin(), pooling.end(), [](const Pooling& p) { return !p.prefab.get(); });
    }
};

constexpr int32_t BeyondSpan = 3;

// How many things `count` to a chunk of `length` fit in the span, rounded up.
int32_t InSpan(int32_t count, int32_t length, int32_t span) {
    return static_cast<int32_t>((int64_t{count} * span + length - 1) / std::max(length, 1));
}

// The logic templates of an environment type, none for a type without logic.
const EnvironmentSequentialSegments* LogicSegments(const LogicAssetsManager& logic, EnvironmentType type) {
    switch (type) {
    case EnvironmentType::Tube:
        return &logic.environment.tube;
    case EnvironmentType::Pillars:
        return &logic.environment.pillars;
    case EnvironmentType::Station:
        return &logic.environment.station;
    default:
        return nullptr;
    }
}

// The room for the selection lists and the activation walks of a chunk and of what
// its placeholders fill, made before the first selection. A selection level or an
// activation walk nests in another only within one template's tree or for a filled
// template below it, so there are never more levels than the deepest nesting in one
// template times the templates that can be stacked, plus the chunk's own two
// selection levels (its selectors and those of its environment).
void WorkOutSelectionAndActivationLists(const std::vector<RouteChunk*>& chunks, LayableNeeds& needs) {
    SelectionLists::Sizes sizes;
    std::vector<Selector*> selectors;
    std::vector<TrackObject*> trackObjects;
    int32_t deepestTrackObjects = 0;
    struct Counts {
        size_t selectors = 0;
        size_t trackObjects = 0;
    };
    // What one template holds, noting the most objects a selector picks from and the
    // deepest track object below others.
    auto countsIn = [&](const engine::Transform& root) {
        root.gameObject()->GetComponentsInChildren(selectors, true);
        for (const Selector* selector : selectors)
            sizes.objects =
                std::max(sizes.objects, static_cast<size_t>(std::max(selector->transform()->childCount(), 2)));
        root.gameObject()->GetComponentsInChildren(trackObjects, true);
        for (TrackObject* trackObject : trackObjects) {
            int32_t depth = 0;
            for (const engine::Transform* t = trackObject->transform(); t; t = t == &root ? nullptr : t->parent())
                if (t->gameObject()->GetComponent<TrackObject>()) ++depth;
            deepestTrackObjects = std::max(deepestTrackObjects, depth);
        }
        const Counts counts{selectors.size(), trackObjects.size()};
        selectors.clear();
        trackObjects.clear();
        sizes.selectors = std::max(sizes.selectors, counts.selectors);
        return counts;
    };
    std::unordered_map<const engine::Transform*, Counts> perTemplate;
    size_t nestingTemplates = 0;
    size_t mostTrackObjects = 0;
    // The logic pieces an environment type lays: each block a marker gives it may hold one.
    LogicAssetsManager* logic = LogicAssetsManager::IsInstantiated() ? LogicAssetsManager::Instance() : nullptr;
    std::vector<Environment*> markers;
    for (RouteChunk* chunk : chunks) {
        Counts total = countsIn(*chunk->transform());
        TemplateNeeds needs;
        AddPlaceholderNeeds(*chunk->transform(), 1, needs);
        size_t environmentSelectors = 0;
        chunk->gameObject()->GetComponentsInChildren(markers, true);
        for (const Environment* marker : markers) {
            const EnvironmentSequentialSegments* segments =
                logic ? LogicSegments(*logic, marker->GetEnvironmentKind().Type()) : nullptr;
            if (!segments) continue;
            const auto blocks = static_cast<size_t>(marker->BlockCount());
            Counts most;
            for (const engine::Ref<engine::Transform>* piece : {&segments->Start, &segments->Mid, &segments->End})
                if (engine::Transform* t = piece->get()) {
                    const Counts counts = countsIn(*t);
                    most.selectors = std::max(most.selectors, counts.selectors);
                    most.trackObjects = std::max(most.trackObjects, counts.trackObjects);
                    AddPlaceholderNeeds(*t, marker->BlockCount(), needs);
                }
            environmentSelectors += most.selectors * blocks;
            total.selectors += most.selectors * blocks;
            total.trackObjects += most.trackObjects * blocks;
        }
        markers.clear();
        sizes.selectors = std::max(sizes.selectors, environmentSelectors);
        for (const auto& [prefab, count] : needs) {
            auto [it, added] = perTemplate.try_emplace(prefab);
            if (added) {
                it->second = countsIn(*prefab);
                if (it->second.selectors > 0 || it->second.trackObjects > 0) ++nestingTemplates;
            }
            total.selectors += it->second.selectors * static_cast<size_t>(count);
            total.trackObjects += it->second.trackObjects * static_cast<size_t>(count);
        }
        sizes.processed = std::max(sizes.processed, total.selectors);
        mostTrackObjects = std::max(mostTrackObjects, total.trackObjects);
    }
    needs.selectionSizes = sizes;
    needs.selectionSets = 3 + nestingTemplates;
    needs.walkDepth = deepestTrackObjects * static_cast<int32_t>(1 + nestingTemplates);
    needs.walkCount = mostTrackObjects;
}

LayableNeeds WorkOutLayableNeeds(const std::vector<RouteSection*>& sections, const std::vector<RouteChunk*>& chunks,
                                 int32_t span) {
    LayableNeeds needs;
    needs.sections.assign(sections.begin(), sections.end());
    needs.chunks.assign(chunks.begin(), chunks.end());
    auto prepool = [&](engine::Transform* prefab, int32_t amount, bool spares = false) {
        if (prefab) needs.pooling.push_back({prefab, amount, spares});
    };
    int32_t shortestOfAll = 0;
    for (RouteSection* section : sections) {
        int32_t shortest = 0;
        for (auto* list : {&section->StartChunks(), &section->MidChunks(), &section->EndChunks()})
            for (const auto& slot : list->PrefabIterator())
                if (const RouteChunk* chunk = slot->Prefab.get())
                    shortest = shortest ? std::min(shortest, chunk->Length()) : chunk->Length();
        prepool(section->transform(), shortest ? InSpan(1, shortest, span) + BeyondSpan : 1);
        if (shortest) shortestOfAll = shortestOfAll ? std::min(shortestOfAll, shortest) : shortest;
    }
    // Live sections are never more than live chunks: each holds one at least.
    needs.liveSections = shortestOfAll ? InSpan(1, shortestOfAll, span) + BeyondSpan : 1;
    // A filled template (and a pickup spot): the densest chunk kind packed into the
    // span, and the most any one chunk holds for each chunk beyond it.
    struct Need {
        int32_t inSpan = 0;
        int32_t perChunk = 0;
    };
    std::unordered_map<engine::Transform*, Need> filled;
    Need spots;
    std::vector<PickupSpawnPoint*> chunkSpots;
    std::vector<RandomizerOnlineSettings*> billboards;
    for (RouteChunk* chunk : chunks) {
        // A billboard draws its share from the run's random source as its chunk is
        // made: such a chunk keeps its preload and gets spares, whose billboards draw
        // when first handed out, so that a seeded run draws what it always drew.
        chunk->gameObject()->GetComponentsInChildren(billboards, true);
        prepool(chunk->transform(), InSpan(1, chunk->Length(), span) + BeyondSpan, !billboards.empty());
        billboards.clear();
        chunk->gameObject()->GetComponentsInChildren(chunkSpots, true);
        const auto spotCount = static_cast<int32_t>(chunkSpots.size());
        chunkSpots.clear();
        spots.inSpan = std::max(spots.inSpan, InSpan(spotCount, chunk->Length(), span));
        spots.perChunk = std::max(spots.perChunk, spotCount);
        TemplateNeeds placeholderNeeds;
        AddPlaceholderNeeds(*chunk->transform(), 1, placeholderNeeds);
        for (const auto& [prefab, count] : placeholderNeeds) {
            Need& need = filled[prefab];
            need.inSpan = std::max(need.inSpan, InSpan(count, chunk->Length(), span));
            need.perChunk = std::max(need.perChunk, count);
        }
    }
    for (const auto& [prefab, need] : filled)
        prepool(prefab, need.inSpan + BeyondSpan * need.perChunk);
    std::vector<CoinCurve*> curves;
    std::vector<Environment*> markers;
    for (RouteChunk* chunk : chunks) {
        chunk->gameObject()->GetComponentsInChildren(curves, true);
        if (!curves.empty()) needs.curveChunks.push_back({{curves.begin(), curves.end()}, chunk->Length()});
        curves.clear();
        chunk->gameObject()->GetComponentsInChildren(markers, true);
        for (const Environment* marker : markers)
            needs.logicChunks.push_back({marker->GetEnvironmentKind().Type(), marker->BlockCount(), chunk->Length()});
        markers.clear();
    }
    WorkOutSelectionAndActivationLists(chunks, needs);
    for (const RouteChunk* chunk : chunks)
        if (chunk->GenerateEnvironment() || chunk->GenerateEnvironmentBase())
            needs.longestBlocks = std::max(needs.longestBlocks, chunk->BlockCount());
    needs.spots = spots.inSpan + BeyondSpan * spots.perChunk;
    return needs;
}

std::vector<LayableNeeds>& KnownLayableNeeds() {
    static std::vector<LayableNeeds> known;
    return known;
}

// The figures for these templates, worked out the first time they are asked for.
const LayableNeeds& NeedsFor(const std::vector<RouteSection*>& sections, const std::vector<RouteChunk*>& chunks,
                             int32_t span) {
    std::vector<LayableNeeds>& known = KnownLayableNeeds();
    // Figures of templates since destroyed go (and with them any of their references).
    std::erase_if(known, [](const LayableNeeds& n) { return n.Outlived(); });
    auto found =
        std::find_if(known.begin(), known.end(), [&](const LayableNeeds& n) { return n.IsFor(sections, chunks); });
    if (found == known.end()) {
        known.push_back(WorkOutLayableNeeds(sections, chunks, span));
        found = std::prev(known.end());
    }
    return *found;
}

// Spares are the rest beyond the preload, handed out only when a pool without
// them would have made one.
void SizePools(const LayableNeeds& needs) {
    for (const LayableNeeds::Pooling& pooling : needs.pooling)
        if (VARNOK::Components::Utilities::PrefabPool* pool = Stowage::GetPrefabPool(pooling.prefab.get())) {
            if (pooling.spares)
                pool->spareAmount = std::max(pool->spareAmount, pooling.amount - pool->preloadAmount);
            else
                pool->preloadAmount = std::max(pool->preloadAmount, pooling.amount);
        }
}

void ReserveLiveRoom(const LayableNeeds& needs, const TemplatePrepool::Targets& targets) {
    targets.liveSections.reserve(static_cast<size_t>(needs.liveSections));
    if (Route* route = targets.route)
        route->transform()->ReserveChildren(route->transform()->childCount() + needs.liveSections);
    if (GamePositionRoot::IsInstantiated()) GamePositionRoot::Instance()->ReserveOffsetTransforms(needs.liveSections);
    targets.selection.Prepare(needs.selectionSets, needs.selectionSizes);
    TrackObject::ReserveActivationWalks(needs.walkDepth, needs.walkCount);
}

// A ground base: as many as its blocks fit end to end into the span, and into
// each chunk beyond it; which one a block gets is known only as it is built.
void PrepoolGroundBases(const LayableNeeds& needs, int32_t span) {
    if (needs.longestBlocks <= 0 || !AssetManager::IsInstantiated()) return;
    for (const AssetManager::BaseRow& row : AssetManager::BaseTable) {
        const int32_t blocks = std::max(row.Base.LengthInBlocks, 1);
        engine::Transform* model = AssetManager::Instance()->GetEnvironmentBaseModel(row.Base);
        if (!model) continue;
        if (VARNOK::Components::Utilities::PrefabPool* pool = Stowage::GetPrefabPool(model))
            pool->preloadAmount =
                std::max(pool->preloadAmount, InSpan(1, blocks * RouteChunk::BlockLength, span) +
                                                  BeyondSpan * ((needs.longestBlocks + blocks - 1) / blocks));
    }
}

// A template and what its placeholders hold, `amount` of each.
void PrepoolWithNeeds(engine::Transform* prefab, int32_t amount) {
    if (!prefab || amount <= 0) return;
    if (VARNOK::Components::Utilities::PrefabPool* pool = Stowage::GetPrefabPool(prefab))
        pool->preloadAmount = std::max(pool->preloadAmount, amount);
    TemplateNeeds held;
    AddPlaceholderNeeds(*prefab, amount, held);
    for (const auto& [template_, count] : held)
        if (VARNOK::Components::Utilities::PrefabPool* pool = Stowage::GetPrefabPool(template_))
            pool->preloadAmount = std::max(pool->preloadAmount, count);
}

// The coins that curves ask of the coin manager: the densest chunk of curves packed
// into the span, and the most one chunk holds for each chunk beyond it.
void PrepoolCurveCoins(const LayableNeeds& needs, int32_t span) {
    if (needs.curveChunks.empty() || !CoinManager::IsInstantiated()) return;
    engine::GameObject* coin = CoinManager::Instance()->_coinPrefab.get();
    if (!coin) return;
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    const float top = game ? game->speed.max : CoinCurve::ReferenceSpeed;
    int32_t inSpan = 0, perChunk = 0;
    for (const LayableNeeds::CurveChunk& chunk : needs.curveChunks) {
        int32_t count = 0;
        for (const engine::Ref<CoinCurve>& curve : chunk.curves)
            if (CoinCurve* c = curve.get()) count += c->NumberOfCoins(top);
        inSpan = std::max(inSpan, InSpan(count, chunk.length, span));
        perChunk = std::max(perChunk, count);
    }
    PrepoolWithNeeds(coin->transform(), inSpan + BeyondSpan * perChunk);
}

// The environment pieces' logic that the chunks' markers lay, with what it holds.
void PrepoolEnvironmentLogic(const LayableNeeds& needs, int32_t span) {
    if (needs.logicChunks.empty() || !LogicAssetsManager::IsInstantiated()) return;
    const LogicAssetsManager* logic = LogicAssetsManager::Instance();
    for (EnvironmentType type : {EnvironmentType::Tube, EnvironmentType::Pillars, EnvironmentType::Station}) {
        const EnvironmentSequentialSegments* segments = LogicSegments(*logic, type);
        int32_t inSpan = 0, perChunk = 0;
        for (const LayableNeeds::LogicChunk& chunk : needs.logicChunks)
            if (chunk.type == type) {
                inSpan = std::max(inSpan, InSpan(chunk.blocks, chunk.length, span));
                perChunk = std::max(perChunk, chunk.blocks);
            }
        const int32_t amount = inSpan + BeyondSpan * perChunk;
        std::vector<engine::Transform*> pieces;
        for (const engine::Ref<engine::Transform>* piece : {&segments->Start, &segments->Mid, &segments->End})
            if (engine::Transform* t = piece->get(); t && std::find(pieces.begin(), pieces.end(), t) == pieces.end())
                pieces.push_back(t);
        for (engine::Transform* piece : pieces)
            PrepoolWithNeeds(piece, amount);
    }
}

} // namespace

std::vector<RouteChunk*> TemplatePrepool::ChunksOf(const std::vector<RouteSection*>& sections) {
    std::vector<RouteChunk*> chunks;
    for (RouteSection* section : sections)
        for (auto* list : {&section->StartChunks(), &section->MidChunks(), &section->EndChunks()})
            for (const auto& slot : list->PrefabIterator())
                if (RouteChunk* chunk = slot->Prefab.get();
                    chunk && std::find(chunks.begin(), chunks.end(), chunk) == chunks.end())
                    chunks.push_back(chunk);
    return chunks;
}

// Between the oldest live chunk and the newest lie less than the span; besides those
// come the two end chunks and one whose despawn the worker has not finished yet.
void TemplatePrepool::Prepool(const std::vector<RouteSection*>& sections, const Targets& targets) {
    const std::vector<RouteChunk*> chunks = ChunksOf(sections);
    const LayableNeeds& needs = NeedsFor(sections, chunks, targets.span);
    SizePools(needs);
    ReserveLiveRoom(needs, targets);
    PrepoolGroundBases(needs, targets.span);
    PrepoolCurveCoins(needs, targets.span);
    PrepoolEnvironmentLogic(needs, targets.span);
    if (PickupManager::IsInstantiated()) PickupManager::Instance()->PrepoolPickups(needs.spots);
    if (RouteManager* manager = targets.routeManager) manager->ReserveSpawnPoints(needs.spots);
    Stowage::TriggerPoolBalancing(targets.balancer);
}
