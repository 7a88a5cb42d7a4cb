#include "ui/menus/topbar/TutorialIconAnimation.h"

#include "engine/loop/Time.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Sprite.h"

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
    _pulse.Enter(state);
}

void TutorialIconAnimation::ShowIcon(bool show) {
    for (engine::ui::Sprite* sprite : {_mainIcon.get(), _blinkIcon.get()})
        if (sprite) sprite->gameObject()->SetActive(show);
    if (!show) {
        SetAnimationState(AnimationState::None);
        return;
    }
    if (_pulse.state != AnimationState::None) return;
    const std::string key = _id + "hasScaled";
    if (!engine::PlayerPrefs::HasKey(key)) {
        SetAnimationState(AnimationState::Scaling);
        engine::PlayerPrefs::SetInt(key, 1);
    } else {
        SetAnimationState(AnimationState::Blinking);
    }
}

void TutorialIconAnimation::Update() {
    _pulse.Step(
        engine::Time::deltaTime(),
        [this](float k) {
            if (engine::ui::Sprite* icon = _mainIcon.get())
                icon->transform()->SetLocalScale(engine::Vector3::LerpUnclamped(_startScale, _endScale, k));
        },
        [this] {
            if (engine::ui::Sprite* icon = _mainIcon.get()) icon->transform()->SetLocalScale(_endScale);
        },
        [this](float alpha) { SetBlinkAlpha(alpha); });
}
