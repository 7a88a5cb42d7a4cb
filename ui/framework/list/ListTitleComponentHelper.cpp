/*
 * Applies a title's look in one call, testing each reference on its own, so a title without a
 * label still gets its frame's width and one without a frame its text.
 */
#include "ui/framework/list/ListTitleComponentHelper.h"

#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"

ENGINE_REMAP_REFERENCES(ListTitleComponentHelper, engine::Behaviour)

void ListTitleComponentHelper::Setup(std::string text, engine::Color color, int32_t panelWidth, int32_t fontSize) {
    if (engine::ui::Label* title = label.get()) {
        title->SetText(std::move(text));
        title->SetColor(color);
        if (fontSize != -1) title->SetFontSize(fontSize);
    }
    if (engine::ui::Widget* frame = _frameWidget.get()) frame->SetWidth(panelWidth);
}
