/*
 * Lays one route along z in two steps: sections and their chunks are spawned ahead of the runner,
 * then the chunks are built in order, with an environment kind and track objects. UpdateBuilder
 * drives this each frame and clears what has been passed. _length marks the spawned edge and
 * m_builtLeadingEdgeZ the built one, which trails it. The laying stage decides whether the next
 * section comes from the start, middle or end list. Initialize must run before the first update,
 * and Destruct breaks the connections and returns chunks and sections.
 */
#include "track/builders/RouteBuilder.h"

#include "engine/scene/GameObject.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "game/hooks/FloatingOrigin.h"
#include "track/builders/IConstrainingRouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/environment/EnvironmentInfo.h"
#include "track/routes/CharacterChunks.h"
#include "track/routes/DefaultRoute.h"
#include "track/routes/Route.h"
#include "track/routes/RouteManager.h"
#include "track/sections/RouteSection.h"
#include "track/sections/RouteSectionGroup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

using engine::Vector3;
using VARNOK::Common::Exceptions::SwitchDefaultException;
using VARNOK::Components::Utilities::Stowage;

namespace {

// A pooled instance of the template, by its component; none when the instance lacks
// it, which is said on the route with `failure` and given back to the pool.
template <class T>
T* SpawnInstance(T& prefab, const Route* route, std::string_view failure) {
    engine::Transform* instance = Stowage::Spawn(prefab.transform());
    T* part = instance ? instance->gameObject()->template GetComponent<T>() : nullptr;
    if (!part) {
        SDebug::LogErrorFormat(route, failure, route ? route->name() : std::string(), prefab.name());
        if (instance) Stowage::Despawn(instance);
    }
    return part;
}

} // namespace

void RouteBuilder::EnvironmentKindRepeatConfig::Validate() {
    if (!EnvironmentKind.IsRepeatable())
        EnvironmentKind = EnvironmentKind::None();
    else
        EnvironmentKind = EnvironmentKind.GetValidated();
    // Rounds down to a whole multiple of 180: 500 becomes 360, and anything from 0 to 179 becomes
    // 0.
    RepeatDistance = RepeatDistance / 180 * 180;
}

// Copies the authored values and leaves the running state of a route behind. A new authored field
// has to be listed here as well, or copies will lose it.
RouteBuilder::RouteBuilder(const RouteBuilder& other)
    : engine::Behaviour(other), _routeHeight(other._routeHeight), _startSectionPrefabs(other._startSectionPrefabs),
      _midSectionGroupPrefabs(other._midSectionGroupPrefabs), _endSectionPrefabs(other._endSectionPrefabs),
      _minDistanceBetweenSectionRepeats(other._minDistanceBetweenSectionRepeats),
      _fallbackSection(other._fallbackSection) {
    _midSectionPrefabs.AssignEntriesFrom(other._midSectionPrefabs);
    m_stages.SetMidSectionsCount(other.m_stages.MidSectionsLimited(), other.m_stages.MidSectionsTarget());
}

// ---- set-up and tear-down

