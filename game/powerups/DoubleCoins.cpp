/*
 * Raises and clears one static flag that marks coins as doubled, leaving the timing to
 * HeldOnItsTimer, which is handed the start and stop methods.
 */
#include "game/powerups/DoubleCoins.h"

#include "engine/scene/GameObject.h"
#include "game/hooks/RunInterface.h"

void DoubleCoins::Awake() {
    TakeInstance(this);
}

// The flag is static and would outlive this object, so it is cleared here by hand.
void DoubleCoins::OnDestroy() {
    ReleaseInstance(this);
    HasDoubleCoinsModifier = false;
}

ModifierRoutine DoubleCoins::Begin() {
    return HeldOnItsTimer(*this, UpgradeType::doubleCoinsMysteryPowerup, &DoubleCoins::StartDoubleCoins,
                          &DoubleCoins::StopDoubleCoins, powerDownSound);
}

// The label's blinks count from the start; only the in-run label reads them, a frame later.
void DoubleCoins::StartDoubleCoins() {
    numberOfAnimationBlinks = 0;
    if (IRunInterface* ui = RunInterface::instance())
        ui->ShowMessage(LocalizedUpgradeName(UpgradeType::doubleCoinsMysteryPowerup), true);
    HasDoubleCoinsModifier = true;
}

void DoubleCoins::StopDoubleCoins() {
    HasDoubleCoinsModifier = false;
    numberOfAnimationBlinks = 0;
}

// Stopping only writes fixed values, so a Reset without a running power-up changes nothing
// further.
void DoubleCoins::Reset() {
    CharacterModifier::Reset();
    StopDoubleCoins();
}
