/*
 * Decides when the hoverboard hint plays and moves its saved tutorial step forward.
 * CheckIfShouldShowClickAnimation tests the run, the save and the step, then plays the hint at
 * once during the tutorial or after a delay once it is completed. ShowClickingAnimation is the
 * common end of both paths.
 */
#include "ui/ingame/hud/HoverboardClickAnimationManager.h"

#include "foundation/scheduling/timers/Timer.h"
#include "game/run/Game.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/OnboardingSave.h"
#include "ui/ingame/hud/HoverboardClickingAnimationHelper.h"

namespace {

using VARNOK::Orvane::Game;

bool Debug() {
    return Globals::DEBUG_SHOW_HOVERBOARD_CLICK_ANIMATION_EACH_RUN;
}

} // namespace

bool HoverboardClickAnimationManager::HasPossibilityOfShowingClickAnimation() {
    return Debug() || (OnboardingSave::numberOfHoverboardsUsed() == 0 &&
                       OnboardingSave::currentHoverboardTutorialStep() < TUTORIAL_OVER);
}

bool HoverboardClickAnimationManager::CanShowClickingAnimation() {
    if (Debug()) return true;
    if (OnboardingSave::numberOfHoverboardsUsed() > 0) return false;
    const Game* game = Game::Instance();
    if (game && (game->IsPaused() || game->isDead)) return false;
    return true;
}

// The second step belongs to the session of the first non-tutorial run and the last step to a
// different one. If that session was 3, the second step passes in session 3 and the last one in
// session 4.
bool HoverboardClickAnimationManager::AreTutorialStepRequirementsReached(int32_t tutorialStep) {
    switch (tutorialStep) {
    case IN_TUTORIAL_RUN_STEP:
        return true;
    case SECOND_STEP:
        return OnboardingSave::currentSessionCount() == OnboardingSave::firstNonTutorialRunSession();
    case LAST_STEP:
        return OnboardingSave::currentSessionCount() != OnboardingSave::firstNonTutorialRunSession();
    default:
        return false;
    }
}

bool HoverboardClickAnimationManager::CanShowClickingAnimationInCurrentSession() {
    if (Debug() && OnboardingSave::isTutorialCompleted()) return true;
    const Game* game = Game::Instance();
    return game && game->IsFirstRun() && CanShowClickingAnimation() &&
           AreTutorialStepRequirementsReached(OnboardingSave::currentHoverboardTutorialStep());
}

void HoverboardClickAnimationManager::CheckIfShouldShowClickAnimation() {
    if (!CanShowClickingAnimationInCurrentSession()) return;
    if (!OnboardingSave::isTutorialCompleted()) {
        ShowClickingAnimation();
        return;
    }
    // The step moves on after the requirements were checked, so this first showing passed under
    // the in-tutorial step, which has no session condition.
    if (OnboardingSave::currentHoverboardTutorialStep() == IN_TUTORIAL_RUN_STEP)
        OnboardingSave::SetCurrentHoverboardTutorialStep(SECOND_STEP);
    ShowClickingAnimationWithDelay(HOVERBOARD_CLICK_ANIMATION_DELAY);
}

void HoverboardClickAnimationManager::ShowClickingAnimationWithDelay(float delay) {
    Tessal::Common::Timer::Timer::ExecuteWithDelay(delay, [] { ShowClickingAnimation(); });
}

void HoverboardClickAnimationManager::ShowClickingAnimation() {
    // Checked again because the game may have been paused, the runner may have died or a
    // hoverboard may have been used during the delay.
    if (!CanShowClickingAnimation()) return;
    HoverboardClickingAnimationHelper* helper = _helper.get();
    if (!helper) return;
    helper->PlayAnimationAndDeactivate();
    // The step advances only after the hint has been started, so a showing dropped above doesn't
    // use one up. Showings inside the tutorial leave it unchanged.
    if (OnboardingSave::isTutorialCompleted())
        OnboardingSave::SetCurrentHoverboardTutorialStep(OnboardingSave::currentHoverboardTutorialStep() + 1);
}
