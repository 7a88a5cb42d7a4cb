/*
 * Places the follow camera once per frame in LateUpdate, from a preset and the runner or from
 * points that other code writes. Choosing a preset notes the current height and pitch; later
 * placements smooth the aim point and position toward the runner and blend away from that noted
 * pose. Both paths share _position and _target: the preset path computes them, the custom path
 * reads them. Tunnels, stumbles and super sneakers leave a curve, a shake offset or a flag for the
 * next preset placement. Initialize has to come first, as it creates the field-of-view smoother
 * that the setters write to.
 */
#include "game/camera/CharacterCamera.h"

#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/logging/SDebug.h"
#include "foundation/utilities/text/Utils.h"
#include "game/camera/MainCamera.h"
#include "game/character/Character.h"
#include "game/curves/pTween.h"
#include "game/powerups/CharacterModifierCollection.h"
#include "game/run/Game.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <cmath>

using engine::Vector3;
using VARNOK::Common::Math::SmoothDampVector3B;
using VARNOK::Orvane::Game;

// A caller may need the camera before its Awake has run, so a camera found by the search is
// initialised here. A failed search stores nothing, and the next call searches again.
CharacterCamera* CharacterCamera::Instance() {
    if (!instance) {
        CharacterCamera* found = engine::FindObjectOfType<CharacterCamera>();
        if (!found) return nullptr;
        instance = engine::Ref<CharacterCamera>(found);
        found->Initialize();
    }
    return instance.get();
}

CharacterCamera* CharacterCamera::Initialize() {
    // Instance() and Awake both lead here; the flag keeps the second call from subscribing twice
    // and from resetting the smoothers.
    if (_initialized) return this;
    m_modifiersChanged = Game::OnCharacterModifierCollectionChanged.Subscribe(
        [this](const void* sender, const CharacterModifierCollectionChangedEventArgs& args) {
            CharacterModifierCollection_OnChanged(sender, args);
        });
    _lastZ = transform()->position().z;
    _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    _mainCamera = engine::Ref<::MainCamera>(GetComponent<::MainCamera>());
    if (!instance) instance = engine::Ref<CharacterCamera>(this);
    _fieldOfViewSmoothDampFloat = std::make_shared<SmoothDampFloat>(::CameraData::FIELD_OF_VIEW_DEFAULT,
                                                                    ::CameraData::FIELD_OF_VIEW_SMOOTH_TIME_DEFAULT);
    _cameraTarget = SmoothDampVector3B(::CameraData::CAMERA_TARGET_OFFSET_DEFAULT,
                                       ::CameraData::CAMERA_TARGET_OFFSET_SMOOTH_TIME_DEFAULT);
    _cameraPosition = SmoothDampVector3B(::CameraData::CAMERA_POSITION_OFFSET_DEFAULT,
                                         ::CameraData::CAMERA_POSITION_OFFSET_SMOOTH_TIME_DEFAULT);
    // The dip curve's room for its three keys, made before the runs.
    for (float t : {0.0f, 0.5f, 1.0f})
        m_tunnelDip.AddKey(t, Vector3::zero());
    m_tunnelDip.Clear();
    _initialized = true;
    return this;
}

void CharacterCamera::Awake() {
    Initialize();
}

void CharacterCamera::Start() {
    const Game* game = Game::Instance();
    // The game's runner comes first; Character::Instance() stands in when there is no Game. With
    // no runner at all the stumble subscription is skipped.
    _character = engine::Ref<::Character>(game ? game->Character() : ::Character::Instance());
    if (::Character* character = _character.get())
        m_stumble = character->OnStumble.Subscribe([this](StumbleType type, StumbleHorizontalHit h,
                                                          StumbleVerticalHit v, const std::string& name,
                                                          bool safe) { Character_OnStumble(type, h, v, name, safe); });
}

void CharacterCamera::OnDestroy() {
    // The destruction of another camera must not clear the shared one.
    if (instance == this) instance.reset();
}

