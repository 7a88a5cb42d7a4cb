#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "engine/scene/Transform.h"
#include "foundation/Event.h"

#include <memory>
#include <vector>

class MovingTrainUpdater;
class TrackObject;

// A train that drives toward the runner: while its chunk is in play its model
// stands d x speed beyond its anchor while the runner is d before it, so the two
// meet at the anchor whatever the run speed. When the runner dies the trains just
// ahead drive on by themselves with their colliders off. Main thread only.
class MovingTrain : public engine::Behaviour {
public:
    static constexpr float autoPilotActivationDistance = 200.0f;
    static constexpr float kHiddenY = -200.0f;
    static constexpr float kParkedY = -100.0f;
    static constexpr float kColliderCenterY = 15.2f;

    float Speed() const { return _speed; }
    void SetSpeed(float value);
    bool Active() const { return _running._active; }
    bool AutoPilot() const { return _running._autoPilot; }
    float DistanceToCameraZ() const { return _running._distanceToCameraZ; }
    static int32_t GetActiveTrainCount() { return static_cast<int32_t>(ActiveTrains().size()); }
    engine::Vector3 GetTrainModelPosition() const;
    void UpdateMovingTrain(float gameSpeed, float characterPositionZ, float cameraPositionZ);
    static void ActivateAutoPilot();
    static MovingTrainUpdater* Updater();

    void Awake() override { Initialize(); }
    void OnDestroy() override;

    float trainCount = 3;
    std::shared_ptr<engine::AudioClip> trianPassClip;

private:
    void Initialize();
    void ResizeCollider();
    void OnActivated();
    void OnDeactivated();
    void PlaceModel(float runnerZ);
    static std::vector<engine::Ref<MovingTrain>>& ActiveTrains();

    float _speed = 1;
    // Its model, collider and track object as found, and where it runs; a copy finds its own.
    struct Running {
        engine::Ref<engine::Transform> _train;
        engine::Ref<engine::BoxCollider> _trainCollider;
        engine::Vector3 _trainColliderInitialSize;
        engine::Ref<TrackObject> _trackObject;
        bool _active = false;
        bool _autoPilot = false;
        bool _initalized = false;
        float _distanceToCameraZ = 0;
    };
    engine::FreshInCopies<Running> _running;
    engine::Subscription m_activate;
    engine::Subscription m_deactivate;
};
