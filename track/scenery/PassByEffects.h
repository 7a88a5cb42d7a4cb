#pragma once
#include "engine/animation/Animation.h"
#include "engine/loop/Event.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"

class CharacterCollisionTrigger;
class CharacterPassTrigger;
class MaterialAnimationController;
class MeshMorpher;

// A bird that takes off when the runner enters its trigger: at rest (hidden,
// morpher stopped at its first shape, animation rewound) every time it is enabled,
// and facing the world's forward direction whatever the chunk's rotation.
class FlyingBirdCharacterTrigger : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { _entered.reset(); }
    void OnCharacterEnter();

    engine::Ref<engine::Renderer> _renderer;
    engine::Ref<MeshMorpher> _meshMorpher;
    engine::Ref<engine::Animation> _animation;
    engine::Ref<engine::Transform> _animatedTransform;

protected:
    ENGINE_REFERENCES(FlyingBirdCharacterTrigger, _renderer, _meshMorpher, _animation, _animatedTransform);

private:
    bool _setDirection = true;
    // A copy subscribes on its own.
    engine::Subscription _entered;
};

// Train lights that play their animation when the runner passes, and are back at
// rest (multiplier 1, animation rewound and off) each time they are enabled.
class TrainLightTrigger : public engine::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { _triggered.Disconnect(); }
    void OnTriggered();

private:
    MaterialAnimationController* _materialAnimationController = nullptr;
    engine::Animation* _animation = nullptr;
    engine::Connection _triggered;
};
