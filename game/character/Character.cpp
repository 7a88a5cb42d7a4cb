#include "game/character/Character.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Layers.h"
#include "game/curves/pMath.h"
#include "game/hooks/AlternateRoutes.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunTrack.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/powerups/Hoverboard.h"
#include "game/powerups/LongMagnet.h"
#include "game/run/Game.h"
#include "game/run/RenderQueues.h"

#include <cmath>

using engine::Vector3;
using VARNOK::Orvane::Game;

Character* Character::Instance() {
    if (!s_instance) s_instance = engine::Ref<Character>(engine::FindObjectOfType<Character>());
    return s_instance.get();
}

void Character::Awake() {
    s_instance = engine::Ref<Character>(this);
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->AddOffsetTransform(transform());
    _characterController = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
    if (engine::CharacterController* controller = _characterController.get())
        _offsetFromFloorY =
            BaseColliderOffsetY + controller->skinWidth + controller->center.y - controller->height / 2.0f;
    m_groundedChanged = IsGrounded.OnChange.Subscribe([this](const bool&) { _isInLipFlight = false; });
}

void Character::OnDestroy() {
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->RemoveOffsetTransform(transform());
}

void Character::Initialize() {
    s_instance = engine::Ref<Character>(this);
    if (engine::CharacterController* cached = Game::Charactercontroller())
        _characterController = engine::Ref<engine::CharacterController>(cached);
    _layers = &Layers::Instance();
    _game = engine::Ref<Game>(Game::Instance());
    if (::Hoverboard* board = ::Hoverboard::Instance())
        _longMagnet = engine::Ref<::LongMagnet>(board->GetComponent<::LongMagnet>());
    if (engine::ParticleSystem* crash = HoverboardCrashParticleSystem.get())
        if (auto* renderer = crash->GetComponent<engine::Renderer>())
            if (engine::Material* material = renderer->material())
                material->SetRenderQueue(RenderQueues::TransparentOverlay);
    if (Game* game = _game.get()) {
        m_inGameChanged = game->IsInGame.OnChange.Subscribe([this](const bool& inGame) {
            if (inGame) return;
            StopAllCoroutines();
            if (engine::CharacterController* controller = CharacterController()) controller->SetEnabled(true);
            StopColliding = false;
        });
    }
    m_squeezeChanged = _squeezeCollider.OnChange.Subscribe([this](bool squeezed) { OnSqueezeChanged(squeezed); });
    m_routeCreated = AlternateRoutes::OnAlternateRouteCreated.Subscribe(
        [this](IAlternateRoute& route) { SubscribeToAlternateRoute(route); });
    if (IRunPresentation* presentation = RunPresentation::instance()) {
        presentation->Initialize();
        _characterRoot = engine::Ref<engine::Transform>(presentation->CharacterModelRoot());
    }
    if (auto* notifier = CharacterTriggerNotifier.get()) {
        CharacterTrigger =
            engine::Ref<engine::CapsuleCollider>(dynamic_cast<engine::CapsuleCollider*>(notifier->Collider()));
        m_triggerEnter = notifier->TriggerEnter.Subscribe([this](engine::Collider& c) { OnCharacterTriggerEnter(c); });
        m_triggerExit = notifier->TriggerExit.Subscribe([this](engine::Collider& c) { OnCharacterTriggerExit(c); });
    }
    if (engine::CharacterController* controller = CharacterController()) {
        _characterControllerCenter = controller->center;
        _characterControllerHeight = controller->height;
        _characterControllerSkinWidth = controller->skinWidth;
    }
    if (engine::CapsuleCollider* trigger = CharacterTrigger.get()) {
        _characterColliderCenter = trigger->center;
        _characterColliderHeight = trigger->height;
    }
    _originaljumpHeightSuperSneakers = jumpHeightSuperSneakers;
    _initialized = true;
}

void Character::OnSqueezeChanged(bool squeezed) {
    engine::CharacterController* controller = CharacterController();
    engine::CapsuleCollider* trigger = CharacterTrigger.get();
    if (squeezed) {
        if (controller) {
            controller->height = 4;
            controller->center = {0, 2, _characterControllerCenter.z};
        }
        if (trigger) {
            trigger->height = 4;
            trigger->center = {0, 4, _characterColliderCenter.z};
        }
    } else {
        if (controller) {
            controller->height = _characterControllerHeight;
            controller->center = _characterControllerCenter;
        }
        if (trigger) {
            trigger->height = _characterColliderHeight;
            trigger->center = _characterColliderCenter;
        }
    }
}

