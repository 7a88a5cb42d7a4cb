/*
 * Two effects share one cycle: Awake subscribes to a trigger component on the same object,
 * OnEnable restores the rest state, and the trigger's event starts the animation. The bird works
 * through assigned references and the lights through components found in Awake; each is checked
 * for null, so an object lacking one still runs the rest.
 */
#include "track/scenery/PassByEffects.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/effects/RunVisuals.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/CharacterPassTrigger.h"
#include "track/meshes/MeshMorpher.h"

ENGINE_REMAP_REFERENCES(FlyingBirdCharacterTrigger, engine::Behaviour)

void FlyingBirdCharacterTrigger::Awake() {
    if (auto* trigger = gameObject()->GetComponent<CharacterCollisionTrigger>())
        _entered = trigger->OnCharacterEnter.Subscribe([this](const void*) { OnCharacterEnter(); });
}

void FlyingBirdCharacterTrigger::OnEnable() {
    // The turn waits for the next Update, so it overrides a rotation set between enabling and that
    // frame. It happens once per enabling, and later rotations stand.
    _setDirection = true;
    if (engine::Renderer* renderer = _renderer.get()) renderer->SetEnabled(false);
    if (MeshMorpher* morpher = _meshMorpher.get()) {
        morpher->SetAnimate(false);
        morpher->Reset();
    }
    if (engine::Animation* animation = _animation.get()) {
        animation->Stop();
        animation->Rewind();
    }
    if (engine::Transform* animated = _animatedTransform.get()) {
        // Puts the animated child back at its parent's origin, whatever offset the last flight
        // left.
        animated->SetLocalPosition(engine::Vector3::zero());
        animated->SetLocalRotation(engine::Quaternion::identity());
    }
}

void FlyingBirdCharacterTrigger::Update() {
    if (!_setDirection) return;
    transform()->SetRotation(engine::Quaternion::identity());
    _setDirection = false;
}

void FlyingBirdCharacterTrigger::OnCharacterEnter() {
    if (engine::Renderer* renderer = _renderer.get()) renderer->SetEnabled(true);
    if (MeshMorpher* morpher = _meshMorpher.get()) morpher->SetAnimate(true);
    if (engine::Animation* animation = _animation.get()) animation->Play();
}

void TrainLightTrigger::Awake() {
    _materialAnimationController = gameObject()->GetComponent<MaterialAnimationController>();
    _animation = gameObject()->GetComponent<engine::Animation>();
    if (_materialAnimationController) _materialAnimationController->SetColorMultiplier(1);
    if (_animation) _animation->SetEnabled(false);
    // Without this component nothing subscribes, and the lights stay at rest.
    if (auto* trigger = gameObject()->GetComponent<CharacterPassTrigger>())
        _triggered = trigger->Triggered.Subscribe([this](const void*) { OnTriggered(); });
}

void TrainLightTrigger::OnEnable() {
    if (_materialAnimationController) _materialAnimationController->SetColorMultiplier(1);
    if (_animation) {
        _animation->Stop();
        _animation->Rewind();
        _animation->SetEnabled(false);
    }
}

void TrainLightTrigger::OnTriggered() {
    if (!_animation) return;
    // Awake and OnEnable leave the animation component disabled, so it has to be switched on
    // before it plays.
    _animation->SetEnabled(true);
    _animation->Play();
}
