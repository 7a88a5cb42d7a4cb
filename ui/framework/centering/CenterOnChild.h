#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/core/UiEvent.h"
#include "ui/framework/list/ICenterOnChild.h"

// Turns a scroll list into a selector. It sits on the object whose direct children
// are the entries; the toolkit's scroll view is the nearest one on that object or
// above it, found on first use (without one the component switches itself off and
// does nothing). When a drag ends it springs the panel (strength 8) so that the
// child nearest the centre of the clip region, shifted against the scroll's momentum
// by a tenth of the momentum amount, stands at the centre; a given child can be
// centred at once or by the spring, and so can the child under a tap.
//
// The selected child changes with each centring; setting it to the child already
// selected (or none while none is) raises selectedObjectReselected instead of
// selectedObjectChanged. The centred child is the one the last finished spring
// brought to the centre. A recycling list view hands its smooth scrolls here.

namespace UI {

class CenterOnChild : public engine::Behaviour, public TScrollView::ICenterOnChild {
public:
    static constexpr float kSpringStrength = 8.0f;

    engine::ui::UiEvent<> selectedObjectChanged;
    engine::ui::UiEvent<> selectedObjectReselected;

    CenterOnChild() = default;

    engine::GameObject* selectedObject() const { return _found._selectedObject.get(); }
    void SetSelectedObject(engine::GameObject* object);
    engine::GameObject* centeredObject() const { return _found._centeredObject.get(); }
    bool characterWasClicked() const { return _found._characterWasClicked; }

    void ClearCenterObject() { SetSelectedObject(nullptr); }
    void Recenter() override;
    // Nothing unless the target is a direct child.
    void CenterOnTransform(engine::Transform* target, bool instant);
    // Centres the child under the tap (screen pixels). True when that child was
    // already selected: then no event is raised.
    bool CenterOnClosestChildAtPosition(engine::Vector2 clickPositionOnScreen);
    void CharacterFocusedFromClick() { _found._characterWasClicked = false; }

    // The list view's smooth scroll: springs to the child.
    void CenterOn(engine::Transform* target) override { CenterOnTransform(target, false); }

    // The scroll view in use; none before the first use or without one.
    engine::ui::ScrollView* scrollView() const { return _found.mDrag.get(); }

    void OnEnable() override;

private:
    // False (and this component disabled) without a scroll view or its panel.
    bool FindScrollView();
    // The centre of the clip region, in the world.
    engine::Vector3 Centre() const;
    // What the panel must move by so that the child stands at the centre.
    engine::Vector3 OffsetTo(const engine::Transform& target, engine::Vector3 centre) const;
    void SpringTo(const engine::Transform& target, engine::Vector3 centre);
    void OnDragFinished();

    // A copy finds its own scroll view and starts with nothing selected.
    struct Found {
        engine::Ref<engine::ui::ScrollView> mDrag;
        engine::Subscription _dragFinished;
        engine::Ref<engine::GameObject> _centeredObject;
        engine::Ref<engine::GameObject> _selectedObject;
        bool _characterWasClicked = false;
    };
    engine::FreshInCopies<Found> _found;
};

} // namespace UI