void Character::Reset() {
    LastDeathCause = DeathCause::None;
    ClearLastObstacleType();
    SetIsVisibleShadow(true);
    ResetCharacterModelLocalRotation();
    _stumbleState = StumbleState::Standard;
    _trackIndexTarget = InitialTrackIndex;
    SetTrackIndexCurrent(InitialTrackIndex);
    x = LaneWidth * InitialTrackIndex;
    _trackIndexPosition = InitialTrackIndex;
    _trackMovement = 0;
    _trackMovementNext = 0;
    _ignoredMovement = 0;
    _squeezeCollider.Clear();
    // Dropped from above so that the controller settles on the ground.
    SetGamePosition(Vector3{x - LaneWidth, 0, 0} + Vector3::up() * 5.0f);
    if (engine::CharacterController* controller = CharacterController()) controller->Move(Vector3::down() * 5.0f);
    CachePositions();
    verticalSpeed = 0;
    _superSneakersJump.reset();
    JumpHeight = jumpHeightNormal;
    inAirJump = false;
    _isJumping = false;
    _isRolling = false;
    _startedJumpFromGround = false;
    _jumpUpperCollision = false;
    _jumpUpperCollisionEvaded = true;
    LastGroundedY = 0;
    _isInLipFlight = false;
    orvaneColliders.clear();
    _isInsideOrvane = false;
}

void Character::InitForRun() {
    StartStumble(false);
}

void Character::Revive() {
    LastDeathCause = DeathCause::None;
    ClearLastObstacleType();
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->ResetTeleportFx();
    OnRevive.Invoke();
    if (_isStumbling) StopStumble();
    _isFalling = false;
    _isJumping = true;
    verticalSpeed = CalculateJumpVerticalSpeed(ReviveJumpHeight);
    _superSneakersJump.reset();
    engine::CharacterController* controller = CharacterController();
    if (_jumpUpperCollision && controller) {
        const float gap = _jumpUpperCollisionColliderMinY - controller->bounds().min().y;
        if (gap > 0) controller->Move(Vector3::down() * gap);
    }
    CachePositions();
    _jumpUpperCollision = false;
    _jumpUpperCollisionEvaded = true;
}

void Character::RecreateCharacterModel() {
    IRunPresentation* presentation = RunPresentation::instance();
    if (!presentation) return;
    presentation->RecreateCharacterModel();
    _characterRoot = engine::Ref<engine::Transform>(presentation->CharacterModelRoot());
}

void Character::SetGamePosition(Vector3 gamePosition) {
    transform()->SetPosition(FloatingOrigin::GetWorldPosition(gamePosition));
    CachePositions();
}

void Character::SetIsVisibleShadow(bool value) {
    _isVisibleShadow = value;
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->SetShadowVisible(value);
}

TrackLane Character::GetLaneFromIndex(int32_t laneIndex) {
    switch (laneIndex) {
    case 0:
        return TrackLane::Left;
    case 1:
        return TrackLane::Mid;
    case 2:
        return TrackLane::Right;
    default:
        SDebug::LogErrorFormat("Cannot convert lane index {0} to lane. Return {1}", laneIndex, TrackLane::Mid);
        return TrackLane::Mid;
    }
}

void Character::SetTrackIndexCurrent(int32_t value) {
    if (value == _trackIndex) return;
    _trackIndexPrevious = _trackIndex;
    _trackIndex = value;
}

void Character::ChangeTrackCenter() {
    if (_trackIndex == 0)
        ChangeTrackBy(1);
    else if (_trackIndex == 2)
        ChangeTrackBy(-1);
}

void Character::ChangeTrackBy(int32_t trackDelta) {
    const Game* game = RunController();
    const float speed = game ? game->CurrentSpeed() : 0.0f;
    const float constant = IsTeleboard() ? TRACK_SWITCH_SPEED_CONSTANT_TELEBORD : TRACK_SWITCH_SPEED_CONSTANT_DEFAULT;
    ChangeTrackBy(trackDelta, speed > 0 ? constant / speed : 0.0f);
}

void Character::ChangeTrackBy(int32_t trackDelta, float duration) {
    if (trackDelta == _ignoredMovement) return;
    // A request the same way as the change in progress only queues: the warp belongs to a change that starts.
    if (trackDelta == _trackMovement) {
        _trackMovementNext = trackDelta;
        return;
    }
    ForceChangeTrack(trackDelta, duration);
    const Game* game = RunController();
    const bool flying = game && (game->IsInPogostickMode() || game->IsInJetpackMode());
    if (IsTeleboard() && !flying) {
        if (trackDelta == -1)
            Teleboard({-LaneWidth, 0, 1});
        else if (trackDelta == 1)
            Teleboard({LaneWidth, 0, 1});
    }
}

void Character::Teleboard(Vector3 offset) {
    if (!OnTeleboardStart.HasSubscribers()) return;
    const Game* game = RunController();
    const float speed = game ? game->CurrentSpeed() : 0.0f;
    OnTeleboardStart.Invoke(speed > 0 ? 17.0f / speed : 0.0f, offset, speed);
}

void Character::ForceChangeTrack(int32_t movement, float duration) {
    StopAllCoroutines();
    StartCoroutine(ChangeTrackRoutine(movement, duration));
}

