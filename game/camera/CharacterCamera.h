#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "foundation/Event.h"
#include "foundation/components/SmoothDampVector3B.h"
#include "game/camera/CameraData.h"
#include "game/curves/Curve.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Character;
class MainCamera;
struct CharacterModifierCollectionChangedEventArgs;
enum class StumbleType : int32_t;
enum class StumbleHorizontalHit : int32_t;
enum class StumbleVerticalHit : int32_t;

enum class CameraSpeedType : int32_t { Normal = 0, HighSpeed1 = 1, HighSpeed2 = 2, CustomSpeed = 3 };
BOOST_DESCRIBE_ENUM(CameraSpeedType, Normal, HighSpeed1, HighSpeed2, CustomSpeed)

// The follow camera of the game scene. After all per-frame work it places the
// camera behind and above the runner and aims it ahead, smoothing aim point and
// position per axis; it follows the runner's height only for super sneakers,
// double jumps, jumper boards and lip flights, dips inside tunnels, blends height
// and pitch for half a second after a preset change and shakes on a stumble. The
// states choose its state: Menu (the menu preset, no placement), DefaultRunning
// (the scene's running preset) or Custom, in which a flight or the pogostick
// writes Position and Target every frame and the camera only applies them. The
// game states, the run controller and the tunnels use the scene's one follow
// camera through Instance(); without one they change no view. Main thread only.
class CharacterCamera : public engine::Behaviour {
public:
    enum class CameraState : int32_t { Menu = 0, DefaultRunning = 1, Custom = 2 };

    static constexpr float DefaultFieldOfView = 68.0f;
    static constexpr float FRONTSCREEN_FOV_LOW_ASPECT_RATIO = 71.0f;
    static constexpr float FRONTSCREEN_FOV_HIGH_ASPECT_RATIO = 80.0f;
    static constexpr float LOW_ASPECT_RATIO = 1.5f;
    static constexpr float HIGH_ASPECT_RATIO = 2.2f;
    static constexpr float _HIGH_SPEED_1_FOV = 5.0f;
    static constexpr float _HIGH_SPEED_1_FOV_SMOOTH_DURATION = 1.0f;
    static constexpr float _HIGH_SPEED_2_FOV = 10.0f;
    static constexpr float _HIGH_SPEED_2_FOV_SMOOTH_DURATION = 1.0f;
    static constexpr float _SMOOTH_DAMP_THRESHHOLD = 0.5f;

    // The scene's camera: found and initialised on first use.
    static CharacterCamera* Instance();
    // One-time set-up; later calls return at once.
    CharacterCamera* Initialize();

    engine::Camera* Camera() { return _camera.get(); }
    ::MainCamera* MainCamera() const;
    // The legacy animation of the camera rig (the follow camera's parent).
    engine::Animation* RigAnimation();
    engine::Vector3 Position() const { return _position; }
    void SetPosition(engine::Vector3 position) { _position = position; }
    engine::Vector3 Target() const { return _target; }
    void SetTarget(engine::Vector3 target) { _target = target; }
    // World units per second along z.
    float Speed() const { return _speed; }
    const std::shared_ptr<::CameraData>& CameraData() const { return _currentCameraData; }
    // Applies the preset.
    void SetCameraData(std::shared_ptr<::CameraData> data);
    ::CameraSpeedType CameraSpeedType() const { return _cameraSpeedType; }
    void SetCameraSpeedType(::CameraSpeedType type);
    engine::Vector3 CameraPositionValue() const { return _cameraPosition.Value(); }
    CameraState CurrentCameraState() const { return _currentCameraState; }
    engine::Vector3 ShakeOffset() const { return _shake; }
    // The smoother of the speed field of view (the preset's own after Normal).
    const std::shared_ptr<SmoothDampFloat>& FieldOfViewSmoother() const { return _fieldOfViewSmoothDampFloat; }

    void SetCameraState(CameraState state);
    // The current preset's position offset (the default one while there is none).
    engine::Vector3 CameraPositionOffset() const;
    // The menu preset at once with that local position and rotation.
    void SetCameraDataForcefully(engine::Vector3 position, engine::Quaternion rotation);
    void SetCameraDataForcefully(std::shared_ptr<::CameraData> data);
    void SetCameraDataForcefully(std::shared_ptr<::CameraData> data, engine::Vector3 cameraLocalPosition,
                                 engine::Quaternion cameraLocalRotation);
    static std::shared_ptr<::CameraData> GetDefaultCameraData();
    static std::shared_ptr<::CameraData> GetDefaultCameraDataForMenu();
    static float GetFOVForAspectRatio(float aspectRatio);

