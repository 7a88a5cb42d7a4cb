#pragma once
// A run scene with the pickup manager and hand-placed spots in front of the runner.
#include "engine/physics/Collider.h"
#include "foundation/random/pools/Stowage.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/FloatingOrigin.h"
#include "support/RunTestSupport.h"
#include "track/TrackObject.h"
#include "track/coins/CoinManager.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupSpawnPoint.h"

#include <vector>

namespace pickuptest {

// Every pickup kind at weight 1, on every spot; no distance rules unless a test sets them.
inline PickupData PickupRule(PickupType type, float weight = 1, float minToPrevious = 0) {
    PickupData data(type, engine::GameObject::CreateAsset(std::string("Visuals") + std::to_string(int(type))),
                    PickupEnabledState::Enabled, 7, 3, SpawnDistanceMinToPreviousMode::ResetAtRunStart, minToPrevious);
    data._spawnWeight = weight;
    return data;
}

inline PickerData PickerRule(PickerType type, int32_t mask = 4095, float probability = 1, int32_t order = 0,
                             float minToPrevious = 0) {
    PickerData data;
    data._pickerType = type;
    data._pickupType = mask;
    data._probabilityToSpawn = probability;
    data._executionOrder = order;
    data._spawnDistanceMinToPrevious = minToPrevious;
    return data;
}

class PickupFixture : public runtest::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
        fullScene = true;
        hooks.InstallAll();
        BuildScene();
    }
    void TearDown() override {
        RunFixture::TearDown();
        VARNOK::Components::Utilities::Stowage::ResetForTests();
        PickupManager::SpawnDistanceMinToCharacter = 112.5f;
    }
    PickupManager* Manager(std::vector<PickupData> data, std::vector<PickerData> pickers, float minToGameStart = 0.1f) {
        manager = PickupManager::Create(std::move(data), std::move(pickers), nullptr);
        manager->_spawnDistanceMinToGameStart = minToGameStart;
        return manager;
    }
    // An active spot at world z, on the runner's lane.
    static PickupSpawnPoint* Spot(float z, bool activate = true) {
        engine::GameObject* go = engine::GameObject::Create("Spot");
        go->transform()->SetPosition({0, 0, z});
        go->SetLayer(Layers::Instance().Pickup);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* track = go->AddComponent<TrackObject>();
        auto* spot = go->AddComponent<PickupSpawnPoint>();
        if (activate) track->Activate();
        return spot;
    }
    static void Reactivate(PickupSpawnPoint& spot) {
        auto* track = spot.GetComponent<TrackObject>();
        track->Deactivate();
        track->Activate();
    }
    static float Metres(float m) { return m * 8.0f; }

    PickupManager* manager = nullptr;
};

} // namespace pickuptest
