/*
 * Carries a coin from activation through an optional pull to its exit. The coin and its track
 * object can each start or end the run and pass it on to the other; the flag arguments and the
 * active check keep that from looping. The manager's update steps the pulls, and a finished pull
 * calls Pickup, which pays before it deactivates. Deactivate is the common exit: it ends both
 * pulls and tells the manager and the curve. Initialize has to come first, because it finds the
 * components and makes the subscriptions that turn a finished pull into a pickup.
 */
#include "track/coins/Coin.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "game/character/Character.h"
#include "game/hooks/FloatingOrigin.h"
#include "game/hooks/RunPresentation.h"
#include "game/hooks/RunStats.h"
#include "game/run/Game.h"
#include "track/TrackObject.h"
#include "track/coins/CoinCurve.h"
#include "track/coins/CoinManager.h"
#include "track/coins/CoinRenderer.h"

#include <algorithm>

ENGINE_REMAP_REFERENCES(Coin, engine::Behaviour)

namespace {

CoinManager* Manager() {
    return CoinManager::IsInstantiated() ? CoinManager::Instance() : nullptr;
}

} // namespace

// Read again at each step, so the end point moves with the mesh. Without a mesh it falls back to
// the runner, and without a runner to where the pull began; the offset applies in all three cases.
engine::Vector3 Coin::CoinMagnetMovement::Target() const {
    IRunPresentation* presentation = RunPresentation::instance();
    engine::Transform* mesh = nullptr;
    if (presentation) mesh = _usedForSuperSneakers ? presentation->SuperSneakerMesh() : presentation->CoinMagnetMesh();
    const Character* runner = Character::Instance();
    engine::Vector3 target = mesh ? mesh->position() : runner ? runner->transform()->position() : _startPosition;
    return target + engine::Vector3{0, kPullEndOffsetY, 0};
}

// Fixes the duration once, from the distance to the runner at the start. The pull speed grows with
// the game speed: at twice the minimum speed, a pull speed of 100 over 50 units takes 50 / 200 =
// 0.25 seconds.
void Coin::CoinMagnetMovement::Activate(engine::Transform& coin, float pullSpeed) {
    _startPosition = coin.position();
    _startTime = engine::Time::time();
    const Character* runner = Character::Instance();
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    const engine::Vector3 runnerAt = runner ? runner->transform()->position() : _startPosition;
    const float ratio = game && game->speed.min > 0 ? game->CurrentSpeed() / game->speed.min : 1.0f;
    const float speed = ratio * pullSpeed;
    _duration = speed > 0 ? (_startPosition - runnerAt).magnitude() / speed : 0.0f;
    _active = true;
}

void Coin::CoinMagnetMovement::Update(engine::Transform& coin) {
    if (!_active) return;
    // Squaring this fraction makes the pull start slowly: halfway through its time the coin has
    // covered a quarter of the way. A duration of zero counts as finished, so the coin arrives in
    // its first update.
    const float f = _duration > 0 ? (engine::Time::time() - _startTime) / _duration : 1.0f;
    coin.SetPosition(engine::Vector3::Lerp(_startPosition, Target(), std::min(1.0f, f * f)));
    if (f >= 1.0f) {
        // Cleared before the event, so the handlers already see this pull as ended.
        _active = false;
        OnComplete.Invoke();
    }
}

void Coin::Initialize() {
    // Awake, the manager's clone preparation and SpawnCoin can all call this for one coin; the
    // check keeps it to one count and one set of subscriptions.
    if (_run._isInitialized) return;
    _run._isInitialized = true;
    if (CoinManager* manager = Manager()) {
        manager->NotifyCoinMade();
        // Kept so that OnDestroy gives the count back to the manager that took it, and a coin that
        // was not counted gives nothing back.
        _run._countedBy = engine::Ref<CoinManager>(manager);
    }
    if (!_trackObject) _trackObject = engine::Ref<TrackObject>(GetComponent<TrackObject>());
    if (!_coinRenderer) _coinRenderer = engine::Ref<CoinRenderer>(GetComponent<CoinRenderer>());
    if (!_collider) _collider = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
    if (TrackObject* track = _trackObject.get()) {
        // Passing true keeps the coin from calling back into the track object that raised the
        // event.
        m_activate = track->OnActivate.Subscribe([this] { Activate(true); });
        m_deactivate = track->OnDeactivate.Subscribe([this] { Deactivate(true); });
    }
    // StartPull switched the collider off, so both handlers switch it on again once the coin has
    // left. Only the magnet's pull adds to the statistic.
    m_magnetDone = _run._coinMagnetMovement.OnComplete.Subscribe([this] {
        Pickup();
        if (engine::Collider* collider = _collider.get()) collider->SetEnabled(true);
        if (IRunStats* stats = RunStats::instance()) stats->CoinMagnetCountIncrement();
    });
    m_sneakersDone = _run._superSneakerMagnetMovement.OnComplete.Subscribe([this] {
        Pickup();
        if (engine::Collider* collider = _collider.get()) collider->SetEnabled(true);
    });
}

