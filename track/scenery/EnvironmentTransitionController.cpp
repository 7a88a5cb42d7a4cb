/*
 * Turns the route's segment events into transition pieces: the subscribed handler passes on
 * default-route events, OnEnvironmentChanged compares each kind with the last one and asks the
 * theme's configs for prefabs, and Place puts them on the track. Placed pieces wait in a queue in
 * spawn order. LateUpdate takes passed pieces from its front, and the end of a game empties it.
 */
#include "track/scenery/EnvironmentTransitionController.h"

#include "foundation/random/pools/Stowage.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "track/GamePositionRoot.h"
#include "track/chunks/RouteChunk.h"
#include "track/routes/Route.h"
#include "track/scenery/TransitionConfig.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>

using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;

// An excluded neighbour returns before any draw, so it leaves the generator's sequence untouched,
// while a failed roll has used one value. A roll equal to SpawnProbability still passes: at 0.3,
// 0.3 goes on to pick a prefab and 0.31 does not.
bool TransitionConfig::TryGet(WeightRandomizedTransitionPrefabContainer& container, const EnvironmentKind& other,
                              VARNOK::Common::Utilities::VarnokRandom& random, engine::Transform*& prefab) {
    prefab = nullptr;
    const auto& excluded = container.ExcludeEnvironments;
    if (std::find(excluded.begin(), excluded.end(), other) != excluded.end()) return false;
    if (random.Value() > container.SpawnProbability) return false;
    prefab = container.PickSemiRandomlyOrderedPrefab(random);
    return true;
}

void EnvironmentTransitionController::SubclassInitialize() {
    _segmentSpawned =
        RouteChunk::OnEnvironmentSegmentSpawned.Subscribe([this](const EnvironmentKind& kind, int32_t z, Route* route) {
            if (!route || route->Type() != RouteType::Default) return;
            ThemeManager* manager = ThemeManager::Instance();
            Game* game = Game::Instance();
            // Dropping the event here leaves the last kind unchanged, so a later segment of the
            // new kind still counts as a change.
            if (!manager || !manager->GetTheme() || !game) return;
            OnEnvironmentChanged(kind, z, manager->GetTheme()->_environmentTransitionConfigs, game->RandomGenerator());
        });
    _gameEnded = Game::OnGameEnded.Subscribe([this] { OnGameEnded(); });
}

void EnvironmentTransitionController::OnDestroy() {
    SingletonBehaviour::OnDestroy();
    _segmentSpawned.reset();
    _gameEnded.reset();
}

void EnvironmentTransitionController::OnEnvironmentChanged(const EnvironmentKind& kind, int32_t gamePositionZ,
                                                           std::vector<TransitionConfig>& configs,
                                                           VARNOK::Common::Utilities::VarnokRandom& random) {
    if (kind == _placed._lastEnvironmentKind) return;
    for (TransitionConfig& config : configs) {
        engine::Transform* prefab = nullptr;
        // The kinds differ here, so one config never matches both branches. Going from A to B with
        // configs ordered B, A, B's start piece is drawn and placed first, then A's end piece,
        // both at the same z.
        if (config._environmentKind == _placed._lastEnvironmentKind) {
            if (config.TryGetEndPrefab(kind, random, prefab) && prefab) Place(prefab, gamePositionZ);
        } else if (config._environmentKind == kind) {
            if (config.TryGetStartPrefab(_placed._lastEnvironmentKind, random, prefab) && prefab)
                Place(prefab, gamePositionZ);
        }
    }
    // Stored after the loop because both branches need the old kind.
    _placed._lastEnvironmentKind = kind;
}

void EnvironmentTransitionController::Place(engine::Transform* prefab, int32_t gamePositionZ) {
    engine::Transform* piece = Stowage::Spawn(prefab);
    if (!piece) return;
    GamePositionRoot* origin = GamePositionRoot::Instance();
    const float offset = origin ? origin->CurrentGameOffsetZ() : 0;
    // Game z becomes scene z: 1200 with an offset of 1000 lands at 200.
    piece->SetPosition({0, 0, static_cast<float>(gamePositionZ) - offset});
    piece->SetParent(transform(), true);
    if (origin) origin->AddOffsetTransform(piece);
    _placed._spawnedTransitions.push_back(piece);
}

void EnvironmentTransitionController::RemoveOldest() {
    if (_placed._spawnedTransitions.empty()) return;
    engine::Transform* piece = _placed._spawnedTransitions.front();
    _placed._spawnedTransitions.pop_front();
    // Unregistered before it goes back to Stowage, so the origin no longer shifts a despawned
    // piece.
    if (GamePositionRoot* origin = GamePositionRoot::Instance()) origin->RemoveOffsetTransform(piece);
    Stowage::Despawn(piece);
}

void EnvironmentTransitionController::LateUpdate() {
    Character* character = Character::Instance();
    if (_placed._spawnedTransitions.empty() || !character) return;
    // Checks just the front piece, so at most one goes per frame. With the runner at 500, a piece
    // at 329 goes and one at 330 stays.
    if (_placed._spawnedTransitions.front()->position().z < character->TransformPosition().z - 170) RemoveOldest();
}

void EnvironmentTransitionController::OnGameEnded() {
    // Makes the next run's first segment count as a change even if its kind ended this run.
    _placed._lastEnvironmentKind = EnvironmentKind::None();
    while (!_placed._spawnedTransitions.empty())
        RemoveOldest();
}
