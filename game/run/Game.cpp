/*
 * Moves a run between its stages by setting flags, preparing runner and guard, activating a
 * trigger on GameStateMachine and then telling listeners through events. Awake builds and connects
 * the parts, and Start shows the menu and initializes the machine. StartNewGame opens a run, and
 * critical hits go to the machine's HandleCriticalHit. Die either spends the hoverboard, returns
 * to the tutorial checkpoint or ends the run, after which Revive resumes it or SkipRevive leads to
 * the menu. The stumble routine handle and its flag are shared by these paths and must be kept in
 * step.
 */
#include "game/run/Game.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/physics/CharacterController.h"
#include "foundation/components/TimeScaleManager.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"
#include "game/character/Character.h"
#include "game/guard/FollowingGuard.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunAudio.h"
#include "game/hooks/RunCharacterDay.h"
#include "game/hooks/RunInterface.h"
#include "game/hooks/RunInventory.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunTrack.h"
#include "game/hooks/RunTripleItems.h"
#include "game/hooks/SceneViewTool.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/Hoverboard.h"
#include "game/run/GameStateMachine.h"
#include "game/run/InputManager.h"
#include "game/run/states/FlyingState.h"
#include "game/run/states/HeadstartState.h"
#include "game/run/states/PogostickState.h"
#include "storage/save/AppRefresh.h"
#include "storage/save/facades/OnboardingSave.h"

