#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "track/pickups/Pickers.h"
#include "track/pickups/PickupData.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class PickupHooks;
class PickupManagerController;
class PickupSpawnPoint;

// The pickup spots on the track: keeps the active spots sorted nearest first, runs
// a picker round every 60 physics steps while a run is on, spawns the pickups'
// visuals from the pool, remembers where each pickup type and each picker last
// spawned, and reports spawns, collections and despawns. It installs the run's
// pickup and spawn hooks. Main thread only.
class PickupManager : public VARNOK::Components::Utilities::SingletonBehaviour<PickupManager> {
public:
    enum class ReasonToResetHistory : int32_t { SESSION_STARTED = 0, GAME_STARTED = 1, RUN_STARTED = 2 };
    struct PickupEventArgs {
        PickupSpawnPoint* SpawnPoint = nullptr;
        const PickupData* Data = nullptr;
        SpawnPointMode Mode = SpawnPointMode::Normal;
    };

    // Metres a spot must lie ahead of the runner to be filled.
    static inline float SpawnDistanceMinToCharacter = 112.5f;
    static constexpr int32_t DelayBeforeUpdatingPickerCollectionCountMax = 60;

    Event<const PickupEventArgs&> OnPickupSpawned;
    Event<const PickupEventArgs&> OnPickupDespawned;
    Event<const PickupEventArgs&> OnPickupCollected;
    Event<PickupSpawnPoint&> OnPickupSpawnPointRegistered;
    Event<PickupSpawnPoint&> OnPickupSpawnPointDeregistered;
    Event<const PickerRemovedEventArgs&> OnPickerRemoved;

    PickupManager();
    // A copy takes the authored tables and prefab; its spots, pickers and
    // subscriptions are its own.
    PickupManager(const PickupManager& other);
    ~PickupManager() override;

    // The scene's manager with its authored tables, which it reads as it initialises.
    static PickupManager* Create(std::vector<PickupData> pickupData, std::vector<PickerData> pickerData,
                                 engine::GameObject* spawnPointPrefab);
    // The rewards controller, while the manager lives.
    PickupManagerController* Controller();

    // ---- authored tables (set before the manager initialises)
    engine::Ref<engine::GameObject> _pickupSpawnPointPrefab;
    float _spawnDistanceMinToGameStart = 360.0f;
    std::vector<PickupData> _pickupData;
    std::vector<PickerData> _pickerData;

    float SpawnDistanceMinToGameStart() const { return _spawnDistanceMinToGameStart; }
    const std::vector<PickupSpawnPoint*>& PickupSpawnPointList() const { return _pickupSpawnPoints; }
    PickerCollection& Pickers() { return *_pickerCollection; }

    void RegisterPickupSpawnPoint(PickupSpawnPoint& spawnPoint);
    void DeregisterPickupSpawnPoint(PickupSpawnPoint& spawnPoint);
    void UpdatePickerCollection(bool isForcedUpdate);
    void UpdatePickerCollectionForced() { UpdatePickerCollection(true); }
    engine::GameObject* SpawnPickupSpawnPoint();
    // Pools for what `spots` track spots and the power-ups' own spots can show at
    // once, any type in each, filled by the balancing routine, so that filling a spot
    // clones nothing.
    void PrepoolPickups(int32_t spots);
    // A spot made (into its pool, ahead of the run) is subscribed to at once, so that
    // its first registration in a run subscribes nothing.
    void ConnectAhead(PickupSpawnPoint& spot) { ConnectSpot(spot); }
    engine::Transform* Spawn(engine::Transform* prefab);
    void Despawn(engine::Transform* instance);
    bool IsSpawned(const engine::Transform* instance) const;

    PickupData* GetPickupDataForPickupType(PickupType type);
    const PickupData* GetPickupDataForPickupType(PickupType type) const;
    bool HasPickupDataForPickupType(PickupType type) const { return GetPickupDataForPickupType(type) != nullptr; }
    PickerData* GetPickerDataForPickerType(PickerType type);
    void SetPickerState(PickerType pickerType, PickerEnabledState state);

    // Game z (units) of the last spawn; 0 for none.
    float PickupLastSpawnZ(PickupType type) const;
    float PickerLastSpawnZ(PickerType type) const;
    void ResetPickupAndPickerLastPositions(ReasonToResetHistory reason);
    void ResetPickupLastSpawnPositions(ReasonToResetHistory reason);
    void ResetPickerLastSpawnPositions(ReasonToResetHistory reason);

    void Game_OnGameStarted();
    void Game_OnRunStarted();

    static bool SortSpawnPointsClosestFirst(const PickupSpawnPoint* left, const PickupSpawnPoint* right);

    void SubclassInitialize() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    struct SpotConnections {
        Connection spawned, collected, despawned, registered, deregistered;
        bool live = false; // registered now: the handlers forward
    };
    // The spot's subscriptions, made once for its life in the pool.
    SpotConnections& ConnectSpot(PickupSpawnPoint& spot);
    void OnSpotSpawned(PickupSpawnPoint& spot, const PickerData* pickerData);
    void RaiseFor(Event<const PickupEventArgs&>& event, PickupSpawnPoint& spot);

    std::vector<PickupSpawnPoint*> _pickupSpawnPoints;
    std::vector<PickupSpawnPoint*> m_spotScratch; // the picker update's copy of the spots
    std::unordered_map<const PickupSpawnPoint*, SpotConnections> _spotConnections;
    std::unique_ptr<PickerCollection> _pickerCollection;
    int32_t _delayBeforeUpdatingPickerCollectionCount = 0;
    std::map<int32_t, float> PickupLastSpawnZGamePosition;
    std::map<int32_t, float> PickerLastSpawnZGamePosition;
    std::unique_ptr<PickupHooks> _hooks;
    Connection m_pickerRemoveRequest;
    Connection m_prepareClones;
    Connection m_gameStarted;
    Connection m_runStarted;

protected:
    ENGINE_REFERENCES(PickupManager, _pickupSpawnPointPrefab);
};
