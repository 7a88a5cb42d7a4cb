/*
 * Start resolves both objects to their transforms once; LateUpdate then copies the world x across
 * every frame, after the ordinary updates. While either transform is missing, LateUpdate does
 * nothing.
 */
#include "ui/framework/effects/menu/SyncPositionHelper.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"

namespace UI::Effects {

ENGINE_REMAP_REFERENCES(SyncPositionHelper, engine::Behaviour)

void SyncPositionHelper::Start() {
    engine::GameObject* from = fromObject.get();
    engine::GameObject* to = toObject.get();
    if (!from || !to) {
        SDebug::LogError("SyncPositionHelper: Both from and to must be set. Disabling self " + gameObject()->name());
        SetEnabled(false);
        return;
    }
    _found._from = engine::Ref<engine::Transform>(from->transform());
    _found._to = engine::Ref<engine::Transform>(to->transform());
}

void SyncPositionHelper::LateUpdate() {
    const engine::Transform* from = _found._from.get();
    engine::Transform* to = _found._to.get();
    if (!from || !to) return;
    // Height and depth stay the target's own: a source at (5, 1, 0) and a target at (2, 7, 3) put
    // the target at (5, 7, 3).
    const engine::Vector3 target = to->position();
    to->SetPosition({from->position().x, target.y, target.z});
}

} // namespace UI::Effects
