/*
 * Copies, re-layers, toggles and removes scene objects through the engine's object and transform
 * calls. Removal is layered: KillChildren calls Kill for each child, Kill deactivates and passes
 * on to Destroy, and Destroy picks the engine call by whether the game is playing. No state is
 * kept between calls.
 */
#include "foundation/extensions/GameObjectExtensions.h"

#include <vector>

namespace Tessal::Common::Extensions {

engine::GameObject* GameObjectExtensions::Duplicate(const engine::GameObject* object) {
    engine::GameObject* clone = engine::Instantiate(object);
    // Instantiate may yield nothing, and the caller then gets null. The source itself must not be
    // null.
    if (!clone) return nullptr;
    const engine::Transform* source = object->transform();
    engine::Transform* t = clone->transform();
    t->SetPosition(source->position());
    t->SetParent(source->parent());
    // Local scale is relative to the parent, so it is written once the parent is set.
    t->SetLocalScale(source->localScale());
    t->SetRotation(source->rotation());
    return clone;
}

void GameObjectExtensions::SetLayerRecursively(engine::GameObject* object, int32_t layer) {
    object->SetLayer(layer);
    engine::Transform* t = object->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(t->GetChild(i)->gameObject(), layer);
}

void GameObjectExtensions::SetLayerRecursively(engine::GameObject* object, int32_t layer, int32_t layerToSkip) {
    if (object->layer() != layerToSkip) object->SetLayer(layer);
    engine::Transform* t = object->transform();
    for (int32_t i = 0; i < t->childCount(); ++i)
        SetLayerRecursively(t->GetChild(i)->gameObject(), layer, layerToSkip);
}

void GameObjectExtensions::Blink(engine::GameObject* object) {
    if (engine::Application::isPlaying()) return;
    object->SetActive(false);
    object->SetActive(true);
}

void Destroy(engine::Object* obj) {
    if (!engine::IsAlive(obj)) return;
    if (engine::Application::isPlaying())
        engine::Destroy(obj);
    else
        engine::DestroyImmediate(obj);
}

void Kill(engine::GameObject* object) {
    if (!engine::IsAlive(object)) return;
    object->SetActive(false);
    // The full name keeps argument-dependent lookup from bringing in engine::Destroy.
    Tessal::Common::Extensions::Destroy(object);
}

void KillChildren(engine::Transform* trans) {
    // Outside play mode a child is destroyed at once, so counting down keeps the lower indices
    // valid.
    for (int32_t i = trans->childCount(); i-- > 0;)
        Kill(trans->GetChild(i)->gameObject());
}

} // namespace Tessal::Common::Extensions
