/*
 * Lays out one section chunk by chunk and answers whether the section or a chunk may be used.
 * Reset must run first: it binds the builder, installs CanSpawnChunk as the pick test of the three
 * pools, draws the middle count and sets the first part. Each GetNextChunk then picks from the
 * current part, records the pick and lets IncrementProgressState choose the part for the next
 * call. The recorded picks feed back into CanSpawnChunk, while the spawned chunks are a separate
 * list that is filled and emptied through AddSpawnedChunk and RemoveSpawnedChunk.
 */
#include "track/sections/RouteSection.h"

#include "engine/math/Random.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/GameObjectUtil.h"
#include "track/builders/RouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/RouteTransitionTrigger.h"

#include <algorithm>

using VARNOK::Common::Exceptions::SwitchDefaultException;

// ---- repeat configuration

bool RouteSection::RepeatConfiguration::CanSpawnAtPositionZ(int32_t posZ,
                                                            int32_t routeSpecificDistanceBetweenRepeats) const {
    // The larger of the two distances wins. With a last position of 1500, an own distance of 300
    // and a route distance of 800, the section is allowed again from z 2300.
    return _lastSpawnZPosition == 0 ||
           posZ >= _lastSpawnZPosition + std::max(_distanceBetweenRepeats, routeSpecificDistanceBetweenRepeats);
}

bool RouteSection::RepeatConfiguration::CanSpawnAfter(const RouteSection* previousSection) const {
    // Compares addresses, so previousSection must be the same object the list refers to; a pooled
    // copy of it would not match.
    return std::none_of(_doNotSpawnAfter.begin(), _doNotSpawnAfter.end(),
                        [&](const engine::Ref<RouteSection>& s) { return s.get() == previousSection; });
}

// Negative values become 0, meaning no wait. Null entries are only logged and stay in the list.
void RouteSection::RepeatConfiguration::Validate(const RouteSection& mySection) {
    _sectionsBetweenRepeats = std::max(_sectionsBetweenRepeats, 0);
    _distanceBetweenRepeats = std::max(_distanceBetweenRepeats, 0);
    for (const engine::Ref<RouteSection>& section : _doNotSpawnAfter)
        if (!section)
            SDebug::LogError("Null section in repeat configuration of " +
                             VARNOK::Common::Utilities::GameObjectUtil::GetLongName(&mySection));
}

// ---- authoring

RouteSection::RouteSection(const RouteSection& other)
    : engine::Behaviour(other), _zMinimum(other._zMinimum), _zMaximumActive(other._zMaximumActive),
      _zMaximum(other._zMaximum), _minSpawnOrder(other._minSpawnOrder),
      _repeatConfiguration(other._repeatConfiguration), _middleChunkCountLimited(other._middleChunkCountLimited),
      _middleChunkCountMin(other._middleChunkCountMin), _middleChunkCountMax(other._middleChunkCountMax),
      _limitedAllowedEnvironmentKinds(other._limitedAllowedEnvironmentKinds),
      _forcedEnvironmentKinds(other._forcedEnvironmentKinds), _lengthMin(other._lengthMin),
      _lengthMax(other._lengthMax) {
    // The pools are filled through AssignEntriesFrom because a pick test installed by Reset
    // captures its own section's this pointer; copying it would make the new section consult the
    // old one.
    _startChunks.AssignEntriesFrom(other._startChunks);
    _midChunks.AssignEntriesFrom(other._midChunks);
    _endChunks.AssignEntriesFrom(other._endChunks);
    ReserveChunkLists();
}

void RouteSection::Awake() {
    // Its spawned chunks are parented to it: the child list is made ready with the pool.
    transform()->ReserveChildren(static_cast<int32_t>(_spawnedChunks.capacity()));
}

// The clamp keeps a negative maximum from turning into a huge size_t. A maximum of 3 reserves 5
// entries; an unlimited middle can still grow past that.
void RouteSection::ReserveChunkLists() {
    // A start, the middle's most and an end: a pooled section's lists grow while the pool fills.
    const size_t most = static_cast<size_t>(std::max(_middleChunkCountMax, 0)) + 2;
    _pickedChunks.reserve(most);
    _spawnedChunks.reserve(most);
}

