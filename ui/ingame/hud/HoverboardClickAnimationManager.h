#pragma once
#include "engine/scene/Object.h"
#include "ui/ingame/hud/HoverboardClickingAnimationHelper.h"

#include <cstdint>

// The rules of the hoverboard hint, an animation on the HUD that shows a new
// player how to start the board: once during the tutorial run (on the tutorial
// track's event), then in the first run of the first session after the tutorial
// and in the first run of one later session, each 2.8 s (real time) into the run;
// never again once the player has used a board. A death, a pause or a board used
// within those 2.8 s cancels that showing. The step reached (0 to 3) is saved in
// the cloud record and only grows. Main thread only.
class HoverboardClickAnimationManager {
public:
    static constexpr float HOVERBOARD_CLICK_ANIMATION_DELAY = 2.8f;
    static constexpr int32_t IN_TUTORIAL_RUN_STEP = 0;
    static constexpr int32_t SECOND_STEP = 1;
    static constexpr int32_t LAST_STEP = 2;
    static constexpr int32_t TUTORIAL_OVER = 3;

    // The HUD's hint; none until it registers one.
    static HoverboardClickingAnimationHelper* hoverboardClickingAnimationHelper() { return _helper.get(); }
    static void Register(HoverboardClickingAnimationHelper* helper) { _helper = helper; }

    static bool HasPossibilityOfShowingClickAnimation();
    static void CheckIfShouldShowClickAnimation();
    static bool CanShowClickingAnimationInCurrentSession();
    static bool CanShowClickingAnimation();
    static bool AreTutorialStepRequirementsReached(int32_t tutorialStep);
    static void ShowClickingAnimationWithDelay(float delay);
    static void ShowClickingAnimation();

private:
    static inline engine::Ref<HoverboardClickingAnimationHelper> _helper;
};
