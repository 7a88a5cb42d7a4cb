/*
 * Fills the theme row for the shown board and keeps its marker, bubbles and ownership marks.
 * Create takes over the template's buttons once; MakeCustomThemesAvailable then reuses or clones
 * buttons in uiOrder and gives each a theme index. A press comes back through Listen to
 * ClickedTheme, which stores the choice, moves the marker and raises OnClickedTheme; equipping and
 * buying are left to the listeners. After a switch to another board ResetThemeSelection has to
 * follow, since it moves _cachedBoard to that board and works out the marks again.
 */
#include "ui/menus/boards/UIHoverboardThemeShifter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/records/Boards.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/menus/strip/ThemeRowSteps.h"

#include <algorithm>

namespace UI::Screens::BoardScreenInternal {

using Data::Managers::BoardManager;
using UnlockType = PurchaseData::UnlockType;

ENGINE_REMAP_REFERENCES(UIHoverboardThemeShifter, engine::Behaviour)

HoverboardThemeButton* UIHoverboardThemeShifter::defaultButton() const {
    engine::GameObject* go = _defaultHoverboardThemeButton.get();
    return go ? go->GetComponent<HoverboardThemeButton>() : nullptr;
}

void UIHoverboardThemeShifter::Listen(HoverboardThemeButton* button) {
    if (!button) return;
    // The handler captures this, so the subscription is kept in _presses, which goes when the row
    // does.
    _made._presses.Add(button->OnPress.Subscribe([this](int32_t index) { ClickedTheme(index); }));
}

void UIHoverboardThemeShifter::Create() {
    // Both Awake and MakeCustomThemesAvailable come here, whichever is first; a second run would
    // subscribe the buttons twice and report one press twice.
    if (_made._created) return;
    _made._created = true;
    engine::GameObject* plain = _defaultHoverboardThemeButton.get();
    engine::GameObject* custom = _customHoverboardThemeButton.get();
    if (!plain || !custom) return;
    ThemeRow::TakeTemplateButtons(*plain, *custom, _made._distanceBetweenButtons, _made._customButtons);
    if (engine::Transform* marker = _selectedMarker.get()) {
        ThemeRow::TintMarker(*marker);
        marker->SetPosition(plain->transform()->position());
    }
    Listen(defaultButton());
    // Only the template's own custom button is subscribed here; clones are subscribed where they
    // are made.
    if (!_made._customButtons.empty()) Listen(_made._customButtons.front().get());
}

void UIHoverboardThemeShifter::OnDisable() {
    ThemeRow::HideAll(_made._customButtons);
}

std::vector<HoverboardThemes::HoverboardTheme>
UIHoverboardThemeShifter::SortThemes(const std::vector<HoverboardTheme>& themes) {
    // Ties keep the list's order.
    std::vector<HoverboardTheme> sorted = themes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const HoverboardTheme& a, const HoverboardTheme& b) { return a.uiOrder < b.uiOrder; });
    return sorted;
}

void UIHoverboardThemeShifter::MakeCustomThemesAvailable(const std::vector<HoverboardTheme>& themes) {
    Create();
    gameObject()->SetActive(true);
    _made._currentBoardThemes = themes;
    if (!themes.empty()) _made._sortedThemes = SortThemes(themes);
    ThemeRow::HideAll(_made._customButtons);
    // Themes past the third get no button: five themes give n = 3. An empty list gives 0 and
    // leaves just the plain button.
    const size_t n = std::min(themes.size(), static_cast<size_t>(MAX_NUMBER_OF_CUSTOM_THEMES));
    if (HoverboardThemeButton* plain = defaultButton())
        plain->InitButton("", GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_FILL,
                          GlobalColors::HOVERBOARD_CUSTOMIZATION_BASE_SKIN_ICON, 0);
    engine::GameObject* templateObject = _customHoverboardThemeButton.get();
    const Info::Boards::BoardId shown = BoardManager::GetCurrentlyShownBoard(_context);
    for (size_t k = 0; k < n && k < _made._sortedThemes.size(); ++k) {
        // A button kept from an earlier board is reused; null with k inside the list means its
        // object is gone, and that place is skipped.
        HoverboardThemeButton* button = k < _made._customButtons.size() ? _made._customButtons[k].get() : nullptr;
        if (k >= _made._customButtons.size()) {
            if (!templateObject) break;
            engine::GameObject* clone =
                ThemeRow::CloneButton(*templateObject, *transform(), _made._distanceBetweenButtons, k, "BoardThemeBtn");
            button = clone->GetComponent<HoverboardThemeButton>();
            if (!button) continue; // left aside
            _made._customButtons.push_back(engine::Ref<HoverboardThemeButton>(button));
            Listen(button);
        }
        if (!button) continue;
        const HoverboardTheme& ht = _made._sortedThemes[k];
        // p is the theme's place in the list as passed in, while k is its place in uiOrder. With A
        // (uiOrder 2) and B (uiOrder 1) passed in that order, the first button shows B and gets
        // index 2, because p is 1 and index 0 belongs to the plain board.
        int32_t p = 0;
        for (size_t j = 0; j < _made._currentBoardThemes.size(); ++j)
            if (_made._currentBoardThemes[j].identifier == ht.identifier) {
                p = static_cast<int32_t>(j);
                break;
            }
        SetActiveBubbles(*button, ht, shown, p + 1, static_cast<int32_t>(_made._sortedThemes.size()));
        button->InitButton(ht.iconName, ht.buttonBgColor, ht.buttonIconColor, p + 1);
        button->gameObject()->SetActive(true);
    }
    UpdateThemeStates();
}

