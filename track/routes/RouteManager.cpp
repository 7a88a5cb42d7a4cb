/*
 * Creates the run's routes, decides which one the runner is on and times the offers of side
 * routes. Reset clears the last run and lays the main route. From then on each Update finds the
 * runner's route by position, refreshes the chunks near it, reports side routes it has passed and
 * lets the collection step the builders. Offer times are measured on _timeInDefaultRoute, a clock
 * that runs only on a DefaultRoute, and are moved by skipped, entered or completed side routes and
 * by some pickups. SubclassInitialize must come before Reset, which uses the collection it makes.
 */
#include "track/routes/RouteManager.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/singletons/PrefabPathAttribute.h"
#include "foundation/utilities/containers/StableInsertionSort.h"
#include "game/character/Character.h"
#include "game/hooks/AlternateRoutes.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "track/builders/DefaultRouteBuilder.h"
#include "track/builders/RouteBuilder.h"
#include "track/chunks/RouteChunk.h"
#include "track/movers/MovingTrain.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/routes/AlternateRoute.h"
#include "track/routes/DefaultRoute.h"
#include "track/routes/Route.h"
#include "track/routes/RouteTransitionTrigger.h"
#include "track/sections/RouteSection.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Vector3;
using VARNOK::Common::Exceptions::SwitchDefaultException;
using VARNOK::Components::Utilities::PrefabPathAttribute;
using VARNOK::Orvane::Game;

// Copies only the authored settings. Live routes, subscriptions and counters start afresh, and the
// enabled list is not copied because its entries point into the other manager's configs;
// SubclassInitialize builds the copy's own.
RouteManager::RouteManager(const RouteManager& other)
    : SingletonBehaviour<RouteManager>(other), _defaultRoute(other._defaultRoute),
      _alternateRouteFirstOfferTime(other._alternateRouteFirstOfferTime),
      _alternateRouteRepeatedOfferDelay(other._alternateRouteRepeatedOfferDelay),
      _alternateRouteRepeatedOfferDelayIncrement(other._alternateRouteRepeatedOfferDelayIncrement),
      _limitAlternateOfferToHeadstart(other._limitAlternateOfferToHeadstart),
      _alternateRouteOfferDelayResetEvent(other._alternateRouteOfferDelayResetEvent),
      _alternateRouteConfigs(other._alternateRouteConfigs), _benchmarkRoute(other._benchmarkRoute) {}

void RouteManager::DescribeType(VARNOK::Components::Utilities::TypeBuilder<RouteManager>& t) {
    t.Attribute(PrefabPathAttribute("Prefabs/Managers/RouteManager"));
}

void RouteManager::SetAlternateRouteConfigs(std::vector<AlternateRouteConfig> configs) {
    _alternateRouteConfigs = std::move(configs);
    // The enabled entries point at elements of the vector just replaced, so they have to be
    // rebuilt whenever it changes.
    FilterAlternateRouteConfigs(nullptr);
}

// The running counters keep their values until ResetOfferDelay or a revive reset reads the new
// times. The increment is read directly at the next side route entry.
void RouteManager::SetAlternateRouteOfferTimes(int32_t firstOffer, int32_t repeatedDelay, int32_t delayIncrement) {
    _alternateRouteFirstOfferTime = firstOffer;
    _alternateRouteRepeatedOfferDelay = repeatedDelay;
    _alternateRouteRepeatedOfferDelayIncrement = delayIncrement;
}

// ---- set-up

