#include "ui/menus/topbar/TutorialIconAnimation.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"

#include <algorithm>

ENGINE_REMAP_REFERENCES(TutorialIconAnimation, engine::Behaviour)

void TutorialIconAnimation::InitAnimation(std::string id) {
    _id = std::move(id);
    if (engine::ui::Sprite* icon = _mainIcon.get()) icon->SetAlpha(1.0f);
    SetBlinkAlpha(0.0f);
}

void TutorialIconAnimation::SetBlinkAlpha(float alpha) {
    if (engine::ui::Sprite* blink = _blinkIcon.get()) blink->SetAlpha(alpha);
}

void TutorialIconAnimation::SetAnimationState(AnimationState state) {
    _animationState = state;
    _currentAnimationTime = 0.0f;
}

void TutorialIconAnimation::ShowIcon(bool show) {
    for (engine::ui::Sprite* sprite : {_mainIcon.get(), _blinkIcon.get()})
        if (sprite) sprite->gameObject()->SetActive(show);
    if (!show) {
        SetAnimationState(AnimationState::None);
        return;
    }
    if (_animationState != AnimationState::None) return;
    const std::string key = _id + "hasScaled";
    if (!engine::PlayerPrefs::HasKey(key)) {
        SetAnimationState(AnimationState::Scaling);
        engine::PlayerPrefs::SetInt(key, 1);
    } else {
        SetAnimationState(AnimationState::Blinking);
    }
}

void TutorialIconAnimation::Update() {
    const float dt = engine::Time::deltaTime();
    float& t = _currentAnimationTime;
    switch (_animationState) {
    case AnimationState::None:
        return;
    case AnimationState::Scaling:
        if (t < SCALE_DURATION) {
            const float s = std::max(0.0f, 2.0f * Tessal::Common::Utility::Easings::ElasticEaseOut(t) - 1.0f);
            if (engine::ui::Sprite* icon = _mainIcon.get())
                icon->transform()->SetLocalScale(engine::Vector3::LerpUnclamped(_startScale, _endScale, s));
            SetBlinkAlpha(s - 1.0f);
            t += dt;
            return;
        }
        if (engine::ui::Sprite* icon = _mainIcon.get()) icon->transform()->SetLocalScale(_endScale);
        SetBlinkAlpha(0.0f);
        SetAnimationState(AnimationState::Waiting);
        [[fallthrough]];
    case AnimationState::Waiting:
        if (t >= WAIT_DURATION) {
            SetAnimationState(AnimationState::Blinking);
        } else {
            t += dt;
        }
        return;
    case AnimationState::Blinking:
        if (t < BLINK_DURATION) {
            SetBlinkAlpha(t < 0.5f ? engine::Mathf::SmoothStep(0.0f, 2.0f, t)
                                   : engine::Mathf::SmoothStep(2.0f, 0.0f, t));
            t += dt;
            return;
        }
        SetBlinkAlpha(0.0f);
        SetAnimationState(AnimationState::Waiting);
        return;
    }
}
