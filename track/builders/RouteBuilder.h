#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"
#include "foundation/random/VarnokRandom.h"
#include "track/builders/BuilderConnections.h"
#include "track/builders/state/BuildDirective.h"
#include "track/builders/state/BuildDirectiveQueue.h"
#include "track/builders/state/EnvironmentRanges.h"
#include "track/builders/state/LayingStages.h"
#include "track/builders/state/LiveChunks.h"
#include "track/builders/state/RouteBounds.h"
#include "track/builders/work/ChunkSelection.h"
#include "track/builders/work/RouteBuilderWorker.h"
#include "track/builders/work/TemplatePrepool.h"
#include "track/chunks/RouteChunk.h"
#include "track/environment/EnvironmentKind.h"
#include "track/routes/Route.h"
#include "track/routes/RouteEnums.h"
#include "track/sections/RouteSection.h"
#include "track/sections/WeightRandomizedPrefabContainter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IConstrainingRouteBuilder;
class Route;
class RouteChunk;
class RouteManager;
class RouteSection;
class RouteSectionGroup;

// Lays one route ahead of the runner. Each frame (UpdateBuilder, with the runner's
// game z) it applies a due build directive, spawns at most one chunk of the
// current section while the spawned edge is less than 2000 ahead (adding the next
// section when the current one is done), builds the chunks that start within 1200
// ahead, despawns the chunks whose end lies more than 170 behind (unless the route
// manager counts them near the runner), drops emptied sections, and lets its
// worker spend its time budget on the selection, activation and tear-down work it
// queued. Sections and chunks come from and go back to the object pool; section
// roots move with the floating origin. Positions are game z. Structural choices
// draw from the run's seeded generator. Main thread only.
class RouteBuilder : public engine::Behaviour, private BuildDirectiveQueue::Host {
public:
    static constexpr int32_t CameraToBackgroundGameDistance = 1000;
    static constexpr int32_t DistanceToChunksSpawned = 2000;
    static constexpr int32_t DistanceToChunksBuildStart = 1200;
    static constexpr int32_t DistanceToChunksReady = 1100;
    static constexpr int32_t DistanceStartCleanupAfterCharacter = 170;
    static constexpr int32_t DistanceDoneCleanupAfterCharacter = 2000;
    static constexpr int32_t NoBuildLimit = 2147483647;
    // Environment ranges held at once: from behind the runner to the built edge.
    static constexpr size_t kEnvironmentRangesKept = 16;

    struct TransitionSectionInfo {
        RouteType TransitionRouteType = RouteType::None;
        engine::Ref<RouteSection> Section;
    };
    using EnvironmentRangeWrapper = EnvironmentRanges::Range;
    // A kind the main route lays for RepeatDistance units of built length once chosen.
    struct EnvironmentKindRepeatConfig {
        ::EnvironmentKind EnvironmentKind = EnvironmentKind::None();
        int32_t RepeatDistance = 2160;
        // Non-repeatable kinds become None, densities are validated, the distance is
        // cut to a multiple of 180.
        void Validate();
    };

    // Raised at the end of the frame in which the last section was laid.
    Event<RouteBuilder*> OnCompletedLayingSections;
    // The route, the section template and the spawned leading edge where it starts.
    Event<Route*, RouteSection*, float> OnAddedSection;
    // The route, the chunk instance and its game z.
    Event<Route*, RouteChunk*, float> OnRouteChunkSpawned;
    static inline Event<Route*, RouteSection*, float> OnGlobalAddedSection;

    RouteBuilder() = default;
    // An engine copy takes the authored fields; run-time state starts fresh.
    RouteBuilder(const RouteBuilder& other);

