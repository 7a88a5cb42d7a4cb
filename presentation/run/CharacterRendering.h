#pragma once
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "foundation/Event.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "game/character/Character.h"
#include "game/character/CharacterEnums.h"
#include "game/hooks/RunPresentation.h"
#include "game/records/BoardAbility.h"
#include "presentation/character/CharacterModel.h"
#include "presentation/run/AnimationClipLists.h"
#include "presentation/run/Animations.h"
#include "presentation/run/BoardMount.h"
#include "presentation/run/PowerupPresentation.h"
#include "presentation/run/RoutePresentation.h"
#include "presentation/run/RunnerClipSets.h"
#include "presentation/run/RunnerModes.h"
#include "presentation/run/RunnerMovementClips.h"
#include "presentation/run/RunnerRenderingHost.h"
#include "presentation/run/StumblePresentation.h"
#include "presentation/run/TeleportPresentation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CharacterRenderingEffects;
class IAlternateRoute;
class HoverboardBundle;

// The runner's presentation in a run and on the menu stage: it builds the
// character model and the effects object, keeps the clip lists, mounts and
// dismounts the board's animation, and turns the events of the runner, the run
// controller and the power-ups into cross-fades of named clips on the runner and,
// mirrored, on the mounted board. It sits on the runner's object; the runner
// initializes it. Every subscription is a scoped connection it holds, released
// when it goes. Its parts each keep the state of one job (the clip sets, the
// board, the movement, the power-ups, the stumbles, the teleport, the routes) and
// reach it through the host it gives them. Main thread only.
namespace VARNOK::Orvane::Characters {

class CharacterRendering : public engine::Behaviour {
public:
    using Animations = Characters::Animations;

    static constexpr float FaceLengthJumpAnimation = RunnerMovementClips::FaceLengthJumpAnimation;
    static constexpr float FadeLengthJumpAnimationAfterTuck = RunnerMovementClips::FadeLengthJumpAnimationAfterTuck;
    static constexpr float CameraShakeAmountForTurboHeadstart = PowerupPresentation::CameraShakeAmountForTurboHeadstart;
    static constexpr int32_t GrindIndexCornerGrindLeft = RunnerMovementClips::GrindIndexCornerGrindLeft;
    static constexpr int32_t GrindIndexOnRail = RunnerMovementClips::GrindIndexOnRail;
    static constexpr int32_t GrindIndexCornerGrindRight = RunnerMovementClips::GrindIndexCornerGrindRight;
    static constexpr float _DEFAULT_SPEED_RUN_ANIMATION = RunnerModes::kDefaultRunSpeed;
    // The upper-body stumbles, layered over the running legs.
    static constexpr auto& kLayeredStumbleStates = RunnerClipSets::kLayeredStumbleStates;
    static constexpr const char* kSpeedEventClips[] = {"run", "run2", "run3", "run4_long"};
    static constexpr float kSpeedEventTime = 0.1f;
    static constexpr const char* kNormalBoard = BoardMount::kNormalBoard;
    static constexpr const char* kHoldMagnet = StumblePresentation::kHoldMagnet;
    static constexpr const char* kTeleboardWarpState = TeleportPresentation::kTeleboardWarpState;
    // Poses the warp's clip at its start and holds it there until a teleport plays it
    // (the menus' board previews make their warp the same way).
    static void HoldWarpAtStart(engine::AnimationState* state) { TeleportPresentation::HoldWarpAtStart(state); }
    static constexpr const char* kTeleportOffsetProperty = TeleportPresentation::kTeleportOffsetProperty;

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
    VARNOK::Common::SafeAnimation& HoverboardSafeAnimation() { return m_board.Animation(); }
    CharacterRenderingEffects* Effects() const;
    HoverboardBundle* MountedHoverboardBundle() const { return m_board.Mounted(); }
    const std::vector<BoardAbility>& CurrentBoardAbilities() const { return m_board.Abilities(); }

    // ---- sequences
    void OnStageMenuSequence();
    void OnIntroRun();

    // ---- clip sets
    // Registers the clips on the runner's animation and lists their names in `names`,
    // reusing its strings: the running set is refilled on every landing of a power-up.
    void InitializeClips(std::vector<std::string>& names, const ClipArray& clips,
                         const std::vector<std::string>* excluded = nullptr) {
        m_clips.InitializeClips(names, clips, excluded);
    }
    // Registers the clips only, those named in `excluded` left out.
    void InitializeClips(const ClipArray& clips, const std::vector<std::string>* excluded = nullptr) {
        m_clips.InitializeClips(clips, excluded);
    }
    void RegisterClip(const std::shared_ptr<engine::AnimationClip>& clip) { m_clips.RegisterClip(clip); }
    void InitializeAnimations() { m_clips.InitializeAnimations(); }
    void RegisterPowerupClips() { m_clips.RegisterPowerupClips(); }
    const std::vector<std::string>* PogostickExcludedClips() const { return m_clips.PogostickExcludedClips(); }
    void OnSwitchToRunning();
    std::string GetHoverboardAnimationName(const std::string& animationName) const {
        return m_board.GetHoverboardAnimationName(animationName);
    }
    bool HasHoverboardAnimation(const std::string& animationToCheck) const {
        return m_board.HasHoverboardAnimation(animationToCheck);
    }

