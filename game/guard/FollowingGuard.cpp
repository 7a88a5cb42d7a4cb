/*
 * Moves a guard and his dog behind the runner and plays their clips in answer to what the runner
 * does. LateUpdate places the root from a smoothed x, a simulated y and the runner's z less
 * distanceToCharacter; CatchUp and ResetCatchUp change that distance with tweens. Jumps, rolls and
 * landings are copied after the time the guard needs to reach the same spot. Initialize must run
 * first for the models and clips, while OnEnable and OnDisable connect and drop the movement
 * events. CatchPlayer and HitByTrainSequence end a run by moving the models themselves onto the
 * runner.
 */
#include "game/guard/FollowingGuard.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "game/character/RunnerView.h"
#include "game/curves/ProgressTween.h"
#include "game/guard/EnemiesRig.h"
#include "game/hooks/RunMissions.h"
#include "game/hooks/RunPresentation.h"
#include "game/run/Game.h"
#include "storage/save/facades/Settings.h"

#include <cmath>
#include <limits>

using engine::Vector3;
using VARNOK::Orvane::Game;

namespace {

// CatchUp queues this clip by its literal name, while QueueRun draws from the runGuard list, so
// the guard's animation needs a clip with exactly this name.
constexpr const char* kGuardRun = "Guard_Run";
constexpr int32_t kAvatarLayer = 4;
// The name of no clip, made with the program: its first use is a run's death, where a
// static made then would register its teardown from inside the frame (an allocation).
const std::string kNoClipName;

void AddIfMissing(engine::Animation* animation, const FollowingGuard::Clip& clip) {
    if (!animation || !clip) return;
    // Presence is judged by name alone, so repeated calls add nothing, and a different clip with a
    // name already taken is left out.
    if (!animation->GetClip(clip->name())) animation->AddClip(clip, clip->name());
}

// A return to running starts once the chaser's move is over. Queued behind a return
// already waiting, or while nothing but the looping run plays, it would wait for good
// (the run never ends), and every lane change and jump would add one to the queue.
bool ReturnCanStart(const engine::Animation& chaser) {
    return chaser.queuedCount() == 0 && chaser.PlayingStatesEnd();
}

} // namespace

void FollowingGuard::Awake() {
    TakeInstance(this);
}

void FollowingGuard::OnDestroy() {
    ReleaseInstance(this);
}

void FollowingGuard::SpawnModel() {
    // A rig already below this object is used before a new one is made from enemiesModel, so a
    // second call does not add a second model.
    _enemiesData = engine::Ref<EnemiesRig>(gameObject()->GetComponentInChildren<EnemiesRig>(true));
    if (!_enemiesData && enemiesModel) {
        engine::GameObject* model = engine::Instantiate(enemiesModel.get());
        model->transform()->SetParent(transform(), false);
        _enemiesData = engine::Ref<EnemiesRig>(model->GetComponentInChildren<EnemiesRig>(true));
    }
    if (!_enemiesData) {
        SDebug::LogError("[FollowingGuard] no guard model", this);
        return;
    }
    guardAnimation = engine::Ref<engine::Animation>(_enemiesData->GuardAnimation());
    dogAnimation = engine::Ref<engine::Animation>(_enemiesData->DogAnimation());
    // The dog is index 0 and the guard index 1. enemiesStartPos is filled and read with the same
    // indices, so the order must stay the same in both.
    enemies = {engine::Ref<engine::Transform>(dogAnimation ? dogAnimation->transform() : nullptr),
               engine::Ref<engine::Transform>(guardAnimation ? guardAnimation->transform() : nullptr)};
}

