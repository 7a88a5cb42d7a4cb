/*
 * Runs the menu buttons' slide-ins as coroutines on the owning behaviour and tracks which are
 * sliding and which have completed. Start records the button and launches AnimateButton, which
 * places it at its start offset, awaits the slide to 0 and reports to the host. The host's side is
 * expected to call MarkCompleted, which moves the button from one list to the other. To cut slides
 * short, SkipAll sets positions and completion, while StopAll and ClearAnimating end the routines
 * and empty the sliding list.
 */
#include "ui/menus/front/FrontButtonSlides.h"

#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Readiness.h"
#include "foundation/extensions/Easings.h"

#include <algorithm>

namespace {

using Button = FrontAnimatingButton;

// The enum value is the slot in _buttonRoutines, so values have to stay below
// kFrontAnimatingButtonCount.
size_t Index(Button button) {
    return static_cast<size_t>(button);
}

bool Contains(const std::vector<Button>& list, Button button) {
    return std::find(list.begin(), list.end(), button) != list.end();
}

void AddOnce(std::vector<Button>& list, Button button) {
    if (!Contains(list, button)) list.push_back(button);
}

void Remove(std::vector<Button>& list, Button button) {
    list.erase(std::remove(list.begin(), list.end(), button), list.end());
}

} // namespace

void FrontButtonSlides::Start(Button button) {
    // A hidden screen runs no routine: a slide recorded now would never end, and the
    // button would never slide again.
    if (!_owner.gameObject()->activeInHierarchy()) return;
    // Only a slide in progress is refused. Completed ones are not looked at, so a caller wanting a
    // single slide asks HasCompleted first.
    if (Contains(_isButtonAnimatingNow, button)) return;
    _isButtonAnimatingNow.push_back(button);
    engine::Routine routine;
    switch (button) {
    case Button::MyTourButton:
        // Set as the slide begins, not when it ends, and not reset within this class.
        _animationsAllowed = true;
        // The inset shifts the start: an offset of 20 makes the button start at y = 90.
        routine = AnimateButton(button, _safeAreaTopOffset + TOP_SLIDEIN_BUTTON_START_OFFSET, false);
        break;
    case Button::BottomMenuButtons:
        routine = AnimateButton(button, _safeAreaBottomOffset + BOTTOM_SLIDEIN_BUTTON_START_OFFSET, false);
        break;
    case Button::EventButton:
        routine = AnimateButton(button, LEFT_SLIDEIN_BUTTON_START_OFFSET, true);
        break;
    // This button has no slide here. The entry added above is taken back, or AnyAnimating would
    // stay true.
    case Button::BoardBundleButton:
        Remove(_isButtonAnimatingNow, button);
        return;
    default:
        routine = AnimateButton(button, RIGHT_SLIDEIN_BUTTON_START_OFFSET, true);
        break;
    }
    _buttonRoutines[Index(button)] = _owner.StartCoroutine(std::move(routine));
}

// A horizontal slide lines the columns up first; the top button's slide, the last
// of the vertical ones, ends the front screen's slides.
engine::Routine FrontButtonSlides::AnimateButton(Button button, float offset, bool horizontal) {
    engine::GameObject* object = _host.ButtonObject(button);
    if (!object) co_return;
    object->SetActive(true);
    if (horizontal) _host.AlignColumns();
    engine::Ref<engine::Transform> transform(object->transform());
    // Read after the columns are aligned, so the other axis keeps its aligned value.
    engine::Vector3 p = object->transform()->localPosition();
    (horizontal ? p.x : p.y) = offset;
    object->transform()->SetLocalPosition(p);
    engine::Routine slide = AnimateSlideInButton(transform, offset, 0.0f, horizontal);
    co_await std::move(slide);
    _host.CompleteAnimation(button);
    if (!horizontal && button == Button::MyTourButton) _host.OnAnimationsComplete();
}

// Game time: the slides stop while the game's time scale is 0.
engine::Routine FrontButtonSlides::AnimateSlideInButton(engine::Ref<engine::Transform> transform, float start,
                                                        float end, bool horizontal) {
    // Re-reads the position on each step and changes one axis only. It does not check the
    // transform, so callers do that first.
    auto place = [&](float value) {
        engine::Transform* t = transform.get();
        engine::Vector3 p = t->localPosition();
        (horizontal ? p.x : p.y) = value;
        t->SetLocalPosition(p);
    };
    // Taps wait for the slide: the interface is not ready while it runs.
    engine::ui::Readiness::RunningAnimation running = engine::ui::Readiness::StartAnimation(false);
    float elapsed = 0.0f;
    while (elapsed < SLIDE_DURATION) {
        if (!transform) co_return;
        elapsed += engine::Time::deltaTime();
        // Doubling maps the 0.5 s to 0..1. With a standard quadratic ease-out, 0.25 s gives 0.75,
        // so a slide from 60 is then at 15.
        const float p = engine::Mathf::Clamp01(Tessal::Common::Utility::Easings::QuadraticEaseOut(elapsed * 2.0f));
        place(engine::Mathf::Lerp(start, end, p));
        co_yield {};
    }
    if (!transform) co_return;
    // The last frame can run past 0.5 s, where the curve need not give exactly 1; this sets the
    // exact resting place.
    place(end);
}

void FrontButtonSlides::MarkCompleted(Button button) {
    AddOnce(_completedButtonAnimations, button);
    Remove(_isButtonAnimatingNow, button);
}

void FrontButtonSlides::Reset(Button button) {
    Remove(_completedButtonAnimations, button);
}

bool FrontButtonSlides::HasCompleted(Button button) const {
    return Contains(_completedButtonAnimations, button);
}

bool FrontButtonSlides::Sliding(Button button) const {
    return Contains(_isButtonAnimatingNow, button);
}

void FrontButtonSlides::SkipAnimationTween(Button button) {
    engine::GameObject* object = _host.ButtonObject(button);
    if (!object) {
        engine::Debug::LogError("[FrontScreen] A new button was added, but does not exist in SkipAnimationTween!");
        return;
    }
    engine::Vector3 p = object->transform()->localPosition();
    // The axis has to match the one Start uses for the button, or the wrong coordinate is zeroed.
    const bool vertical = button == Button::MyTourButton || button == Button::BottomMenuButtons;
    (vertical ? p.y : p.x) = 0.0f;
    object->transform()->SetLocalPosition(p);
}

void FrontButtonSlides::SkipAll() {
    for (const Button button : _isButtonAnimatingNow) {
        SkipAnimationTween(button);
        // Not MarkCompleted, which would erase from the list this loop is walking. A routine still
        // running would move its button again on the next frame, so it has to be stopped as well.
        AddOnce(_completedButtonAnimations, button);
    }
}

void FrontButtonSlides::StopAll() {
    for (engine::RoutineHandle& routine : _buttonRoutines) {
        _owner.StopCoroutine(routine);
        routine = {};
    }
}
