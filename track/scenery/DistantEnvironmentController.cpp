/*
 * Spawns large scenery far to the side of the route and keeps it projected towards the moving
 * camera. LateUpdate measures how far the runner got, has UpdateDistantEnvironment try new
 * positions and remove passed objects, then re-projects the registered ones. Objects enter and
 * leave that register through OnEnable and OnDisable, while each spawner keeps its own list of
 * pooled instances. Setup must succeed before any of this runs, and showing the menu clears the
 * scenery and fills the first stretch again. Stored positions are in game z; transforms get world
 * z.
 */
#include "track/scenery/DistantEnvironmentController.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "game/camera/MainCamera.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "track/GamePositionRoot.h"
#include "track/builders/RouteBuilder.h"
#include "track/routes/Route.h"
#include "track/routes/RouteManager.h"
#include "track/themes/ThemeManager.h"

#include <algorithm>
#include <cmath>

using VARNOK::Components::Utilities::PrefabPool;
using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;

namespace {

// Game z is world z plus this offset; without a root the two are taken as equal.
float OriginOffset() {
    GamePositionRoot* origin = GamePositionRoot::Instance();
    return origin ? origin->CurrentGameOffsetZ() : 0;
}

// A configuration the placement can use: a template, spacing above 0 (the pool
// size divides by it) and a side offset that never reaches 0 (the projection
// divides by it).
bool Usable(const DistantObjectConfig& config) {
    const bool hasTemplate =
        std::any_of(config._prefabs.begin(), config._prefabs.end(), [](const auto& p) { return p.get() != nullptr; });
    // The product is above 0 only when both ends lie on the same side of 0: 300 and 900 pass, -100
    // and 300 do not.
    return hasTemplate && config._minDistanceBetween > 0 &&
           config._projectionSourceOffsetXMin * config._projectionSourceOffsetXMax > 0;
}

// One of the templates still there, drawn uniformly, without a list made for the draw.
engine::Transform* RandomPrefab(const DistantObjectConfig& config) {
    const auto live = static_cast<int32_t>(std::count_if(config._prefabs.begin(), config._prefabs.end(),
                                                         [](const auto& p) { return p.get() != nullptr; }));
    if (live == 0) return nullptr;
    int32_t index = engine::Random::Range(0, live);
    // The index counts down on live templates only, as the null test comes first. With {null, A,
    // B} and a draw of 1, A lowers it to 0 and B is returned.
    for (const auto& p : config._prefabs)
        if (p && index-- == 0) return p.get();
    return nullptr;
}

} // namespace

void DistantObject::OnEnable() {
    if (DistantEnvironmentController::IsInstantiated())
        DistantEnvironmentController::Instance()->RegisterDistantObject(this);
}

void DistantObject::OnDisable() {
    // Shutdown is tested first so that teardown does not reach for the controller's instance.
    if (!DistantEnvironmentController::IsShuttingDown() && DistantEnvironmentController::IsInstantiated())
        DistantEnvironmentController::Instance()->DeregisterDistantObject(this);
}

void DistantObject::Initialize(engine::Vector3 trueSpawnGamePosition, engine::Vector3 cameraGamePosition,
                               float projectionFactor) {
    // Stored inverted: a factor of 2 becomes 0.5, which both halves the distance to the camera and
    // scales the object. UpdateDistantObject reads these two fields, so they are set before it is
    // called.
    _projectionFactor = 1 / projectionFactor;
    _trueSpawnPosition = trueSpawnGamePosition;
    UpdateDistantObject(cameraGamePosition);
    transform()->SetLocalScale(engine::Vector3::one() * _projectionFactor);
}

// Pulls x and z towards the camera and keeps the true y. With the camera at 0 and a factor of 0.5,
// a true place of x 1000, z 2520 is drawn at x 500, z 1260; when the camera reaches z 100 it is
// drawn at z 1310, so it slides past at half speed. A factor of 0, the value before Initialize,
// leaves the object at its true place.
void DistantObject::UpdateDistantObject(engine::Vector3 cam) {
    const float offset = OriginOffset();
    if (_projectionFactor > 0) {
        const engine::Vector3 q = cam + (_trueSpawnPosition - cam) * _projectionFactor;
        transform()->SetPosition({q.x, _trueSpawnPosition.y, q.z - offset});
    } else {
        transform()->SetPosition({_trueSpawnPosition.x, _trueSpawnPosition.y, _trueSpawnPosition.z - offset});
    }
}

