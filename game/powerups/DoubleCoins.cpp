#include "game/powerups/DoubleCoins.h"

#include "engine/scene/GameObject.h"
#include "game/hooks/RunInterface.h"
#include "game/powerups/CharacterModifierCollection.h"

void DoubleCoins::Awake() {
    TakeInstance(this);
}

void DoubleCoins::OnDestroy() {
    ReleaseInstance(this);
    HasDoubleCoinsModifier = false;
}

ModifierRoutine DoubleCoins::Begin() {
    numberOfAnimationBlinks = 0;
    PickedUpPowerupsIncrement();
    _paused = false;
    stop = StopSignal::DONT_STOP;
    _powerup = TriggerPowerup(UpgradeType::doubleCoinsMysteryPowerup, TriggeredByMysteryPowerup());
    StartDoubleCoins();
    while (stop == StopSignal::DONT_STOP && TimeLeftAtOrAbove(0))
        co_yield {};
    StopDoubleCoins();
    PlayPowerDownSoundIfTimedOut(powerDownSound);
}

void DoubleCoins::StartDoubleCoins() {
    if (IRunInterface* ui = RunInterface::instance())
        ui->ShowMessage(LocalizedUpgradeName(UpgradeType::doubleCoinsMysteryPowerup), true);
    HasDoubleCoinsModifier = true;
}

void DoubleCoins::StopDoubleCoins() {
    HasDoubleCoinsModifier = false;
    numberOfAnimationBlinks = 0;
}

void DoubleCoins::Reset() {
    CharacterModifier::Reset();
    StopDoubleCoins();
}

void DoubleCoins::ExpireSoon() {
    if (_powerup) _powerup->timeLeft = CharacterModifierCollection::TIME_LEFT_FOR_EXPIRE_SOON;
}