namespace VARNOK::Orvane {

using StateSystem::GameStateMachine;
using VARNOK::Common::Managers::TimeScaleManager;
using VARNOK::Orvane::Inputs::InputManager;

// Defined here because the header only forward-declares CharacterModifierCollection, and
// unique_ptr needs the complete type to destroy it.
Game::Game() = default;
Game::~Game() = default;

Game* Game::Instance() {
    if (!instance) instance = engine::Ref<Game>(engine::FindObjectOfType<Game>());
    return instance.get();
}

::Character* Game::Character() const {
    return _character.get();
}

// Goes through Instance(), so asking may search the scene and cache what it finds.
bool Game::IsInstantiated() {
    return Instance() != nullptr;
}

engine::CharacterController* Game::Charactercontroller() {
    if (!_characterController)
        _characterController =
            engine::Ref<engine::CharacterController>(engine::FindObjectOfType<engine::CharacterController>());
    return _characterController.get();
}

bool Game::IsInJetpackMode() const {
    // Without a state machine the answer is false and Instance() is not reached; the other state
    // queries do the same.
    return GameStateMachine::Exists() &&
           GameStateMachine::Instance().IsCurrentState<StateSystem::States::FlyingState>();
}

bool Game::IsInPogostickMode() const {
    return GameStateMachine::Exists() &&
           GameStateMachine::Instance().IsCurrentState<StateSystem::States::PogostickState>();
}

bool Game::HasSuperSneakers() const {
    return _modifiers && _modifiers->SuperSneakersActive();
}

IRunnerPowerups* Game::RunnerPowerups() const {
    return _modifiers.get();
}

bool Game::IsInGameState() const {
    return GameStateMachine::Exists() && GameStateMachine::Instance().IsInGame();
}

void Game::Awake() {
    instance = engine::Ref<Game>(this);
    _randomGenerator = std::make_unique<VARNOK::Common::Utilities::VarnokRandom>();
    _character = engine::Ref<::Character>(::Character::Instance());
    TimeScaleManager::Instantiate();
    LoadMenuFactories();
    _hasStartedFirstRun = false;
    _isFirstRun = true;
    GameStateMachine::GenerateStateMachine();
    CreateModifiers();
    if (::Character* character = _character.get()) character->Initialize();
    if (::Hoverboard* board = ::Hoverboard::Instance()) board->intialize();
    if (FollowingGuard* guard = FollowingGuard::Instance()) guard->Initialize();
    // The handler holds a raw pointer to the collection owned by this object, so OnDestroy
    // disconnects it. The static event passes that pointer on as sender.
    if (CharacterModifierCollection* powerups = _modifiers.get())
        m_modifiersChanged =
            powerups->OnChanged().Subscribe([powerups](const CharacterModifierCollectionChangedEventArgs& args) {
                OnCharacterModifierCollectionChanged.Invoke(powerups, args);
            });
    if (::Character* character = _character.get()) {
        m_stumble = character->OnStumble.Subscribe([this](StumbleType type, StumbleHorizontalHit h,
                                                          StumbleVerticalHit v, const std::string& name,
                                                          bool safe) { OnStumble(type, h, v, name, safe); });
        m_criticalHit = character->OnCriticalHit.Subscribe([this](CriticalHitType type) { OnCriticalHit(type); });
    }
    // Both speeds start at the ramp's value for time 0, and the speed handlers are told at once.
    _currentSpeed = _currentLevelSpeed = Speed(0, _currentSpeedInfo);
    RegisterSpeedChange(_currentSpeed);
    // The new value is ignored: entering and leaving the top menu both start the eye animations.
    m_topMenuChanged = IsInTopMenu.OnChange.Subscribe([](const bool&) {
        if (IRunPresentation* presentation = RunPresentation::instance()) presentation->StartEyeAnimations();
    });
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->EnsureHoverboardModelFactory();
    if (InputManager* input = InputManager::Instance())
        m_inputEvent = input->OnInputEvent.Subscribe([this](const void* sender, const Inputs::InputEventArgs& args) {
            InputManager_OnInputEvent(sender, args);
        });
    if (ISceneViewTool* sceneView = SceneViewTool::instance()) {
        sceneView->Prepare(_character.get());
        if (DeveloperSwitches::IsAllowed() && !DeveloperSwitches::UnlockedSceneCamera()) sceneView->Disable();
    }
    m_refreshed = AppRefresh::hasRefreshed.Subscribe([](RefreshType type) {
        // The refresh type is a set of flags; routes are reset only when Data is among them.
        if (!AppRefresh::HasFlag(type, RefreshType::Data)) return;
        if (IRunTrack* track = RunTrack::instance()) track->ResetRoutes();
    });
    // Comes last, so listeners find the runner, the power-ups and the state machine already set
    // up.
    OnGameAwake.Invoke();
}

// Builds the collection on trial and keeps it only if at least one of the listed kinds is present.
// Otherwise it is destroyed on return and _modifiers stays null, which is why the other methods
// test the pointer before use.
void Game::CreateModifiers() {
    auto modifiers = std::make_unique<CharacterModifierCollection>();
    bool any = false;
    for (RunPowerup kind :
         {RunPowerup::CoinMagnet, RunPowerup::SuperSneakers, RunPowerup::Hoverboard, RunPowerup::DoubleScoreMultiplier,
          RunPowerup::DoubleCoins, RunPowerup::DoubleJump, RunPowerup::PlusMultiplier})
        any = any || modifiers->Get(kind) != nullptr;
    if (!any) return;
    _modifiers = std::move(modifiers);
}

void Game::LoadMenuFactories() {
    if (_menuFactories[0]) return;
    const engine::GameObject* templates[] = {characterModelPreviewFactoryPrefab.get(), hoverboardFactoryPrefab.get()};
    for (size_t i = 0; i < _menuFactories.size(); ++i) {
        // A missing template leaves its slot empty and doesn't keep the other from being built.
        if (!templates[i]) continue;
        engine::GameObject* copy = engine::Instantiate(templates[i]);
        _menuFactories[i] = engine::Ref<engine::GameObject>(copy);
        VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
            copy->transform(), VARNOK::Common::Utilities::HierarchyPathType::DynamicManagers, true);
    }
}

void Game::Start() {
    if (IRunInterface* ui = RunInterface::instance()) ui->ShowMainMenu();
    GameStateMachine::Initialize();
}

void Game::OnDestroy() {
    // Input and power-up changes are cut off before the announcement, so neither handler runs
    // while listeners react to the end of the game.
    m_inputEvent.Disconnect();
    m_modifiersChanged.Disconnect();
    OnGameDestroyed.Invoke();
    _isFirstRun = false;
}