// An empty list of kinds accepts every kind.
bool DistantObjectSpawner::CanSpawnAtEnvironmentKind(const EnvironmentKind& environmentKind) const {
    const auto& kinds = Config._environmentKind;
    return kinds.empty() || std::find(kinds.begin(), kinds.end(), environmentKind) != kinds.end();
}

bool DistantObjectSpawner::CanSpawnAt(float z, const EnvironmentKind& environmentKind) const {
    return CanSpawnAtEnvironmentKind(environmentKind) && z >= Config._minDistanceFirstSpawn &&
           z >= _lastSpawnGamePositionZ + Config._minDistanceBetween;
}

DistantObjectSpawner::DistantObjectSpawner(const DistantObjectConfig& config) : Config(config) {
    // Placed 1260 ahead and gone once passed: no more than a spacing's fit in that, and one.
    if (config._minDistanceBetween > 0)
        _spawnedTransforms.reserve(
            static_cast<size_t>(DistantEnvironmentController::SpawnDistance / config._minDistanceBetween) + 1);
}

// Without a template or a pooled instance this returns before drawing from random and leaves the
// spawner's last position alone, so its spacing does not count the failed try.
engine::Transform* DistantObjectSpawner::Spawn(float p, engine::Vector3 cam, engine::Transform* parent,
                                               VARNOK::Common::Utilities::VarnokRandom& random) {
    engine::Transform* prefab = RandomPrefab(Config);
    engine::Transform* instance = prefab ? Stowage::Spawn(prefab) : nullptr;
    if (!instance) return nullptr;
    if (parent) instance->SetParent(parent, true);
    // The order of draws is part of a run's outcome: first the offset, then a side only for Both.
    // Another draw here would shift whatever the generator gives later.
    float x = random.Range(Config._projectionSourceOffsetXMin, Config._projectionSourceOffsetXMax);
    switch (Config._environmentSide) {
    case DistantEnvironmentSide::Left:
        x = -x;
        break;
    case DistantEnvironmentSide::Right:
        break;
    case DistantEnvironmentSide::Both:
        if (random.Value() >= 0.5f) x = -x;
        break;
    }
    const float f = DistantEnvironmentController::ProjectionFactor(x);
    engine::Vector3 truePosition{x, 0, p};
    // Pushes the true place out so that the first drawn place is p itself. With the camera at z 0,
    // p 1260 and x 1000, f is 2, the true z is 2520, and projecting it by 1 / 2 gives 1260 again.
    if (f > 1) truePosition.z = cam.z + f * (p - cam.z);
    // A pooled instance may still carry the component from an earlier use, so one is added only
    // when none is found.
    DistantObject* object = instance->gameObject()->GetComponent<DistantObject>();
    if (!object) object = instance->gameObject()->AddComponent<DistantObject>();
    object->Initialize(truePosition, cam, f);
    _spawnedTransforms.push_back(instance);
    _lastSpawnGamePositionZ = p;
    return instance;
}

void DistantObjectSpawner::CheckForDespawn(float cameraGamePositionZ) {
    const float offset = OriginOffset();
    for (auto it = _spawnedTransforms.begin(); it != _spawnedTransforms.end();) {
        const float gameZ = (*it)->position().z + offset;
        // The constant is negative, so the limit lies ahead of the camera: with the camera at
        // 5000, an object goes once its drawn z is below 5090. The drawn position counts here, not
        // the true one.
        if (gameZ < cameraGamePositionZ - DistantEnvironmentController::DistantObjectDespawnDistance) {
            Stowage::Despawn(*it);
            it = _spawnedTransforms.erase(it);
        } else {
            ++it;
        }
    }
}

bool DistantObjectSpawner::HasSpawned(const engine::Transform* instance) const {
    return std::find(_spawnedTransforms.begin(), _spawnedTransforms.end(), instance) != _spawnedTransforms.end();
}