void RouteSection::SetZLimits(int32_t minimum, bool maximumActive, int32_t maximum) {
    _zMinimum = minimum;
    _zMaximumActive = maximumActive;
    _zMaximum = maximum;
}

// The two counts matter from the next Reset, which draws the target, whereas the limited flag is
// read at every step.
void RouteSection::SetMiddleChunkCount(bool limited, int32_t minimum, int32_t maximum) {
    _middleChunkCountLimited = limited;
    _middleChunkCountMin = minimum;
    _middleChunkCountMax = maximum;
}

void RouteSection::SetLengths(int32_t minimum, int32_t maximum) {
    _lengthMin = minimum;
    _lengthMax = maximum;
}

void RouteSection::SetLimitedAllowedEnvironmentKinds(std::vector<EnvironmentKind> kinds) {
    _limitedAllowedEnvironmentKinds = std::move(kinds);
}

void RouteSection::SetForcedEnvironmentKinds(std::vector<EnvironmentKind> kinds) {
    _forcedEnvironmentKinds = std::move(kinds);
}

// ---- laying

RouteBuilder* RouteSection::Builder() const {
    return _builder.get();
}

// Prepares a pooled instance for another use. The shuffle bags are not rebuilt, so their order
// carries over from the previous use, and the spawned list is emptied without touching the chunks
// themselves.
void RouteSection::Reset(RouteBuilder* builder) {
    _builder = builder;
    auto test = [this](RouteChunk* chunk) { return CanSpawnChunk(chunk); };
    _startChunks.SetPickEvaluator(test);
    _midChunks.SetPickEvaluator(test);
    _endChunks.SetPickEvaluator(test);
    _pickedChunks.clear();
    _spawnedChunks.clear();
    ReserveChunkLists();
    _midChunksCountUsed = 0;
    // Cosmetic: the engine's source, both ends included.
    _midChunksCountTarget = engine::Random::Range(_middleChunkCountMin, _middleChunkCountMax + 1);
    _progressState = RouteBuildProgress::Start;
    // An empty start part is skipped here, so the first pick already finds a part with slots. When
    // all three parts are empty, the section is Done straight away.
    if (_startChunks.Count() == 0) IncrementProgressState();
}

// Done has no pool and ends in the throw, so callers must check for it first.
WeightRandomizedRouteChunkContainter& RouteSection::GetProgressStateChunks(RouteBuildProgress state) {
    switch (state) {
    case RouteBuildProgress::Start:
        return _startChunks;
    case RouteBuildProgress::Mid:
        return _midChunks;
    case RouteBuildProgress::End:
        return _endChunks;
    default:
        SwitchDefaultException::Throw(state);
    }
}

// Counts empty slots too, so a part holding nothing but empty slots is still entered.
bool RouteSection::CurrentPartHasSlots() {
    return GetProgressStateChunks(_progressState).Count() > 0;
}

// Stays in the middle while more chunks are due, otherwise moves on to the next part that has
// slots. With a target of 2, the call after the first middle chunk stays (1 < 2) and the call
// after the second moves to End, or to Done if the end part is empty. Start and End hand out a
// single chunk each.
void RouteSection::IncrementProgressState() {
    while (_progressState != RouteBuildProgress::Done) {
        if (CurrentPartHasSlots() && _progressState == RouteBuildProgress::Mid &&
            (!_middleChunkCountLimited || _midChunksCountUsed < _midChunksCountTarget))
            return;
        const RouteBuildProgress was = _progressState;
        _progressState = static_cast<RouteBuildProgress>(static_cast<int32_t>(was) + 1);
        // Returning here matters: the state is now Done, and CurrentPartHasSlots would throw on
        // it.
        if (was == RouteBuildProgress::End) return;
        if (CurrentPartHasSlots()) return;
    }
}