// Resets the per-run state, switches the flags, triggers the play state and only then sends the
// start events, so listeners see a run that is already under way.
void Game::StartNewGame() {
    _elapsedGameDuration = 0;
    _elapsedRunDuration = 0;
    ::Character* character = _character.get();
    if (character) character->SetKillSwitchEnabled(true);
    _isInStumbleDeathSequence = false;
    _isRunningOnTutorialTrack = !OnboardingSave::isTutorialCompleted();
    isReadyForSlideinPowerups = false;
    // Overwrites a checkpoint kept from an earlier tutorial attempt.
    if (_isRunningOnTutorialTrack && character) character->SetLastCheckpointGamePositionZ(0);
    // Happens once in this object's life. A tutorial run that ended has cleared _isFirstRun; the
    // first run after the tutorial sets it again, and later runs leave it alone.
    if (!_hasStartedFirstRun && OnboardingSave::isTutorialCompleted()) {
        _hasStartedFirstRun = true;
        _isFirstRun = true;
    }
    if (IRunInterface* ui = RunInterface::instance()) ui->ClearPurchaseRunningIngame();
    // The menu flag falls before the game flag rises, so no listener to either sees both true.
    IsInTopMenu.SetValue(false);
    IsInGame.SetValue(true);
    if (_modifiers) _modifiers->HardResetHoverboard();
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::EnterPlayTriggerId);
    OnIntroRun.Invoke();
    OnGameStarted.Invoke();
    OnRunStarted.Invoke(false, false, false, false);
    // Cleared first; CharacterDayRoutine sets it again at the end of the frame if the day's
    // character is played or triple items are active.
    if (IRunStats* stats = RunStats::instance()) stats->SetCharacterDayEventActivated(false);
    const IRunCharacterDay* characterDay = RunCharacterDay::instance();
    if (characterDay && OnboardingSave::isTutorialCompleted()) {
        const IRunInventory* inventory = RunInventory::instance();
        // Without an inventory, slick counts as the current character.
        const Characters::CharacterId current =
            inventory ? inventory->CurrentCharacterId() : Characters::CharacterId::slick;
        if (std::optional<Characters::CharacterId> dayCharacter = characterDay->CharacterDayCharacter();
            dayCharacter && *dayCharacter == current)
            StartCoroutine(CharacterDayRoutine());
    }
    // Independent of the check above. If both hold, two routines run and the second merely sets
    // the same flag again.
    if (const IRunTripleItems* tripleItems = RunTripleItems::instance();
        tripleItems && tripleItems->TripleItemMultiplierActive())
        StartCoroutine(CharacterDayRoutine());
    // Records the session of the first run started after the tutorial; a stored value below 1
    // means none yet. With 0 stored in session 3 it becomes 3, and later runs keep that 3.
    if (OnboardingSave::isTutorialCompleted() && OnboardingSave::firstNonTutorialRunSession() < 1)
        OnboardingSave::SetFirstNonTutorialRunSession(OnboardingSave::currentSessionCount());
}

engine::Routine Game::CharacterDayRoutine() {
    // The wait puts the flag after the reset in StartNewGame and after the start events sent in
    // the same frame.
    co_yield engine::WaitForEndOfFrame{};
    if (IRunStats* stats = RunStats::instance()) stats->SetCharacterDayEventActivated(true);
}

