#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "ui/framework/screens/ICoinBox.h"

// The coin box near the top of screens and popups: the player's coins and keys
// with a button area to buy more. Three segments, each a child that can be off,
// stand side by side from the right end leftwards: the coins (grey backing, icon,
// amount), the keys (the same), and behind both the add-funds background, which
// carries the button's touch area. The backings take the width of their amounts;
// the background, the shadow and the touch area stretch over what is on.
//
// Init switches the segments and places the box at an anchor widget (a popup's) or
// at the top of the screen; the box's parent object carries the widget whose anchors
// place it. While enabled the box follows the inventory's coin and key changes; with
// updateAutomatically off (a popup counting coins up in the label) the coin amount
// is left alone, the key amount is not. Main thread only.

class CoinBoxSizer : public engine::Behaviour, public ICoinBox {
public:
    // Coins backing width minus coin label width.
    static constexpr float COINS_FG_SCALE_OFFSET = 25.0f;
    // Keys backing width minus key label width, before the coin icon's offset.
    static constexpr float KEYS_FG_SCALE_OFFSET = 13.0f;
    // Depth of the touch area's centre.
    static constexpr float BOX_COLLIDER_DEPTH = -15.0f;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _addFundsSprite;
    engine::Ref<engine::ui::Sprite> _grayFGCoins;
    engine::Ref<engine::ui::Sprite> _coinIcon;
    engine::Ref<engine::ui::Sprite> _grayFGKeys;
    engine::Ref<engine::ui::Sprite> _keyIcon;
    engine::Ref<engine::ui::Sprite> _shadow;
    engine::Ref<engine::GameObject> _fundsParent;
    engine::Ref<engine::GameObject> _coinsParent;
    engine::Ref<engine::GameObject> _keysParent;
    engine::Ref<engine::ui::BoxCollider> _boxCollider;
    engine::Ref<engine::ui::Label> coinAmountLabel;
    engine::Ref<engine::ui::Label> keyAmountLabel;

    CoinBoxSizer() = default;
    CoinBoxSizer(const CoinBoxSizer&) = default;

    void Init(engine::ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
              float xOffset_custom, float yOffset_custom, float zOffset_custom) override;
    void UpdatePosition(engine::ui::Widget* widgetAnchor, float xOffset, float yOffset, float zOffset) override;
    void AdjustCoinsSegmentSize();

    bool updateAutomatically() const { return _updateAutomatically; }
    void SetUpdateAutomatically(bool value);
    bool isInitialized() const { return _isInitialized; }
    // The designer's reset: the start steps, then every segment on at the screen's place.
    void ResetSetup();

    // The quick coin box's template, which screens and popups load by its path, built in code.
    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(CoinBoxSizer, _addFundsSprite, _grayFGCoins, _coinIcon, _grayFGKeys, _keyIcon, _shadow,
                      _fundsParent, _coinsParent, _keysParent, _boxCollider, coinAmountLabel, keyAmountLabel, _panel);

private:
    void SwitchSegments(bool fundsEnabled, bool coinsEnabled, bool keysEnabled);
    void RefreshCoins();
    void RefreshKeys();
    void AdjustKeysSegmentSize();
    void RedrawStaticPanel(const engine::ui::Label& label);
    void LayOut();
    bool CoinsOn() const;
    bool KeysOn() const;

    bool _updateAutomatically = true;
    float _cachedCoinsFGWidth = 0.0f;
    float _cachedCoinIconWidth = 0.0f;
    float _cachedCoinIconOffset = 0.0f;
    float _cachedKeysFGWidth = 0.0f;
    float _cachedKeysIconWidth = 0.0f;
    float _shadowWidthOffset = 2.0f;
    bool _isInitialized = false;
    engine::Ref<engine::ui::Panel> _panel;
    engine::Subscription _coinsChanged;
    engine::Subscription _keysChanged;
};
