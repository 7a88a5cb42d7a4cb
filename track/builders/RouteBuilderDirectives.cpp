// Build directives, transition sections and the connections between builders.
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "track/builders/IConstrainingRouteBuilder.h"
#include "track/builders/RouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/Route.h"
#include "track/sections/RouteSection.h"

#include <algorithm>

using Tessal::Common::Extensions::StringExtensions;

namespace {

std::string RouteName(const Route* route) {
    return route ? route->name() : std::string();
}

} // namespace

std::string BuildDirective::ToString() const {
    return StringExtensions::Format("BuildDirective at: {0} isStrict: {1} spawn: {2} build: {3} section: {4}",
                                    GamePositionZ, IsApplicablePositionStrict, SectionSpawnMode, ChunkBuildMode,
                                    Section ? Section->name() : std::string("null"));
}

// ---- directives

void RouteBuilder::ProcessBuildDirectives(int32_t edge) {
    if (_buildDirectives.empty()) return;
    const BuildDirective directive = _buildDirectives.front();
    if (edge < directive.GamePositionZ) return;
    _buildDirectives.erase(_buildDirectives.begin());
    const bool exact = edge == directive.GamePositionZ && directive.GamePositionZ % RouteChunk::MinChunkLength == 0;
    if (exact || (edge > directive.GamePositionZ && !directive.IsApplicablePositionStrict)) {
        SetBuildMode(directive.SectionSpawnMode, directive.ChunkBuildMode);
        if (RouteSection* section = directive.Section.get()) AddSection(section);
        return;
    }
    SDebug::LogErrorFormat(_route.get(), "{0} Failed to process build directive at {1} [{2}]. Discarding...",
                           RouteName(_route.get()), edge, directive.ToString());
}

void RouteBuilder::EnqueueBuildDirective(int32_t gamePositionZ, SectionSpawnMode sectionSpawnMode,
                                         ChunkBuildMode chunkBuildMode, bool isApplicablePositionStrict,
                                         RouteSection* section) {
    BuildDirective directive{gamePositionZ, isApplicablePositionStrict, section, sectionSpawnMode, chunkBuildMode};
    if (!_buildDirectives.empty() && gamePositionZ < _buildDirectives.back().GamePositionZ)
        SDebug::LogErrorFormat(_route.get(), "{0} enqueuing a build directive [{2}] before a pending one [{1}]",
                               RouteName(_route.get()), _buildDirectives.back().ToString(), directive.ToString());
    if (isApplicablePositionStrict && gamePositionZ % RouteChunk::MinChunkLength != 0)
        SDebug::LogErrorFormat(_route.get(),
                               "{0} enqueuing a build directive with position not multiple of MIN_CHUNK_LENGTH ({1}) - "
                               "[{2}] ",
                               RouteName(_route.get()), RouteChunk::MinChunkLength, directive.ToString());
    const RouteSection* newest = LastSection();
    if (newest && static_cast<float>(gamePositionZ) < GetSectionMinEndGamePosition(newest)) {
        if (isApplicablePositionStrict) {
            if (!RollBackUnbuiltSections(gamePositionZ)) {
                const RouteSection* kept = LastSection();
                SDebug::LogErrorFormat(_route.get(),
                                       "[{0}] Cancel enqueuing a strict build directive before end ({1}) of section "
                                       "{2} - [{3}] ",
                                       RouteName(_route.get()), GetSectionMinEndGamePosition(kept),
                                       kept ? kept->name() : std::string(), directive.ToString());
                return;
            }
        } else if (gamePositionZ < SpawnedLeadingEdgeGamePositionZ()) {
            SDebug::LogErrorFormat(
                _route.get(), "[{0}] enqueuing a build directive before end ({1}) of section {2} - [{3}]",
                RouteName(_route.get()), GetSectionMinEndGamePosition(newest), newest->name(), directive.ToString());
        }
    }
    _buildDirectives.push_back(directive);
}

