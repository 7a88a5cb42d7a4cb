/*
 * Decides when traffic in a chunk starts and hands it to a pooled activity. Initialize subscribes
 * an event to its TrackObject and, for the triggered kinds, to a CharacterPassTrigger; those
 * signals lead to EvaluateAndLaunch, which draws against _probability and calls the virtual
 * Launch. The car event sets further conditions in its Launch: a clear spawn area, a parent
 * RouteChunk and a draw under the spawn curve. _launched keeps EvaluateAndLaunch from launching
 * twice in one activation, and deactivation clears it.
 */
#include "track/movers/TrackEvents.h"

#include "engine/math/Random.h"
#include "foundation/random/pools/Stowage.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "track/CharacterPassTrigger.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"

#include <algorithm>
#include <type_traits>

using VARNOK::Components::Utilities::Stowage;
using VARNOK::Orvane::Game;

namespace {

template <class T>
T* SpawnActivity(engine::GameObject* prefab) {
    engine::Transform* instance = prefab ? Stowage::Spawn(prefab->transform()) : nullptr;
    return instance ? instance->gameObject()->GetComponent<T>() : nullptr;
}

// With randomize set each call draws anew, so two calls to Speed can give different values.
float SpeedOf(float speed, bool randomize, float speedMax) {
    return randomize ? engine::Random::Range(speed, speedMax) : speed;
}

} // namespace

void TrackEvent::Initialize() {
    if (_initializedEvent) return;
    _initializedEvent = true;
    _trackObject = engine::Ref<TrackObject>(GetComponent<TrackObject>());
    if (TrackObject* track = _trackObject.get()) {
        m_activate = track->OnActivate.Subscribe([this] { TrackObject_OnActivate(); });
        m_deactivate = track->OnDeactivate.Subscribe([this] { TrackObject_OnDeactivate(); });
    }
}

void TrackEvent::EvaluateAndLaunch() {
    if (!_launched) EvaluateAndLaunch(engine::Random::value());
}

void TrackEvent::EvaluateAndLaunch(float draw) {
    // A draw equal to the probability still launches: at _probability 0.5, a draw of 0.5 goes on
    // and 0.51 stops.
    if (_launched || _probability < draw) return;
    Launching.Invoke();
    // Set before Launch, so a car refused by its own conditions is not tried again through here
    // until the track object deactivates.
    _launched = true;
    Launch();
}

void TrackEvent::TrackObject_OnDeactivate() {
    _launched = false;
    Stopped.Invoke();
}

static_assert(std::is_copy_constructible_v<MovingCarTrackEvent>, "a car event is copied with its template's values");

// Abstract: its kinds are the copies, and the car's check above says they stay copyable.
ENGINE_REMAP_BASE_REFERENCES(CharacterTriggeredTrackEvent, TrackEvent)

void CharacterTriggeredTrackEvent::Initialize() {
    // Tested before the base call, which sets the flag; tested after it, the trigger would never
    // be subscribed.
    if (_initializedEvent) return;
    TrackEvent::Initialize();
    if (CharacterPassTrigger* trigger = _trigger.get())
        m_triggered = trigger->Triggered.Subscribe([this](const void*) {
            if (!_launched) EvaluateAndLaunch();
        });
}

float MovingCarTrackEvent::Speed() {
    return SpeedOf(_speed, _randomize, _speedMax);
}

float MovingCarTrackEvent::NormalizedRunSpeed() {
    const Game* game = Game::IsInstantiated() ? Game::Instance() : nullptr;
    // A ramp without width gives 0 instead of a division by zero. With min 100, max 300 and a
    // current speed of 150 the result is 0.25.
    if (!game || game->speed.max <= game->speed.min) return 0;
    return (game->CurrentSpeed() - game->speed.min) / (game->speed.max - game->speed.min);
}

bool MovingCarTrackEvent::PassesSpawnTest(float draw) const {
    return draw <= spawnProbability.Evaluate(NormalizedRunSpeed());
}

void MovingCarTrackEvent::OnTriggerEnter(engine::Collider& other) {
    _spawning._collidersInSpawnArea.emplace_back(&other);
}

void MovingCarTrackEvent::OnTriggerExit(engine::Collider& other) {
    _spawning._collidersInSpawnArea.erase(std::remove_if(_spawning._collidersInSpawnArea.begin(),
                                                         _spawning._collidersInSpawnArea.end(),
                                                         [&](const auto& ref) { return !ref || ref.get() == &other; }),
                                          _spawning._collidersInSpawnArea.end());
}

// Replaces the base reaction, so activation by itself draws no _probability. It launches directly
// only when the runner is already beyond the trigger's end.
void MovingCarTrackEvent::TrackObject_OnActivate() {
    _spawning._collidersInSpawnArea.clear();
    const Character* runner = Character::Instance();
    const CharacterPassTrigger* trigger = _trigger.get();
    if (runner && trigger && trigger->EndPosition() < runner->TransformPosition().z && !_launched) Launch();
}

void MovingCarTrackEvent::Launch() {
    _spawning._routeChunk = engine::Ref<RouteChunk>(gameObject()->GetComponentInParent<RouteChunk>(true));
    // A dead reference left in the list would count as an occupied spawn area and hold the car
    // back.
    _spawning._collidersInSpawnArea.erase(std::remove_if(_spawning._collidersInSpawnArea.begin(),
                                                         _spawning._collidersInSpawnArea.end(),
                                                         [](const auto& ref) { return !ref; }),
                                          _spawning._collidersInSpawnArea.end());
    if (!_spawning._collidersInSpawnArea.empty() || !_spawning._routeChunk || !PassesSpawnTest(engine::Random::value()))
        return;
    MovingCarActivity* car = SpawnActivity<MovingCarActivity>(_activityPrefab.get());
    if (!car) return;
    car->Prepare(*this);
    car->Run();
}

float MovingObjectTrackEvent::Speed() {
    return SpeedOf(_speed, _randomize, _speedMax);
}

void MovingObjectTrackEvent::Launch() {
    MovingObjectActivity* activity = SpawnActivity<MovingObjectActivity>(_activityPrefab.get());
    if (!activity) return;
    // Stored before Prepare, which receives this event and can ask it for GetRouteChunk.
    _launching._routeChunk = engine::Ref<RouteChunk>(gameObject()->GetComponentInParent<RouteChunk>(true));
    activity->Prepare(*this);
    activity->Run();
}