void RouteManager::SubclassInitialize() {
    // A revive resets the repeated delay alone, to its full value; the time already set for the
    // next offer stands.
    m_revived = Game::OnGameRevived.Subscribe([this] {
        if (_alternateRouteOfferDelayResetEvent == ValueResetEvent::RunRevive)
            _alternateRouteRepeatedOfferDelayIncremented = static_cast<float>(_alternateRouteRepeatedOfferDelay);
    });
    ResetOfferDelay();
    FilterAlternateRouteConfigs(nullptr);
    _routeCollection = std::make_unique<RouteCollection>(this);
    ListenToPickups();
    if (ThemeManager* themes = ThemeManager::Instance(); themes && themes->GetTheme())
        themes->GetTheme()->InitializeEnvironmentTransitions();
    UseBenchmarkRoute = false;
    // Installed last, when the collection and the enabled configs are ready for calls that come in
    // through RunTrack.
    RunTrack::Install(this);
}

void RouteManager::OnDestroy() {
    SingletonBehaviour<RouteManager>::OnDestroy();
    RunTrack::Remove(this);
    m_routeConnections.clear();
}

// The repeated delay starts one increment low because ChangeCharacterRoute adds an increment at
// every side route entry. With a delay of 60 and an increment of 15 it starts at 45, and the first
// entry brings it to 60, the second to 75.
void RouteManager::ResetOfferDelay() {
    _alternateRouteOfferDefaultRouteTimeNext = static_cast<float>(_alternateRouteFirstOfferTime);
    _alternateRouteRepeatedOfferDelayIncremented =
        static_cast<float>(_alternateRouteRepeatedOfferDelay - _alternateRouteRepeatedOfferDelayIncrement);
}

// Without a filter every enabled config is kept, even one with no route. With a filter, a config
// with no route or with a type not listed is left out.
void RouteManager::FilterAlternateRouteConfigs(const std::vector<RouteType>* filter) {
    _alternateRouteConfigsEnabled.Clear();
    for (const AlternateRouteConfig& config : _alternateRouteConfigs) {
        if (!config.Enabled) continue;
        const AlternateRoute* route = config.Route.get();
        if (filter && (!route || std::find(filter->begin(), filter->end(), route->Type()) == filter->end())) continue;
        _alternateRouteConfigsEnabled.Add(std::make_shared<WeightedAlternateRouteConfig>(&config, config.Weight));
    }
}

::Character* RouteManager::RunCharacter() const {
    const Game* game = Game::Instance();
    return game ? game->Character() : nullptr;
}

VARNOK::Common::Utilities::VarnokRandom* RouteManager::RunRandom() const {
    Game* game = Game::Instance();
    return game ? &game->RandomGenerator() : nullptr;
}

// ---- queries

bool RouteManager::IsPaused() const {
    const Game* game = Game::Instance();
    // No game counts as paused, which keeps Update from running without one. While IsInGame holds,
    // the game's own paused state is not asked.
    if (!game) return true;
    if (game->IsInGame.Value()) return false;
    return game->IsPaused();
}

bool RouteManager::CanCreateRoute(RouteType routeType) const {
    if (const Route* route = _defaultRoute.get(); route && route->Type() == routeType) return true;
    return std::any_of(
        _alternateRouteConfigs.begin(), _alternateRouteConfigs.end(),
        [&](const AlternateRouteConfig& c) { return c.Enabled && c.Route && c.Route->Type() == routeType; });
}

// The benchmark route, when switched on, answers for every type. Otherwise the default template
// serves its own type and Default, and then the first enabled config of the type wins. Null means
// no template fits, which callers must handle.
Route* RouteManager::GetRoutePrefab(RouteType routeType) const {
    if (UseBenchmarkRoute) return _benchmarkRoute.get();
    if (Route* route = _defaultRoute.get(); route && (route->Type() == routeType || routeType == RouteType::Default))
        return route;
    for (const AlternateRouteConfig& config : _alternateRouteConfigs)
        if (config.Enabled && config.Route && config.Route->Type() == routeType) return config.Route.get();
    return nullptr;
}

// Only the three real levels have an offset; RouteHeight::None throws.
float RouteManager::GetRoutePositionOffsetY(RouteHeight routeHeight) {
    switch (routeHeight) {
    case RouteHeight::Neg1:
        return -static_cast<float>(RouteBuilderHeight);
    case RouteHeight::Pos0:
        return 0;
    case RouteHeight::Pos1:
        return static_cast<float>(RouteBuilderHeight);
    default:
        SwitchDefaultException::Throw(routeHeight);
    }
}