void FollowingGuard::Initialize() {
    // Has to come first: the renderers, start positions and clips gathered below all come from the
    // model.
    SpawnModel();
    game = engine::Ref<Game>(Game::Instance());
    character = IRunnerView::Scene();
    // Whether shown or not, the guard meets every stumble of the runner.
    if (IRunnerView* runner = character.get()) {
        m_closeIn = runner->ChaserClosesIn().Subscribe([this] { CatchUp(); });
        m_fallBack = runner->ChaserFallsBack().Subscribe([this] { ResetCatchUp(); });
        runner->SetStumbleHost(*this);
    }
    if (Game* run = game.get()) {
        // A recreated runner model brings a new animation, which needs the catch clips added
        // again.
        m_modelRecreated = run->OnCharacterModelRecreated.Subscribe([this] { AddAvatarClips(); });
        m_pause = run->OnPauseChange.Subscribe([this](bool paused) {
            engine::AudioSource* loop = proximityLoop.get();
            if (paused && loop && loop->isPlaying()) loop->Pause();
        });
    }
    enemyRenderers.clear();
    // Taken once, after the model is in place. ShowEnemies switches just the renderers in this
    // list.
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>())
        enemyRenderers.emplace_back(renderer);
    for (size_t i = 0; i < enemies.size(); ++i)
        enemiesStartPos[i] = enemies[i] ? enemies[i]->position() : Vector3::zero();
    x = SmoothDampFloat(0, xSmoothTime);
    proximityLoop = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (engine::AudioSource* loop = proximityLoop.get()) loop->SetVolume(guardProximityLoopVolume);
    m_sfx = Info::Settings::onSfxSettingChanged.Subscribe([this] { ApplySfxSetting(); });
    // Replaces the volume set above with 0 when sound effects are off; the subscription does the
    // same for later changes of the setting.
    ApplySfxSetting();
    AddAvatarClips();
    AddDefaultClips();
    // Set last, because AddAvatarClips gives the guard and dog their catch clips only while this
    // is false. Later calls serve the recreated runner alone.
    m_initialized = true;
}

void FollowingGuard::AddAvatarClips() {
    IRunPresentation* presentation = RunPresentation::instance();
    engine::Animation* runner = presentation ? presentation->CharacterAnimation() : nullptr;
    for (const std::vector<CatchAnimationSet>* sets : {&caughtLeft, &caughtRight}) {
        for (const CatchAnimationSet& set : *sets) {
            if (runner && set.avatar) {
                AddIfMissing(runner, set.avatar);
                if (engine::AnimationState* state = runner->GetState(set.avatar->name())) {
                    // Adding a catch clip must not make it part of the runner's pose, so its state
                    // stays disabled until something plays it.
                    state->SetEnabled(false);
                    state->SetLayer(kAvatarLayer);
                }
            }
            if (!m_initialized) {
                AddIfMissing(guardAnimation.get(), set.guard);
                AddIfMissing(dogAnimation.get(), set.dog);
            }
        }
    }
}

void FollowingGuard::AddDefaultClips() {
    const DefaultAnimations& d = defaultAnimations;
    auto add = [](engine::Animation* animation, std::initializer_list<const Clips*> lists) {
        if (!animation) return;
        for (const Clips* clips : lists)
            for (const Clip& clip : *clips) {
                // An empty entry is logged and skipped, so the remaining clips of the list are
                // still added.
                if (!clip) {
                    SDebug::LogError("Missing animation clip for enemies! ");
                    continue;
                }
                AddIfMissing(animation, clip);
            }
    };
    add(guardAnimation.get(),
        {&d.jumpGuard, &d.hangtimeGuard, &d.landingGuard, &d.runGuard, &d.introGuard, &d.dodgeRigthGuard,
         &d.dodgeLeftGuard, &d.rollGuard, &d.catchupGuard, &d.deathByTrainGuard});
    // There is no catch-up list for the dog; CatchUp plays a clip on the guard alone.
    add(dogAnimation.get(), {&d.runDog, &d.jumpDog, &d.hangtimeDog, &d.landingDog, &d.introDog, &d.dodgeRightDog,
                             &d.dodgeLeftDog, &d.rollDog, &d.deathByTrainDog});
}

float FollowingGuard::FullLoopVolume() const {
    // With sound effects off the target is 0, so the fades in CatchUp and ResetCatchUpRoutine run
    // from 0 to 0 and the loop stays silent.
    return Info::Settings::optionSfx() ? guardProximityLoopVolume : 0.0f;
}

void FollowingGuard::ApplySfxSetting() {
    if (engine::AudioSource* loop = proximityLoop.get()) loop->SetVolume(FullLoopVolume());
}

void FollowingGuard::OnEnable() {
    if (!character) character = IRunnerView::Scene();
    if (const IRunnerView* runner = character.get()) {
        // Both heights and the x start at the runner's values, so the guard does not slide or fall
        // in from where he was when last disabled.
        lastGroundedSmooth = y = runner->GroundedY();
        x.SetValue(runner->TransformPosition().x);
    }
    lastGroundedVelocity = 0;
    verticalSpeed = 0;
    // The flag and the distance are set as a pair: CatchUp and ResetCatchUpRoutine test only the
    // flag to decide whether there is a move to make.
    closeToCharacter = true;
    distanceToCharacter = distanceToCharacterMin;
    Subscribe();
}