void RouteBuilder::Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                              ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                              VARNOK::Common::Utilities::VarnokRandom& randomGenerator) {
    _route = route;
    // Just the address is kept, so the caller's generator must outlive the laying.
    _randomGenerator = &randomGenerator;
    _routeManager = routeManager;
    // The groups' entries are copied into the pool beside those authored directly. A second call
    // would add them again.
    for (const engine::Ref<RouteSectionGroup>& group : _midSectionGroupPrefabs)
        if (const RouteSectionGroup* g = group.get())
            for (const WeightedRouteSection& entry : g->RouteSections())
                _midSectionPrefabs.Add(std::make_shared<WeightedRouteSection>(entry));
    _midSectionPrefabs.RemoveEmptyEntries();
    _sectionCountUsed = 0;
    _originGamePosition = route ? route->OriginGamePosition : Vector3::zero();
    m_environmentRanges.Reserve(kEnvironmentRangesKept);
    _secionSpawnMode = sectionSpawnMode;
    _chunkBuildMode = chunkBuildMode;
    m_bounds.Reset(_originGamePosition, m_live.All());
    // The pool asks the virtual CanSpawnSection, so the stricter or looser rules of a derived
    // builder apply to its picks too.
    _midSectionPrefabs.SetPickEvaluator([this](RouteSection* section) { return CanSpawnSection(section); });
    // Repeat state sits on the templates and not on this builder, so without the reset it would
    // carry over from earlier laying.
    for (const auto& slot : _midSectionPrefabs.PrefabIterator())
        if (RouteSection* section = slot->Prefab.get()) section->GetRepeatConfiguration().Reset();
    _lastSpawnedSection = nullptr;
    m_stages.Restart();
    PrepoolLayableTemplates();
    // The lookup may yield a section the start list does not hold (the main route's
    // tutorial section), so it is asked before the list's emptiness counts.
    if (RouteSection* first = GetSectionPrefab(RouteBuildProgress::Start, previousRouteType);
        first || StagesStocked().start) {
        // The template may be null here, when start sections exist but none fits the previous
        // route type. AddSection then lays the fallback section or stops the builder.
        AddSection(first);
    } else {
        // No start sections: the laying begins with the first state that has some.
        AdvanceSectionLayingProgress();
        if (!IsDone()) AddNextSection();
    }
    // The event belongs to the class RouteChunk and the handler captures this builder, so the
    // subscription must be cut before the builder goes away. Destruct and OnDestroy both do that.
    m_segmentSpawned = RouteChunk::OnEnvironmentSegmentSpawned.Subscribe(
        [this](const EnvironmentKind& kind, int32_t z, Route* r) { OnEnvironmentSegmentSpawned(kind, z, r); });
}

// Every section the route can lay is pooled and its room reserved before the first is
// laid, and the balancing routine fills the pools (while loading, or within its frame
// budget), so that no run frame clones one.
void RouteBuilder::PrepoolLayableTemplates() {
    std::vector<RouteSection*> sections;
    auto addSection = [&](RouteSection* section) {
        // A template may stand in several lists, or be the fallback as well. It is passed on once,
        // at its first place.
        if (section && std::find(sections.begin(), sections.end(), section) == sections.end())
            sections.push_back(section);
    };
    for (const TransitionSectionInfo& info : _startSectionPrefabs)
        addSection(info.Section.get());
    for (const auto& slot : _midSectionPrefabs.PrefabIterator())
        addSection(slot->Prefab.get());
    for (const TransitionSectionInfo& info : _endSectionPrefabs)
        addSection(info.Section.get());
    addSection(_fallbackSection.get());
    m_prepool.Prepool(sections, {_sections, _route.get(), _routeManager.get(), m_selection, this,
                                 DistanceToChunksSpawned + DistanceStartCleanupAfterCharacter});
}

// Group entries are summed separately because they join the middle pool only in Initialize. A
// total of zero is logged and does not stop the route.
void RouteBuilder::Validate(Route* route) {
    int32_t sum = _midSectionPrefabs.GetTotalWeight();
    for (const engine::Ref<RouteSectionGroup>& group : _midSectionGroupPrefabs)
        if (const RouteSectionGroup* g = group.get())
            for (const WeightedRouteSection& entry : g->RouteSections())
                sum += entry.Weight;
    if (sum <= 0)
        SDebug::LogErrorFormat(route, "{0}: Weight sum of all mid section is 0! At least one should have a weight!",
                               route ? route->name() : std::string());
}

void RouteBuilder::Destruct() {
    if (m_destructed) return;
    m_destructed = true;
    // Each loop ends because DisconnectBuilder takes the builder out of the list, which is why it
    // takes the front anew each time. An override that skips the base call would loop here
    // forever.
    while (!BuildersAbove().empty())
        DisconnectBuilder(BuildersAbove().front());
    while (!BuildersBelow().empty())
        DisconnectBuilder(BuildersBelow().front());
    if (RouteBuilder* forward = BuilderForward()) DisconnectBuilder(forward);
    // Queued despawns finish first: their chunks must go back to the pool.
    _worker.WorkUntilAllDone();
    // Chunks go before sections, since tearing down a chunk still calls its section to take the
    // chunk off.
    while (RouteChunk* chunk = m_live.NewestDroppingGone())
        DespawnRouteChunk(chunk, true);
    while (!_sections.empty()) {
        RouteSection* section = _sections.back().get();
        _sections.pop_back();
        if (section) ReturnSection(section);
    }
    _currentSection = nullptr;
    m_segmentSpawned.Disconnect();
}

