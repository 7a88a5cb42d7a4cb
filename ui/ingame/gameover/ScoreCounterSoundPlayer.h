#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"

#include <memory>

// The tick of a coin count-up: a short clip 16 times a second, its pitch rising
// by one octave with the count's progress (2 to the power of it), and one last
// tick at pitch 2 when the count-up ends. Nothing plays while sound effects are
// off. The screen that counts calls PlayCoinSound every frame of the count and
// StopScoreSound when it ends or is cut short. Main thread only.

class ScoreCounterSoundPlayer : public engine::Behaviour {
public:
    // ---- template values
    std::shared_ptr<engine::AudioClip> scoreSound;
    float volume = 0.3f;
    float stepDelay = 0.0625f;

    // The count's progress, 0 to 1.
    void PlayCoinSound(float count);
    void StopScoreSound() { _ticking.playScore = false; }
    bool isTicking() const { return _ticking.playScore; }
    engine::AudioSource* scoreSource() const { return _ticking.source.get(); }

    void Awake() override;

private:
    engine::Routine Tick();

    // The count-up under way; a copy takes the template values only.
    struct Ticking {
        float count = 0;
        bool playScore = false;
        engine::Ref<engine::AudioSource> source;
    };
    engine::FreshInCopies<Ticking> _ticking;
};
