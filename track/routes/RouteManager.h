#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"
#include "foundation/random/VarnokRandom.h"
#include "foundation/random/containers/WeightRandomizedOrderedContainter.h"
#include "foundation/random/containers/WeightedObject.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "game/hooks/RunTrack.h"
#include "game/records/PickupType.h"
#include "track/routes/CharacterChunks.h"
#include "track/routes/Route.h"
#include "track/routes/RouteCollection.h"
#include "track/routes/RouteEnums.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class AlternateRoute;
class Character;
class PickupManager;
class PickupSpawnPoint;
class Route;
class RouteBuilder;

struct RouteCreatedEventArgs {
    ::Route* Route = nullptr;
};
struct RouteTransitionEventArgs {
    ::Route* CurrentRoute = nullptr;
    ::Route* TransitionRoute = nullptr;
    RouteType TransitionRouteType = RouteType::None;
    bool ExistsTransitionRoute() const { return TransitionRoute != nullptr; }
};
struct CharacterRouteChangedEventArgs {
    ::Route* FromRoute = nullptr;
    ::Route* ToRoute = nullptr;
    bool HasFromRoute() const { return FromRoute != nullptr; }
};

// A side route template and whether and how often it is offered.
struct AlternateRouteConfig {
    engine::Ref<AlternateRoute> Route;
    bool Enabled = true;
    int32_t Weight = 1;
};

// The owner of a run's track. Every run starts with Reset: the previous run's routes
// go and the main route is laid from game z 0. Each frame (unless paused) it finds
// the route and the chunks under the runner, marks routes whose start the runner
// passed without entering, and steps every route's builder. It answers what the run
// asks of the track and installs itself as the run's track. Side routes are designed
// for but none exists: the offer always names no route, while its timing is kept.
// The benchmark switch builds the next main route from the deterministic template.
// Main thread only.
class RouteManager : public VARNOK::Components::Utilities::SingletonBehaviour<RouteManager>, public IRunTrack {
public:
    static constexpr std::string_view RoutePoolName = "Routes";
    static constexpr int32_t RouteBuilderHeight = 90;
    static constexpr int32_t FirstRouteStartPosZ = 0;
    static constexpr int32_t HeadstartOfferGamePositionZ = 6500;
    // Added to a jetpack pickup's game z: no offer before the flight is over.
    static constexpr int32_t JetpackOfferGamePositionZAhead = 3240;

    Event<const void*, const RouteCreatedEventArgs&> OnRouteCreated;
    Event<const void*, const CharacterRouteChangedEventArgs&> OnCharacterRouteChanged;
    Event<const void*, const RouteTransitionEventArgs&> OnRouteTransitionStarted;

    // Build the main route from the benchmark template; cleared when the manager is set up.
    static inline bool UseBenchmarkRoute = false;

    RouteManager() = default;
    // An engine copy takes the authored templates and times.
    RouteManager(const RouteManager& other);

    static void DescribeType(VARNOK::Components::Utilities::TypeBuilder<RouteManager>& t);

    // ---- authored values (content)
    void SetDefaultRoute(Route* route) { _defaultRoute = route; }
    void SetBenchmarkRoute(Route* route) { _benchmarkRoute = route; }
    void SetAlternateRouteConfigs(std::vector<AlternateRouteConfig> configs);
    void SetAlternateRouteOfferTimes(int32_t firstOffer, int32_t repeatedDelay, int32_t delayIncrement);
    void SetLimitAlternateOfferToHeadstart(bool value) { _limitAlternateOfferToHeadstart = value; }
    void SetAlternateRouteOfferDelayResetEvent(ValueResetEvent value) { _alternateRouteOfferDelayResetEvent = value; }

    // ---- queries
    Route* CharacterRoute() const { return _characterRoute.get(); }
    Route* MainRoute() const { return _mainRoute.get(); }
    void SetMainRoute(Route* route) { _mainRoute = route; }
    Route* DefaultRoute() const { return _defaultRoute.get(); }
    const std::vector<engine::Ref<Route>>& Routes() const { return _routeCollection->Routes(); }
    bool IsCharacterInAnyRoute() const { return CharacterRoute() != nullptr; }
    float TimeInDefaultRoute() const { return _timeInDefaultRoute; }
    float AlternateRouteOfferDefaultRouteTimeNext() const { return _alternateRouteOfferDefaultRouteTimeNext; }
    void SetAlternateRouteOfferDefaultRouteTimeNext(float value) { _alternateRouteOfferDefaultRouteTimeNext = value; }
    float RequiredOfferGamePositionZBeforeRouteOffer() const { return _requiredOfferGamePositionZBeforeRouteOffer; }
    // Easy, normal-mode spawn points on default routes, nearest first.
    const std::vector<engine::Ref<PickupSpawnPoint>>& SpawnPoints() const { return _spawnPoints; }
    // Room for as many spawn points as a laid route can hold live at once.
    void ReserveSpawnPoints(int32_t count) { _spawnPoints.reserve(static_cast<size_t>(std::max(count, 0))); }
    const CharacterChunks& CharacterChunksNear() const { return _characterChunksNear; }
    CharacterChunks& CharacterChunksNear() { return _characterChunksNear; }
    bool IsPaused() const;
    bool CanCreateRoute(RouteType routeType) const;
    Route* GetRoutePrefab(RouteType routeType) const;
    static float GetRoutePositionOffsetY(RouteHeight routeHeight);

