#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/menus/hooks/ChallengesPage.h"

#include <cstdint>
#include <string>
#include <vector>

// "ChallengesScreen": the daily word, missions and weekly hunt pages behind a footer
// of tabs (a button back to the menu, then one tab per page). A page is made when
// first opened. The selected page outlives the screen, so that others choose it
// before they push the screen; while the missions page is selected the celebration
// popup waits. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class FooterButton;
class Page;

namespace UI::Screens {

class ChallengesScreen : public UIScreen {
public:
    enum class PageIndex : int32_t { DailyChallengePage = 0, MissionsPage = 1, WeeklyHuntPage = 2 };
    static constexpr int32_t MENU_BUTTON_WIDTH = 72;

    // ---- template values
    engine::Ref<engine::GameObject> _footerGuideWidget;
    engine::Ref<engine::ui::Widget> _pageGuideWidget;
    engine::Ref<UI::Generic::Layout::Layout> _footerLayout;
    engine::Ref<FooterButton> _footerButtonPrefab;
    std::vector<engine::Ref<Page>> _pagePrefabs;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    static void SetPageIndex(int32_t newIndex) { _currentlySelectedPageIndex = newIndex; }
    static int32_t GetPageIndex() { return _currentlySelectedPageIndex; }
    // "Word hunt", "Missions", "Weekly hunt"; empty for any other value.
    static std::string GetButtonName(int32_t pageIndex);
    // "DailyChallengePage", "MissionsPage", "WeeklyHuntPage"; empty for any other value.
    static std::string GetPageName(int32_t pageIndex);

    void Init() override;
    void Show() override;
    void Hide() override;
    std::string GetFlurryName() const override { return "ChallengesScreen"; }
    void LoseFocus() override;
    void GainFocus() override;
    bool BlocksCelebrationPopup() const override;
    void ChangePage(int32_t index, bool calledFromFooterButton);

    // The page made for the slot, if it has been opened.
    Page* page(int32_t index) const;
    FooterButton* footerButton(int32_t index) const;

protected:
    ENGINE_REFERENCES(ChallengesScreen, _footerGuideWidget, _pageGuideWidget, _footerLayout, _footerButtonPrefab,
                      _pagePrefabs);

private:
    void LoadFooter();
    FooterButton* MakeFooterButton();
    void ActivatePage(int32_t pageIndex, bool calledFromFooterButton);
    void SelectFooterButton(int32_t pageIndex);
    Page* SelectedPage() const;

    // The pages and footer buttons it made; a copy takes the template values only.
    struct Made {
        std::vector<engine::Ref<Page>> pages;
        std::vector<engine::Ref<FooterButton>> footerButtons;
    };
    engine::FreshInCopies<Made> _made;
    static inline int32_t _currentlySelectedPageIndex = 0;
};

// The menus' view of the selected page (the missions button and the mission guides).
class ChallengesScreenPages final : public IChallengesPage {
public:
    std::string GetPageName() const override { return ChallengesScreen::GetPageName(ChallengesScreen::GetPageIndex()); }
    void SelectPage(int32_t page) override { ChallengesScreen::SetPageIndex(page); }
};

} // namespace UI::Screens
