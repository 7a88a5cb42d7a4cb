/*
 * Shows one page at a time and keeps the footer tabs in step with it. Init gives each page prefab
 * a slot and builds the footer; ActivatePage makes a page the first time it is selected and reuses
 * it afterwards. Tab taps and Show both go through ChangePage, which stores the index, hides the
 * other pages and activates the chosen one. That index is static, so Show picks up a choice made
 * before the screen existed. Prefabs, made pages and tabs share the same numbering, which must
 * stay aligned.
 */
#include "ui/rewards/challenges/ChallengesScreen.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "game/hooks/OnboardingTracking.h"
#include "localization/Localized.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/footer/FooterButton.h"
#include "ui/rewards/challenges/Page.h"

#include <array>
#include <memory>

namespace UI::Screens {

namespace {

using Localization::Localized;

void ResetLocal(engine::Transform& t) {
    t.SetLocalPosition({});
    t.SetLocalRotation(engine::Quaternion::identity());
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
}

// What the analytics call each page, in PageIndex order: its footer button and its screen.
struct PageNames {
    const char* button;
    const char* page;
};
constexpr std::array<PageNames, 3> kPageNames{{
    {"Word hunt", "DailyChallengePage"},
    {"Missions", "MissionsPage"},
    {"Weekly hunt", "WeeklyHuntPage"},
}};

const PageNames* NamesOf(int32_t pageIndex) {
    // The range is tested while the index is still signed: -1 cast to size_t would become a huge
    // subscript.
    if (pageIndex < 0 || pageIndex >= static_cast<int32_t>(kPageNames.size())) return nullptr;
    return &kPageNames[static_cast<size_t>(pageIndex)];
}

} // namespace

ENGINE_REMAP_REFERENCES(ChallengesScreen, UIScreen)

std::string ChallengesScreen::GetButtonName(int32_t pageIndex) {
    const PageNames* names = NamesOf(pageIndex);
    // The empty std::string makes both branches a std::string, so an unknown index never builds
    // one from a null pointer.
    return names ? names->button : std::string();
}

std::string ChallengesScreen::GetPageName(int32_t pageIndex) {
    const PageNames* names = NamesOf(pageIndex);
    return names ? names->page : std::string();
}

Page* ChallengesScreen::page(int32_t index) const {
    // Null has two meanings here: the index is outside the list, or the slot's page has not been
    // made yet.
    if (index < 0 || index >= static_cast<int32_t>(_made.pages.size())) return nullptr;
    return _made.pages[static_cast<size_t>(index)].get();
}

FooterButton* ChallengesScreen::footerButton(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(_made.footerButtons.size())) return nullptr;
    return _made.footerButtons[static_cast<size_t>(index)].get();
}

Page* ChallengesScreen::SelectedPage() const {
    // The static index can be set to any value from outside, so callers must expect null.
    return page(_currentlySelectedPageIndex);
}

// ---- set-up

void ChallengesScreen::Init() {
    UIScreen::Init();
    // Both lists need their full size before LoadFooter runs, because it writes the tabs by
    // subscript.
    _made.pages.assign(_pagePrefabs.size(), nullptr);
    _made.footerButtons.assign(_pagePrefabs.size(), nullptr);
    LoadFooter();
}

FooterButton* ChallengesScreen::MakeFooterButton() {
    engine::GameObject* guide = _footerGuideWidget.get();
    FooterButton* prefab = _footerButtonPrefab.get();
    if (!guide || !prefab) return nullptr;
    engine::GameObject* copy = engine::Instantiate(prefab->gameObject(), guide->transform());
    // The template's tab is kept inactive, so the copy has to be switched on.
    copy->SetActive(true);
    ResetLocal(*copy->transform());
    return copy->GetComponent<FooterButton>();
}