::MainCamera* CharacterCamera::MainCamera() const {
    return _mainCamera.get();
}

engine::Transform* CharacterCamera::ReviveEffectTransform() {
    const ::MainCamera* companion = _mainCamera.get();
    return companion ? companion->ReviveEffectTransform() : nullptr;
}

engine::Animation* CharacterCamera::RigAnimation() {
    engine::Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<engine::Animation>() : nullptr;
}

// Has to run before the transform is moved, because Blend eases from the height and pitch noted
// here. Setting the tween time to 0 also restarts a blend that is still under way.
void CharacterCamera::StartBlend() {
    _previousCameraEndYPosition = transform()->position().y;
    _previousCameraEndXRotation = transform()->eulerAngles().x;
    _tweenTimeTransform = 0;
}

void CharacterCamera::SetCameraData(std::shared_ptr<::CameraData> data) {
    _currentCameraData = std::move(data);
    const ::CameraData* preset = _currentCameraData.get();
    if (preset) {
        // The smoothers are rebuilt from the last aim point and position, not from the preset's
        // offsets, so following goes on from where the camera was.
        _cameraTarget = SmoothDampVector3B(_target, preset->CameraTargetOffsetSmoothTime());
        _cameraPosition = SmoothDampVector3B(_position, preset->CameraPositionOffsetSmoothTime());
        if (const SmoothDampFloat* fov = preset->FieldOfView().get()) {
            // Target and smooth time are copied into the smoother in use; taking over the preset's
            // own smoother object is left to SetCameraSpeedType with Normal.
            _fieldOfViewSmoothDampFloat->SetTarget(fov->Target());
            _fieldOfViewSmoothDampFloat->SetSmoothTime(fov->SmoothTime());
        }
    }
    StartBlend();
}

// Drops the smoothing history and starts at the runner: with the default offsets and a runner at
// (0, 0, 100), the aim point is (0, 20, 100) and the position (0, 33, 67).
void CharacterCamera::RebuildSmoothersAt(Vector3 runnerPosition, const ::CameraData& data) {
    _cameraTarget = SmoothDampVector3B(runnerPosition + data.CameraTargetOffset(), data.CameraTargetOffsetSmoothTime());
    _cameraPosition =
        SmoothDampVector3B(runnerPosition + data.CameraPositionOffset(), data.CameraPositionOffsetSmoothTime());
}

void CharacterCamera::SetCameraState(CameraState state) {
    if (state == CameraState::Menu) {
        SetCameraDataForcefully(GetDefaultCameraDataForMenu());
        _currentCameraState = CameraState::Menu;
        return;
    }
    SetCameraData(_defaultCameraData);
    if (const ::CameraData* preset = _defaultCameraData.get()) {
        // The old state is still needed here, so _currentCameraState is written last. Menu does
        // not place the camera, which leaves _target and _position out of date; leaving Menu
        // therefore rebuilds the smoothers at the runner, while a change between the other states
        // keeps them running.
        if (_currentCameraState != CameraState::Menu) {
            _cameraTarget.SetSmoothTime(preset->CameraTargetOffsetSmoothTime());
            _cameraPosition.SetSmoothTime(preset->CameraPositionOffsetSmoothTime());
        } else if (const ::Character* character = _character ? _character.get() : ::Character::Instance()) {
            RebuildSmoothersAt(character->TransformPosition(), *preset);
        }
    }
    _currentCameraState = state;
}

Vector3 CharacterCamera::CameraPositionOffset() const {
    const ::CameraData* preset = _currentCameraData.get();
    return preset ? preset->CameraPositionOffset() : ::CameraData::CAMERA_POSITION_OFFSET_DEFAULT;
}

void CharacterCamera::SetCameraDataForcefully(Vector3 position, engine::Quaternion rotation) {
    SetCameraDataForcefully(GetDefaultCameraDataForMenu(), position, rotation);
}

