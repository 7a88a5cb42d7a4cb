#include "track/pickups/PickupScene.h"

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/Layers.h"
#include "track/TrackObject.h"
#include "track/coins/Coin.h"
#include "track/coins/CoinManager.h"
#include "track/pickups/PickupDefault.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupRotate.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"
#include "track/themes/Glow.h"

#include <string>
#include <vector>

namespace {

// A glow beside a model, shown and hidden with it.
engine::GameObject* AddGlow(engine::GameObject& model) {
    engine::GameObject* glow = engine::GameObject::CreateAsset("Glow");
    glow->transform()->SetParent(model.transform(), false);
    glow->AddComponent<engine::MeshRenderer>();
    glow->AddComponent<Glow>();
    return glow;
}

// A pooled root whose model sits in a placeholder, filled on first use.
engine::GameObject* PlaceholderRoot(const char* name, engine::GameObject& model) {
    engine::GameObject* root = engine::GameObject::CreateAsset(name);
    root->AddComponent<PlaceholderPrefabProvider>()->SetPrefab(model.transform());
    root->AddComponent<Placeholder>();
    root->AddComponent<PlaceholderLifecycle>();
    return root;
}

// A spinning pickup whose model, glow and ring show with its track object.
engine::GameObject* Visuals(const char* name) {
    engine::GameObject* model = engine::GameObject::CreateAsset(std::string(name) + "Model");
    auto* mesh = model->AddComponent<engine::MeshRenderer>();
    engine::GameObject* ring = engine::GameObject::CreateAsset("Ring");
    ring->transform()->SetParent(model->transform(), false);
    auto* ringMesh = ring->AddComponent<engine::MeshRenderer>();
    engine::GameObject* glow = AddGlow(*model);
    model->AddComponent<TrackObject>();
    auto* pickup = model->AddComponent<PickupDefault>();
    pickup->meshRenderer = engine::Ref<engine::MeshRenderer>(mesh);
    pickup->glow = engine::Ref<Glow>(glow->GetComponent<Glow>());
    pickup->rings = {engine::Ref<engine::MeshRenderer>(ringMesh)};
    engine::GameObject* visuals = PlaceholderRoot(name, *model);
    visuals->AddComponent<engine::Renderer>(engine::Bounds({0, 5, 0}, {6, 6, 6}));
    visuals->AddComponent<TrackObject>();
    visuals->AddComponent<PickupRotate>();
    return visuals;
}

engine::GameObject* CoinTemplate() {
    engine::GameObject* coin = engine::GameObject::CreateAsset("CoinBody");
    coin->SetLayer(Layers::Instance().Coin);
    auto* sphere = coin->AddComponent<engine::SphereCollider>();
    sphere->radius = 3;
    sphere->SetIsTrigger(true);
    coin->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, {4, 4, 1}));
    AddGlow(*coin);
    coin->AddComponent<TrackObject>();
    coin->AddComponent<CoinRenderer>();
    coin->AddComponent<Coin>();
    coin->AddComponent<PickupRotate>();
    return PlaceholderRoot("Coin", *coin);
}

engine::GameObject* SpawnPointTemplate() {
    engine::GameObject* spot = engine::GameObject::CreateAsset("PickupSpawnPoint");
    spot->SetLayer(Layers::Instance().Pickup);
    auto* box = spot->AddComponent<engine::BoxCollider>();
    box->center = {0, 5, 0};
    box->size = {8, 8, 8};
    box->SetIsTrigger(true);
    spot->AddComponent<TrackObject>();
    spot->AddComponent<PickupSpawnPoint>();
    return spot;
}

// Every spot height and difficulty.
constexpr int32_t kAnyHeight = 7;
constexpr int32_t kAnyDifficulty = 3;

PickupData Rule(PickupType type, const char* visuals, float weight, float minToPreviousMetres) {
    PickupData data(type, Visuals(visuals), PickupEnabledState::Enabled, kAnyHeight, kAnyDifficulty,
                    SpawnDistanceMinToPreviousMode::ResetAtRunStart, minToPreviousMetres);
    data._spawnWeight = weight;
    return data;
}

} // namespace

PickupManager* PickupScene::Create() {
    auto* coins = engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    static engine::Ref<engine::GameObject> coinTemplate(CoinTemplate());
    coins->_coinPrefab = coinTemplate;

    static engine::Ref<engine::GameObject> spotTemplate(SpawnPointTemplate());
    std::vector<PickupData> pickups{
        Rule(PickupType::CoinMagnet, "CoinMagnetPickup", 30, 150),
        Rule(PickupType::SuperSneakers, "SuperSneakersPickup", 25, 150),
        Rule(PickupType::MultiplierScore2x, "MultiplierPickup", 20, 200),
        Rule(PickupType::Key, "KeyPickup", 10, 400),
        Rule(PickupType::MysteryBox, "MysteryBoxPickup", 15, 300),
        Rule(PickupType::PogoStick, "PogostickPickup", 10, 400),
    };
    PickerData standard;
    standard._pickerType = PickerType::Default;
    standard._probabilityToSpawn = 1;
    standard._spawnDistanceMinToPrevious = 40;
    PickupManager* manager = PickupManager::Create(std::move(pickups), {standard}, spotTemplate.get());
    // The authored track is short: pickups from 40 m on.
    manager->_spawnDistanceMinToGameStart = 40;
    return manager;
}
