#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/ingame/powerups/UIButtonSender.h"

#include <cstdint>

// One slide-in power-up button (the score booster or the headstart): a tap, or a
// press and its release, asks its helper to use the power-up. While pressed the
// model darkens and the background takes its kind's active colour; released, the
// background fades back to the inactive colour in 0.5 s (not while the run is
// paused). A tap marks the touch as the interface's, so the runner does not take
// it for a game tap. A button the helper has not initialised logs and does nothing.
class SlideinPowerupHelper;

class SlideinPowerupButton : public UIButtonSender {
public:
    enum class SlideInButtonType : int32_t { scorebooster = 0, headstart = 1 };
    static constexpr float FADE_OUT_ANIMATION_SPEED_FACTOR = 2.0f;

    // ---- template values
    engine::Ref<engine::GameObject> _headstartModel;
    engine::Ref<engine::ui::Sprite> _background;
    SlideInButtonType buttonType = SlideInButtonType::scorebooster;

    void InitSlideinButton(SlideinPowerupHelper* helper, int32_t powerupNumber);
    bool initialized() const { return _slot.powerupNumber != -1 && _slot.helper; }
    void Send() override;
    void Send(bool isPressed) override;
    void OnPressButton();
    void OnReleaseButton();
    void ResetPowerupButtonColorToInitial();

    void OnPress(bool isPressed) override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(SlideinPowerupButton, _headstartModel, _background);

private:
    bool CheckInitialized() const;
    void SetModelColor(bool pressed);
    // The background's colour for its power-up: lit while pressed, dim otherwise.
    engine::Color32 BackgroundColor(bool active) const;
    // Stops a fade and shows that colour at once.
    void ShowBackground(bool active);
    engine::Routine FadeOut();

    // Its helper, counter and fade; a copy takes the template values only.
    struct Slot {
        engine::Ref<SlideinPowerupHelper> helper;
        int32_t powerupNumber = -1;
        int32_t counter = 0;
        engine::RoutineHandle fade;
    };
    engine::FreshInCopies<Slot> _slot;
};