    // ---- authored values (content)
    void SetRouteHeight(RouteHeight height) { _routeHeight = height; }
    void SetMidSectionsCount(bool limited, int32_t target) { m_stages.SetMidSectionsCount(limited, target); }
    std::vector<TransitionSectionInfo>& StartSectionPrefabs() { return _startSectionPrefabs; }
    WeightRandomizedRouteSectionContainter& MidSectionPrefabs() { return _midSectionPrefabs; }
    std::vector<engine::Ref<RouteSectionGroup>>& MidSectionGroupPrefabs() { return _midSectionGroupPrefabs; }
    std::vector<TransitionSectionInfo>& EndSectionPrefabs() { return _endSectionPrefabs; }
    void SetMinDistanceBetweenSectionRepeats(int32_t distance) { _minDistanceBetweenSectionRepeats = distance; }
    void SetFallbackSection(RouteSection* section) { _fallbackSection = section; }
    RouteSection* FallbackSection() const { return _fallbackSection.get(); }

    // ---- the virtual operations, in their order
    virtual void Initialize(RouteManager* routeManager, Route* route, SectionSpawnMode sectionSpawnMode,
                            ChunkBuildMode chunkBuildMode, RouteType previousRouteType,
                            VARNOK::Common::Utilities::VarnokRandom& randomGenerator);
    virtual int32_t DistanceVisibleFromEntry() const { return 1080; }
    virtual int32_t LastPositionVisibleFromEntry() const;
    virtual const EnvironmentKind& DesiredEnvironmentKind() const { return _desiredEnvironmentKind; }
    virtual void SetDesiredEnvironmentKind(const EnvironmentKind& kind) { _desiredEnvironmentKind = kind; }
    virtual void Validate(Route* route);
    virtual void ConnectBuilder(RouteBuilder* other);
    virtual void DisconnectBuilder(RouteBuilder* other);
    virtual void UpdateBuilder(float characterGamePositionZ);
    virtual EnvironmentKind EvalNextChunkDesiredEnvironment(RouteChunk* chunk);
    virtual bool WillChangeEnvironment(int32_t addedDistance) const;
    virtual void Destruct();
    virtual bool CanSpawnSection(RouteSection* section);
    virtual RouteSection* GetSectionPrefab(RouteBuildProgress progress, RouteType routeType);
    virtual RouteSection* GetTransitionSectionPrefab(const std::vector<TransitionSectionInfo>& list,
                                                     RouteType routeType);
    virtual RouteSection* GetNextSectionPrefab();
    virtual void AddNextSection();

    // ---- control
    void StopBuilding();
    void SetBuildMode(SectionSpawnMode spawnMode, ChunkBuildMode chunkBuildMode);
    // Hides the logic of every live chunk overlapping [from, from + distance] up to its end.
    void HideLogic(float fromGamePositionZ, float distance);

    // ---- build directives, transition sections, connections
    void EnqueueBuildDirective(int32_t gamePositionZ, SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                               bool isApplicablePositionStrict, RouteSection* section);
    void EnqueueStartSection(RouteType fromRouteType, int32_t positionZ);
    bool AddTransitionSectionTo(RouteType routeType, RouteSection*& section);
    bool IsPositionWithinConnectedBuilder(const engine::Vector3& position) const;
    IConstrainingRouteBuilder* GetConstrainingBuilderAt(float gamePositionZ) const;
    IConstrainingRouteBuilder* GetBuilderConstrainingStartAt(int32_t startPositionZ) const;
    bool IsStartPositionConstrained(int32_t startPositionZ) const {
        return GetBuilderConstrainingStartAt(startPositionZ) != nullptr;
    }
    bool IsConstraintBlockingSpawningAt(int32_t edge) const;
    const std::vector<BuildDirective>& BuildDirectives() const { return m_directives.Directives(); }