void CharacterCamera::SetCameraDataForcefully(std::shared_ptr<::CameraData> data) {
    // The present local pose is passed straight back, so this overload changes preset and field of
    // view without moving the camera.
    const Vector3 localPosition = transform()->localPosition();
    const engine::Quaternion localRotation = transform()->localRotation();
    SetCameraDataForcefully(std::move(data), localPosition, localRotation);
}

void CharacterCamera::SetCameraDataForcefully(std::shared_ptr<::CameraData> data, Vector3 cameraLocalPosition,
                                              engine::Quaternion cameraLocalRotation) {
    // This comes before the pose is written, so that the blend start is the old pose. data is
    // copied, not moved, because it is read again below. A null preset still gets the pose
    // applied, but the field of view and the smoothers stay as they are.
    SetCameraData(data);
    transform()->SetLocalPosition(cameraLocalPosition);
    transform()->SetLocalRotation(cameraLocalRotation);
    if (!data) return;
    if (engine::Camera* camera = _camera.get()) camera->SetFieldOfView(data->FieldOfView()->Target());
    if (!_character) _character = engine::Ref<::Character>(::Character::Instance());
    if (const ::Character* character = _character.get()) RebuildSmoothersAt(character->TransformPosition(), *data);
}

std::shared_ptr<::CameraData> CharacterCamera::GetDefaultCameraData() {
    return std::make_shared<::CameraData>();
}

std::shared_ptr<::CameraData> CharacterCamera::GetDefaultCameraDataForMenu() {
    // Each call makes a new preset with its own smoother, so the changes below reach no other
    // preset. The disabled mode makes LateUpdate leave the camera alone unless the state is
    // Custom.
    std::shared_ptr<::CameraData> data = GetDefaultCameraData();
    data->SetCameraDataMode(CameraDataMode::CameraUpdateDisabled);
    data->FieldOfView()->SetTarget(GetFOVForAspectRatio(Utils::GetAspectRatio()));
    data->FieldOfView()->SetSmoothTime(1.0f);
    return data;
}

float CharacterCamera::GetFOVForAspectRatio(float aspectRatio) {
    // A ratio of 1.85 lies halfway between 1.5 and 2.2, so t is 0.5 and the result 75.5 degrees;
    // wider than 2.2 stays at 80.
    const float t =
        engine::Mathf::Clamp01(std::fabs(aspectRatio - LOW_ASPECT_RATIO) / (HIGH_ASPECT_RATIO - LOW_ASPECT_RATIO));
    return FRONTSCREEN_FOV_LOW_ASPECT_RATIO +
           (FRONTSCREEN_FOV_HIGH_ASPECT_RATIO - FRONTSCREEN_FOV_LOW_ASPECT_RATIO) * t;
}

void CharacterCamera::SetCameraSpeedType(::CameraSpeedType type) {
    // Recorded before the switch, so Normal without a preset logs an error and keeps the smoother,
    // yet the new type stands.
    _cameraSpeedType = type;
    switch (type) {
    case ::CameraSpeedType::Normal:
        if (!_currentCameraData) {
            SDebug::LogError(std::string("We are missing a _cameraData when _cameraSpeedType: ") +
                             boost::describe::enum_to_string(type, "?"));
            return;
        }
        _fieldOfViewSmoothDampFloat = _currentCameraData->FieldOfView();
        break;
    case ::CameraSpeedType::HighSpeed1:
        _fieldOfViewSmoothDampFloat->SetTarget(_HIGH_SPEED_1_FOV);
        _fieldOfViewSmoothDampFloat->SetSmoothTime(_HIGH_SPEED_1_FOV_SMOOTH_DURATION);
        break;
    case ::CameraSpeedType::HighSpeed2:
        _fieldOfViewSmoothDampFloat->SetTarget(_HIGH_SPEED_2_FOV);
        _fieldOfViewSmoothDampFloat->SetSmoothTime(_HIGH_SPEED_2_FOV_SMOOTH_DURATION);
        break;
    case ::CameraSpeedType::CustomSpeed:
        _fieldOfViewSmoothDampFloat->SetTarget(_customhighSpeedFOV);
        _fieldOfViewSmoothDampFloat->SetSmoothTime(1.0f);
        break;
    default:
        VARNOK::Common::Exceptions::SwitchDefaultException::Throw(type);
    }
}