void Coin::Activate(bool trackObjectActivated) {
    if (_run._active) return;
    // Set before the track object is told, so a call coming back through its event stops at the
    // check above.
    _run._active = true;
    // Back on its spot before the track object wakes the spin, which takes its
    // phase from where the coin is.
    transform()->SetLocalPosition({0, 0, 0});
    if (!trackObjectActivated)
        if (TrackObject* track = _trackObject.get()) track->Activate();
    if (engine::Collider* collider = _collider.get()) collider->SetEnabled(true);
    ToggleRenderer(true);
    if (CoinManager* manager = Manager()) manager->NotifyCoinActivated(*this);
}

void Coin::Deactivate(bool trackObjectDeactivated) {
    if (!_run._active) return;
    _run._active = false;
    if (!trackObjectDeactivated)
        if (TrackObject* track = _trackObject.get()) track->Deactivate();
    _run._coinMagnetMovement.Reset();
    _run._superSneakerMagnetMovement.Reset();
    if (CoinManager* manager = Manager()) manager->NotifyCoinDeactivated(*this);
    if (CoinCurve* curve = _run._curve.get()) curve->DeactivateCoin(*this);
    // Dropped after the curve has been told, so a reused coin does not report to its former curve.
    _run._curve.reset();
}

void Coin::SetCurve(CoinCurve* curve) {
    _run._curve = engine::Ref<CoinCurve>(curve);
}

void Coin::OnDestroy() {
    if (CoinManager* manager = _run._countedBy.get()) manager->NotifyCoinGone();
    if (CoinManager* manager = Manager()) manager->NotifyCoinDestroyed(*this);
    if (CoinCurve* curve = _run._curve.get()) curve->DeactivateCoin(*this);
}

// Either pull may finish here and deactivate the coin, hence the active check after each one.
// Leaving is judged in game coordinates, which the floating origin does not share with the
// transform: with the runner at game z 100, a coin at 90 or less leaves.
void Coin::UpdateCoin(float time, float characterZ, float characterGamePositionZ, bool lowPerformanceLevel) {
    _run._coinMagnetMovement.Update(*transform());
    if (!_run._active) return;
    _run._superSneakerMagnetMovement.Update(*transform());
    if (!_run._active) return;
    const float gameZ = FloatingOrigin::GetGamePosition(transform()->position()).z;
    if (gameZ <= characterGamePositionZ - DEACTIVATION_Z_DISTANCE) {
        Deactivate(false);
        return;
    }
    if (CoinRenderer* renderer = _coinRenderer.get())
        renderer->UpdateCoinRenderer(time, characterZ, lowPerformanceLevel);
}

void Coin::Pickup() {
    // A coin that has already left (the runner and a pull reaching it in one frame)
    // neither pays nor sounds again: one coin, one step of the pitch climb.
    if (_run._active) {
        if (CoinManager* manager = Manager()) {
            manager->RewardCoin();
            manager->RaiseOnCoinCollected();
        }
        if (IRunPresentation* presentation = RunPresentation::instance()) presentation->PickedUpCoin(*transform());
    }
    Deactivate(false);
}

void Coin::StartPull(CoinMagnetMovement& movement, float pullSpeed) {
    if (!_run._active) return;
    // Off during the flight, so the end of the pull, not a touch, brings the coin in.
    if (engine::Collider* collider = _collider.get()) collider->SetEnabled(false);
    movement.Activate(*transform(), pullSpeed);
}

void Coin::MoveToMagnet(float pullSpeed) {
    StartPull(_run._coinMagnetMovement, pullSpeed);
}

void Coin::MoveToSuperSneakers(float pullSpeed) {
    StartPull(_run._superSneakerMagnetMovement, pullSpeed);
}

void Coin::ToggleRenderer(bool enabled) {
    if (CoinRenderer* renderer = _coinRenderer.get()) renderer->ToggleRenderers(enabled);
}
