#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/References.h"

#include <cstdint>
#include <vector>

// Shows the objects of a list one after another, like the frames of a flip-book:
// enabling the player starts a playback (after a delay during which the first frame
// already shows), each frame stays for the pass duration divided by the frame
// count, and the pass loops or ends with every frame hidden and the player's own
// object switched off. A held frame (LoopFrame) stops the stepping until released.
class EffectPlayer : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> _effectList;
    float _delay = 0.0f;
    float _duration = 0.0f;
    float _maxDuration = 0.0f;
    bool _doLoop = false;
    bool _doRandomizeStartingIndex = false;

    // A frame to hold, or -1 to step normally.
    void SetLoopFrame(int32_t frame) { _loopFrame = frame; }
    // The pass duration of the current playback.
    float Duration() const { return _selectedDuration; }
    void Toggle(engine::GameObject* target, bool active);
    // The frame shown, -1 before the first.
    int32_t currentIndex() const { return _currentIndex; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(EffectPlayer, _effectList);

private:
    int32_t Count() const { return static_cast<int32_t>(_effectList.size()); }
    void ResetPlayback();
    void ShowFrame(int32_t index);
    void Advance();

    int32_t _loopFrame = -1;
    float _currentDelay = 0.0f;
    int32_t _currentIndex = -1;
    float _currentWait = 0.0f;
    int32_t _startingIndex = 0;
    float _selectedDuration = 0.0f;
};
