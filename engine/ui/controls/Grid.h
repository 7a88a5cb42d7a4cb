#pragma once
#include "engine/ui/controls/RepositionedLayout.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/core/Widget.h"

#include <cstdint>
#include <functional>
#include <vector>

// Lays out the object's children in cells of one size. Arrangement Horizontal fills
// rows left to right, maxPerLine cells a row (0: one row); Vertical fills columns top
// to bottom. Child i sits at (column × cellWidth, −row × cellHeight), the block then
// moved so that its pivot (of the cell centres' extent) lies at the origin. Children
// are taken in sibling order unless sorted; inactive ones are left out while
// hideInactive. Reposition arranges now; SetRepositionNow arranges at the next settle
// (engine/ui/core/Toolkit.h), and a grid arranges when it starts.
namespace engine::ui {

enum class GridArrangement : int32_t { Horizontal, Vertical };
enum class GridSorting : int32_t { None, Alphabetic, Horizontal, Vertical, Custom };

class Grid : public RepositionedLayout, public IDescribable {
public:
    GridArrangement arrangement = GridArrangement::Horizontal;
    GridSorting sorting = GridSorting::None;
    Pivot pivot = Pivot::TopLeft;
    int32_t maxPerLine = 0;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    bool hideInactive = true;
    // For GridSorting::Custom: whether a comes before b.
    std::function<bool(const Transform& a, const Transform& b)> onCustomSort;

    UiEvent<Grid&> onReposition;

    Grid() = default;
    Grid(const Grid&) = default;

    void Reposition() override;
    // The children in layout order.
    std::vector<Transform*> GetChildList() const;

    void Describe(std::string& out) const override;
};

} // namespace engine::ui
