/*
 * Builds and updates a row of outfit buttons, reusing them from character to character and cloning
 * more only when the row is too short. A tap runs from the button's OnPress through
 * ThemeButtonPressed, which moves the marker and then raises the row's own event. Index 0 is the
 * default look, and a custom outfit's index is its catalogue position plus one, wherever it stands
 * in the row. Bubbles depend on the active index, so set that through InitValues or
 * UpdateUIForCharacter before MakeCustomThemesAvailable.
 */
#include "ui/menus/characters/UICharacterThemeShifter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "progression/collection/CharacterManager.h"
#include "progression/collection/CharacterStickerManager.h"
#include "storage/save/facades/UserSave.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/menus/strip/ThemeRowSteps.h"

#include <algorithm>
#include <string>

namespace UI::Screens::CharacterScreenInternal {

namespace {

using refparts::SetActive;

void Tint(const engine::Ref<engine::ui::Widget>& widget, engine::Color32 color) {
    if (engine::ui::Widget* w = widget.get()) w->SetColor(engine::Color(color));
}

} // namespace

// ---- button

ENGINE_REMAP_REFERENCES(CharacterThemeButton, engine::Behaviour)

void CharacterThemeButton::SetOutfitColors(engine::Color32 bgColor, engine::Color32 iconColor, int32_t index) {
    Tint(_background, bgColor);
    Tint(_icon, iconColor);
    // A later tap reports this index, so dressing a reused button for another outfit also
    // redirects its tap.
    themeIndex = index;
}

// The flags are not checked against each other; the caller passes at most one as true.
void CharacterThemeButton::SetActiveBubbles(bool enableGiftBubble, bool enableNewBubble, bool enableLimitedGiftBubble) {
    SetActive(_giftBubble, enableGiftBubble);
    SetActive(_newBubble, enableNewBubble);
    if (_limitedGiftBubble) {
        SetActive(_limitedGiftBubble, enableLimitedGiftBubble);
        Tint(_limitedGiftBubble, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR);
    }
    if (_limitedGiftIcon) {
        SetActive(_limitedGiftIcon, enableLimitedGiftBubble);
        Tint(_limitedGiftIcon, GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR);
    }
}

void CharacterThemeButton::SetLockIconEnabled(bool state) {
    SetActive(_lockIcon, state);
}

void CharacterThemeButton::ButtonPressed() {
    // The bubble goes before the event is raised, so a listener that rebuilds the row has the last
    // word on it.
    if (engine::GameObject* bubble = _newBubble.get(); bubble && bubble->activeSelf()) bubble->SetActive(false);
    OnPress.Invoke(themeIndex);
}

// ---- shifter

ENGINE_REMAP_REFERENCES(UICharacterThemeShifter, engine::Behaviour)

CharacterThemeButton* UICharacterThemeShifter::DefaultButton() const {
    engine::GameObject* go = _defaultCharacterThemeButton.get();
    return go ? go->GetComponent<CharacterThemeButton>() : nullptr;
}

// Call once for each button, as a second subscription would report every tap twice. The
// subscriptions are kept in _made, beside the buttons they belong to.
void UICharacterThemeShifter::Listen(CharacterThemeButton* button) {
    if (!button) return;
    _made._pressed.Add(button->OnPress.Subscribe([this](int32_t index) { ThemeButtonPressed(index); }));
}

Characters::CharacterId UICharacterThemeShifter::ShownCharacter() const {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance()) return models->currentlyShownModel();
    return _made._cachedCharacter;
}

void UICharacterThemeShifter::Start() {
    // MakeCustomThemesAvailable also calls Start, so it can run more than once; without this guard
    // the buttons would be subscribed again.
    if (_made._started) return;
    _made._started = true;
    engine::GameObject* defaultButton = _defaultCharacterThemeButton.get();
    engine::GameObject* custom = _customCharacterThemeButton.get();
    if (!defaultButton || !custom) return;
    ThemeRow::TakeTemplateButtons(*defaultButton, *custom, _made._distanceBetweenButtons, _made._customButtons);
    if (engine::Transform* marker = _selectedMarker.get()) {
        ThemeRow::TintMarker(*marker);
        marker->SetLocalPosition(defaultButton->transform()->localPosition());
    }
    Listen(DefaultButton());
    // The first custom button gets its listener here, and later ones get theirs when they are
    // cloned.
    if (!_made._customButtons.empty()) Listen(_made._customButtons.front().get());
}

std::vector<Outfit> UICharacterThemeShifter::SortThemes(const std::vector<Outfit>& themes) {
    std::vector<Outfit> sorted = themes;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Outfit& a, const Outfit& b) { return a.uiPriority < b.uiPriority; });
    return sorted;
}

