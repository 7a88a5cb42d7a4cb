#pragma once
#include "engine/scene/Behaviour.h"
#include "foundation/random/VarnokRandom.h"
#include "track/environment/EnvironmentKind.h"
#include "track/routes/RouteEnums.h"
#include "track/sections/WeightRandomizedPrefabContainter.h"

#include <cstdint>
#include <string>
#include <vector>

class RouteBuilder;
class RouteChunk;
class RouteTransitionTrigger;

// An authored stretch of track: an optional start part, a middle part and an
// optional end part, each a weighted pool of chunk templates. A builder spawns a
// pooled instance, resets it, and asks it chunk by chunk for the next template
// until it is done; the section moves Start -> Mid -> End -> Done, skipping empty
// parts, lays a drawn number of middle chunks (for ever when the count is not
// limited) and refuses a non-repeatable chunk it already handed out. Chunk picks
// draw from the builder's seeded generator; the middle count is cosmetic and drawn
// from the engine's source. Main thread only.
class RouteSection : public engine::Behaviour {
public:
    // When a middle section may be picked again. The configuration that counts is the
    // one on the template in the builder's pool, reset when the builder is set up.
    class RepeatConfiguration {
    public:
        int32_t _sectionsBetweenRepeats = 1;
        int32_t _remainingSectionsBetweenRepeats = 0;
        int32_t _distanceBetweenRepeats = 0;
        // Start z of the last pick plus its LengthMax; 0 means never picked.
        int32_t _lastSpawnZPosition = 0;
        std::vector<engine::Ref<RouteSection>> _doNotSpawnAfter;

        int32_t RemainingSectionsBetweenRepeat() const { return _remainingSectionsBetweenRepeats; }
        void Reset() {
            _remainingSectionsBetweenRepeats = 0;
            _lastSpawnZPosition = 0;
        }
        bool CanSpawnAtPositionZ(int32_t posZ, int32_t routeSpecificDistanceBetweenRepeats) const;
        bool CanSpawnAfter(const RouteSection* previousSection) const;
        void NotifySectionSpawn(int32_t posZ, int32_t maxLength) {
            _remainingSectionsBetweenRepeats = _sectionsBetweenRepeats;
            _lastSpawnZPosition = posZ + maxLength;
        }
        void UpdateRepeatConfiguration() {
            if (_remainingSectionsBetweenRepeats > 0) --_remainingSectionsBetweenRepeats;
        }
        void Validate(const RouteSection& mySection);
    };

    RouteSection() = default;
    // An engine copy takes the authored fields; its bags and run-time state start fresh.
    RouteSection(const RouteSection& other);

    // ---- authored values (content)
    int32_t ZMinimum() const { return _zMinimum; }
    bool ZMaximumActive() const { return _zMaximumActive; }
    int32_t ZMaximum() const { return _zMaximum; }
    int32_t MinSpawnOrder() const { return _minSpawnOrder; }
    int32_t LengthMin() const { return _lengthMin; }
    int32_t LengthMax() const { return _lengthMax; }
    const std::vector<EnvironmentKind>& ForcedEnvironmentKinds() const { return _forcedEnvironmentKinds; }
    WeightRandomizedRouteChunkContainter& StartChunks() { return _startChunks; }
    WeightRandomizedRouteChunkContainter& MidChunks() { return _midChunks; }
    WeightRandomizedRouteChunkContainter& EndChunks() { return _endChunks; }
    void SetZLimits(int32_t minimum, bool maximumActive, int32_t maximum);
    void SetMinSpawnOrder(int32_t value) { _minSpawnOrder = value; }
    void SetMiddleChunkCount(bool limited, int32_t minimum, int32_t maximum);
    void SetLengths(int32_t minimum, int32_t maximum);
    void SetLimitedAllowedEnvironmentKinds(std::vector<EnvironmentKind> kinds);
    void SetForcedEnvironmentKinds(std::vector<EnvironmentKind> kinds);

    // ---- laying
    const std::vector<RouteChunk*>& PickedChunks() const { return _pickedChunks; }
    const std::vector<engine::Ref<RouteChunk>>& SpawnedChunks() const { return _spawnedChunks; }
    int32_t SpawnedChunkCount() const { return static_cast<int32_t>(_spawnedChunks.size()); }
    RouteBuildProgress ProgressState() const { return _progressState; }
    bool IsDone() const { return _progressState == RouteBuildProgress::Done; }
    int32_t MidChunksCountTarget() const { return _midChunksCountTarget; }
    RouteBuilder* Builder() const;

    void Reset(RouteBuilder* builder);
    // The next template to lay; the builder's fallback chunk (logged) when the
    // current part offers none.
    RouteChunk* GetNextChunk(RouteBuilder& builder, VARNOK::Common::Utilities::VarnokRandom& random);
    RouteChunk* GetRandomMidChunk(VARNOK::Common::Utilities::VarnokRandom& random);
    bool CanSpawnChunk(RouteChunk* chunk) const;
    bool SupportsEnvironment(const EnvironmentKind& kind) const;
    RepeatConfiguration& GetRepeatConfiguration() { return _repeatConfiguration; }
    const RepeatConfiguration& GetRepeatConfiguration() const { return _repeatConfiguration; }
    void AddSpawnedChunk(RouteChunk* chunk);
    void RemoveSpawnedChunk(RouteChunk* chunk);
    // None past the end.
    RouteChunk* GetSpawnedChunk(int32_t index) const;
    bool HasChunk(const RouteChunk* prefab) const;
    // The first route transition trigger of the spawned chunks; none, logged, when there is none.
    RouteTransitionTrigger* GetTransitionTrigger() const;
    WeightRandomizedRouteChunkContainter& GetProgressStateChunks(RouteBuildProgress state);
    void IncrementProgressState();
    std::string ToString() const { return name(); }

    void Awake() override;

private:
    bool CurrentPartHasSlots();
    void ReserveChunkLists();

    int32_t _zMinimum = 0;
    bool _zMaximumActive = false;
    int32_t _zMaximum = 0;
    int32_t _minSpawnOrder = 0;
    RepeatConfiguration _repeatConfiguration;
    bool _middleChunkCountLimited = true;
    int32_t _middleChunkCountMin = 1;
    int32_t _middleChunkCountMax = 1;
    WeightRandomizedRouteChunkContainter _startChunks;
    WeightRandomizedRouteChunkContainter _midChunks;
    WeightRandomizedRouteChunkContainter _endChunks;
    std::vector<EnvironmentKind> _limitedAllowedEnvironmentKinds;
    std::vector<EnvironmentKind> _forcedEnvironmentKinds;
    int32_t _lengthMin = 0;
    int32_t _lengthMax = 0;

    RouteBuildProgress _progressState = RouteBuildProgress::Start;
    int32_t _midChunksCountUsed = 0;
    int32_t _midChunksCountTarget = 0;
    engine::Ref<RouteBuilder> _builder;
    std::vector<RouteChunk*> _pickedChunks;
    std::vector<engine::Ref<RouteChunk>> _spawnedChunks;
};