void ChallengesScreen::LoadFooter() {
    // The menu button stays out of _made.footerButtons. Slot 0 is therefore the first page's tab,
    // and SelectFooterButton never touches the menu button.
    if (FooterButton* menu = MakeFooterButton()) {
        auto payload = std::make_shared<FooterButton::FooterPayload>();
        payload->clicked = [] {
            if (UIScreenController* controller = UIScreenController::Instance())
                controller->PushScreen(UIScreens::FRONT_SCREEN);
        };
        payload->width = MENU_BUTTON_WIDTH;
        payload->colorScheme = GlobalColors::GetButtonColorScheme(ButtonType::Footer_back, menu->gameObject());
        payload->iconName = "icon_back_menu";
        payload->title = Localized("FOOTER_MENU_BUTTON_TITLE");
        menu->Init(payload);
        menu->gameObject()->SetName("Menu Button");
    }
    engine::Ref<ChallengesScreen> self(this);
    for (size_t i = 0; i < _pagePrefabs.size(); ++i) {
        const Page* prefab = _pagePrefabs[i].get();
        FooterButton* button = prefab ? MakeFooterButton() : nullptr;
        // A missing prefab leaves its slot null instead of closing the gap: without prefab 1, the
        // third page's tab still goes to slot 2.
        if (!button) continue;
        // The tab gets its own payload. The page's handler is moved into the lambda's capture
        // before the assignment replaces it, and the screen is looked up through the reference at
        // each tap, so the page change is skipped if it no longer resolves.
        auto payload = std::make_shared<FooterButton::FooterPayload>(prefab->GetButtonPayload());
        // The page's own handler, if any, runs first.
        payload->clicked = [self, first = std::move(payload->clicked), index = static_cast<int32_t>(i)] {
            if (first) first();
            if (ChallengesScreen* screen = self.get()) screen->ChangePage(index, true);
        };
        button->Init(payload);
        button->gameObject()->SetName(payload->title + " Button");
        _made.footerButtons[i] = button;
    }
    // Aligning waits until the tabs exist, so that one pass places them together.
    if (UI::Generic::Layout::Layout* layout = _footerLayout.get()) layout->Align();
}

// ---- showing

void ChallengesScreen::Show() {
    UIScreen::Show();
    const int32_t selected = _currentlySelectedPageIndex;
    // SetPageIndex does not check its value, so it is checked here: with three pages, 5 or -1
    // opens page 0. Passing false keeps this opening out of the footer click log.
    const bool valid = selected >= 0 && selected < static_cast<int32_t>(_made.pages.size());
    ChangePage(valid ? selected : 0, false);
}

void ChallengesScreen::Hide() {
    UIScreen::Hide();
    // The index is left as it is, so the next Show returns to the same page.
    if (Page* selected = SelectedPage()) selected->Hide();
}

void ChallengesScreen::GainFocus() {
    if (Page* selected = SelectedPage()) selected->GainFocus();
}

void ChallengesScreen::LoseFocus() {
    if (Page* selected = SelectedPage()) selected->LoseFocus();
}

bool ChallengesScreen::BlocksCelebrationPopup() const {
    return _currentlySelectedPageIndex == static_cast<int32_t>(PageIndex::MissionsPage);
}

void ChallengesScreen::ChangePage(int32_t index, bool calledFromFooterButton) {
    // The index is stored first, so code run by a page's Show or Hide already reads the new
    // selection. Pages are handled in slot order: going from 2 to 0 shows page 0 before page 2 is
    // hidden. An index outside the list hides the made pages and shows none.
    _currentlySelectedPageIndex = index;
    for (int32_t i = 0; i < static_cast<int32_t>(_made.pages.size()); ++i) {
        if (i == index)
            ActivatePage(i, calledFromFooterButton);
        else if (Page* other = page(i))
            other->Hide();
    }
}

void ChallengesScreen::ActivatePage(int32_t pageIndex, bool calledFromFooterButton) {
    // The subscripts below are unchecked and rely on ChangePage passing only indices within the
    // list, which Init sized to the prefabs.
    const auto slot = static_cast<size_t>(pageIndex);
    engine::ui::Widget* guide = _pageGuideWidget.get();
    if (!_made.pages[slot] && _pagePrefabs[slot] && guide) {
        engine::GameObject* copy = engine::Instantiate(_pagePrefabs[slot]->gameObject(), guide->transform());
        copy->SetActive(true);
        ResetLocal(*copy->transform());
        Page* made = copy->GetComponent<Page>();
        _made.pages[slot] = made;
        // The guide keeps the rectangle it has now.
        guide->UpdateAnchors();
        // The anchor is dropped only after the update; the other way round, the guide would keep
        // an older rectangle. The page's Init comes last and so receives the settled guide.
        guide->SetAnchor(nullptr);
        made->Init(*guide);
    }
    if (Page* shown = page(pageIndex)) shown->Show();
    // Only a tab tap counts as a click, while the screen flow below is logged for openings through
    // Show too.
    if (calledFromFooterButton)
        Flurry::LogEventWithAParameter("FooterButtonClicked", "button_name", GetButtonName(pageIndex));
    if (IOnboardingTracking* tracking = OnboardingTracking::instance()) tracking->LogScreenFlow(GetPageName(pageIndex));
    SelectFooterButton(pageIndex);
}

void ChallengesScreen::SelectFooterButton(int32_t pageIndex) {
    // Each tab is set, not just the new one, so the previous selection is cleared: page 2 gives
    // false, false, true.
    for (size_t i = 0; i < _made.footerButtons.size(); ++i)
        if (FooterButton* button = _made.footerButtons[i].get())
            button->SetSelectedState(static_cast<int32_t>(i) == pageIndex);
}

} // namespace UI::Screens