    // ---- commands
    void Reset();
    void StartRouteTransition(Route* targetRoute);
    Route* CreateRoute(RouteType routeType, SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                       engine::Vector3 originGamePosition);
    Route* CreateRouteAndConnect(RouteType routeType, SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                                 Route* routeConnectTo);

    // ---- the run's track
    void ResetRoutes() override { Reset(); }
    bool IsModifierAllowedInCurrentRoute(const IRunModifier& modifier) const override;
    void ActivateTrainAutoPilot() override;
    std::optional<engine::Vector3> PositionInCharacterRoute(engine::Vector3 worldPosition) const override;
    bool EnqueueJetpackEndSection(int32_t gamePositionZ) override;
    std::optional<float> LastSectionMinEndGamePosition() const override;
    void HideLogic(float fromGamePositionZ, float distance) override;

    void SubclassInitialize() override;
    void Update() override;
    void OnDestroy() override;

private:
    using WeightedAlternateRouteConfig = VARNOK::Common::Utilities::WeightedObject<const AlternateRouteConfig*>;

    Route* CreateRouteFrom(Route* prefab, SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                           engine::Vector3 originGamePosition, RouteType previousRouteType);
    void FilterAlternateRouteConfigs(const std::vector<RouteType>* filter);
    void ResetOfferDelay();
    void UpdateNearChunks(const engine::Vector3& gamePosition);
    void NotifySkippedEntries(float characterGamePositionZ);
    void UpdateRoutes(float characterGamePositionZ);
    RouteType EvaluateAlternateRouteOffer(int32_t offerGamePositionZ) const;
    void CreateRouteTransition(RouteType routeType);
    void ChangeCharacterRoute(Route* route);
    float ComputeDefaultRouteTimeUntilPosition(float gamePositionZ) const;
    void SetNextAlternateRouteOfferTimeFromGamePosition(float gamePositionZ);
    void OnRouteDestructing(Route* route);
    void OnAlternateRouteEntrySkipped(Route* route);
    void OnAlternateBuilderCompleted(RouteBuilder* builder);
    void ListenToPickups();
    void OnSpawnPointRegistered(PickupSpawnPoint& spawnPoint);
    void OnSpawnPointDeregistered(PickupSpawnPoint& spawnPoint);
    void OnPickupSpawned(PickupSpawnPoint* spawnPoint, PickupType type);
    ::Character* RunCharacter() const;
    VARNOK::Common::Utilities::VarnokRandom* RunRandom() const;

    // authored
    engine::Ref<Route> _defaultRoute;
    int32_t _alternateRouteFirstOfferTime = 0;
    int32_t _alternateRouteRepeatedOfferDelay = 0;
    int32_t _alternateRouteRepeatedOfferDelayIncrement = 0;
    bool _limitAlternateOfferToHeadstart = false;
    ValueResetEvent _alternateRouteOfferDelayResetEvent = ValueResetEvent::GameStart;
    std::vector<AlternateRouteConfig> _alternateRouteConfigs;
    engine::Ref<Route> _benchmarkRoute;

    // run time
    engine::Ref<Route> _mainRoute;
    engine::Ref<Route> _characterRoute;
    CharacterChunks _characterChunksNear;
    std::unique_ptr<RouteCollection> _routeCollection = std::make_unique<RouteCollection>(this);
    std::vector<engine::Ref<Route>> _notifying;
    engine::Vector3 _originGamePosition;
    VARNOK::Common::Utilities::WeightRandomizedOrderedContainter<WeightedAlternateRouteConfig,
                                                                 const AlternateRouteConfig*>
        _alternateRouteConfigsEnabled;
    float _timeInDefaultRoute = 0;
    float _alternateRouteRepeatedOfferDelayIncremented = 0;
    float _alternateRouteOfferDefaultRouteTimeNext = 0;
    bool _isWaitingForRouteChoice = false;
    float _requiredOfferGamePositionZBeforeRouteOffer = 0;
    std::vector<engine::Ref<PickupSpawnPoint>> _spawnPoints;
    std::unordered_map<const Route*, std::vector<Connection>> m_routeConnections;
    Connection m_revived;
    // The pickup manager may be made after this one: the next reset listens then.
    engine::Ref<PickupManager> m_pickups;
    Connection m_spawnPointRegistered;
    Connection m_spawnPointDeregistered;
    Connection m_pickupSpawned;
};
