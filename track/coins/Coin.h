#pragma once
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"
#include "track/coins/CoinRenderer.h"

class CoinCurve;
class CoinManager;
class TrackObject;

// One coin: a track object that the runner collects by touch, or that a magnet
// pulls in (the pull accelerates, t squared, toward a mesh on the runner that it
// follows every step). Active coins sit in the coin manager's set; a coin 10 units
// behind the runner leaves. Deactivation stops the pulls and returns a pooled coin
// to the pool. Main thread only.
class Coin : public engine::Behaviour {
public:
    static constexpr float DEACTIVATION_Z_DISTANCE = 10.0f;
    // Pulled coins stop this far below the mesh they fly to.
    static constexpr float kPullEndOffsetY = -6.0f;

    // A pull of the coin toward the runner's magnet mesh or sneaker mesh.
    class CoinMagnetMovement {
    public:
        Event<> OnComplete;
        explicit CoinMagnetMovement(bool usedForSuperSneakers) : _usedForSuperSneakers(usedForSuperSneakers) {}
        void Activate(engine::Transform& coin, float pullSpeed);
        void Update(engine::Transform& coin);
        void Reset() { _active = false; }
        bool Active() const { return _active; }
        float Duration() const { return _duration; }

    private:
        engine::Vector3 Target() const;

        bool _usedForSuperSneakers;
        bool _active = false;
        engine::Vector3 _startPosition;
        float _startTime = 0;
        float _duration = 0;
    };

    void Initialize();
    // The flag says the call comes from the coin's own track object.
    void Activate(bool trackObjectActivated);
    void Deactivate(bool trackObjectDeactivated);
    bool IsActive() const { return _run._active; }
    void UpdateCoin(float time, float characterZ, float characterGamePositionZ, bool lowPerformanceLevel);
    // Pays the coin when it is still active; in every case it leaves.
    void Pickup();
    // No pull starts for a coin that is not active.
    void MoveToMagnet(float pullSpeed);
    void MoveToSuperSneakers(float pullSpeed);
    void ToggleRenderer(bool enabled);
    // The curve that placed it; it forgets the coin when the coin leaves.
    void SetCurve(CoinCurve* curve);
    const CoinMagnetMovement& MagnetMovement() const { return _run._coinMagnetMovement; }
    const CoinMagnetMovement& SuperSneakerMovement() const { return _run._superSneakerMagnetMovement; }
    CoinRenderer* Renderer() const { return _coinRenderer.get(); }

    void Awake() override { Initialize(); }
    void OnDestroy() override;

private:
    void StartPull(CoinMagnetMovement& movement, float pullSpeed);

    engine::Ref<TrackObject> _trackObject;
    engine::Ref<CoinRenderer> _coinRenderer;
    engine::Ref<engine::Collider> _collider;
    // A coin's run: where it is and what it counts with; a copy starts fresh.
    struct Run {
        bool _active = false;
        engine::Ref<CoinCurve> _curve;
        CoinMagnetMovement _coinMagnetMovement{false};
        CoinMagnetMovement _superSneakerMagnetMovement{true};
        bool _isInitialized = false;
        // The manager that keeps room for this coin.
        engine::Ref<CoinManager> _countedBy;
    };
    engine::FreshInCopies<Run> _run;
    engine::Subscription m_activate;
    engine::Subscription m_deactivate;
    engine::Subscription m_magnetDone;
    engine::Subscription m_sneakersDone;

protected:
    // Found on its own object unless set before it starts.
    ENGINE_REFERENCES(Coin, _trackObject, _coinRenderer, _collider);
};
