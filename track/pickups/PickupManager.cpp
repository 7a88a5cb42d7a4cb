/*
 * Keeps the registered pickup spots in order of z, runs the pickers over them at intervals and
 * remembers where each type last spawned. Initialisation builds the pickers from the authored
 * table and installs the hooks. A filled spot raises its spawn event, which arrives in
 * OnSpotSpawned; that writes the position which the distance tests in PickupData read for later
 * spots. Game and run starts clear those positions according to each entry's mode.
 */
#include "track/pickups/PickupManager.h"

#include "foundation/random/pools/Stowage.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "foundation/utilities/containers/NestedScratch.h"
#include "foundation/utilities/containers/StableInsertionSort.h"
#include "game/hooks/PickupSpawns.h"
#include "game/run/Game.h"
#include "track/pickups/PickupHooks.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/placeholders/PlaceholderNeeds.h"

#include <algorithm>

using VARNOK::Components::Utilities::PrefabPool;
using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;

ENGINE_REMAP_REFERENCES(PickupManager, SingletonBehaviour)

PickupManager::PickupManager() = default;
// Copies the authored settings only. Live state such as spots, connections, pickers and hooks is
// left out, since its callbacks hold the original's address.
PickupManager::PickupManager(const PickupManager& other)
    : SingletonBehaviour(other), _pickupSpawnPointPrefab(other._pickupSpawnPointPrefab),
      _spawnDistanceMinToGameStart(other._spawnDistanceMinToGameStart), _pickupData(other._pickupData),
      _pickerData(other._pickerData) {}
// Defined where PickupHooks is a complete type, which deleting the object held by _hooks needs.
PickupManager::~PickupManager() = default;

PickupManager* PickupManager::Create(std::vector<PickupData> pickupData, std::vector<PickerData> pickerData,
                                     engine::GameObject* spawnPointPrefab) {
    engine::GameObject* go = engine::GameObject::Create("PickupManager");
    // Inactive until the tables are in, so that it initialises with them.
    go->SetActive(false);
    auto* manager = go->AddComponent<PickupManager>();
    manager->_pickupData = std::move(pickupData);
    manager->_pickerData = std::move(pickerData);
    manager->_pickupSpawnPointPrefab = engine::Ref<engine::GameObject>(spawnPointPrefab);
    go->SetActive(true);
    return manager;
}

PickupManagerController* PickupManager::Controller() {
    // Null until SubclassInitialize has made the hooks.
    return _hooks ? &_hooks->Controller() : nullptr;
}

void PickupManager::SubclassInitialize() {
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        transform(), VARNOK::Common::Utilities::HierarchyPathType::DynamicManagers, true);
    ResetPickupAndPickerLastPositions(ReasonToResetHistory::SESSION_STARTED);
    _pickerCollection = std::make_unique<PickerCollection>(*this);
    m_pickerRemoveRequest =
        _pickerCollection->OnPickerRemoveRequest.Subscribe([this](const PickerRemoveRequestEventArgs& args) {
            if (!args.Picker) return;
            PickerRemovedEventArgs removed;
            removed.Picker = args.Picker;
            // Kept until the handler returns, so listeners of OnPickerRemoved still get a live
            // picker. It is destroyed afterwards, so they must not store the pointer.
            const std::unique_ptr<IPicker> held = _pickerCollection->Remove(*args.Picker);
            OnPickerRemoved.Invoke(removed);
        });
    // The state is read here once: entries marked NotEnabled or SetProgrammatically get no picker.
    // Each picker binds to the first entry of its type, so a second entry of the same type would
    // add a picker that uses the first one's values.
    for (const PickerData& data : _pickerData)
        if (data._pickerEnabledState == PickerEnabledState::Enabled)
            _pickerCollection->Add(CreatePicker(data._pickerType));
    m_gameStarted = Game::OnGameStarted.Subscribe([this] { Game_OnGameStarted(); });
    m_runStarted = Game::OnRunStarted.Subscribe([this](bool, bool, bool, bool) { Game_OnRunStarted(); });
    _hooks = std::make_unique<PickupHooks>(*this);
    _hooks->Install();
    // A chunk's spots first register mid-run; a fresh pooled clone's are subscribed
    // while the pool fills (nothing else listens to a spot's own events).
    m_prepareClones = Stowage::OnObjectInstantiated.Subscribe([this](engine::Transform* clone) {
        if (!clone) return;
        NestedScratch<PickupSpawnPoint*> spots;
        clone->gameObject()->GetComponentsInChildren(*spots, true);
        for (PickupSpawnPoint* spot : *spots)
            ConnectSpot(*spot);
    });
}

