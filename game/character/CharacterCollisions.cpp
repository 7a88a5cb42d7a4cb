// Every trigger contact of the runner's capsule: tunnel volumes, pickups and
// coins, ground and pass triggers, soft stumbles and solid obstacles. A solid
// obstacle is classed by where it touches the capsule and by what the runner is
// doing: nothing, a bounce back to the previous lane, a stumble, a critical hit or
// the hit-by-train sequence.
#include "game/character/Character.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/text/Layers.h"
#include "game/guard/FollowingGuard.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/RunPickups.h"
#include "game/hooks/RunStats.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"

#include <algorithm>
#include <string_view>

using engine::Vector3;
using VARNOK::Orvane::Game;

namespace {

constexpr double kImpactBand = 0.33;

struct TagType {
    std::string_view tag;
    ObstacleType type;
};
constexpr TagType kObstacleTags[] = {
    {"Stumble", ObstacleType::MinorObstacle},
    {"HitTrain", ObstacleType::Train},
    {"HitMovingTrain", ObstacleType::MovingTrain},
    {"HitTrainRamp", ObstacleType::TrainRamp},
    {"HitBarrierStandard", ObstacleType::BarrierStandard},
    {"HitBarrierJump", ObstacleType::BarrierJump},
    {"HitBarrierRoll", ObstacleType::BarrierRoll},
    {"HitPillar", ObstacleType::Pillar},
    {"HitGates", ObstacleType::Gates},
    {"HitStationPlatform", ObstacleType::StationPlatform},
    {"HitBlocker", ObstacleType::Blocker},
};

CriticalHitType CriticalHitTypeOf(std::string_view tag) {
    if (tag == "HitTrain") return CriticalHitType::Train;
    if (tag == "HitBarrierStandard" || tag == "HitBarrierJump" || tag == "HitBarrierRoll")
        return CriticalHitType::Barrier;
    if (tag == "HitMovingTrain") return CriticalHitType::MovingTrain;
    return CriticalHitType::None;
}

bool HoverboardActive() {
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    IRunModifier* board = powerups ? powerups->Get(RunPowerup::Hoverboard) : nullptr;
    return board && board->isActive();
}

void CountStumble() {
    if (IRunStats* stats = RunStats::instance()) stats->StumbleCountIncrement();
}

} // namespace

ObstacleType Character::GetObstacleTypeFromTag(const engine::Collider& collider) {
    for (const TagType& entry : kObstacleTags)
        if (collider.CompareTag(entry.tag)) return entry.type;
    return ObstacleType::None;
}

ObstaclePassType Character::GetPassTypeFromCollider(const engine::Collider& collider) {
    if (collider.CompareTag("RollBarrier")) return ObstaclePassType::Roll;
    if (collider.CompareTag("JumpBarrier")) return ObstaclePassType::Jump;
    if (collider.CompareTag("JumpHighBarrier")) return ObstaclePassType::JumpHigh;
    return ObstaclePassType::None;
}

ImpactX Character::GetObstacleImpactX(const engine::Collider& collider) const {
    const engine::Bounds cb = Bounds(), ob = collider.bounds();
    const double c = (std::max<double>(cb.min().x, ob.min().x) + std::min<double>(cb.max().x, ob.max().x)) / 2.0;
    const double d = c - ob.min().x;
    const double e = ColliderTrackWidth * kImpactBand;
    if (d > ob.size().x - e) return ImpactX::Right;
    if (d < e) return ImpactX::Left;
    return ImpactX::Middle;
}

ImpactY Character::GetCharacterImpactY(const engine::Collider& collider) const {
    const engine::Bounds cb = Bounds(), ob = collider.bounds();
    const float h = (std::max(cb.min().y, ob.min().y) + std::min(cb.max().y, ob.max().y)) / 2.0f;
    const float r = (h - cb.min().y) / cb.size().y;
    if (r < 0.33f) return ImpactY::Lower;
    if (r < 0.66f) return ImpactY::Middle;
    return ImpactY::Upper;
}

ImpactZ Character::GetObstacleImpactZ(const engine::Collider& collider) const {
    const engine::Bounds ob = collider.bounds();
    const float z = _transformPosition.z;
    const float length = ob.max().z - ob.min().z;
    const float tolerance = length > 30.0f ? stumbleCornerTolerance : length / 2.0f;
    if (z > ob.max().z - tolerance) return ImpactZ::After;
    if (z < ob.min().z + stumbleCornerTolerance) return ImpactZ::Before;
    return ImpactZ::Middle;
}