// Asks the shared manager rather than this one. With no manager, or with the runner on no route,
// each modifier is allowed.
bool RouteManager::IsModifierAllowedInCurrentRoute(const IRunModifier& modifier) const {
    const RouteManager* shared = Instance();
    const Route* route = shared ? shared->CharacterRoute() : nullptr;
    if (dynamic_cast<const AlternateRoute*>(route)) return modifier.IsAllowedInAlternateRoutes();
    return true;
}

void RouteManager::ActivateTrainAutoPilot() {
    MovingTrain::ActivateAutoPilot();
}

// Goes from world to game coordinates first, because route origins are kept in game coordinates. A
// point at game z 530 on a route starting at z 500 gives z 30.
std::optional<Vector3> RouteManager::PositionInCharacterRoute(Vector3 worldPosition) const {
    const Route* route = CharacterRoute();
    if (!route) return std::nullopt;
    return route->GetRelativePosition(FloatingOrigin::GetGamePosition(worldPosition));
}

// False means nothing was queued: the runner is on no route, or its builder is not a
// DefaultRouteBuilder.
bool RouteManager::EnqueueJetpackEndSection(int32_t gamePositionZ) {
    const Route* route = CharacterRoute();
    auto* builder = route ? dynamic_cast<DefaultRouteBuilder*>(route->Builder()) : nullptr;
    if (!builder) return false;
    builder->EnqueueJetpackEndSection(gamePositionZ);
    return true;
}

std::optional<float> RouteManager::LastSectionMinEndGamePosition() const {
    const Route* route = CharacterRoute();
    const RouteBuilder* builder = route ? route->Builder() : nullptr;
    if (!builder) return std::nullopt;
    return builder->GetLastSectionMinEndGamePosition();
}

void RouteManager::HideLogic(float fromGamePositionZ, float distance) {
    const Route* route = CharacterRoute();
    if (RouteBuilder* builder = route ? route->Builder() : nullptr) builder->HideLogic(fromGamePositionZ, distance);
}

// ---- commands

void RouteManager::Reset() {
    _routeCollection->RemoveAll();
    m_routeConnections.clear();
    _mainRoute = nullptr;
    // Emptied so that ChangeCharacterRoute below sees a change and enters the new main route with
    // no previous one, sending no exit notice to a route of the last run.
    _characterRoute = nullptr;
    _originGamePosition = Vector3::forward() * static_cast<float>(FirstRouteStartPosZ);
    _timeInDefaultRoute = 0;
    _isWaitingForRouteChoice = false;
    _requiredOfferGamePositionZBeforeRouteOffer =
        _limitAlternateOfferToHeadstart ? static_cast<float>(HeadstartOfferGamePositionZ) : 0.0f;
    _spawnPoints.clear();
    ListenToPickups();
    if (_alternateRouteOfferDelayResetEvent == ValueResetEvent::GameStart) ResetOfferDelay();
    _mainRoute = CreateRoute(RouteType::Default, SectionSpawnMode::All, ChunkBuildMode::Normal, _originGamePosition);
    _characterChunksNear.Reset();
    ChangeCharacterRoute(_mainRoute.get());
    // Takes the first builder step at once, as Update does nothing while the game counts as
    // paused.
    UpdateRoutes(0);
}

Route* RouteManager::CreateRoute(RouteType routeType, SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                                 Vector3 originGamePosition) {
    return CreateRouteFrom(GetRoutePrefab(routeType), sectionSpawnMode, chunkBuildMode, originGamePosition,
                           RouteType::None);
}

