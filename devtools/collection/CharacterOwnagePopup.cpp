/*
 * Lists characters and lets a tap on a row add or remove that character's price in tokens. Show
 * copies the matching entries from the character table and hands the scroll view a new adapter,
 * which calls the cell's Init for each row it fills. From then on the cell keeps its own owned
 * state: Init reads it from CharacterManager, and a tap flips it without asking again. The filter
 * button flips the popup's flag and runs Show again, so the list is rebuilt from current
 * ownership.
 */
#include "devtools/collection/CharacterOwnagePopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"

#include <string>

namespace DevTools {

namespace {

using Localization::Localized;

} // namespace

// ---- a row

ENGINE_REMAP_REFERENCES(CharacterOwnageDebugCellHelper, engine::Behaviour)

void CharacterOwnageDebugCellHelper::Init(Characters::CharacterId id, const Characters::Model& model) {
    _character = {id, model};
    if (engine::ui::Label* title = _title.get()) title->SetText(Localized(model.name));
    const std::string limited =
        model.characterLimitedDescription ? Localized(*model.characterLimitedDescription) : std::string();
    // A character without a limited text, or with one that localizes to nothing, shows as Default.
    if (engine::ui::Label* description = _description.get())
        description->SetText(limited.empty() ? "Default" : limited);
    _currentIconState = CharacterManager::IsCharacterOwned(id);
    ShowIcons();
}

void CharacterOwnageDebugCellHelper::ShowIcons() {
    // An always-unlocked character has nothing to give or take.
    const bool fixed = _character.second.unlockType == PurchaseData::UnlockType::AlwaysUnlocked;
    refparts::SetActive(_offIcon, !fixed && !_currentIconState);
    refparts::SetActive(_onIcon, !fixed && _currentIconState);
}

void CharacterOwnageDebugCellHelper::ToggleActive() {
    _currentIconState = !_currentIconState;
    ShowIcons();
    const int32_t price = _character.second.Price;
    // The state is already flipped here, so it picks the sign: with a price of 500, a tap on a
    // not-owned row collects 500 and the next tap collects -500.
    CharacterManager::CollectToken(_character.first, _currentIconState ? price : -price);
    CharacterScreens::forceRefreshOnCharacterScreen = true;
}

// ---- the list

ENGINE_REMAP_REFERENCES(CharacterOwnagePopup, UIPopup)

void CharacterOwnagePopup::ShowFilterIcons() {
    refparts::SetActive(_offIcon, _showAllCharacters);
    refparts::SetActive(_onIcon, !_showAllCharacters);
}

void CharacterOwnagePopup::Init() {
    _list.clear();
    ShowFilterIcons();
}

void CharacterOwnagePopup::Show() {
    _list.clear();
    for (const auto& [id, model] : Characters::characterData())
        if (_showAllCharacters || CharacterManager::IsCharacterOwned(id)) _list.emplace_back(id, model);
    // The adapter gets its own copy of the list, so clearing _list later leaves its rows intact.
    // The lambda must stay without captures, because the adapter stores a plain function pointer.
    _adapter = std::make_shared<CharacterOwnageListAdapter>(
        _list, _cellTemplate.get(), [](CharacterOwnageDebugCellHelper& cell, const CharacterEntry& entry) {
            cell.Init(entry.first, entry.second);
        });
    if (UI::TScrollView::ScrollView* view = _scrollView.get()) view->SetAdapter(_adapter);
}

void CharacterOwnagePopup::ToggleActive() {
    _showAllCharacters = !_showAllCharacters;
    ShowFilterIcons();
    Show();
}

} // namespace DevTools
