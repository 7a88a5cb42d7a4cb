#include "track/pickups/PickupScene.h"

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/text/Layers.h"
#include "track/TrackObject.h"
#include "track/coins/Coin.h"
#include "track/coins/CoinManager.h"
#include "track/hooks/PickupLiveEvents.h"
#include "track/pickups/DailyLetterPickup.h"
#include "track/pickups/PickupDefault.h"
#include "track/pickups/PickupManager.h"
#include "track/pickups/PickupRotate.h"
#include "track/pickups/PickupSpawnPoint.h"
#include "track/placeholders/Placeholder.h"
#include "track/placeholders/PlaceholderLifecycle.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"
#include "track/themes/Glow.h"

#include <memory>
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
engine::GameObject* Visuals(const char* name, engine::GameObject** modelOut = nullptr) {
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
    // The root turns, and the model spawned under it with it.
    visuals->AddComponent<PickupRotate>()->_target = engine::Ref<engine::Transform>(visuals->transform());
    if (modelOut) *modelOut = model;
    return visuals;
}

// The letter meshes, 'A' first; shared by every letter model.
const std::vector<std::shared_ptr<engine::Mesh>>& LetterMeshes() {
    static const std::vector<std::shared_ptr<engine::Mesh>> meshes = [] {
        std::vector<std::shared_ptr<engine::Mesh>> made;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            made.push_back(std::make_shared<engine::Mesh>(std::string("Letter") + letter));
        return made;
    }();
    return meshes;
}

// A letter of the character-name event: the spinning pickup with a letter model
// that the live events make show the next letter of the word. Without them it
// stays a plain model (the letters are then never switched on).
engine::GameObject* CharacterLetterVisuals() {
    engine::GameObject* model = nullptr;
    engine::GameObject* visuals = Visuals("CharacterLetterPickup", &model);
    IPickupLiveEvents* events = PickupLiveEvents::instance();
    if (!events || !model) return visuals;
    engine::GameObject* letter = engine::GameObject::CreateAsset("Letter");
    letter->transform()->SetParent(model->transform(), false);
    auto* filter = letter->AddComponent<engine::MeshFilter>();
    letter->AddComponent<engine::MeshRenderer>();
    events->MakeCharacterLetter(*model, *filter, LetterMeshes());
    return visuals;
}

// A letter of the daily word: the spinning pickup whose model shows, of its letter
// models, the one the daily-letter manager names.
engine::GameObject* DailyLetterVisuals() {
    engine::GameObject* model = nullptr;
    engine::GameObject* visuals = Visuals("DailyLetterPickup", &model);
    const std::vector<std::shared_ptr<engine::Mesh>>& meshes = LetterMeshes();
    for (size_t i = 0; i < meshes.size(); ++i) {
        engine::GameObject* letter = engine::GameObject::CreateAsset(std::string(1, static_cast<char>('A' + i)));
        letter->transform()->SetParent(model->transform(), false);
        letter->AddComponent<engine::MeshFilter>()->SetSharedMesh(meshes[i]);
        letter->AddComponent<engine::MeshRenderer>();
    }
    model->AddComponent<DailyLetterPickup>();
    return visuals;
}

engine::GameObject* CoinTemplate() {
    engine::GameObject* coin = engine::GameObject::CreateAsset("CoinBody");
    coin->SetLayer(Layers::Instance().Coin);
    auto* sphere = coin->AddComponent<engine::SphereCollider>();
    sphere->radius = 3;
    sphere->SetIsTrigger(true);
    auto* body = coin->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, {4, 4, 1}));
    engine::GameObject* glow = AddGlow(*coin);
    coin->AddComponent<TrackObject>();
    auto* renderer = coin->AddComponent<CoinRenderer>();
    coin->AddComponent<Coin>();
    auto* spin = coin->AddComponent<PickupRotate>();
    spin->_target = engine::Ref<engine::Transform>(coin->transform());
    // Named here, so that a coin handed out mid-run looks nothing up.
    renderer->_renderer = engine::Ref<engine::Renderer>(body);
    renderer->_glow = engine::Ref<Glow>(glow->GetComponent<Glow>());
    renderer->_pickupRotate = engine::Ref<PickupRotate>(spin);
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
    // The spot holds its pickup itself.
    spot->AddComponent<PickupSpawnPoint>()->_pickupParent = engine::Ref<engine::Transform>(spot->transform());
    return spot;
}