void RouteBuilder::OnDestroy() {
    m_segmentSpawned.Disconnect();
}

// ---- per frame

void RouteBuilder::UpdateBuilder(float characterGamePositionZ) {
    const float z = characterGamePositionZ;
    m_stages.BeginUpdate();
    _chunksSpawnedThisUpdate.clear();
    // Read before the directives run, since they may change the mode. Chunks still waiting from
    // earlier frames are built in the old mode, those spawned in this one in the new.
    const ChunkBuildMode previousBuildMode = _chunkBuildMode;
    const int32_t edge = SpawnedLeadingEdgeGamePositionZ();
    ProcessBuildDirectives(edge);
    const RouteSection* current = _currentSection.get();
    // An unfinished start section is carried through to its end in the entry mode. The value is
    // fixed before spawning, so the chunk that completes the section is still built below.
    const bool entryOnly = _secionSpawnMode == SectionSpawnMode::OnlyEntry &&
                           m_stages.Current() == RouteBuildProgress::Start && current && !current->IsDone();
    // A constraining builder spawns at any distance from the runner, so that its neighbours learn
    // the limits early. Others wait until the spawned edge comes within DistanceToChunksSpawned.
    if ((entryOnly || _secionSpawnMode == SectionSpawnMode::All) &&
        !IsConstraintBlockingSpawningAt(SpawnedLeadingEdgeGamePositionZ()) && !IsDone() &&
        (static_cast<float>(SpawnedLeadingEdgeGamePositionZ()) < z + DistanceToChunksSpawned ||
         IsConstrainingBuilder())) {
        if (ReadyToAddSection()) AddNextSection();
        // The current section is read again because AddNextSection may have replaced it or stopped
        // the builder. One update spawns at most one chunk here, which spreads the cost of a
        // section over frames.
        if (RouteSection* section = _currentSection.get(); section && !section->IsDone() && !IsDone())
            SpawnNextChunk(section);
    }
    // Before the first build this falls back to the origin and not to the spawned edge. Otherwise
    // chunks spawned far ahead would hold off the first build until the runner came near their
    // end.
    const float builtEdge = m_builtLeadingEdgeZ.value_or(_originGamePosition.z);
    // The entry is built to its end without regard to the runner's distance, and with its track
    // objects.
    if (entryOnly) {
        BuildChunks(static_cast<float>(NoBuildLimit), ChunkBuildMode::Normal, ChunkBuildMode::Normal);
    } else if (builtEdge < z + DistanceToChunksBuildStart &&
               (previousBuildMode != ChunkBuildMode::None || _chunkBuildMode != ChunkBuildMode::None)) {
        BuildChunks(z + DistanceToChunksBuildStart, previousBuildMode, _chunkBuildMode);
    }
    DespawnPassedChunks(z);
    if (_stopped) DespawnUnbuiltChunks(false);
    RemoveEmptySections();
    m_environmentRanges.DropPassed(z);
    // Raised after the spawning and despawning of this frame, so handlers that read the spawned or
    // built edge see where the laying ended.
    if (m_stages.CompletedThisUpdate() && OnCompletedLayingSections.HasSubscribers())
        OnCompletedLayingSections.Invoke(this);
    _worker.UpdateWorker(z + DistanceToChunksReady, z - DistanceDoneCleanupAfterCharacter);
}

// ---- sections

void RouteBuilder::AddNextSection() {
    m_stages.CountNextSection();
    AddSection(GetNextSectionPrefab());
}

