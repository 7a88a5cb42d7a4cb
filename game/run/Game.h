#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"
#include "foundation/random/VarnokRandom.h"
#include "game/powerups/RunModifier.h"
#include "game/run/DeveloperKeys.h"
#include "game/run/Variable.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Character;
class CharacterModifierCollection;
class IRunnerPowerups;
enum class StumbleType : int32_t;
enum class StumbleHorizontalHit : int32_t;
enum class StumbleVerticalHit : int32_t;
enum class CriticalHitType : int32_t;
namespace VARNOK::Orvane::Inputs {
class InputEventArgs;
enum class InputType : int32_t;
} // namespace VARNOK::Orvane::Inputs

// The run controller: one behaviour of the game scene that owns the run. When it
// is created it builds the game state machine and wires the runner, the guard, the
// power-ups, the pickups and the input together; it starts runs, kills and revives
// the runner, pauses, and publishes the run events that the rest of the game
// follows. Each frame it advances the run clocks, then the speed ramp (or holds
// it), then steps the power-ups while an in-game state is current, then the power-
// up timers of the statistics and the pickup controller. The states that carry out
// the run are ticked by the state machine's own scheduler. The developer key
// commands are a part it owns (DeveloperKeys). Main thread only.
namespace VARNOK::Orvane {

class Game : public engine::Behaviour, private DeveloperKeys::Host {
public:
    static constexpr int32_t DISTANCE_PER_METER = 8;

    struct SpeedInfo {
        float min = 110.0f;            // world units per second
        float max = 220.0f;            // world units per second
        float rampUpDuration = 200.0f; // seconds
    };
    enum class SpeedBoostType : int32_t { Normal = 0, High = 1 };
    struct SwipeInfo {
        float distanceMin = 0.1f;       // world units at depth 2 in front of the camera
        float doubleTapDuration = 0.3f; // seconds
    };

    // ---- static run events
    static inline Event<> OnGameAwake;
    static inline Event<> OnGameStarted;
    // revived, revivedWithAds, adsWasAvailable, adsFailed
    static inline Event<bool, bool, bool, bool> OnRunStarted;
    static inline Event<> OnGameRevived;
    // true when only the hoverboard broke and the run goes on
    static inline Event<bool> OnPlayerDied;
    static inline Event<bool> OnRunEnded;
    static inline Event<> OnGameReviveOffer;
    static inline Event<> OnGameEnded;
    static inline Event<> OnMenuScreenShown;
    static inline Event<> OnGameDestroyed;
    static inline Event<const void*, const CharacterModifierCollectionChangedEventArgs&>
        OnCharacterModifierCollectionChanged;

    // ---- instance events
    Event<int32_t> OnTurboHeadstartInput;
    Event<> OnEndStumbleDeathSequence;
    Event<bool> OnPauseChange;
    Event<> OnStageMenuSequence;
    Event<> OnIntroRun;
    Event<> OnCharacterModelRecreated;

    Game();
    ~Game() override;

    // The scene's run controller, found on first use.
    static Game* Instance();
    static bool IsInstantiated();
    // The scene's character physics controller, found on first use.
    static engine::CharacterController* Charactercontroller();

    ::Character* Character() const;
    // The run's power-ups, when the scene holds them (they are then what the
    // power-up hook reaches); none otherwise.
    CharacterModifierCollection* Modifiers() const { return _modifiers.get(); }
    // The same collection, as the runner asks it.
    IRunnerPowerups* RunnerPowerups() const;
    VARNOK::Common::Utilities::VarnokRandom& RandomGenerator() { return *_randomGenerator; }
    bool IsPaused() const { return _isPaused; }
    bool isInStumbleDeathSequence() const { return _isInStumbleDeathSequence; }
    // A flight (headstart or jetpack) is the current state.
    bool IsInJetpackMode() const;
    bool IsInPogostickMode() const;
    bool HasSuperSneakers() const;
    bool IsRunningOnTutorialTrack() const { return _isRunningOnTutorialTrack; }
    void SetIsRunningOnTutorialTrack(bool value) { _isRunningOnTutorialTrack = value; }
    bool IsFirstRun() const { return _isFirstRun; }
    void SetIsFirstRun(bool value) { _isFirstRun = value; }

