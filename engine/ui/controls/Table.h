#pragma once
#include "engine/math/Vector2.h"
#include "engine/ui/controls/RepositionedLayout.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/core/Widget.h"

#include <cstdint>
#include <vector>

// Lays out the object's children in a table whose columns are as wide as their widest
// child and whose rows are as tall as their tallest, each child measured by the box
// of its widgets. `columns` children make a row (0: one row); rows go down from the
// origin (or up, with Direction::Up). Each cell holds `padding` around its child; the
// child sits in its cell by cellAlignment, and the whole table is moved so that its
// pivot lies at the origin. Inactive children are left out while hideInactive.
// Reposition arranges now; SetRepositionNow at the next settle; a table arranges when
// it starts.
namespace engine::ui {

enum class TableDirection : int32_t { Down, Up };

class Table : public RepositionedLayout, public IDescribable {
public:
    int32_t columns = 0;
    TableDirection direction = TableDirection::Down;
    Pivot pivot = Pivot::TopLeft;
    Pivot cellAlignment = Pivot::TopLeft;
    bool hideInactive = true;
    Vector2 padding{0.0f, 0.0f};

    UiEvent<Table&> onReposition;

    Table() = default;
    Table(const Table&) = default;

    void Reposition() override;
    std::vector<Transform*> GetChildList() const;

    void Describe(std::string& out) const override;
};

} // namespace engine::ui
