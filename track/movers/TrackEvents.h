#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "track/movers/Activities.h"

#include <vector>

class CharacterPassTrigger;
class RouteChunk;
class TrackObject;

// Traffic in a chunk: when its chunk comes into play it may launch an activity.
class TrackEvent : public engine::Behaviour {
public:
    Event<> Launching;
    Event<> Stopped;

    TrackEvent() = default;
    // An engine copy takes what was authored; its state and subscriptions are its own.
    TrackEvent(const TrackEvent& other) : engine::Behaviour(other), _probability(other._probability) {}

    bool Launched() const { return _launched; }
    // The pooled template it launches, if any: a pool holds one for each event.
    virtual engine::GameObject* ActivityPrefab() const { return nullptr; }
    // Launches with the event's probability, unless already launched.
    void EvaluateAndLaunch();
    void EvaluateAndLaunch(float draw);

    void Start() override { Initialize(); }

    float _probability = 1;

protected:
    virtual void Initialize();
    virtual void Launch() = 0;
    virtual void TrackObject_OnActivate() { EvaluateAndLaunch(); }
    virtual void TrackObject_OnDeactivate();

    engine::Ref<TrackObject> _trackObject;
    bool _launched = false;
    bool _initializedEvent = false;
    Connection m_activate;
    Connection m_deactivate;
};

// A track event that also launches when the runner passes its trigger.
class CharacterTriggeredTrackEvent : public TrackEvent {
public:
    CharacterPassTrigger* Trigger() const { return _trigger.get(); }
    engine::Ref<CharacterPassTrigger> _trigger;

    ENGINE_REFERENCES(CharacterTriggeredTrackEvent, _trigger);

protected:
    void Initialize() override;

private:
    engine::Subscription m_triggered;
};

// Launches a car when the runner passes the trigger, if its spawn area is clear and
// the draw passes the spawn curve over the run speed.
class MovingCarTrackEvent : public CharacterTriggeredTrackEvent, public IMoveObjectActivityInitializer {
public:
    engine::Transform* Transform() const override { return transform(); }
    float Speed() override;
    RouteChunk* GetRouteChunk() const override { return _spawning._routeChunk.get(); }
    // The run speed, normalized over the ramp, at which the curve is read.
    static float NormalizedRunSpeed();
    bool PassesSpawnTest(float draw) const;
    size_t CollidersInSpawnArea() const { return _spawning._collidersInSpawnArea.size(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    engine::GameObject* ActivityPrefab() const override { return _activityPrefab.get(); }

    engine::Ref<engine::GameObject> _activityPrefab;
    float _speed = 200;
    bool _randomize = false;
    float _speedMax = 400;
    engine::AnimationCurve spawnProbability;

protected:
    void Launch() override;
    void TrackObject_OnActivate() override;

private:
    // What is in its spawn area and the chunk it launches in; a copy starts with neither.
    struct Spawning {
        std::vector<engine::Ref<engine::Collider>> _collidersInSpawnArea;
        engine::Ref<RouteChunk> _routeChunk;
    };
    engine::FreshInCopies<Spawning> _spawning;
};

// Launches a straight-moving object when its chunk comes into play.
class MovingObjectTrackEvent : public TrackEvent, public IMoveObjectActivityInitializer {
public:
    engine::Transform* Transform() const override { return transform(); }
    float Speed() override;
    RouteChunk* GetRouteChunk() const override { return _launching._routeChunk.get(); }
    engine::GameObject* ActivityPrefab() const override { return _activityPrefab.get(); }

    engine::Ref<engine::GameObject> _activityPrefab;
    float _speed = 200;
    bool _randomize = false;
    float _speedMax = 400;

protected:
    void Launch() override;

private:
    // The chunk it launches in; a copy starts in none.
    struct Launching {
        engine::Ref<RouteChunk> _routeChunk;
    };
    engine::FreshInCopies<Launching> _launching;
};
