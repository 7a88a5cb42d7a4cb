#include "ui/framework/resizers/UIWidgetResizer.h"

#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"

void UIWidgetResizer::OnInstantiated(const engine::CloneMap& map) {
    map.Remap(_anchorBackground);
}

void UIWidgetResizer::AdjustAnchorBackgroundToResolution() {
    engine::ui::Widget* background = _anchorBackground.get();
    const engine::ui::Root* root = engine::ui::Root::Find(transform());
    if (!background || !root) return;
    background->SetHeight(root->manualHeight() - PIXELS_OUTSIDE_THE_BACKGROUND);
}