bool Character::EnteredColliderFromBelow(const engine::Collider& collider) const {
    const engine::Bounds cb = Bounds(), ob = collider.bounds();
    const Vector3 top = cb.max() - Vector3{cb.size().x / 2.0f, 0, cb.size().z / 2.0f};
    const Vector3 dir = (ob.min() - top).normalized();
    const Vector3 n = Vector3::Cross(dir, Vector3::left());
    const Vector3 m = _posFixedUpdateLast - _posFixedUpdatePrevious;
    return Vector3::Dot(n, -m) < 0;
}

void Character::SetLastObstacleType(ObstacleType type) {
    _lastObstacleType = type;
    if (Game* game = RunController()) game->SpeedAtLastObstacleHit = game->CurrentSpeed();
}

void Character::ClearLastObstacleType() {
    _lastObstacleType = ObstacleType::None;
    if (Game* game = RunController()) game->SpeedAtLastObstacleHit = game->speed.min;
}

void Character::HandleStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                              StumbleVerticalHit verticalHit, const std::string& colliderName, bool safeStumble,
                              bool isCriticalHit) {
    if (!isCriticalHit) CountStumble();
    const Game* game = RunController();
    if (game && (game->IsInJetpackMode() || game->IsInPogostickMode())) return;
    // Raised first, so that the run controller sees whether a stumble was running.
    OnStumble.Invoke(stumbleType, horizontalHit, verticalHit, colliderName, safeStumble);
    StartStumble(safeStumble);
}

void Character::RequestSafeStumble(StumbleType type, StumbleHorizontalHit horizontal, StumbleVerticalHit vertical,
                                   const std::string& colliderName) {
    HandleStumble(type, horizontal, vertical, colliderName, true, false);
    _isStumbling = false;
}

void Character::StartStumble(bool safeStumble) {
    _isStumbling = !safeStumble;
    FollowingGuard* guard = FollowingGuard::Instance();
    const Game* game = RunController();
    if (guard && !(game && game->IsRunningOnTutorialTrack())) guard->CatchUp();
    // Hosted by the guard (or the shared runner), so stopping the runner's own
    // routines does not end a stumble.
    engine::Routine decay = StumbleDecay();
    if (engine::Behaviour* host = guard; host && host->isActiveAndEnabled())
        host->StartCoroutine(std::move(decay));
    else
        Tessal::Common::Utility::CoroutineUtil::StartCoroutine(std::move(decay));
}

engine::Routine Character::StumbleDecay() {
    engine::Ref<Character> self(this);
    co_yield engine::WaitForSeconds{stumbleDecayTime};
    if (Character* character = self.get()) character->StopStumble();
}

void Character::StopStumble() {
    if (FollowingGuard* guard = FollowingGuard::Instance()) guard->ResetCatchUp();
    _isStumbling = false;
}

void Character::NotifyCriticalHit() {
    LastDeathCause = DeathCause::CriticalHit;
    if (OnCriticalHit.HasSubscribers()) OnCriticalHit.Invoke(_lastHitCriticalType);
}

void Character::HitByTrainSequence() {
    if (HoverboardActive())
        OnJumpIfHitByTrain.Invoke();
    else
        OnHitByTrain.Invoke();
}

void Character::OnCharacterTriggerEnter(engine::Collider& collider) {
    if (!InGame()) return;
    if (collider.isTrigger() && collider.CompareTag("Orvane")) {
        EnterOrvane(collider);
        return;
    }
    if (StopColliding || !_layers) return;
    const Game* game = RunController();
    const int32_t layer = collider.gameObject()->layer();
    if (layer == _layers->Unremovable || (game && game->isInStumbleDeathSequence())) return;
    IRunPickups* pickups = RunPickups::instance();
    if (pickups && layer == _layers->Pickup) pickups->TouchPickupSpawnPoint(collider);
    if (pickups) pickups->TouchCoin(collider);
    if (layer == _layers->Hit) {
        const ObstacleType type = GetObstacleTypeFromTag(collider);
        if (type != ObstacleType::None) SetLastObstacleType(type);
    }
    if (layer == _layers->Default || layer == _layers->Ramp) {
        if (collider.isTrigger()) {
            const engine::CharacterController* controller = CharacterController();
            if (controller && controller->isGrounded()) IsGrounded.SetValue(true);
            const ObstaclePassType pass = GetPassTypeFromCollider(collider);
            if (pass != ObstaclePassType::None) {
                _lastObstaclePassType = pass;
                _lastObstaclePassTrackIndex = _trackIndex;
            }
        }
        return;
    }
    if (collider.isTrigger()) {
        if (layer != _layers->Hit) return;
        if (collider.CompareTag("Stumble"))
            RequestStumble(StumbleType::Bush, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, collider.name());
        else
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle,
                           collider.name());
        return;
    }
    if (DeveloperSwitches::CharacterInvincible()) return;
    _lastHitCriticalType = CriticalHitTypeOf(collider.tag());
    SolidObstacleHit(collider);
}