// Three outcomes, tested in this order: an active hoverboard takes the hit and the run goes on, a
// tutorial run returns to its checkpoint, and anything else is a real death. A board therefore
// also saves the runner on the tutorial track.
void Game::Die() {
    CharacterModifierCollection* powerups = _modifiers.get();
    IRunModifier* board = powerups ? powerups->Get(RunPowerup::Hoverboard) : nullptr;
    FollowingGuard* guard = FollowingGuard::Instance();
    ::Character* character = _character.get();
    bool onlyTheBoard = false;
    if (board && powerups->IsActive(*board)) {
        if (powerups->HoverboardHas(BoardAbility::Teleport))
            if (IRunPresentation* presentation = RunPresentation::instance()) presentation->ResetTeleportFx();
        if (guard) guard->Restart(true);
        powerups->StopHoverboard();
        if (guard) {
            guard->MuteProximityLoop();
            guard->ResetCatchUp();
        }
        if (character && character->IsStumbling()) character->StopStumble();
        if (IRunStats* stats = RunStats::instance()) stats->RemoveHoverBoardPowerup();
        // A pending stumble death must go too, or it could still deliver its critical hit when its
        // 0.2 seconds are over, although the board has just saved the runner.
        if (_stumbleDeathSequenceRoutine) {
            StopCoroutine(_stumbleDeathSequenceRoutine);
            _stumbleDeathSequenceRoutine = {};
            _isInStumbleDeathSequence = false;
        }
        onlyTheBoard = true;
    } else if (_isRunningOnTutorialTrack) {
        // isDead is not set and routines keep running here, yet the events below report false, as
        // for a real death.
        GameStateMachine::Instance().ActivateTrigger(GameStateMachine::ReturnToCheckpointTriggerId);
    } else {
        if (IRunStats* stats = RunStats::instance()) stats->SetIsPausedPowerups(true);
        isDead = true;
        if (IRunTrack* track = RunTrack::instance()) track->ActivateTrainAutoPilot();
        if (guard && guard->isShowing()) {
            IRunPresentation* presentation = RunPresentation::instance();
            const engine::Animation* animation = presentation ? presentation->CharacterAnimation() : nullptr;
            // If the moving-train death clip is playing, the guard is hit as well. Otherwise he
            // catches the runner, given the runner's offset from the track x: x 23 with track x 20
            // passes 3.
            if (animation && animation->IsPlaying("death_movingTrain"))
                guard->HitByTrainSequence();
            else if (character)
                guard->CatchPlayer(character->x - character->GetTrackX());
        }
        if (guard) guard->SetEnabled(false);
        StopAllCoroutines();
        // StopAllCoroutines has ended any stumble sequence, so its handle is dropped. A sequence
        // cut short by it can't clear its own flag; Revive and StartNewGame do that.
        _stumbleDeathSequenceRoutine = {};
        GameStateMachine::Instance().ActivateTrigger(GameStateMachine::DieWhenGroundedTriggerId);
    }
    // Both events are sent for all three outcomes, and only the hoverboard case passes true.
    OnPlayerDied.Invoke(onlyTheBoard);
    OnRunEnded.Invoke(onlyTheBoard);
}

void Game::Revive(bool revivedWithAds, bool adsWasAvailable, bool adsFailed) {
    // Only the run clock restarts. A revive at 90 seconds sets the run duration to 0 and leaves
    // the game duration at 90.
    _elapsedRunDuration = 0;
    ResetEnemy();
    if (::Character* character = _character.get()) character->Revive();
    if (IRunStats* stats = RunStats::instance()) stats->ResetRun();
    IsInGame.SetValue(true);
    // Routines left from before the revive end here, ahead of the running trigger, so none of them
    // acts on the resumed run.
    StopAllCoroutines();
    _stumbleDeathSequenceRoutine = {};
    if (TimeScaleManager* timeScale = TimeScaleManager::Instance())
        timeScale->SetTimeScale(timeScale->TimeScaleInGameDefault());
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::RunningTriggerId);
    isDead = false;
    _isInStumbleDeathSequence = false;
    const IRunInterface* ui = RunInterface::instance();
    // The interface decides whether slide-in power-ups are offered after a revive; without one
    // they are allowed.
    isReadyForSlideinPowerups = ui ? ui->AllowPowerupsOnRevive() : true;
    OnGameRevived.Invoke();
    // A revive counts as a new run within the same game: one game with one revive sends
    // OnRunStarted twice, here with true first, but OnGameStarted once.
    OnRunStarted.Invoke(true, revivedWithAds, adsWasAvailable, adsFailed);
}

// Waits a tenth of a second, then tells the interface that the game is over before the trigger
// changes the state to the menu.
engine::Routine Game::SkipRevive() {
    co_yield engine::WaitForSeconds{0.1f};
    if (IRunInterface* ui = RunInterface::instance()) ui->GameOverTriggered();
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::MenuTriggerId);
}

void Game::TriggerPause(bool pauseGame) {
    // Set before the time scale and the event, so listeners that ask IsPaused() get the new value.
    _isPaused = pauseGame;
    if (TimeScaleManager* timeScale = TimeScaleManager::Instance())
        timeScale->SetTimeScale(pauseGame ? 0.0f : timeScale->TimeScaleInGameDefault());
    OnPauseChange.Invoke(_isPaused);
}

void Game::StartTopMenu() {
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::MenuTriggerId);
}

