#pragma once
#include "engine/Forward.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/menus/badges/AttentionPulse.h"

#include <string>

// The attention icon on the top bar's hoverboard counter while the hoverboard
// introduction is due: the first showing in an installation scales it in with an
// elastic overshoot, then it blinks once every three seconds (game time).

class TutorialIconAnimation : public engine::Behaviour {
public:
    using AnimationState = AttentionPulse::State;

    static constexpr float SCALE_DURATION = AttentionPulse::kScaleSeconds; // seconds
    static constexpr float WAIT_DURATION = AttentionPulse::kWaitSeconds;
    static constexpr float BLINK_DURATION = AttentionPulse::kBlinkSeconds;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _mainIcon, _blinkIcon;
    engine::Vector3 _startScale{0.0f, 0.0f, 0.0f};
    engine::Vector3 _endScale{1.0f, 1.0f, 1.0f};

    void InitAnimation(std::string id);
    void ShowIcon(bool show);
    void SetAnimationState(AnimationState state);
    AnimationState animationState() const { return _pulse.state; }
    void Update() override;

protected:
    ENGINE_REFERENCES(TutorialIconAnimation, _mainIcon, _blinkIcon);

private:
    void SetBlinkAlpha(float alpha);

    std::string _id;
    AttentionPulse::Pulse _pulse;
};