void DistantObjectSpawner::Reset() {
    for (engine::Transform* instance : _spawnedTransforms)
        Stowage::Despawn(instance);
    _spawnedTransforms.clear();
    // One spawn distance behind 0, so that a spacing of up to 1260 does not block a spawn at the
    // very start.
    _lastSpawnGamePositionZ = -1260;
}

// Grows with distance but stays below 3: an offset of 700 gives 700 / (150 + 250) = 1.75. Under
// 250 it falls below 1, and Spawn then leaves the true z at p.
float DistantEnvironmentController::ProjectionFactor(float sideOffsetX) {
    const float ax = std::fabs(sideOffsetX);
    return ax / ((ax - MinimumXOffset) * 0.33333334f + MinimumXOffset);
}

void DistantEnvironmentController::Start() {
    if (!engine::Application::isPlaying()) return;
    ThemeManager* manager = ThemeManager::Instance();
    if (manager && manager->GetTheme()) Setup(*manager->GetTheme());
}

void DistantEnvironmentController::OnDestroy() {
    // The handler captures this, so the subscription is dropped before the base class tears down.
    _menuShown.reset();
    SingletonBehaviour::OnDestroy();
}

bool DistantEnvironmentController::Setup(const Theme& theme) {
    _spawning._distantObjectSpawners.clear();
    for (const DistantObjectConfig& config : theme._distantObjectConfigs) {
        if (!Usable(config)) {
            SDebug::LogError("Distant object config '" + config._name +
                             "' needs a template, a spacing above 0 and a side offset away from 0; skipped");
            continue;
        }
        _spawning._distantObjectSpawners.emplace_back(config);
    }
    _spawning._distantEnvironmentActive = !_spawning._distantObjectSpawners.empty();
    if (!_spawning._distantEnvironmentActive) return false;
    _spawning._distantObjectGlobalConfig = theme._distantObjectGlobalConfig;
    // Each template's pool is sized for its configuration's spacing alone: 400 gives floor(1260 /
    // 400) = 3. The amounts have to be in place before balancing is triggered below.
    for (const DistantObjectSpawner& spawner : _spawning._distantObjectSpawners)
        for (const auto& prefab : spawner.Config._prefabs)
            if (PrefabPool* pool = prefab ? Stowage::GetPrefabPool(prefab.get()) : nullptr)
                pool->preloadAmount =
                    static_cast<int32_t>(std::floor(SpawnDistance / spawner.Config._minDistanceBetween));
    Stowage::TriggerPoolBalancing(this);
    // Sums what the spawners reserved, so that registering and parenting up to that many objects
    // needs no growth during the run. A spacing of 400 reserves 3 + 1 places.
    size_t room = 0;
    for (const DistantObjectSpawner& spawner : _spawning._distantObjectSpawners)
        room += spawner.SpawnedTransforms().capacity();
    _spawning._activeDistantObjects.reserve(room);
    _spawning._spawnableSpawners.reserve(_spawning._distantObjectSpawners.size());
    transform()->ReserveChildren(transform()->childCount() + static_cast<int32_t>(room));
    _menuShown = Game::OnMenuScreenShown.Subscribe([this] { OnMenuScreenShown(); });
    return true;
}

// A lookup that was set wins over the main route. With neither, None is returned, which only
// configurations with an empty list or one that names None accept.
EnvironmentKind DistantEnvironmentController::KindAt(float z) const {
    if (_spawning._kindAt) return _spawning._kindAt(z);
    RouteManager* routes = RouteManager::Instance();
    Route* main = routes ? routes->MainRoute() : nullptr;
    return main && main->Builder() ? main->Builder()->GetEnvironmentKindAt(z) : EnvironmentKind::None();
}

VARNOK::Common::Utilities::VarnokRandom* DistantEnvironmentController::Random() const {
    if (_spawning._random) return _spawning._random;
    Game* game = Game::Instance();
    return game ? &game->RandomGenerator() : nullptr;
}