    void Shake();
    void Shake(float intensity);
    void ResetShake() { _shake = engine::Vector3::zero(); }
    // A pulse of the field of view to start x multiplier and back over time seconds.
    void FOVGip(float time, float multiplier);
    void SetFOV(float addedFOV);
    void RevertFOV();

    // The runner entered a tunnel of that length (world units): from its game z over
    // that length the camera dips.
    void EnterCameraModifierCollider(float colliderLength);
    // Ends a tunnel dip (the camera's offset curve is cleared).
    void ExitCameraModifierCollider() { offsetDeltaCurve = nullptr; }
    // The companion's anchor of the revive effect.
    engine::Transform* ReviveEffectTransform();

    void Character_OnStumble(StumbleType stumbleType, StumbleHorizontalHit horizontalHit,
                             StumbleVerticalHit verticalHit, const std::string& colliderName, bool safeStumble);
    void CharacterModifierCollection_OnChanged(const void* sender,
                                               const CharacterModifierCollectionChangedEventArgs& args);
    void DebugLogCameraDetails();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // ---- scene values
    float tunnelDelta = -20.0f;
    std::shared_ptr<::CameraData> _defaultCameraData;
    float _customhighSpeedFOV = 0;
    // The tunnel dip, none when no tunnel is active: the camera's one dip curve, laid
    // anew at each tunnel in the room it keeps, so a run's tunnels take no new storage.
    const Curve* offsetDeltaCurve = nullptr;
    float _cameraModifierY = 0.5f;
    float _cameraModifierX = 0.75f;

private:
    Curve m_tunnelDip;

    void StartBlend();
    void PlaceFromPreset(const ::CameraData& data, const ::Character& character);
    float AimHeight(const ::CameraData& data, const ::Character& character, engine::Vector3 p);
    float TunnelDip(const ::Character& character) const;
    void Blend();
    void UpdateSpeed();
    void RebuildSmoothersAt(engine::Vector3 runnerPosition, const ::CameraData& data);
    bool RidesJumperBoard() const;
    engine::Routine FovWaitRoutine();

    engine::Ref<::MainCamera> _mainCamera;
    engine::Vector3 _position;
    engine::Vector3 _target;
    float _speed = 0;
    float _previousCameraEndYPosition = 0;
    float _previousCameraEndXRotation = 0;
    std::shared_ptr<::CameraData> _currentCameraData;
    ::CameraSpeedType _cameraSpeedType = ::CameraSpeedType::Normal;
    CameraState _currentCameraState = CameraState::Menu;
    float _lastZ = 0;
    engine::Vector3 _shake;
    engine::Vector3 _diff;
    bool _fovGipping = false;
    engine::Ref<engine::Camera> _camera;
    VARNOK::Common::Math::SmoothDampVector3B _cameraTarget{::CameraData::CAMERA_TARGET_OFFSET_DEFAULT,
                                                           ::CameraData::CAMERA_TARGET_OFFSET_SMOOTH_TIME_DEFAULT};
    engine::Vector3 _lastCameraTransformPosition;
    engine::Vector3 _lastCameraTarget;
    VARNOK::Common::Math::SmoothDampVector3B _cameraPosition{::CameraData::CAMERA_POSITION_OFFSET_DEFAULT,
                                                             ::CameraData::CAMERA_POSITION_OFFSET_SMOOTH_TIME_DEFAULT};
    engine::Ref<::Character> _character;
    std::shared_ptr<SmoothDampFloat> _fieldOfViewSmoothDampFloat;
    bool _hasSuperSneakers = false;
    float _cameraModifierColliderStartGamePositionZ = 0;
    float _cameraModifierColliderEndGamePositionZ = 0;
    float _tweenTimeTransform = 0;
    bool _initialized = false;
    float _lastDeltaYFactor = 0;
    engine::RoutineHandle _fovRoutine;

    Connection m_modifiersChanged;
    Connection m_stumble;

    static inline engine::Ref<CharacterCamera> instance;
};
