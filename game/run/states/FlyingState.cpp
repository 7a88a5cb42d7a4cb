/*
 * Flies the runner by writing its position each frame from its lane and a game z advanced at the
 * current speed. Enter fixes the start z, the fly-ahead distance and the landing z, and the ratio
 * methods measure progress against these three. OnUpdate picks the stage from distance covered,
 * not from time: the climb first, then level flight, then landing. Leave gives back what Enter
 * took, such as the origin lock and the runner's collisions. Landing fires the running trigger,
 * which switches state from inside the update.
 */
#include "game/run/states/FlyingState.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/rendering/ParticleSystem.h"
#include "foundation/logging/SDebug.h"
#include "game/camera/CharacterCamera.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunStats.h"
#include "game/hooks/RunTrack.h"
#include "game/hooks/RunUpgrades.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"
#include "game/run/GameStateMachine.h"
#include "game/run/states/FlyingStateSettings.h"
#include "game/run/states/LaneSwipe.h"
#include "game/run/states/RoutePoint.h"

#include <cmath>
#include <limits>

namespace VARNOK::Orvane::StateSystem::States {

using engine::Mathf;
using engine::Vector3;
using VARNOK::Orvane::Inputs::SwipeDir;

namespace {

// Whole units of game z; what cannot be one (bad data) counts as 0 or the nearest end.
int32_t ToGameZ(float z) {
    // Tested first because a NaN passes through comparisons unchanged, and converting it to an
    // integer is undefined.
    if (std::isnan(z)) return 0;
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    // The clamp keeps the conversion defined. The fraction is dropped toward zero, so 1250.5
    // becomes 1250.
    return static_cast<int32_t>(Mathf::Clamp(z, -kLimit, kLimit));
}

// Falls back to the default offset when there is no camera or it has no preset.
Vector3 PresetPositionOffset(const CharacterCamera* camera) {
    const CameraData* preset = camera ? camera->CameraData().get() : nullptr;
    return preset ? preset->CameraPositionOffset() : CameraData::CAMERA_POSITION_OFFSET_DEFAULT;
}

void Land() {
    GameStateMachine::Instance().ActivateTrigger(GameStateMachine::RunningTriggerId);
}

} // namespace

FlyingState::FlyingState(int32_t id) : InGameState(id), _settings(&FlyingStateSettings::instance()) {}

// A reach of 1000 with queued sections ending at 950 gives ceil(5.56) * 180 = 1080. If they end at
// 1250.5, the result is 1250, which need not be a multiple of 180. A reach of exactly 900 stays
// 900.
int32_t FlyingState::LandingPoint(float reach, float minEnd) {
    if (minEnd > reach) return ToGameZ(minEnd);
    return ToGameZ(std::ceil(reach / LandingBlockLength) * LandingBlockLength);
}

// The raised speed equals distance / longest: 1400 units at 100 take 14 s, and with a duration of
// 8 s the limit is 12 s, so the speed becomes 116.7. When duration + 4 is not positive there is no
// usable limit and the speed is returned unchanged.
float FlyingState::CappedSpeed(float speed, float distance, float duration) {
    const float longest = duration + MaxJetpackFlightDurationIncreaseSeconds;
    const float time = distance / speed;
    if (longest > 0 && time > longest) return speed * time / longest;
    return speed;
}

// The fly-ahead time is taken off here because Enter adds its distance separately. An upgrade of
// 10 s with a fly-ahead of 2 s gives 8 s. A short upgrade can bring the result to 0 or below.
float FlyingState::GetFlyingDuration() const {
    return RunUpgrades::GetUpgradeDuration(UpgradeType()) - _settings->FlyAheadDuration();
}

// Counts up, from 0 at the start to 1 at the end of the climb: with start 500 and distance 200, z
// 550 gives 0.25.
float FlyingState::GetRatioRemainingForFlyAhead() const {
    const float z = _character ? _character->GamePosition().z : 0.0f;
    return (z - _startGamePositionZ) / _flyAheadDistance;
}

// Also counts up, over the stretch after the climb: with start 500, fly-ahead 200 and landing
// 1700, z 1200 gives 500 / 1000 = 0.5.
float FlyingState::GetRatioRemainingForFlying() const {
    const float z = _character ? _character->GamePosition().z : 0.0f;
    return (z - _startGamePositionZ - _flyAheadDistance) /
           (static_cast<float>(_targetGamePositionZ) - _startGamePositionZ - _flyAheadDistance);
}

// Counts down, from 1 at the start to 0 at the landing: with start 500 and landing 1700, z 800
// gives 0.75. It has meaning only during a flight, because Leave zeroes the landing z.
float FlyingState::GetTotalRemainingRatio() const {
    const float z = _character ? _character->GamePosition().z : 0.0f;
    return (static_cast<float>(_targetGamePositionZ) - z) /
           (static_cast<float>(_targetGamePositionZ) - _startGamePositionZ);
}

float FlyingState::GetFlyHeight() const {
    return _settings->FlyHeight();
}

// Event subscribers run first, then the registered handlers in the order they were added.
void FlyingState::NotifyOnStart() {
    OnStart.Invoke();
    for (const auto& handler : _startHandlers)
        handler();
}

// Needs the landing z to be set already. A refusal is only logged, and the flight goes on to the
// same landing point.
void FlyingState::EnqueueJetpackEndSection() {
    IRunTrack* track = RunTrack::instance();
    if (track && !track->EnqueueJetpackEndSection(_targetGamePositionZ))
        SDebug::LogError("[FlyingState] the runner's route is not laid by the default route builder: no landing "
                         "section at " +
                         std::to_string(_targetGamePositionZ));
}

void FlyingState::Enter(VARNOK::Common::StateSystem::State* fromState) {
    InGameState::Enter(fromState);
    // Taken before the early return below. Leave removes it by the same key even without a runner,
    // so the two stay paired.
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->AddLock(this);
    if (IRunStats* stats = RunStats::instance()) _powerup = stats->TriggerPowerup(UpgradeType(), false);
    CharacterCamera* camera = CharacterCamera::Instance();
    if (camera) camera->SetCameraState(CharacterCamera::CameraState::Custom);
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->ResetTeleportFx();
    ::Character* character = _character.get();
    Game* game = _game.get();
    if (!character || !game) return;
    character->IsGrounded.SetValue(false);
    NotifyOnStart();
    if (CharacterModifierCollection* powerups = CharacterModifierCollection::Current()) powerups->PauseInJetpackMode();
    if (character->IsStumbling()) character->StopStumble();
    if (engine::CharacterController* controller = character->CharacterController())
        controller->SetDetectCollisions(false);
    // Off for the climb only; OnUpdate switches it on again once the fly-ahead is over.
    if (engine::CapsuleCollider* trigger = character->CharacterTrigger.get()) trigger->SetEnabled(false);

    _startY = character->TransformPosition().y;
    const float duration = GetFlyingDuration();
    float speed = GetFlyingSpeed();
    // Uses the speed before the cap and is not recomputed, so a raised speed covers the same climb
    // distance in less time.
    _flyAheadDistance = speed * _settings->FlyAheadDuration();
    const float z = character->GamePosition().z;
    const float reach = duration * speed + _flyAheadDistance + z;
    const IRunTrack* track = RunTrack::instance();
    const std::optional<float> minEnd = track ? track->LastSectionMinEndGamePosition() : std::nullopt;
    // With no known section end, minus infinity never exceeds the reach, so the rounded multiple
    // is used.
    _targetGamePositionZ = LandingPoint(reach, minEnd.value_or(-std::numeric_limits<float>::infinity()));
    _speedPositionAdjustment = _settings->StopBeforeLandingChunkDistance() * game->CurrentSpeedNormalized();
    EnqueueJetpackEndSection();
    _startGamePositionZ = z;
    // The adjustment shortens only the distance that the speed is worked out from; the runner
    // still lands at the target z.
    speed = CappedSpeed(speed, static_cast<float>(_targetGamePositionZ) - z - _speedPositionAdjustment, duration);
    game->SetCurrentSpeed(speed);

    if (camera) {
        _startCameraOffset = camera->transform()->position() - character->TransformPosition();
        const CameraData* preset = camera->CameraData().get();
        _startCameraAimOffset = preset ? preset->CameraTargetOffset().y : CameraData::CAMERA_TARGET_OFFSET_DEFAULT.y;
        // Smoothing starts from the camera's present x, so the view does not jump sideways.
        _smoothCameraX = SmoothDampFloat(camera->transform()->position().x, _settings->SmoothCameraXDuration());
        _cameraPositionStart = camera->Position();
        _cameraTargetStart = camera->Target();
    }
    OnFlyAheadStart.Invoke();
    _hasExploded = false;
}

void FlyingState::OnUpdate() {
    InGameState::OnUpdate();
    ::Character* character = _character.get();
    if (!character) return;
    // Landing needs no ratio: a flight whose duration came out at 0 or less still ends.
    if (character->GamePosition().z >= static_cast<float>(_targetGamePositionZ)) {
        Land();
        // The trigger changes state at once, so Leave may already have cleared this flight's
        // values and nothing below may use them.
        return;
    }
    const float flyAhead = GetRatioRemainingForFlyAhead();
    if (flyAhead < 1.0f) {
        UpdateFlyAhead(flyAhead);
        return;
    }
    if (engine::CapsuleCollider* trigger = character->CharacterTrigger.get(); trigger && !trigger->enabled())
        trigger->SetEnabled(true);
    const float flying = GetRatioRemainingForFlying();
    if (flying < 1.0f) {
        UpdateFlying(flying);
        return;
    }
    Land();
}

void FlyingState::UpdateFlyAhead(float ratio) {
    ::Character& character = *_character;
    const Game* game = _game.get();
    CharacterCamera* camera = CharacterCamera::Instance();
    // Eases the offset and the aim toward the preset offset and the settings' aim, the same values
    // UpdateFlying uses, so the view carries over.
    const float s = Mathf::SmoothStep(0.0f, 1.0f, ratio);
    const Vector3 offset = Vector3::Lerp(_startCameraOffset, PresetPositionOffset(camera), s);
    const float aim = Mathf::Lerp(_startCameraAimOffset, _settings->CameraAimOffsetY(), s);

    const float z = character.GamePosition().z + (game ? game->CurrentSpeed() : 0.0f) * engine::Time::deltaTime();
    // The ratio was measured before this frame's move. Climbing from 0 to 60, a ratio of 0.25
    // eases to 0.156 and gives a height of about 9.4.
    const float height = Mathf::SmoothStep(_startY, _settings->FlyHeight(), ratio);
    character.SetGamePosition(RoutePoint(character.x, z) + Vector3::up() * height);

    _smoothCameraX.Update();
    // The camera goes nine tenths of the way sideways: a runner at x 20 gives a target of 18. It
    // is set after Update, so the smoothing follows the previous frame's target.
    _smoothCameraX.SetTarget(character.GamePosition().x * 0.9f);
    const float x = _smoothCameraX.Value();
    const Vector3 runner = character.TransformPosition();
    const Vector3 flightPosition{x, height + offset.y, runner.z + offset.z};
    const Vector3 flightAim{x, height + aim, runner.z};
    if (camera) {
        const float blend = _settings->FlyAheadCameraMovement().Evaluate(ratio);
        // Only y and z blend from the pose saved in Enter; x comes straight from the smoothing.
        camera->SetPosition({x, Mathf::Lerp(_cameraPositionStart.y, flightPosition.y, blend),
                             Mathf::Lerp(_cameraPositionStart.z, flightPosition.z, blend)});
        camera->SetTarget({x, Mathf::Lerp(_cameraTargetStart.y, flightAim.y, blend),
                           Mathf::Lerp(_cameraTargetStart.z, flightAim.z, blend)});
    }
    OnFlyAheadUpdate.Invoke(ratio);

    // The flag limits the burst to one per flight. The runner is taken out of the tunnel even when
    // there is no particle system to play.
    if (!_hasExploded && height > character.OrvaneMaxY && character.IsInsideOrvane()) {
        if (engine::ParticleSystem* burst = character.TurboHeadstartParticleSystem.get()) burst->Play();
        _hasExploded = true;
        character.ForceLeaveOrvane();
    }
}

void FlyingState::UpdateFlying(float remainingRatio) {
    (void)remainingRatio;
    ::Character& character = *_character;
    const Game* game = _game.get();
    const float z = character.GamePosition().z + (game ? game->CurrentSpeed() : 0.0f) * engine::Time::deltaTime();
    // The climb ends at the settings' height, but this height is virtual: an override that starts
    // from another value makes the runner jump at the change of stage.
    character.SetGamePosition(RoutePoint(character.x, z) + Vector3::up() * GetFlyHeight());
    _smoothCameraX.Update();
    _smoothCameraX.SetTarget(character.GamePosition().x * 0.9f);
    CharacterCamera* camera = CharacterCamera::Instance();
    if (!camera) return;
    const Vector3 runner = character.TransformPosition();
    const Vector3 offset = PresetPositionOffset(camera);
    const float x = _smoothCameraX.Value();
    camera->SetPosition({x, runner.y + offset.y, runner.z + offset.z});
    camera->SetTarget({x, runner.y + _settings->CameraAimOffsetY(), runner.z});
}

void FlyingState::Leave(VARNOK::Common::StateSystem::State* toState) {
    InGameState::Leave(toState);
    // Cleared before the stop event, so its subscribers already read 0 as the landing z.
    _targetGamePositionZ = 0;
    if (CharacterCamera* camera = CharacterCamera::Instance()) camera->ResetShake();
    if (::Character* character = _character.get()) {
        if (engine::CharacterController* controller = character->CharacterController())
            controller->SetDetectCollisions(true);
        character->verticalSpeed = character->CalculateJumpVerticalSpeed(0);
    }
    if (CharacterModifierCollection* powerups = CharacterModifierCollection::Current()) powerups->Resume();
    NotifyOnStop();
    // Let go only after the stop event, so the record is still held while the subscribers run.
    _powerup.reset();
    // Released last, which keeps the origin locked through all the steps above.
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->RemoveLock(this);
}

void FlyingState::HandleSwipe(SwipeDir swipeDir) {
    ::Character* character = _character.get();
    const Game* game = _game.get();
    if (!character || !game) return;
    const float duration = LaneChangeDuration(_settings->CharacterChangeTrackLength(), game->CurrentSpeed());
    // A step of 0 means the swipe is no lane change. The base handler is not called, so such a
    // swipe does nothing here.
    if (const int32_t step = LaneStep(swipeDir)) character->ChangeTrackBy(step, duration);
}

} // namespace VARNOK::Orvane::StateSystem::States