void UICharacterThemeShifter::MakeCustomThemesAvailable(const std::vector<Outfit>& themes) {
    Start();
    _made._currentCharacterThemes = themes;
    if (!themes.empty()) _made._sortedOutfits = SortThemes(themes);
    // Hiding everything first clears buttons left from a character with more outfits; the loop
    // shows again those it needs.
    ThemeRow::HideAll(_made._customButtons);
    const size_t n = std::min(themes.size(), static_cast<size_t>(MAX_NUMBER_OF_CUSTOM_THEMES));
    // Catalogue positions in display order.
    std::vector<size_t> order(themes.size());
    for (size_t j = 0; j < order.size(); ++j)
        order[j] = j;
    // Positions are sorted instead of outfits because the buttons must report catalogue indices.
    // With priorities 5, 1, 3 the order becomes 1, 2, 0, so the buttons stand for outfits 2, 3 and
    // 1.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return themes[a].uiPriority < themes[b].uiPriority; });
    if (CharacterThemeButton* defaultButton = DefaultButton())
        defaultButton->SetOutfitColors(GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_FILL,
                                       GlobalColors::CHARACTERS_CUSTOMIZATION_BASE_SKIN_ICON, 0);
    engine::GameObject* templateButton = _customCharacterThemeButton.get();
    const Characters::CharacterId character = ShownCharacter();
    const auto& data = Characters::characterData();
    auto model = data.find(character);
    // A character absent from the data counts as not limited.
    const bool limited = model != data.end() && model->second.hasOnlineSettings;
    for (size_t i = 0; i < n; ++i) {
        if (i >= _made._customButtons.size()) {
            if (!templateButton) break;
            engine::GameObject* copy =
                ThemeRow::CloneButton(*templateButton, *transform(), _made._distanceBetweenButtons, i, "CharThemeBtn");
            auto* button = copy->GetComponent<CharacterThemeButton>();
            _made._customButtons.push_back(engine::Ref<CharacterThemeButton>(button));
            Listen(button);
        }
        CharacterThemeButton* button = _made._customButtons[i].get();
        if (!button) continue;
        button->gameObject()->SetActive(true);
        const int32_t k = static_cast<int32_t>(order[i]) + 1;
        const Outfit& outfit = themes[order[i]];
        // An outfit without a requirement (-1) is locked just while the character is not owned, so
        // one merely not bought yet shows no lock. Otherwise it is locked while both it and the
        // required outfit are locked. The requirement counts from 0 and outfits from 1: for r = 0
        // the outfit checked is 1.
        const int32_t r = Outfits::GetOutfitRequirementIndex(character, k);
        const bool locked = r == -1 ? !CharacterManager::IsCharacterOwned(character)
                                    : !CharacterManager::IsOutfitUnlocked(character, k) &&
                                          !CharacterManager::IsOutfitUnlocked(character, r + 1);
        button->SetLockIconEnabled(locked);
        bool gift = false;
        bool isNew = false;
        bool limitedGift = false;
        // The order decides the bubble. New comes first and needs a price, so a free outfit falls
        // through to the later tests. Unlocked, priced or active outfits then get none, which
        // leaves free outfits still to be earned: limited gift for characters with online
        // settings, plain gift for the rest.
        if (!CharacterStickerManager::HasThemeBeenSeenForCharacter(character, k) && !UserSave::isFreshInstall() &&
            outfit.isNewInThisUpdate && outfit.price != 0)
            isNew = true;
        else if (CharacterStickerManager::IsThemeUnlockedForCharacter(character, k) || outfit.price != 0 ||
                 k == _made._activeTheme)
            ;
        else if (limited)
            limitedGift = true;
        else
            gift = true;
        button->SetActiveBubbles(gift, isNew, limitedGift);
        button->SetOutfitColors(outfit.buttonBgColor, outfit.buttonIconColor, k);
    }
}

void UICharacterThemeShifter::UpdateUIForCharacter(Characters::CharacterId charId, int32_t outfitIndex) {
    // InitValues stores the same pair without moving the marker, so a call with those values
    // straight after it returns here.
    if (charId == _made._cachedCharacter && outfitIndex == _made._activeTheme) return;
    _made._cachedCharacter = charId;
    _made._activeTheme = outfitIndex;
    // Recorded before the marker is looked up, so an outfit counts as seen even in a row without a
    // marker.
    UserSave::OutfitSeen(charId, outfitIndex);
    engine::Transform* marker = _selectedMarker.get();
    if (!marker) return;
    if (outfitIndex == 0) {
        if (engine::GameObject* d = _defaultCharacterThemeButton.get())
            marker->SetLocalPosition(d->transform()->localPosition());
        return;
    }
    // Matched by outfit index, not by place in the row. An outfit with no button leaves the marker
    // where it was.
    for (const engine::Ref<CharacterThemeButton>& button : _made._customButtons)
        if (CharacterThemeButton* b = button.get(); b && b->themeIndex == outfitIndex) {
            marker->SetLocalPosition(b->transform()->localPosition());
            return;
        }
}

void UICharacterThemeShifter::ThemeButtonPressed(int32_t index) {
    // The update goes first so that listeners already read the new activeTheme(). The event is
    // raised even when the outfit was active before.
    UpdateUIForCharacter(ShownCharacter(), index);
    OnThemeButtonPressed.Invoke(index);
}

void UICharacterThemeShifter::OnDisable() {
    // The buttons and their subscriptions stay; MakeCustomThemesAvailable shows them again.
    ThemeRow::HideAll(_made._customButtons);
}

} // namespace UI::Screens::CharacterScreenInternal
