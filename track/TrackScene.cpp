/*
 * Builds the scene objects that give the track its look and wires them together. CreateLook wakes
 * the theme manager before it reads the combined base count and adds the background, the distant
 * scenery and the effects object, under which AddRollImpact hangs its parts. CullWith stands
 * apart, since it works on a camera the caller supplies.
 */
#include "track/TrackScene.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "track/meshes/AssetManager.h"
#include "track/scenery/DistantEnvironmentController.h"
#include "track/scenery/EnvironmentBackground.h"
#include "track/themes/CameraCulling.h"
#include "track/themes/RollImpactColorControl.h"
#include "track/themes/RunnerThemeEffects.h"
#include "track/themes/ThemeManager.h"

TrackScene::Look TrackScene::CreateLook(std::shared_ptr<Theme> theme) {
    Look look;
    // The name is read before the theme is moved into the manager, which leaves this pointer null.
    // A null theme is accepted here and not dereferenced.
    look.themeName = theme ? theme->name() : std::string();
    // The theme is set before the manager wakes, as the scene authors it.
    engine::GameObject* managerObject = engine::GameObject::Create("ThemeManager");
    managerObject->SetActive(false);
    look.manager = managerObject->AddComponent<ThemeManager>();
    look.manager->SetTheme(std::move(theme));
    managerObject->SetActive(true);

    // The count is taken after the manager has woken with its theme, since the bases are built
    // from that theme.
    look.combinedBases = AssetManager::Instance()->CombinedModelCount();
    engine::GameObject::Create("EnvironmentBackground")->AddComponent<EnvironmentBackground>();
    DistantEnvironmentController::Instantiate();
    engine::GameObject* effects = engine::GameObject::Create("ThemeEffects");
    effects->AddComponent<RunnerThemeEffects>();
    AddRollImpact(*effects->transform());
    return look;
}

// Rock and dust are siblings under one impact object, itself a child of the effects transform, so
// the whole effect follows wherever that transform goes.
void TrackScene::AddRollImpact(engine::Transform& effects) {
    engine::GameObject* impact = engine::GameObject::Create("RollImpact");
    impact->transform()->SetParent(&effects, false);
    engine::GameObject* rock = engine::GameObject::Create("Rock");
    rock->transform()->SetParent(impact->transform(), false);
    auto* rockRenderer = rock->AddComponent<engine::MeshRenderer>();
    // A new material is made for each call, so the rock shares it with no other renderer at this
    // point.
    auto rockMaterial = std::make_shared<engine::Material>();
    rockMaterial->SetName("RollImpactRock");
    rockRenderer->SetSharedMaterial(std::move(rockMaterial));
    engine::GameObject* dust = engine::GameObject::Create("Dust");
    dust->transform()->SetParent(impact->transform(), false);
    auto* particles = dust->AddComponent<engine::ParticleSystem>();
    auto* colors = impact->AddComponent<RollImpactColorControl>();
    // The rock and the dust are made before this because the colour control is handed references
    // to both.
    colors->_rollImpactRockRenderer = engine::Ref<engine::Renderer>(rockRenderer);
    colors->_rollImpactDustParticles = engine::Ref<engine::ParticleSystem>(particles);
}

// The component is added at most once, so a second call for the same camera changes nothing.
void TrackScene::CullWith(engine::Camera& camera) {
    if (!camera.gameObject()->GetComponent<CameraCulling>()) camera.gameObject()->AddComponent<CameraCulling>();
}
