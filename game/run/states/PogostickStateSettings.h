#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/curves/ScriptableSingleton.h"
#include "game/records/PickupType.h"
#include "progression/records/UpgradeType.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

// The tuning of the pogostick jump (resource "PogostickStateSettings"; the member
// initializers are the built-in defaults). Progress through the jump runs from 0
// at take-off to 1 at the landing distance.
class PogostickStateSettings : public ScriptableSingleton<PogostickStateSettings> {
public:
    static constexpr std::string_view kTypeName = "PogostickStateSettings";

    // A candidate for the landing pickup, weighted by its catalogue entry's spawn
    // probability.
    struct PickupWeight {
        ::UpgradeType UpgradeType = ::UpgradeType::_notset;
        ::PickupType PickupType = ::PickupType::Key;
        BOOST_DESCRIBE_CLASS(PickupWeight, (), (UpgradeType, PickupType), (), ())
    };

    // Height = JumpCurve(progress) x this.
    float JumpHeight() const { return _jumpHeight; }
    // Forward length of the jump.
    float JumpDistance() const { return _jumpDistance; }
    float CharacterChangeTrackLength() const { return _characterChangeTrackLength; }
    // Height of the hop given when the jump ends.
    float FinalJumpSpeed() const { return _finalJumpSpeed; }
    // Row slots over the jump; rows lie strictly between the start and end slots.
    int32_t Rows() const { return _rows; }
    int32_t StartRowPosition() const { return _startRowPosition; }
    int32_t EndRowPosition() const { return _endRowPosition; }
    const std::vector<PickupWeight>& PickupList() const { return _pickupList; }
    const engine::AnimationCurve& JumpCurve() const { return _jumpCurve; }
    // Progress to the blend of the camera height.
    const engine::AnimationCurve& CameraCurve() const { return _cameraCurve; }
    // Progress to the blend of the aim point toward the runner.
    const engine::AnimationCurve& CameraAimFollowCurve() const { return _cameraAimFollowCurve; }
    // Progress until which the height blends in from the take-off height.
    float FadeInPosition() const { return _fadeInPosition; }
    // Progress after which hang time is announced.
    float HangtimePosition() const { return _hangtimePosition; }
    float SmoothCameraXDuration() const { return _smoothCameraXDuration; }
    // Aim point relative to the runner.
    engine::Vector3 CameraAimOffset() const { return _cameraAimOffset; }

private:
    float _jumpHeight = 95.0f;
    float _jumpDistance = 800.0f;
    float _characterChangeTrackLength = 60.0f;
    float _finalJumpSpeed = 0.0f;
    int32_t _rows = 5;
    int32_t _startRowPosition = 1;
    int32_t _endRowPosition = 1;
    std::vector<PickupWeight> _pickupList;
    engine::AnimationCurve _jumpCurve;
    engine::AnimationCurve _cameraCurve;
    engine::AnimationCurve _cameraAimFollowCurve;
    float _fadeInPosition = 0.1f;
    float _hangtimePosition = 0.5f;
    float _smoothCameraXDuration = 0.05f;
    engine::Vector3 _cameraAimOffset{0, 0, 0};

    BOOST_DESCRIBE_CLASS(PogostickStateSettings, (), (), (),
                         (_jumpHeight, _jumpDistance, _characterChangeTrackLength, _finalJumpSpeed, _rows,
                          _startRowPosition, _endRowPosition, _pickupList, _jumpCurve, _cameraCurve,
                          _cameraAimFollowCurve, _fadeInPosition, _hangtimePosition, _smoothCameraXDuration,
                          _cameraAimOffset))
};
