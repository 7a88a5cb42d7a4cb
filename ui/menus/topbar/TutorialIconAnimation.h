#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// The attention icon on the top bar's hoverboard counter while the hoverboard
// introduction is due: the first showing in an installation scales it in with an
// elastic overshoot, then it blinks once every three seconds (game time).
namespace engine::ui {
class Sprite;
}

class TutorialIconAnimation : public engine::Behaviour {
public:
    enum class AnimationState : int32_t { None = 0, Scaling = 1, Blinking = 2, Waiting = 3 };

    static constexpr float SCALE_DURATION = 1.0f; // seconds
    static constexpr float WAIT_DURATION = 2.0f;
    static constexpr float BLINK_DURATION = 1.0f;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _mainIcon, _blinkIcon;
    engine::Vector3 _startScale{0.0f, 0.0f, 0.0f};
    engine::Vector3 _endScale{1.0f, 1.0f, 1.0f};

    void InitAnimation(std::string id);
    void ShowIcon(bool show);
    void SetAnimationState(AnimationState state);
    AnimationState animationState() const { return _animationState; }
    void Update() override;

protected:
    ENGINE_REFERENCES(TutorialIconAnimation, _mainIcon, _blinkIcon);

private:
    void SetBlinkAlpha(float alpha);

    std::string _id;
    AnimationState _animationState = AnimationState::None;
    float _currentAnimationTime = 0.0f;
};