RouteSection* RouteBuilder::GetNextSectionPrefab() {
    // Only the first section is looked up by the previous route type. Later lookups pass None, so
    // the base lookup finds an end section only under that type.
    return GetSectionPrefab(m_stages.Current(), RouteType::None);
}

RouteSection* RouteBuilder::GetSectionPrefab(RouteBuildProgress progress, RouteType routeType) {
    switch (progress) {
    case RouteBuildProgress::Start:
        return GetTransitionSectionPrefab(_startSectionPrefabs, routeType);
    case RouteBuildProgress::Mid:
        return PickMiddleSection();
    case RouteBuildProgress::End:
        return GetTransitionSectionPrefab(_endSectionPrefabs, routeType);
    default:
        SwitchDefaultException::Throw(progress);
    }
}

RouteSection* RouteBuilder::GetTransitionSectionPrefab(const std::vector<TransitionSectionInfo>& list,
                                                       RouteType routeType) {
    // The first entry for the type wins, so a second one for the same type has no effect.
    for (const TransitionSectionInfo& info : list)
        if (info.TransitionRouteType == routeType) return info.Section.get();
    return nullptr;
}

RouteSection* RouteBuilder::PickMiddleSection() {
    RouteSection* picked = _midSectionPrefabs.PickSemiRandomlyOrderedPrefab(*_randomGenerator);
    // The fallback section is taken without asking CanSpawnSection, so the route goes on even when
    // the rules refuse every middle section.
    if (!picked) picked = _fallbackSection.get();
    _lastSpawnedSection = picked;
    // All middle templates are updated first and the picked one is notified afterwards, so this
    // spawn is recorded on top of the round's update and not altered by it.
    for (const auto& slot : _midSectionPrefabs.PrefabIterator())
        if (RouteSection* section = slot->Prefab.get()) section->GetRepeatConfiguration().UpdateRepeatConfiguration();
    if (picked)
        picked->GetRepeatConfiguration().NotifySectionSpawn(static_cast<int32_t>(_originGamePosition.z) + _length,
                                                            picked->LengthMax());
    return picked;
}

void RouteBuilder::AddSection(RouteSection* prefab) {
    if (!prefab) {
        // No entry for the route type asked for: lay the fallback section, else stop.
        SDebug::LogErrorFormat(_route.get(), "{0}: no section to add at {1} (progress {2})",
                               _route ? _route->name() : std::string(), SpawnedLeadingEdgeGamePositionZ(),
                               m_stages.Current());
        prefab = _fallbackSection.get();
        if (!prefab) {
            StopBuilding();
            return;
        }
    }
    RouteSection* section = SpawnInstance(*prefab, _route.get(), "{0}: section {1} could not be spawned");
    if (!section) {
        StopBuilding();
        return;
    }
    engine::Transform* instance = section->transform();
    // Counted only once an instance exists, so a failed spawn does not advance the spawn order
    // that CanSpawnSection tests.
    ++_sectionCountUsed;
    instance->gameObject()->SetActive(true);
    if (Route* route = _route.get()) {
        instance->SetParent(route->transform(), true);
        instance->SetAsLastSibling();
    }
    // The position is set after the parent, so the section starts at the spawned edge whatever the
    // parent's own position.
    instance->SetPosition({0, 0, SpawnedLeadingEdgeWorldPositionZ()});
    // Registered so that it moves along when the origin shifts. ReturnSection undoes this.
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->AddOffsetTransform(instance);
    // A pooled instance may carry state from its last use. It is reset before it becomes the
    // current section, whose IsDone steers the laying.
    section->Reset(this);
    _sections.emplace_back(section);
    _currentSection = section;
    const auto edge = static_cast<float>(SpawnedLeadingEdgeGamePositionZ());
    // Listeners receive the template and not the new instance.
    OnAddedSection.Invoke(_route.get(), prefab, edge);
    OnGlobalAddedSection.Invoke(_route.get(), prefab, edge);
}

