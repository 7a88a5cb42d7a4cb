/*
 * Runs the super sneakers as a stepped routine that switches the jump, mesh and magnet on, counts
 * time, and undoes all three at the end. Prepare takes the timer first; Begin's loop then runs
 * until the time is up or a stop signal arrives.
 */
#include "game/powerups/SuperSneakers.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "game/hooks/RunPresentation.h"
#include "game/powerups/LongMagnet.h"

void SuperSneakers::Awake() {
    TakeInstance(this);
    character = engine::Ref<Character>(Character::Instance());
    longMagnet = engine::Ref<LongMagnet>(GetComponent<LongMagnet>());
}

void SuperSneakers::OnDestroy() {
    ReleaseInstance(this);
}

void SuperSneakers::SetJumpingHigher(bool value) {
    // Looked up again because the runner may not have existed yet when Awake ran.
    if (!character) character = engine::Ref<Character>(Character::Instance());
    if (Character* runner = character.get()) runner->SetIsJumpingHigher(value);
}

void SuperSneakers::SetMeshVisible(bool visible) {
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->SetSuperSneakerMeshVisible(visible);
}

void SuperSneakers::Prepare() {
    PickedUpPowerupsIncrement();
    _powerup = TriggerPowerup(UpgradeType::supersneakers, false);
}

ModifierRoutine SuperSneakers::Begin() {
    SetJumpingHigher(true);
    _paused = false;
    if (Character* runner = character.get(); runner && runner->IsStumbling()) runner->StopStumble();
    SetMeshVisible(true);
    m_isActive = true;
    if (LongMagnet* magnet = longMagnet.get()) magnet->Activate();
    OnSwitchToSuperSneakers.Invoke();
    // Cleared before the loop, or a stop left from an earlier use would end this one at once.
    stop = StopSignal::DONT_STOP;
    while (TimeLeftAbove(0) && stop == StopSignal::DONT_STOP) {
        // Added before the yield, so the first step counts too: three steps of 0.02 s make 0.06.
        _timeActiveInARow += engine::Time::deltaTime();
        OnSupersneakersTimeActiveChange.Invoke();
        co_yield {};
    }
    _timeActiveInARow = 0;
    SetMeshVisible(false);
    m_isActive = false;
    // Comes after m_isActive is cleared, because ShouldBeActive asks these sneakers as well; a
    // riding glider board keeps the magnet on.
    if (LongMagnet* magnet = longMagnet.get(); magnet && !magnet->ShouldBeActive()) magnet->Deactivate();
    PlayPowerDownSoundIfTimedOut(powerDownSound);
    SetJumpingHigher(false);
    SuperSneakerOnStop.Invoke();
}

void SuperSneakers::Pause() {
    CharacterModifier::Pause();
    SetJumpingHigher(false);
    m_isActive = false;
}

void SuperSneakers::Resume() {
    CharacterModifier::Resume();
    SetJumpingHigher(true);
    m_isActive = true;
}

void SuperSneakers::StopHack() {
    m_isActive = false;
    SetMeshVisible(false);
}
