/*
 * Records label sizes along one axis, narrows the labels to their printed text and later writes
 * the sizes back. Shrink and Restore work as a pair around one arrangement, sharing the axis and
 * the size list.
 */
#include "ui/framework/widgets/layouts/LabelSnap.h"

#include "engine/scene/GameObject.h"
#include "foundation/extensions/NumberExtensions.h"

namespace UI::Generic::Layout {

using Tessal::Common::Extensions::NumberExtensions;

void LabelSnap::Shrink(const engine::GameObject& root, bool horizontal, engine::ui::Overflow keep) {
    m_horizontal = horizontal;
    m_sizes.clear();
    std::vector<engine::ui::Label*> labels;
    root.GetComponentsInChildren<engine::ui::Label>(labels, false);
    for (engine::ui::Label* label : labels) {
        if (!label->isActiveAndEnabled() || label->overflowMethod() == keep) continue;
        const int32_t size = horizontal ? label->width() : label->height();
        // Recorded before any change, and also for labels that turn out not to need shrinking.
        m_sizes.emplace_back(engine::Ref<engine::ui::Label>(label), size);
        const float printed = horizontal ? label->printedSize().x : label->printedSize().y;
        // Sizes go down, never up. Rounding up keeps room for the text: 83.2 printed in a width of
        // 120 gives 84.
        if (printed < static_cast<float>(size)) {
            if (horizontal)
                label->SetWidth(NumberExtensions::CeilToInt(printed));
            else
                label->SetHeight(NumberExtensions::CeilToInt(printed));
        }
    }
}

void LabelSnap::Restore() {
    for (const auto& [ref, size] : m_sizes)
        if (engine::ui::Label* label = ref.get()) {
            if (m_horizontal)
                label->SetWidth(size);
            else
                label->SetHeight(size);
        }
    m_sizes.clear();
}

} // namespace UI::Generic::Layout