void PickupManager::OnDestroy() {
    // Goes first, so that no new clone is connected after the connections are cleared. The hooks
    // come off next, before the spot list is emptied, so the run no longer reaches the manager
    // through them.
    m_prepareClones.Disconnect();
    if (_hooks) _hooks->Uninstall();
    _spotConnections.clear();
    _pickupSpawnPoints.clear();
    SingletonBehaviour<PickupManager>::OnDestroy();
}

bool PickupManager::SortSpawnPointsClosestFirst(const PickupSpawnPoint* left, const PickupSpawnPoint* right) {
    // Strictly less, as a sort's comparison must be; spots at equal z keep the order in which they
    // registered.
    return left->transform()->position().z < right->transform()->position().z;
}

void PickupManager::RaiseFor(Event<const PickupEventArgs&>& event, PickupSpawnPoint& spot) {
    const std::optional<PickupData>& data = spot.GetPickupData();
    // The data pointer leads into the spot's own optional, so it holds only while the spot keeps
    // that data. It is null for a spot without data.
    event.Invoke(PickupEventArgs{&spot, data ? &*data : nullptr, spot.GetSpawnPointMode()});
}

void PickupManager::RegisterPickupSpawnPoint(PickupSpawnPoint& spawnPoint) {
    // Registering twice changes nothing and raises no second event.
    if (std::find(_pickupSpawnPoints.begin(), _pickupSpawnPoints.end(), &spawnPoint) != _pickupSpawnPoints.end())
        return;
    // Set before the pickers can see the spot, because the jetpack test reads the containing
    // route.
    spawnPoint.SetContainingRoute();
    _pickupSpawnPoints.push_back(&spawnPoint);
    // The list is usually almost in order, which suits an insertion sort: adding 250 to 100, 200,
    // 300 moves it past one entry only.
    StableInsertionSort(_pickupSpawnPoints.begin(), _pickupSpawnPoints.end(), SortSpawnPointsClosestFirst);
    // A pooled spot comes back again and again: its subscriptions are made once and
    // forward only while it is registered.
    ConnectSpot(spawnPoint).live = true;
    // Must follow the line that sets live, or the connection would not forward it to
    // OnPickupSpawnPointRegistered.
    spawnPoint.OnRegistered.Invoke(spawnPoint);
}

PickupManager::SpotConnections& PickupManager::ConnectSpot(PickupSpawnPoint& spawnPoint) {
    // A spot destroyed since (its events gone) or a new one at its address is
    // subscribed afresh.
    SpotConnections& connections = _spotConnections[&spawnPoint];
    // The spawned connection stands for all five, which are made together.
    if (!connections.spawned.Connected()) {
        // The callbacks keep the address of this map entry, so it must not move or be erased while
        // they are connected. That is why deregistering only clears live, and entries go only in
        // OnDestroy.
        SpotConnections* live = &connections;
        connections.spawned =
            spawnPoint.OnPickupSpawned.Subscribe([this, live](PickupSpawnPoint& spot, const PickerData* picker) {
                if (live->live) OnSpotSpawned(spot, picker);
            });
        connections.collected = spawnPoint.OnPickupCollected.Subscribe([this, live](PickupSpawnPoint& spot) {
            if (live->live) RaiseFor(OnPickupCollected, spot);
        });
        connections.despawned = spawnPoint.OnPickupDespawned.Subscribe([this, live](PickupSpawnPoint& spot) {
            if (live->live) RaiseFor(OnPickupDespawned, spot);
        });
        connections.registered = spawnPoint.OnRegistered.Subscribe([this, live](PickupSpawnPoint& spot) {
            if (live->live) OnPickupSpawnPointRegistered.Invoke(spot);
        });
        connections.deregistered = spawnPoint.OnDeregistered.Subscribe([this, live](PickupSpawnPoint& spot) {
            if (live->live) OnPickupSpawnPointDeregistered.Invoke(spot);
        });
    }
    return connections;
}

void PickupManager::DeregisterPickupSpawnPoint(PickupSpawnPoint& spawnPoint) {
    auto it = std::find(_pickupSpawnPoints.begin(), _pickupSpawnPoints.end(), &spawnPoint);
    if (it != _pickupSpawnPoints.end()) _pickupSpawnPoints.erase(it);
    spawnPoint.DeactivateAndDespawnChild();
    spawnPoint.OnDeregistered.Invoke(spawnPoint);
    // Cleared last, so that events raised by the two calls above are still forwarded to the
    // manager's listeners.
    if (auto entry = _spotConnections.find(&spawnPoint); entry != _spotConnections.end()) entry->second.live = false;
}

