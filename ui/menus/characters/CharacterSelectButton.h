/*
 * Declares a menu button whose face is a set of alternative content objects, with an enum naming
 * the offer it currently stands for. InitButton takes the context and ReloadButton the character,
 * while OnClick takes no arguments, so what a tap works on comes from stored fields rather than
 * from the caller. Those private fields belong together: character, outfit index, ownership, price
 * and state describe one shown item, and changing one without the others would make the button
 * disagree with itself.
 */
#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "progression/records/Characters.h"
#include "progression/records/Outfits.h"
#include "progression/records/PurchaseData.h"

#include <cstdint>
#include <optional>
#include <string>

namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

namespace UI::Screens {
class CharacterScreenManager;
}

// The action button under a character preview: select, selected, buy for coins or
// keys, buy for money, log in to the social network, collect the first-purchase
// character, collect tokens or view the bundle offer, for the character (and
// outfit) its place shows. The places bind it once and reload it whenever the shown
// character, its outfit or the player's goods change; a tap acts on the last reload.
class CharacterSelectButton : public engine::Behaviour {
public:
    using CharacterId = Characters::CharacterId;

    // Buy is 0 and also the initial _activeState, so activeState() reports Buy until some other
    // state has been set.
    enum class ButtonStates : int32_t {
        Buy = 0,
        Select = 1,
        BuyWithInapp = 2,
        Facebook = 3,
        Collect = 4,
        TokenLocked = 5,
        View = 6,
    };
    // CharacterScreen is the default of _buttonContext, so a button that was given no context
    // counts as one on the character screen.
    enum class ButtonContext : int32_t {
        CharacterScreen = 0,
        CharacterNameEventPopup = 1,
        LimitedCharacterPopup = 2,
        CharacterPromotion = 3,
    };
    // None is 0, so a value-initialised StickerType means no sticker.
    enum class StickerType : int32_t { None = 0, Event = 1, Limited = 2, Gift = 3 };

    // Two positional placeholders: filled with 3 and 10 the text reads "3 / 10".
    static constexpr const char* TEXT_PROGRESS = "{0} / {1}";

    // ---- template values
    engine::Ref<engine::GameObject> _buyContent;
    // One price label goes with two currency sprites, so the number alone does not tell coins from
    // keys.
    engine::Ref<engine::ui::Label> _priceLabel;
    engine::Ref<engine::GameObject> _keySprite;
    engine::Ref<engine::GameObject> _coinSprite;
    engine::Ref<UI::Generic::Layout::Layout> _buyLayout;
    engine::Ref<engine::GameObject> _selectContent;
    engine::Ref<engine::ui::Label> _labelSelected;
    // The locked-outfit block has its own coin sprite, key sprite and amount label, so a change to
    // how prices look has to be made both here and in the buy block above.
    engine::Ref<engine::GameObject> _lockedThemeContent;
    engine::Ref<UI::Generic::Layout::Layout> _lockedThemeTopLayout;
    engine::Ref<UI::Generic::Layout::Layout> _lockedThemeBottomLayout;
    engine::Ref<engine::GameObject> _lockedThemeCoinSprite;
    engine::Ref<engine::GameObject> _lockedThemeKeySprite;
    engine::Ref<engine::ui::Label> _lockedThemeAmountLabel;
    engine::Ref<engine::ui::Label> _lockedThemeFeedbackLabel;
    engine::Ref<engine::GameObject> _lockedTokenContent;
    engine::Ref<engine::ui::Label> _tokenProgressLabel;
    engine::Ref<engine::GameObject> _tokenSprite;
    engine::Ref<engine::GameObject> _blockedTokenThemeContent;
    engine::Ref<engine::ui::Label> _unlockFirstLabel;
    engine::Ref<engine::GameObject> _inappContent;
    engine::Ref<engine::ui::Label> _inappLabel;
    // Three content objects stand behind the single Facebook state: the plain one, an offline one
    // and a loading one. The state alone therefore does not tell which of them is visible.
    engine::Ref<engine::GameObject> _facebookContent;
    engine::Ref<engine::GameObject> _facebookOfflineContent;
    engine::Ref<engine::ui::Label> _facebookOfflineLabel;
    engine::Ref<engine::GameObject> _facebookLoadingContent;
    engine::Ref<engine::ui::Label> _facebookLoadingLabel;
    engine::Ref<engine::GameObject> _stickerContent;
    engine::Ref<engine::ui::Widget> _stickerBackground;
    engine::Ref<engine::ui::Widget> _stickerEventIcon;
    engine::Ref<engine::ui::Widget> _stickerGiftIcon;
    engine::Ref<engine::ui::Widget> _stickerClockIcon;
    engine::Ref<engine::GameObject> _collectContent;
    engine::Ref<engine::ui::Label> _collectLabel;
    engine::Ref<engine::GameObject> _firstPurchaseBonusBanner;
    engine::Ref<engine::GameObject> _viewContent;
    engine::Ref<engine::ui::Label> _viewLabel;
    engine::Ref<UI::Generic::Layout::Layout> _viewLayout;

