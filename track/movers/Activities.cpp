/*
 * Moves pooled objects along the track and hands them back when they stop. Prepare places an
 * object through PlaceAt, Run turns stepping on, and Update then calls Execute every frame.
 * Execute follows the chunk first, which may stop the object, and only then moves it. Cars also
 * turn and keep a braking state that trigger contacts start and end. Stop clears the run state and
 * chunk before the object goes back.
 */
#include "track/movers/Activities.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/CollisionNotifier.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/pools/Stowage.h"
#include "game/hooks/FloatingOrigin.h"
#include "track/chunks/RouteChunk.h"
#include "track/movers/Turns.h"
#include "track/placeholders/PlaceholderLifecycle.h"

#include <algorithm>

using VARNOK::Components::Utilities::Stowage;

void Activity::Initialize() {
    _run._initialized = true;
}

// Set-up happens once, whichever of Run, Start or PlaceAt comes first, because each checks the
// same flag. The call is virtual, so a car gets its full set-up here.
void Activity::Run() {
    if (!_run._initialized) Initialize();
    _run._running = true;
}

void Activity::Start() {
    if (!_run._initialized) Initialize();
}

void Activity::Update() {
    if (_run._running) Execute();
}

RouteChunk* Activity::CurrentChunk() const {
    return _run._routeChunk.get();
}

void Activity::SetChunk(RouteChunk* chunk) {
    // Drops the old subscription first, so a chunk the object has already left can no longer stop
    // it.
    m_chunkDeactivate = Connection{};
    _run._routeChunk = engine::Ref<RouteChunk>(chunk);
    if (chunk)
        m_chunkDeactivate = chunk->OnDeactivate.Subscribe([this] {
            if (_run._running) Stop();
        });
}

float Activity::PlaceAt(IMoveObjectActivityInitializer& initializer) {
    // Must come before the placing ends: MovingCarActivity::Prepare uses _turnableBehaviour as
    // soon as this method returns.
    if (!_run._initialized) Initialize();
    transform()->SetParent(initializer.Transform(), false);
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalRotation(engine::Quaternion());
    const float speed = initializer.Speed();
    SetChunk(initializer.GetRouteChunk());
    return speed;
}

void Activity::FollowChunk() {
    RouteChunk* chunk = _run._routeChunk.get();
    if (!chunk) return;
    // Chunk borders are given in game positions, so the world position is converted before it is
    // compared with them.
    const float g = FloatingOrigin::GetGamePosition(transform()->position()).z;
    RouteChunk* neighbour = nullptr;
    if (g < chunk->GamePositionStartZ())
        neighbour = chunk->Previous.get();
    else if (chunk->GamePositionEnd().z < g)
        neighbour = chunk->Next.get();
    // Reached both inside the chunk and past the end of a chunk with no neighbour; in either case
    // the object stays under its present chunk.
    if (!neighbour) return;
    if (!neighbour->IsBuilt()) {
        Stop();
        return;
    }
    transform()->SetParent(neighbour->transform(), true);
    SetChunk(neighbour);
}

void Activity::ReturnToPool() {
    // An object without pool data was not spawned from the pool; it is left in place, merely
    // stopped.
    if (Stowage::GetInstanceData(transform())) Stowage::Despawn(transform());
}

// ---- cars

void MovingCarActivity::Initialize() {
    Activity::Initialize();
    Acceleration = 1;
    _collider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    if (auto* trigger = _brakingTrigger.get()) {
        m_brakeEnter = trigger->TriggerEnter.Subscribe([this](engine::Collider& other) { BrakingTriggerEnter(other); });
        m_brakeExit = trigger->TriggerExit.Subscribe([this](engine::Collider& other) { BrakingTriggerExit(other); });
    }
    // Reuses a LerpedTurn already on the object and adds one only when there is none, so the car
    // does not gain a second.
    _turnableBehaviour = GetComponent<LerpedTurn>();
    if (!_turnableBehaviour) _turnableBehaviour = gameObject()->AddComponent<LerpedTurn>();
    _turnableBehaviour->Init(*this);
}

ENGINE_REMAP_REFERENCES(MovingCarActivity, Activity)

void MovingCarActivity::Prepare(IMoveObjectActivityInitializer& initializer) {
    _desiredSpeed = _speed = PlaceAt(initializer);
    _run._running = false;
    _braking = false;
    _turnableBehaviour->Reset();
    if (PlaceholderLifecycle* model = _carPlaceholderLifecycle.get()) model->Spawn();
}

void MovingCarActivity::Execute() {
    FollowChunk();
    // FollowChunk may have stopped the car and returned it to the pool; moving it after that would
    // shift an object no longer in use.
    if (!_run._running) return;
    _turnableBehaviour->Turn();
    if (_braking) Brake();
    // Acceleration is a plain factor on the distance, not a rate of change: speed 20, a frame of
    // 0.02 s and a factor of 1 give 0.4 units along forward.
    transform()->SetPosition(transform()->position() +
                             transform()->forward() * (_speed * engine::Time::deltaTime() * Acceleration));
}

void MovingCarActivity::OnTriggerEnter(engine::Collider& other) {
    // _turnableBehaviour is null until Initialize has run, and a contact before that is ignored.
    if (_turnableBehaviour && other.CompareTag("TrackEventTrigger")) _turnableBehaviour->StartTurning(other);
}