void CharacterCamera::LateUpdate() {
    const ::CameraData* preset = _currentCameraData.get();
    const ::CameraDataMode mode = preset ? preset->CameraDataMode() : ::CameraDataMode::CameraUpdateDisabled;
    // Custom wins over the preset's mode and works without a preset. The written points are
    // applied as they are, with no clamp, blend or shake; the smoothers are fed the same points so
    // that they do not fall behind.
    if (_currentCameraState == CameraState::Custom ||
        mode == ::CameraDataMode::CameraUpdateEnabled_DoNotUseMyCameraData) {
        transform()->SetPosition(_position);
        transform()->LookAt(_target);
        _cameraTarget.SetValue(_target);
        _cameraTarget.Update();
        _cameraPosition.SetTarget(_position);
        _cameraPosition.Update();
        UpdateSpeed();
        return;
    }
    // The two remaining modes, and a missing preset, leave the transform untouched and Speed() at
    // its last value.
    if (mode != ::CameraDataMode::CameraUpdateEnabled_UseMyCameraData) return;
    const ::Character* character = _character.get();
    if (!character) return;
    PlaceFromPreset(*preset, *character);
    UpdateSpeed();
}

float CharacterCamera::TunnelDip(const ::Character& character) const {
    const float z = character.GamePosition().z;
    // Past the tunnel's end the dip is 0 even if the curve has not been cleared yet. The curve is
    // read by distance: entered at z 500 with length 100, a runner at 550 reads the middle key,
    // which is tunnelDelta.
    if (!offsetDeltaCurve || !(z < _cameraModifierColliderEndGamePositionZ)) return 0.0f;
    return offsetDeltaCurve->Evaluate(z - _cameraModifierColliderStartGamePositionZ).y;
}

bool CharacterCamera::RidesJumperBoard() const {
    return CharacterModifierCollection::RidingWith(BoardAbility::Jumper);
}

float CharacterCamera::AimHeight(const ::CameraData& data, const ::Character& character, Vector3 p) {
    // Returning the smoother's own target holds the aim at its last height and leaves
    // _lastDeltaYFactor unchanged.
    if (data.DontMoveInY()) return _cameraTarget.TargetY();
    float factor = 0.0f;
    if (_hasSuperSneakers || character.IsInLipFlight() || RidesJumperBoard() || character.IsDoubleJumping())
        factor = character.IsDoubleJumping() && character.IsJumpingHigher() ? 0.8f : 0.5f;
    // On the ground the factor applies at once; in the air it creeps from last frame's value. In a
    // 0.02 s frame, going from 0 to 0.5 covers 4 percent of the gap and gives 0.02, so a power-up
    // gained in mid-jump does not jerk the view.
    if (!character.IsGrounded.Value())
        factor = engine::Mathf::Lerp(_lastDeltaYFactor, factor, 2.0f * engine::Time::deltaTime());
    const float grounded = character.LastGroundedY;
    // Height above the last ground counts by the factor, a drop below it counts in full. With
    // ground 0, factor 0.5 and offset 20, a runner at 20 gives 0 + 10 + 20 = 30, and one at -10
    // gives -10 + 0 + 20 = 10.
    const float height =
        std::min(p.y, grounded) + factor * std::max(p.y - grounded, 0.0f) + data.CameraTargetOffset().y;
    _lastDeltaYFactor = factor;
    return height;
}