void PickupManager::OnSpotSpawned(PickupSpawnPoint& spot, const PickerData* pickerData) {
    const std::optional<PickupData>& data = spot.GetPickupData();
    // A spawn without pickup data is neither recorded nor announced.
    if (!data) return;
    const float z = spot.GamePositionZ();
    // With a minimum of 0 or less nothing is recorded, so the last position stays 0 and the
    // distance test passes.
    if (data->_spawnDistanceMinToPrevious > 0)
        PickupLastSpawnZGamePosition[static_cast<int32_t>(data->_pickupType)] = z;
    // A forced spot updates the record of its pickup type but not that of the picker, so it does
    // not push back the picker's next regular spawn.
    if (pickerData && spot.GetSpawnPointMode() != SpawnPointMode::WillForcePickupType &&
        pickerData->_spawnDistanceMinToPrevious > 0)
        PickerLastSpawnZGamePosition[static_cast<int32_t>(pickerData->_pickerType)] = z;
    // Raised after the records are written, so a listener that tests another spot already sees
    // this spawn.
    RaiseFor(OnPickupSpawned, spot);
    PickupSpawns::OnPickupSpawned.Invoke(data->_pickupType);
}

void PickupManager::FixedUpdate() {
    const Game* game = Game::IsInstantiated() ? Game::Instance() : nullptr;
    // The step counter stands still outside a game and during a pause, as it advances only in the
    // call below.
    if (!game || !game->IsInGame.Value() || game->IsPaused()) return;
    UpdatePickerCollection(false);
}

void PickupManager::UpdatePickerCollection(bool isForcedUpdate) {
    // If the maximum were 5, four regular calls would return here and the fifth would run the
    // round. A forced call skips the count, thanks to the short circuit.
    if (!isForcedUpdate && ++_delayBeforeUpdatingPickerCollectionCount < DelayBeforeUpdatingPickerCollectionCountMax)
        return;
    // Reset by forced rounds too, so the next regular round comes a full interval later.
    _delayBeforeUpdatingPickerCollectionCount = 0;
    if (_pickerCollection) _pickerCollection->UpdatePickers();
    // One chance per activation: a spot that qualified and stayed empty is done.
    // Marking may deregister a spot: the walk goes over a copy that keeps its room.
    m_spotScratch.assign(_pickupSpawnPoints.begin(), _pickupSpawnPoints.end());
    for (PickupSpawnPoint* spot : m_spotScratch)
        if (spot->IsAvailableForSpawning()) spot->MarkAsUnavailable();
}

engine::GameObject* PickupManager::SpawnPickupSpawnPoint() {
    engine::GameObject* prefab = _pickupSpawnPointPrefab.get();
    engine::Transform* instance = prefab ? Spawn(prefab->transform()) : nullptr;
    return instance ? instance->gameObject() : nullptr;
}

void PickupManager::PrepoolPickups(int32_t spots) {
    auto prepool = [](engine::Transform* prefab, int32_t amount) {
        // Raises the preload amount and does not lower it, so larger amounts set elsewhere stay.
        if (PrefabPool* pool = prefab ? Stowage::GetPrefabPool(prefab) : nullptr)
            pool->preloadAmount = std::max(pool->preloadAmount, amount);
    };
    // The power-ups hold spots of their own from the pool (those out now), and one
    // places another as it goes.
    int32_t placed = 1;
    if (engine::GameObject* spot = _pickupSpawnPointPrefab.get()) {
        if (PrefabPool* pool = Stowage::GetPrefabPool(spot->transform()))
            placed += static_cast<int32_t>(pool->spawned().size());
        prepool(spot->transform(), placed);
    }
    // Any pickup type might fill every spot, so each visuals prefab needs this many copies. With
    // 10 spots and 2 already out of the pool, placed is 3 and shown is 13. A negative argument
    // counts as 0, which also keeps the size_t casts below from wrapping.
    const int32_t shown = std::max(spots, 0) + placed;
    // The spots registered at once, and the picker update's copy of them.
    _pickupSpawnPoints.reserve(static_cast<size_t>(shown));
    m_spotScratch.reserve(static_cast<size_t>(shown));
    TemplateNeeds needs;
    for (const PickupData& data : _pickupData) {
        engine::GameObject* visuals = data._pickupVisualsPrefab.get();
        if (!visuals) continue;
        prepool(visuals->transform(), shown);
        // Gathers what the visuals need in their turn; the amounts are applied after the loop,
        // once each visuals prefab has added its share.
        AddPlaceholderNeeds(*visuals->transform(), shown, needs);
    }
    for (const auto& [prefab, count] : needs)
        prepool(prefab, count);
    // The steps above only set amounts, so the balancing is triggered once, after the last of
    // them.
    Stowage::TriggerPoolBalancing(this);
}