engine::Vector3 MovingCarActivity::GapStart() const {
    const engine::BoxCollider* box = _collider.get();
    const engine::Vector3 size = box ? box->size : engine::Vector3{};
    const float centerZ = box ? box->center.z : 0.0f;
    // For a box 4 long and 2 wide this adds 3 units along forward: half the length plus half the
    // width.
    return transform()->position() + engine::Vector3{0, 0, centerZ} +
           transform()->forward() * (0.5f * (size.z + size.x));
}

engine::Vector3 MovingCarActivity::GapEnd() const {
    const MovingCarActivity* ahead = _carAhead.get();
    // With no car ahead both ends coincide, so the gap measures 0.
    if (!ahead) return GapStart();
    const engine::BoxCollider* box = _collider.get();
    const float depth = box ? box->size.z : 0.0f;
    // An oncoming car shows its front, so the offset follows its forward; a car going the same way
    // shows its back, so the offset is reversed.
    return ahead->transform()->position() +
           ahead->transform()->forward() * ((_carAheadMoveOpposite ? 1.0f : -1.0f) * depth * 0.5f);
}

void MovingCarActivity::BrakingTriggerEnter(engine::Collider& other) {
    MovingCarActivity* ahead = other.gameObject()->GetComponentInParent<MovingCarActivity>(true);
    if (!ahead || ahead == this) return;
    _carAhead = engine::Ref<MovingCarActivity>(ahead);
    _carAheadMoveOpposite = engine::Vector3::Dot(transform()->forward(), ahead->transform()->forward()) < 0;
    _braking = true;
    // Measured only after _carAhead and _carAheadMoveOpposite are set, since GapEnd reads both.
    // This distance and the speed below are the fixed start that Brake scales from.
    _brakeStartDistance = engine::Vector3::Distance(GapStart(), GapEnd());
    _brakeStartSpeed = _speed;
}

void MovingCarActivity::BrakingTriggerExit(engine::Collider& other) {
    // Contacts that belong to a MovingCarDirectionChange do not end the braking.
    if (other.gameObject()->GetComponentInParent<MovingCarDirectionChange>(true)) return;
    MovingCarActivity* ahead = other.gameObject()->GetComponentInParent<MovingCarActivity>(true);
    if (ahead && ahead != this) _braking = false;
}

void MovingCarActivity::Brake() {
    const MovingCarActivity* ahead = _carAhead.get();
    if (!ahead) {
        _braking = false;
        return;
    }
    if (!ahead->Running()) _braking = false;
    const float d = engine::Vector3::Distance(GapStart(), GapEnd());
    // A trigger that fired with the gap already closed has no distance to brake over:
    // any gap since counts as the whole of it (0 / 0 would make the speed NaN).
    const float f = _brakeStartDistance > 0 ? std::clamp(d / _brakeStartDistance, 0.0f, 1.0f) : (d > 0 ? 1.0f : 0.0f);
    // Blends from the starting speed to that of the car ahead as the gap closes. Braking from 30
    // behind a car at 10, with 20 units at the start, a gap of 10 gives f = 0.5 and a speed of 20.
    _speed = ahead->Speed() + (_brakeStartSpeed - ahead->Speed()) * f;
    // A speed below 1 counts as standing still; braking ends too, so the next frame does not work
    // out a speed again.
    if (_speed < 1) {
        _speed = 0;
        _braking = false;
        return;
    }
    if (d < 1 || _speed - ahead->Speed() < 1) _speed = ahead->Speed();
}

void MovingCarActivity::Stop() {
    if (!_run._initialized) {
        SDebug::LogError("Stop called on uninitialized MovingCarActivity");
        return;
    }
    _run._running = false;
    _braking = false;
    _carAhead.reset();
    if (_turnableBehaviour) _turnableBehaviour->Reset();
    if (auto* trigger = _brakingTrigger.get()) {
        // Contacts noted before the stop are dropped, so they do not carry over into the object's
        // next use.
        trigger->CollisionsEnterThisFrame.clear();
        trigger->CollisionsExitThisFrame.clear();
    }
    SetChunk(nullptr);
    if (PlaceholderLifecycle* model = _carPlaceholderLifecycle.get()) model->DespawnInstances();
    // Comes last, because the pool may hand the object out again and its state must be reset by
    // then.
    ReturnToPool();
}

// ---- plain moving objects

ENGINE_REMAP_REFERENCES(MovingObjectActivity, Activity)

void MovingObjectActivity::Prepare(IMoveObjectActivityInitializer& initializer) {
    _moving._speed = _moving._desiredSpeed = PlaceAt(initializer);
    if (PlaceholderLifecycle* model = _movingObject.get()) model->Spawn();
}

void MovingObjectActivity::Execute() {
    FollowChunk();
    if (!_run._running) return;
    // Moves along the parent's z, not the object's own forward. The parent is the initializer's
    // transform until FollowChunk puts the object under a chunk.
    transform()->SetLocalPosition(transform()->localPosition() +
                                  engine::Vector3{0, 0, _moving._speed * engine::Time::deltaTime()});
}

void MovingObjectActivity::Stop() {
    if (!_run._initialized) {
        SDebug::LogError("Stop called on uninitialized MovingObjectActivity");
        return;
    }
    _run._running = false;
    SetChunk(nullptr);
    if (PlaceholderLifecycle* model = _movingObject.get()) model->DespawnInstances();
    ReturnToPool();
}