// Copies the template, initializes the copy, subscribes to it, adds it to the collection and only
// then announces it, so handlers find a working route in the list. Returns null, with an error
// logged, when there is no template, no game to take the random generator from, or no Route on the
// copy.
Route* RouteManager::CreateRouteFrom(Route* prefab, SectionSpawnMode sectionSpawnMode, ChunkBuildMode chunkBuildMode,
                                     Vector3 originGamePosition, RouteType previousRouteType) {
    VARNOK::Common::Utilities::VarnokRandom* random = RunRandom();
    if (!prefab || !random) {
        SDebug::LogError(!prefab ? "[RouteManager] no route template for the route asked for"
                                 : "[RouteManager] no game to draw the track from",
                         this);
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject());
    Route* route = copy ? copy->GetComponent<Route>() : nullptr;
    if (!route) {
        SDebug::LogError("[RouteManager] route template " + prefab->name() + " holds no route", this);
        // The copy is already in the scene, so it is destroyed here rather than left without an
        // owner.
        if (copy) engine::Destroy(copy);
        return nullptr;
    }
    route->Initialize(this, originGamePosition, sectionSpawnMode, chunkBuildMode, previousRouteType, *random);
    // Connections are kept per route, so that OnRouteDestructing can drop those of one route and
    // leave the others.
    std::vector<Connection>& connections = m_routeConnections[route];
    connections.push_back(route->OnDestructing.Subscribe(
        [this, route](const void*, const RouteEventArgs&) { OnRouteDestructing(route); }));
    if (dynamic_cast<AlternateRoute*>(route)) {
        connections.push_back(
            route->OnCharacterEntrySkipped.Subscribe([this, route](const void*, const CharacterEntrySkippedEventArgs&) {
                OnAlternateRouteEntrySkipped(route);
            }));
        if (RouteBuilder* builder = route->Builder())
            connections.push_back(builder->OnCompletedLayingSections.Subscribe(
                [this](RouteBuilder* b) { OnAlternateBuilderCompleted(b); }));
    }
    _routeCollection->Add(route);
    OnRouteCreated.Invoke(this, RouteCreatedEventArgs{route});
    // The runner and the presentation sit below the track and hear side routes here.
    if (auto* alternate = dynamic_cast<AlternateRoute*>(route))
        AlternateRoutes::OnAlternateRouteCreated.Invoke(*alternate);
    return route;
}

Route* RouteManager::CreateRouteAndConnect(RouteType routeType, SectionSpawnMode sectionSpawnMode,
                                           ChunkBuildMode chunkBuildMode, Route* routeConnectTo) {
    Route* prefab = GetRoutePrefab(routeType);
    RouteBuilder* connectTo = routeConnectTo ? routeConnectTo->Builder() : nullptr;
    if (!prefab || !connectTo) return nullptr;
    const RouteBuilder* prefabBuilder = prefab->Builder();
    // The new route starts at the whole number at or below the end for positive positions: origin
    // 100.5 and length 240 end at 340.5, so it starts at 340.
    const float end = std::trunc(connectTo->OriginGamePosition().z + static_cast<float>(connectTo->Length()));
    Vector3 origin = Vector3::forward() * end;
    origin.y = GetRoutePositionOffsetY(prefabBuilder ? prefabBuilder->GetRouteHeight() : RouteHeight::Pos0);
    Route* route = CreateRouteFrom(prefab, sectionSpawnMode, chunkBuildMode, origin, routeConnectTo->Type());
    // Joined only after creation, since both builders must exist.
    if (route && route->Builder()) connectTo->ConnectBuilder(route->Builder());
    return route;
}

// Only announces the transition. The runner's route changes later, in Update, once its position
// lies in the target's bounds.
void RouteManager::StartRouteTransition(Route* targetRoute) {
    if (!targetRoute) return;
    targetRoute->CharacterStartEntryTransition(CharacterRoute(), targetRoute);
    if (OnRouteTransitionStarted.HasSubscribers())
        OnRouteTransitionStarted.Invoke(this,
                                        RouteTransitionEventArgs{CharacterRoute(), targetRoute, targetRoute->Type()});
}

