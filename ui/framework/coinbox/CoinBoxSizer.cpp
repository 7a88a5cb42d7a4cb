/*
 * Shows the inventory's coin and key amounts and lays the box out around them. Init switches the
 * segments, places the box and, the first time, fills in the amounts; inventory events refresh
 * them while the component is enabled. A refresh writes the label and sizes the grey backing from
 * the label's width, then LayOut places the parts leftwards from the coins backing and keeps its
 * measurements in the cached fields. Start looks up the panel, which a refresh needs in order to
 * rebuild static widgets.
 */
#include "ui/framework/coinbox/CoinBoxSizer.h"

#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/controller/UIScreenController.h"

#include <string>

namespace {

// These helpers accept null, so a part the template lacks counts as zero wide at x 0 instead of
// stopping the layout.
float Width(const engine::ui::Widget* widget) {
    return widget ? static_cast<float>(widget->width()) : 0.0f;
}

float Height(const engine::ui::Widget* widget) {
    return widget ? static_cast<float>(widget->height()) : 0.0f;
}

void SetLocalX(engine::ui::Widget* widget, float x) {
    if (!widget) return;
    engine::Transform* t = widget->transform();
    engine::Vector3 position = t->localPosition();
    position.x = x;
    t->SetLocalPosition(position);
}

float LocalX(const engine::ui::Widget* widget) {
    return widget ? widget->transform()->localPosition().x : 0.0f;
}

// The widget of the box's parent, whose anchors place the box.
engine::ui::Widget* ParentAnchor(const engine::Transform& box) {
    const engine::Transform* parent = box.parent();
    return parent ? parent->gameObject()->GetComponent<engine::ui::Widget>() : nullptr;
}

// All four sides on one point of the target: its fractions across and up.
void AnchorAt(engine::ui::Widget& anchor, engine::Transform* target, float across, float up) {
    anchor.leftAnchor.Set(target, across, 0.0f);
    anchor.rightAnchor.Set(target, across, 0.0f);
    anchor.bottomAnchor.Set(target, up, 0.0f);
    anchor.topAnchor.Set(target, up, 0.0f);
    anchor.UpdateAnchors();
}

} // namespace

ENGINE_REMAP_REFERENCES(CoinBoxSizer, engine::Behaviour)

bool CoinBoxSizer::CoinsOn() const {
    const engine::GameObject* segment = _coinsParent.get();
    return segment && segment->activeSelf();
}

bool CoinBoxSizer::KeysOn() const {
    const engine::GameObject* segment = _keysParent.get();
    return segment && segment->activeSelf();
}

void CoinBoxSizer::Init(engine::ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
                        float xOffset_custom, float yOffset_custom, float zOffset_custom) {
    // Segments come first, because a refresh skips a segment that is off.
    SwitchSegments(fundsEnabled, coinsEnabled, keysEnabled);
    UpdatePosition(widgetAnchor, xOffset_custom, yOffset_custom, zOffset_custom);
    if (_isInitialized) return;
    RefreshCoins();
    RefreshKeys();
    _isInitialized = true;
}

