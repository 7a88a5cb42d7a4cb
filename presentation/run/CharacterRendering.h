#pragma once
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "game/character/Character.h"
#include "game/character/CharacterEnums.h"
#include "game/hooks/RunPresentation.h"
#include "game/records/BoardAbility.h"
#include "presentation/boards/HoverboardRendering.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/AnimationClipLists.h"
#include "presentation/run/Animations.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CharacterRenderingEffects;
class Hoverboard;
class IAlternateRoute;
class HoverboardBundle;
class SuperSneakers;

// The runner's presentation in a run and on the menu stage: it builds the
// character model and the effects object, keeps the clip lists, mounts and
// dismounts the board's animation, and turns the events of the runner, the run
// controller and the power-ups into cross-fades of named clips on the runner and,
// mirrored, on the mounted board. It sits on the runner's object; the runner
// initializes it. Every subscription is a scoped connection it holds, released
// when it goes. Main thread only.
namespace VARNOK::Orvane::Characters {

class CharacterRendering : public engine::Behaviour {
public:
    using Animations = Characters::Animations;

    static constexpr float FaceLengthJumpAnimation = 0.15f;
    static constexpr float FadeLengthJumpAnimationAfterTuck = 1.0f;
    static constexpr float CameraShakeAmountForTurboHeadstart = 20.0f;
    static constexpr int32_t GrindIndexCornerGrindLeft = 0;
    static constexpr int32_t GrindIndexOnRail = 1;
    static constexpr int32_t GrindIndexCornerGrindRight = 2;
    static constexpr float _DEFAULT_SPEED_RUN_ANIMATION = 1.0f;
    // The upper-body stumbles, layered over the running legs.
    static constexpr const char* kLayeredStumbleStates[] = {"stumble", "stumbleCornerLeft", "stumbleCornerRight"};
    static constexpr const char* kSpeedEventClips[] = {"run", "run2", "run3", "run4_long"};
    static constexpr float kSpeedEventTime = 0.1f;
    static constexpr const char* kNormalBoard = "normal";
    static constexpr const char* kHoldMagnet = "hold_magnet";
    static constexpr const char* kTeleboardWarpState = "teleboardWarp";
    // Poses the warp's clip at its start and holds it there until a teleport plays it
    // (the menus' board previews make their warp the same way).
    static void HoldWarpAtStart(engine::AnimationState* state);
    static constexpr const char* kTeleportOffsetProperty = "Offset";

    // Clip lists an alternate route brings: it may replace any list of the driver
    // when the runner enters it.
    class ICustomAnimationClipList {
    public:
        virtual ~ICustomAnimationClipList() = default;
        virtual void Initialize(Animations& animations, CharacterRendering& rendering) = 0;
    };

    CharacterRendering();
    // A copy takes the scene values; what the driver builds and follows is its own.
    CharacterRendering(const CharacterRendering& other);
    ~CharacterRendering() override;

    // ---- scene values
    AnimationClipLists defaultAnimations;
    JetpackClips jetpackAnimations;
    SuperSneaksClips SuperSneaksAnimations;
    PogostickClips pogostickClips;
    engine::AnimationCurve jetpackParticleOffsetCurve;
    engine::Ref<engine::GameObject> characterModelPrefab;
    engine::Ref<engine::GameObject> effectsPrefab;
    // An object whose animation holds the state "teleboardWarp", a renderer below it.
    engine::Ref<engine::GameObject> warpEffectPrefab;
    // Put on the character and the board during a teleport; its "Offset" drives the look.
    std::shared_ptr<engine::TexturedMaterial> teleboardFXMaterial;

    // Raised when a board's extra teleport effect has ended / the teleport effect was reset.
    Event<> OnExtraTeleboardEffectEnd;
    Event<> OnResetCharacterTeleportFX;

    // The registered driver, else the first one in the loaded scenes.
    static CharacterRendering* Instance();

    void Awake() override;
    void OnDestroy() override;

    // ---- set-up (once per scene, by the runner) and model re-creation
    void Initialize();
    // After the runner dropped its old model: builds and shows a new one.
    CharacterModel* RecreateCharacterModel();
    CharacterModel* GetCharacterModel() const { return _characterModel.get(); }
    engine::Animation* CharacterAnimation() const { return _characterSafeAnimation.Animation(); }
    VARNOK::Common::SafeAnimation& CharacterSafeAnimation() { return _characterSafeAnimation; }
    VARNOK::Common::SafeAnimation& HoverboardSafeAnimation() { return _hoverboardSafeAnimation; }
    CharacterRenderingEffects* Effects() const;
    HoverboardBundle* MountedHoverboardBundle() const;
    const std::vector<BoardAbility>& CurrentBoardAbilities() const { return _currentBoardAbilities; }

    // ---- sequences
    void OnStageMenuSequence();
    void OnIntroRun();