bool RouteBuilder::CanSpawnSection(RouteSection* section) {
    if (!section) return false;
    const int32_t z = SpawnedLeadingEdgeGamePositionZ();
    const RouteSection::RepeatConfiguration& repeat = section->GetRepeatConfiguration();
    if (repeat.RemainingSectionsBetweenRepeat() > 0) return false;
    if (!repeat.CanSpawnAtPositionZ(z, _minDistanceBetweenSectionRepeats)) return false;
    if (_lastSpawnedSection && !repeat.CanSpawnAfter(_lastSpawnedSection.get())) return false;
    // The section must end before the next strict directive takes over. At z 1800 with a minimum
    // length of 360, a strict directive at 1980 refuses it, because that lies before 2160.
    if (m_directives.HasStrictBefore(z + section->LengthMin())) return false;
    if (z < section->ZMinimum()) return false;
    if (section->ZMaximumActive() && z > section->ZMaximum()) return false;
    if (section->MinSpawnOrder() == 0) return true;
    // The count covers the sections laid so far, the start section included. A minimum order of 2
    // asks for three laid sections, so the earliest place is the fourth.
    return _sectionCountUsed >= section->MinSpawnOrder() + 1;
}

LayingStages::Stocked RouteBuilder::StagesStocked() const {
    return {!_startSectionPrefabs.empty(), _midSectionPrefabs.Count() > 0, !_endSectionPrefabs.empty()};
}

void RouteBuilder::AdvanceSectionLayingProgress() {
    m_stages.Advance(StagesStocked());
}

// ---- chunks

void RouteBuilder::SpawnNextChunk(RouteSection* section) {
    RouteChunk* prefab = section->GetNextChunk(*this, *_randomGenerator);
    if (prefab) {
        SpawnChunkInstance(prefab, section);
    } else if (IsConstrainingBuilder()) {
        const auto* self = dynamic_cast<const IConstrainingRouteBuilder*>(this);
        // Looks for a pair that limit each other, where a builder this one constrains also
        // constrains it. That can leave no chunk that suits both, and it is logged to explain the
        // stall.
        const bool crossConstrained = std::any_of(
            self->ConstrainedBuilders().begin(), self->ConstrainedBuilders().end(), [&](const RouteBuilder* b) {
                return std::find(ConstrainingBuilders().begin(), ConstrainingBuilders().end(),
                                 dynamic_cast<const IConstrainingRouteBuilder*>(b)) != ConstrainingBuilders().end();
            });
        if (crossConstrained)
            SDebug::LogErrorFormat(_route.get(),
                                   "MaybeSpawnNextRouteChunk(): {0} No compatible chunks! Has "
                                   "cross-builder constrains? True",
                                   _route ? _route->Type() : RouteType::None);
    }
    // Tested even when no chunk came, since the section may have found itself finished while it
    // was asked for one.
    if (section->IsDone()) AdvanceSectionLayingProgress();
}

void RouteBuilder::SpawnChunkInstance(RouteChunk* prefab, RouteSection* section) {
    RouteChunk* chunk = SpawnInstance(*prefab, _route.get(), "{0}: chunk {1} could not be spawned");
    // A failed spawn leaves the length unchanged, so the next chunk takes this place and no gap
    // opens.
    if (!chunk) return;
    engine::Transform* instance = chunk->transform();
    instance->gameObject()->SetActive(true);
    instance->SetParent(section->transform(), true);
    instance->SetAsLastSibling();
    instance->SetPosition(
        FloatingOrigin::GetWorldPosition(_originGamePosition + Vector3{0, 0, static_cast<float>(_length)}));
    chunk->Initialize(this, section, prefab);
    section->AddSpawnedChunk(chunk);
    ++_spawnedChunkCount;
    m_bounds.Encapsulate(*chunk);
    // A pooled chunk may still hold links from its last use. They are cleared and set again before
    // m_live takes the chunk, while the newest one is still its predecessor.
    chunk->Next = nullptr;
    chunk->Previous = nullptr;
    if (RouteChunk* newest = LastChunk()) {
        newest->Next = chunk;
        chunk->Previous = newest;
    }
    _chunksSpawnedThisUpdate.push_back(chunk);
    m_live.Add(chunk);
    // Grows only after the chunk has been placed at the old length. From here on the spawned edge
    // is this chunk's end.
    _length += chunk->BlockCount() * RouteChunk::BlockLength;
    if (OnRouteChunkSpawned.HasSubscribers())
        OnRouteChunkSpawned.Invoke(_route.get(), chunk, chunk->GamePositionStartZ());
}

