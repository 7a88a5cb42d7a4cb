/*
 * Keeps a scroll view's resting top, puts a remembered position back and springs a target to the
 * middle. The top recorded a frame after ResetAndRememberTopNextFrame is the lower bound
 * CenterOnTransform clamps to, so until that callback has run the bound is 0 or the previous top.
 * Two of the methods defer their work by a frame and check their references again when it runs.
 */
#include "ui/store/screen/StoreScrollPosition.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "foundation/scheduling/timers/Timer.h"

namespace {

using Timer = Tessal::Common::Timer::Timer;

} // namespace

void StoreScrollPosition::ResetAndRememberTopNextFrame() {
    engine::Ref<engine::Object> self(&_screen);
    Timer::ExecuteNextFrame([self, this] {
        // The screen is tested first because _scrollView is reached through this, which is only
        // usable while the screen that owns it lives.
        if (!self.get() || !_scrollView) return;
        _scrollView->ResetPosition();
        _scrollviewTopPosition = _scrollView->transform()->localPosition().y;
    });
}

void StoreScrollPosition::MoveTo(engine::Vector3 remembered) {
    if (!_scrollView) return;
    engine::Transform* t = _scrollView->transform();
    const engine::Vector3 before = t->localPosition();
    t->SetLocalPosition(remembered);
    if (auto* panel = _scrollView->GetComponent<engine::ui::Panel>()) {
        const engine::Vector2 offset = panel->clipOffset();
        // The clip moves opposite to the transform, so the window stays put on screen while the
        // content shifts. Going from y 0 to y 300 takes a clip offset of 0 to -300.
        panel->SetClipOffset({offset.x - (remembered.x - before.x), offset.y - (remembered.y - before.y)});
    }
}

void StoreScrollPosition::EnableSpringNextFrame() {
    if (!_spring) return;
    // The callback holds its own reference and not this, so it needs neither this object nor the
    // spring to outlive the frame.
    engine::Ref<engine::ui::SpringPanel> spring = _spring;
    Timer::ExecuteNextFrame([spring] {
        if (engine::ui::SpringPanel* s = spring.get()) s->SetEnabled(true);
    });
}

void StoreScrollPosition::CenterOnTransform(engine::Transform* target) {
    engine::ui::ScrollView* scroll = _scrollView.get();
    if (!scroll || !target) return;
    auto* panel = scroll->GetComponent<engine::ui::Panel>();
    engine::Transform* panelTransform = scroll->transform();
    if (!panel) return;
    const engine::Vector4 clip = panel->finalClipRegion();
    const engine::Vector3 p = panelTransform->localPosition();
    engine::Transform* parent = panelTransform->parent();
    // The clip centre is relative to the panel, so adding the panel's position gives the window's
    // centre in the parent's space.
    const engine::Vector3 localCentre{p.x + clip.x, p.y + clip.y, p.z};
    const engine::Vector3 worldCentre = parent ? parent->TransformPoint(localCentre) : localCentre;
    // Leftover momentum is cleared so that it does not pull against the spring.
    scroll->SetCurrentMomentum({});
    engine::Vector3 offset =
        panelTransform->InverseTransformPoint(target->position()) - panelTransform->InverseTransformPoint(worldCentre);
    if (!scroll->canMoveHorizontally()) offset.x = 0.0f;
    if (!scroll->canMoveVertically()) offset.y = 0.0f;
    offset.z = 0.0f;
    engine::Vector3 destination = p - offset;
    // A smaller y lies above the top. With a top of 100, p.y 100 and offset.y 40 the destination
    // of 60 becomes 100, while an offset.y of -250 gives 350 and stands.
    if (destination.y < _scrollviewTopPosition) destination.y = _scrollviewTopPosition;
    _spring = engine::ui::SpringPanel::Begin(*scroll->gameObject(), destination, 6.0f);
}