void RouteManager::OnRouteDestructing(Route* route) {
    m_routeConnections.erase(route);
}

void RouteManager::OnAlternateRouteEntrySkipped(Route* route) {
    _isWaitingForRouteChoice = false;
    SetNextAlternateRouteOfferTimeFromGamePosition(route->OriginGamePosition.z);
}

void RouteManager::OnAlternateBuilderCompleted(RouteBuilder* builder) {
    // While a choice is open the offer time is left alone; the skip or the entry that ends the
    // choice sets it.
    if (_isWaitingForRouteChoice || !builder) return;
    SetNextAlternateRouteOfferTimeFromGamePosition(builder->OriginGamePosition().z +
                                                   static_cast<float>(builder->Length()));
}

// ---- pickups

void RouteManager::ListenToPickups() {
    // Called at set-up and at each Reset, so a pickup manager that appears after set-up is still
    // followed. The one already followed is not subscribed to again.
    if (!PickupManager::IsInstantiated()) return;
    PickupManager* pickups = PickupManager::Instance();
    if (!pickups || m_pickups.get() == pickups) return;
    m_pickups = engine::Ref<PickupManager>(pickups);
    m_spawnPointRegistered = pickups->OnPickupSpawnPointRegistered.Subscribe(
        [this](PickupSpawnPoint& spawnPoint) { OnSpawnPointRegistered(spawnPoint); });
    m_spawnPointDeregistered = pickups->OnPickupSpawnPointDeregistered.Subscribe(
        [this](PickupSpawnPoint& spawnPoint) { OnSpawnPointDeregistered(spawnPoint); });
    m_pickupSpawned = pickups->OnPickupSpawned.Subscribe([this](const PickupManager::PickupEventArgs& args) {
        if (args.Data) OnPickupSpawned(args.SpawnPoint, args.Data->_pickupType);
    });
}

// Keeps the easy spawn points of default routes that do not force a pickup type, without
// duplicates and nearest first by z.
void RouteManager::OnSpawnPointRegistered(PickupSpawnPoint& spawnPoint) {
    if (spawnPoint.GetSpawnPointMode() == SpawnPointMode::WillForcePickupType) return;
    if (spawnPoint.GetSpawnPointDifficulty() != SpawnPointDifficulty::Easy) return;
    if (!dynamic_cast<::DefaultRoute*>(spawnPoint.ContainingRoute())) return;
    for (const engine::Ref<PickupSpawnPoint>& known : _spawnPoints)
        if (known.get() == &spawnPoint) return;
    _spawnPoints.emplace_back(&spawnPoint);
    // The comparison below reads the transform of both points, so empty references have to go
    // first.
    std::erase_if(_spawnPoints, [](const engine::Ref<PickupSpawnPoint>& p) { return !p; });
    StableInsertionSort(_spawnPoints.begin(), _spawnPoints.end(), [](const auto& left, const auto& right) {
        return left->transform()->position().z < right->transform()->position().z;
    });
}

void RouteManager::OnSpawnPointDeregistered(PickupSpawnPoint& spawnPoint) {
    std::erase_if(_spawnPoints, [&](const engine::Ref<PickupSpawnPoint>& p) { return !p || p.get() == &spawnPoint; });
}

void RouteManager::OnPickupSpawned(PickupSpawnPoint* spawnPoint, PickupType type) {
    if (!spawnPoint) return;
    // A point that has spawned its pickup is no longer free, so it leaves the list whatever the
    // type.
    OnSpawnPointDeregistered(*spawnPoint);
    const float z = spawnPoint->GamePositionZ();
    // Moves the position required before an offer to a fixed distance past the jetpack.
    if (type == PickupType::JetPack)
        _requiredOfferGamePositionZBeforeRouteOffer = z + static_cast<float>(JetpackOfferGamePositionZAhead);
    else if (type == PickupType::PogoStick)
        _alternateRouteOfferDefaultRouteTimeNext = std::max(
            _alternateRouteOfferDefaultRouteTimeNext, ComputeDefaultRouteTimeUntilPosition(z) + _timeInDefaultRoute);
}

