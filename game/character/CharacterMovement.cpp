// The runner's movement along the route each frame, its cached positions, the
// ground height under it, the tunnel state, and the kill switch that ends a run
// whose runner has stopped moving forward.
#include "game/character/Character.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/text/Layers.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"

#include <algorithm>

using engine::Vector3;
using VARNOK::Orvane::Game;

namespace {
constexpr int32_t kKillSwitchRearm = 10;
constexpr float kKillSwitchMinGameZ = 10.0f;
constexpr float kPitchLevellingDegreesPerSecond = 90.0f;
constexpr float kGroundProbe = 2.0f;
} // namespace

void Character::CachePositions() {
    _transformPosition = transform()->position();
    _gamePosition = FloatingOrigin::GetGamePosition(_transformPosition);
}

void Character::MoveForward() {
    const Game* game = RunController();
    const Vector3 p = _gamePosition;
    const float s = game ? game->CurrentSpeed() : 0.0f;
    const float dt = engine::Time::deltaTime();

    Vector3 v;
    if (_isJumping && _jumpUpperCollision) {
        // Held under the obstacle that the head met until the capsule's top is clear.
        if (_jumpUpperCollisionEvaded || !(Bounds().max().y > _jumpUpperCollisionColliderMinY)) {
            _jumpUpperCollisionEvaded = true;
            v = verticalSpeed < 0 ? Vector3::up() * verticalSpeed * dt : Vector3::zero();
        } else {
            v = verticalSpeed < 0 ? Vector3::up() * verticalSpeed * dt : Vector3::up() * -(gravity * dt * dt);
        }
    } else {
        v = Vector3::up() * verticalSpeed * dt;
    }

    const float z = p.z + s * dt;
    if (_isJumping && _superSneakersJump) {
        const SuperSneakersJump& jump = *_superSneakersJump;
        if (p.z >= jump.EndGamePositionZ) {
            _superSneakersJump.reset();
            verticalSpeed = 0;
            v = Vector3::zero();
        } else if (!_jumpUpperCollision) {
            const float u = jump.Length > 0 ? (z - jump.StartGamePositionZ) / jump.Length : 1.0f;
            const float height = superSneakersJumpCurve ? superSneakersJumpCurve(u) : 0.0f;
            v = Vector3::up() * (jump.StartGamePositionY + height * jumpHeightSuperSneakers - p.y);
        } else {
            v = Vector3::zero();
        }
    }

    // The target on the route line at the lane coordinate x.
    const Vector3 h{x - LaneWidth - p.x, 0, z - p.z};
    engine::CharacterController* controller = CharacterController();
    if (controller && controller->enabled())
        controller->Move(v + h);
    else
        transform()->SetPosition(_transformPosition + h);
    CachePositions();
    SampleGroundHeight();
    _movedSinceLastFixedUpdate = true;
}

void Character::SampleGroundHeight() {
    const engine::CharacterController* controller = CharacterController();
    engine::RaycastHit hit;
    if (controller && controller->isGrounded()) {
        if (engine::Physics::Raycast(_transformPosition, Vector3::down(), hit, kGroundProbe))
            LastGroundedY = hit.point.y + _characterControllerSkinWidth;
        return;
    }
    const int32_t ramp = _layers ? _layers->Ramp : -1;
    if (ramp < 0) return;
    const int32_t mask = 1 << ramp;
    if (engine::Physics::Raycast(_transformPosition, Vector3::down(), hit, RampingDistance, mask,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.point.y > LastGroundedY)
        LastGroundedY = hit.point.y;
    if (engine::Physics::Raycast(_transformPosition, Vector3::forward(), hit, RampingDistance, mask,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.point.y > LastGroundedY)
        LastGroundedY =
            engine::Mathf::Lerp(LastGroundedY, hit.point.y, (1.0f - hit.distance / RampingDistance) * 0.25f);
}

void Character::UpdateInAirRunPosition() {
    const engine::CharacterController* controller = CharacterController();
    if (!controller || !controller->isGrounded()) CurrentRunPosition = RunPositions::air;
}

void Character::ForceLeaveOrvane() {
    orvaneColliders.clear();
    _isInsideOrvane = false;
}

void Character::EnterOrvane(engine::Collider& collider) {
    engine::Ref<engine::Collider> ref(&collider);
    if (std::find(orvaneColliders.begin(), orvaneColliders.end(), ref) == orvaneColliders.end())
        orvaneColliders.push_back(ref);
    std::erase(orvaneColliders, nullptr);
    _isInsideOrvane = !orvaneColliders.empty();
    OrvaneMaxY = collider.bounds().max().y - 3.0f;
}

void Character::ExitOrvane(engine::Collider& collider) {
    std::erase(orvaneColliders, engine::Ref<engine::Collider>(&collider));
    std::erase(orvaneColliders, nullptr);
    _isInsideOrvane = !orvaneColliders.empty();
}

void Character::ExecuteKillSwitch() {
    LastDeathCause = DeathCause::KillSwitch;
    if (Game* game = RunController()) game->Die();
}

bool Character::IsDescending() const {
    const engine::CharacterController* controller = CharacterController();
    return controller && controller->velocity().y < 0;
}

void Character::Update() {
    if (_transformPosition.y < 0) {
        // Never lost below the world: back onto y 1.
        transform()->SetPosition({_transformPosition.x, 1, _transformPosition.z});
        CachePositions();
    }
    const Game* game = RunController();
    if ((game && game->IsPaused()) || engine::Time::timeScale() == 0) return;
    LevelModelPitch();
    if (!DeveloperSwitches::CharacterInvincible()) RunKillSwitch();
}

void Character::LevelModelPitch() {
    engine::Transform* root = _characterRoot.get();
    if (!root) return;
    const Vector3 euler = root->localEulerAngles();
    const engine::Quaternion level = engine::Quaternion::Euler(0, euler.y, euler.z);
    root->SetLocalRotation(engine::Quaternion::RotateTowards(
        root->localRotation(), level, kPitchLevellingDegreesPerSecond * engine::Time::deltaTime()));
}

void Character::RunKillSwitch() {
    Game* game = RunController();
    const float z = _gamePosition.z;
    if (_killSwitchEnabled) {
        const bool standingStill =
            z == _lastGamePositionZ && InGame() && game && !game->isInStumbleDeathSequence() && !game->isDead;
        if (!standingStill) {
            _killSwitchUpdates = kKillSwitchRearm;
        } else if (_killSwitchUpdates >= 1) {
            --_killSwitchUpdates;
        } else {
            const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
            IRunModifier* board = powerups ? powerups->Get(RunPowerup::Hoverboard) : nullptr;
            const bool boardStopping = board && board->isActive() && powerups->HoverboardIsStopping();
            if (!game->IsPaused() && !game->isDead && !boardStopping && z > kKillSwitchMinGameZ) ExecuteKillSwitch();
        }
    }
    _lastGamePositionZ = z;
}

void Character::FixedUpdate() {
    const Vector3 position = transform()->position();
    if (_movedSinceLastFixedUpdate) {
        _posFixedUpdatePrevious = _posFixedUpdateLast;
        _posFixedUpdateLast = position;
        _movedSinceLastFixedUpdate = false;
    }
    SetPreviousFixedUpdateTransformPosition(position);
    for (auto* notifier : {CharacterTriggerNotifier.get(), CoinMagnetCollider.get(), CoinMagnetLongCollider.get()})
        if (notifier) notifier->ClearFrame();
}
