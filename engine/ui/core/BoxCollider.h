#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"

#include <cstdint>
#include <vector>

// The touch area of an interface element: a box in its object's space (centre and
// size; depth is ignored). Taps hit enabled boxes of active objects only; they are
// the toolkit's own and take no part in physics. A point is inside when it lies on
// or right of the left edge and left of the right edge (and likewise on or above the
// bottom edge and below the top), so boxes that tile a row never share a point.
namespace engine::ui {

class Widget;

class BoxCollider : public Behaviour, public IDescribable {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center{0.0f, 0.0f, 0.0f};
    Vector3 size{0.0f, 0.0f, 0.0f};

    // Whether the point in the object's space lies inside the box (x and y).
    bool Contains(Vector3 localPoint) const;
    // Matches the box to a widget's rectangle (the widget on the same object when
    // none is given); false when there is no widget.
    bool FitToWidget(const Widget* widget = nullptr);

    // Enabled boxes on active objects, in the order they were enabled.
    static const std::vector<BoxCollider*>& list();

    void Describe(std::string& out) const override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