// ---- per frame

void RouteManager::Update() {
    if (IsPaused()) return;
    ::Character* character = RunCharacter();
    if (!character) return;
    const Vector3 position = character->GamePosition();
    // Above every route's box (a flight or a pogostick jump) the runner stays on the main
    // route, whose chunks go on following it by z.
    Route* found = _routeCollection->GetRouteContainingPoint(position);
    // A null result differs from the current route too; ChangeCharacterRoute turns it into the
    // main route and returns early if the runner is already there.
    if (found != CharacterRoute()) ChangeCharacterRoute(found);
    if (!CharacterRoute())
        SDebug::LogError("Character is outside bounds for any route!", this);
    else
        UpdateNearChunks(position);
    // The clock stops on side routes. It does not run on a DeterministicRoute either, which is a
    // Route but not a DefaultRoute.
    if (dynamic_cast<::DefaultRoute*>(CharacterRoute())) _timeInDefaultRoute += engine::Time::deltaTime();
    // Must follow the route change above: a route entered this frame has CharacterEntered set by
    // now and is not mistaken for a skipped one.
    NotifySkippedEntries(position.z);
    UpdateRoutes(position.z);
}

void RouteManager::UpdateNearChunks(const Vector3& gamePosition) {
    const Route* route = CharacterRoute();
    const RouteBuilder* builder = route ? route->Builder() : nullptr;
    RouteChunk* chunk = builder ? builder->GetChunkContainingPoint(gamePosition) : nullptr;
    // Between chunks, or above them, the last known chunks are kept.
    if (!chunk) return;
    if (_characterChunksNear.Current.get() != chunk) {
        // The name is copied as text, so it outlives the chunk, which is no longer held once the
        // runner is past it.
        if (const RouteChunk* current = _characterChunksNear.Current.get())
            _characterChunksNear.PreviousChunkReportedName = current->ReportedName();
        _characterChunksNear.Current = chunk;
        _characterChunksNear.Next = chunk->Next;
    }
    // The following chunk may be linked only after the runner has entered this one, so the link is
    // compared on each call.
    if (_characterChunksNear.Next.get() != chunk->Next.get()) _characterChunksNear.Next = chunk->Next;
}

void RouteManager::NotifySkippedEntries(float characterGamePositionZ) {
    // A copy, kept from frame to frame: a notified route may change the collection.
    _notifying.assign(_routeCollection->Routes().begin(), _routeCollection->Routes().end());
    for (const engine::Ref<Route>& ref : _notifying) {
        Route* route = ref.get();
        if (!route || route->CharacterEntered || route->CharacterSkippedEntry) continue;
        // A route counts as skipped once the runner is past its start without having entered it:
        // with a start at 500 the runner at 500 is not yet past, at 501 it is.
        if (FloatingOrigin::GetGamePosition(route->transform()->position()).z < characterGamePositionZ)
            route->NotifyCharacterEntrySkipped();
    }
}

void RouteManager::UpdateRoutes(float characterGamePositionZ) {
    const Route* main = MainRoute();
    const RouteBuilder* mainBuilder = main ? main->Builder() : nullptr;
    if (mainBuilder) {
        // An offer is settled before the builders step, so a transition section would be in place
        // when they run.
        const RouteType offer = EvaluateAlternateRouteOffer(static_cast<int32_t>(mainBuilder->OriginGamePosition().z) +
                                                            mainBuilder->Length());
        if (offer != RouteType::None) CreateRouteTransition(offer);
    }
    if (VARNOK::Common::Utilities::VarnokRandom* random = RunRandom())
        _routeCollection->Update(characterGamePositionZ, *random);
}

RouteType RouteManager::EvaluateAlternateRouteOffer(int32_t) const {
    // No side route type exists: there is nothing to offer, however many are enabled.
    return RouteType::None;
}

