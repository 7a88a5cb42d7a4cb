/*
 * Makes the preview's rig and reads its renderers straight after Instantiate, so it counts on the
 * rig's own Awake having bound them by then. Without a template or a CharacterRig on its root, an
 * error is logged and the renderer array is left unfilled.
 */
#include "presentation/character/CharacterModelPreview.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/logging/SDebug.h"
#include "presentation/character/CharacterRig.h"

void CharacterModelPreview::Awake() {
    const engine::GameObject* prefab = _rigPrefab.get();
    if (!prefab) {
        SDebug::LogError("[CharacterModelPreview] no rig template", gameObject());
        return;
    }
    engine::GameObject* rigObject = engine::Instantiate(prefab, transform());
    engine::Transform* t = rigObject->transform();
    // Clears the template's authored offset, turn and scale, so this object's transform alone
    // places the preview.
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(engine::Vector3::one());
    const CharacterRig* rig = rigObject->GetComponent<CharacterRig>();
    if (!rig) {
        SDebug::LogError("[CharacterModelPreview] the rig template carries no rig", gameObject());
        return;
    }
    _renderes = {engine::Ref<engine::SkinnedMeshRenderer>(rig->Model()),
                 engine::Ref<engine::SkinnedMeshRenderer>(rig->OutfitModel()),
                 engine::Ref<engine::SkinnedMeshRenderer>(rig->HeadModel())};
}