engine::Transform* PickupManager::Spawn(engine::Transform* prefab) {
    return prefab ? Stowage::Spawn(prefab) : nullptr;
}

void PickupManager::Despawn(engine::Transform* instance) {
    // Only transforms with pool instance data are returned; others are left alone.
    if (instance && Stowage::GetInstanceData(instance)) Stowage::Despawn(instance);
}

bool PickupManager::IsSpawned(const engine::Transform* instance) const {
    const auto* data = Stowage::GetInstanceData(instance);
    // Having instance data is not enough, as a pooled object that is not in use has it too.
    return data && data->inUse;
}

// The first entry wins when a type is listed twice. The pointer leads into the table itself, so
// edits take effect directly and it is valid only until the vector reallocates.
PickupData* PickupManager::GetPickupDataForPickupType(PickupType type) {
    for (PickupData& data : _pickupData)
        if (data._pickupType == type) return &data;
    return nullptr;
}

const PickupData* PickupManager::GetPickupDataForPickupType(PickupType type) const {
    for (const PickupData& data : _pickupData)
        if (data._pickupType == type) return &data;
    return nullptr;
}

PickerData* PickupManager::GetPickerDataForPickerType(PickerType type) {
    for (PickerData& data : _pickerData)
        if (data._pickerType == type) return &data;
    return nullptr;
}

void PickupManager::SetPickerState(PickerType pickerType, PickerEnabledState state) {
    // Changes the table only. Pickers are created from this state during initialisation, so a
    // later change here neither adds nor removes one.
    if (PickerData* data = GetPickerDataForPickerType(pickerType)) data->_pickerEnabledState = state;
}

float PickupManager::PickupLastSpawnZ(PickupType type) const {
    auto it = PickupLastSpawnZGamePosition.find(static_cast<int32_t>(type));
    // The 0 for a missing entry is what FarEnoughFrom takes as no history.
    return it == PickupLastSpawnZGamePosition.end() ? 0.0f : it->second;
}

float PickupManager::PickerLastSpawnZ(PickerType type) const {
    auto it = PickerLastSpawnZGamePosition.find(static_cast<int32_t>(type));
    return it == PickerLastSpawnZGamePosition.end() ? 0.0f : it->second;
}

void PickupManager::ResetPickupAndPickerLastPositions(ReasonToResetHistory reason) {
    ResetPickupLastSpawnPositions(reason);
    ResetPickerLastSpawnPositions(reason);
}

namespace {

bool ResetsFor(SpawnDistanceMinToPreviousMode mode, PickupManager::ReasonToResetHistory reason) {
    using Reason = PickupManager::ReasonToResetHistory;
    // Each mode answers to one event only, and SESSION_STARTED matches neither. Nothing is lost at
    // initialisation, since a missing entry already reads as 0.
    return (reason == Reason::RUN_STARTED && mode == SpawnDistanceMinToPreviousMode::ResetAtRunStart) ||
           (reason == Reason::GAME_STARTED && mode == SpawnDistanceMinToPreviousMode::ResetAtGameStart);
}

} // namespace

void PickupManager::ResetPickupLastSpawnPositions(ReasonToResetHistory reason) {
    // Records are kept per type, not per entry, so if a type is listed twice with different modes,
    // either event clears its one record.
    for (const PickupData& data : _pickupData)
        if (ResetsFor(data._spawnDistanceMinToPreviousMode, reason))
            PickupLastSpawnZGamePosition[static_cast<int32_t>(data._pickupType)] = 0;
}

void PickupManager::ResetPickerLastSpawnPositions(ReasonToResetHistory reason) {
    // Goes through the whole table, including entries whose picker was not created.
    for (const PickerData& data : _pickerData)
        if (ResetsFor(data._spawnDistanceMinToPreviousMode, reason))
            PickerLastSpawnZGamePosition[static_cast<int32_t>(data._pickerType)] = 0;
}

void PickupManager::Game_OnGameStarted() {
    ResetPickupAndPickerLastPositions(ReasonToResetHistory::GAME_STARTED);
}

void PickupManager::Game_OnRunStarted() {
    // Leaves the records of ResetAtGameStart entries in place, so their distances still count from
    // the earlier spawn.
    ResetPickupAndPickerLastPositions(ReasonToResetHistory::RUN_STARTED);
}
