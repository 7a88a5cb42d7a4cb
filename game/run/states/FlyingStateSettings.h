#pragma once
#include "engine/animation/AnimationCurve.h"
#include "game/curves/ScriptableSingleton.h"

#include <boost/describe/class.hpp>

#include <string_view>

// The tuning of both flights (resource "FlyingStateSettings"; the member
// initializers are the built-in defaults).
class FlyingStateSettings : public ScriptableSingleton<FlyingStateSettings> {
public:
    static constexpr std::string_view kTypeName = "FlyingStateSettings";

    // Forward distance a lane change takes; its duration is this over the speed.
    float CharacterChangeTrackLength() const { return _characterChangeTrackLength; }
    // Height of the flight above the route.
    float FlyHeight() const { return _flyHeight; }
    // Seconds of the climb at flight speed.
    float FlyAheadDuration() const { return _flyAheadDuration; }
    // Distance before the landing point, times the normalised speed, that the speed
    // cap and the headstart's landing pickups leave.
    float StopBeforeLandingChunkDistance() const { return _stopBeforeLandingChunkDistance; }
    float SmoothCameraXDuration() const { return _smoothCameraXDuration; }
    float SmoothYDuration() const { return _smoothYDuration; }
    // Height of the aim point above the runner in flight.
    float CameraAimOffsetY() const { return _cameraAimOffsetY; }
    // Blend of the camera from the running to the flight view over the climb (0..1).
    const engine::AnimationCurve& FlyAheadCameraMovement() const { return _flyAheadCameraMovement; }

private:
    float _characterChangeTrackLength = 60.0f;
    float _flyHeight = 95.0f;
    float _flyAheadDuration = 1.5f;
    float _stopBeforeLandingChunkDistance = 50.0f;
    float _smoothCameraXDuration = 0.05f;
    float _smoothYDuration = 0.05f;
    float _cameraAimOffsetY = 15.0f;
    engine::AnimationCurve _flyAheadCameraMovement;

    BOOST_DESCRIBE_CLASS(FlyingStateSettings, (), (), (),
                         (_characterChangeTrackLength, _flyHeight, _flyAheadDuration, _stopBeforeLandingChunkDistance,
                          _smoothCameraXDuration, _smoothYDuration, _cameraAimOffsetY, _flyAheadCameraMovement))
};