bool RouteBuilder::CanSpawnChunk(const RouteChunk& chunk) const {
    // Without constraining builders the chunk passes at once, and strict directives are not looked
    // at.
    if (ConstrainingBuilders().empty()) return true;
    const int32_t start = static_cast<int32_t>(_originGamePosition.z) + _length;
    const int32_t end = start + chunk.BlockCount() * RouteChunk::BlockLength;
    if (m_directives.HasStrictBefore(end)) return false;
    const RouteType type = _route ? _route->Type() : RouteType::None;
    for (const IConstrainingRouteBuilder* constraining : ConstrainingBuilders()) {
        const auto* builder = dynamic_cast<const RouteBuilder*>(constraining);
        // A finished constraining route that ends at or before this chunk no longer has a say. One
        // still laying refuses chunks beyond its present end, because its limits there are not
        // known yet.
        if (builder && builder->IsDone() && start >= constraining->ConstraintEndZ()) continue;
        // One refusing builder is enough. For a stretch from 720 to 1080, a chunk from 900 to 1260
        // counts as inside by its start, while one from 1080 to 1260 does not.
        if (constraining->IsConstrainingRange(start, end) &&
            chunk.SupportsAnyEnvironmentOf(constraining->GetConstraint(type).AllowedEnvironmentKinds))
            continue;
        return false;
    }
    return true;
}

RouteChunk* RouteBuilder::FallbackRouteChunk() {
    RouteSection* fallback = _fallbackSection.get();
    return fallback && _randomGenerator ? fallback->GetRandomMidChunk(*_randomGenerator) : nullptr;
}

void RouteBuilder::BuildChunks(float buildUntilGamePositionZ, ChunkBuildMode previouslySpawnedBuildMode,
                               ChunkBuildMode thisUpdateSpawnedBuildMode) {
    RouteChunk* chunk = FirstUnbuiltChunk();
    // A chunk whose despawn is queued stays linked until its tear-down: it is not built.
    while (chunk && ContainsChunk(chunk) && !chunk->IsBuilt() &&
           chunk->GamePositionStartZ() < buildUntilGamePositionZ) {
        const bool spawnedNow = std::find(_chunksSpawnedThisUpdate.begin(), _chunksSpawnedThisUpdate.end(), chunk) !=
                                _chunksSpawnedThisUpdate.end();
        // Chunks are built strictly in order, so one that must wait ends the loop and nothing
        // behind it is built first.
        if (spawnedNow && thisUpdateSpawnedBuildMode == ChunkBuildMode::None) break;
        BuildChunk(chunk, spawnedNow ? thisUpdateSpawnedBuildMode : previouslySpawnedBuildMode);
        chunk = chunk->Next.get();
    }
}

RouteChunk* RouteBuilder::FirstUnbuiltChunk() const {
    // The link from the last built chunk saves a search. It is used only while that chunk is still
    // live, because a chunk on its way out may lead to links that no longer hold.
    if (RouteChunk* last = _lastBuiltChunk.get(); last && ContainsChunk(last)) return last->Next.get();
    return m_live.FirstUnbuilt();
}

