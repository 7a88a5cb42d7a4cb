/*
 * Runs a chooser button: it stores the choices, opens the shared list popup on a click and takes
 * the selection back through a callback. SetItems fills both the plain option texts and the
 * id-to-title map, and the map is what the popup is given. A click pushes the popup first and then
 * initialises it with the choices, the preselection and the callback. New choices, an accepted
 * preselection and a returned selection all end in Changed, which tells the listeners once the
 * fields are up to date.
 */
#include "devtools/selection/SelectPopupButton.h"

#include "devtools/selection/ScrollListSelectPopup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <stdexcept>

namespace DevTools {

ENGINE_REMAP_REFERENCES(SelectPopupButton, engine::Behaviour)

engine::ui::Label* SelectPopupButton::label() const {
    return _currentSelectedLabel.get();
}

void SelectPopupButton::Changed() {
    // A listener may add listeners: those first run at the next change.
    const size_t count = onChange.size();
    // Empty functions are skipped, because calling an empty std::function throws.
    for (size_t i = 0; i < count; ++i)
        if (onChange[i]) onChange[i]();
}

void SelectPopupButton::Start() {
    returningFromSelect = false;
    engine::ui::ClickEvent* click = GetComponent<engine::ui::ClickEvent>();
    if (!click) click = gameObject()->AddComponent<engine::ui::ClickEvent>();
    click->Add(
        *this, [](engine::Component& c) { static_cast<SelectPopupButton&>(c).OnButtonClick(); },
        "SelectPopupButton.OnButtonClick");
    // A label set by the template wins; otherwise the first one found among the children is used.
    if (!_currentSelectedLabel) _currentSelectedLabel = gameObject()->GetComponentInChildren<engine::ui::Label>(true);
    // Fills in the template's first option only when no choice was made before Start. The label is
    // not written here, and multi-select choosers keep an empty value.
    if (!multiSelect && value.empty() && !_options.empty()) value = _options.front();
    _started = true;
    Changed();
}

void SelectPopupButton::OnEnable() {
    // The first enabling comes before Start, which reports the choice itself.
    if (_started) Changed();
}

// In multi-select mode only the label changes: value and multipleValues keep what they held.
void SelectPopupButton::ShowFirstChoice(const std::string& first) {
    if (multiSelect) {
        if (engine::ui::Label* shown = label()) shown->SetText("None");
        return;
    }
    value = first;
    if (engine::ui::Label* shown = label()) shown->SetText(value);
}

void SelectPopupButton::SetItems(const std::vector<std::string>& items, int32_t selectedIndex) {
    returningFromSelect = false;
    _options = items;
    // Equal texts fold into one entry, so A, B, A offers two choices while _options keeps three
    // texts. selectedIndex counts in the list as passed, before folding.
    _actualOptions = ItemsOf(items);
    if (!multiSelect && (selectedIndex < 0 || static_cast<size_t>(selectedIndex) >= items.size()))
        throw std::out_of_range("SelectPopupButton.SetItems: the selected index lies outside the items");
    // The index is used only for a single choice, since a multi-select list may be empty and its
    // index is not checked.
    ShowFirstChoice(multiSelect ? std::string() : items[static_cast<size_t>(selectedIndex)]);
    Changed();
}

// Ids stay in the map alone; _options and value hold titles.
void SelectPopupButton::SetItems(const SelectionItems& items) {
    returningFromSelect = false;
    _options.clear();
    for (const auto& [id, title] : items)
        _options.push_back(title);
    _actualOptions = items;
    if (!multiSelect && items.empty())
        throw std::out_of_range("SelectPopupButton.SetItems: a single choice needs at least one item");
    ShowFirstChoice(multiSelect ? std::string() : items.begin()->second);
    Changed();
}

// Replaces the earlier preselection rather than adding to it. The ids stored here are what the
// next click passes to the popup.
void SelectPopupButton::SetSelected(const std::vector<std::string>& selected) {
    if (!multiSelect) return;
    multipleValues = ItemsOf(selected);
    Changed();
}

void SelectPopupButton::SetSelected(const SelectionItems& selected) {
    if (!multiSelect) return;
    multipleValues = selected;
    Changed();
}

void SelectPopupButton::OnButtonClick() {
    if (!disablePopup) {
        UIScreenController* screens = UIScreenController::Instance();
        if (screens) screens->PushPopup(UIScreens::SCROLL_LIST_SELECT_POPUP);
        // With nothing to offer there is no first entry to take: the list opens empty
        // rather than keeping the previous chooser's rows and callback.
        if (!_actualOptions) {
            // Reached when SetItems has not run, as with options that come from the template. A
            // single choice then becomes the first option, and the listeners run before the list
            // is filled.
            if (_options.empty())
                _actualOptions = SelectionItems();
            else
                SetItems(_options, 0);
        }
        std::vector<std::string> selectedIds;
        if (!multiSelect) {
            if (engine::ui::Label* shown = label()) selectedIds.push_back(shown->text());
        } else {
            for (const auto& [id, title] : multipleValues)
                selectedIds.push_back(id);
        }
        if (ScrollListSelectPopup* popup = ScrollListSelectPopup::instance()) {
            // The callback runs later, when the popup hides, so it holds a reference and checks it
            // instead of relying on this button still existing.
            engine::Ref<SelectPopupButton> self(this);
            popup->Initialize(
                *_actualOptions,
                [self](const SelectionItems& selected) {
                    if (SelectPopupButton* button = self.get()) button->OnSelectPopupClosed(selected);
                },
                selectedIds, multiSelect);
        }
    }
    returningFromSelect = false;
}

// One entry shows its title, other counts show a number: none gives "0 selected", Alpha and Beta
// give "2 selected" with value set to Alpha.
void SelectPopupButton::OnSelectPopupClosed(const SelectionItems& selected) {
    if (engine::ui::Label* shown = label())
        shown->SetText(selected.size() == 1 ? selected.begin()->second : std::to_string(selected.size()) + " selected");
    multipleValues = selected;
    value = selected.empty() ? std::string() : selected.begin()->second;
    // Set before Changed so that listeners can tell a returned selection from other changes. It
    // stays set until the next click, SetItems or Start.
    returningFromSelect = true;
    Changed();
}

} // namespace DevTools
