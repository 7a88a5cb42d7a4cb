/*
 * Switches the second jump on and off in three places at once: the static flag, the runner and the
 * visible jumpers. SetDoubleJumpOn keeps them in step, and start, stop, pause and resume all pass
 * through it. HeldOnItsTimer drives start and stop.
 */
#include "game/powerups/DoubleJump.h"

#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunPresentation.h"

void DoubleJump::Awake() {
    TakeInstance(this);
    character = engine::Ref<Character>(Character::Instance());
}

void DoubleJump::OnDestroy() {
    ReleaseInstance(this);
    // The flag outlives no scene.
    doubleJumpEnabled = false;
}

void DoubleJump::SetDoubleJumpOn(bool enabled) {
    doubleJumpEnabled = enabled;
    // Awake may have found no runner, so the lookup is repeated until one exists.
    if (!character) character = engine::Ref<Character>(Character::Instance());
    if (Character* runner = character.get()) runner->SetIsDoubleJumping(enabled);
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->SetDoubleJumpersVisible(enabled);
}

ModifierRoutine DoubleJump::Begin() {
    return HeldOnItsTimer(*this, UpgradeType::doubleJump, &DoubleJump::StartDoubleJump, &DoubleJump::StopDoubleJump,
                          powerDownSound);
}

void DoubleJump::StartDoubleJump() {
    if (IRunInterface* ui = RunInterface::instance())
        ui->ShowMessage(LocalizedUpgradeName(UpgradeType::doubleJump), true);
    SetDoubleJumpOn(true);
}

void DoubleJump::StopDoubleJump() {
    _paused = false;
    SetDoubleJumpOn(false);
}

void DoubleJump::Pause() {
    CharacterModifier::Pause();
    // Takes the jump away without StopDoubleJump, which would also clear _paused.
    SetDoubleJumpOn(false);
}

void DoubleJump::Resume() {
    CharacterModifier::Resume();
    SetDoubleJumpOn(true);
}

void DoubleJump::Reset() {
    CharacterModifier::Reset();
    StopDoubleJump();
}
