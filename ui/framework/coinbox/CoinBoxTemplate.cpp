// The quick coin box's template, built in code: the anchor on its root, the box with
// its touch area (which opens the store popup), and the add-funds, coins and keys
// segments laid out from the right end.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/UITextShadowHelper.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/buttons/ButtonDisabler.h"

#include <string>

namespace {

using uitemplate::Part;
engine::ui::Sprite* SpritePart(engine::GameObject& parent, std::string name, std::string spriteName, int32_t width,
                               int32_t height, int32_t depth, engine::ui::Pivot pivot, engine::Vector3 position = {}) {
    auto* sprite = Part(parent, std::move(name), position)->AddComponent<engine::ui::Sprite>();
    if (!spriteName.empty()) sprite->SetSpriteName(std::move(spriteName));
    sprite->SetDimensions(width, height);
    sprite->SetDepth(depth);
    sprite->SetPivot(pivot);
    return sprite;
}

engine::ui::Label* Amount(engine::GameObject& parent, std::string name, engine::Vector3 position, int32_t depth) {
    auto* label = Part(parent, std::move(name), position)->AddComponent<engine::ui::Label>();
    label->SetOverflowMethod(engine::ui::Overflow::ResizeFreely);
    label->SetPivot(engine::ui::Pivot::Right);
    label->SetDepth(depth);
    label->SetText("0");
    return label;
}

// The amount casts a drop shadow that follows it as the balance changes and the box
// moves it.
engine::ui::Label* AmountLabel(engine::GameObject& parent, std::string name, engine::Vector3 position) {
    engine::ui::Label* shadow = Amount(parent, name + "Shadow", position, 3);
    engine::ui::Label* label = Amount(parent, std::move(name), position, 4);
    auto* helper = label->gameObject()->AddComponent<UITextShadowHelper>();
    helper->shadowLabel = shadow;
    helper->shadowColor = engine::Color{0.0f, 0.0f, 0.0f, 0.5f};
    helper->shadowOffset = {1.0f, -1.0f, 0.0f};
    helper->updateDynamically = true;
    return label;
}

void Build(engine::GameObject& root) {
    using engine::ui::Pivot;
    // The anchor the box places itself by.
    root.AddComponent<engine::ui::Widget>()->SetDimensions(0, 0);
    engine::GameObject& box = *Part(root, "CoinBox");
    auto* sizer = box.AddComponent<CoinBoxSizer>();
    sizer->_boxCollider = box.AddComponent<engine::ui::BoxCollider>();
    auto* store = box.AddComponent<UIButtonChangeScreen>();
    store->screenChangeType = UIButtonChangeScreen::ScreenChangeType::PushPopup;
    store->SetPopupName(std::string(UIScreens::STORE_POPUP));

    engine::GameObject& funds = *Part(box, "AddFunds");
    sizer->_fundsParent = &funds;
    sizer->_addFundsSprite = SpritePart(funds, "AddFundsBackground", "", 2, 30, 0, Pivot::Right);
    sizer->_shadow = SpritePart(box, "Shadow", "", 2, 30, 1, Pivot::Right);
    // A pressed box sits flat: its shadow goes while the touch is down.
    box.AddComponent<UI::Generic::ButtonDisabler>()->_widget = sizer->_shadow.get();

    engine::GameObject& coins = *Part(box, "Coins");
    sizer->_coinsParent = &coins;
    sizer->_grayFGCoins = SpritePart(coins, "CoinsBacking", "", 25, 24, 2, Pivot::Right);
    sizer->_coinIcon = SpritePart(coins, "CoinIcon", "ic_coins", 24, 24, 3, Pivot::Center);
    sizer->coinAmountLabel = AmountLabel(coins, "CoinAmount", {-8.0f, 0.0f, 0.0f});

    engine::GameObject& keys = *Part(box, "Keys");
    sizer->_keysParent = &keys;
    sizer->_grayFGKeys = SpritePart(keys, "KeysBacking", "", 13, 24, 2, Pivot::Right);
    sizer->_keyIcon = SpritePart(keys, "KeyIcon", "ic_keys", 24, 24, 3, Pivot::Center);
    sizer->keyAmountLabel = AmountLabel(keys, "KeyAmount", {});
}

} // namespace

std::string CoinBoxSizer::TemplatePath() {
    return std::string(UIScreen::kCoinboxTemplate);
}

void CoinBoxSizer::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
