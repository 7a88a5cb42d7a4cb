#include "game/run/GameScene.h"

#include "engine/Camera.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterController.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "foundation/components/CollisionNotifier.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/Character.h"
#include "game/powerups/DoubleCoins.h"
#include "game/powerups/DoubleJump.h"
#include "game/powerups/DoubleScoreMultiplier.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/LongMagnet.h"
#include "game/powerups/PlusMultiplier.h"
#include "game/powerups/SuperSneakers.h"
#include "game/run/Game.h"

void GameScene::CreateCameras() {
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->transform()->SetPosition({0, 33, -33});
    main->transform()->SetEulerAngles({21.50143f, 0, 0});
    main->AddComponent<engine::Camera>();
    engine::GameObject* menu = engine::GameObject::Create("1normal 2D Camera");
    auto* ui = menu->AddComponent<engine::Camera>();
    ui->SetOrthographic(true);
    ui->SetOrthographicSize(1);
}

Character* GameScene::CreateRunner(const RunnerShape& shape) {
    const Layers& layers = Layers::Instance();
    if (layers.Character >= 0 && layers.Hit >= 0) engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit);
    engine::GameObject* runner = engine::GameObject::Create("Character");
    if (layers.Character >= 0) runner->SetLayer(layers.Character);
    auto* controller = runner->AddComponent<engine::CharacterController>();
    controller->center = shape.controllerCenter;
    controller->height = shape.controllerHeight;
    controller->radius = shape.controllerRadius;
    controller->skinWidth = shape.skinWidth;

    engine::GameObject* triggerObject = engine::GameObject::Create("CharacterTrigger");
    triggerObject->transform()->SetParent(runner->transform(), false);
    triggerObject->SetTag("Player");
    if (layers.Default >= 0) triggerObject->SetLayer(layers.Default);
    auto* trigger = triggerObject->AddComponent<engine::CapsuleCollider>();
    trigger->SetIsTrigger(true);
    trigger->center = shape.triggerCenter;
    trigger->height = shape.triggerHeight;
    trigger->radius = shape.triggerRadius;
    auto* notifier = triggerObject->AddComponent<VARNOK::Common::Components::CollisionNotifier>();

    Character* character = runner->AddComponent<Character>();
    character->CharacterTriggerNotifier = engine::Ref<VARNOK::Common::Components::CollisionNotifier>(notifier);
    return character;
}

VARNOK::Orvane::Game* GameScene::CreateRunController() {
    return engine::GameObject::Create("Game")->AddComponent<VARNOK::Orvane::Game>();
}

engine::GameObject* GameScene::CreatePowerups() {
    engine::GameObject* powerups = engine::GameObject::Create("Powerups");
    powerups->AddComponent<LongMagnet>();
    powerups->AddComponent<Hoverboard>();
    powerups->AddComponent<SuperSneakers>();
    powerups->AddComponent<DoubleJump>();
    powerups->AddComponent<DoubleCoins>();
    powerups->AddComponent<DoubleScoreMultiplier>();
    powerups->AddComponent<PlusMultiplier>();
    return powerups;
}

VARNOK::Orvane::Game* GameScene::BuildCore() {
    CreateCameras();
    CreateRunner();
    return CreateRunController();
}

VARNOK::Orvane::Game* GameScene::Build() {
    CreateCameras();
    CreateRunner();
    CreatePowerups();
    return CreateRunController();
}
