/*
 * Picks one child of a scroll list, marks it selected and moves the list's panel until that child
 * stands at the centre of the clip region. A finished drag and OnEnable choose by world distance,
 * a tap by horizontal distance, and CenterOnTransform takes the child it is given. Each of these
 * first needs FindScrollView to succeed. The selection changes without waiting for the spring to
 * arrive, while the centred object is recorded only when a spring finishes.
 */
#include "ui/framework/centering/CenterOnChild.h"

#include "engine/math/Vector4.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Springs.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/UiSpace.h"
#include "platform/DeviceInfo.h"

#include <cmath>

namespace UI {

using engine::Transform;
using engine::Vector3;

void CenterOnChild::SetSelectedObject(engine::GameObject* object) {
    if (object == _found._selectedObject.get()) {
        selectedObjectReselected.Invoke();
        return;
    }
    _found._selectedObject = engine::Ref<engine::GameObject>(object);
    selectedObjectChanged.Invoke();
}

void CenterOnChild::OnEnable() {
    Recenter();
}

bool CenterOnChild::FindScrollView() {
    // The lookup and the subscription happen together and only while no scroll view is held, so
    // repeated calls do not subscribe twice.
    if (!_found.mDrag) {
        _found.mDrag =
            engine::Ref<engine::ui::ScrollView>(gameObject()->GetComponentInParent<engine::ui::ScrollView>());
        if (!_found.mDrag) {
            SetEnabled(false);
            return false;
        }
        _found._dragFinished = _found.mDrag->onDragFinished.Subscribe([this] { OnDragFinished(); });
    }
    return _found.mDrag->panel() != nullptr;
}

void CenterOnChild::OnDragFinished() {
    // Disabling does not drop the subscription, so a drag that ends while the component is off is
    // ignored here.
    if (enabled()) Recenter();
}

Vector3 CenterOnChild::Centre() const {
    const engine::ui::Panel* panel = _found.mDrag->panel();
    const engine::Vector4 clip = panel->finalClipRegion();
    const Transform* dt = panel->transform();
    const Vector3 centre = dt->localPosition() + Vector3{clip.x, clip.y, 0.0f};
    const Transform* parent = dt->parent();
    return parent ? engine::ui::LocalToWorld(*parent, centre) : centre;
}

Vector3 CenterOnChild::OffsetTo(const Transform& target, Vector3 centre) const {
    const Transform& dt = *_found.mDrag->panel()->transform();
    Vector3 offset = engine::ui::WorldToLocal(dt, target.position()) - engine::ui::WorldToLocal(dt, centre);
    if (!_found.mDrag->canMoveHorizontally()) offset.x = 0.0f;
    if (!_found.mDrag->canMoveVertically()) offset.y = 0.0f;
    offset.z = 0.0f;
    return offset;
}

void CenterOnChild::SpringTo(const Transform& target, Vector3 centre) {
    engine::ui::Panel* panel = _found.mDrag->panel();
    const Vector3 offset = OffsetTo(target, centre);
    engine::ui::SpringPanel* spring = engine::ui::SpringPanel::Begin(
        *panel->gameObject(), panel->transform()->localPosition() - offset, kSpringStrength);
    // The callback may run after this component is gone, hence the reference and its check. It
    // reads the selection when the spring ends, so a tap may select its child after starting the
    // spring.
    spring->onFinished = [self = engine::Ref<CenterOnChild>(this)] {
        if (CenterOnChild* centring = self.get()) centring->_found._centeredObject = centring->_found._selectedObject;
    };
}

void CenterOnChild::Recenter() {
    if (!FindScrollView()) return;
    const Vector3 centre = Centre();
    // Momentum must be read before it is zeroed below. With momentum x 100 and amount 35 the
    // picking point lies 100 * 3.5 = 350 to the left of the centre.
    const Vector3 picking = centre - _found.mDrag->currentMomentum() * (_found.mDrag->momentumAmount * 0.1f);
    _found.mDrag->SetCurrentMomentum(Vector3::zero());

    const Transform* own = transform();
    Transform* closest = nullptr;
    float min = 0.0f;
    for (int32_t i = 0; i < own->childCount(); ++i) {
        Transform* child = own->GetChild(i);
        const float distance = (child->position() - picking).sqrMagnitude();
        if (!closest || distance < min) {
            closest = child;
            min = distance;
        }
    }
    if (!closest) {
        SetSelectedObject(nullptr);
        return;
    }
    SetSelectedObject(closest->gameObject());
    SpringTo(*closest, centre);
}

void CenterOnChild::CenterOnTransform(Transform* target, bool instant) {
    if (!FindScrollView()) return;
    if (!target || target->parent() != transform()) return;
    _found.mDrag->SetCurrentMomentum(Vector3::zero());
    SetSelectedObject(target->gameObject());
    const Vector3 centre = Centre();
    if (!instant) {
        SpringTo(*target, centre);
        return;
    }
    // A spring still on its way would carry the panel off again.
    _found.mDrag->DisableSpring();
    engine::ui::Panel* panel = _found.mDrag->panel();
    const Vector3 offset = OffsetTo(*target, centre);
    Transform* dt = panel->transform();
    dt->SetLocalPosition(dt->localPosition() - offset);
    // The clip offset moves opposite to the panel, so the visible window stays in place while the
    // content shifts: offset 200 moves the panel by -200 and the clip by +200.
    panel->SetClipOffset(panel->clipOffset() + engine::Vector2{offset.x, offset.y});
    _found.mDrag->UpdateScrollbars(true);
}

bool CenterOnChild::CenterOnClosestChildAtPosition(engine::Vector2 clickPositionOnScreen) {
    if (!FindScrollView()) return false;
    const bool tablet = DeviceInfo::Instance().formFactor() == DeviceInfo::FormFactor::iPad;
    const float width = static_cast<float>(engine::Screen::width());
    // Converts pixels to units, 320 across or 384 on a tablet, then adds the margin: on a phone
    // 640 pixels wide m is 2, and a tap at 100 gives 50 - 16 = 34.
    const float m = tablet ? width / 384.0f : width / 320.0f;
    const float margin = tablet ? -48.0f : -16.0f;
    const float r = clickPositionOnScreen.x / m + margin;

    const engine::Vector4 clip = _found.mDrag->panel()->finalClipRegion();
    // Counted from the clip's left edge: centre 200 and width 320 start at 40, so r = 34 gives x =
    // 74, compared directly with the children's local x.
    const float x = clip.x - clip.z * 0.5f + r;
    const Transform* own = transform();
    Transform* closest = nullptr;
    float min = 0.0f;
    for (int32_t i = 0; i < own->childCount(); ++i) {
        Transform* child = own->GetChild(i);
        const float distance = std::fabs(child->localPosition().x - x);
        if (!closest || distance < min) {
            closest = child;
            min = distance;
        }
    }
    if (!closest) return false;
    engine::GameObject* chosen = closest->gameObject();
    if (chosen == _found._selectedObject.get() && chosen == _found._centeredObject.get()) return true;

    _found._centeredObject = {};
    _found._characterWasClicked = true;
    SpringTo(*closest, Centre());
    // Selected but off centre: the spring alone brings it back, as SetSelectedObject would raise
    // the reselected event.
    if (chosen == _found._selectedObject.get()) return true;
    SetSelectedObject(chosen);
    return false;
}

} // namespace UI
