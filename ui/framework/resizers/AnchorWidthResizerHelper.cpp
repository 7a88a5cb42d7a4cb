/*
 * Sets one widget's width each frame from the widest widget still present in a list; when none is
 * left, the width stays as it was.
 */
#include "ui/framework/resizers/AnchorWidthResizerHelper.h"

#include "engine/ui/core/Widget.h"

ENGINE_REMAP_REFERENCES(AnchorWidthResizerHelper, engine::Behaviour)

void AnchorWidthResizerHelper::Update() {
    engine::ui::Widget* mine = _myWidget.get();
    if (!mine) return;
    const engine::ui::Widget* widest = nullptr;
    for (const engine::Ref<engine::ui::Widget>& ref : _allWidgets)
        if (const engine::ui::Widget* widget = ref.get())
            if (!widest || widget->width() > widest->width()) widest = widget;
    // Widths of 90 and 120 with an offset of 10 give 130.
    if (widest) mine->SetWidth(widest->width() + _offset);
}
