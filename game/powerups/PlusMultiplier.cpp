/*
 * Raises a static flag while the shared timer routine holds the power-up, and tells the run
 * statistics after the flag moves at the start and the end.
 */
#include "game/powerups/PlusMultiplier.h"

#include "engine/scene/GameObject.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunStats.h"

void PlusMultiplier::Awake() {
    TakeInstance(this);
}

void PlusMultiplier::OnDestroy() {
    ReleaseInstance(this);
    // The flag is static and outlives this object, so it has to be lowered here or it would stay
    // up in the next scene.
    plusMultiplierEnabled = false;
}

ModifierRoutine PlusMultiplier::Begin() {
    return HeldOnItsTimer(*this, UpgradeType::plusMultiplier, &PlusMultiplier::StartPlusMultiplier,
                          &PlusMultiplier::StopPlusMultiplier, powerDownSound);
}

void PlusMultiplier::StartPlusMultiplier() {
    if (IRunInterface* ui = RunInterface::instance())
        ui->ShowMessage(LocalizedUpgradeName(UpgradeType::plusMultiplier), true);
    // The flag moves before the notice, so a score read during the notice sees the new value.
    plusMultiplierEnabled = true;
    ChangeTheMultiplier();
}

void PlusMultiplier::StopPlusMultiplier() {
    plusMultiplierEnabled = false;
    ResetLabelColour();
    ChangeTheMultiplier();
}

void PlusMultiplier::ChangeTheMultiplier() {
    if (IRunStats* stats = RunStats::instance()) stats->ScoreMultiplierChanged();
}

void PlusMultiplier::ResetLabelColour() {
    if (IRunInterface* ui = RunInterface::instance()) ui->ResetIngameMultiplierLabelColour();
}

void PlusMultiplier::Reset() {
    CharacterModifier::Reset();
    plusMultiplierEnabled = false;
}