    // ---- clip sets
    // Registers the clips on the runner's animation and lists their names in `names`,
    // reusing its strings: the running set is refilled on every landing of a power-up.
    void InitializeClips(std::vector<std::string>& names, const ClipArray& clips,
                         const std::vector<std::string>* excluded = nullptr);
    // Registers the clips only, those named in `excluded` left out.
    void InitializeClips(const ClipArray& clips, const std::vector<std::string>* excluded = nullptr);
    void RegisterClip(const std::shared_ptr<engine::AnimationClip>& clip);
    void InitializeAnimations();
    void RegisterPowerupClips();
    const std::vector<std::string>* PogostickExcludedClips() const;
    void OnSwitchToRunning();
    std::string GetHoverboardAnimationName(const std::string& animationName) const;
    bool HasHoverboardAnimation(const std::string& animationToCheck) const;

    // ---- running, jumping, rolling, landing
    void OnRun();
    void OnChangeTrack(OnChangeTrackDirection direction);
    void OnJump(float jumpHeight, bool willPlaySound);
    void OnJump();
    void OnJumpWithIntensity(float intensity);
    void OnDoubleJump();
    void Character_OnHangtime();
    void OnDoubleHangtime();
    void OnLanding(::Character& character);
    void OnRoll();
    void EndRollAnimation();
    void OverrideRollTransition();
    void StartGrind(int32_t side);
    void EndGrind() { _lastGrindAnimation.clear(); }
    void OnGrindExit(int32_t side);
    void StartWallRide(int32_t side);
    void StopWallRide(int32_t side);
    void OnChangeIsGrounded(bool isGrounded);
    void ToggleDust(bool active);

    // ---- power-up modes
    void OnSwitchToJetpack();
    void JetpackOnFlyAheadStart();
    void JetpackOnFlyAheadUpdate(float ratio);
    void JetpackOnStop();
    void HandleOnTurboHeadstart(int32_t version);
    void HandleOnScorebooster(int32_t tier);
    void PogostickOnStart();
    void PogostickOnHangtime();
    void PogostickOnStop();
    void IsInGame_OnChange(bool isInGame);
    void OnSwitchToSuperSneakers();
    void SuperSneakersOnStop();
    void OnSwitchToHoverboard(HoverboardBundle* hoverBoardBundle, const std::vector<BoardAbility>& abilities);
    void ToggleCustomHoverboard(HoverboardBundle* newHoverboardBundle, const std::vector<BoardAbility>& abilities);

