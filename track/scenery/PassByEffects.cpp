#include "track/scenery/PassByEffects.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/effects/RunVisuals.h"
#include "track/CharacterCollisionTrigger.h"
#include "track/CharacterPassTrigger.h"
#include "track/meshes/MeshMorpher.h"

void FlyingBirdCharacterTrigger::Awake() {
    if (auto* trigger = gameObject()->GetComponent<CharacterCollisionTrigger>())
        _entered = trigger->OnCharacterEnter.Subscribe([this](const void*) { OnCharacterEnter(); });
}

void FlyingBirdCharacterTrigger::OnEnable() {
    _setDirection = true;
    if (_renderer) _renderer->SetEnabled(false);
    if (_meshMorpher) {
        _meshMorpher->SetAnimate(false);
        _meshMorpher->Reset();
    }
    if (_animation) {
        _animation->Stop();
        _animation->Rewind();
    }
    if (_animatedTransform) {
        _animatedTransform->SetLocalPosition(engine::Vector3::zero());
        _animatedTransform->SetLocalRotation(engine::Quaternion::identity());
    }
}

void FlyingBirdCharacterTrigger::Update() {
    if (!_setDirection) return;
    transform()->SetRotation(engine::Quaternion::identity());
    _setDirection = false;
}

void FlyingBirdCharacterTrigger::OnCharacterEnter() {
    if (_renderer) _renderer->SetEnabled(true);
    if (_meshMorpher) _meshMorpher->SetAnimate(true);
    if (_animation) _animation->Play();
}

void TrainLightTrigger::Awake() {
    _materialAnimationController = gameObject()->GetComponent<MaterialAnimationController>();
    _animation = gameObject()->GetComponent<engine::Animation>();
    if (_materialAnimationController) _materialAnimationController->SetColorMultiplier(1);
    if (_animation) _animation->SetEnabled(false);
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
    _animation->SetEnabled(true);
    _animation->Play();
}
