/*
 * Moves the trains in play and lends a fixed set of looping sound sources to those nearest the
 * camera. Awake makes the sources and ties them to the sound setting and the pause. Update first
 * moves the trains, which stores their camera distances, then sorts by those distances and
 * reassigns the slots by rank. Last, it moves the sources in use to their train models.
 */
#include "track/movers/MovingTrainUpdater.h"

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/utilities/containers/StableInsertionSort.h"
#include "game/camera/CharacterCamera.h"
#include "game/camera/MainCamera.h"
#include "game/character/Character.h"
#include "game/run/Game.h"
#include "storage/save/facades/Settings.h"
#include "track/movers/MovingTrain.h"

#include <algorithm>

using VARNOK::Orvane::Game;

void MovingTrainUpdater::Awake() {
    _slots._trains.reserve(kTrainsRoom);
    for (TrainAudioWrapper& slot : _slots._audioWrappers) {
        // Each source needs an object of its own, because Update puts each one at a different
        // train.
        engine::GameObject* go = engine::GameObject::Create("PassingTrainAudio");
        go->transform()->SetParent(transform(), false);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
        source->SetSpatialBlend(1);
        source->SetMinDistance(20);
        source->SetMaxDistance(50);
        source->SetPlayOnAwake(false);
        source->Stop();
        slot.source = engine::Ref<engine::AudioSource>(source);
    }
    m_sfx = Info::Settings::onSfxSettingChanged.Subscribe([this] { SetMuted(!Info::Settings::optionSfx()); });
    // The subscription reports only later changes, so the present setting is applied once here.
    SetMuted(!Info::Settings::optionSfx());
    if (Game* game = Game::IsInstantiated() ? Game::Instance() : nullptr)
        m_pause = game->OnPauseChange.Subscribe([this](bool paused) {
            for (TrainAudioWrapper& slot : _slots._audioWrappers) {
                engine::AudioSource* source = slot.source.get();
                if (!source) continue;
                if (paused && source->isPlaying()) source->Pause();
                // On resume only slots that hold a train play; the free ones stay silent.
                if (!paused && slot.train) source->Play();
            }
        });
}

void MovingTrainUpdater::SetAudioClip(const std::shared_ptr<engine::AudioClip>& clip) {
    // Reaches only sources that Awake has already made; a slot without one is passed over.
    for (TrainAudioWrapper& slot : _slots._audioWrappers)
        if (engine::AudioSource* source = slot.source.get()) source->SetClip(clip);
}

void MovingTrainUpdater::AddMovingTrain(MovingTrain& train) {
    // A train listed twice would be moved twice a frame and take up two places in the ranking.
    if (std::none_of(_slots._trains.begin(), _slots._trains.end(),
                     [&](const auto& ref) { return ref.get() == &train; }))
        _slots._trains.emplace_back(&train);
}

void MovingTrainUpdater::RemoveMovingTrain(MovingTrain& train) {
    _slots._trains.erase(std::remove_if(_slots._trains.begin(), _slots._trains.end(),
                                        [&](const auto& ref) { return !ref || ref.get() == &train; }),
                         _slots._trains.end());
    // Update looks only at listed trains, so a slot still held by a removed one would not be freed
    // there.
    if (TrainAudioWrapper* slot = SlotOf(train)) Release(*slot);
}

MovingTrainUpdater::TrainAudioWrapper* MovingTrainUpdater::SlotOf(const MovingTrain& train) {
    for (TrainAudioWrapper& slot : _slots._audioWrappers)
        if (slot.train.get() == &train) return &slot;
    return nullptr;
}

void MovingTrainUpdater::Release(TrainAudioWrapper& slot) {
    if (engine::AudioSource* source = slot.source.get()) source->Stop();
    slot.train.reset();
}