    // ---- stumbles, death, guard catch, revive, tutorial checkpoints
    void OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                   const std::string& colliderName, bool safeStumble);
    void Game_OnEndStumbleDeathSequence();
    void OnHitByTrain();
    void OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime, float waitTimeBeforeScreen);
    void OnRevive();
    void OnTutorialMoveBackToCheckPoint(float duration);
    void OnTutorialStartFromCheckPoint();
    bool IsDeath() const { return _isDeath; }

    // ---- teleport board effect
    void HandleOnTeleboardStart(float duration, engine::Vector3 offset, float gameSpeed);
    void HandleOnTeleboardEnd(float duration, float gameSpeed);
    void ResetCharacterTeleportFX();
    // Ends a running effect at once; nothing when none runs.
    void ResetTeleportFx();
    void HandleOnExtraTeleboardEffectEnd();
    bool IsTeleportFxActive() const { return _isTeleportFxActive; }
    engine::GameObject* WarpObject() const { return _warpObject.get(); }
    engine::Transform* ExtraTeleportFx() const { return _extraTeleportFX.get(); }
    void OnApplicationPause(bool paused) override;

    // ---- alternate routes
    void RouteManager_OnRouteCreated(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntryStarted(IAlternateRoute& route);
    void AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute& route, bool hasCharacterStartedEntryTransition);
    void AlternateRoute_OnCharacterExited(IAlternateRoute& route);
    void AlternateRoute_OnDestructing(IAlternateRoute& route);
    void OnRouteDone(bool isRouteDestructing);
    void Character_OnEnterRouteEnd();
    void SwitchToAlternateRoute(IAlternateRoute& route);
    void SwitchFromAlternateRoute(bool isExitingFromAir);
    void OnSwitchToRunningAfterAlternateRoute();
    void Character_OnHangtime_AfterAlternateRoute();
    engine::Routine RouteCelebration();
    void SetPieceTransitionTriggerState_OnHangtime();
    void SetPieceTransitionTriggerState_OnEnd();
    // How many of the driver's four handlers are still on the route.
    size_t RouteHandlerCount(const IAlternateRoute& route) const;
    bool QueuedHangtime() const { return _queuedHangtime; }

    Animations animations;
    std::string jumpAnimation;
    std::string hangtimeAnimation;

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    class RunHook;
    // The driver's handlers on one alternate route.
    struct FollowedRoute {
        IAlternateRoute* route = nullptr;
        Connection exited;
        Connection destructing;
        Connection entryStarted;
        Connection entrySkipped;
        bool Followed() const {
            return exited.Connected() || destructing.Connected() || entryStarted.Connected() ||
                   entrySkipped.Connected();
        }
    };

    void CreateModel();
    void CreateEffects();
    // Makes the selected board ahead of the run and adds its clips and sounds.
    void PrepareEquippedBoard(CharacterModel& model);
    void Subscribe();
    void ReadDefaultBoardClips();
    // The board is active: the hoverboard power-up's own flag.
    bool BoardActive() const;
    // The run's power-up collection lists the hoverboard as running.
    bool HoverboardPowerupRuns() const;
    bool SuperSneakersActive() const;
    bool GameInJetpackMode() const;
    bool GameInPogostickMode() const;
    float NormalizedSpeed() const;
    ::Character* Runner() const { return _character.get(); }
    void MirrorCrossFade(const std::string& clip, float fade);
    void MirrorCrossFade(const std::string& clip);
    void MirrorQueue(const std::string& clip, float fade);
    void MirrorQueue(const std::string& clip);
    void SetSpeed(const std::string& clip, float speed) { _characterSafeAnimation.SetSpeed(clip, speed); }
    engine::Routine RollRoutine();
    engine::Routine TurboRoutine(float duration);
    void TurboStep(float t);
    void SetJetpackThrustersEnabled(bool enabled);
    void SideStumble(StumbleHorizontalHit horizontalHit);
    engine::Routine CatchPlayerAnimStarter(std::string caught, float delay);
    bool RunnerGrounded() const;
    void CreateWarp();
    void PrepareWarpForBoard(bool withBoard);
    engine::AnimationState* WarpState() const;
    void DropExtraTeleportFx();
    void FindExtraTeleportFx(const HoverboardBundle& bundle);
    void SwapInTeleportMaterial();
    void RestoreBoardMaterials(CharacterModel& model);
    void SetTeleportOffset(float value);
    engine::Routine TeleboardStartScale(float duration, float gameSpeed);
    engine::Routine TeleboardEndScale(float duration);
    FollowedRoute* Followed(const IAlternateRoute& route);

    std::unique_ptr<RunHook> _hook;
    engine::Ref<CharacterModel> _characterModel;
    engine::Ref<::Character> _character;
    engine::Ref<Hoverboard> _hoverboard;
    engine::Ref<SuperSneakers> _superSneakers;
    engine::Ref<engine::CharacterController> _characterController;
    engine::Ref<engine::Renderer> _shadowMeshRenderer;
    engine::Ref<CharacterRenderingEffects> _characterRenderingEffects;
    VARNOK::Common::SafeAnimation _characterSafeAnimation{nullptr, false};
    VARNOK::Common::SafeAnimation _hoverboardSafeAnimation{nullptr, false};
    engine::Ref<HoverboardRendering> _defaultHoverboardRendering;
    HoverboardRendering::AbilityAnimationList _defaultHoverboardAnimationList;
    // The rendering of the mounted board; the default one when the board has none.
    engine::Ref<HoverboardRendering> _hoverboardRendering;
    // The default board's rendering outlives its board: a copy kept on the driver.
    std::unique_ptr<HoverboardRendering> _defaultRenderingCopy;
    engine::Ref<HoverboardBundle> _cachedHoverboardBundle;
    std::vector<BoardAbility> _currentBoardAbilities;
    HoverboardRendering::AddedClips _addedAnimClipsNames;
    std::vector<engine::Ref<engine::ParticleSystem>> _killParticleSystem;
    engine::Vector3 _initRot = engine::Vector3::zero();
    engine::Vector3 _initScale = engine::Vector3::one();
    bool _isCachedCustomizationState = true;
    bool _isDoublejump = false;
    bool _isRolling = false;
    bool _isDeath = false;
    bool _queuedHangtime = false;
    std::string _lastGrindAnimation;
    std::vector<Connection> _connections;
    // The name of the guard-catch state last started.
    std::string _caughtAnimationState;
    engine::Ref<engine::GameObject> _warpObject;
    engine::Ref<engine::Animation> _warpAnimation;
    engine::Ref<engine::Renderer> _telewarpRenderer;
    engine::Ref<engine::Transform> _extraTeleportFX;
    bool _isTeleportFxActive = false;
    std::shared_ptr<engine::TexturedMaterial> _cachedModelMaterial;
    std::vector<std::shared_ptr<engine::TexturedMaterial>> _cachedHeadMaterials;
    std::shared_ptr<engine::TexturedMaterial> _cachedCustomizationMaterial;
    std::shared_ptr<engine::TexturedMaterial> _cachedSupersneakersMaterial;
    std::shared_ptr<engine::TexturedMaterial> _cachedDoubleJumperMaterial;
    std::shared_ptr<engine::Material> _cachedHoverboardMaterial;
    std::vector<std::shared_ptr<engine::Material>> _cachedCustomHoverboardModelMaterials;
    std::vector<std::unique_ptr<FollowedRoute>> _followedRoutes;
    Connection _afterRouteHangtime;

    static inline engine::Ref<CharacterRendering> _instance;
};

} // namespace VARNOK::Orvane::Characters
