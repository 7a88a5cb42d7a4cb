// The runner's links to the run controller and the power-ups: its set-up for a
// scene, and what its parts ask of the run. Its chaser and the long magnet follow
// its events; the chaser hosts its stumble's decay.
#include "engine/physics/Collider.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/Character.h"
#include "game/character/RunnerPowerups.h"
#include "game/hooks/RunPresentation.h"
#include "game/run/Game.h"
#include "game/run/RenderQueues.h"

using VARNOK::Orvane::Game;

// Order matters: the layers are fetched before the collisions take them, the trigger is found
// before its shape is read, and _initialized is set last. A missing game, presentation, notifier
// or controller skips only its own part.
void Character::Initialize() {
    s_instance = engine::Ref<Character>(this);
    if (engine::CharacterController* cached = Game::Charactercontroller())
        _characterController = engine::Ref<engine::CharacterController>(cached);
    _layers = &Layers::Instance();
    _collisions.Initialize(_layers);
    _game = engine::Ref<Game>(Game::Instance());
    if (engine::ParticleSystem* crash = HoverboardCrashParticleSystem.get())
        if (auto* renderer = crash->GetComponent<engine::Renderer>())
            if (engine::Material* material = renderer->material())
                material->SetRenderQueue(RenderQueues::TransparentOverlay);
    if (Game* game = _game.get()) {
        // Leaving the game stops coroutines wherever they stand, so their remaining steps never
        // run; the controller is switched back on and StopColliding cleared here rather than left
        // to them. Entering the game does nothing.
        m_inGameChanged = game->IsInGame.OnChange.Subscribe([this](const bool& inGame) {
            if (inGame) return;
            StopAllCoroutines();
            if (engine::CharacterController* controller = CharacterController()) controller->SetEnabled(true);
            StopColliding = false;
        });
    }
    m_squeezeChanged = _squeezeCollider.OnChange.Subscribe([this](bool squeezed) { OnSqueezeChanged(squeezed); });
    _routes.Initialize();
    if (IRunPresentation* presentation = RunPresentation::instance()) {
        presentation->Initialize();
        _characterRoot = engine::Ref<engine::Transform>(presentation->CharacterModelRoot());
    }
    if (auto* notifier = CharacterTriggerNotifier.get()) {
        // The cast gives null when the notifier's collider is not a capsule. The events are still
        // connected then, but the trigger's centre and height are not recorded.
        CharacterTrigger =
            engine::Ref<engine::CapsuleCollider>(dynamic_cast<engine::CapsuleCollider*>(notifier->Collider()));
        m_triggerEnter = notifier->TriggerEnter.Subscribe([this](engine::Collider& c) { OnCharacterTriggerEnter(c); });
        m_triggerExit = notifier->TriggerExit.Subscribe([this](engine::Collider& c) { OnCharacterTriggerExit(c); });
    }
    if (engine::CharacterController* controller = CharacterController()) {
        _characterControllerCenter = controller->center;
        _characterControllerHeight = controller->height;
        _characterControllerSkinWidth = controller->skinWidth;
    }
    if (engine::CapsuleCollider* trigger = CharacterTrigger.get()) {
        _characterColliderCenter = trigger->center;
        _characterColliderHeight = trigger->height;
    }
    _vertical.Initialize();
    _initialized = true;
}

// Looked up through the game on each call and not kept, so the result is null while there is no
// game, and callers must test it.
IRunnerPowerups* Character::Powerups() {
    const Game* game = Game::Instance();
    return game ? game->RunnerPowerups() : nullptr;
}

bool Character::BoardActiveWith(BoardAbility ability) const {
    const IRunnerPowerups* powerups = Powerups();
    return powerups && powerups->BoardOnWith(ability);
}

// Either source is enough: the runner's own flag, or an active board with the ability. Without
// power-ups only the flag counts.
bool Character::IsJumpingHigher() const {
    return _isJumpingHigher || BoardActiveWith(BoardAbility::Jumper);
}

bool Character::IsTeleboard() const {
    return _isTeleboard || BoardActiveWith(BoardAbility::Teleport);
}

bool Character::IsGliderboard() const {
    return _isGliderboard || BoardActiveWith(BoardAbility::Glider);
}

bool Character::IsDoubleJumping() const {
    if (_isDoubleJumping) return true;
    const IRunnerPowerups* powerups = Powerups();
    return powerups && powerups->DoubleJumpOn();
}

bool Character::HoverboardActive() const {
    const IRunnerPowerups* powerups = Powerups();
    return powerups && powerups->BoardOn();
}

// May be null; the queries below then answer 0 or false, and the two speed recorders do nothing.
Game* Character::RunController() const {
    return _game.get();
}

float Character::RunSpeed() const {
    const Game* game = RunController();
    return game ? game->CurrentSpeed() : 0.0f;
}

bool Character::IsFlying() const {
    const Game* game = RunController();
    return game && (game->IsInPogostickMode() || game->IsInJetpackMode());
}

bool Character::IsOnTutorialTrack() const {
    const Game* game = RunController();
    return game && game->IsRunningOnTutorialTrack();
}

bool Character::InGame() const {
    const Game* game = RunController();
    return game && game->IsInGame.Value();
}

bool Character::InStumbleDeathSequence() const {
    const Game* game = RunController();
    return game && game->isInStumbleDeathSequence();
}

void Character::RecordSpeedAtObstacleHit() {
    if (Game* game = RunController()) game->SpeedAtLastObstacleHit = game->CurrentSpeed();
}

// Overwrites the recorded speed with the run's minimum, not with zero.
void Character::ResetSpeedAtObstacleHit() {
    if (Game* game = RunController()) game->SpeedAtLastObstacleHit = game->speed.min;
}

void Character::ResetPowerups() {
    if (IRunnerPowerups* powerups = Powerups()) powerups->Reset();
}

void Character::ResumePowerupsAndGuard() {
    if (IRunnerPowerups* powerups = Powerups()) powerups->Resume();
    if (Game* game = RunController()) game->EnableEnemy();
}

// A safe stumble takes the same steps but leaves the stumbling flag false. On the tutorial track
// the close-in event is held back, yet the decay still runs and ends in StopStumble.
void Character::StartStumble(bool safeStumble) {
    _collisions.SetIsStumbling(!safeStumble);
    if (!IsOnTutorialTrack()) OnChaserCloseIn.Invoke();
    engine::Routine decay = StumbleDecay();
    // The routine is moved, so just one host gets it: the stumble host if it can run coroutines
    // now, otherwise the shared utility, which keeps the decay going when that host is missing,
    // inactive or disabled.
    if (engine::Behaviour* host = _stumbleHost.get(); host && host->isActiveAndEnabled())
        host->StartCoroutine(std::move(decay));
    else
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(std::move(decay));
}

engine::Routine Character::StumbleDecay() {
    // The routine may run on an object other than the runner and outlast it, so the reference is
    // asked again after the wait before the runner is touched.
    engine::Ref<Character> self(this);
    co_yield engine::WaitForSeconds{stumbleDecayTime};
    if (Character* character = self.get()) character->StopStumble();
}

void Character::StopStumble() {
    // Raised before the flag is cleared, and after safe and tutorial stumbles too, since the decay
    // does not tell them apart.
    OnChaserFallBack.Invoke();
    _collisions.SetIsStumbling(false);
}