void RouteBuilder::BuildChunk(RouteChunk* chunk, ChunkBuildMode mode) {
    // The kind is chosen before the built edge and distance move on, because overrides read both
    // as they stand at the start of this chunk. After a first chunk of 360 units, the second is
    // judged at a built distance of 360.
    SetDesiredEnvironmentKind(EvalNextChunkDesiredEnvironment(chunk));
    chunk->Build(DesiredEnvironmentKind(), _previousDesiredEnvironmentKind);
    _lastBuiltChunk = chunk;
    m_builtLeadingEdgeZ = chunk->GamePositionEnd().z;
    _previousDesiredEnvironmentKind = DesiredEnvironmentKind();
    _distanceBuilt += chunk->BlockCount() * RouteChunk::BlockLength;
    ++_chunksBuiltCount;
    // In any other mode the chunk is built and counted, but no work to spawn track objects is
    // queued.
    if (mode == ChunkBuildMode::Normal) _worker.EnqueueSpawnWork(chunk, m_selection.SelectAndActivate(chunk), false);
}

EnvironmentKind RouteBuilder::EvalNextChunkDesiredEnvironment(RouteChunk*) {
    return DesiredEnvironmentKind();
}

bool RouteBuilder::WillChangeEnvironment(int32_t) const {
    return false;
}

// ---- despawning

void RouteBuilder::DespawnPassedChunks(float characterGamePositionZ) {
    const RouteManager* manager = _routeManager.get();
    while (RouteChunk* oldest = m_live.OldestDroppingGone()) {
        // Returning instead of skipping keeps the clean-up in order: a chunk near the runner also
        // holds back the newer ones behind it.
        if (manager && manager->CharacterChunksNear().Contains(oldest)) return;
        if (!(oldest->GamePositionEnd().z + DistanceStartCleanupAfterCharacter < characterGamePositionZ)) return;
        DespawnRouteChunk(oldest, false);
    }
}

void RouteBuilder::DespawnUnbuiltChunks(bool instant) {
    // Runs from the back because each despawn takes the chunk out of the list being walked.
    // _length is not reduced, so the spawned edge stays beyond the last built chunk.
    for (size_t i = m_live.All().size(); i-- > 0;) {
        RouteChunk* chunk = m_live.All()[i].get();
        if (chunk && !chunk->IsBuilt()) DespawnRouteChunk(chunk, instant);
    }
}

void RouteBuilder::DespawnRouteChunk(RouteChunk* chunk, bool instant) {
    m_bounds.Shrink(*chunk, _originGamePosition, m_live.All());
    RemoveChunk(chunk);
    // Forgetting it sends FirstUnbuiltChunk to the search in m_live, and a pooled chunk used again
    // cannot pass for the last built one.
    if (_lastBuiltChunk.get() == chunk) _lastBuiltChunk = nullptr;
    _worker.EnqueueDespawnWork(chunk, DespawnRoutine(chunk), instant);
}

engine::Routine RouteBuilder::DespawnRoutine(RouteChunk* chunk) {
    co_await chunk->DeactivateTrackObjects();
    co_await chunk->Destruct();
    // The section is fetched before the chunk is destroyed or pooled. It still exists at the last
    // step because RemoveEmptySections keeps a section while it counts chunks, and that count
    // drops only there.
    RouteSection* section = chunk->Section();
    if (_routeHeight == RouteHeight::Pos1)
        engine::Destroy(chunk->gameObject());
    else
        Stowage::Despawn(chunk->transform());
    if (section) section->RemoveSpawnedChunk(chunk);
}

void RouteBuilder::RemoveEmptySections() {
    while (!_sections.empty()) {
        RouteSection* oldest = _sections.front().get();
        // Sections go oldest first, so one with chunks left also keeps any later section that is
        // already empty.
        if (oldest && oldest->SpawnedChunkCount() > 0) return;
        // The section being laid stays until it is done, even before its first chunk.
        if (oldest && oldest == _currentSection.get() && !oldest->IsDone()) return;
        _sections.erase(_sections.begin());
        if (!oldest) continue;
        // With no current section ReadyToAddSection answers true, so the laying can go on with a
        // new one.
        if (oldest == _currentSection.get()) _currentSection = nullptr;
        ReturnSection(oldest);
    }
}

void RouteBuilder::ReturnSection(RouteSection* section) {
    // Parked sections must not move with the origin or stay registered with it.
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->RemoveOffsetTransform(section->transform());
    // Instances the pool has data for go back to it, and the others are destroyed.
    if (Stowage::GetInstanceData(section->transform()))
        Stowage::Despawn(section->transform());
    else
        engine::Destroy(section->gameObject());
}

