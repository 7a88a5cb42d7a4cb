#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"
#include "progression/records/Characters.h"
#include "progression/records/Outfits.h"

#include <cstdint>
#include <vector>

namespace UI::Screens::CharacterScreenInternal {

// One outfit button: its colours, its lock and at most one bubble. A tap hides the
// new bubble and reports the outfit it stands for.
class CharacterThemeButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<engine::ui::Widget> _background;
    engine::Ref<engine::ui::Widget> _icon;
    engine::Ref<engine::GameObject> _giftBubble;
    engine::Ref<engine::GameObject> _newBubble;
    engine::Ref<engine::GameObject> _lockIcon;
    engine::Ref<engine::ui::Widget> _limitedGiftBubble;
    engine::Ref<engine::ui::Widget> _limitedGiftIcon;
    int32_t themeIndex = 0;
    // A copy is a new button: nobody listens to it yet.
    engine::FreshInCopies<engine::Event<int32_t>> OnPress;

    void SetOutfitColors(engine::Color32 bgColor, engine::Color32 iconColor, int32_t index);
    void SetActiveBubbles(bool enableGiftBubble, bool enableNewBubble, bool enableLimitedGiftBubble);
    void SetLockIconEnabled(bool state);
    void ButtonPressed();
    void OnClick() override { ButtonPressed(); }
    ENGINE_REFERENCES(CharacterThemeButton, _background, _icon, _giftBubble, _newBubble, _lockIcon, _limitedGiftBubble,
                      _limitedGiftIcon);
};

// The row of outfit buttons under the large character: the default look and up to
// three outfits by their UI priority, with a marker on the one shown. A press moves
// the marker and raises OnThemeButtonPressed(outfit index); the owner shows it.
class UICharacterThemeShifter : public engine::Behaviour {
public:
    static constexpr int32_t MAX_NUMBER_OF_CUSTOM_THEMES = 3;

    engine::Ref<engine::GameObject> _defaultCharacterThemeButton;
    engine::Ref<engine::GameObject> _customCharacterThemeButton;
    engine::Ref<engine::Transform> _selectedMarker;
    engine::FreshInCopies<engine::Event<int32_t>> OnThemeButtonPressed;

    // The row's template, the one the character screen uses, made under the parent.
    static UICharacterThemeShifter* BuildTemplate(engine::GameObject& parent, engine::Vector3 position);
    // Display order: smallest UI priority first, catalogue order on a tie.
    static std::vector<Outfit> SortThemes(const std::vector<Outfit>& themes);
    void MakeCustomThemesAvailable(const std::vector<Outfit>& themes);
    void UpdateUIForCharacter(Characters::CharacterId charId, int32_t outfitIndex);
    void InitValues(Characters::CharacterId charId, int32_t index) {
        _made._cachedCharacter = charId;
        _made._activeTheme = index;
    }
    void ThemeButtonPressed(int32_t index);

    const std::vector<engine::Ref<CharacterThemeButton>>& customButtons() const { return _made._customButtons; }
    int32_t activeTheme() const { return _made._activeTheme; }

    void Start() override;
    void OnDisable() override;
    ENGINE_REFERENCES(UICharacterThemeShifter, _defaultCharacterThemeButton, _customCharacterThemeButton,
                      _selectedMarker);

private:
    CharacterThemeButton* DefaultButton() const;
    void Listen(CharacterThemeButton* button);
    // The character the menu model shows, else the one last shown here.
    Characters::CharacterId ShownCharacter() const;

    // The buttons it made, what it listens to and what it shows; a copy makes its own when it starts.
    struct Made {
        engine::Vector3 _distanceBetweenButtons{};
        std::vector<engine::Ref<CharacterThemeButton>> _customButtons;
        engine::Subscriptions _pressed;
        int32_t _activeTheme = 0;
        Characters::CharacterId _cachedCharacter = Characters::CharacterId::slick;
        std::vector<Outfit> _currentCharacterThemes;
        std::vector<Outfit> _sortedOutfits;
        bool _started = false;
    };
    engine::FreshInCopies<Made> _made;
};

} // namespace UI::Screens::CharacterScreenInternal
