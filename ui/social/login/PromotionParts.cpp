/*
 * Builds, plays and tears down a set of star objects held in a list the caller owns, and wraps the
 * menu's character model as a render-texture object. PlaceStars appends copies to that list,
 * PlayStar runs one entry and reports a length, and StopStars destroys the entries and empties the
 * list. Nothing is kept here between calls, so the flag, the routine handle and the list live with
 * the caller.
 */
#include "ui/social/login/PromotionParts.h"

#include "engine/animation/Animation.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/menus/models/UIModelController.h"

namespace PromotionParts {

void PlaceStars(const Stars& positions, const engine::Ref<engine::GameObject>& source, Stars& stars) {
    for (const engine::Ref<engine::GameObject>& position : positions) {
        engine::GameObject* at = position.get();
        engine::GameObject* original = source.get();
        if (!at || !original) continue;
        engine::GameObject* star = engine::Instantiate(original, at->transform());
        star->transform()->SetLocalPosition({});
        star->transform()->SetLocalEulerAngles({});
        // Appended, never replaced: a second call without StopStars in between leaves two sets in
        // the list.
        stars.emplace_back(star);
    }
}

float PlayStar(const engine::Ref<engine::GameObject>& star) {
    float length = 0.0f;
    if (engine::GameObject* s = star.get())
        for (engine::Animation* animation : s->GetComponentsInChildren<engine::Animation>(true)) {
            animation->Play();
            // The first clip with a positive length decides: lengths of 0, 1.2 and 3 give 1.2,
            // though all three animations play.
            if (length <= 0.0f && animation->clip()) length = animation->clip()->length();
        }
    return length;
}

void StopStars(engine::Behaviour& owner, bool& running, engine::RoutineHandle& routine, Stars& stars) {
    running = false;
    if (routine) owner.StopCoroutine(routine);
    routine = {};
    for (const engine::Ref<engine::GameObject>& star : stars)
        if (engine::GameObject* s = star.get()) engine::Destroy(s);
    stars.clear();
}

std::vector<Menus::RenderTextureObject> LogoCharacterObjects() {
    Menus::RenderTextureObject model;
    model.name = "Character";
    if (Menus::UIModelController* models = Menus::UIModelController::Instance()) model.prefab = models->ModelPrefab;
    std::vector<Menus::RenderTextureObject> objects;
    if (model.prefab) objects.push_back(model);
    return objects;
}

} // namespace PromotionParts
