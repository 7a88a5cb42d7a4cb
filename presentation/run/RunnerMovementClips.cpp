/*
 * Turns movement events into cross-fades on the runner's clips, with the run clip usually queued
 * behind so that the runner falls back to it. Clip names come from the host's Animations, while
 * the current jump and hangtime names live in strings the host owns, so a jump handler's choice is
 * still there when the hangtime handler runs. Lane changes, jumps, landings and rolls repeat their
 * clips on the board through the host's Mirror calls. A roll runs as a routine on the driver and
 * ends by time, by its clip stopping or by a jump clearing m_isRolling.
 */
#include "presentation/run/RunnerMovementClips.h"

#include "engine/loop/Time.h"
#include "foundation/components/animation/SafeAnimation.h"
#include "game/character/Character.h"
#include "presentation/effects/CharacterRenderingEffects.h"
#include "presentation/run/RunnerModes.h"
#include "presentation/run/RunnerRenderingHost.h"

namespace VARNOK::Orvane::Characters {

namespace {
constexpr float kDefaultSpeed = RunnerModes::kDefaultRunSpeed;
} // namespace

void RunnerMovementClips::TakeController(engine::CharacterController* controller) {
    m_characterController = engine::Ref<engine::CharacterController>(controller);
}

void RunnerMovementClips::SetSpeed(const std::string& clip, float speed) {
    m_host.CharacterClips().SetSpeed(clip, speed);
}

// A fall, jump or roll owns the animation until it finishes, and a dead runner doesn't run, so
// those cases leave before anything is touched.
void RunnerMovementClips::OnRun() {
    const ::Character* character = m_host.Runner();
    if ((character && (character->IsFalling() || character->IsJumping() || character->IsRolling())) || m_host.IsDeath())
        return;
    const std::string run = m_host.Names().Run();
    // The speed is reset before the ground check, so a runner in the air still gets the default
    // run speed for the next time the clip plays.
    SetSpeed(run, kDefaultSpeed);
    const engine::CharacterController* controller = m_characterController.get();
    if (!controller || !controller->isGrounded()) return;
    m_host.CharacterClips().CrossFade(run);
    m_host.MirrorCrossFade(run);
}

void RunnerMovementClips::OnChangeTrack(OnChangeTrackDirection direction) {
    const ::Character* character = m_host.Runner();
    const RunnerModes& modes = m_host.Modes();
    Animations& animations = m_host.Names();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    const bool board = modes.BoardActive();
    const bool flying = modes.GameInJetpackMode();
    // On the board or in flight the clips keep their default speed; on foot they follow the run. A
    // normalized speed of 1.4 plays the dodge and run at 1.4, but at 1.0 with the board active.
    const float speed = board || flying ? kDefaultSpeed : modes.NormalizedSpeed();
    // Flight counts as ground here, since a flying runner still dodges. The pogostick and death
    // suppress the dodge but not the run queued further down.
    if ((character && character->IsGrounded.Value()) || flying) {
        if (!modes.GameInPogostickMode() && !m_host.IsDeath()) {
            const std::string dodge =
                direction == OnChangeTrackDirection::Right ? animations.DodgeRight() : animations.DodgeLeft();
            SetSpeed(dodge, speed);
            // A jump clip still playing isn't cut off by the dodge on the runner; the board gets
            // the dodge regardless.
            if (!anim.IsPlaying(m_host.JumpClip())) anim.CrossFade(dodge, 0.2f);
            if (board) m_host.MirrorCrossFade(dodge, 0.2f);
        }
    }
    // In a jump the hangtime and landing handlers choose what follows, so no run is queued.
    if (character && character->IsJumping()) return;
    const std::string run = animations.Run();
    SetSpeed(run, speed);
    anim.CrossFadeQueued(run, modes.HoverboardPowerupRuns() ? 0.4f : 0.02f);
    if (board) m_host.MirrorQueue(run, 0.02f);
}

// The board's pick is handed both the jump and the hangtime string. The own callable runs only
// without a board, so no runner clip name is drawn needlessly.
template <typename Own>
bool RunnerMovementClips::PickJump(std::string& jump, Own own) {
    Animations& animations = m_host.Names();
    const bool board = m_host.Modes().BoardActive();
    if (board)
        animations.PickHoverboardJump(jump, m_host.HangtimeClip());
    else
        jump = own(animations);
    return board;
}

void RunnerMovementClips::OnJump() {
    const ::Character* character = m_host.Runner();
    OnJump(character ? character->jumpHeightNormal : 0.0f);
}

// A jump ends a roll first, so the roll routine stops at its next check. A height of 0 or one
// above half the normal height takes the full jump, the rest the small one: with a normal height
// of 20, heights 0 and 12 give Jump, 10 and 6 give SmallJump. With a board the height isn't
// consulted.
void RunnerMovementClips::OnJump(float jumpHeight) {
    if (m_isRolling) EndRollAnimation();
    const ::Character* character = m_host.Runner();
    std::string& jump = m_host.JumpClip();
    const bool board = PickJump(jump, [&](Animations& animations) {
        const float half = (character ? character->jumpHeightNormal : 0.0f) / 2.0f;
        return jumpHeight == 0.0f || jumpHeight > half ? animations.Jump() : animations.SmallJump();
    });
    const bool tucked = character && character->IsTucked();
    m_host.CharacterClips().CrossFade(jump, tucked ? FadeLengthJumpAnimationAfterTuck : FaceLengthJumpAnimation);
    if (board) m_host.MirrorCrossFade(jump, 0.15f);
}

void RunnerMovementClips::OnJumpWithIntensity() {
    const ::Character* character = m_host.Runner();
    std::string& jump = m_host.JumpClip();
    jump = m_host.Names().Jump();
    const bool tucked = character && character->IsTucked();
    m_host.CharacterClips().CrossFade(jump, tucked ? FadeLengthJumpAnimationAfterTuck : FaceLengthJumpAnimation);
}

// The flag set here makes the next hangtime use the double-jump variant. The clip starts with
// Play, not a fade, so it cuts in at once; only the board blends.
void RunnerMovementClips::OnDoubleJump() {
    m_isDoublejump = true;
    if (CharacterRenderingEffects* effects = m_host.Effects()) effects->PlayDoubleJumpThruster();
    std::string& jump = m_host.JumpClip();
    const bool board = PickJump(jump, [](Animations& animations) { return animations.DoubleJump(); });
    m_host.CharacterClips().Play(jump);
    if (board) m_host.MirrorCrossFade(jump, 0.15f);
}

void RunnerMovementClips::Character_OnHangtime() {
    const ::Character* character = m_host.Runner();
    if (character && character->IsRolling()) return;
    if (m_isDoublejump) {
        OnDoubleHangtime();
        return;
    }
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    std::string& hangtime = m_host.HangtimeClip();
    const bool queued = m_host.QueuedHangtime();
    // With a board, a hangtime name already stored is kept so that it stays with the board jump
    // chosen earlier; otherwise a new name is drawn.
    if (!(m_host.Modes().BoardActive() && !hangtime.empty())) hangtime = m_host.Names().Hangtime();
    // The hangtime waits behind the jump only if the host asks for queueing and the jump clip is
    // still playing. If it has already ended, the hangtime fades in directly.
    if (queued && anim.IsPlaying(m_host.JumpClip()))
        anim.CrossFadeQueued(hangtime);
    else
        anim.CrossFade(hangtime, 0.3f);
    if (queued)
        m_host.MirrorQueue(hangtime);
    else
        m_host.MirrorCrossFade(hangtime, 0.3f);
}

// Clears the flag first, so one double jump leads to one double hangtime.
void RunnerMovementClips::OnDoubleHangtime() {
    m_isDoublejump = false;
    std::string& hangtime = m_host.HangtimeClip();
    if (!(m_host.Modes().BoardActive() && !hangtime.empty())) hangtime = m_host.Names().DoubleHangtime();
    m_host.CharacterClips().CrossFade(hangtime, 0.3f);
    m_host.MirrorCrossFade(hangtime, 0.3f);
}

void RunnerMovementClips::OnLanding(::Character& character) {
    character.UpdateGroundTag();
    const RunnerModes& modes = m_host.Modes();
    Animations& animations = m_host.Names();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    const std::string run = animations.Run();
    SetSpeed(run, modes.SuperSneakersActive() ? kDefaultSpeed : modes.NormalizedSpeed());
    // The run speed above is set even in a roll, because the roll has already queued the run clip;
    // only the landing clips are skipped.
    if (character.IsRolling()) return;
    if (modes.BoardActive()) {
        // On a train the landing name is built from a grind name, so a grind clip called "rail"
        // would need a clip "rail_land". If it's missing, the runner skips the landing and only
        // the run is queued.
        const bool onTrain = character.CurrentRunPosition == ::RunPositions::train ||
                             character.CurrentRunPosition == ::RunPositions::movingTrain;
        const std::string land = onTrain ? animations.Grind(std::string()) + "_land" : animations.Land();
        if (anim.HasAnimationClip(land)) anim.CrossFade(land, 0.1f);
        anim.CrossFadeQueued(run, 0.2f);
        m_host.MirrorCrossFade(land, 0.1f);
        m_host.MirrorQueue(run, 0.2f);
        return;
    }
    const float v = character.verticalSpeed;
    // Vertical speed is negative when falling, and soft landings at -20 or above blend straight
    // into the run.
    if (!(v < -20.0f)) {
        anim.CrossFade(run, 0.1f);
        return;
    }
    // The bounds are strict: -30 and -40 give SmallLand, -100 and -150 give Land, -151 gives
    // BigLand.
    const std::string land = v < -150.0f  ? animations.BigLand()
                             : v < -40.0f ? animations.Land()
                                          : animations.SmallLand();
    anim.CrossFade(land, 0.05f);
    anim.CrossFadeQueued(run, 0.1f);
}

void RunnerMovementClips::OnRoll() {
    m_host.StartRoutine(RollRoutine());
}

// Fades in the roll with the run queued behind it, then yields until the roll is over and tells
// the character. The names are copied into locals because the routine outlives the call that
// started it.
engine::Routine RunnerMovementClips::RollRoutine() {
    m_isRolling = true;
    const RunnerModes& modes = m_host.Modes();
    Animations& animations = m_host.Names();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    const std::string roll = animations.Roll();
    const std::string run = animations.Run();
    SetSpeed(run, modes.SuperSneakersActive() ? kDefaultSpeed : modes.NormalizedSpeed());
    anim.CrossFade(roll, 0.1f);
    if (modes.BoardActive()) {
        anim.CrossFadeQueued(run, 0.2f);
        m_host.MirrorCrossFade(roll, 0.1f);
        m_host.MirrorQueue(run, 0.2f);
    } else {
        anim.CrossFadeQueued(run, 0.1f);
    }
    const engine::AnimationState* state = anim.HasAnimation() ? anim.GetAnimationState(roll) : nullptr;
    // A clip the animation lacks ends the roll at once.
    const float end = engine::Time::time() + (state ? state->length() : 0.0f);
    // The state is fetched again on each pass, so one that disappears or is disabled ends the roll
    // early. Otherwise time decides: a 0.8 second clip started at 12.0 stops the loop at 12.8.
    auto stillRolling = [this, &anim, &roll, end] {
        const engine::AnimationState* s = anim.HasAnimation() ? anim.GetAnimationState(roll) : nullptr;
        return engine::Time::time() < end && s && s->enabled() && m_isRolling;
    };
    while (stillRolling())
        co_yield {};
    EndRollAnimation();
}

// Reached from the routine's end and from OnJump. Clearing the flag is what lets a waiting routine
// leave its loop.
void RunnerMovementClips::EndRollAnimation() {
    m_isRolling = false;
    if (::Character* character = m_host.Runner()) character->EndRoll();
}

void RunnerMovementClips::OverrideRollTransition() {
    const std::string run = m_host.Names().Run();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    if (!m_host.Modes().BoardActive()) {
        anim.CrossFadeQueued(run, 0.1f);
        return;
    }
    anim.CrossFadeQueued(run, 0.2f);
    m_host.MirrorQueue(run, 0.2f);
}

// The last grind clip is passed to the rail pick, which makes the choice depend on the previous
// one until EndGrind clears it. An unnamed side leaves the name empty.
void RunnerMovementClips::StartGrind(int32_t side) {
    Animations& animations = m_host.Names();
    VARNOK::Common::SafeAnimation& anim = m_host.CharacterClips();
    std::string grind;
    if (side == GrindIndexCornerGrindRight)
        grind = animations.WallGrindRight();
    else if (side == GrindIndexOnRail)
        grind = animations.Grind(m_lastGrindAnimation);
    else if (side == GrindIndexCornerGrindLeft)
        grind = animations.WallGrindLeft();
    // Leaving here keeps the previous grind name, since nothing new was played.
    if (!anim.HasAnimationClip(grind)) return;
    const ::Character* character = m_host.Runner();
    // The start clip is for a runner rising or falling slowly: -5 plays it, while -10 or a faster
    // fall goes straight to the grind, as does a missing runner.
    if (character && character->verticalSpeed > -10.0f) {
        anim.CrossFade(animations.StartGrind(), 0.1f);
        anim.CrossFadeQueued(grind, 0.1f);
    } else {
        anim.CrossFade(grind, 0.1f);
    }
    m_lastGrindAnimation = grind;
}

// Side codes other than those named give the empty name (no clip).
void RunnerMovementClips::OnGrindExit(int32_t side) {
    CrossFadeSided(side, GrindIndexCornerGrindRight, GrindIndexCornerGrindLeft, &Animations::WallGrindRightExit,
                   &Animations::WallGrindLeftExit, 0.1f);
}

void RunnerMovementClips::StartWallRide(int32_t side) {
    CrossFadeSided(side, 1, 0, &Animations::WallRideRight, &Animations::WallRideLeft, 0.2f);
}

void RunnerMovementClips::StopWallRide(int32_t side) {
    CrossFadeSided(side, 1, 0, &Animations::WallRideRightExit, &Animations::WallRideLeftExit, 0.1f);
}

// The side codes are parameters because grinds and wall rides number them differently: right is 2
// for a grind exit but 1 for a wall ride, and left is 0 for both.
void RunnerMovementClips::CrossFadeSided(int32_t side, int32_t rightSide, int32_t leftSide, ClipName right,
                                         ClipName left, float fade) {
    Animations& animations = m_host.Names();
    const std::string clip = side == rightSide  ? (animations.*right)()
                             : side == leftSide ? (animations.*left)()
                                                : std::string();
    m_host.CharacterClips().CrossFade(clip, fade);
}

} // namespace VARNOK::Orvane::Characters
