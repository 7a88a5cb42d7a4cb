#pragma once
#include "engine/input/Input.h"
#include "engine/rendering/Camera.h"
#include "foundation/Event.h"
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "game/run/Game.h"
#include "game/run/InputEventArgs.h"
#include "game/run/Swipe.h"

#include <cstdint>
#include <optional>

// Turns the first finger on the screen into game input: a swipe up, down, left or
// right as soon as the finger has travelled far enough (in world units at depth 2
// in front of the camera, along its dominant axis), a tap when it is lifted without
// a swipe, and a double tap when a tap follows the last one closely. A touch the
// interface took (it went down on a button) is neither. Every input is
// raised as an event; the run controller listens. Touches are handled at most once
// per frame: in the frame's first physics step, or else in its Update while input
// is on and the run is not paused (or is in progress). Nothing is allocated per
// touch. Main thread only.
namespace VARNOK::Orvane::Inputs {

class InputManager : public VARNOK::Components::Utilities::SingletonBehaviour<InputManager> {
public:
    static constexpr float kSwipeDepth = 2.0f;

    Event<const void*, const InputEventArgs&> OnInputEvent;

    bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool value) { _isEnabled = value; }
    // Set while the first finger's touch is one the interface took (engine::Input marks
    // them), and by interface buttons whose press must not count as a game tap.
    bool WasButtonClicked() const { return _wasButtonClicked; }
    void SetWasButtonClicked(bool value) { _wasButtonClicked = value; }
    const InputEventArgs& PreviousInputEventArgs() const { return _previousInputEventArgs; }
    const InputEventArgs& CurrentInputEventArgs() const { return _currentInputEventArgs; }
    const Game::SwipeInfo& swipeInfo() const { return _swipeInfo; }
    void SetSwipeInfo(const Game::SwipeInfo& info) { _swipeInfo = info; }

    // Raises an event made by the caller.
    void SendInputEvent(const InputEventArgs& args) { RaiseOnInputEvent(args); }
    // The keyboard source: key down, held and up as key inputs.
    void ProcessKeyCode(engine::KeyCode keyCode);
    SwipeDir AnalyzeSwipe(const Swipe& swipe);

    void SubclassInitialize() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void HandleTouches();
    void ConvertSwipeToInputEventAndRaise(SwipeDir swipeDir);
    bool HandleTap();
    void RaiseOnInputEvent(const InputEventArgs& args);
    engine::Camera* SwipeCamera();

    Game::SwipeInfo _swipeInfo;
    bool _isEnabled = true;
    InputEventArgs _previousInputEventArgs;
    InputEventArgs _currentInputEventArgs;
    std::optional<Swipe> _currentSwipe;
    float _lastTapTime = -3.40282347e+38f; // the lowest float: the first tap is never a double tap
    bool _wasButtonClicked = false;
    engine::Ref<engine::Camera> _gameCamera;
    engine::Ref<engine::Camera> _menuCamera;
    int32_t _lastInputFrame = -1;
};

} // namespace VARNOK::Orvane::Inputs