// Must not be called once the section is Done. The fallback chunk skips the pick test but is
// recorded and advances the section like a normal pick. If the fallback is null as well, the
// section stays in its part and null is returned.
RouteChunk* RouteSection::GetNextChunk(RouteBuilder& builder, VARNOK::Common::Utilities::VarnokRandom& random) {
    const bool middle = _progressState == RouteBuildProgress::Mid;
    RouteChunk* chunk = GetProgressStateChunks(_progressState).PickSemiRandomlyOrderedPrefab(random);
    if (!chunk) {
        chunk = builder.FallbackRouteChunk();
        SDebug::LogError("RouteSection " + name() + ": No compatible chunks at " +
                             std::to_string(builder.SpawnedLeadingEdgeGamePositionZ()) +
                             ". Chunk repeatability disabled? Use generic fallback " +
                             (chunk ? chunk->ToString() : std::string("null")),
                         this);
    }
    // Counted before IncrementProgressState, which compares this number with the target.
    if (middle) ++_midChunksCountUsed;
    if (chunk) {
        IncrementProgressState();
        _pickedChunks.push_back(chunk);
    }
    return chunk;
}

// Leaves the progress state and the middle count alone and has no fallback, so null is possible.
// The pick is still recorded, which bars a non-repeatable chunk from later picks.
RouteChunk* RouteSection::GetRandomMidChunk(VARNOK::Common::Utilities::VarnokRandom& random) {
    RouteChunk* chunk = _midChunks.PickSemiRandomlyOrderedPrefab(random);
    if (chunk) _pickedChunks.push_back(chunk);
    return chunk;
}

// Serves as the pick test of all three pools, so a non-repeatable chunk used in one part is
// refused in the others too. Without a builder only the section's own rules apply.
bool RouteSection::CanSpawnChunk(RouteChunk* chunk) const {
    if (!chunk) return false;
    if (!chunk->IsRepeatableInSections() &&
        std::find(_pickedChunks.begin(), _pickedChunks.end(), chunk) != _pickedChunks.end())
        return false;
    const RouteBuilder* builder = _builder.get();
    return !builder || builder->CanSpawnChunk(*chunk);
}

// An empty list means every kind is supported.
bool RouteSection::SupportsEnvironment(const EnvironmentKind& kind) const {
    return _limitedAllowedEnvironmentKinds.empty() ||
           std::find(_limitedAllowedEnvironmentKinds.begin(), _limitedAllowedEnvironmentKinds.end(), kind) !=
               _limitedAllowedEnvironmentKinds.end();
}

void RouteSection::AddSpawnedChunk(RouteChunk* chunk) {
    _spawnedChunks.emplace_back(chunk);
}

// Removes the first match and keeps the order of the rest, so later indices drop by one. An
// unknown chunk is ignored.
void RouteSection::RemoveSpawnedChunk(RouteChunk* chunk) {
    auto it = std::find_if(_spawnedChunks.begin(), _spawnedChunks.end(),
                           [&](const engine::Ref<RouteChunk>& c) { return c.get() == chunk; });
    if (it != _spawnedChunks.end()) _spawnedChunks.erase(it);
}

RouteChunk* RouteSection::GetSpawnedChunk(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _spawnedChunks.size()) return nullptr;
    return _spawnedChunks[static_cast<size_t>(index)].get();
}

// Looks through the authored templates, not the spawned instances.
bool RouteSection::HasChunk(const RouteChunk* prefab) const {
    return _startChunks.Contains(prefab) || _midChunks.Contains(prefab) || _endChunks.Contains(prefab);
}

// The loop goes on after the first hit so that further triggers are logged.
RouteTransitionTrigger* RouteSection::GetTransitionTrigger() const {
    RouteTransitionTrigger* found = nullptr;
    for (const engine::Ref<RouteChunk>& chunk : _spawnedChunks) {
        RouteTransitionTrigger* trigger = chunk ? chunk->GetRouteTransitionTrigger() : nullptr;
        if (!trigger) continue;
        if (!found)
            found = trigger;
        else
            SDebug::LogErrorFormat("{0}: Found more than one RouteTransitionTrigger. Returning first.", name());
    }
    if (!found) SDebug::LogErrorFormat("{0}: Couldn't find a RouteTransitionTrigger", name());
    return found;
}
