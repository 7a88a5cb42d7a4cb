#pragma once
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "foundation/Event.h"
#include "game/character/RunnerView.h"
#include "game/curves/SmoothDampFloat.h"
#include "game/run/SceneInstance.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class EnemiesRig;
namespace VARNOK::Orvane {
class Game;
}

// The chaser: a guard and his dog running behind the runner on its line. After all
// per-frame work it places itself: sideways smoothed toward the runner, on the
// smoothed ground height under its own gravity, a distance behind the runner that
// closes in when the runner stumbles and falls back when it recovers (a routine
// each, with the proximity loop fading in and out). It copies the runner's jumps,
// rolls and lane changes after the delay it takes to reach the runner's spot, and
// plays the intro, the catch and the hit-by-train sequences. The run controller,
// its states and the runner reach the scene's guard through Instance(); without
// one there is no guard to show, move or catch. Its routines are stopped together
// by catch-ups, catches and restarts; it also hosts the runner's stumble decay, so
// that stopping the runner's own routines does not end it. Main thread only.
class FollowingGuard : public engine::Behaviour, public SceneInstance<FollowingGuard> {
public:
    using Clip = std::shared_ptr<engine::AnimationClip>;
    using Clips = std::vector<Clip>;

    struct CatchAnimationSet {
        Clip avatar; // the runner's catch clip
        Clip guard;
        Clip dog;
        float catchAvatarAnimationPlayOffset = 0; // / 25 = seconds of the catch-up
        float waitTimeBeforeScreen = 0;           // seconds
    };
    struct DefaultAnimations {
        Clips introGuard, introDog, runGuard, runDog, jumpGuard, jumpDog, hangtimeGuard, hangtimeDog, landingGuard,
            landingDog, dodgeLeftGuard, dodgeLeftDog, dodgeRigthGuard, dodgeRightDog, rollGuard, rollDog, catchupGuard,
            deathByTrainGuard, deathByTrainDog;
    };

    // The runner's catch clip, the catch-up time and the wait before the screen (seconds).
    Event<const std::string&, float, float> OnCatchPlayer;

    void Initialize();
    // Stops its routines; close puts it at its minimum distance, else its maximum.
    void Restart(bool closeToCharacter);
    void MuteProximityLoop();
    void CatchUp() { CatchUp(catchUpDuration); }
    void ResetCatchUp() { ResetCatchUp(resetCatchUpDuration); }
    void ShowEnemies(bool visible);
    void PlayIntro();
    void ResetModelRootPosition();
    // pos: the runner's sideways offset from its lane's centre.
    void CatchPlayer(float pos);
    void HitByTrainSequence();
    bool isShowing() const { return _isShowing; }

    void CatchUp(float duration);
    void ResetCatchUp(float duration);
    void HandleOnLanding(engine::Transform* characterTransform);
    void HandleOnHangtime() {}
    // Depth first, the transform itself first; none when no such name.
    static engine::Transform* GetChildTransformByName(std::string_view name, engine::Transform* current);

    float DistanceToCharacter() const { return distanceToCharacter; }
    bool CloseToCharacter() const { return closeToCharacter; }
    bool Caught() const { return caught; }
    float Y() const { return y; }
    engine::Animation* GuardAnimation() const { return guardAnimation.get(); }
    engine::Animation* DogAnimation() const { return dogAnimation.get(); }
    engine::AudioSource* ProximityLoop() const { return proximityLoop.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- scene values
    DefaultAnimations defaultAnimations;
    std::vector<CatchAnimationSet> caughtLeft;
    std::vector<CatchAnimationSet> caughtRight;
    float distanceToCharacterMin = 10.0f;   // world units
    float distanceToCharacterMax = 50.0f;   // world units
    float catchUpDuration = 0.7f;           // seconds
    float resetCatchUpDuration = 1.5f;      // seconds
    float lastGroundedSmoothTime = 0.3f;    // seconds
    float xSmoothTime = 0.1f;               // seconds
    float gravity = 200.0f;                 // world units per second squared
    int32_t debugCatchAnimationToPlay = -1; // a valid index forces that catch set
    float guardProximityLoopVolume = 0.9f;
    // The guard's model (holding an EnemiesRig), spawned under the guard at
    // initialization when the guard has none yet.
    engine::Ref<engine::GameObject> enemiesModel;

private:
    // Names of clips in the animation lists (or an empty name): a pair is chosen on
    // every jump, roll and dodge, and copying the names would take them from the heap.
    struct ClipPair {
        const std::string& guard;
        const std::string& dog;
    };
    static ClipPair RandomPair(const Clips& guard, const Clips& dog);
    static const std::string& RandomName(const Clips& clips);
    void PlayPair(const ClipPair& pair);
    void CrossFadePair(const ClipPair& pair, float fade);
    void QueueRun(float fade);
    float DelayToCharacter() const;
    float FullLoopVolume() const;
    void ApplySfxSetting();
    void AddAvatarClips();
    void AddDefaultClips();
    void SpawnModel();
    void Subscribe();

    void OnRunnerJump();
    void OnRunnerRollGuard();
    void OnRunnerRoll();
    void OnRunnerChangeTrack(OnChangeTrackDirection direction);

    engine::Routine ResetCatchUpRoutine(float duration);
    engine::Routine MoveModelsToRunner(float duration);
    engine::Routine HitByTrainRoutine();
    engine::Routine JumpDelayed(float delay);
    engine::Routine RollDelayed(float delay);
    engine::Routine LandingDelayed(float delay);

    engine::Ref<EnemiesRig> _enemiesData;
    engine::Ref<engine::Animation> guardAnimation;
    engine::Ref<engine::Animation> dogAnimation;
    engine::Ref<engine::AudioSource> proximityLoop;
    std::array<engine::Ref<engine::Transform>, 2> enemies; // the dog, the guard
    std::array<engine::Vector3, 2> enemiesStartPos;
    std::vector<engine::Ref<engine::Renderer>> enemyRenderers;
    bool _isShowing = false;
    float y = 0;
    bool closeToCharacter = true;
    float distanceToCharacter = 10.0f;
    float lastGroundedSmooth = 0;
    float lastGroundedVelocity = 0;
    float verticalSpeed = 0;
    bool caught = false;
    SmoothDampFloat x{0, 0.1f};
    engine::Ref<VARNOK::Orvane::Game> game;
    RunnerViewRef character;
    bool m_initialized = false;

    Connection m_jump;
    Connection m_rollGuard;
    Connection m_roll;
    Connection m_changeTrack;
    Connection m_closeIn;
    Connection m_fallBack;
    Connection m_modelRecreated;
    Connection m_pause;
    Connection m_sfx;
};