    // ---- running, jumping, rolling, landing
    void OnRun() { m_movement.OnRun(); }
    void OnChangeTrack(OnChangeTrackDirection direction) { m_movement.OnChangeTrack(direction); }
    void OnJump(float jumpHeight, bool /*willPlaySound*/) { m_movement.OnJump(jumpHeight); }
    void OnJump() { m_movement.OnJump(); }
    void OnJumpWithIntensity(float /*intensity*/) { m_movement.OnJumpWithIntensity(); }
    void OnDoubleJump() { m_movement.OnDoubleJump(); }
    void Character_OnHangtime() { m_movement.Character_OnHangtime(); }
    void OnDoubleHangtime() { m_movement.OnDoubleHangtime(); }
    void OnLanding(::Character& character) { m_movement.OnLanding(character); }
    void OnRoll() { m_movement.OnRoll(); }
    void EndRollAnimation() { m_movement.EndRollAnimation(); }
    void OverrideRollTransition() { m_movement.OverrideRollTransition(); }
    void StartGrind(int32_t side) { m_movement.StartGrind(side); }
    void EndGrind() { m_movement.EndGrind(); }
    void OnGrindExit(int32_t side) { m_movement.OnGrindExit(side); }
    void StartWallRide(int32_t side) { m_movement.StartWallRide(side); }
    void StopWallRide(int32_t side) { m_movement.StopWallRide(side); }
    void OnChangeIsGrounded(bool isGrounded);
    void ToggleDust(bool active);

    // ---- power-up modes
    void OnSwitchToJetpack() { m_powerups.OnSwitchToJetpack(); }
    void JetpackOnFlyAheadStart() { m_powerups.JetpackOnFlyAheadStart(); }
    void JetpackOnFlyAheadUpdate(float ratio) { m_powerups.JetpackOnFlyAheadUpdate(ratio); }
    void JetpackOnStop() { m_powerups.JetpackOnStop(); }
    void HandleOnTurboHeadstart(int32_t version) { m_powerups.HandleOnTurboHeadstart(version); }
    void HandleOnScorebooster(int32_t tier) { m_powerups.HandleOnScorebooster(tier); }
    void PogostickOnStart() { m_powerups.PogostickOnStart(); }
    void PogostickOnHangtime() { m_powerups.PogostickOnHangtime(); }
    void PogostickOnStop() { m_powerups.PogostickOnStop(); }
    void IsInGame_OnChange(bool isInGame) { m_powerups.IsInGame_OnChange(isInGame); }
    void OnSwitchToSuperSneakers() { m_powerups.OnSwitchToSuperSneakers(); }
    void SuperSneakersOnStop() { m_powerups.SuperSneakersOnStop(); }
    void OnSwitchToHoverboard(HoverboardBundle* hoverBoardBundle, const std::vector<BoardAbility>& abilities) {
        m_board.OnSwitchToHoverboard(hoverBoardBundle, abilities);
    }
    void ToggleCustomHoverboard(HoverboardBundle* newHoverboardBundle, const std::vector<BoardAbility>& abilities);

