/*
 * Sets up trains, lists those in play and places their models relative to the runner. Initialize
 * finds the model, collider and track object, whose activate and deactivate events then add the
 * train to the static list and the shared updater or take it out of both. The updater calls
 * UpdateMovingTrain, which ties the model to the runner's distance until ActivateAutoPilot lets it
 * drive on by game speed.
 */
#include "track/movers/MovingTrain.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/GameObject.h"
#include "foundation/logging/SDebug.h"
#include "game/run/Game.h"
#include "track/TrackObject.h"
#include "track/movers/MovingTrainUpdater.h"

#include <algorithm>

using VARNOK::Orvane::Game;

namespace {

// Both made with the program, not at their first use: the first use is a run's death,
// and a static made then registers its teardown from inside that frame (an allocation).
// The shared updater is a handle, so a destroyed scene leaves none behind.
engine::Ref<MovingTrainUpdater> g_sharedUpdater;
std::vector<engine::Ref<MovingTrain>> g_activeTrains;

engine::Ref<MovingTrainUpdater>& SharedUpdater() {
    return g_sharedUpdater;
}

} // namespace

std::vector<engine::Ref<MovingTrain>>& MovingTrain::ActiveTrains() {
    return g_activeTrains;
}

MovingTrainUpdater* MovingTrain::Updater() {
    return SharedUpdater().get();
}

void MovingTrain::Initialize() {
    // Without a Game this returns before _initalized is set, so a later SetSpeed can still
    // complete the set-up.
    if (_running._initalized || !Game::IsInstantiated()) return;
    // The first train to get here makes the updater, and its trianPassClip becomes the clip the
    // updater's sources play.
    if (!SharedUpdater()) {
        auto* updater = engine::GameObject::Create("MovingTrainUpdater")->AddComponent<MovingTrainUpdater>();
        updater->SetAudioClip(trianPassClip);
        SharedUpdater() = engine::Ref<MovingTrainUpdater>(updater);
        ActiveTrains().reserve(MovingTrainUpdater::kTrainsRoom);
    }
    if (transform()->childCount() > 0) {
        // The model has to be the first child; the other children are not looked at.
        _running._train = engine::Ref<engine::Transform>(transform()->GetChild(0));
        _running._train->SetLocalPosition({0, kHiddenY, 0});
    }
    _running._trainCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    // The original size is kept because ResizeCollider divides it anew each time; dividing the
    // current size would shrink the box further with every change of speed.
    if (engine::BoxCollider* box = _running._trainCollider.get()) _running._trainColliderInitialSize = box->size;
    _running._active = false;
    _running._trackObject = engine::Ref<TrackObject>(GetComponent<TrackObject>());
    if (TrackObject* track = _running._trackObject.get()) {
        m_activate = track->OnActivate.Subscribe([this] { OnActivated(); });
        m_deactivate = track->OnDeactivate.Subscribe([this] { OnDeactivated(); });
    }
    _running._initalized = true;
    // Applies a speed set before set-up, when there was no collider to resize.
    ResizeCollider();
}

void MovingTrain::SetSpeed(float value) {
    if (value == _speed) return;
    _speed = value;
    // Also before the run starts: the track shown in the menu is laid with its trains.
    if (!engine::Application::isPlaying()) return;
    Initialize();
    ResizeCollider();
}

// The collider stays at the anchor while the model moves, so its length is scaled instead. A part
// L behind the model's origin meets the runner L / (speed + 1) past the anchor: at speed 1, a part
// 60 back is met at 30. With a trainCount of 3 the centre is then 91 / 2 = 45.5. The speed must
// stay above -1, or the scale is zero or negative.
void MovingTrain::ResizeCollider() {
    engine::BoxCollider* box = _running._trainCollider.get();
    if (!box) return;
    const float scale = _speed + 1;
    box->size = {_running._trainColliderInitialSize.x, _running._trainColliderInitialSize.y,
                 _running._trainColliderInitialSize.z / scale};
    box->center = {0, kColliderCenterY, (trainCount * 30 + 1) / scale};
}

