#pragma once
#include "engine/math/Vector3.h"
#include "foundation/Event.h"
#include "game/curves/SmoothDampFloat.h"
#include "game/run/states/InGameState.h"
#include "progression/records/ActivePowerup.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FlyingStateSettings;

// The base of the two flights (headstart and jetpack). A flight lifts the runner
// to its flight height, carries it along its lane at the flight speed to a landing
// point fixed when it begins (a multiple of 180, or the end of the sections the
// route builder has queued when that lies further), and hands back to running at
// that point. The first seconds (the fly-ahead) raise the runner smoothly and move
// the camera into the flight view; a flight that starts in a tunnel bursts out of
// its roof. Throughout, the floating origin is locked, the power-ups that pause in
// flight are paused, the runner does not collide and only lane changes count. The
// speed is raised when the landing point would otherwise be more than 4 s beyond
// the power-up's duration. A flight also lands when the runner reaches the landing
// point however its duration came out. Main thread only.
namespace VARNOK::Orvane::StateSystem::States {

class FlyingState : public InGameState {
public:
    static constexpr float MaxJetpackFlightDurationIncreaseSeconds = 4.0f;
    // Lane coordinates per block of track; landing points are whole pairs of blocks.
    static constexpr float LandingBlockLength = 180.0f;

    explicit FlyingState(int32_t id);

    void Enter(VARNOK::Common::StateSystem::State* fromState) override;
    void Leave(VARNOK::Common::StateSystem::State* toState) override;
    void OnUpdate() override;
    void HandleSwipe(VARNOK::Orvane::Inputs::SwipeDir swipeDir) override;

    virtual ::UpgradeType UpgradeType() const = 0;
    virtual void UpdateFlying(float remainingRatio);
    virtual float GetFlyHeight() const;
    virtual float GetFlyingSpeed() const = 0;

    // Handlers run at every flight start, never removed.
    void RegisterStartHandler(std::function<void()> handler) { _startHandlers.push_back(std::move(handler)); }
    // The landing game z; 0 outside a flight.
    int32_t TargetGamePositionZ() const { return _targetGamePositionZ; }
    const FlyingStateSettings& Settings() const { return *_settings; }
    float GetFlyingDuration() const;
    float GetRatioRemainingForFlyAhead() const;
    float GetRatioRemainingForFlying() const;
    float GetTotalRemainingRatio() const;
    // The landing point for a flight that reaches `reach` when the builder's queued
    // sections end at least at `minEnd`.
    static int32_t LandingPoint(float reach, float minEnd);
    // The flight speed, raised so that the flight lasts at most 4 s beyond duration.
    static float CappedSpeed(float speed, float distance, float duration);

    Event<> OnStart;
    Event<> OnStop;
    Event<> OnFlyAheadStart;
    Event<float> OnFlyAheadUpdate;

protected:
    void NotifyOnStart();
    void NotifyOnStop() { OnStop.Invoke(); }
    void UpdateFlyAhead(float ratio);
    // Queues the jetpack-end section at the landing z on the runner route's builder.
    void EnqueueJetpackEndSection();
    void PlaceFlightCamera(engine::Vector3 runnerWorld, float height);

    const FlyingStateSettings* _settings;
    // The statistics' timer record of the flight, held while it lasts.
    std::shared_ptr<ActivePowerup> _powerup;
    std::vector<std::function<void()>> _startHandlers;
    float _flyAheadDistance = 0;
    float _speedPositionAdjustment = 0;
    float _startGamePositionZ = 0;
    int32_t _targetGamePositionZ = 0;
    float _startY = 0;
    engine::Vector3 _startCameraOffset;
    float _startCameraAimOffset = 0;
    SmoothDampFloat _smoothCameraX{0, 0};
    engine::Vector3 _cameraPositionStart;
    engine::Vector3 _cameraTargetStart;
    bool _hasExploded = false;
};

} // namespace VARNOK::Orvane::StateSystem::States
