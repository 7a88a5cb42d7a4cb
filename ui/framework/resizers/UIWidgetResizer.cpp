#include "ui/framework/resizers/UIWidgetResizer.h"

#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "ui/framework/controller/UIScreenController.h"

ENGINE_REMAP_REFERENCES(UIWidgetResizer, engine::Behaviour)

void UIWidgetResizer::AdjustAnchorBackgroundToResolution() {
    engine::ui::Widget* background = _anchorBackground.get();
    // The interface's own root sets the height, also for a background under another root.
    const UIScreenController* controller = UIScreenController::Instance();
    const engine::ui::Root* root = controller ? controller->root.get() : nullptr;
    if (!root) root = engine::ui::Root::Find(transform());
    if (!background || !root) return;
    background->SetHeight(root->manualHeight() - PIXELS_OUTSIDE_THE_BACKGROUND);
}