void RouteManager::CreateRouteTransition(RouteType routeType) {
    Route* main = MainRoute();
    RouteBuilder* builder = main ? main->Builder() : nullptr;
    RouteSection* section = nullptr;
    // The transition section is added first, and the side route is made only if that section has a
    // trigger to lead to it. It then spawns just its entry section.
    if (!builder || !builder->AddTransitionSectionTo(routeType, section) || !section) return;
    if (RouteTransitionTrigger* trigger = section->GetTransitionTrigger())
        trigger->SetTargetRoute(
            CreateRouteAndConnect(routeType, SectionSpawnMode::OnlyEntry, ChunkBuildMode::Normal, main));
}

// Null stands for the main route, and a change to the same route does nothing. Otherwise the order
// is fixed: the field is switched, the old route hears the exit, the new one the entry, and last
// the change is announced.
void RouteManager::ChangeCharacterRoute(Route* route) {
    if (!route) route = MainRoute();
    if (route == CharacterRoute()) return;
    Route* previous = CharacterRoute();
    _characterRoute = route;
    if (previous) previous->NotifyCharacterExited(route);
    if (route) {
        if (dynamic_cast<AlternateRoute*>(route)) {
            _isWaitingForRouteChoice = false;
            // Raised before any new offer time is set below, so that time already includes the
            // longer delay.
            _alternateRouteRepeatedOfferDelayIncremented +=
                static_cast<float>(_alternateRouteRepeatedOfferDelayIncrement);
            // A builder may have finished while the choice was open, when
            // OnAlternateBuilderCompleted ignores it. The offer time it would have set is set
            // here.
            if (const RouteBuilder* builder = route->Builder(); builder && builder->IsDone())
                SetNextAlternateRouteOfferTimeFromGamePosition(builder->OriginGamePosition().z +
                                                               static_cast<float>(builder->Length()));
        }
        route->NotifyCharacterEntered(RunCharacter(), previous);
    }
    OnCharacterRouteChanged.Invoke(this, CharacterRouteChangedEventArgs{previous, route});
}

// Estimates the seconds on the offer clock until the runner reaches a position, leaving out what
// remains of a fully laid side route. With the runner at 1000, that route ending at 1200 and the
// target at 1600, 400 are left to run; at a speed of 100 that gives 4. Without a game or a runner
// it gives 0.
float RouteManager::ComputeDefaultRouteTimeUntilPosition(float gamePositionZ) const {
    const Game* game = Game::Instance();
    const ::Character* character = RunCharacter();
    if (!game || !character) return 0;
    const float z = character->GamePosition().z;
    float d = gamePositionZ - z;
    float t = game->OffsetGameStartTime();
    const Route* route = CharacterRoute();
    const RouteBuilder* builder = route ? route->Builder() : nullptr;
    if (dynamic_cast<const AlternateRoute*>(route) && builder && builder->IsDoneLayingSections()) {
        const float rest = std::max(0.0f, builder->OriginGamePosition().z + static_cast<float>(builder->Length()) - z);
        d -= rest;
        // The speed is taken at the moment the runner leaves the side route, so the time for the
        // rest of it is added first.
        t += game->EvaluatePlayerDistanceTravelTime(rest);
    }
    // The target is already behind, or lies within the side route, so no time on the clock is
    // needed.
    if (d < 0) return 0;
    return d / game->GetSpeedAtTime(t);
}

// Adds the time to the position, the clock so far and the repeated delay: 4, 30 and 60 put the
// next offer at 94. All three are in seconds on the default route.
void RouteManager::SetNextAlternateRouteOfferTimeFromGamePosition(float gamePositionZ) {
    _alternateRouteOfferDefaultRouteTimeNext = ComputeDefaultRouteTimeUntilPosition(gamePositionZ) +
                                               _timeInDefaultRoute + _alternateRouteRepeatedOfferDelayIncremented;
}
