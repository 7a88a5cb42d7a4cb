/*
 * Hides a character behind one puff and brings it back behind another. Start and End both place a
 * puff through PlacePoof, and the state in _hidden links them: which puff is next, which renderers
 * were hidden and which camera to offset along. OnEnable finds that camera, so it has to run
 * before a puff is placed for the offset to work. The character returns through the delayed
 * Reappear, or at once when the effect is disabled or destroyed.
 */
#include "ui/framework/effects/teleboard/BatTeleboardMenuEffect.h"

#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/text/Layers.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/effects/EffectPlayer.h"

namespace UI::Effects {

using engine::Vector3;

ENGINE_REMAP_REFERENCES(BatTeleboardMenuEffect, ATeleboardMenuEffect)

void BatTeleboardMenuEffect::Initialize(engine::Transform* root, bool boardOnly) {
    ATeleboardMenuEffect::Initialize(root, boardOnly);
    // A board on its own keeps its place in the hierarchy, and its puffs stay where they are.
    if (boardOnly) {
        _offsetDistance = 0.0f;
        return;
    }
    // The root is a parent only for a moment, to lend its place, turn and size; letting go with
    // the world pose kept means that later moves of the root do not carry the effect along.
    engine::Transform* own = transform();
    own->SetParent(root, false);
    own->SetLocalPosition(Vector3::zero());
    own->SetLocalScale(Vector3::one() * _scale);
    own->SetLocalRotation(engine::Quaternion::identity());
    own->SetParent(nullptr, true);
}

void BatTeleboardMenuEffect::OnEnable() {
    HidePoofs();
    _hidden._camera = {};
    const int32_t layer = Layers::Instance()._3DGUI;
    // The first enabled camera that sees the layer is taken. If there is none, the reference stays
    // empty and PlacePoof leaves out the offset.
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>())
        if (camera->enabled() && camera->SeesLayer(layer)) {
            _hidden._camera = engine::Ref<engine::Camera>(camera);
            break;
        }
}

void BatTeleboardMenuEffect::OnDisable() {
    StopAndShowCharacter();
}

void BatTeleboardMenuEffect::OnDestroy() {
    StopAndShowCharacter();
}

void BatTeleboardMenuEffect::StopAndShowCharacter() {
    // This drops a waiting Reappear, so ShowCharacter has to do its work here or the character
    // would stay hidden.
    StopAllCoroutines();
    ShowCharacter();
}

void BatTeleboardMenuEffect::HidePoofs() {
    for (const auto* poof : {&_poof1, &_poof2})
        if (EffectPlayer* player = poof->get()) player->gameObject()->SetActive(false);
}

void BatTeleboardMenuEffect::HideCharacter(CharacterModel* characterModel) {
    // The list is filled once, by the first call that has a character. Filling it again at a later
    // start could find the renderers still switched off and lose them. Renderers that were off at
    // the start are left out, so ShowCharacter does not turn them on.
    if (!_hidden._cached && characterModel) {
        _hidden._cached = true;
        for (engine::Renderer* renderer : characterModel->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            if (renderer->enabled()) _hidden._cachedRenderers.emplace_back(renderer);
    }
    for (const auto& ref : _hidden._cachedRenderers)
        if (engine::Renderer* renderer = ref.get()) renderer->SetEnabled(false);
}

void BatTeleboardMenuEffect::ShowCharacter() {
    for (const auto& ref : _hidden._cachedRenderers)
        if (engine::Renderer* renderer = ref.get()) renderer->SetEnabled(true);
}

void BatTeleboardMenuEffect::PlacePoof(CharacterModel* characterModel) {
    const engine::Transform* hip = characterModel ? characterModel->Hip() : nullptr;
    // Without a character or a hip, the puff is placed from the world origin.
    const Vector3 p = hip ? hip->position() : Vector3::zero();
    const engine::Camera* camera = _hidden._camera.get();
    const Vector3 d = camera ? (p - camera->transform()->position()).normalized() : Vector3::zero();
    EffectPlayer* poof = (_hidden._lastWas1 ? _poof2 : _poof1).get();
    if (!poof) return;
    // With the camera at (0, 0, -10) and the hip at the origin, the direction is (0, 0, 1), and an
    // offset of -1 puts the puff at (0, 0, -1), nearer the camera.
    if (!_boardOnly) poof->transform()->SetPosition(p + d * _offsetDistance);
    poof->gameObject()->SetActive(true);
}

void BatTeleboardMenuEffect::StartTeleboardEffect(float duration, CharacterModel* characterModel) {
    (void)duration;
    HideCharacter(characterModel);
    // Both puffs go off first, so that switching one on in PlacePoof is a real activation even if
    // it was still on from last time.
    HidePoofs();
    PlacePoof(characterModel);
    // Only the start flips the flag: the first start shows _poof1 and its end _poof2, the second
    // start _poof2 and its end _poof1.
    _hidden._lastWas1 = !_hidden._lastWas1;
}

// Static and given a reference instead of `this`, because the effect may be gone when the wait is
// over.
engine::Routine BatTeleboardMenuEffect::Reappear(engine::Ref<BatTeleboardMenuEffect> self, float delay) {
    co_yield engine::WaitForSeconds{delay};
    if (BatTeleboardMenuEffect* effect = self.get()) effect->ShowCharacter();
}

void BatTeleboardMenuEffect::EndTeleboardEffect(float duration, CharacterModel* characterModel) {
    (void)duration;
    PlacePoof(characterModel);
    StartCoroutine(Reappear(engine::Ref<BatTeleboardMenuEffect>(this), _reappearDelay));
}

} // namespace UI::Effects
