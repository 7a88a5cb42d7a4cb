#pragma once
#include "engine/loop/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "foundation/random/VarnokRandom.h"
#include "track/environment/EnvironmentBaseKind.h"
#include "track/environment/EnvironmentEnums.h"
#include "track/environment/EnvironmentKind.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

class Environment;
class EnvironmentBase;
class EnvironmentInfo;
class Route;
class RouteBuilder;
class RouteSection;
class RouteTransitionTrigger;
class Selector;
class TrackObject;

// One authored piece of track: a template laid out along +z in blocks of 90 units,
// with its obstacles, placeholders, selectors and markers that force an environment
// kind or a ground base on some blocks. Builders spawn pooled instances end to end.
// Each instance is set up once when created (its "GeneratedEnvironment" child with
// the ground collider, its track objects, markers and block constraints), then per
// use: built for the route's environment (scenery segments, segment logic and
// bases spawned under "GeneratedEnvironment"), its track objects activated step by
// step, possibly partly hidden around a revive, deactivated, stripped of its
// generated environment and despawned. Main thread only.
class RouteChunk : public engine::Behaviour {
public:
    static constexpr int32_t TrackLaneWidth = 20;
    static constexpr int32_t TrackWidth = 60;
    static constexpr int32_t TrackHeight = 90;
    static constexpr int32_t BlockLength = 90;
    static constexpr int32_t BlockCountMin = 2;
    static constexpr int32_t MinChunkLength = 180;
    static constexpr float BaseColliderCenterY = -9.4f;
    static constexpr float BaseColliderSizeY = 20.0f;
    static constexpr const char* GeneratedEnvironmentName = "GeneratedEnvironment";

    // The forced kind and base of one block; None is (no kind, Tracks3).
    struct ChunkBlockConstraint {
        ::EnvironmentKind Kind;
        ::EnvironmentBaseKind BaseKind;
        static const ChunkBlockConstraint None;
        friend bool operator==(const ChunkBlockConstraint&, const ChunkBlockConstraint&) = default;
        // 14297 + 29 x kind hash + base-kind hash, wrapping.
        int32_t GetHashCode() const;
    };

    // Added to the local position of hidden obstacle logic.
    engine::Vector3 LogicHideOffset{0, -1000, 0};
    // The chunk starts taking its track objects out of play.
    Event<> OnDeactivate;
    // Raised while a chunk is built, for every block at which an environment segment
    // is decided: the kind, floor(game z of the chunk) + 90 x block, the route.
    static inline Event<const EnvironmentKind&, int32_t, Route*> OnEnvironmentSegmentSpawned;

    engine::Ref<RouteChunk> Previous;
    engine::Ref<RouteChunk> Next;

    RouteChunk() = default;
    // An engine copy takes the authored fields; the set-up and run-time state start fresh.
    RouteChunk(const RouteChunk& other);

    // ---- authored values (content)
    int32_t BlockCount() const { return _blockCount; }
    void SetBlockCount(int32_t blocks) { _blockCount = blocks; }
    bool IsRepeatableInSections() const { return _isRepeatableInSections; }
    void SetIsRepeatableInSections(bool value) { _isRepeatableInSections = value; }
    bool GenerateEnvironment() const { return _generateEnvironment; }
    void SetGenerateEnvironment(bool value) { _generateEnvironment = value; }
    bool GenerateEnvironmentBase() const { return _generateEnvironmentBase; }
    void SetGenerateEnvironmentBase(bool value) { _generateEnvironmentBase = value; }
    const std::vector<EnvironmentKind>& LimitedAllowedEnvironmentKinds() const {
        return _limitedAllowedEnvironmentKinds;
    }
    void SetLimitedAllowedEnvironmentKinds(std::vector<EnvironmentKind> kinds) {
        _limitedAllowedEnvironmentKinds = std::move(kinds);
    }
    const std::string& ReportedName() const { return _reportedName; }
    void SetReportedName(std::string name) { _reportedName = std::move(name); }
    // The chunk's own selectors, in the order the selection visits them.
    void SetSelectors(std::vector<engine::Ref<Selector>> selectors) { _selectors = std::move(selectors); }
    const std::vector<engine::Ref<Selector>>& Selectors() const { return _selectors; }
    const std::vector<engine::Ref<Selector>>& EnvironmentSelectors() const { return _environmentSelectors; }
    RouteTransitionTrigger* GetRouteTransitionTrigger() const;
    void SetRouteTransitionTrigger(RouteTransitionTrigger* trigger);

    // ---- queries
    int32_t Length() const { return _blockCount * BlockLength; }
    engine::Transform* EnvironmentTransform() const { return _environmentTransform.get(); }
    RouteBuilder* GetRouteBuilder() const;
    RouteSection* Section() const;
    RouteChunk* SourcePrefab() const { return _sourcePrefab.get(); }
    bool IsBuilt() const { return _built; }
    engine::Vector3 GamePositionStart() const;
    float GamePositionStartZ() const { return GamePositionStart().z; }
    engine::Vector3 GamePositionEnd() const;
    // A box 60 wide and 90 high over the chunk's length, in game coordinates.
    engine::Bounds TrackBounds() const;
    const std::vector<engine::Ref<TrackObject>>& TrackObjects() const { return _trackObjects; }
    const std::vector<engine::Ref<TrackObject>>& EnvironmentTrackObjects() const { return _environmentTrackObjects; }

