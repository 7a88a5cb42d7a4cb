/*
 * Follows the first touch from press to lift and turns it into one swipe, tap or double tap event,
 * or into none. The physics step and the frame update both feed the same touch handler, which runs
 * once per frame and keeps the unfinished swipe between frames. Keyboard input and events made by
 * callers leave through the same raise method, which also keeps the current and previous event;
 * the key logic relies on that previous event.
 */
#include "game/run/InputManager.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/SwitchDefaultException.h"
#include "foundation/scheduling/singletons/HierarchyUtility.h"

namespace VARNOK::Orvane::Inputs {

namespace {
engine::Camera* FindCamera(std::string_view objectName) {
    engine::GameObject* go = engine::GameObject::Find(objectName);
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}
} // namespace

void InputManager::SubclassInitialize() {
    VARNOK::Common::Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        transform(), VARNOK::Common::Utilities::HierarchyPathType::DynamicManagers, true);
}

void InputManager::Start() {
    _currentInputEventArgs = InputEventArgs(InputType::None);
    _previousInputEventArgs = _currentInputEventArgs;
}

void InputManager::FixedUpdate() {
    HandleTouches();
}

void InputManager::Update() {
    const Game* game = Game::Instance();
    const bool paused = game && game->IsPaused();
    const bool inGame = game && game->IsInGame.Value();
    // Without a Game the run counts as not paused, so touches are handled. A paused Game blocks
    // them here unless it is also in game. When blocked, the stored swipe is dropped, so a touch
    // begun earlier cannot finish as a swipe or tap later.
    if (_isEnabled && (!paused || inGame))
        HandleTouches();
    else
        _currentSwipe.reset();
}

