#pragma once
#include "devtools/selection/SelectPopupButton.h"
#include "engine/Forward.h"
#include "engine/resources/Resources.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace UI::TScrollView {
class ScrollView;
}

// The parts the tester popups' templates are built of: the framed body, a clipped
// vertical list, the close button, a row with a caption and a chooser button, and an
// action button whose click calls the popup; and the popup's registration.
namespace DevTools::testertemplate {

struct ChooserRow {
    engine::GameObject* row = nullptr;
    SelectPopupButton* chooser = nullptr;
};

// The medium popup's background and its framed fill of the size, on the root; the
// fill is the body the popup's parts go on.
engine::ui::Sprite* Body(engine::GameObject& root, int32_t width, int32_t height);
// A vertical list clipped to its size, scrolled by dragging, centred at (x, y).
UI::TScrollView::ScrollView* ScrollingList(engine::GameObject& body, float x, float y, int32_t width, int32_t height,
                                           int32_t cellPadding);
// The button that closes the popup.
void CloseButton(engine::GameObject& body, float x, float y);
// A one-column table of rows on the body, stacked down from (0, y) with `gap`
// between them, each centred.
engine::ui::Table* RowStack(engine::GameObject& body, float y, float gap);

ChooserRow Chooser(engine::GameObject& body, const std::string& name, float y, bool multiSelect = false,
                   std::vector<std::string> options = {});
// A list row's asset of the size at the depth; its area takes the clicks and drags
// the list.
engine::GameObject* DraggedRow(const std::string& name, int32_t width, int32_t height, int32_t depth);
engine::GameObject* Action(engine::GameObject& body, const std::string& name, float x, float y,
                           engine::Component& target, engine::ui::ClickEvent::Method method, std::string methodName);

template <class Method>
struct MethodOf;
template <class Class>
struct MethodOf<void (Class::*)()> {
    using Target = Class;
};

// A click method (of an action or any click event): calls `Method`, a method of no
// arguments, on its target.
template <auto Method>
void Call(engine::Component& target) {
    (static_cast<typename MethodOf<decltype(Method)>::Target&>(target).*Method)();
}

// A popup's template path: the popups' resource path with the screen's name.
std::string PopupPath(std::string_view screen);
// The popup's framed template, built by build.
void BuildFramedPopup(engine::GameObject& root, const engine::Resources::TemplateBuilder& build);

} // namespace DevTools::testertemplate