void FollowingGuard::Subscribe() {
    IRunnerView* runner = character.get();
    if (!runner) return;
    m_jump = runner->Jumped().Subscribe([this](float, bool) { OnRunnerJump(); });
    m_rollGuard = runner->RolledUnderGuard().Subscribe([this] { OnRunnerRollGuard(); });
    m_roll = runner->Rolled().Subscribe([this] { OnRunnerRoll(); });
    m_changeTrack = runner->ChangedTrack().Subscribe([this](OnChangeTrackDirection d) { OnRunnerChangeTrack(d); });
}

void FollowingGuard::OnDisable() {
    m_jump.Disconnect();
    m_rollGuard.Disconnect();
    m_roll.Disconnect();
    m_changeTrack.Disconnect();
}

void FollowingGuard::LateUpdate() {
    const IRunnerView* runner = character.get();
    if (!runner) return;
    const float dt = engine::Time::deltaTime();
    const Vector3 runnerPosition = runner->TransformPosition();
    x.SetTarget(runnerPosition.x);
    x.Update();
    lastGroundedSmooth = engine::Mathf::SmoothDamp(lastGroundedSmooth, runner->GroundedY(), lastGroundedVelocity,
                                                   lastGroundedSmoothTime, std::numeric_limits<float>::infinity(), dt);
    // Gravity acts only above the smoothed ground. With ground 0, y 1, speed 0, gravity 10 and a
    // step of 0.1, the speed becomes -1 and y 0.9. On landing the clamp below holds y; the speed
    // is not cleared, and the next jump or roll sets it anew.
    if (y > lastGroundedSmooth) verticalSpeed -= gravity * dt;
    y += verticalSpeed * dt;
    // The next frame's smoothing starts from this value, so a NaN must not stay in it.
    if (std::isnan(lastGroundedSmooth)) lastGroundedSmooth = 0;
    y = std::max(y, lastGroundedSmooth);
    // Only x and y are eased. The z follows the runner exactly: at z 100 with a distance of 5 the
    // guard stands at 95, and he gains or falls back only as the distance changes.
    transform()->SetPosition({x.Value(), y, runnerPosition.z - distanceToCharacter});
}

const std::string& FollowingGuard::RandomName(const Clips& clips) {
    // An empty list makes no random draw, while an empty clip in a filled list does. Both give the
    // empty name, which the play methods take as nothing to play.
    if (clips.empty()) return kNoClipName;
    const Clip& clip = clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(clips.size())))];
    return clip ? clip->name() : kNoClipName;
}

FollowingGuard::ClipPair FollowingGuard::RandomPair(const Clips& guard, const Clips& dog) {
    // The guard's draw comes before the dog's, which keeps the order of draws from the shared
    // random source fixed. The two are independent, so the third guard clip may go with the first
    // dog clip.
    const std::string& guardName = RandomName(guard);
    return {guardName, RandomName(dog)};
}

void FollowingGuard::PlayPair(const ClipPair& pair) {
    // Each half is judged alone: a missing name leaves that animal in its current clip while the
    // other one changes.
    if (engine::Animation* a = guardAnimation.get(); a && !pair.guard.empty()) a->Play(pair.guard);
    if (engine::Animation* a = dogAnimation.get(); a && !pair.dog.empty()) a->Play(pair.dog);
}

void FollowingGuard::CrossFadePair(const ClipPair& pair, float fade) {
    if (engine::Animation* a = guardAnimation.get(); a && !pair.guard.empty()) a->CrossFade(pair.guard, fade);
    if (engine::Animation* a = dogAnimation.get(); a && !pair.dog.empty()) a->CrossFade(pair.dog, fade);
}

void FollowingGuard::QueueRun(float fade) {
    // Drawn whether or not it is queued: the draws are the run's shared random source.
    const ClipPair run = RandomPair(defaultAnimations.runGuard, defaultAnimations.runDog);
    // Call this after the move has been played, since the test looks at what is playing now. Guard
    // and dog are tested separately, so one can queue its run while the other does not.
    for (auto [animation, name] : {std::pair{guardAnimation.get(), &run.guard}, {dogAnimation.get(), &run.dog}})
        if (animation && !name->empty() && ReturnCanStart(*animation)) animation->CrossFadeQueued(*name, fade);
}