void CharacterCamera::PlaceFromPreset(const ::CameraData& data, const ::Character& character) {
    const float dip = TunnelDip(character);
    const Vector3 p = character.TransformPosition();
    const Vector3 aim = data.CameraTargetOffset();
    const Vector3 offset = data.CameraPositionOffset();
    const float height = AimHeight(data, character, p);

    // The factor scales the whole sideways aim, so a runner at x 20 with no aim offset is aimed at
    // 15 when the factor is 0.75.
    _cameraTarget.SetTarget({(p.x + aim.x) * _cameraModifierX, height, p.z + aim.z});
    _cameraTarget.Update();
    Vector3 aimed = _cameraTarget.Value();
    // However slow the smoothing, the aim stays within 5 units below and 25 above the runner. The
    // limited value goes back into the smoother, so the next frame continues from it.
    aimed.y = engine::Mathf::Clamp(aimed.y, p.y - 5.0f, p.y + 25.0f);
    _cameraTarget.SetValue(aimed);
    // The dip is added outside the smoother, so it cannot build up from frame to frame. With a dip
    // of -20 and a factor of 0.5 the aim point drops by 10.
    _target = aimed + Vector3{0, dip * _cameraModifierY, 0};

    // Without a sideways offset the camera takes the aim point's x, already scaled and smoothed,
    // and so looks straight along z.
    const float x = offset.x != 0.0f ? p.x + offset.x : _target.x;
    _cameraPosition.SetTarget({x, _target.y + offset.y - aim.y, p.z + offset.z});
    _cameraPosition.Update();
    _position = _cameraPosition.Value() + Vector3{0, dip, 0};

    if (character.IsInsideOrvane()) {
        // After the height is capped, the aim point is derived again from the position, which
        // keeps the preset's viewing angle.
        _position.y = std::min(character.OrvaneMaxY, _position.y);
        _target = _position - offset + aim;
    }
    // The order matters: Blend eases the pitch that LookAt has just set, and the shake goes on
    // last, to the transform alone, so it never enters _position or the speed.
    transform()->SetPosition(_position);
    transform()->LookAt(_target);
    Blend();
    transform()->SetPosition(transform()->position() + _shake);
    if (engine::Camera* camera = _camera.get();
        camera && std::fabs(camera->fieldOfView() - _fieldOfViewSmoothDampFloat->Target()) > _SMOOTH_DAMP_THRESHHOLD)
        _fieldOfViewSmoothDampFloat->Update();
}

// The height and pitch ease from where they were when the last preset came in.
void CharacterCamera::Blend() {
    const float duration = _currentCameraData ? _currentCameraData->TransformTweenDuration() : 0.0f;
    // The time is advanced at the end, so the first frame has t = 0 and shows the old height and
    // pitch. A duration of 0 gives t = 1 and skips the blend.
    const float t = duration > 0 ? _tweenTimeTransform / duration : 1.0f;
    if (!(t < 1.0f)) return;
    engine::Transform* t_ = transform();
    const Vector3 placed = t_->position();
    t_->SetPosition({placed.x, engine::Mathf::SmoothStep(_previousCameraEndYPosition, _position.y, t), placed.z});
    const Vector3 euler = t_->eulerAngles();
    t_->SetEulerAngles({engine::Mathf::LerpAngle(_previousCameraEndXRotation, euler.x, t), euler.y, euler.z});
    _tweenTimeTransform += engine::Time::deltaTime();
}

void CharacterCamera::UpdateSpeed() {
    const float speed = (_position.z - _lastZ) / engine::Time::deltaTime();
    // A frame with no elapsed time and no movement gives 0 / 0, which is not a number and counts
    // as standing still.
    _speed = std::isnan(speed) ? 0.0f : speed;
    _lastZ = _position.z;
}