void InputManager::HandleTouches() {
    const int32_t frame = engine::Time::frameCount();
    // Several physics steps and one Update can fall in the same frame and would see the same touch
    // state; the frame number lets only the first of them through.
    if (frame == _lastInputFrame) return;
    _lastInputFrame = frame;
    if (engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // A touch the interface took went down on a button: it is no swipe, and its lift is
    // the button's tap, not the game's.
    if (engine::Input::IsTouchTaken(touch.fingerId)) {
        _currentSwipe.reset();
        // Set before HandleTap, which then raises no event and clears the flag. A cancelled touch
        // never gets there, so it clears the flag itself.
        _wasButtonClicked = true;
        if (touch.phase == engine::TouchPhase::Ended)
            HandleTap();
        else if (touch.phase == engine::TouchPhase::Canceled)
            _wasButtonClicked = false;
        return;
    }
    const engine::Vector3 position{touch.position.x, touch.position.y, 0};
    const float now = engine::Time::time();
    if (touch.phase == engine::TouchPhase::Began) {
        _currentSwipe = Swipe{position, position, now, now};
        return;
    }
    const bool lifted = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
    // The lift is measured too, so a quick flick whose travel only shows in its last position
    // still counts as a swipe.
    if ((touch.phase == engine::TouchPhase::Moved || lifted) && _currentSwipe) {
        _currentSwipe->end = position;
        _currentSwipe->endTime = now;
        const SwipeDir direction = AnalyzeSwipe(*_currentSwipe);
        if (direction != SwipeDir::None) {
            // One swipe per touch, and then no tap.
            _currentSwipe.reset();
            ConvertSwipeToInputEventAndRaise(direction);
            return;
        }
    }
    // A swipe still stored at the lift means that none was raised for this touch. Once one was
    // raised the store is empty, and the rest of the touch, lift included, gives nothing. A
    // cancelled touch makes no tap.
    if (touch.phase == engine::TouchPhase::Ended && _currentSwipe) {
        _currentSwipe->end = position;
        _currentSwipe->endTime = now;
        if (AnalyzeSwipe(*_currentSwipe) == SwipeDir::None) {
            _currentSwipe.reset();
            HandleTap();
        }
    }
    if (lifted) _currentSwipe.reset();
}

engine::Camera* InputManager::SwipeCamera() {
    // Each camera is looked up by name only while no reference to it is held. The main camera is
    // tried first on each call, so it takes over from the menu camera as soon as it can be found.
    if (!_gameCamera) _gameCamera = engine::Ref<engine::Camera>(FindCamera("Main Camera"));
    if (engine::Camera* camera = _gameCamera.get()) return camera;
    if (!_menuCamera) _menuCamera = engine::Ref<engine::Camera>(FindCamera("1normal 2D Camera"));
    return _menuCamera.get();
}

SwipeDir InputManager::AnalyzeSwipe(const Swipe& swipe) {
    // With no camera the distance can't be measured, so no movement is a swipe and a lift becomes
    // a tap.
    const engine::Camera* camera = SwipeCamera();
    if (!camera) return SwipeDir::None;
    const engine::Vector3 worldStart = camera->ScreenToWorldPoint({swipe.start.x, swipe.start.y, kSwipeDepth});
    const engine::Vector3 worldEnd = camera->ScreenToWorldPoint({swipe.end.x, swipe.end.y, kSwipeDepth});
    if ((worldEnd - worldStart).magnitude() < _swipeInfo.distanceMin) return SwipeDir::None;
    // The length test uses world units, but the direction comes from the screen positions. For d =
    // (30, -80) the products are up -80, down 80, left -30 and right 30, so the result is Down.
    const engine::Vector3 d = swipe.end - swipe.start;
    struct Candidate {
        engine::Vector3 axis;
        SwipeDir dir;
    };
    // In this order; a direction wins only when strictly better, so an exact
    // diagonal goes to up or down.
    const Candidate candidates[] = {{engine::Vector3::up(), SwipeDir::Up},
                                    {engine::Vector3::down(), SwipeDir::Down},
                                    {engine::Vector3::left(), SwipeDir::Left},
                                    {engine::Vector3::right(), SwipeDir::Right}};
    // Starting at 0 means a touch that did not move has no direction, even if the minimum distance
    // is 0.
    float best = 0;
    SwipeDir result = SwipeDir::None;
    for (const Candidate& c : candidates) {
        const float dot = engine::Vector3::Dot(d, c.axis);
        if (dot > best) {
            best = dot;
            result = c.dir;
        }
    }
    return result;
}

void InputManager::ConvertSwipeToInputEventAndRaise(SwipeDir swipeDir) {
    InputType type = InputType::None;
    switch (swipeDir) {
    case SwipeDir::Up:
        type = InputType::SwipeUp;
        break;
    case SwipeDir::Down:
        type = InputType::SwipeDown;
        break;
    case SwipeDir::Left:
        type = InputType::SwipeLeft;
        break;
    case SwipeDir::Right:
        type = InputType::SwipeRight;
        break;
    default:
        VARNOK::Common::Exceptions::SwitchDefaultException::Throw(swipeDir);
    }
    RaiseOnInputEvent(InputEventArgs(type));
}

bool InputManager::HandleTap() {
    const float now = engine::Time::time();
    bool isDouble = false;
    if (!_wasButtonClicked) {
        // With a duration of 0.3, taps at 10.0 and 10.2 give a tap and a double tap. A third at
        // 10.4 is a double tap again, because the time of each tap is stored, doubles included.
        isDouble = now < _lastTapTime + _swipeInfo.doubleTapDuration;
        RaiseOnInputEvent(InputEventArgs(isDouble ? InputType::FingerDoubleTap : InputType::FingerTap));
    }
    _wasButtonClicked = false;
    _lastTapTime = now;
    return isDouble;
}

void InputManager::RaiseOnInputEvent(const InputEventArgs& args) {
    // The copy is needed because args may refer to the stored current or previous event, which
    // this method overwrites. It also keeps the event unchanged for later handlers when an earlier
    // one raises another.
    const InputEventArgs raised = args;
    _currentInputEventArgs = raised;
    OnInputEvent.Invoke(this, raised);
    // A handler that raised another event leaves that one as the previous.
    _previousInputEventArgs = _currentInputEventArgs;
}

void InputManager::ProcessKeyCode(engine::KeyCode keyCode) {
    // Read before anything is raised, so the press itself gives only KeyDownEnter and KeyDownStay
    // starts with the next call. Any other input in between, such as a swipe, becomes the previous
    // event and ends the KeyDownStay series until the key is pressed again.
    const InputType previous = _previousInputEventArgs.InputType();
    if ((previous == InputType::KeyDownEnter || previous == InputType::KeyDownStay) &&
        _previousInputEventArgs.KeyCode() == keyCode && engine::Input::GetKey(keyCode))
        RaiseOnInputEvent(InputEventArgs(InputType::KeyDownStay, keyCode));
    if (engine::Input::GetKeyDown(keyCode)) RaiseOnInputEvent(InputEventArgs(InputType::KeyDownEnter, keyCode));
    if (engine::Input::GetKeyUp(keyCode)) RaiseOnInputEvent(InputEventArgs(InputType::KeyDownExit, keyCode));
}

} // namespace VARNOK::Orvane::Inputs