void CoinBoxSizer::SwitchSegments(bool fundsEnabled, bool coinsEnabled, bool keysEnabled) {
    if (engine::ui::Sprite* shadow = _shadow.get()) shadow->SetEnabled(fundsEnabled);
    if (auto* collider = gameObject()->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(fundsEnabled);
    if (engine::GameObject* funds = _fundsParent.get()) funds->SetActive(fundsEnabled);
    if (engine::GameObject* coins = _coinsParent.get()) coins->SetActive(coinsEnabled);
    if (engine::GameObject* keys = _keysParent.get()) keys->SetActive(keysEnabled);
}

void CoinBoxSizer::UpdatePosition(engine::ui::Widget* widgetAnchor, float xOffset, float yOffset, float zOffset) {
    // Depth has no visible effect on a flat interface.
    (void)zOffset;
    engine::ui::Widget* anchor = ParentAnchor(*transform());
    engine::Vector3 position;
    if (widgetAnchor) {
        if (anchor) AnchorAt(*anchor, widgetAnchor->transform(), 0.5f, 0.5f);
        // The parent sits on the widget's centre, so half its size leads to its top right corner:
        // a 200 by 100 widget with offsets -10 and 5 adds (90, 55) to the popup default.
        position = UIScreenController::popupDefaultPosition +
                   engine::Vector3{xOffset + Width(widgetAnchor) * 0.5f, yOffset + Height(widgetAnchor) * 0.5f, 0.0f};
    } else {
        if (anchor)
            if (engine::ui::Root* root = engine::ui::Root::Find(transform()))
                AnchorAt(*anchor, root->transform(), 0.5f, 1.0f);
        position = UIScreenController::screenDefaultPosition() + engine::Vector3{xOffset, yOffset, 0.0f};
    }
    transform()->SetLocalPosition(position);
}

void CoinBoxSizer::SetUpdateAutomatically(bool value) {
    _updateAutomatically = value;
    // Changes were skipped while this was off, so the coin label catches up at once.
    if (value) RefreshCoins();
}

void CoinBoxSizer::RefreshCoins() {
    engine::ui::Label* label = coinAmountLabel.get();
    if (!_updateAutomatically || !CoinsOn() || !label) return;
    // The text must be set before the sizing, which reads the label's width, and the panel is
    // rebuilt last to take in both.
    label->SetText(std::to_string(InventorySave::coins()));
    AdjustCoinsSegmentSize();
    RedrawStaticPanel(*label);
}

void CoinBoxSizer::RefreshKeys() {
    engine::ui::Label* label = keyAmountLabel.get();
    if (!KeysOn() || !label) return;
    label->SetText(std::to_string(InventorySave::keys()));
    AdjustKeysSegmentSize();
    RedrawStaticPanel(*label);
}

void CoinBoxSizer::RedrawStaticPanel(const engine::ui::Label& label) {
    engine::ui::Panel* panel = _panel.get();
    if (!label.gameObject()->activeInHierarchy() || !panel || !panel->widgetsAreStatic()) return;
    // A panel of static widgets draws a changed text only when rebuilt.
    panel->SetWidgetsAreStatic(false);
    panel->Rebuild();
    panel->SetWidgetsAreStatic(true);
}

void CoinBoxSizer::AdjustCoinsSegmentSize() {
    engine::ui::Sprite* backing = _grayFGCoins.get();
    if (CoinsOn() && backing)
        backing->SetWidth(engine::Mathf::RoundToInt(Width(coinAmountLabel.get()) + COINS_FG_SCALE_OFFSET));
    LayOut();
}

// The icon offset is the one cached by the previous LayOut, so a LayOut must have run before; in
// Start the coins' call does that. A key label 40 wide with offset 16 gives 40 + 13 + 16 = 69.
void CoinBoxSizer::AdjustKeysSegmentSize() {
    engine::ui::Sprite* backing = _grayFGKeys.get();
    if (KeysOn() && backing)
        backing->SetWidth(
            engine::Mathf::RoundToInt(Width(keyAmountLabel.get()) + KEYS_FG_SCALE_OFFSET + _cachedCoinIconOffset));
    LayOut();
}

// Works from the right end to the left. With the coins backing at x 0 and 65 wide, icons 24 wide
// and a keys backing 69 wide, the coin icon lands at -77, the keys backing at -65, the key amount
// at -81 and the key icon at -146.
void CoinBoxSizer::LayOut() {
    engine::ui::Sprite* coinsBacking = _grayFGCoins.get();
    engine::ui::Sprite* coinIcon = _coinIcon.get();
    engine::ui::Sprite* keysBacking = _grayFGKeys.get();
    engine::ui::Sprite* keyIcon = _keyIcon.get();
    engine::ui::Sprite* shadow = _shadow.get();
    engine::ui::Sprite* funds = _addFundsSprite.get();
    const bool coinsOn = CoinsOn();
    _cachedCoinsFGWidth = coinsOn ? Width(coinsBacking) : 0.0f;
    _cachedCoinIconWidth = coinsOn ? Width(coinIcon) : 0.0f;
    // A coin icon 24 wide gives 16 with coins on and 8 with coins off.
    _cachedCoinIconOffset = Width(coinIcon) * (coinsOn ? 2.0f / 3.0f : 1.0f / 3.0f);
    _cachedKeysFGWidth = KeysOn() ? Width(keysBacking) : 0.0f;
    _cachedKeysIconWidth = Width(keyIcon);

    // LayOut does not move the coins backing, so this is the fixed right end; with coins off their
    // cached widths are 0 and the keys backing takes that place.
    const float right = LocalX(coinsBacking);
    if (coinIcon) {
        engine::Vector3 position = coinsBacking ? coinsBacking->transform()->localPosition() : engine::Vector3{};
        position.x = right - _cachedCoinsFGWidth - _cachedCoinIconWidth * 0.5f;
        coinIcon->transform()->SetLocalPosition(position);
    }
    SetLocalX(keysBacking, right - _cachedCoinsFGWidth);
    const float keysRight = LocalX(keysBacking);
    SetLocalX(keyAmountLabel.get(), keysRight - _cachedCoinIconOffset);
    SetLocalX(keyIcon, keysRight - _cachedKeysFGWidth - _cachedKeysIconWidth * 0.5f);
    if (shadow && coinsBacking) shadow->transform()->SetLocalPosition(coinsBacking->transform()->localPosition());

    // Backings of 65 and 69 make the shadow 65 + 69 + 2 = 136 wide; the background adds half a key
    // icon, 12, for 148.
    const float w = _cachedCoinsFGWidth + _cachedKeysFGWidth + _shadowWidthOffset;
    const float h = Height(funds);
    if (shadow) shadow->SetDimensions(engine::Mathf::RoundToInt(w), engine::Mathf::RoundToInt(h));
    if (funds)
        funds->SetDimensions(engine::Mathf::RoundToInt(w + _cachedKeysIconWidth * 0.5f), engine::Mathf::RoundToInt(h));
    if (engine::ui::BoxCollider* collider = _boxCollider.get()) {
        // Read after the resize above, or the touch area would keep the previous width. The centre
        // lies half that width left of the background's x, which treats that x as the right edge.
        const float fundsWidth = Width(funds);
        collider->size = {fundsWidth, 2.0f * Height(funds), collider->size.z};
        collider->center = {LocalX(funds) - collider->size.x * 0.5f, 0.0f, BOX_COLLIDER_DEPTH};
    }
}

void CoinBoxSizer::Start() {
    AdjustCoinsSegmentSize();
    AdjustKeysSegmentSize();
    _panel = engine::ui::Panel::Find(transform());
}

void CoinBoxSizer::ResetSetup() {
    Start();
    Init(nullptr, true, true, true, 0.0f, 0.0f, 0.0f);
}

void CoinBoxSizer::OnEnable() {
    _coinsChanged = InventorySave::coinsChanged.Subscribe([this] { RefreshCoins(); });
    _keysChanged = InventorySave::keysChanged.Subscribe([this] { RefreshKeys(); });
    // The first Init fills in the amounts; after it, this picks up changes made while the
    // subscriptions were dropped.
    if (!_isInitialized) return;
    RefreshCoins();
    RefreshKeys();
}

void CoinBoxSizer::OnDisable() {
    _coinsChanged.reset();
    _keysChanged.reset();
}
