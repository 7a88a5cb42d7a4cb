#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"

namespace VARNOK::Common::Components {
class CollisionNotifier;
}
class ITurnable;
class PlaceholderLifecycle;
class RouteChunk;

// What prepares a moving activity: where it starts, how fast, in which chunk.
class IMoveObjectActivityInitializer {
public:
    virtual ~IMoveObjectActivityInitializer() = default;
    virtual engine::Transform* Transform() const = 0;
    virtual float Speed() = 0;
    virtual RouteChunk* GetRouteChunk() const = 0;
};

// A pooled object that moves by itself along the track every frame while running,
// moving under the next chunk as it crosses a chunk border; it stops (and goes back
// to the pool) when its chunk leaves play or the next chunk is not built yet.
class Activity : public engine::Behaviour {
public:
    bool Running() const { return _run._running; }
    void Run();
    virtual void Initialize();
    virtual void Prepare(IMoveObjectActivityInitializer& initializer) = 0;
    virtual void Stop() = 0;
    RouteChunk* CurrentChunk() const;

    void Start() override;
    void Update() override;

protected:
    virtual void Execute() = 0;
    // Moves under a neighbour chunk once past this one's start or end.
    void FollowChunk();
    void SetChunk(RouteChunk* chunk);
    // Initialised if need be, at the initializer's place and in its chunk; the speed it gives.
    float PlaceAt(IMoveObjectActivityInitializer& initializer);
    void ReturnToPool();

    // Whether it was set up and runs, and its chunk; a copy starts uninitialised, stopped and in no chunk.
    struct Progress {
        bool _initialized = false;
        bool _running = false;
        engine::Ref<RouteChunk> _routeChunk;
    };
    engine::FreshInCopies<Progress> _run;
    engine::Subscription m_chunkDeactivate;
};

// A car: follows turn markers and brakes behind the car ahead.
class MovingCarActivity : public Activity {
public:
    MovingCarActivity() = default;
    MovingCarActivity(const MovingCarActivity& other)
        : Activity(other), _carPlaceholderLifecycle(other._carPlaceholderLifecycle),
          _brakingTrigger(other._brakingTrigger) {}

    float Speed() const { return _speed; }
    float Acceleration = 1;
    bool Braking() const { return _braking; }
    MovingCarActivity* CarAhead() const { return _carAhead.get(); }

    void Initialize() override;
    void Prepare(IMoveObjectActivityInitializer& initializer) override;
    void Stop() override;
    void OnTriggerEnter(engine::Collider& other) override;
    // The braking volume's contacts.
    void BrakingTriggerEnter(engine::Collider& other);
    void BrakingTriggerExit(engine::Collider& other);
    void Brake();

    engine::Ref<PlaceholderLifecycle> _carPlaceholderLifecycle;
    engine::Ref<VARNOK::Common::Components::CollisionNotifier> _brakingTrigger;

    ENGINE_REFERENCES(MovingCarActivity, _carPlaceholderLifecycle, _brakingTrigger);

protected:
    void Execute() override;

private:
    engine::Vector3 GapStart() const;
    engine::Vector3 GapEnd() const;

    ITurnable* _turnableBehaviour = nullptr;
    float _speed = 0;
    float _desiredSpeed = 0;
    float _brakeStartSpeed = 0;
    float _brakeStartDistance = 0;
    bool _braking = false;
    bool _carAheadMoveOpposite = false;
    engine::Ref<MovingCarActivity> _carAhead;
    engine::Ref<engine::BoxCollider> _collider;
    Connection m_brakeEnter;
    Connection m_brakeExit;
};

// An object that slides straight ahead in its chunk's axes.
class MovingObjectActivity : public Activity {
public:
    float Speed() const { return _moving._speed; }
    void Prepare(IMoveObjectActivityInitializer& initializer) override;
    void Stop() override;

    engine::Ref<PlaceholderLifecycle> _movingObject;

    ENGINE_REFERENCES(MovingObjectActivity, _movingObject);

protected:
    void Execute() override;

private:
    // Its speed and the speed it eases to; a copy starts still.
    struct Moving {
        float _speed = 0;
        float _desiredSpeed = 0;
    };
    engine::FreshInCopies<Moving> _moving;
};