    void Initialize(RouteBuilder* builder, RouteSection* section, RouteChunk* sourcePrefab);
    bool SupportsEnvironment(const EnvironmentKind& kind) const;
    bool SupportsAnyEnvironmentOf(std::span<const EnvironmentKind> kinds) const;
    // The caller makes sure the chunk is limited to at least one kind.
    EnvironmentKind GetRandomAllowedEnvironmentKind(VARNOK::Common::Utilities::VarnokRandom& random) const;

    // The environment pass: scenery, segment logic and bases for every block.
    void Build(const EnvironmentKind& routeDesiredEnvironmentKind,
               const EnvironmentKind& previousDesiredEnvironmentKind);
    // Stepped routines for the builder worker: one object per step.
    engine::Routine ActivateTrackObjectsASync();
    engine::Routine DeactivateTrackObjects();
    engine::Routine Destruct();

    // Moves the snap-object logic before the given game z 1000 units down; once per object.
    void HideLogic(float untilGamePositionZ);
    void RestoreHiddenLogic();
    bool HasHiddenLogic() const { return !_hiddenObstacles.empty(); }

    const ChunkBlockConstraint& GetEnvironmentConstraintFromIndex(int32_t blockIndex) const;
    // The last block of the run of equal constraint kinds from blockIndex; -1 when it
    // reaches the chunk's last block.
    int32_t GetCurrentEnvironmentEndBlock(int32_t blockIndex) const;
    void EvaluateEnvironmentConstraints();

    static int32_t GetBlockIndexFromLocalPosition(const engine::Vector3& localPosition);
    // The top of the ground collider, 0.6.
    static constexpr float GetBaseColliderOffsetY() { return BaseColliderCenterY + BaseColliderSizeY / 2; }
    static RouteChunk* GetParentRouteChunk(const engine::Transform* transform);
    static bool HasParentRouteChunk(const engine::Transform* transform) { return GetParentRouteChunk(transform); }

    std::string ToString() const;

    void Awake() override;

protected:
    ENGINE_REFERENCES(RouteChunk, _selectors, _routeTransitionTrigger);

private:
    // What the environment pass carries from block to block.
    struct BuildPass {
        EnvironmentKind routeDesired;
        EnvironmentKind current;
        int32_t runEndBlock = -1;
        int32_t rememberedVariation = 0;
        bool starts = false;
    };

    void SetUp();
    void CreateGroundCollider();
    void CollectMarkers();
    EnvironmentSequence SequenceAt(int32_t block, const BuildPass& pass) const;
    int32_t CreateEnvironmentSegment(int32_t block, EnvironmentSequence sequence, BuildPass& pass);
    int32_t CreateEnvironmentModel(int32_t block, EnvironmentSequence sequence, const EnvironmentInfo& info,
                                   int32_t rememberedVariation);
    void PlaceEnvironmentModel(int32_t block, const EnvironmentKind& kind, EnvironmentSequence sequence,
                               EnvironmentSide side, int32_t variation);
    void AdoptEnvironmentInstance(engine::Transform* instance, int32_t block);
    EnvironmentBaseKind GetEnvironmentBaseKindToPlace(int32_t block, const EnvironmentKind& kind,
                                                      const EnvironmentKind& previousKind,
                                                      const EnvironmentKind& routeDesired, int32_t runEndBlock) const;
    int32_t CreateEnvironmentBase(int32_t block, const EnvironmentBaseKind& baseKind, const EnvironmentKind& kind);
    EnvironmentBaseKind NextBlockBaseKind(int32_t block) const;
    void HideRecursive(engine::Transform* object, float untilGamePositionZ);
    Route* BuilderRoute() const;

    // authored
    bool _isRepeatableInSections = true;
    int32_t _blockCount = 2;
    bool _generateEnvironment = false;
    bool _generateEnvironmentBase = true;
    std::vector<EnvironmentKind> _limitedAllowedEnvironmentKinds;
    std::vector<engine::Ref<Selector>> _selectors;
    engine::Ref<RouteTransitionTrigger> _routeTransitionTrigger;
    std::string _reportedName;

    // set up once per instance
    bool _setUp = false;
    engine::Ref<engine::Transform> _environmentTransform;
    std::vector<engine::Ref<TrackObject>> _trackObjects;
    std::vector<engine::Ref<EnvironmentBase>> _forcedEnvironmentBases;
    std::vector<engine::Ref<Environment>> _forcedEnvironments;
    std::vector<ChunkBlockConstraint> _blockConstraints;

    // per use
    std::vector<engine::Ref<TrackObject>> _environmentTrackObjects;
    std::vector<engine::Ref<Selector>> _environmentSelectors;
    bool _built = false;
    std::vector<std::pair<engine::Ref<engine::Transform>, engine::Vector3>> _hiddenObstacles;
    engine::Ref<RouteBuilder> _builder;
    engine::Ref<RouteSection> _section;
    engine::Ref<RouteChunk> _sourcePrefab;
};

inline constexpr RouteChunk::ChunkBlockConstraint RouteChunk::ChunkBlockConstraint::None{EnvironmentKind::None(),
                                                                                         EnvironmentBaseKind::Tracks3};
