#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"
#include "game/character/CharacterEnums.h"

namespace engine {
class Behaviour;
}
class RunnerViewRef;

// What the chaser reads of the runner: where it is, the ground it last stood on,
// its jump speed and whether it is in the air, the moves it copies and the
// stumble's close-in and fall-back. The runner owns it; it may also sink the
// runner after a train hit and host the stumble's decay.
class IRunnerView {
public:
    // The scene's runner, found on first use; empty without one.
    static RunnerViewRef Scene();

    virtual engine::Vector3 GamePosition() const = 0;
    virtual void SetGamePosition(engine::Vector3 gamePosition) = 0;
    virtual engine::Vector3 TransformPosition() const = 0;
    virtual float GroundedY() const = 0;
    // The take-off speed of the runner's current jump height.
    virtual float JumpVerticalSpeed() const = 0;
    // Whether the physics controller stands on something.
    virtual bool ControllerGrounded() const = 0;
    virtual bool IsJumping() const = 0;
    virtual void SetStumbleHost(engine::Behaviour& host) = 0;

    virtual Event<float, bool>& Jumped() = 0; // jump height, will play sound
    virtual Event<>& Rolled() = 0;
    virtual Event<>& RolledUnderGuard() = 0;
    virtual Event<OnChangeTrackDirection>& ChangedTrack() = 0;
    virtual Event<>& ChaserClosesIn() = 0;
    virtual Event<>& ChaserFallsBack() = 0;

    virtual ~IRunnerView() = default;

protected:
    IRunnerView() = default;
    IRunnerView(const IRunnerView&) = default;
    IRunnerView& operator=(const IRunnerView&) = default;
};

// A runner view that reads empty once the runner's object is destroyed.
class RunnerViewRef {
public:
    RunnerViewRef() = default;
    RunnerViewRef(engine::Object* owner, IRunnerView* view) : m_owner(owner), m_view(owner ? view : nullptr) {}

    IRunnerView* get() const { return m_owner ? m_view : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    engine::Ref<engine::Object> m_owner;
    IRunnerView* m_view = nullptr;
};