void MovingTrain::PlaceModel(float runnerZ) {
    // With the anchor at z 500, the runner at 400 and speed 1, the model stands at local z 100; it
    // reaches 0 as the runner reaches the anchor and goes negative after that.
    if (engine::Transform* model = _running._train.get())
        model->SetLocalPosition({0, 0, (transform()->position().z - runnerZ) * _speed});
}

void MovingTrain::OnActivated() {
    // ActivateAutoPilot may have switched the collider off during an earlier use of this train.
    if (engine::BoxCollider* box = _running._trainCollider.get()) box->SetEnabled(true);
    auto& trains = ActiveTrains();
    if (std::none_of(trains.begin(), trains.end(), [this](const auto& ref) { return ref.get() == this; }))
        trains.emplace_back(this);
    if (MovingTrainUpdater* updater = Updater()) updater->AddMovingTrain(*this);
    _running._active = true;
    _running._autoPilot = false;
    const engine::CharacterController* controller = Game::Charactercontroller();
    // Places the model at once instead of leaving it at its hidden or parked height until the next
    // update. Without a controller the train's own z gives an offset of 0.
    PlaceModel(controller ? controller->transform()->position().z : transform()->position().z);
}

void MovingTrain::OnDeactivated() {
    auto& trains = ActiveTrains();
    // Handles whose train no longer exists are swept out in the same pass.
    trains.erase(
        std::remove_if(trains.begin(), trains.end(), [this](const auto& ref) { return !ref || ref.get() == this; }),
        trains.end());
    if (MovingTrainUpdater* updater = Updater()) updater->RemoveMovingTrain(*this);
    _running._active = false;
    if (engine::Transform* model = _running._train.get()) model->SetLocalPosition({0, kParkedY, 0});
}

void MovingTrain::OnDestroy() {
    // A train destroyed while in play would otherwise stay listed and keep its sound slot.
    if (_running._active) OnDeactivated();
}

engine::Vector3 MovingTrain::GetTrainModelPosition() const {
    const engine::Transform* model = _running._train.get();
    return model ? model->position() : transform()->position();
}

void MovingTrain::UpdateMovingTrain(float gameSpeed, float characterPositionZ, float cameraPositionZ) {
    // Measured from the anchor, not the model, and set in both modes because the updater ranks
    // trains by it.
    _running._distanceToCameraZ = std::abs(transform()->position().z - cameraPositionZ);
    if (!_running._autoPilot) {
        PlaceModel(characterPositionZ);
        return;
    }
    if (engine::Transform* model = _running._train.get()) {
        engine::Vector3 at = model->position();
        // The same rate that PlaceModel gives while the runner advances at gameSpeed: 100 at speed
        // 1 over 0.02 s moves the model 2 units toward lower z.
        at.z -= gameSpeed * _speed * engine::Time::deltaTime();
        model->SetPosition(at);
    }
}

void MovingTrain::ActivateAutoPilot() {
    const engine::CharacterController* controller = Game::Charactercontroller();
    // Indexed over the live list: nothing in the loop adds or removes a train, and a copy would
    // allocate every frame a train is running.
    const std::vector<engine::Ref<MovingTrain>>& trains = ActiveTrains();
    for (std::size_t i = 0; i < trains.size(); ++i) {
        MovingTrain* train = trains[i].get();
        if (!train) {
            SDebug::LogError("Found NULL train in active trains list");
            continue;
        }
        if (!controller) {
            SDebug::LogError("Reference to character controller NULL");
            continue;
        }
        engine::BoxCollider* box = train->_running._trainCollider.get();
        const float nearEnd = box ? box->bounds().min().z : train->transform()->position().z;
        // The difference is signed, so a train beside or behind the runner qualifies too. With the
        // runner at 500, a near end at 650 switches over and one at 720 does not.
        if (nearEnd - controller->transform()->position().z < autoPilotActivationDistance) {
            if (box) box->SetEnabled(false);
            train->_running._autoPilot = true;
        }
    }
}