    // ---- stumbles, death, guard catch, revive, tutorial checkpoints
    void OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit, StumbleVerticalHit verticalHit,
                   const std::string& /*colliderName*/, bool safeStumble) {
        m_stumbles.OnStumble(stumbleType, horizontalHit, verticalHit, safeStumble);
    }
    void Game_OnEndStumbleDeathSequence() { m_stumbles.Game_OnEndStumbleDeathSequence(); }
    void OnHitByTrain() { m_stumbles.OnHitByTrain(); }
    void OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime, float /*waitTimeBeforeScreen*/) {
        m_stumbles.OnCatchPlayer(currentCharacterCaught, catchUpTime);
    }
    void OnRevive() { m_stumbles.OnRevive(); }
    void OnTutorialMoveBackToCheckPoint(float duration) { m_stumbles.OnTutorialMoveBackToCheckPoint(duration); }
    void OnTutorialStartFromCheckPoint() { m_stumbles.OnTutorialStartFromCheckPoint(); }
    bool IsDeath() const { return m_stumbles.IsDeath(); }

    // ---- teleport board effect
    void HandleOnTeleboardStart(float duration, engine::Vector3 /*offset*/, float gameSpeed) {
        m_teleport.HandleOnTeleboardStart(duration, gameSpeed);
    }
    void HandleOnTeleboardEnd(float duration, float gameSpeed) { m_teleport.HandleOnTeleboardEnd(duration, gameSpeed); }
    void ResetCharacterTeleportFX() { m_teleport.ResetCharacterTeleportFX(); }
    // Ends a running effect at once; nothing when none runs.
    void ResetTeleportFx() { m_teleport.ResetTeleportFx(); }
    void HandleOnExtraTeleboardEffectEnd() { m_teleport.HandleOnExtraTeleboardEffectEnd(); }
    bool IsTeleportFxActive() const { return m_teleport.IsTeleportFxActive(); }
    engine::GameObject* WarpObject() const { return m_teleport.WarpObject(); }
    engine::Transform* ExtraTeleportFx() const { return m_teleport.ExtraTeleportFx(); }
    void OnApplicationPause(bool paused) override { m_teleport.OnApplicationPause(paused); }

    // ---- alternate routes
    void RouteManager_OnRouteCreated(IAlternateRoute& route) { m_routes.RouteManager_OnRouteCreated(route); }
    void AlternateRoute_OnCharacterEntryStarted(IAlternateRoute& route) {
        m_routes.AlternateRoute_OnCharacterEntryStarted(route);
    }
    void AlternateRoute_OnCharacterEntrySkipped(IAlternateRoute& route, bool hasCharacterStartedEntryTransition) {
        m_routes.AlternateRoute_OnCharacterEntrySkipped(route, hasCharacterStartedEntryTransition);
    }
    void AlternateRoute_OnCharacterExited(IAlternateRoute& route) { m_routes.AlternateRoute_OnCharacterExited(route); }
    void AlternateRoute_OnDestructing(IAlternateRoute& route) { m_routes.AlternateRoute_OnDestructing(route); }
    void OnRouteDone(bool isRouteDestructing) { m_routes.OnRouteDone(isRouteDestructing); }
    void Character_OnEnterRouteEnd() { m_routes.Character_OnEnterRouteEnd(); }
    void SwitchToAlternateRoute(IAlternateRoute& route) { m_routes.SwitchToAlternateRoute(route); }
    void SwitchFromAlternateRoute(bool isExitingFromAir) { m_routes.SwitchFromAlternateRoute(isExitingFromAir); }
    void OnSwitchToRunningAfterAlternateRoute() { m_routes.OnSwitchToRunningAfterAlternateRoute(); }
    void Character_OnHangtime_AfterAlternateRoute() { m_routes.Character_OnHangtime_AfterAlternateRoute(); }
    engine::Routine RouteCelebration() { return m_routes.RouteCelebration(); }
    void SetPieceTransitionTriggerState_OnHangtime() { m_routes.SetPieceTransitionTriggerState_OnHangtime(); }
    void SetPieceTransitionTriggerState_OnEnd() { m_routes.SetPieceTransitionTriggerState_OnEnd(); }
    // How many of the driver's four handlers are still on the route.
    size_t RouteHandlerCount(const IAlternateRoute& route) const { return m_routes.RouteHandlerCount(route); }
    bool QueuedHangtime() const { return m_routes.QueuedHangtime(); }

    Animations animations;
    std::string jumpAnimation;
    std::string hangtimeAnimation;

protected:
    ENGINE_REFERENCES(CharacterRendering, characterModelPrefab, effectsPrefab, warpEffectPrefab);

private:
    class RunHook;
    class PartsHost;
    static std::unique_ptr<RunnerRenderingHost> MakePartsHost(CharacterRendering& driver);

    void CreateModel();
    void CreateEffects();
    void Subscribe();
    void SubscribeRunner();
    void SubscribeGameSequences();
    void SubscribePowerups();
    void SubscribeGuardAndRevive();
    ::Character* Runner() const { return _character.get(); }

    std::unique_ptr<RunHook> _hook;
    engine::Ref<CharacterModel> _characterModel;
    engine::Ref<::Character> _character;
    engine::Ref<engine::Renderer> _shadowMeshRenderer;
    engine::Ref<CharacterRenderingEffects> _characterRenderingEffects;
    VARNOK::Common::SafeAnimation _characterSafeAnimation{nullptr, false};
    std::vector<engine::Ref<engine::ParticleSystem>> _killParticleSystem;
    std::vector<Connection> _connections;

    // The parts, after what they refer to; each reaches the driver through the host.
    std::unique_ptr<RunnerRenderingHost> m_host = MakePartsHost(*this);
    RunnerModes m_modes;
    RunnerClipSets m_clips{*m_host, {defaultAnimations, jetpackAnimations, SuperSneaksAnimations, pogostickClips}};
    BoardMount m_board{*m_host};
    RunnerMovementClips m_movement{*m_host};
    PowerupPresentation m_powerups{*m_host, m_clips, jetpackParticleOffsetCurve};
    StumblePresentation m_stumbles{*m_host};
    TeleportPresentation m_teleport{
        *m_host, {warpEffectPrefab, teleboardFXMaterial, OnExtraTeleboardEffectEnd, OnResetCharacterTeleportFX}};
    RoutePresentation m_routes{*m_host};

    static inline engine::Ref<CharacterRendering> _instance;
};

} // namespace VARNOK::Orvane::Characters