// Every spot height and difficulty.
constexpr int32_t kAnyHeight = 7;
constexpr int32_t kAnyDifficulty = 3;

PickupData Rule(PickupType type, engine::GameObject* visuals, float weight, float minToPreviousMetres,
                PickupEnabledState state = PickupEnabledState::Enabled) {
    PickupData data(type, visuals, state, kAnyHeight, kAnyDifficulty, SpawnDistanceMinToPreviousMode::ResetAtRunStart,
                    minToPreviousMetres);
    data._spawnWeight = weight;
    return data;
}

PickupData Rule(PickupType type, const char* visuals, float weight, float minToPreviousMetres) {
    return Rule(type, Visuals(visuals), weight, minToPreviousMetres);
}

// An event's own picker, joined while its pickup is switched on. It runs before
// the standard picker, so that the event's pickups find free spots.
PickerData EventPicker(PickerType type, PickupType pickup, float probability, float minToPreviousMetres) {
    PickerData picker;
    picker._pickerType = type;
    picker._pickerEnabledState = PickerEnabledState::SetProgrammatically;
    picker._pickupType = static_cast<int32_t>(pickup);
    picker._probabilityToSpawn = probability;
    picker._spawnDistanceMinToPrevious = minToPreviousMetres;
    picker._executionOrder = -1;
    return picker;
}

// What the standard picker chooses from: everything but the event pickups.
constexpr int32_t kStandardPickups =
    static_cast<int32_t>(PickupType::Key) | static_cast<int32_t>(PickupType::CoinMagnet) |
    static_cast<int32_t>(PickupType::SuperSneakers) | static_cast<int32_t>(PickupType::JetPack) |
    static_cast<int32_t>(PickupType::MysteryBox) | static_cast<int32_t>(PickupType::MultiplierScore2x) |
    static_cast<int32_t>(PickupType::PogoStick);

} // namespace

PickupManager* PickupScene::Create() {
    auto* coins = engine::GameObject::Create("CoinManager")->AddComponent<CoinManager>();
    // Made once and kept, and made again should an engine reset have taken them.
    static engine::Ref<engine::GameObject> coinTemplate;
    if (!coinTemplate) coinTemplate = engine::Ref<engine::GameObject>(CoinTemplate());
    coins->_coinPrefab = coinTemplate;

    static engine::Ref<engine::GameObject> spotTemplate;
    if (!spotTemplate) spotTemplate = engine::Ref<engine::GameObject>(SpawnPointTemplate());
    std::vector<PickupData> pickups{
        Rule(PickupType::CoinMagnet, "CoinMagnetPickup", 30, 150),
        Rule(PickupType::SuperSneakers, "SuperSneakersPickup", 25, 150),
        Rule(PickupType::MultiplierScore2x, "MultiplierPickup", 20, 200),
        Rule(PickupType::Key, "KeyPickup", 10, 400),
        Rule(PickupType::MysteryBox, "MysteryBoxPickup", 15, 300),
        Rule(PickupType::PogoStick, "PogostickPickup", 10, 400),
        // Switched on and off each frame by the live events: off unless a
        // character-name event or a hunt period is on, so that runs without one
        // draw the same.
        Rule(PickupType::LetterHuntCharacter, CharacterLetterVisuals(), 1, 60, PickupEnabledState::SetProgrammatically),
        Rule(PickupType::TokenHunt, Visuals("TokenHuntPickup"), 1, 80, PickupEnabledState::SetProgrammatically),
        // On while a daily word has letters to find and time left.
        Rule(PickupType::LetterHuntDaily, DailyLetterVisuals(), 1, 60, PickupEnabledState::SetProgrammatically),
    };
    PickerData standard;
    standard._pickerType = PickerType::Default;
    standard._pickupType = kStandardPickups;
    standard._probabilityToSpawn = 1;
    standard._spawnDistanceMinToPrevious = 40;
    std::vector<PickerData> pickers{
        standard,
        EventPicker(PickerType::LetterHuntCharacter, PickupType::LetterHuntCharacter, 0.5f, 60),
        EventPicker(PickerType::TokenHunt, PickupType::TokenHunt, 0.5f, 80),
        EventPicker(PickerType::LetterHuntDaily, PickupType::LetterHuntDaily, 0.5f, 60),
    };
    PickupManager* manager = PickupManager::Create(std::move(pickups), std::move(pickers), spotTemplate.get());
    // The authored track is short: pickups from 40 m on.
    manager->_spawnDistanceMinToGameStart = 40;
    return manager;
}
