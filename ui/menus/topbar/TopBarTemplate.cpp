// The top bar's template, built in code: the background band; on the left the
// settings button; in the centre the high score and the hoverboard counter with
// its attention icon; on the right the coin box (coins and keys over a shared
// background and shadow) and the game-over screen's second coin label.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/topbar/TopBar.h"
#include "ui/menus/topbar/TutorialIconAnimation.h"

#include <string>

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;
using Action = void (*)(engine::Component&);

TopBar& Bar(engine::Component& c) {
    return static_cast<TopBar&>(c);
}

// A tappable part: its background with a touch area, and its shadow.
Sprite* Tappable(engine::GameObject& parent, std::string name, int32_t width, TopBar& bar, Action action,
                 std::string actionName) {
    Sprite* fill = WidgetPart<Sprite>(parent, std::move(name), width, 22, 3);
    auto* area = fill->gameObject()->AddComponent<engine::ui::BoxCollider>();
    area->FitToWidget(fill);
    fill->gameObject()->AddComponent<engine::ui::ClickEvent>()->Add(bar, action, std::move(actionName));
    bar._buttonBackgrounds.push_back(fill);
    bar._buttonShadows.push_back(WidgetPart<Sprite>(*fill->gameObject(), "Shadow", width, 22, 2, {0.0f, -2.0f, 0.0f}));
    return fill;
}

// A row of parts. The bar places the side rows at its edges, so they run inwards from
// there: the left one rightwards, the right one leftwards.
UI::Generic::Layout::HorizontalLayout* Group(engine::GameObject& root, std::string name,
                                             UI::Generic::Layout::HorizontalAlignment alignment) {
    auto* group = Part(root, std::move(name))->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    group->padding = 4;
    group->alignment = alignment;
    return group;
}

void Build(engine::GameObject& root) {
    auto* bar = root.AddComponent<TopBar>();
    root.AddComponent<engine::ui::Panel>();
    root.AddComponent<engine::ui::Widget>()->SetDimensions(TopBar::kDefaultWidth, TopBar::kDefaultHeight);
    bar->_background = WidgetPart<Sprite>(root, "Background", TopBar::kDefaultWidth, TopBar::kDefaultHeight, 1);

    auto* left = Group(root, "Left", UI::Generic::Layout::HorizontalAlignment::Left);
    bar->_leftLayout = left;
    Sprite* settings = Tappable(
        *left->gameObject(), "SettingsButton", 26, *bar, [](engine::Component& c) { Bar(c).SettingsClicked(); },
        "TopBar.SettingsClicked");
    bar->_settingsIcon = WidgetPart<Sprite>(*settings->gameObject(), "Icon", 16, 16, 4);

    auto* center = Group(root, "Center", UI::Generic::Layout::HorizontalAlignment::Center);
    bar->_centerLayout = center;
    Sprite* score = Tappable(
        *center->gameObject(), "ScoreButton", 70, *bar, [](engine::Component& c) { Bar(c).ScoreClicked(); },
        "TopBar.ScoreClicked");
    bar->_scoreContainer = score;
    bar->_scoreBackground = score;
    bar->_scoreShadow = bar->_buttonShadows.back();
    bar->_scoreLabel = WidgetPart<Label>(*score->gameObject(), "Score", 64, 18, 5);
    Sprite* boards = Tappable(
        *center->gameObject(), "HoverboardsButton", 44, *bar, [](engine::Component& c) { Bar(c).HoverboardsClicked(); },
        "TopBar.HoverboardsClicked");
    bar->_hoverboardsLabel = WidgetPart<Label>(*boards->gameObject(), "Hoverboards", 30, 18, 5);
    engine::GameObject* iconObject = Part(*boards->gameObject(), "TutorialIcon", {18.0f, 9.0f, 0.0f});
    auto* icon = iconObject->AddComponent<TutorialIconAnimation>();
    icon->_mainIcon = WidgetPart<Sprite>(*iconObject, "Icon", 12, 12, 6);
    icon->_blinkIcon = WidgetPart<Sprite>(*iconObject, "Blink", 12, 12, 7);
    bar->_hoverboardTutorial = icon;

    auto* right = Group(root, "Right", UI::Generic::Layout::HorizontalAlignment::Right);
    bar->_rightLayout = right;
    Sprite* coinbox = Tappable(
        *right->gameObject(), "Coinbox", 110, *bar, [](engine::Component& c) { Bar(c).CoinboxClicked(); },
        "TopBar.CoinboxClicked");
    bar->_clickAreasLockedDuringTutorial.push_back(coinbox->gameObject()->GetComponent<engine::ui::BoxCollider>());
    bar->_currencyBackground = coinbox;
    bar->_currencyShadow = bar->_buttonShadows.back();
    // The shadow reaches past the coin box by the bar's offset, as it does after each
    // change of the box's size.
    bar->_currencyShadow.get()->SetWidth(110 + bar->_shadowOffset);
    bar->_currencyContainer = coinbox;
    bar->_coinboxFundsBackground = coinbox;
    auto* texts = Part(*coinbox->gameObject(), "CurrencyTexts")->AddComponent<engine::ui::Widget>();
    texts->SetDimensions(100, 18);
    bar->_currencyTextWidget = texts;
    bar->_coinboxFunds = texts;
    bar->_coinsLabel = WidgetPart<Label>(*texts->gameObject(), "Coins", 50, 18, 5, {-26.0f, 0.0f, 0.0f});
    bar->_keysLabel = WidgetPart<Label>(*texts->gameObject(), "Keys", 40, 18, 5, {30.0f, 0.0f, 0.0f});
    bar->_dummyCurrency = WidgetPart<Label>(root, "DummyCoins", 70, 18, 6);
    bar->_dummyCurrency.get()->SetAlpha(0.0f);

    bar->_screensToDisplayFullStats = {std::string(UIScreens::STORE_SCREEN), std::string(UIScreens::GAMEOVER_SCREEN)};
    bar->_popupsToDisplayFullStats = {std::string(UIScreens::STORE_POPUP)};
    // Room in UI units for the currency, the hoverboards and the score before the
    // score gives way to "...".
    bar->_widthThreshold = 280.0f;
}

} // namespace

std::string TopBar::TemplatePath() {
    return std::string(UIScreenController::TOP_BAR_TEMPLATE);
}

void TopBar::BuildTemplate(engine::GameObject& root) {
    Build(root);
}