float FollowingGuard::DelayToCharacter() const {
    const Game* run = game.get();
    const float speed = run ? run->CurrentSpeed() : 0.0f;
    // The time the guard needs to reach the runner's present spot: a distance of 10 at speed 50
    // gives 0.2 seconds. A missing game or a speed of 0 gives no delay and avoids the division.
    return speed > 0 ? distanceToCharacter / speed : 0.0f;
}

void FollowingGuard::Restart(bool close) {
    // A running distance tween would overwrite the value set below on its next step, and a delayed
    // jump from before the restart would still be played.
    StopAllCoroutines();
    closeToCharacter = close;
    distanceToCharacter = close ? distanceToCharacterMin : distanceToCharacterMax;
}

void FollowingGuard::ShowEnemies(bool visible) {
    _isShowing = visible;
    // Cleared when showing as well as when hiding, so lane changes are animated again after a
    // catch.
    caught = false;
    for (const engine::Ref<engine::Renderer>& renderer : enemyRenderers)
        if (engine::Renderer* r = renderer.get()) r->gameObject()->SetActive(visible);
}

void FollowingGuard::ResetModelRootPosition() {
    for (size_t i = 0; i < enemies.size(); ++i) {
        engine::Transform* model = enemies[i].get();
        if (!model) continue;
        // The models are put 8 units ahead of their start position in local space: a start z of 2
        // becomes 10.
        model->SetLocalPosition(enemiesStartPos[i] + Vector3{0, 0, 8});
        model->SetLocalRotation(engine::Quaternion::identity());
    }
}

void FollowingGuard::MuteProximityLoop() {
    if (engine::AudioSource* loop = proximityLoop.get()) loop->Stop();
}

void FollowingGuard::PlayIntro() {
    // The root moves first, because moving it afterwards would carry the models away from the
    // world positions given to them below.
    transform()->SetPosition({0, 0, -10});
    for (size_t i = 0; i < enemies.size(); ++i)
        if (engine::Transform* model = enemies[i].get()) {
            model->SetPosition(enemiesStartPos[i]);
            model->SetRotation(engine::Quaternion::identity());
        }
    const ClipPair intro = RandomPair(defaultAnimations.introGuard, defaultAnimations.introDog);
    for (auto [animation, name] : {std::pair{guardAnimation.get(), &intro.guard}, {dogAnimation.get(), &intro.dog}}) {
        if (!animation || name->empty()) continue;
        // Starts the intro from its first frame even if an earlier one was left partway through.
        animation->Rewind(*name);
        animation->Play(*name);
    }
    QueueRun(0.2f);
}

void FollowingGuard::CatchUp(float duration) {
    if (closeToCharacter) return;
    const float from = distanceToCharacter;
    ShowEnemies(true);
    // Ends a fall-back still under way, whose last steps would stop the loop and hide the guard
    // just shown.
    StopAllCoroutines();
    if (engine::Animation* a = guardAnimation.get()) {
        const std::string& clip = RandomName(defaultAnimations.catchupGuard);
        if (!clip.empty()) a->Play(clip);
        // The run is queued behind the catch-up clip, so the clip has to be played first.
        if (ReturnCanStart(*a)) a->PlayQueued(kGuardRun);
    }
    if (engine::AudioSource* loop = proximityLoop.get()) {
        loop->SetTimeSamples(engine::Random::Range(0, loop->timeSamples()));
        loop->Play();
        loop->SetPitch(engine::Random::Range(0.9f, 1.05f));
    }
    const float to = distanceToCharacterMin;
    const float volume = FullLoopVolume();
    StartCoroutine(ProgressTween(
        duration, [this, from, to](float t) { distanceToCharacter = engine::Mathf::SmoothStep(from, to, t); }));
    StartCoroutine(ProgressTween(duration, [this, volume](float t) {
        if (engine::AudioSource* loop = proximityLoop.get()) loop->SetVolume(engine::Mathf::SmoothStep(0, volume, t));
    }));
    // Set as the move begins, not when it ends: further stumbles meanwhile start no second
    // catch-up, and a fall-back is already accepted.
    closeToCharacter = true;
}

void FollowingGuard::ResetCatchUp(float duration) {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(ResetCatchUpRoutine(duration));
}

