#pragma once
#include "engine/math/Vector3.h"
#include "game/curves/SmoothDampFloat.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <memory>

// How the follow camera treats a preset after all per-frame work.
enum class CameraDataMode : int32_t {
    CameraUpdateEnabled_IgnoreMe = 0,
    CameraUpdateEnabled_UseMyCameraData = 1,
    CameraUpdateEnabled_DoNotUseMyCameraData = 2,
    CameraUpdateDisabled = 3,
};
BOOST_DESCRIBE_ENUM(CameraDataMode, CameraUpdateEnabled_IgnoreMe, CameraUpdateEnabled_UseMyCameraData,
                    CameraUpdateEnabled_DoNotUseMyCameraData, CameraUpdateDisabled)

// A preset of the follow camera: where it sits and aims relative to the runner,
// how fast each axis follows, its field of view and the length of the height and
// pitch blend after it is applied. The running preset is authored with the scene;
// one made in code takes the defaults below. The camera and the states share a
// preset (std::shared_ptr); its field-of-view smoother is shared the same way, as
// the camera may make it its own.
class CameraData {
public:
    static constexpr ::CameraDataMode CAMERA_MODE_DEFAULT = ::CameraDataMode::CameraUpdateEnabled_IgnoreMe;
    static constexpr float FIELD_OF_VIEW_DEFAULT = 40.0f;
    static constexpr float FIELD_OF_VIEW_SMOOTH_TIME_DEFAULT = 0.2f;
    static constexpr engine::Vector3 CAMERA_TARGET_OFFSET_DEFAULT{0, 20, 0};
    static constexpr engine::Vector3 CAMERA_TARGET_OFFSET_SMOOTH_TIME_DEFAULT{0.05f, 0.1f, 0};
    static constexpr engine::Vector3 CAMERA_POSITION_OFFSET_DEFAULT{0, 33, -33};
    static constexpr engine::Vector3 CAMERA_POSITION_OFFSET_SMOOTH_TIME_DEFAULT{0, 0, 0};
    static constexpr float TRANSFORM_TWEEN_DURATION = 0.5f;

    ::CameraDataMode CameraDataMode() const { return _cameraDataMode; }
    void SetCameraDataMode(::CameraDataMode mode) { _cameraDataMode = mode; }
    bool UseLastGroundedY() const { return _useLastGroundedY; }
    bool DontMoveInY() const { return _dontMoveInY; }
    const std::shared_ptr<SmoothDampFloat>& FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(std::shared_ptr<SmoothDampFloat> fieldOfView) { _fieldOfView = std::move(fieldOfView); }
    engine::Vector3 CameraTargetOffset() const { return _cameraTargetOffset; }
    engine::Vector3 CameraTargetOffsetSmoothTime() const { return _cameraTargetOffsetSmoothTime; }
    engine::Vector3 CameraPositionOffset() const { return _cameraPositionOffset; }
    void SetCameraPositionOffset(engine::Vector3 offset) { _cameraPositionOffset = offset; }
    engine::Vector3 CameraPositionOffsetSmoothTime() const { return _cameraPositionOffsetSmoothTime; }
    float TransformTweenDuration() const { return _transformTweenDuration; }

    // ---- scene values
    ::CameraDataMode _cameraDataMode = CAMERA_MODE_DEFAULT;
    bool _useLastGroundedY = false;
    bool _dontMoveInY = false;
    std::shared_ptr<SmoothDampFloat> _fieldOfView =
        std::make_shared<SmoothDampFloat>(FIELD_OF_VIEW_DEFAULT, FIELD_OF_VIEW_SMOOTH_TIME_DEFAULT);
    engine::Vector3 _cameraTargetOffset = CAMERA_TARGET_OFFSET_DEFAULT;
    engine::Vector3 _cameraTargetOffsetSmoothTime = CAMERA_TARGET_OFFSET_SMOOTH_TIME_DEFAULT;
    engine::Vector3 _cameraPositionOffset = CAMERA_POSITION_OFFSET_DEFAULT;
    engine::Vector3 _cameraPositionOffsetSmoothTime = CAMERA_POSITION_OFFSET_SMOOTH_TIME_DEFAULT;
    float _transformTweenDuration = TRANSFORM_TWEEN_DURATION;
};