    // ---- queries
    bool IsDone() const { return _stopped || m_stages.Current() == RouteBuildProgress::Done; }
    bool IsDoneLayingSections() const { return IsDone(); }
    bool IsCleanedUp() const { return m_live.Empty(); }
    bool ReadyToAddSection() const;
    RouteChunk* LastChunk() const { return m_live.Newest(); }
    RouteSection* LastSection() const;
    RouteSection* CurrentSection() const { return _currentSection.get(); }
    // The first live chunk whose track bounds hold the z strictly inside.
    RouteChunk* GetChunkContainingPoint(const engine::Vector3& gamePosition) const {
        return m_live.Containing(gamePosition);
    }
    EnvironmentKind GetEnvironmentKindAt(float gamePositionZ) const;
    float GetSectionMinEndGamePosition(const RouteSection* section) const;
    float GetLastSectionStartGamePosition() const;
    float GetLastSectionMinEndGamePosition() const;
    bool CanSpawnChunk(const RouteChunk& chunk) const;
    RouteChunk* FallbackRouteChunk();
    RouteSection* GetStartSectionPrefab(RouteType previousRouteType) {
        return GetTransitionSectionPrefab(_startSectionPrefabs, previousRouteType);
    }
    RouteSection* GetEndSectionPrefab(RouteType nextRouteType) {
        return GetTransitionSectionPrefab(_endSectionPrefabs, nextRouteType);
    }
    // Drops the chunk from the live list without despawning it.
    void RemoveChunk(RouteChunk* chunk) { m_live.Remove(chunk); }

    Route* GetRoute() const { return _route.get(); }
    RouteHeight GetRouteHeight() const { return _routeHeight; }
    SectionSpawnMode GetSectionSpawnMode() const { return _secionSpawnMode; }
    ChunkBuildMode GetChunkBuildMode() const { return _chunkBuildMode; }
    const engine::Bounds& Bounds() const { return m_bounds.Get(); }
    int32_t SpawnedChunkCount() const { return _spawnedChunkCount; }
    int32_t ChunksBuiltCount() const { return _chunksBuiltCount; }
    RouteBuildProgress SectionLayingProgress() const { return m_stages.Current(); }
    int32_t MidSectionCountUsed() const { return m_stages.MidSectionsUsed(); }
    int32_t SectionCountUsed() const { return _sectionCountUsed; }
    int32_t DistanceBuilt() const { return _distanceBuilt; }
    void SetDistanceBuilt(int32_t value) { _distanceBuilt = value; }
    int32_t Length() const { return _length; }
    VARNOK::Common::Utilities::VarnokRandom& RandomGenerator() const { return *_randomGenerator; }
    const EnvironmentKind& PreviousDesiredEnvironmentKind() const { return _previousDesiredEnvironmentKind; }
    const std::vector<RouteBuilder*>& BuildersAbove() const { return m_connections.Above(); }
    const std::vector<RouteBuilder*>& BuildersBelow() const { return m_connections.Below(); }
    RouteBuilder* BuilderForward() const { return m_connections.Forward(); }
    std::vector<RouteBuilder*> BuildersOnSides() const { return m_connections.Sides(); }
    const std::vector<IConstrainingRouteBuilder*>& ConstrainingBuilders() const { return m_connections.Constraining(); }
    const std::vector<engine::Ref<RouteChunk>>& Chunks() const { return m_live.All(); }
    const std::vector<engine::Ref<RouteSection>>& Sections() const { return _sections; }
    const engine::Vector3& OriginGamePosition() const { return _originGamePosition; }
    int32_t SpawnedLeadingEdgeGamePositionZ() const;
    float SpawnedLeadingEdgeWorldPositionZ() const;
    float BuiltLeadingEdgeGamePositionZ() const;
    const RouteBuilderWorker& Worker() const { return _worker; }

    void OnDestroy() override;

protected:
    void AddSection(RouteSection* prefab);
    void PrepoolLayableTemplates();
    void SpawnNextChunk(RouteSection* section);
    void ProcessBuildDirectives(int32_t edge);
    void CollectConstrainingBuilders();
    // Both ends of a connection or disconnection are told, whichever side made it.
    virtual void ConnectionsChanged();
    void DespawnRouteChunk(RouteChunk* chunk, bool instant);
    RouteChunk* LastBuiltChunk() const { return _lastBuiltChunk.get(); }