void Character::SolidObstacleHit(engine::Collider& collider) {
    const ImpactX impactX = GetObstacleImpactX(collider);
    const ImpactY impactY = GetCharacterImpactY(collider);
    const ImpactZ impactZ = GetObstacleImpactZ(collider);
    const engine::Bounds ob = collider.bounds();
    const std::string& name = collider.name();
    const Game* game = RunController();
    const engine::CharacterController* controller = CharacterController();

    // Whether the runner is moving toward the obstacle's middle.
    const float cx = (ob.min().x + ob.max().x) / 2.0f;
    bool sideFlag = true;
    if (_transformPosition.x < cx)
        sideFlag = _trackMovement == 1;
    else if (_transformPosition.x > cx)
        sideFlag = _trackMovement == -1;
    const bool frontFlag = Bounds().center().z < ob.min().z;

    const bool upperRecordedBefore = _jumpUpperCollision;
    if (impactY == ImpactY::Upper && _isJumping && !(controller && controller->isGrounded())) {
        _jumpUpperCollision = true;
        _jumpUpperCollisionEvaded = false;
        verticalSpeed = 0;
        if (!upperRecordedBefore) _jumpUpperCollisionColliderMinY = ob.min().y;
    }

    if (impactZ == ImpactZ::Middle || (impactZ == ImpactZ::Before && !frontFlag && sideFlag)) {
        if (IsChangingTracks()) ChangeTrackBy(-_trackMovement, game && game->IsRunningOnTutorialTrack() ? 0.2f : 0.5f);
        if (impactX == ImpactX::Right)
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Right, StumbleVerticalHit::Middle, name);
        else if (impactX == ImpactX::Left)
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Left, StumbleVerticalHit::Middle, name);
        return;
    }

    if (impactX != ImpactX::Middle && IsChangingTracks()) {
        if (impactZ == ImpactZ::Before && sideFlag) {
            if (collider.CompareTag("HitMovingTrain")) {
                HitByTrainSequence();
                NotifyCriticalHit();
            } else if (!collider.CompareTag("HitTrainRamp")) {
                ForceChangeTrack(-_trackMovement, 0.5f);
            } else if (!IsTeleboard()) {
                RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
            }
        } else if (collider.CompareTag("HitTrainRamp")) {
            ForceChangeTrack(-_trackMovement, 0.5f);
        }
        if (!IsTeleboard())
            RequestStumble(StumbleType::Normal,
                           impactX == ImpactX::Right ? StumbleHorizontalHit::RightCorner
                                                     : StumbleHorizontalHit::LeftCorner,
                           StumbleVerticalHit::Middle, name);
        return;
    }

    if (impactZ != ImpactZ::Before) return;
    if (impactY == ImpactY::Lower) {
        verticalSpeed = CalculateJumpVerticalSpeed(IsGliderboard() ? 1.5f : 8.0f);
        if (IsTeleboard()) {
            CountStumble();
            OnResetTeleportFX.Invoke();
        } else {
            RequestStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower, name);
        }
    } else if (collider.CompareTag("HitMovingTrain")) {
        HitByTrainSequence();
        NotifyCriticalHit();
    } else if (impactY == ImpactY::Middle) {
        if (IsTeleboard())
            OnResetTeleportFX.Invoke();
        else
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Middle, name, false,
                          true);
        NotifyCriticalHit();
    } else {
        const bool below = EnteredColliderFromBelow(collider);
        const bool above = upperRecordedBefore && _jumpUpperCollisionColliderMinY <= ob.min().y;
        if (_isJumping && (above || (below && _jumpUpperCollision))) return;
        if (IsTeleboard()) {
            CountStumble();
            OnResetTeleportFX.Invoke();
        } else {
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Upper, name, false,
                          true);
        }
        NotifyCriticalHit();
    }
}

void Character::OnCharacterTriggerExit(engine::Collider& collider) {
    if (collider.CompareTag("Orvane")) {
        ExitOrvane(collider);
        return;
    }
    const ObstaclePassType pass = GetPassTypeFromCollider(collider);
    if (pass == _lastObstaclePassType && _trackIndex == _lastObstaclePassTrackIndex) OnPassedObstacle.Invoke(pass);
    if (pass == ObstaclePassType::Roll) OnRollGuard.Invoke();
}