void MovingTrainUpdater::StartSlot(TrainAudioWrapper& slot, MovingTrain& train) {
    // A train that already has this slot keeps its sound running, with no new pitch or volume.
    if (slot.train.get() == &train) return;
    slot.train = engine::Ref<MovingTrain>(&train);
    engine::AudioSource* source = slot.source.get();
    if (!source) return;
    source->SetPitch(engine::Random::Range(0.8f, 1.1f));
    const float volume = engine::Random::Range(0.1f, 0.6f);
    // While muted, the new volume is only stored; SetMuted applies it when sound comes back on.
    if (slot.muted)
        slot.previousVolume = volume;
    else
        source->SetVolume(volume);
    source->SetTimeSamples(engine::Random::Range(0, source->timeSamples() + 1));
    source->Play();
}

void MovingTrainUpdater::SetMuted(bool muted) {
    for (TrainAudioWrapper& slot : _slots._audioWrappers) {
        engine::AudioSource* source = slot.source.get();
        // Skipping a slot already in the wanted state matters: muting it twice would save 0 as the
        // volume to restore.
        if (!source || slot.muted == muted) continue;
        slot.muted = muted;
        if (muted) {
            slot.previousVolume = source->volume();
            source->SetVolume(0);
        } else {
            source->SetVolume(slot.previousVolume);
        }
    }
}

void MovingTrainUpdater::Update() {
    const CharacterCamera* camera = CharacterCamera::Instance();
    const ::MainCamera* main = camera ? camera->MainCamera() : nullptr;
    const Character* runner = Character::Instance();
    // Without a camera or a runner there is nothing to measure from, so trains and slots stay as
    // they are.
    if (!main || !runner) return;
    // Has to come before the sort and the slot loop, which both dereference the handles unchecked.
    _slots._trains.erase(
        std::remove_if(_slots._trains.begin(), _slots._trains.end(), [](const auto& ref) { return !ref; }),
        _slots._trains.end());
    const Game* game = Game::IsInstantiated() ? Game::Instance() : nullptr;
    const float speed = game ? game->CurrentSpeed() : 0.0f;
    const float runnerZ = runner->TransformPosition().z;
    const float cameraZ = main->transform()->position().z;
    for (auto it = _slots._trains.rbegin(); it != _slots._trains.rend(); ++it)
        if (MovingTrain* train = it->get()) train->UpdateMovingTrain(speed, runnerZ, cameraZ);
    // Uses the distances UpdateMovingTrain has just stored. Being stable, it keeps trains at equal
    // distance in order, so they do not swap ranks and sounds from frame to frame.
    StableInsertionSort(_slots._trains.begin(), _slots._trains.end(),
                        [](const auto& a, const auto& b) { return a->DistanceToCameraZ() < b->DistanceToCameraZ(); });
    // Farthest first, so slots are freed before the nearest claim them.
    for (size_t i = _slots._trains.size(); i-- > 0;) {
        MovingTrain& train = *_slots._trains[i];
        // Both rank and distance count: of trains at 40, 120, 280 and 290 the first three sound
        // and the fourth does not, while a second train at 310 is silent despite its rank.
        const bool audible = i < MaxNumberOfTrainAudios && train.DistanceToCameraZ() < MaxPlayingDistance;
        TrainAudioWrapper* held = SlotOf(train);
        if (held && !audible) Release(*held);
        if (!held && audible) {
            // A free slot is there to find: the silent trains all rank behind the audible ones and
            // have let go by now, and at most three trains are audible.
            for (TrainAudioWrapper& slot : _slots._audioWrappers)
                if (!slot.train) {
                    StartSlot(slot, train);
                    break;
                }
        }
    }
    // Runs after the slots are settled, so a newly started source moves to its train in the same
    // frame. It follows the model, not the anchor.
    for (TrainAudioWrapper& slot : _slots._audioWrappers)
        if (MovingTrain* train = slot.train.get())
            if (engine::AudioSource* source = slot.source.get())
                source->transform()->SetPosition(train->GetTrainModelPosition());
}
