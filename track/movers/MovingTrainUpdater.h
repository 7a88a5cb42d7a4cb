#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <array>
#include <memory>
#include <vector>

class MovingTrain;

// Steps every train in play once per frame and gives the three nearest to the
// camera (within 300 units) a passing-train sound. Main thread only.
class MovingTrainUpdater : public engine::Behaviour {
public:
    // The trains it steps, room made as it is created (the trains of a run fit).
    static constexpr size_t kTrainsRoom = 20;
    static constexpr int32_t MaxNumberOfTrainAudios = 3;
    static constexpr float MaxPlayingDistance = 300.0f;

    // One sound slot, its own object under the updater.
    struct TrainAudioWrapper {
        engine::Ref<engine::AudioSource> source;
        engine::Ref<MovingTrain> train;
        float previousVolume = 1;
        bool muted = false;
    };

    void SetAudioClip(const std::shared_ptr<engine::AudioClip>& clip);
    void AddMovingTrain(MovingTrain& train);
    void RemoveMovingTrain(MovingTrain& train);
    const std::array<TrainAudioWrapper, MaxNumberOfTrainAudios>& AudioSlots() const { return _slots._audioWrappers; }
    // The train that slot sounds for, if any.
    const MovingTrain* SlotTrain(int32_t slot) const { return _slots._audioWrappers[slot].train.get(); }

    void Awake() override;
    void Update() override;

private:
    void Release(TrainAudioWrapper& slot);
    void StartSlot(TrainAudioWrapper& slot, MovingTrain& train);
    void SetMuted(bool muted);
    TrainAudioWrapper* SlotOf(const MovingTrain& train);

    // The trains it follows and the sounds it made in Awake; a copy makes its own.
    struct Slots {
        std::vector<engine::Ref<MovingTrain>> _trains;
        std::array<TrainAudioWrapper, MaxNumberOfTrainAudios> _audioWrappers;
    };
    engine::FreshInCopies<Slots> _slots;
    engine::Subscription m_sfx;
    engine::Subscription m_pause;
};
