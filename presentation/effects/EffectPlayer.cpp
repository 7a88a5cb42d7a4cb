/*
 * Steps through a list of objects with timers counted down in Update. Awake hides all frames,
 * OnEnable chooses the start and the duration, and each Update then handles the delay, a held
 * frame and the frame's wait in that order.
 */
#include "presentation/effects/EffectPlayer.h"

#include "engine/loop/Time.h"
#include "engine/math/Random.h"

ENGINE_REMAP_REFERENCES(EffectPlayer, engine::Behaviour)

void EffectPlayer::Toggle(engine::GameObject* target, bool active) {
    if (target) target->SetActive(active);
}

void EffectPlayer::Awake() {
    for (auto& frame : _effectList)
        Toggle(frame.get(), false);
}

void EffectPlayer::OnEnable() {
    // An empty list has nothing to show: the player stays inert.
    if (Count() == 0) return;
    _startingIndex = _doRandomizeStartingIndex ? engine::Random::Range(0, Count()) : 0;
    // A random duration is drawn only when _maxDuration exceeds _duration; otherwise _duration is
    // used as it is.
    _selectedDuration = _duration < _maxDuration ? engine::Random::Range(_duration, _maxDuration) : _duration;
    ResetPlayback();
}

void EffectPlayer::ResetPlayback() {
    _currentDelay = _delay;
    ShowFrame(_startingIndex);
    // A pass of 1.2 seconds over 4 frames gives each 0.3 seconds. Callers rule out an empty list
    // before this division.
    _currentWait = _selectedDuration / static_cast<float>(Count());
}

void EffectPlayer::ShowFrame(int32_t index) {
    // The index is -1 before the first playback, so it is checked before use.
    if (_currentIndex >= 0 && _currentIndex < Count())
        Toggle(_effectList[static_cast<size_t>(_currentIndex)].get(), false);
    _currentIndex = index;
    if (index >= 0 && index < Count()) Toggle(_effectList[static_cast<size_t>(index)].get(), true);
}

void EffectPlayer::Update() {
    if (Count() == 0) return;
    const float dt = engine::Time::deltaTime();
    if (_currentDelay > 0.0f) {
        _currentDelay -= dt;
        if (_currentDelay > 0.0f) return;
    }
    if (_loopFrame >= 0) {
        if (_loopFrame != _currentIndex) {
            // With no wait left, the first Update after release advances immediately.
            _currentWait = 0.0f;
            ShowFrame(_loopFrame);
        }
        return;
    }
    if (_currentWait > 0.0f) {
        _currentWait -= dt;
        return;
    }
    Advance();
}

void EffectPlayer::Advance() {
    int32_t next = _currentIndex + 1;
    if (next >= Count()) {
        // A pass that began at index 2 of 4 shows only frames 2 and 3 before ending here.
        if (!_doLoop) {
            if (_currentIndex >= 0 && _currentIndex < Count())
                Toggle(_effectList[static_cast<size_t>(_currentIndex)].get(), false);
            _currentIndex = 0;
            gameObject()->SetActive(false);
            return;
        }
        next = 0;
    }
    ShowFrame(next);
    _currentWait = _selectedDuration / static_cast<float>(Count());
}
