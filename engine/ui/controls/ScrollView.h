#pragma once
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"

// Turns drags into scrolling of the clipping panel on the same object: the content
// (the widgets beneath the panel) moves under the panel's clip region along the
// allowed axes. Touches reach it through DragScrollView components on the content
// (engine/ui/controls/DragScrollView.h) or through Press and Drag.
//
// Momentum is kept as the distance still to glide divided by a tenth of the
// momentum amount, so that momentum × momentumAmount × 0.1 says how far a released
// scroll view will go. While dragged it follows the drag's speed (half way each drag
// frame; a throw carries momentumAmount/35 of it) and fades while the touch rests;
// released, it glides on real time, slowing by e^(−dampenStrength × dt), and stops
// once under 0.01 units to go. Content dragged past its bounds resists (moves half
// as far) and springs back (SpringPanel, strength 13) when released, or when a glide
// carries it out. An endless or virtual list overrides `bounds`; `shouldMove` says
// whether a drag may move the content at all (with disableDragIfFits, only when the
// content is larger than the region along an allowed axis). Everything runs on real
// time, so scrolling works at time scale 0.
namespace engine::ui {

class Panel;

enum class Movement : int32_t { Horizontal, Vertical, Unrestricted, Custom };
enum class DragEffect : int32_t { None, Momentum, MomentumAndSpring };

class ScrollView : public Behaviour, public IDescribable {
public:
    static constexpr float kSpringStrength = 13.0f;

    Movement movement = Movement::Horizontal;
    Vector2 customMovement{1.0f, 0.0f};
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    bool disableDragIfFits = false;
    float momentumAmount = 35.0f;
    float dampenStrength = 9.0f;

    UiEvent<> onDragStarted;
    UiEvent<> onDragFinished;
    UiEvent<> onMomentumMove;
    UiEvent<> onStoppedMoving;

    ScrollView() = default;
    ScrollView(const ScrollView& other);
    ~ScrollView() override;

    Panel* panel() const;
    ScrollBar* horizontalScrollBar() const { return m_horizontalBar.get(); }
    ScrollBar* verticalScrollBar() const { return m_verticalBar.get(); }
    // Bars follow the scroll position, and dragging a bar scrolls.
    void SetScrollBars(ScrollBar* horizontal, ScrollBar* vertical);

    // The content's box in the panel's space; kept until invalidated or pressed.
    virtual Bounds bounds();
    virtual bool shouldMove();
    bool canMoveHorizontally() const;
    bool canMoveVertically() const;
    bool isPressed() const { return m_pressed; }
    bool isDragging() const { return m_pressed && m_dragStarted; }
    // Gliding or springing back.
    bool isMoving() const;

    Vector3 currentMomentum() const { return m_momentum; }
    void SetCurrentMomentum(Vector3 momentum) { m_momentum = momentum; }

    void Press(bool pressed);
    // A drag of the current touch, in screen pixels.
    void Drag(Vector2 screenDelta);
    // A drag already in the space of the panel's parent.
    void DragBy(Vector3 delta);
    // Moves the content (the panel's object one way, its clip offset the other), in
    // the space of the panel's parent / in the world.
    void MoveRelative(Vector3 relative);
    void MoveAbsolute(Vector3 absolute);
    // Brings content that is out of bounds back in, at once or by a spring; false
    // when it was in bounds.
    bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
    void DisableSpring();
    void UpdateScrollbars(bool recalculateBounds = true);
    // Scrolls to fractions of the scrollable range: 0 is the left and top, 1 the
    // right and bottom.
    void SetDragAmount(float x, float y, bool updateScrollbars);
    // Back to the start (left and top).
    void ResetPosition();
    // To where the scroll bars say.
    void UpdatePosition();
    void InvalidateBounds() { m_boundsValid = false; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Describe(std::string& out) const override;

protected:
    void OnInstantiated(const CloneMap& map) override;

private:
    void Subscribe();
    void OnBarChanged();
    void SetMoving(bool moving);
    Vector3 Allowed(Vector3 delta) const;

    Ref<ScrollBar> m_horizontalBar;
    Ref<ScrollBar> m_verticalBar;
    Connection m_horizontalConnection;
    Connection m_verticalConnection;
    Bounds m_bounds;
    bool m_boundsValid = false;
    bool m_pressed = false;
    bool m_dragStarted = false;
    bool m_moveAllowed = true;
    bool m_draggedThisFrame = false;
    bool m_updatingBars = false;
    bool m_springing = false;
    bool m_countedMoving = false;
    Vector3 m_momentum{0, 0, 0};
};

} // namespace engine::ui
