/*
 * Runs the coin magnet as a coroutine that stays alive from frame to frame until its time is up or
 * a stop signal comes. Initialize subscribes to the runner's magnet trigger and to the events that
 * disturb the hold clip. Begin then raises m_isActive and switches the trigger on, and from there
 * the trigger's callback sends coins to the pickups while Begin only keeps the coin effect at the
 * magnet. m_isActive ties the paths together: coin hits and clip restores are ignored while it is
 * down. The normal end and Reset both go through EndCoinMagnetLogic.
 */
#include "game/powerups/CoinMagnet.h"

#include "engine/animation/Animation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/components/CollisionNotifier.h"
#include "game/character/Character.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunPresentation.h"
#include "game/run/Game.h"

using VARNOK::Orvane::Game;

void CoinMagnet::Awake() {
    TakeInstance(this);
}

// Bound before the run, so the first magnet of a run subscribes nothing; the
// trigger is off until a magnet begins.
void CoinMagnet::Start() {
    if (!character) Initialize();
}

// The handlers capture this, so each connection is replaced by an empty one before the instance is
// released.
void CoinMagnet::OnDestroy() {
    m_coinHit = Connection{};
    m_runnerTeleportReset = Connection{};
    m_extraTeleboardEffectEnd = Connection{};
    m_teleportFxReset = Connection{};
    m_modelRecreated = Connection{};
    ReleaseInstance(this);
}

// Without a runner this returns with character still null, and Start and Begin, which test
// character, try again later. Once character is set they skip the call, so the trigger and the
// effects are not bound again for each magnet.
void CoinMagnet::Initialize() {
    character = engine::Ref<Character>(Character::Instance());
    Character* runner = character.get();
    if (!runner) return;
    if (auto* notifier = runner->CoinMagnetCollider.get()) {
        m_coinHit = notifier->TriggerEnter.Subscribe([this](engine::Collider& collider) { CoinHit(collider); });
        coinMagnetCollider = engine::Ref<engine::Collider>(notifier->Collider());
        if (engine::Collider* collider = coinMagnetCollider.get()) collider->SetEnabled(false);
    }
    // A teleport effect puts the runner's clips back: the hold comes back after it.
    m_runnerTeleportReset = runner->OnResetTeleportFX.Subscribe([this] { HoldAgainWhileActive(); });
    if (IRunPresentation* presentation = RunPresentation::instance()) {
        coinEFX = engine::Ref<engine::Transform>(presentation->CoinEffect());
        m_extraTeleboardEffectEnd = presentation->SubscribeExtraTeleboardEffectEnd([this] { HoldAgainWhileActive(); });
        m_teleportFxReset = presentation->SubscribeTeleportFxReset([this] { HoldAgainWhileActive(); });
    }
    SetUpHoldClip();
    if (Game* game = Game::Instance())
        m_modelRecreated = game->OnCharacterModelRecreated.Subscribe([this] { SetUpHoldClip(); });
}

// The hold moves the arm from the shoulder down, over whatever the body plays.
void CoinMagnet::SetUpHoldClip() {
    IRunPresentation* presentation = RunPresentation::instance();
    engine::Animation* animation = presentation ? presentation->CharacterAnimation() : nullptr;
    engine::AnimationState* state = animation ? animation->GetState(AnimationNameHoldMagnet) : nullptr;
    if (!state) return;
    // A state can only have been found through a presentation, so presentation needs no second
    // null check here.
    state->AddMixingTransform(presentation->ShoulderTransform());
    state->SetLayer(CoinMagnetAnimationLayer);
    state->SetWeight(CoinMagnetAnimationWeight);
    state->SetEnabled(false);
}

void CoinMagnet::HoldAgainWhileActive() {
    if (m_isActive) SetHoldClip(true);
}

void CoinMagnet::SetHoldClip(bool enabled) {
    IRunPresentation* presentation = RunPresentation::instance();
    engine::Animation* animation = presentation ? presentation->CharacterAnimation() : nullptr;
    engine::AnimationState* state = animation ? animation->GetState(AnimationNameHoldMagnet) : nullptr;
    if (!state) return;
    // Layer and weight are written on every call, so the hold does not depend on what other code
    // left in the clip's state.
    state->SetLayer(CoinMagnetAnimationLayer);
    state->SetWeight(CoinMagnetAnimationWeight);
    state->SetEnabled(enabled);
    if (enabled) animation->Play(AnimationNameHoldMagnet);
}

ModifierRoutine CoinMagnet::Begin() {
    if (!character) Initialize();
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->SetCoinMagnetMeshVisible(true);
    PickedUpPowerupsIncrement();
    _paused = false;
    if (IRunAudio* audio = RunAudio::instance()) audio->ChangeLoop(IRunAudio::AudioState::Magnet);
    if (Character* runner = character.get(); runner && runner->IsStumbling()) runner->StopStumble();
    // The flag goes up before the trigger is switched on below, because CoinHit drops every hit
    // that arrives while the flag is down.
    m_isActive = true;
    SetEnabled(true);
    SetHoldClip(true);
    _powerup = TriggerPowerup(UpgradeType::coinmagnet, false);
    if (engine::Collider* collider = coinMagnetCollider.get()) collider->SetEnabled(true);
    // Clears a signal left from an earlier magnet, which would otherwise end the loop before its
    // first frame.
    stop = StopSignal::DONT_STOP;
    while (TimeLeftAbove(0) && stop == StopSignal::DONT_STOP) {
        FollowMagnetWithCoinEffect();
        co_yield {};
    }
    EndCoinMagnetLogic();
}

// The coin flashes show where the coins land: at the magnet in the runner's hand.
void CoinMagnet::FollowMagnetWithCoinEffect() {
    IRunPresentation* presentation = RunPresentation::instance();
    if (!presentation) return;
    if (!coinEFX) coinEFX = engine::Ref<engine::Transform>(presentation->CoinEffect());
    engine::Transform* effect = coinEFX.get();
    const engine::Transform* mesh = presentation->CoinMagnetMesh();
    if (effect && mesh) effect->SetPosition(mesh->position());
}

void CoinMagnet::Reset() {
    CharacterModifier::Reset();
    EndCoinMagnetLogic();
}

void CoinMagnet::EndCoinMagnetLogic() {
    if (engine::Collider* collider = coinMagnetCollider.get()) collider->SetEnabled(false);
    // The old value is kept because the flag is cleared before the sound is decided. A Reset on an
    // idle magnet, or one after Begin has already ended it, repeats the clean-up but stays silent.
    const bool wasActive = m_isActive;
    m_isActive = false;
    SetEnabled(false);
    if (IRunPresentation* presentation = RunPresentation::instance()) {
        presentation->SetCoinMagnetMeshVisible(false);
        presentation->ResetCoinEffect();
    }
    SetHoldClip(false);
    if (IRunAudio* audio = RunAudio::instance()) audio->ChangeLoop(IRunAudio::AudioState::MagnetStop);
    if (wasActive) PlayPowerDownSoundIfTimedOut(powerDownSound);
}

void CoinMagnet::CoinHit(engine::Collider& collider) {
    const Character* runner = character.get();
    IRunPickups* pickups = RunPickups::instance();
    if (!runner || !pickups || !m_isActive) return;
    const float runnerY = runner->transform()->position().y;
    const float coinY = collider.transform()->position().y;
    // Only the side of the high level counts, not the distance: a runner at 10 pulls a coin at 60,
    // while a runner at 69 leaves a coin at 71. A height of exactly 70 counts as high.
    if (!OnSameLevel(runnerY, coinY)) return;
    pickups->PullCoin(collider, pullSpeed, false);
}
