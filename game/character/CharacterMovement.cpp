// The runner's movement along the route each frame, its cached positions, the
// ground height under it, and the kill switch that ends a run whose runner has
// stopped moving forward.
#include "game/character/Character.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/text/Layers.h"
#include "game/character/RunnerPowerups.h"
#include "game/hooks/DeveloperSwitches.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/run/Game.h"

using engine::Vector3;
using VARNOK::Orvane::Game;

namespace {
constexpr int32_t kKillSwitchRearm = 10;
// Up to this route position, standing still does not end the run.
constexpr float kKillSwitchMinGameZ = 10.0f;
constexpr float kPitchLevellingDegreesPerSecond = 90.0f;
// Reach of the downward ray while the controller is grounded; if it hits nothing, LastGroundedY
// keeps its value.
constexpr float kGroundProbe = 2.0f;
} // namespace

void Character::CachePositions() {
    _transformPosition = transform()->position();
    _gamePosition = FloatingOrigin::GetGamePosition(_transformPosition);
}

// Turns the lane coordinate x and the run speed into one displacement. Lanes at x 0, 20 and 40
// become game x -20, 0 and 20 once LaneWidth is subtracted. Without an enabled controller the
// transform is set directly and the vertical part v is not applied.
void Character::MoveForward() {
    const Vector3 p = _gamePosition;
    const float dt = engine::Time::deltaTime();
    const float z = p.z + RunSpeed() * dt;
    const Vector3 v = _vertical.FrameMove(p, z, dt);
    // The target on the route line at the lane coordinate x.
    const Vector3 h{x - LaneWidth - p.x, 0, z - p.z};
    engine::CharacterController* controller = CharacterController();
    if (controller && controller->enabled())
        controller->Move(v + h);
    else
        transform()->SetPosition(_transformPosition + h);
    // Must come before the ground sampling, whose rays start from the cached transform position.
    CachePositions();
    SampleGroundHeight();
    // Frames and fixed steps do not pair up, so the flag tells the next fixed step whether any
    // frame moved the runner.
    _collisions.NoteMoved();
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
    // A negative index cannot be shifted into a layer mask.
    if (ramp < 0) return;
    const int32_t mask = 1 << ramp;
    // In the air a ramp below may raise the remembered ground height but not lower it.
    if (engine::Physics::Raycast(_transformPosition, Vector3::down(), hit, RampingDistance, mask,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.point.y > LastGroundedY)
        LastGroundedY = hit.point.y;
    // A higher ramp ahead pulls the height up gradually, more strongly as it nears. At distance 10
    // the weight is (1 - 10 / 50) * 0.25 = 0.2, so a fifth of the gap closes per call; the weight
    // peaks at 0.25.
    if (engine::Physics::Raycast(_transformPosition, Vector3::forward(), hit, RampingDistance, mask,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.point.y > LastGroundedY)
        LastGroundedY =
            engine::Mathf::Lerp(LastGroundedY, hit.point.y, (1.0f - hit.distance / RampingDistance) * 0.25f);
}

// Switches to air and nothing else; on the ground the run position is left as it was.
void Character::UpdateInAirRunPosition() {
    const engine::CharacterController* controller = CharacterController();
    if (!controller || !controller->isGrounded()) CurrentRunPosition = RunPositions::air;
}

void Character::ExecuteKillSwitch() {
    // Set before Die so that the cause is in place while the death is handled.
    LastDeathCause = DeathCause::KillSwitch;
    if (Game* game = RunController()) game->Die();
}

bool Character::IsDescending() const {
    const engine::CharacterController* controller = CharacterController();
    return controller && controller->velocity().y < 0;
}

void Character::Update() {
    // Placed ahead of the pause check, so the runner is lifted back even while the game is paused.
    if (_transformPosition.y < 0) {
        // Never lost below the world: back onto y 1.
        transform()->SetPosition({_transformPosition.x, 1, _transformPosition.z});
        CachePositions();
    }
    const Game* game = RunController();
    // A paused runner keeps the same z, which the kill switch would otherwise count as standing
    // still.
    if ((game && game->IsPaused()) || engine::Time::timeScale() == 0) return;
    LevelModelPitch();
    if (!DeveloperSwitches::CharacterInvincible()) RunKillSwitch();
}

void Character::LevelModelPitch() {
    engine::Transform* root = _characterRoot.get();
    if (!root) return;
    const Vector3 euler = root->localEulerAngles();
    // Drops the pitch but keeps yaw and roll; at 90 degrees per second a pitch of 30 is gone in a
    // third of a second.
    const engine::Quaternion level = engine::Quaternion::Euler(0, euler.y, euler.z);
    root->SetLocalRotation(engine::Quaternion::RotateTowards(
        root->localRotation(), level, kPitchLevellingDegreesPerSecond * engine::Time::deltaTime()));
}

// Counts updates in which z has not changed at all. Any movement rearms the counter to 10; ten
// still updates bring it to 0, and the eleventh may end the run. If a final condition fails then,
// such as a board that is stopping, the counter stays at 0 and the test repeats on each further
// still update.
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
            // game is not null here, because standingStill requires it.
            const IRunnerPowerups* powerups = Powerups();
            const bool boardStopping = powerups && powerups->BoardOnAndStopping();
            if (!game->IsPaused() && !game->isDead && !boardStopping && z > kKillSwitchMinGameZ) ExecuteKillSwitch();
        }
    }
    // Recorded even with the switch off, so that enabling it compares against the preceding update
    // and not an old position.
    _lastGamePositionZ = z;
}

void Character::FixedUpdate() {
    // Read once so that both records below hold the same position for this step.
    const Vector3 position = transform()->position();
    _collisions.SampleFixedStep(position);
    SetPreviousFixedUpdateTransformPosition(position);
    // Each fixed step starts the notifiers' frame afresh; those not present are skipped.
    for (auto* notifier : {CharacterTriggerNotifier.get(), CoinMagnetCollider.get(), CoinMagnetLongCollider.get()})
        if (notifier) notifier->ClearFrame();
}