    // ---- run operations
    void StartNewGame();
    void Die();
    void Revive(bool revivedWithAds, bool adsWasAvailable, bool adsFailed);
    // Ends the run without a revive; the revive component starts it.
    engine::Routine SkipRevive();
    void TriggerPause(bool pauseGame);
    void StartTopMenu();
    // Starts a headstart or lengthens the running one; true when a headstart
    // started or a turbo level was added, so that a caller spends an item only then.
    bool Megaheadstart();
    void RecreateCharacterModel();
    static void InvokeReviveOffer();
    void InvokeOnGameEnded();
    static void InvokeOnMenuScreenShown();
    void InvokeOnStageMenuSequence();

    // ---- the guard
    void ResetEnemy();
    void EnableEnemy() { ResetEnemy(); }
    void ResetEnemyForEnterPlay();
    void DisableEnemy();

    static float ConvertEngineUnitsToGameMeters(float units) { return units * 0.125f; }
    static float ConvertGameMetersToEngineUnits(float meters) { return meters * 8.0f; }

    // ---- speed ramp and run clocks
    float Speed(float time, const SpeedInfo& speedInfo) const;
    float GetSpeedAtTime(float time) const { return Speed(time, _currentSpeedInfo); }
    float CurrentSpeed() const { return _currentSpeed; }
    void SetCurrentSpeed(float value) { _currentSpeed = value; }
    float CurrentLevelSpeed() const { return _currentLevelSpeed; }
    void SetCurrentLevelSpeed(float value) { _currentLevelSpeed = value; }
    void SetInitialSpeed();
    void ResetGameSpeed();
    void SetGameSpeed(float gameSpeed);
    void LockGameSpeedTo(float gameSpeed);
    void UnlockGameSpeed() { _isLockedGameSpeed = false; }
    bool IsLockedGameSpeed() const { return _isLockedGameSpeed; }
    void SetIsLockedGameSpeed(bool value) { _isLockedGameSpeed = value; }
    // Moves the ramp clock forward by that many seconds.
    void ChangeCurrentSpeed(float timeOffset) { _offsetGameStartTime -= timeOffset; }
    // The ramp clock: game time now minus its origin.
    float OffsetGameStartTime() const;
    float ElapsedGameDuration() const { return _elapsedGameDuration; }
    float ElapsedRunDuration() const { return _elapsedRunDuration; }
    float CurrentSpeedNormalized() const { return _currentSpeed / speed.min; }
    float EvaluatePlayerDistanceTravelTime(float distanceFromCharacter) const {
        return distanceFromCharacter / _currentSpeed;
    }
    // Handlers are told every speed that is set and are never removed.
    void RegisterSpeedChangeHandler(std::function<void(float)> handler);
    void RegisterSpeedChange(float newSpeed);
    float HighSpeedFOVIncrease() const { return highSpeedFOVIncrease; }
    float SpeedFOVIncrease() const { return speedFOVIncrease; }
    void ActivateHighSpeed(SpeedBoostType speedBoostType);
    void DeactivateHighSpeed();
    void UpdateMeters();

    // ---- power-ups and pickups
    bool IsPausedPowerups() const { return _isPausedPowerups; }
    void SetIsPausedPowerups(bool value);
    // The guarded entry for a power-up: the route, flights and the one board decide.
    void AddModifierSafe(IRunModifier* characterModifier);
    void PickupJetpack();
    void PickupPogostick();
    void StartJetpack();
    void StartPogostick();
    void RewardCoin();

