#include "track/TrackScene.h"

#include "engine/scene/GameObject.h"
#include "track/meshes/AssetManager.h"
#include "track/scenery/DistantEnvironmentController.h"
#include "track/scenery/EnvironmentBackground.h"
#include "track/themes/RunnerThemeEffects.h"
#include "track/themes/ThemeManager.h"

TrackScene::Look TrackScene::CreateLook(std::shared_ptr<Theme> theme) {
    Look look;
    look.themeName = theme ? theme->name() : std::string();
    // The theme is set before the manager wakes, as the scene authors it.
    engine::GameObject* managerObject = engine::GameObject::Create("ThemeManager");
    managerObject->SetActive(false);
    look.manager = managerObject->AddComponent<ThemeManager>();
    look.manager->SetTheme(std::move(theme));
    managerObject->SetActive(true);

    look.combinedBases = AssetManager::Instance()->CombinedModelCount();
    engine::GameObject::Create("EnvironmentBackground")->AddComponent<EnvironmentBackground>();
    DistantEnvironmentController::Instantiate();
    engine::GameObject::Create("ThemeEffects")->AddComponent<RunnerThemeEffects>();
    return look;
}
