/*
 * Builds the row of four navigation tabs at the foot of a screen and writes their captions. Create
 * assembles the widgets once and stores references to the labels and the friends tab in the
 * component. OnEnable then uses those references to fill in the texts and to decide whether the
 * friends tab shows.
 */
#include "ui/social/friends/FriendsFooter.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "startup/config/AgeRestriction.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

namespace {

using Localization::Localized;
using refparts::SetText;

} // namespace

ENGINE_REMAP_REFERENCES(FriendsFooter, engine::Behaviour)

void FriendsFooter::OnEnable() {
    SetText(_menuLabel, Localized("FOOTER_MENU_BUTTON_TITLE"));
    SetText(_friendsLabel, Localized("COLLECT_TITLE"));
    SetText(_leaderboardLabel, Localized("HIGH_SCORES_TITLE"));
    SetText(_zureraLabel, Localized("ZURERA_TITLE"));
    // Set both ways on each enable, so the tab also comes back if the restriction no longer holds.
    if (engine::GameObject* button = _collectButton.get()) button->SetActive(!Info::AgeRestriction::isRestricted());
}

FriendsFooter* FriendsFooter::Create(engine::GameObject& screen) {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    engine::GameObject* root = Part(screen, "Footer", {0.0f, -225.0f, 0.0f});
    root->AddComponent<engine::ui::Panel>()->SetDepth(8);
    auto* footer = root->AddComponent<FriendsFooter>();
    // The label is taken by reference, so each call fills the footer field that OnEnable later
    // writes to. The caption itself stays unset here.
    auto tab = [&](const char* name, float x, std::string_view target, UIButtonChangeScreen::ScreenChangeType type,
                   engine::Ref<engine::ui::Label>& label) {
        auto* fill = WidgetPart<engine::ui::Sprite>(*root, name, 76, 40, 9, {x, 0.0f, 0.0f});
        fill->gameObject()->AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
        auto* change = fill->gameObject()->AddComponent<UIButtonChangeScreen>();
        change->screenChangeType = type;
        change->_screenName = std::string(target);
        label = WidgetPart<engine::ui::Label>(*fill->gameObject(), "Label", 70, 20, 10);
        return fill->gameObject();
    };
    using Type = UIButtonChangeScreen::ScreenChangeType;
    // Tab centres stand 80 apart and each tab is 76 wide, which leaves a gap of 4: the first spans
    // -158 to -82, the next starts at -78.
    tab("MenuTab", -120.0f, UIScreens::FRONT_SCREEN, Type::SwitchScreen, footer->_menuLabel);
    footer->_collectButton =
        tab("FriendsTab", -40.0f, UIScreens::FRIENDS_SCREEN, Type::SwitchScreen, footer->_friendsLabel);
    tab("LeaderboardTab", 40.0f, UIScreens::LEADERBOARD_SCREEN, Type::SwitchScreen, footer->_leaderboardLabel);
    tab("ZurEraTab", 120.0f, UIScreens::ZURERA_SCREEN, Type::SwitchScreen, footer->_zureraLabel);
    return footer;
}
