#include "game/run/GameScene.h"

#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterController.h"
#include "engine/Material.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "foundation/components/CollisionNotifier.h"
#include "foundation/utilities/text/Layers.h"
#include "game/camera/CharacterCamera.h"
#include "game/camera/MainCamera.h"
#include "game/character/Character.h"
#include "game/effects/SpeedStripes.h"
#include "game/run/Game.h"

#include <memory>
#include <string>

namespace {

// Three stripe quads in front of the camera with the stripes' material, whose full
// colour is a pale white, and the controller's "Active" switch.
engine::GameObject* CreateSpeedStripes(engine::Transform* camera) {
    engine::GameObject* stripesObject = engine::GameObject::Create("SpeedStripes");
    stripesObject->SetActive(false);
    stripesObject->transform()->SetParent(camera, false);
    stripesObject->transform()->SetLocalPosition({0, 0, 2});
    stripesObject->AddComponent<engine::Animator>()->AddBool("Active");
    auto material = std::make_shared<engine::Material>("SpeedStripes");
    material->SetName("SpeedStripes");
    material->SetColor("_MainColor", engine::Color{1, 1, 1, 0.6f});
    auto* stripes = stripesObject->AddComponent<SpeedStripes>();
    stripes->_OriginalMaterial = material;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* quad = engine::GameObject::Create("Stripe" + std::to_string(i));
        quad->transform()->SetParent(stripesObject->transform(), false);
        auto* renderer = quad->AddComponent<engine::Renderer>(engine::Bounds({0, 0, 0}, {2, 0.05f, 0}));
        stripes->_renderers.emplace_back(renderer);
    }
    return stripesObject;
}

} // namespace

void GameScene::CreateCameras() {
    // Set up inactive: the camera's behaviours wake with their scene values in place.
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    main->SetActive(false);
    main->transform()->SetPosition({0, 33, -33});
    main->transform()->SetEulerAngles({21.50143f, 0, 0});
    main->AddComponent<engine::Camera>();
    auto* companion = main->AddComponent<MainCamera>();
    companion->_speedStripesTransform = engine::Ref<engine::Transform>(CreateSpeedStripes(main->transform())->transform());
    auto* follow = main->AddComponent<CharacterCamera>();
    // The running preset: behind and above the runner at the running field of view.
    follow->_defaultCameraData = CharacterCamera::GetDefaultCameraData();
    follow->_defaultCameraData->SetCameraDataMode(CameraDataMode::CameraUpdateEnabled_UseMyCameraData);
    follow->_defaultCameraData->FieldOfView()->SetTarget(CharacterCamera::DefaultFieldOfView);
    follow->_defaultCameraData->FieldOfView()->SetValue(CharacterCamera::DefaultFieldOfView);
    main->SetActive(true);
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

VARNOK::Orvane::Game* GameScene::Build() {
    CreateCameras();
    CreateRunner();
    return CreateRunController();
}
