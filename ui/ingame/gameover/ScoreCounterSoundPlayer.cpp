/*
 * Plays a repeating tick from a coroutine that shares its state with the caller through _ticking.
 * PlayCoinSound stores the progress and starts the loop, and clearing playScore lets the loop run
 * out into its closing tick.
 */
#include "ui/ingame/gameover/ScoreCounterSoundPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "storage/save/facades/Settings.h"

#include <cmath>

void ScoreCounterSoundPlayer::Awake() {
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetVolume(volume);
    source->SetClip(scoreSound);
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(0);
    _ticking.source = source;
}

void ScoreCounterSoundPlayer::PlayCoinSound(float count) {
    if (!Info::Settings::optionSfx()) return;
    _ticking.count = count;
    // A running loop reads the new count at its next tick, so calls in every frame start no
    // further loop.
    if (_ticking.playScore) return;
    _ticking.playScore = true;
    StartCoroutine(Tick());
}

engine::Routine ScoreCounterSoundPlayer::Tick() {
    while (_ticking.playScore) {
        if (engine::AudioSource* source = _ticking.source.get()) {
            // Progress 0 gives pitch 1, 0.5 about 1.41, and 1 gives 2.
            source->SetPitch(std::pow(2.0f, _ticking.count));
            source->Play();
        }
        co_yield engine::WaitForSeconds{stepDelay};
    }
    if (engine::AudioSource* source = _ticking.source.get()) {
        source->SetPitch(2.0f);
        source->Play();
    }
}
