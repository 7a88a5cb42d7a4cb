/*
 * Clones a template into the scene and returns its component, or null if a step fails.
 */
#include "track/routes/RouteScoreChangeExplosion.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

RouteScoreChangeExplosion* RouteScoreChangeExplosion::CreateAtPosition(engine::Vector3 position) {
    engine::GameObject* prefab = engine::Resources::LoadTemplate(PREFAB_RESOURCE_PATH);
    if (!prefab) return nullptr;
    engine::GameObject* instance = engine::Instantiate(prefab);
    auto* explosion = instance->GetComponent<RouteScoreChangeExplosion>();
    if (!explosion) {
        // The clone already exists at this point, so returning without destroying it would leave
        // it in the scene.
        engine::Destroy(instance);
        return nullptr;
    }
    instance->transform()->SetPosition(position);
    engine::Destroy(instance, Lifetime);
    return explosion;
}
