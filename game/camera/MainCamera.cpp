/*
 * Prepares the camera's companion objects on waking: shows them, limits the sky's render queue
 * and, in demo video mode, stretches the view.
 */
#include "game/camera/MainCamera.h"

#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/hooks/DeveloperSwitches.h"

void MainCamera::Awake() {
    _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    for (engine::Transform* t : {_skyPlaneTransform.get(), _reviveEffectTransform.get(), _speedStripesTransform.get()})
        if (t) t->gameObject()->SetActive(true);
    engine::Transform* sky = _skyPlaneTransform.get();
    // Without a sky plane the demo settings below are skipped too.
    if (!sky) return;
    if (auto* renderer = sky->gameObject()->GetComponent<engine::Renderer>())
        if (engine::Material* material = renderer->material();
            material && material->renderQueue() > SkyPlaneRenderQueue)
            material->SetRenderQueue(SkyPlaneRenderQueue);
    if (!DeveloperSwitches::DemoVideoModeEnabled()) return;
    if (engine::Camera* camera = _camera.get()) camera->SetFarClipPlane(3000);
    const engine::Vector3 position = sky->position();
    // Has to stay nearer than the far clip plane of 3000, or the sky would not be drawn.
    sky->SetPosition({position.x, position.y, 2900});
    const engine::Vector3 scale = sky->localScale();
    sky->SetLocalScale({700, scale.y, scale.z});
}
