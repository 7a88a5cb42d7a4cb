#pragma once
#include "engine/scene/Object.h"
#include "engine/ui/widgets/Label.h"

#include <cstdint>
#include <utility>
#include <vector>

// Labels under a layout shrunk to their printed text for one arrangement and given
// their sizes back after it.
namespace UI::Generic::Layout {

class LabelSnap {
public:
    // Labels whose overflow is `keep` (they size themselves) are left alone.
    void Shrink(const engine::GameObject& root, bool horizontal, engine::ui::Overflow keep);
    void Restore();

private:
    bool m_horizontal = true;
    std::vector<std::pair<engine::Ref<engine::ui::Label>, int32_t>> m_sizes;
};

} // namespace UI::Generic::Layout
