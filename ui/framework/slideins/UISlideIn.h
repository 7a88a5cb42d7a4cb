#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/slideins/SlideIn.h"

#include <functional>

// The base of every banner: the component on the root of a banner template. A
// banner springs down from posOff to posOn (to just below the top inset on a
// screen with cut-outs), stays 3 s, springs back up and, 1 s after that, switches
// itself off and tells the screen controller that the next banner may come. All of
// it runs on real time, so a paused game (time scale 0) does not hold banners.
// Positions are in the overlay layer, whose origin is the top edge of the screen.
//
// The controller keeps one instance per banner class and reuses it for every
// request of its kinds; each SetupSlideIn overwrites what the last one showed.
// Main thread only.

class UISlideIn : public engine::Behaviour {
public:
    static constexpr float kSpringStrength = 10.0f;
    static constexpr float kSlideOutSeconds = 3.0f;
    static constexpr float kReadyForNextSeconds = 1.0f;
    static constexpr float kDidShowSeconds = 0.5f;

    // Optional; its anchors are refreshed before each showing.
    engine::Ref<engine::ui::Widget> _darkBackground;
    engine::Vector3 posOff{0.0f, 65.0f, 0.0f};
    engine::Vector3 posOn{0.0f, -30.0f, 0.0f};

    UISlideIn() = default;
    UISlideIn(const UISlideIn&) = default;

    // Fills the banner from the request and slides it in; the base shows nothing.
    virtual void SetupSlideIn(const SlideIn& slideIn);
    virtual void SlideOut();
    // Off, and the controller's next banner may come.
    virtual void ReadyForNewMessage();

    // The common motion; the callback runs 0.5 s of real time after it starts.
    void SlideIn(std::function<void()> onDidShowCallback);
    // Switched on for two frames and off again, so that its set-up cost is paid
    // before it first shows; a banner that starts showing meanwhile stays on.
    engine::Routine PreloadSlideIn();

    // From SlideIn until it has handed over.
    bool isShowing() const { return _showing; }
    // Where SlideIn springs to on this screen.
    engine::Vector3 OnPosition() const;

    void Awake() override;
    void Update() override;
    ENGINE_REFERENCES(UISlideIn, _darkBackground);

protected:
    // Switches the banner on for its set-up.
    void Activate();

private:
    engine::Routine DidShow();

    bool _triggerSlideOut = false;
    float _slideOutTimer = kSlideOutSeconds;
    bool _triggerReadyForNext = false;
    float _readyForNextTimer = kReadyForNextSeconds;
    bool _showing = false;
    std::function<void()> onDidShowCallback;
    engine::RoutineHandle _didShow;
};