bool Game::Megaheadstart() {
    GameStateMachine& machine = GameStateMachine::Instance();
    auto* headstart = machine.GetState<StateSystem::States::HeadstartState>(GameStateMachine::HeadstartStateId);
    bool applied = false;
    if (headstart && machine.CurrentState() == headstart) {
        // A running headstart can be lengthened at turbo level 0 or 1; from 2 on the request is
        // refused and false is returned.
        if (headstart->TurboHeadstart() <= 1) applied = headstart->ActivateLongHeadstart();
    } else {
        if (isDead) return false;
        machine.ActivateTrigger(GameStateMachine::HeadstartTriggerId);
        // The state is read again after the trigger, so a trigger that didn't lead into the
        // headstart counts as not applied and the caller keeps the item.
        applied = headstart && machine.CurrentState() == headstart;
    }
    // Sent for refused requests as well, with the level as it now stands; only the early return
    // for a dead runner skips it.
    OnTurboHeadstartInput.Invoke(headstart ? headstart->TurboHeadstart() : 0);
    return applied;
}

void Game::RecreateCharacterModel() {
    if (::Character* character = _character.get()) character->RecreateCharacterModel();
    OnCharacterModelRecreated.Invoke();
}

void Game::InvokeReviveOffer() {
    OnGameReviveOffer.Invoke();
}

void Game::InvokeOnGameEnded() {
    // Cleared before the event, so its listeners already read IsFirstRun() as false.
    _isFirstRun = false;
    OnGameEnded.Invoke();
}

void Game::InvokeOnMenuScreenShown() {
    OnMenuScreenShown.Invoke();
}

void Game::InvokeOnStageMenuSequence() {
    OnStageMenuSequence.Invoke();
}

// Used for a revive: the guard, switched off by Die, is enabled again with his catch-up and model
// position reset, but stays hidden.
void Game::ResetEnemy() {
    FollowingGuard* guard = FollowingGuard::Instance();
    if (!guard) return;
    guard->SetEnabled(true);
    guard->MuteProximityLoop();
    guard->ResetCatchUp();
    guard->ResetModelRootPosition();
    guard->ShowEnemies(false);
}

// Unlike ResetEnemy, this restarts the guard, shows him and plays his intro.
void Game::ResetEnemyForEnterPlay() {
    FollowingGuard* guard = FollowingGuard::Instance();
    if (!guard) return;
    guard->SetEnabled(true);
    guard->MuteProximityLoop();
    guard->Restart(true);
    guard->ShowEnemies(true);
    guard->PlayIntro();
}

void Game::DisableEnemy() {
    FollowingGuard* guard = FollowingGuard::Instance();
    if (!guard) return;
    // His routines stop first, so none of them can undo the reset that follows.
    guard->StopAllCoroutines();
    guard->ResetCatchUp();
    guard->MuteProximityLoop();
    guard->SetEnabled(false);
    guard->ShowEnemies(false);
}

void Game::OnStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&, bool safeStumble) {
    const ::Character* character = _character.get();
    // Only an unsafe stumble with the runner in the stumbling state at that moment starts the
    // death sequence; others pass without effect.
    if (safeStumble || !character || !character->IsStumbling()) return;
    _stumbleDeathSequenceRoutine = StartCoroutine(StumbleDeathSequence());
}

engine::Routine Game::StumbleDeathSequence() {
    _isInStumbleDeathSequence = true;
    // The speed drops to the minimum at once, 110 by default, while the level speed is left as it
    // is.
    _currentSpeed = speed.min;
    co_yield engine::WaitForSeconds{0.2f};
    // Asked again after the wait, because the run may have ended or a flight or pogostick may have
    // begun within those 0.2 seconds; the death is then dropped.
    if (IsInGame.Value() && !IsInJetpackMode() && !IsInPogostickMode()) {
        // The cause is set before the event and the critical hit, so whatever they set off can
        // read it.
        if (::Character* character = _character.get()) character->LastDeathCause = DeathCause::RepeatedStumble;
        OnEndStumbleDeathSequence.Invoke();
        GameStateMachine::Instance().HandleCriticalHit();
    }
    // Reached whether or not the death went through, so flag and handle don't outlast a finished
    // sequence.
    _isInStumbleDeathSequence = false;
    _stumbleDeathSequenceRoutine = {};
}

// The die sound belongs to direct hits: StumbleDeathSequence calls HandleCriticalHit itself and
// doesn't pass through here.
void Game::OnCriticalHit(CriticalHitType) {
    if (IRunAudio* audio = RunAudio::instance()) audio->PlaySound(DieSound);
    GameStateMachine::Instance().HandleCriticalHit();
}

} // namespace VARNOK::Orvane