engine::Routine Character::ChangeTrackRoutine(int32_t movement, float duration) {
    if (movement == _ignoredMovement) co_return;
    _trackMovement = movement;
    _trackMovementNext = 0;
    const int32_t newTrackIndex = _trackIndexTarget + movement;
    const float distance = std::fabs(static_cast<float>(newTrackIndex) - _trackIndexPosition);
    const float startPosition = _trackIndexPosition;
    const float startX = x;
    const float endX = LaneWidth * static_cast<float>(newTrackIndex);
    const float dir = engine::Mathf::Sign(static_cast<float>(newTrackIndex - _trackIndexTarget));
    const float startRotation = _characterRotation;
    const OnChangeTrackDirection direction =
        movement >= 0 ? OnChangeTrackDirection::Right : OnChangeTrackDirection::Left;
    if (newTrackIndex < 0 || newTrackIndex >= 3) {
        EndLaneChangeAtRoadEdge(newTrackIndex, movement);
        co_return;
    }
    OnChangeTrack.Invoke(direction);
    _trackIndexTarget = newTrackIndex;
    // A tween on game time: every frame t = elapsed / time from 0, and finally exactly 1.
    const float time = distance * duration;
    const float start = engine::Time::time();
    for (float t = time > 0 ? 0.0f : 1.0f;; t = time > 0 ? (engine::Time::time() - start) / time : 1.0f) {
        const bool last = !(t < 1.0f);
        if (last) t = 1.0f;
        _trackIndexPosition = engine::Mathf::Lerp(startPosition, static_cast<float>(newTrackIndex), t);
        x = engine::Mathf::Lerp(startX, endX, t);
        _characterRotation = pMath::Bell(t) * dir * _characterAngle + engine::Mathf::Lerp(startRotation, 0.0f, t);
        SetCharacterModelLocalRotation(engine::Quaternion::AngleAxis(_characterRotation, Vector3::up()));
        if (last) break;
        co_yield {};
    }
    if (movement != _ignoredMovement) _ignoredMovement = 0;
    SetTrackIndexCurrent(newTrackIndex);
    _trackMovement = 0;
    if (_trackMovementNext != 0) StartCoroutine(ChangeTrackRoutine(_trackMovementNext, duration));
}

void Character::EndLaneChangeAtRoadEdge(int32_t newTrackIndex, int32_t movement) {
    SetLastObstacleType(ObstacleType::Sides);
    switch (_stumbleState) {
    case StumbleState::Standard:
        HandleStumble(StumbleType::Side, newTrackIndex < 0 ? StumbleHorizontalHit::Left : StumbleHorizontalHit::Right,
                      StumbleVerticalHit::Middle, "side", false, false);
        break;
    case StumbleState::Safe:
        RequestSafeStumble(StumbleType::Side, movement < 1 ? StumbleHorizontalHit::Right : StumbleHorizontalHit::Left,
                           StumbleVerticalHit::Middle, "setpiece_side");
        break;
    case StumbleState::None:
        break;
    }
}

engine::Quaternion Character::GetCharacterModelLocalRotation() const {
    const engine::Transform* root = _characterRoot.get();
    return root ? root->localRotation() : engine::Quaternion::identity();
}

void Character::SetCharacterModelLocalRotation(engine::Quaternion rotation) {
    if (engine::Transform* root = _characterRoot.get()) root->SetLocalRotation(rotation);
}

bool Character::BoardActiveWith(BoardAbility ability) const {
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    if (!powerups) return false;
    IRunModifier* board = powerups->Get(RunPowerup::Hoverboard);
    return board && board->isActive() && powerups->HoverboardHas(ability);
}

bool Character::IsJumpingHigher() const {
    return _isJumpingHigher || BoardActiveWith(BoardAbility::Jumper);
}

bool Character::IsTeleboard() const {
    return _isTeleboard || BoardActiveWith(BoardAbility::Teleport);
}

bool Character::IsGliderboard() const {
    return _isGliderboard || BoardActiveWith(BoardAbility::Glider);
}

bool Character::IsDoubleJumping() const {
    if (_isDoubleJumping) return true;
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    return powerups && (powerups->DoubleJumpEnabled() || powerups->HoverboardHas(BoardAbility::DoubleJump));
}

bool Character::IsAboveGroundOfCharacterRoute() const {
    const IRunTrack* track = RunTrack::instance();
    std::optional<Vector3> inRoute = track ? track->PositionInCharacterRoute(_transformPosition) : std::nullopt;
    return (inRoute ? inRoute->y : _transformPosition.y) > _HEIGHT_CONSIDERED_IS_ABOVE_ROUTES_GROUND;
}

void Character::SetPreviousFixedUpdateTransformPosition(Vector3 value) {
    if (value != _previousFixedUpdateTransformPosition)
        _previousPreviousFixedUpdateTransformPosition = _previousFixedUpdateTransformPosition;
    _previousFixedUpdateTransformPosition = value;
}

engine::Bounds Character::Bounds() const {
    if (const engine::CapsuleCollider* trigger = CharacterTrigger.get()) return trigger->bounds();
    if (const engine::CharacterController* controller = CharacterController()) return controller->bounds();
    return engine::Bounds(_transformPosition, Vector3::zero());
}

Game* Character::RunController() const {
    return _game.get();
}

bool Character::InGame() const {
    const Game* game = RunController();
    return game && game->IsInGame.Value();
}