engine::Routine FollowingGuard::ResetCatchUpRoutine(float duration) {
    if (!closeToCharacter) co_return;
    const float from = distanceToCharacter;
    const float to = distanceToCharacterMax;
    // Cleared before the first wait, so a CatchUp during the retreat is let through and can stop
    // this routine.
    closeToCharacter = false;
    StartCoroutine(ProgressTween(
        duration, [this, from, to](float t) { distanceToCharacter = engine::Mathf::SmoothStep(from, to, t); }));
    const float volume = FullLoopVolume();
    // A named routine: no temporary of the wait lives across its suspension.
    engine::Routine fade = ProgressTween(2 * duration, [this, volume](float t) {
        if (engine::AudioSource* loop = proximityLoop.get()) loop->SetVolume(engine::Mathf::SmoothStep(volume, 0, t));
    });
    co_await std::move(fade);
    MuteProximityLoop();
    const Game* run = game.get();
    // After a death the guard stays in view.
    if (!(run && run->isDead)) ShowEnemies(false);
}

void FollowingGuard::OnRunnerJump() {
    // Counts only while the guard is at his closest. With a minimum of 2, a jump made while he is
    // still closing in at 3 is not reported.
    if (distanceToCharacterMin >= distanceToCharacter)
        if (IRunMissions* missions = RunMissions::instance()) missions->ReportGuardJump();
    // The delay is fixed at the moment of the jump; a change of speed during the wait does not
    // alter it.
    StartCoroutine(JumpDelayed(DelayToCharacter()));
}

engine::Routine FollowingGuard::JumpDelayed(float delay) {
    co_yield engine::WaitForSeconds{delay};
    PlayPair(RandomPair(defaultAnimations.jumpGuard, defaultAnimations.jumpDog));
    QueueRun(0.3f);
    // LateUpdate turns this speed into the arc. A runner's jump speed of 20 gives the guard 14, so
    // he jumps lower than the runner.
    if (const IRunnerView* runner = character.get()) verticalSpeed = 0.7f * runner->JumpVerticalSpeed();
}

void FollowingGuard::OnRunnerRollGuard() {
    // The roll clip plays at once; the delayed part of a roll, in RollDelayed, changes only the
    // vertical speed.
    CrossFadePair(RandomPair(defaultAnimations.rollGuard, defaultAnimations.rollDog), 0.1f);
    QueueRun(0.2f);
}

void FollowingGuard::OnRunnerRoll() {
    StartCoroutine(RollDelayed(DelayToCharacter()));
}

engine::Routine FollowingGuard::RollDelayed(float delay) {
    co_yield engine::WaitForSeconds{delay};
    // Drives a guard in the air down quickly. One already on the ground stays there, because
    // LateUpdate never lets y fall below it.
    if (const IRunnerView* runner = character.get()) verticalSpeed = -runner->JumpVerticalSpeed();
}

void FollowingGuard::OnRunnerChangeTrack(OnChangeTrackDirection direction) {
    // Keeps a late lane change from replacing the catch animation.
    if (caught) return;
    const IRunnerView* runner = character.get();
    if (runner && runner->ControllerGrounded()) {
        const DefaultAnimations& d = defaultAnimations;
        const ClipPair dodge = direction == OnChangeTrackDirection::Right
                                   ? RandomPair(d.dodgeRigthGuard, d.dodgeRightDog)
                                   : RandomPair(d.dodgeLeftGuard, d.dodgeLeftDog);
        const float speed = game ? game->CurrentSpeedNormalized() : 1.0f;
        for (auto [animation, name] : {std::pair{guardAnimation.get(), &dodge.guard}, {dogAnimation.get(), &dodge.dog}})
            if (engine::AnimationState* state = animation ? animation->GetState(*name) : nullptr)
                state->SetSpeed(speed);
        CrossFadePair(dodge, 0.1f);
    }
    // While the runner is jumping, the return to the run is left to JumpDelayed and
    // LandingDelayed.
    if (!(runner && runner->IsJumping())) QueueRun(0.1f);
}

void FollowingGuard::HandleOnLanding(engine::Transform*) {
    StartCoroutine(LandingDelayed(DelayToCharacter()));
}

engine::Routine FollowingGuard::LandingDelayed(float delay) {
    // The guard lands where the runner did, after the same kind of delay as his jump.
    co_yield engine::WaitForSeconds{delay};
    CrossFadePair(RandomPair(defaultAnimations.landingGuard, defaultAnimations.landingDog), 0.1f);
    QueueRun(0.1f);
}

