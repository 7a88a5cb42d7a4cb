// Build directives, transition sections and the connections between builders, forwarded to
// the builder's parts.
#include "foundation/logging/SDebug.h"
#include "track/builders/IConstrainingRouteBuilder.h"
#include "track/builders/RouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/Route.h"
#include "track/sections/RouteSection.h"

#include <algorithm>

// ---- directives

void RouteBuilder::ProcessBuildDirectives(int32_t edge) {
    m_directives.Process(edge);
}

void RouteBuilder::EnqueueBuildDirective(int32_t gamePositionZ, SectionSpawnMode sectionSpawnMode,
                                         ChunkBuildMode chunkBuildMode, bool isApplicablePositionStrict,
                                         RouteSection* section) {
    // The braces fill BuildDirective by position, so this order must follow its fields and not the
    // parameter list. A null section is allowed: the directive then only switches the two modes.
    m_directives.Enqueue({gamePositionZ, isApplicablePositionStrict, section, sectionSpawnMode, chunkBuildMode});
}

// Reached through the queue's Host interface. The modes are set first, so the section is added
// under the directive's own modes.
void RouteBuilder::ApplyBuildDirective(const BuildDirective& directive) {
    SetBuildMode(directive.SectionSpawnMode, directive.ChunkBuildMode);
    if (RouteSection* section = directive.Section.get()) AddSection(section);
}

// Removes sections from the newest backwards until one ends at or before the position or has its
// first chunk built. Returns whether the position is now free. With unbuilt sections ending at
// 1620, 1980 and 2160, a call for 1800 drops the last two and returns true; had the one ending at
// 1980 been started, it would stay and the result would be false.
bool RouteBuilder::RollBackUnbuiltSections(int32_t gamePositionZ) {
    const auto z = static_cast<float>(gamePositionZ);
    while (RouteSection* newest = LastSection()) {
        if (z >= GetSectionMinEndGamePosition(newest)) break;
        // A section without spawned chunks counts as unbuilt.
        const RouteChunk* first = newest->GetSpawnedChunk(0);
        if (first && first->IsBuilt()) break;
        // The copy keeps the iteration valid should despawning alter the section's own list.
        const std::vector<engine::Ref<RouteChunk>> spawned = newest->SpawnedChunks();
        for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
            RouteChunk* chunk = it->get();
            if (!chunk) continue;
            // Read before the despawn, after which the instance may go back to the pool.
            _length -= chunk->BlockCount() * RouteChunk::BlockLength;
            DespawnRouteChunk(chunk, true);
        }
        // The loop moves on to the section before only because this entry goes.
        _sections.pop_back();
        ReturnSection(newest);
    }
    // The old current section may be among those just returned. Null when none survived.
    _currentSection = LastSection();
    const RouteSection* kept = LastSection();
    return !kept || z >= GetSectionMinEndGamePosition(kept);
}

void RouteBuilder::EnqueueStartSection(RouteType fromRouteType, int32_t positionZ) {
    EnqueueBuildDirective(positionZ, SectionSpawnMode::All, ChunkBuildMode::Normal, true,
                          GetStartSectionPrefab(fromRouteType));
}

// ---- transition sections

bool RouteBuilder::AddTransitionSectionTo(RouteType routeType, RouteSection*& section) {
    // Stays null on both failure returns; on success it holds the laid instance, not the prefab.
    section = nullptr;
    if (!ReadyToAddSection()) {
        const RouteSection* current = _currentSection.get();
        SDebug::LogErrorFormat(
            _route.get(), "Attempted to add transition section to {0} even though, current section {1} is not Done",
            routeType, current ? current->name() : std::string());
    }
    if (routeType == RouteType::None) {
        SDebug::LogErrorFormat(_route.get(), "Invalid transition route specified: {0}", routeType);
        return false;
    }
    // The end list itself, not the tutorial's stand-in of the default route.
    RouteSection* prefab = RouteBuilder::GetTransitionSectionPrefab(_endSectionPrefabs, routeType);
    if (!prefab) {
        SDebug::LogErrorFormat(_route.get(), "Couldn't not find transition section to route: {0}", routeType);
        return false;
    }
    AddSection(prefab);
    section = _currentSection.get();
    // Lays the whole section within this call instead of one chunk per frame.
    while (RouteSection* current = _currentSection.get()) {
        if (current->IsDone()) break;
        const int32_t before = _spawnedChunkCount;
        SpawnNextChunk(current);
        if (_spawnedChunkCount == before) break; // nothing more can be laid
    }
    return true;
}

// ---- connections

void RouteBuilder::ConnectBuilder(RouteBuilder* other) {
    if (!other || other == this) return;
    if (!m_connections.Connect(this, static_cast<int32_t>(_routeHeight), other,
                               static_cast<int32_t>(other->_routeHeight), other->m_connections))
        SDebug::LogError("RouteBuilder: - attempting to connect forward builder " + other->name() +
                             " but already have connected " + BuilderForward()->name(),
                         this);
    // Both sides refresh their derived constraining lists, since one call changes the connections
    // of both.
    ConnectionsChanged();
    other->ConnectionsChanged();
}

void RouteBuilder::DisconnectBuilder(RouteBuilder* other) {
    if (!other) return;
    m_connections.Disconnect(this, other, other->m_connections);
    ConnectionsChanged();
    other->ConnectionsChanged();
}

// An override has to call this version too, or the constraining list goes stale.
void RouteBuilder::ConnectionsChanged() {
    CollectConstrainingBuilders();
}

void RouteBuilder::CollectConstrainingBuilders() {
    // The cast gives null for builders that don't implement the interface.
    m_connections.CollectConstraining(_route ? _route->Type() : RouteType::None, [](RouteBuilder* builder) {
        return dynamic_cast<IConstrainingRouteBuilder*>(builder);
    });
}

bool RouteBuilder::IsPositionWithinConnectedBuilder(const engine::Vector3& position) const {
    // Only builders above and below are tested, not those at the sides or ahead.
    auto contains = [&](const RouteBuilder* builder) { return builder->Bounds().Contains(position); };
    return std::any_of(BuildersAbove().begin(), BuildersAbove().end(), contains) ||
           std::any_of(BuildersBelow().begin(), BuildersBelow().end(), contains);
}

IConstrainingRouteBuilder* RouteBuilder::GetConstrainingBuilderAt(float gamePositionZ) const {
    return m_connections.ConstrainingAt(gamePositionZ);
}

IConstrainingRouteBuilder* RouteBuilder::GetBuilderConstrainingStartAt(int32_t startPositionZ) const {
    return m_connections.ConstrainingStartAt(startPositionZ);
}

bool RouteBuilder::IsConstraintBlockingSpawningAt(int32_t edge) const {
    for (IConstrainingRouteBuilder* constraining : ConstrainingBuilders()) {
        const auto* builder = dynamic_cast<const RouteBuilder*>(constraining);
        // A finished builder grows no further, so a short one would otherwise block spawning for
        // good.
        if (!builder || builder->IsDone()) continue;
        // With the default visible distance of 1080, an unfinished builder of length 900 blocks
        // every edge; at 1080 or more it blocks only the edge equal to its constraint end.
        if (constraining->ConstraintEndZ() == edge || builder->Length() < builder->DistanceVisibleFromEntry())
            return true;
    }
    return false;
}