    RouteHeight _routeHeight = RouteHeight::Pos0;
    std::vector<TransitionSectionInfo> _startSectionPrefabs;
    WeightRandomizedRouteSectionContainter _midSectionPrefabs;
    std::vector<engine::Ref<RouteSectionGroup>> _midSectionGroupPrefabs;
    std::vector<TransitionSectionInfo> _endSectionPrefabs;
    int32_t _minDistanceBetweenSectionRepeats = 0;
    engine::Ref<RouteSection> _fallbackSection;

    int32_t _length = 0;
    SectionSpawnMode _secionSpawnMode = SectionSpawnMode::None;
    ChunkBuildMode _chunkBuildMode = ChunkBuildMode::None;
    engine::Ref<Route> _route;
    int32_t _chunksBuiltCount = 0;
    int32_t _spawnedChunkCount = 0;
    engine::Ref<RouteSection> _lastSpawnedSection;
    engine::Ref<RouteManager> _routeManager;
    bool _stopped = false;
    std::vector<RouteChunk*> _chunksSpawnedThisUpdate;
    engine::Vector3 _originGamePosition;
    engine::Ref<RouteSection> _currentSection;
    std::vector<engine::Ref<RouteSection>> _sections;
    RouteBuilderWorker _worker;
    engine::Ref<RouteChunk> _lastBuiltChunk;
    VARNOK::Common::Utilities::VarnokRandom* _randomGenerator = nullptr;
    int32_t _sectionCountUsed = 0;
    EnvironmentKind _desiredEnvironmentKind = EnvironmentKind::None();
    EnvironmentKind _previousDesiredEnvironmentKind = EnvironmentKind::None();
    int32_t _distanceBuilt = 0;

private:
    bool IsConstrainingBuilder() const;
    LayingStages::Stocked StagesStocked() const;
    void AdvanceSectionLayingProgress();
    RouteSection* PickMiddleSection();
    void SpawnChunkInstance(RouteChunk* prefab, RouteSection* section);
    void BuildChunks(float buildUntilGamePositionZ, ChunkBuildMode previouslySpawnedBuildMode,
                     ChunkBuildMode thisUpdateSpawnedBuildMode);
    RouteChunk* FirstUnbuiltChunk() const;
    void BuildChunk(RouteChunk* chunk, ChunkBuildMode mode);
    engine::Routine DespawnRoutine(RouteChunk* chunk);
    void DespawnPassedChunks(float characterGamePositionZ);
    void DespawnUnbuiltChunks(bool instant);
    void RemoveEmptySections();
    void ReturnSection(RouteSection* section);
    void OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int32_t gamePositionZ, Route* route);

    // ---- what the directive queue asks
    Route* DirectivesRoute() const override { return _route.get(); }
    void ApplyBuildDirective(const BuildDirective& directive) override;
    const RouteSection* NewestSection() const override { return LastSection(); }
    float SectionMinEndGamePosition(const RouteSection* section) const override {
        return GetSectionMinEndGamePosition(section);
    }
    int32_t SpawnedEdgeGamePositionZ() const override { return SpawnedLeadingEdgeGamePositionZ(); }
    bool RollBackUnbuiltSections(int32_t gamePositionZ) override;
    bool ContainsChunk(const RouteChunk* chunk) const { return m_live.Contains(chunk); }

    Connection m_segmentSpawned;
    // Where the last built chunk ended, kept once that chunk is despawned and its
    // instance may be laid again elsewhere.
    std::optional<float> m_builtLeadingEdgeZ;
    bool m_destructed = false;
    ChunkSelection m_selection;
    TemplatePrepool m_prepool;
    EnvironmentRanges m_environmentRanges;
    RouteBounds m_bounds;
    BuilderConnections m_connections;
    BuildDirectiveQueue m_directives{*this};
    LayingStages m_stages;
    LiveChunks m_live;
};
