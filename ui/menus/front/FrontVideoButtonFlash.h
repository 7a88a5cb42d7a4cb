#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"

// The main menu's quick video button after its slide: once a session, while a video
// for keys is on offer, it flashes and pulses (real time); else, and after the flash,
// it plays its own animation. Its routine runs on the owner, so a hidden menu stops
// it. Owned and called by the front screen. Main thread only.
class QuickVideoButtonHelper;

class FrontVideoButtonFlash {
public:
    // The button is the front screen's template value.
    FrontVideoButtonFlash(engine::Behaviour& owner, const engine::Ref<engine::GameObject>& button)
        : _owner(owner), _button(button) {}
    FrontVideoButtonFlash(const FrontVideoButtonFlash&) = delete;
    FrontVideoButtonFlash& operator=(const FrontVideoButtonFlash&) = delete;

    // The slide has ended.
    void FlashIfNecessary();
    // The button back at rest, its flash off.
    void Reset();
    QuickVideoButtonHelper* Helper() const;

    bool isFlashing() const { return _videoButtonIsFlashing; }
    bool hasFlashed() const { return _hasFlashedVideoButtonInSessionOnce; }

private:
    engine::Routine FlashScale();

    engine::Behaviour& _owner;
    const engine::Ref<engine::GameObject>& _button;
    bool _hasFlashedVideoButtonInSessionOnce = false;
    bool _videoButtonIsFlashing = false;
};