void UIHoverboardThemeShifter::SetActiveBubbles(HoverboardThemeButton& btn, const HoverboardTheme& ht,
                                                Info::Boards::BoardId boardId, int32_t index,
                                                int32_t themeCount) const {
    // Decided before the button takes its new index: a chosen free theme's own
    // button shows no gift.
    bool gift = (ht.unlockType == UnlockType::Keys || ht.unlockType == UnlockType::Coins) && ht.price == 0 &&
                !BoardManager::IsThemeOwned(boardId, ht.identifier);
    // With the plain board chosen, index 0, the gift stays on for each free unowned theme.
    if (_made._cachedThemeIndex != 0) gift = gift && btn.themeIndex() != _made._cachedThemeIndex;
    // Only the theme last in the passed list can show as new: index is p + 1, so of three themes
    // it is the one with p = 2.
    const bool isNew = index == themeCount && !BoardManager::HasAllThemesBeenSeen(boardId) &&
                       !UserSave::isFreshInstall() && ht.isNewInThisUpdate;
    btn.SetActiveBubbles(gift, isNew);
}

void UIHoverboardThemeShifter::UpdateThemeStates() {
    using State = HoverboardThemeButton::ThemeState;
    const auto& boards = Info::Boards::boardData();
    auto record = boards.find(_made._cachedBoard);
    const bool bundle = record != boards.end() && record->second.isPartOfBundle;
    const bool boardOwned = BoardManager::IsBoardOwned(_made._cachedBoard);
    for (size_t t = 0; t < _made._customButtons.size(); ++t) {
        HoverboardThemeButton* button = _made._customButtons[t].get();
        if (!button) continue;
        const auto theme = HoverboardThemes::GetThemeIdentifier(_made._cachedBoard, static_cast<int32_t>(t));
        // An owned theme is active or inactive whatever the board; an unowned one on an owned
        // board is NotOwned, and on an unowned board it is BundleState or, outside a bundle,
        // NotPurchaseable with the lock.
        State state = State::NotPurchaseable;
        if (BoardManager::IsThemeOwned(_made._cachedBoard, theme))
            state = BoardManager::IsThemeActive(_made._cachedBoard, theme) ? State::OwnedAndActive
                                                                           : State::OwnedAndInactive;
        else if (boardOwned)
            state = State::NotOwned;
        else if (bundle)
            state = State::BundleState;
        button->SetCurrentState(state);
    }
}

void UIHoverboardThemeShifter::UpdateSelector(int32_t index) {
    engine::Transform* marker = _selectedMarker.get();
    if (!marker) return;
    // Stays null when the index or its button is not found, and the marker then keeps its place.
    engine::Transform* target = nullptr;
    if (index == 0) {
        if (engine::GameObject* plain = _defaultHoverboardThemeButton.get()) target = plain->transform();
    } else if (index >= 1 && static_cast<size_t>(index) <= _made._sortedThemes.size()) {
        const HoverboardTheme& theme = _made._sortedThemes[static_cast<size_t>(index - 1)];
        for (size_t q = 0; q < _made._currentBoardThemes.size(); ++q)
            if (_made._currentBoardThemes[q].identifier == theme.identifier) {
                if (q < _made._customButtons.size())
                    if (HoverboardThemeButton* b = _made._customButtons[q].get()) target = b->transform();
                break;
            }
    }
    if (target) marker->SetPosition(target->position());
}

void UIHoverboardThemeShifter::ClickedTheme(int32_t index) {
    // Board and index are stored before the event, so a listener that reads cachedThemeIndex gets
    // the new choice.
    _made._cachedBoard = BoardManager::GetCurrentlyShownBoard(_context);
    _made._cachedThemeIndex = index;
    UpdateSelector(index);
    if (index >= 1)
        BoardManager::SetThemeSeen(_made._cachedBoard,
                                   HoverboardThemes::GetThemeIdentifier(_made._cachedBoard, index - 1));
    OnClickedTheme.Invoke(index);
}

void UIHoverboardThemeShifter::ResetThemeSelection() {
    _made._cachedBoard = BoardManager::GetCurrentlyShownBoard(_context);
    // Back to the plain board without raising OnClickedTheme, so listeners are not told.
    _made._cachedThemeIndex = 0;
    UpdateSelector(0);
    UpdateThemeStates();
}

void UIHoverboardThemeShifter::DisableThemeShifter() {
    // Buttons and subscriptions are kept; MakeCustomThemesAvailable switches the row on again.
    gameObject()->SetActive(false);
}

} // namespace UI::Screens::BoardScreenInternal
