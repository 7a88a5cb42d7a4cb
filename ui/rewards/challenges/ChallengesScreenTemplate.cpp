// The challenges screen's template, built in code: the page area, the footer row
// and, inactive under the root, the footer tab and the pages' templates in page
// order (daily word, missions, weekly hunt).
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/screens/ScreenTemplatePath.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/footer/FooterButton.h"
#include "ui/rewards/challenges/ChallengesScreen.h"
#include "ui/rewards/challenges/WeeklyHuntPage.h"
#include "ui/rewards/challenges/daily/DailyChallengePage.h"
#include "ui/rewards/challenges/missions/MissionsPage.h"

#include <string>

namespace UI::Screens {

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using uitemplate::Part;
using uitemplate::WidgetPart;

// Builds the one tab that MakeFooterButton copies for the menu button and for each page. The fill
// sprite serves as both the button's fill and its base widget, and the collider is fitted to it,
// so the fill has to be made first.
FooterButton* FooterTab(engine::GameObject& parent) {
    Sprite* fill = WidgetPart<Sprite>(parent, "FooterButton", ChallengesScreen::MENU_BUTTON_WIDTH, 50, 20);
    engine::GameObject* tab = fill->gameObject();
    auto* button = tab->AddComponent<FooterButton>();
    button->_fill = fill;
    button->_baseWidget = fill;
    auto* collider = tab->AddComponent<engine::ui::BoxCollider>();
    collider->FitToWidget(fill);
    button->_collider = collider;
    button->_overlay = WidgetPart<Sprite>(*tab, "Overlay", ChallengesScreen::MENU_BUTTON_WIDTH, 50, 21);
    button->_icon = WidgetPart<Sprite>(*tab, "Icon", 24, 24, 22, {0.0f, 8.0f, 0.0f});
    button->_title =
        WidgetPart<Label>(*tab, "Title", ChallengesScreen::MENU_BUTTON_WIDTH, 14, 22, {0.0f, -14.0f, 0.0f});
    // The badge's x is 72 / 2 - 8 = 28, which is 8 short of half the tab's width.
    button->_breadcrumb =
        BreadcrumbBadge::AddToTemplate(*tab, {ChallengesScreen::MENU_BUTTON_WIDTH / 2.0f - 8.0f, 18.0f, 0.0f}, 23);
    return button;
}

void Build(engine::GameObject& root) {
    auto* screen = root.AddComponent<ChallengesScreen>();
    root.AddComponent<engine::ui::Panel>();
    screen->_pageGuideWidget = WidgetPart<engine::ui::Widget>(root, "PageGuide", 240, 400, 0, {0.0f, 30.0f, 0.0f});
    engine::GameObject* footer = Part(root, "Footer", {0.0f, -210.0f, 0.0f});
    auto* layout = footer->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    layout->padding = 4;
    // The same object is the parent of the copied tabs and the holder of the layout, so the Align
    // call in LoadFooter works on the row the tabs were added to.
    screen->_footerGuideWidget = footer;
    screen->_footerLayout = layout;

    engine::GameObject* templates = Part(root, "Templates");
    FooterButton* tab = FooterTab(*templates);
    // Inactive, the template tab itself stays out of sight; MakeFooterButton activates its copies.
    tab->gameObject()->SetActive(false);
    screen->_footerButtonPrefab = tab;
    // The order of this list decides the page numbers. It must match PageIndex and the analytics
    // names: with missions moved to the front, slot 0 would be logged as "DailyChallengePage", and
    // BlocksCelebrationPopup, which tests for 1, would answer for another page.
    for (engine::GameObject* page : {DailyChallengePage::CreateTemplate(), MissionsPage::CreateTemplate(),
                                     UI::Pages::WeeklyHuntPage::CreateTemplate()}) {
        page->transform()->SetParent(templates->transform(), false);
        page->SetActive(false);
        // Each entry added here becomes one page slot in Init and one footer tab in LoadFooter.
        // The page is found through its base type Page, so the screen needs no knowledge of the
        // concrete classes.
        screen->_pagePrefabs.push_back(page->GetComponent<Page>());
    }
}

} // namespace

std::string ChallengesScreen::TemplatePath() {
    return ScreenTemplatePath(UIScreens::CHALLENGES_SCREEN);
}

void ChallengesScreen::BuildTemplate(engine::GameObject& root) {
    Build(root);
}

} // namespace UI::Screens
