/*
 * Keeps small helper components in step with their surroundings: one moves with game time, one
 * copies facial values every frame, and one reacts to screen changes. The last two look up their
 * partners once, in Start.
 */
#include "presentation/props/PropCompanions.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "presentation/animation/RunnerAnimPlayer.h"
#include "presentation/hooks/MenuScreens.h"
#include "presentation/menu/AvatarAnimations.h"

#include <cmath>

void BouncerRotater::Awake() {
    initialTransform = transform()->localPosition();
}

void BouncerRotater::Update() {
    const float bounce = std::sin((engine::Time::time() + timeOffset) * yBounceSpeed) * yBounceAmp;
    // Built from the stored rest position, so the bob never drifts away; with an amplitude of 0.1
    // it stays within 0.1 of it.
    transform()->SetLocalPosition(initialTransform + engine::Vector3::up() * bounce);
    transform()->Rotate(engine::Vector3{0, engine::Time::deltaTime() * yRotateSpeed, 0});
}

void PropBlendShapeController::Start() {
    _renderer = engine::Ref<engine::SkinnedMeshRenderer>(gameObject()->GetComponent<engine::SkinnedMeshRenderer>());
    // Climbs from the parent upwards and stops at the nearest ancestor that has the component.
    for (engine::Transform* t = transform()->parent(); t; t = t->parent()) {
        if (auto* avatar = t->gameObject()->GetComponent<AvatarAnimations>()) {
            _avatarAnimations = engine::Ref<AvatarAnimations>(avatar);
            break;
        }
    }
}

void PropBlendShapeController::Update() {
    engine::SkinnedMeshRenderer* renderer = _renderer.get();
    const AvatarAnimations* avatar = _avatarAnimations.get();
    if (!renderer || !avatar) return;
    // A normalised value of 0.5 becomes a weight of 50.
    for (const BlendShapeLink& link : _blendShapeLinks)
        renderer->SetBlendShapeWeight(
            link.BlendShapeIndex,
            AvatarAnimations::NormalizeBlendShape(avatar->GetBlendShapeValue(link.BlendShapeControllerIndex)) * 100.0f);
}

void SprayDetectionAwaker::Start() {
    _player = engine::Ref<RunnerAnimPlayer>(engine::FindObjectOfType<RunnerAnimPlayer>());
    _screenChanged = MenuScreens::changedScreen().Subscribe([this](const std::string& screen) {
        if (RunnerAnimPlayer* player = _player.get()) player->PlayOrMutePaintSound(screen == kFrontScreen);
    });
}

void SprayDetectionAwaker::OnDestroy() {
    // The handler captures this, so the connection is dropped before the object goes.
    _screenChanged = engine::Connection();
}