    // The button's template, the one the character screen uses, made under the parent.
    static engine::GameObject* BuildTemplate(engine::GameObject& parent);
    void InitButton(ButtonContext newContext);
    // The character has no default argument, so callers pass one whatever the flag says.
    void ReloadButton(bool overrideCharacter, CharacterId newCharacter);
    void SetSticker(StickerType type);
    void OnClick();
    // The list names every public Ref field above. A new one needs its entry here as well.
    ENGINE_REFERENCES(CharacterSelectButton, _buyContent, _priceLabel, _keySprite, _coinSprite, _buyLayout,
                      _selectContent, _labelSelected, _lockedThemeContent, _lockedThemeTopLayout,
                      _lockedThemeBottomLayout, _lockedThemeCoinSprite, _lockedThemeKeySprite, _lockedThemeAmountLabel,
                      _lockedThemeFeedbackLabel, _lockedTokenContent, _tokenProgressLabel, _tokenSprite,
                      _blockedTokenThemeContent, _unlockFirstLabel, _inappContent, _inappLabel, _facebookContent,
                      _facebookOfflineContent, _facebookOfflineLabel, _facebookLoadingContent, _facebookLoadingLabel,
                      _stickerContent, _stickerBackground, _stickerEventIcon, _stickerGiftIcon, _stickerClockIcon,
                      _collectContent, _collectLabel, _firstPurchaseBonusBanner, _viewContent, _viewLabel, _viewLayout);
    // The menu model shows the character of a running character-day or
    // expired-limited-character event.
    static bool CurrentlyShownCharacterMatchesEventItem();

    // The accessors return stored values and work nothing out, so a change in the player's goods
    // shows here only once the fields have been written again.
    ButtonStates activeState() const { return _activeState; }
    CharacterId shownCharacter() const { return _currentlyShownModelId; }
    int32_t shownThemeIndex() const { return _currentlyShownThemeIndex; }
    int32_t unlockPrice() const { return _unlockPrice; }

private:
    void SetButtonState(ButtonStates state);
    void RefreshOutfitFields();
    void NotAvailableLook();
    // Selectable (primary) or the one in use (tertiary, selected).
    void SelectLook(bool selected);
    void TokenProgressLook(int32_t target);
    void ApplySelectRules();
    void PurchaseCharacter(bool withInAppPurchase);

    CharacterId _currentlyShownModelId = CharacterId::slick;
    // A plain pointer that starts null, and the class declares no destructor to free it. Look the
    // model up before reading through it.
    const Characters::Model* _modelData = nullptr;
    // Starts at 0, which in the outfit row is the default look; custom outfits count from 1 there.
    int32_t _currentlyShownThemeIndex = 0;
    // Starts empty. Dereferencing an empty optional is undefined, so test it first.
    std::optional<Outfit> _modelOutfit;
    PurchaseData::UnlockType _unlockType = PurchaseData::UnlockType::AlwaysUnlocked;
    // Owning the character and owning the outfit are kept apart, since a player can have the one
    // without the other.
    bool _isCharacterOwned = false;
    bool _isThemeOwned = false;
    // Stays 0 until a price is stored, so a 0 from unlockPrice() does not by itself mean that the
    // item is free.
    int32_t _unlockPrice = 0;
    bool _hasInited = false;
    bool _buyCharacterWithIapEventIsRunning = false;
    ButtonStates _activeState = ButtonStates::Buy;
    ButtonContext _buttonContext = ButtonContext::CharacterScreen;
    UI::Screens::CharacterScreenManager* _managerInstance = nullptr;
    engine::Ref<UIButtonOverlayOff> _overlay;
};
