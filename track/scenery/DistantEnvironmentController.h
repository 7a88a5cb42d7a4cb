#pragma once
#include "engine/loop/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/random/VarnokRandom.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/environment/EnvironmentKind.h"
#include "track/scenery/DistantObjectConfig.h"

#include <cstdint>
#include <functional>
#include <vector>

class Theme;

// A large object far to the side of the route, drawn at a position projected
// towards the camera and scaled by the same factor, so that it looks as if it
// stood at its true place while staying in the visible range.
class DistantObject : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    void Initialize(engine::Vector3 trueSpawnGamePosition, engine::Vector3 cameraGamePosition, float projectionFactor);
    void UpdateDistantObject(engine::Vector3 cameraGamePosition);

    engine::Vector3 TrueSpawnPosition() const { return _trueSpawnPosition; }
    float ProjectionFactor() const { return _projectionFactor; }

private:
    engine::Vector3 _trueSpawnPosition;
    float _projectionFactor = 0;
};

// Places one configuration's objects and removes them once passed.
class DistantObjectSpawner {
public:
    // With room for every object it can have placed at once.
    explicit DistantObjectSpawner(const DistantObjectConfig& config);

    bool CanSpawnAtEnvironmentKind(const EnvironmentKind& environmentKind) const;
    bool CanSpawnAt(float gamePositionZ, const EnvironmentKind& environmentKind) const;
    engine::Transform* Spawn(float spawnGamePositionZ, engine::Vector3 cameraGamePosition, engine::Transform* parent,
                             VARNOK::Common::Utilities::VarnokRandom& random);
    void CheckForDespawn(float cameraGamePositionZ);
    bool HasSpawned(const engine::Transform* instance) const;
    void Reset();
    const std::vector<engine::Transform*>& SpawnedTransforms() const { return _spawnedTransforms; }
    float LastSpawnGamePositionZ() const { return _lastSpawnGamePositionZ; }

    DistantObjectConfig Config;

private:
    std::vector<engine::Transform*> _spawnedTransforms;
    float _lastSpawnGamePositionZ = -1260;
};

// Scatters the theme's distant objects on both sides of the main route, trying a
// position 1260 ahead of the runner on every 90-unit step it runs. Choices are
// drawn from the run's generator (template picks from the global source).
// Configurations that cannot work (no template, spacing not above 0, a side-offset
// range that reaches 0) are refused with an error at set-up.
class DistantEnvironmentController
    : public VARNOK::Components::Utilities::SingletonBehaviour<DistantEnvironmentController> {
public:
    static constexpr float SpawnDistance = 1260;
    static constexpr float SpawnCheckDistance = 90;
    static constexpr float DistantObjectDespawnDistance = -90;
    static constexpr float MinimumXOffset = 250;

    using KindLookup = std::function<EnvironmentKind(float gamePositionZ)>;

    // f = |x| / ((|x| - 250) / 3 + 250): 1 at 250 to the side, 2 at 1000.
    static float ProjectionFactor(float sideOffsetX);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Set-up from a theme; false when it has no usable configuration.
    bool Setup(const Theme& theme);
    void UpdateDistantEnvironment(float delta, engine::Vector3 cameraGamePosition);
    void OnMenuScreenShown();

    void RegisterDistantObject(DistantObject* obj) { _spawning._activeDistantObjects.push_back(obj); }
    void DeregisterDistantObject(DistantObject* obj);
    int32_t GetObjectSettingIndex(const engine::Transform* instance) const;

    // Where the kinds along the route and the draws come from (the main route and
    // the run's generator unless set).
    void SetKindLookup(KindLookup lookup) { _spawning._kindAt = std::move(lookup); }
    void SetRandom(VARNOK::Common::Utilities::VarnokRandom* random) { _spawning._random = random; }
    void SetLastCharacterGamePositionZ(float z) { _spawning._lastCharacterGamePositionZ = z; }

    bool Active() const { return _spawning._distantEnvironmentActive; }
    float DistanceSinceLastSpawnCheck() const { return _spawning._distanceSinceLastSpawnCheck; }
    float LastSpawnGamePositionZ() const { return _spawning._lastSpawnGamePositionZ; }
    const std::vector<DistantObjectSpawner>& Spawners() const { return _spawning._distantObjectSpawners; }
    const std::vector<DistantObject*>& ActiveDistantObjects() const { return _spawning._activeDistantObjects; }

private:
    EnvironmentKind KindAt(float z) const;
    VARNOK::Common::Utilities::VarnokRandom* Random() const;

    // Everything it sets up and spawns at run time; a copy starts switched off and empty.
    struct Spawning {
        bool _distantEnvironmentActive = false;
        DistantObjectGlobalConfig _distantObjectGlobalConfig;
        std::vector<DistantObjectSpawner> _distantObjectSpawners;
        float _lastCharacterGamePositionZ = 0;
        float _distanceSinceLastSpawnCheck = 0;
        float _lastSpawnGamePositionZ = 0;
        std::vector<DistantObject*> _activeDistantObjects;
        std::vector<DistantObjectSpawner*> _spawnableSpawners;
        KindLookup _kindAt;
        VARNOK::Common::Utilities::VarnokRandom* _random = nullptr;
    };
    engine::FreshInCopies<Spawning> _spawning;
    engine::Subscription _menuShown;
};
