/*
 * A single flag decides whether Update turns the sprite; StartSpinning and StopSpinning set it
 * and, if asked to, show or hide the sprite with it. Awake finds the sprite and sets the first
 * state, and OnEnable starts the spin again on later enables.
 */
#include "ui/framework/effects/menu/UISpinner.h"

#include "engine/loop/Time.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"

namespace UI::Effects {

ENGINE_REMAP_REFERENCES(UISpinner, engine::Behaviour)

void UISpinner::Awake() {
    // A sprite set beforehand wins over one on the same object. With neither, the component stays
    // on, and the later uses check for null.
    if (!_sprite) {
        _sprite = engine::Ref<engine::ui::Sprite>(gameObject()->GetComponent<engine::ui::Sprite>());
        if (!_sprite) SDebug::LogError("Sprite not set for this Spinner");
    }
    // A manual spinner goes through StopSpinning so that its sprite is also hidden until someone
    // starts it.
    if (_startManually)
        StopSpinning();
    else
        StartSpinning();
}

void UISpinner::OnEnable() {
    if (!_startManually) StartSpinning();
}

void UISpinner::StartSpinning() {
    if (engine::ui::Sprite* sprite = _sprite.get(); sprite && _enableDisableSprite) sprite->SetEnabled(true);
    _spin._shouldRotate = true;
}

void UISpinner::StopSpinning() {
    if (engine::ui::Sprite* sprite = _sprite.get(); sprite && _enableDisableSprite) sprite->SetEnabled(false);
    _spin._shouldRotate = false;
}

void UISpinner::ResetSpriteRotation() {
    if (engine::ui::Sprite* sprite = _sprite.get())
        sprite->transform()->SetLocalRotation(engine::Quaternion::identity());
}

void UISpinner::Update() {
    engine::ui::Sprite* sprite = _sprite.get();
    if (!_spin._shouldRotate || !sprite) return;
    // Real time: a paused game still shows that something is going on.
    _spin._deltaTime = engine::Time::unscaledDeltaTime();
    // The angle follows the frame's length: 90 degrees per second over a 0.5 s frame gives 45 when
    // clockwise and -45 otherwise.
    const float angle = _speed * _spin._deltaTime * (_rotateClockWise ? 1.0f : -1.0f);
    sprite->transform()->Rotate(engine::Vector3::back() * angle);
}

} // namespace UI::Effects