    // ---- input
    void InputManager_OnInputEvent(const void* sender, const Inputs::InputEventArgs& args);
    void HandleProductionInput(Inputs::InputType inputType);
    // The developer key commands (key codes 97 to 120 for a to x, 44, 46, 60, 62).
    void HandleDebugInput(int32_t keyCode, bool shiftHeld = false);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- scene values
    SpeedInfo speed;
    SpeedInfo hotrodSpeedInfo;
    SpeedInfo highSpeedInfo;
    float speedFOVIncrease = 5.0f;
    float highSpeedFOVIncrease = 10.0f;
    std::string DieSound;
    int32_t pogoLevel = 0;
    engine::Ref<engine::GameObject> characterModelPreviewFactoryPrefab;
    engine::Ref<engine::GameObject> hoverboardFactoryPrefab;

    // ---- run state read by the runner, the guard, pickups, statistics and interface
    bool isDead = false;
    float SpeedAtLastObstacleHit = 0;
    Variable<bool> IsInGame{false};
    Variable<bool> IsInTopMenu{false};
    bool isReadyForSlideinPowerups = false;
    int32_t pogoJumpsLeft = 0;

private:
    void OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                   const std::string& colliderName, bool safeStumble);
    void OnCriticalHit(CriticalHitType type);
    engine::Routine StumbleDeathSequence();
    engine::Routine CharacterDayRoutine();
    engine::Routine SpeedTween(float startFov, float endFov, bool ending);
    void AdvanceRunClocks(float dt);
    void AdvanceSpeedRamp(float dt);
    void UpdateRunServices(float dt);
    void LoadMenuFactories();
    void CreateModifiers();
    bool IsInGameState() const;

    // DeveloperKeys::Host
    bool keyInGame() const override;
    bool keyInJetpackState() const override;
    bool keyFlying() const override { return IsInJetpackMode(); }
    const ::Character* keyRunner() const override;
    int32_t keyPogoJumpsLeft() const override { return pogoJumpsLeft; }
    void KeyAddPowerup(RunPowerup kind) override;
    void KeyAddMysteryPowerup() override;
    void KeyStopPowerups(bool soon) override;
    void KeyRewardCoin() override { RewardCoin(); }
    void KeyStartJetpack() override { StartJetpack(); }
    void KeyMegaheadstart() override { Megaheadstart(); }
    void KeyPickupPogostick() override { PickupPogostick(); }
    void KeyShakeCamera() override;
    void KeySwipe(Inputs::SwipeDir direction) override;
    engine::RoutineHandle KeyStartRoutine(engine::Routine routine) override;
    void KeyStopRoutine(engine::RoutineHandle handle) override { StopCoroutine(handle); }

    engine::Ref<::Character> _character;
    std::unique_ptr<CharacterModifierCollection> _modifiers;
    std::unique_ptr<VARNOK::Common::Utilities::VarnokRandom> _randomGenerator;
    SpeedInfo _currentSpeedInfo;
    const SpeedInfo* _selectedBoardSpeedInfo = nullptr;
    float _speedChangeTransitionTime = 0.5f;
    float _currentSpeed = 0;
    float _currentLevelSpeed = 30.0f;
    bool _isLockedGameSpeed = false;
    float _elapsedGameDuration = 0;
    float _elapsedRunDuration = 0;
    float _offsetGameStartTime = 0;
    std::vector<std::function<void(float)>> _speedChangeHandlers;
    bool _isPausedPowerups = false;
    bool _isRunningOnTutorialTrack = false;
    bool _isFirstRun = false;
    bool _hasStartedFirstRun = false;
    bool _isPaused = false;
    bool _isInStumbleDeathSequence = false;
    engine::RoutineHandle _stumbleDeathSequenceRoutine;
    DeveloperKeys _developerKeys{*this};
    std::array<engine::Ref<engine::GameObject>, 2> _menuFactories;

    Connection m_modifiersChanged;
    Connection m_stumble;
    Connection m_criticalHit;
    Connection m_topMenuChanged;
    Connection m_inputEvent;
    Connection m_refreshed;

    static inline engine::Ref<Game> instance;
    static inline engine::Ref<engine::CharacterController> _characterController;
};

} // namespace VARNOK::Orvane
