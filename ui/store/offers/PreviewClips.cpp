/*
 * Builds the values that describe a store preview: a model with its placement and clip, or the
 * camera that looks at it. Both model builders choose the template first and then hand it to
 * PreviewClip, which searches that template for the named clip. The functions keep no state of
 * their own, and what cannot be found stays empty in the returned value.
 */
#include "ui/store/offers/PreviewClips.h"

#include "engine/animation/Animation.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/TRandom.h"
#include "ui/menus/models/UIModelController.h"

#include <string>

namespace UI::Store {

std::shared_ptr<engine::AnimationClip> PreviewClip(const engine::GameObject* prefab, std::string_view name) {
    if (!prefab || name.empty()) return nullptr;
    const engine::Animation* animation = prefab->GetComponentInChildren<engine::Animation>(true);
    return animation ? animation->GetClip(name) : nullptr;
}

Menus::RenderTextureObject CharacterPreview(const engine::Vector3& position, const engine::Vector3& rotation,
                                            const engine::Vector3& scale, std::string_view clip) {
    Menus::RenderTextureObject model;
    model.name = "Character";
    if (Menus::UIModelController* models = Menus::UIModelController::Instance()) model.prefab = models->ModelPrefab;
    model.position = position;
    model.rotation = rotation;
    model.scale = scale;
    // Needs model.prefab set above: without the controller it is still null, and PreviewClip then
    // returns no clip.
    model.animationClip = PreviewClip(model.prefab.get(), clip);
    return model;
}

Menus::RenderTextureObject BoardPreview(const Info::Boards::Board* board, const engine::Vector3& position,
                                        const engine::Vector3& rotation, const engine::Vector3& scale,
                                        std::string_view clip) {
    Menus::RenderTextureObject model;
    if (board) {
        model.name = board->boardModelName;
        // A boardModelName of "x" loads "Prefabs/HoverboardAssets/x".
        model.prefab = engine::Resources::LoadTemplate("Prefabs/HoverboardAssets/" + board->boardModelName);
    }
    model.position = position;
    model.rotation = rotation;
    model.scale = scale;
    model.animationDelay = Tessal::Common::Utility::TRandom::Range(0.0f, 1.0f);
    model.animationClip = PreviewClip(model.prefab.get(), clip);
    return model;
}

Menus::CameraSettings ClearCamera(float nearClip, float farClip) {
    Menus::CameraSettings camera;
    // The fourth component, 0, makes the background clear; the other three leave it white.
    camera.backgroundColor = {1.0f, 1.0f, 1.0f, 0.0f};
    camera.nearClipPlane = nearClip;
    camera.farClipPlane = farClip;
    return camera;
}

} // namespace UI::Store
