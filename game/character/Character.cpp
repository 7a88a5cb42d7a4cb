/*
 * Carries out the runner's setup, reset, revive and repositioning, and answers what its parts ask
 * about model, shadow and bounds. Awake finds the physics controller that much of the rest relies
 * on, and Reset then puts the parts and the position back to a starting state in a set order.
 * Presentation, track and floating-origin instances are checked for null, so a call without them
 * falls back or does nothing. A move made here is followed by CachePositions, because other code
 * reads the cached copies.
 */
#include "game/character/Character.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunTrack.h"

using engine::Vector3;

// The scene is searched while no reference is held; Awake normally fills it first.
Character* Character::Instance() {
    if (!s_instance) s_instance = engine::Ref<Character>(engine::FindObjectOfType<Character>());
    return s_instance.get();
}

RunnerViewRef IRunnerView::Scene() {
    Character* runner = Character::Instance();
    return {runner, runner};
}

bool Character::ControllerGrounded() const {
    const engine::CharacterController* controller = _characterController.get();
    return controller && controller->isGrounded();
}

void Character::Awake() {
    s_instance = engine::Ref<Character>(this);
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->AddOffsetTransform(transform());
    _characterController = engine::Ref<engine::CharacterController>(GetComponent<engine::CharacterController>());
    // center.y - height / 2 is the capsule's lower end in local units: a centre at 2 with height 4
    // gives 0, which leaves the base offset plus the skin width.
    if (engine::CharacterController* controller = _characterController.get())
        _offsetFromFloorY =
            BaseColliderOffsetY + controller->skinWidth + controller->center.y - controller->height / 2.0f;
    // The new value is ignored, so leaving the ground ends a lip flight just as landing does.
    m_groundedChanged = IsGrounded.OnChange.Subscribe([this](const bool&) { _isInLipFlight = false; });
}

void Character::OnDestroy() {
    if (IFloatingOrigin* origin = FloatingOrigin::instance()) origin->RemoveOffsetTransform(transform());
}

// Squeezed, both capsules are 4 high: the controller spans local y 0 to 4 and the trigger 2 to 6.
// The other branch writes back the stored shape, which must therefore have been taken from
// unsqueezed colliders.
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

void Character::SqueezeColliders(bool squeezed) {
    if (squeezed)
        _squeezeCollider.Add(this);
    else
        _squeezeCollider.Remove(this);
}

void Character::Reset() {
    LastDeathCause = DeathCause::None;
    ClearLastObstacleType();
    SetIsVisibleShadow(true);
    ResetCharacterModelLocalRotation();
    _collisions.Reset();
    _lanes.Reset();
    _squeezeCollider.Clear();
    // Dropped from above so that the controller settles on the ground.
    SetGamePosition(Vector3{x - LaneWidth, 0, 0} + Vector3::up() * 5.0f);
    if (engine::CharacterController* controller = CharacterController()) controller->Move(Vector3::down() * 5.0f);
    // SetGamePosition cached the raised position, so the cache is refreshed after the move down.
    CachePositions();
    _vertical.Reset();
    LastGroundedY = 0;
    _isInLipFlight = false;
    // The contacts' own Reset leaves the orvane list alone, so it is emptied here.
    _collisions.ForceLeaveOrvane();
}

void Character::InitForRun() {
    StartStumble(false);
}

// Death cause and last obstacle are cleared before OnRevive, so its listeners no longer see them;
// a running stumble ends after they have run.
void Character::Revive() {
    LastDeathCause = DeathCause::None;
    ClearLastObstacleType();
    if (IRunPresentation* presentation = RunPresentation::instance()) presentation->ResetTeleportFx();
    OnRevive.Invoke();
    if (IsStumbling()) StopStumble();
    _vertical.Revive();
}

void Character::RecreateCharacterModel() {
    IRunPresentation* presentation = RunPresentation::instance();
    if (!presentation) return;
    presentation->RecreateCharacterModel();
    // The old root belonged to the replaced model, so it is fetched again.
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

engine::Quaternion Character::GetCharacterModelLocalRotation() const {
    const engine::Transform* root = _characterRoot.get();
    return root ? root->localRotation() : engine::Quaternion::identity();
}

void Character::SetCharacterModelLocalRotation(engine::Quaternion rotation) {
    if (engine::Transform* root = _characterRoot.get()) root->SetLocalRotation(rotation);
}

Vector3 Character::ModelPosition() const {
    const engine::Transform* root = _characterRoot.get();
    return root ? root->position() : transform()->position();
}

bool Character::IsAboveGroundOfCharacterRoute() const {
    const IRunTrack* track = RunTrack::instance();
    std::optional<Vector3> inRoute = track ? track->PositionInCharacterRoute(_transformPosition) : std::nullopt;
    return (inRoute ? inRoute->y : _transformPosition.y) > _HEIGHT_CONSIDERED_IS_ABOVE_ROUTES_GROUND;
}

// An unchanged value does not shift the history: samples at z 10, 12, 12 leave 12 and 10, not 12
// twice.
void Character::SetPreviousFixedUpdateTransformPosition(Vector3 value) {
    if (value != _previousFixedUpdateTransformPosition)
        _previousPreviousFixedUpdateTransformPosition = _previousFixedUpdateTransformPosition;
    _previousFixedUpdateTransformPosition = value;
}

engine::Bounds Character::Bounds() const {
    // The trigger is preferred, then the controller; with neither, a box of zero size at the
    // cached position is returned.
    if (const engine::CapsuleCollider* trigger = CharacterTrigger.get()) return trigger->bounds();
    if (const engine::CharacterController* controller = CharacterController()) return controller->bounds();
    return engine::Bounds(_transformPosition, Vector3::zero());
}