void FollowingGuard::CatchPlayer(float pos) {
    const Game* run = game.get();
    if (run && run->IsInPogostickMode()) return;
    MuteProximityLoop();
    // Pending jumps, landings and distance tweens would otherwise go on and play over the catch.
    // It must stay before the start of MoveModelsToRunner, which it would stop too.
    StopAllCoroutines();
    caught = true;
    auto pick = [this](const std::vector<CatchAnimationSet>& sets) {
        const int32_t count = static_cast<int32_t>(sets.size());
        // A debug index forces a set only when it exists: with three sets, 2 picks the last one,
        // while -1 or 3 leaves the choice to the random draw.
        return debugCatchAnimationToPlay >= 0 && debugCatchAnimationToPlay < count ? debugCatchAnimationToPlay
                                                                                   : engine::Random::Range(0, count);
    };
    // Both sides are drawn although one is used, so the side of the catch does not change how many
    // draws are taken from the random source.
    const int32_t left = pick(caughtLeft);
    const int32_t right = pick(caughtRight);
    const std::vector<CatchAnimationSet>& sets = pos < 20 ? caughtLeft : caughtRight;
    const int32_t index = pos < 20 ? left : right;
    if (sets.empty()) {
        SDebug::LogError("[FollowingGuard] no catch animation for that side", this);
        return;
    }
    const CatchAnimationSet& set = sets[static_cast<size_t>(index)];
    // Both arms name a string, so no name is copied.
    CrossFadePair({set.guard ? set.guard->name() : kNoClipName, set.dog ? set.dog->name() : kNoClipName}, 0.2f);
    // An offset of 50 gives 2 seconds. The listeners and the move of the models get the same time,
    // so the guard arrives when the catch is due.
    const float catchUpTime = set.catchAvatarAnimationPlayOffset / 25.0f;
    OnCatchPlayer.Invoke(set.avatar ? set.avatar->name() : std::string(), catchUpTime, set.waitTimeBeforeScreen);
    StartCoroutine(MoveModelsToRunner(catchUpTime));
}

engine::Routine FollowingGuard::MoveModelsToRunner(float duration) {
    engine::Routine move = ProgressTween(duration, [this](float t) {
        const IRunnerView* runner = character.get();
        if (!runner) return;
        // Each step blends from the present position, not from the start, so the approach speeds
        // up: 8 units away, steps at 0.5 and 0.75 leave 4 and then 1. At 1 the models are exactly
        // on the runner, whose position is read afresh each step.
        for (const engine::Ref<engine::Transform>& model : enemies)
            if (engine::Transform* m = model.get())
                m->SetPosition(Vector3::Lerp(m->position(), runner->TransformPosition(), t));
    });
    co_await std::move(move);
}

void FollowingGuard::HitByTrainSequence() {
    MuteProximityLoop();
    StartCoroutine(HitByTrainRoutine());
}

engine::Routine FollowingGuard::HitByTrainRoutine() {
    engine::Routine move = MoveModelsToRunner(0.2f);
    // The rest waits for this move. The dog's clip starts at about 0.2 seconds, the runner begins
    // to sink at 0.6 and the guard's clip follows at 0.8.
    co_await std::move(move);
    // Copies: the clip lists may change while the routine waits.
    const ClipPair chosen = RandomPair(defaultAnimations.deathByTrainGuard, defaultAnimations.deathByTrainDog);
    const std::string deathGuard = chosen.guard;
    const std::string deathDog = chosen.dog;
    if (engine::Animation* dog = dogAnimation.get(); dog && !deathDog.empty()) dog->Play(deathDog);
    co_yield engine::WaitForSeconds{0.4f};
    if (const IRunnerView* runner = character.get()) {
        const Vector3 p = runner->GamePosition();
        // Started as a routine of its own, so the guard's clip can begin while the runner is still
        // sinking. The x and z stay as they were at its start; only y goes to -5.
        StartCoroutine(ProgressTween(1.0f, [this, p](float t) {
            if (IRunnerView* sinking = character.get()) sinking->SetGamePosition(Vector3::Lerp(p, {p.x, -5, p.z}, t));
        }));
    }
    co_yield engine::WaitForSeconds{0.2f};
    if (engine::Animation* guard = guardAnimation.get(); guard && !deathGuard.empty()) guard->Play(deathGuard);
}

engine::Transform* FollowingGuard::GetChildTransformByName(std::string_view name, engine::Transform* current) {
    if (!current) return nullptr;
    // The search tests the start itself, then goes depth first in child order, so with duplicate
    // names the first one met on that path is returned. The match is exact, and null means no
    // match or no start.
    if (current->gameObject()->name() == name) return current;
    for (int32_t i = 0; i < current->childCount(); ++i)
        if (engine::Transform* found = GetChildTransformByName(name, current->GetChild(i))) return found;
    return nullptr;
}