void DistantEnvironmentController::UpdateDistantEnvironment(float delta, engine::Vector3 cam) {
    // Standing still or moving back tries nothing and carries nothing.
    if (delta <= 0) return;
    VARNOK::Common::Utilities::VarnokRandom* random = Random();
    float d = _spawning._distanceSinceLastSpawnCheck + delta;
    _spawning._distanceSinceLastSpawnCheck = d;
    // Without a generator the distance stays banked, and the positions it covers are tried once
    // there is one.
    while (d > SpawnCheckDistance && random) {
        // Steps are 90 apart whatever the frame rate. With the last z at 1000, 50 carried over and
        // a delta of 150, d is 200 and p is 2210; then d is 110 and p is 2300; 20 is carried on.
        // This needs _lastCharacterGamePositionZ to still hold the value from before the move.
        const float p = _spawning._lastCharacterGamePositionZ + delta - d + SpawnDistance;
        if (p >= _spawning._distantObjectGlobalConfig._globalMinDistanceFirstSpawn &&
            p >= _spawning._lastSpawnGamePositionZ + _spawning._distantObjectGlobalConfig._globalMinDistanceBetween) {
            const EnvironmentKind kind = KindAt(p);
            // Candidates are gathered before any is spawned, so the global spacing, tested once
            // above, does not stop several configurations from sharing one p. The chance is drawn
            // only for spawners that pass CanSpawnAt.
            for (DistantObjectSpawner& spawner : _spawning._distantObjectSpawners)
                if (spawner.CanSpawnAt(p, kind) && random->Value() < spawner.Config._spawnProbability)
                    _spawning._spawnableSpawners.push_back(&spawner);
            for (DistantObjectSpawner* spawner : _spawning._spawnableSpawners) {
                spawner->Spawn(p, cam, transform(), *random);
                _spawning._lastSpawnGamePositionZ = p;
            }
            _spawning._spawnableSpawners.clear();
        }
        d -= SpawnCheckDistance;
        _spawning._distanceSinceLastSpawnCheck = d;
    }
    for (DistantObjectSpawner& spawner : _spawning._distantObjectSpawners)
        spawner.CheckForDespawn(cam.z);
}

void DistantEnvironmentController::LateUpdate() {
    if (!_spawning._distantEnvironmentActive) return;
    auto* mainCamera = engine::FindObjectOfType<MainCamera>();
    Character* character = Character::Instance();
    // Leaving here keeps the last z, so ground covered meanwhile is made up in one larger delta
    // later.
    if (!mainCamera || !character) return;
    const float z = character->GamePosition().z;
    engine::Vector3 cam = mainCamera->transform()->position();
    cam.z += OriginOffset();
    const float delta = z - _spawning._lastCharacterGamePositionZ;
    if (delta > 0) UpdateDistantEnvironment(delta, cam);
    // Comes after spawning and despawning, which can change this list by enabling and disabling
    // objects.
    for (DistantObject* object : _spawning._activeDistantObjects)
        object->UpdateDistantObject(cam);
    _spawning._lastCharacterGamePositionZ = z;
}

void DistantEnvironmentController::OnMenuScreenShown() {
    for (DistantObjectSpawner& spawner : _spawning._distantObjectSpawners)
        spawner.Reset();
    _spawning._lastSpawnGamePositionZ = 0;
    // Acts as if the runner had just come 1260 units to reach 0. With nothing carried over, the
    // call below tries p at 0, 90 and so on up to 1080 and leaves 90 banked; with the last z then
    // set to 0, the first step forward tries 1170, so no gap opens.
    _spawning._lastCharacterGamePositionZ = -1260;
    UpdateDistantEnvironment(1260, engine::Vector3::zero());
    _spawning._lastCharacterGamePositionZ = 0;
}

void DistantEnvironmentController::DeregisterDistantObject(DistantObject* obj) {
    auto it = std::find(_spawning._activeDistantObjects.begin(), _spawning._activeDistantObjects.end(), obj);
    if (it != _spawning._activeDistantObjects.end()) _spawning._activeDistantObjects.erase(it);
}

// An instance that no spawner holds gives 0, the same as one from the first spawner.
int32_t DistantEnvironmentController::GetObjectSettingIndex(const engine::Transform* instance) const {
    for (size_t i = 0; i < _spawning._distantObjectSpawners.size(); ++i)
        if (_spawning._distantObjectSpawners[i].HasSpawned(instance)) return static_cast<int32_t>(i);
    return 0;
}