bool RouteBuilder::RollBackUnbuiltSections(int32_t gamePositionZ) {
    const auto z = static_cast<float>(gamePositionZ);
    while (RouteSection* newest = LastSection()) {
        if (z >= GetSectionMinEndGamePosition(newest)) break;
        // A section without spawned chunks counts as unbuilt.
        const RouteChunk* first = newest->GetSpawnedChunk(0);
        if (first && first->IsBuilt()) break;
        const std::vector<engine::Ref<RouteChunk>> spawned = newest->SpawnedChunks();
        for (auto it = spawned.rbegin(); it != spawned.rend(); ++it) {
            RouteChunk* chunk = it->get();
            if (!chunk) continue;
            _length -= chunk->BlockCount() * RouteChunk::BlockLength;
            DespawnRouteChunk(chunk, true);
        }
        _sections.pop_back();
        ReturnSection(newest);
    }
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
    const auto mine = static_cast<int32_t>(_routeHeight);
    const auto theirs = static_cast<int32_t>(other->_routeHeight);
    if (theirs > mine) {
        _buildersAbove.push_back(other);
        other->_buildersBelow.push_back(this);
    } else if (theirs < mine) {
        _buildersBelow.push_back(other);
        other->_buildersAbove.push_back(this);
    } else if (_builderForward) {
        SDebug::LogError("RouteBuilder: - attempting to connect forward builder " + other->name() +
                             " but already have connected " + _builderForward->name(),
                         this);
    } else {
        _builderForward = other;
    }
    ConnectionsChanged();
    other->ConnectionsChanged();
}

void RouteBuilder::DisconnectBuilder(RouteBuilder* other) {
    if (!other) return;
    auto drop = [](std::vector<RouteBuilder*>& list, RouteBuilder* builder) {
        auto it = std::find(list.begin(), list.end(), builder);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    };
    if (drop(_buildersAbove, other))
        drop(other->_buildersBelow, this);
    else if (drop(_buildersBelow, other))
        drop(other->_buildersAbove, this);
    else if (_builderForward == other)
        _builderForward = nullptr;
    ConnectionsChanged();
    other->ConnectionsChanged();
}

void RouteBuilder::ConnectionsChanged() {
    CollectConstrainingBuilders();
}

void RouteBuilder::CollectConstrainingBuilders() {
    _constrainingBuilders.clear();
    const RouteType type = _route ? _route->Type() : RouteType::None;
    auto consider = [&](RouteBuilder* builder) {
        auto* constraining = dynamic_cast<IConstrainingRouteBuilder*>(builder);
        if (!constraining) return;
        const std::vector<RouteType>& types = constraining->ConstrainedRouteTypes();
        if (std::find(types.begin(), types.end(), type) != types.end()) _constrainingBuilders.push_back(constraining);
    };
    for (RouteBuilder* builder : _buildersAbove)
        consider(builder);
    for (RouteBuilder* builder : _buildersBelow)
        consider(builder);
    if (_builderForward) consider(_builderForward);
}

bool RouteBuilder::IsPositionWithinConnectedBuilder(const engine::Vector3& position) const {
    auto contains = [&](const RouteBuilder* builder) { return builder->Bounds().Contains(position); };
    return std::any_of(_buildersAbove.begin(), _buildersAbove.end(), contains) ||
           std::any_of(_buildersBelow.begin(), _buildersBelow.end(), contains);
}

IConstrainingRouteBuilder* RouteBuilder::GetConstrainingBuilderAt(float gamePositionZ) const {
    for (IConstrainingRouteBuilder* builder : _constrainingBuilders)
        if (static_cast<float>(builder->ConstraintStartZ()) <= gamePositionZ &&
            gamePositionZ <= static_cast<float>(builder->ConstraintEndZ()))
            return builder;
    return nullptr;
}

IConstrainingRouteBuilder* RouteBuilder::GetBuilderConstrainingStartAt(int32_t startPositionZ) const {
    for (IConstrainingRouteBuilder* builder : _constrainingBuilders)
        if (builder->IsConstrainingStartAt(startPositionZ)) return builder;
    return nullptr;
}

bool RouteBuilder::IsConstraintBlockingSpawningAt(int32_t edge) const {
    for (IConstrainingRouteBuilder* constraining : _constrainingBuilders) {
        const auto* builder = dynamic_cast<const RouteBuilder*>(constraining);
        if (!builder || builder->IsDone()) continue;
        if (constraining->ConstraintEndZ() == edge || builder->Length() < builder->DistanceVisibleFromEntry())
            return true;
    }
    return false;
}