void CharacterCamera::EnterCameraModifierCollider(float colliderLength) {
    const ::Character* character = _character ? _character.get() : ::Character::Instance();
    // Distances are measured from the runner's game z at this moment, so entering another tunnel
    // during a dip starts the curve afresh.
    _cameraModifierColliderStartGamePositionZ = character ? character->GamePosition().z : 0.0f;
    _cameraModifierColliderEndGamePositionZ = _cameraModifierColliderStartGamePositionZ + colliderLength;
    m_tunnelDip.Clear();
    m_tunnelDip.AddKey(0, Vector3::zero(), Vector3{0, -1, 0}, Vector3{0, -1, 0});
    m_tunnelDip.AddKey(colliderLength * 0.5f, Vector3{0, tunnelDelta, 0});
    m_tunnelDip.AddKey(colliderLength, Vector3::zero(), Vector3{0, 0.001f, 0}, Vector3{0, 0.001f, 0});
    offsetDeltaCurve = &m_tunnelDip;
}

void CharacterCamera::Shake() {
    _diff = Vector3::zero();
    StartCoroutine(pTween::To(0.3f, 0.0f, 1.0f, [this](float t) {
        // The random steps add up to a wandering offset while (1 - t) fades it out. At t = 0.5 in
        // a 0.02 s frame the scale is 0.5 x 100 x 0.02 = 1.
        _diff += engine::Random::insideUnitSphere();
        _shake = _diff * (1.0f - t) * 100.0f * engine::Time::deltaTime();
    }));
}

void CharacterCamera::Shake(float intensity) {
    // Sets one offset that does not fade; it stays until the next shake or ResetShake().
    _shake = engine::Random::insideUnitSphere() * intensity * engine::Time::deltaTime();
}

void CharacterCamera::FOVGip(float time, float multiplier) {
    engine::Camera* camera = _camera.get();
    // A pulse during a pulse is ignored; otherwise it would take a half-widened view as its start
    // and return to that.
    if (_fovGipping || !camera) return;
    _fovGipping = true;
    const float start = camera->fieldOfView();
    StartCoroutine(pTween::To(time, [this, start, multiplier](float t) {
        engine::Camera* target = _camera.get();
        if (!target) return;
        const float peak = start * multiplier;
        // From 60 with multiplier 1.2 the peak is 72: t = 0.25 and t = 0.75 both give 66, and t =
        // 1 is back at 60.
        target->SetFieldOfView(t < 0.5f ? engine::Mathf::Lerp(start, peak, 2.0f * t)
                                        : engine::Mathf::Lerp(peak, start, 2.0f * t - 1.0f));
        if (t == 1.0f) _fovGipping = false;
    }));
}

engine::Routine CharacterCamera::FovWaitRoutine() {
    co_yield {};
}

void CharacterCamera::SetFOV(float addedFOV) {
    _customhighSpeedFOV = addedFOV;
    if (_fovRoutine) StopCoroutine(_fovRoutine);
    _fovRoutine = StartCoroutine(FovWaitRoutine());
}

void CharacterCamera::RevertFOV() {
    if (_fovRoutine) StopCoroutine(_fovRoutine);
    _fovRoutine = {};
}

void CharacterCamera::Character_OnStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&,
                                          bool) {
    Shake();
}

void CharacterCamera::CharacterModifierCollection_OnChanged(const void* sender,
                                                            const CharacterModifierCollectionChangedEventArgs& args) {
    (void)sender;
    const CharacterModifierCollection* powerups = CharacterModifierCollection::Current();
    // The null check on the modifier comes before the comparison, so an event without a modifier
    // cannot match an empty super sneakers slot.
    if (!powerups || !args.modifier || args.modifier != powerups->Get(RunPowerup::SuperSneakers)) return;
    using Change = CharacterModifierCollectionChangedEventArgs::ChangeType;
    if (args.changeType == Change::Added)
        _hasSuperSneakers = true;
    else if (args.changeType == Change::Removed)
        _hasSuperSneakers = false;
    else
        return;
    // The flag changes how much of the runner's height the aim follows, so the step is blended
    // like a preset change.
    StartBlend();
}

void CharacterCamera::DebugLogCameraDetails() {
    const Vector3 position = transform()->position();
    if (position == _lastCameraTransformPosition && _target == _lastCameraTarget) return;
    _lastCameraTransformPosition = position;
    _lastCameraTarget = _target;
}
