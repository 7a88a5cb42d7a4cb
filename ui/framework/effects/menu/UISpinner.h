#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

// Turns a sprite round at a steady speed in real time, so that it keeps spinning
// while the game is paused (loading and waiting indicators). Started on enable
// unless it waits for StartSpinning; stopping can hide the sprite.

namespace UI::Effects {

class UISpinner : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Sprite> _sprite;
    float _speed = 0.0f; // degrees per second
    bool _rotateClockWise = false;
    bool _startManually = false;
    bool _enableDisableSprite = true;

    UISpinner() = default;

    void StartSpinning();
    void StopSpinning();
    bool IsAnimating() const { return _spin._shouldRotate; }
    void ResetSpriteRotation();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(UISpinner, _sprite);

private:
    // Whether it turns, and the step it turns by; a copy starts still.
    struct Spin {
        bool _shouldRotate = false;
        float _deltaTime = 0.0f;
    };
    engine::FreshInCopies<Spin> _spin;
};

} // namespace UI::Effects