// ---- control

void RouteBuilder::StopBuilding() {
    // Sets state only, since AddSection may call this in the middle of an update. UpdateBuilder
    // then drops the unbuilt chunks near the end of the frame.
    m_stages.Stop();
    _stopped = true;
}

void RouteBuilder::SetBuildMode(SectionSpawnMode spawnMode, ChunkBuildMode chunkBuildMode) {
    _secionSpawnMode = spawnMode;
    // When set between updates, the new mode also applies to chunks spawned earlier but not yet
    // built, because UpdateBuilder reads its previous mode from this field.
    _chunkBuildMode = chunkBuildMode;
}

void RouteBuilder::HideLogic(float fromGamePositionZ, float distance) {
    m_live.HideLogic(fromGamePositionZ, fromGamePositionZ + distance);
}

// ---- queries

int32_t RouteBuilder::LastPositionVisibleFromEntry() const {
    return static_cast<int32_t>(_originGamePosition.z) + DistanceVisibleFromEntry();
}

bool RouteBuilder::ReadyToAddSection() const {
    const RouteSection* current = _currentSection.get();
    return !current || current->IsDone();
}

RouteSection* RouteBuilder::LastSection() const {
    // Searched from the back, passing over entries whose section is already gone.
    for (auto it = _sections.rbegin(); it != _sections.rend(); ++it)
        if (RouteSection* section = it->get()) return section;
    return nullptr;
}

EnvironmentKind RouteBuilder::GetEnvironmentKindAt(float gamePositionZ) const {
    return m_environmentRanges.KindAt(gamePositionZ);
}

void RouteBuilder::OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int32_t gamePositionZ, Route* route) {
    // Only segments of a main route are recorded, so GetEnvironmentKindAt tells the main route's
    // scenery on whichever route this builder lays. A null route fails the cast and is ignored.
    if (dynamic_cast<DefaultRoute*>(route))
        m_environmentRanges.OnSegmentSpawned(kind, static_cast<float>(gamePositionZ));
}

float RouteBuilder::GetSectionMinEndGamePosition(const RouteSection* section) const {
    if (!section) return _originGamePosition.z + static_cast<float>(_length);
    // The position is turned from world into game z, because the world position shifts with the
    // floating origin. The result is the earliest possible end, as a section may grow beyond its
    // minimum length.
    return FloatingOrigin::GetGamePosition(section->transform()->position()).z +
           static_cast<float>(section->LengthMin());
}

float RouteBuilder::GetLastSectionStartGamePosition() const {
    const RouteSection* last = LastSection();
    return last ? FloatingOrigin::GetGamePosition(last->transform()->position()).z : _originGamePosition.z;
}

float RouteBuilder::GetLastSectionMinEndGamePosition() const {
    return GetSectionMinEndGamePosition(LastSection());
}

int32_t RouteBuilder::SpawnedLeadingEdgeGamePositionZ() const {
    return static_cast<int32_t>(_originGamePosition.z + static_cast<float>(_length));
}

float RouteBuilder::SpawnedLeadingEdgeWorldPositionZ() const {
    // Goes through the whole-number game z, so a section is placed at the same value that the
    // spawn rules tested.
    return FloatingOrigin::GetWorldPosition({0, 0, static_cast<float>(SpawnedLeadingEdgeGamePositionZ())}).z;
}

float RouteBuilder::BuiltLeadingEdgeGamePositionZ() const {
    // Until a chunk has been built this gives the spawned edge, which is the origin as long as
    // nothing has been laid.
    return m_builtLeadingEdgeZ.value_or(_originGamePosition.z + static_cast<float>(_length));
}

bool RouteBuilder::IsConstrainingBuilder() const {
    // Decided by the object's own type: a derived builder counts as constraining as soon as it
    // implements the interface.
    return dynamic_cast<const IConstrainingRouteBuilder*>(this) != nullptr;
}
