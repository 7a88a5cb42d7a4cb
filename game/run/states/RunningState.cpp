/*
 * Turns frames and input into ordinary running. Enter notes whether the runner comes down from a
 * pogostick jump or a flight, and OnUpdate watches for the touchdown that ends this descent while
 * it applies speed, gravity and forward movement in a fixed order. The input handlers pass swipes
 * and critical hits to the character and the game, and handle the hoverboard themselves.
 */
#include "game/run/states/RunningState.h"

#include "analytics/facade/Flurry.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunInventory.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/states/FlyingState.h"
#include "game/run/states/LaneSwipe.h"
#include "game/run/states/PogostickState.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"

namespace VARNOK::Orvane::StateSystem::States {

using VARNOK::Orvane::Inputs::SwipeDir;

void RunningState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    if (CharacterCamera* camera = CharacterCamera::Instance())
        camera->SetCameraState(CharacterCamera::CameraState::DefaultRunning);
    ::Character* character = _character.get();
    if (!character) return;
    // A null or different previous state makes both casts null, which also clears a flag left from
    // an earlier descent.
    character->SetTransitioningFromHeight(dynamic_cast<PogostickState*>(fromState) ||
                                          dynamic_cast<FlyingState*>(fromState));
    if (engine::CapsuleCollider* trigger = character->CharacterTrigger.get()) trigger->SetEnabled(true);
    character->LastGroundedY = character->GamePosition().y;
}

void RunningState::OnUpdate() {
    Game* game = _game.get();
    ::Character* character = _character.get();
    if (!game || !character) return;
    if (!game->IsLockedGameSpeed()) game->SetCurrentSpeed(game->CurrentLevelSpeed());
    character->ApplyGravity();
    character->MoveForward();
    if (character->TransitioningFromHeight()) {
        const engine::CharacterController* controller = character->CharacterController();
        // With a jump buffered, contact reported by the controller counts as a landing too, even
        // if IsGrounded is not set. The flag is cleared before the call, so each descent is ended
        // once.
        if (character->IsGrounded.Value() || (character->inAirJump && controller && controller->isGrounded())) {
            character->SetTransitioningFromHeight(false);
            character->ForceLeaveOrvane();
        }
    }
    // Comes after the landing test, which reads inAirJump; taking the buffered jump first could
    // change that flag before the landing is seen.
    character->CheckInAirJump();
    character->UpdateInAirRunPosition();
    InGameState::OnUpdate();
}

void RunningState::HandleSwipe(SwipeDir swipeDir) {
    ::Character* character = _character.get();
    const Game* game = _game.get();
    if (!character || !game) return;
    // The board changes only the length from which the duration is worked out; the number of lanes
    // still comes from LaneStep.
    const float length =
        character->IsTeleboard() ? ::Character::TRACK_SWITCH_SPEED_CONSTANT_TELEBORD : CharacterChangeTrackLength;
    const float duration = LaneChangeDuration(length, game->CurrentSpeed());
    if (swipeDir == SwipeDir::Up)
        character->Jump();
    else if (swipeDir == SwipeDir::Down)
        character->Roll();
    else if (const int32_t step = LaneStep(swipeDir))
        character->ChangeTrackBy(step, duration);
}

void RunningState::HandleCriticalHit() {
    if (Game* game = _game.get()) game->Die();
}

void RunningState::HandleDoubleTap() {
    if (DeveloperSwitches::DisableHoverboard()) return;
    const int32_t count = InventorySave::GetAmount(UpgradeType::hoverboard);
    CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    IRunModifier* board = powerups ? powerups->Get(RunPowerup::Hoverboard) : nullptr;
    // Both values are read before Add, since a board activated by this tap would otherwise look as
    // if it had been active already and its event would be skipped below.
    const bool wasActive = board && board->isActive();
    const bool cooling = powerups && powerups->HoverboardIsInCooldown();
    if (count > 0 && board && !powerups->IsActive(*board)) {
        powerups->Add(*board);
    } else if (count == 0 && !wasActive && !cooling) {
        if (IRunInventory* seller = RunInventory::instance()) seller->SellHoverboard();
    }
    // Only a tap made with no board active and no cooldown is reported. With two boards owned it
    // logs "yes"; with none it logs "no", after the sale offer.
    if (wasActive || cooling) return;
    if (powerups && powerups->HoverboardIsAllowed()) {
        if (count > 0 && !OnboardingSave::isTutorialCompleted()) {
            Flurry::LogEventWithSeveralParameters("Tutorial hoverboard activated", {});
        }
        Flurry::LogEventWithAParameter("Boost hoverboard activated", "successfully", count > 0 ? "yes" : "no");
    }
}

} // namespace VARNOK::Orvane::StateSystem::States
