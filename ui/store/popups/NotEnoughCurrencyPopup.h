#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "store/purchase/InAppManagerPopupData.h"
#include "ui/framework/screens/UIPopup.h"

#include <cstdint>
#include <optional>
#include <string>

// "NotEnoughCurrencyPopup": shown by the purchase flow when a coin or key price
// cannot be paid. It offers up to three packs of the missing currency as small
// store cells, for coins outside a run a coins-for-video cell while the "coins"
// cooldown has a charge, the first-purchase banner while that bonus runs, or an OK
// button and the buy-more text when the store has no products. Every close logs
// one closing event; a Cancel or OK ends a key purchase the revive offer waits for.
// The popup data is one value for the class, taken on each show and cleared on
// hide. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class BeatBotBanner;

class NotEnoughCurrencyPopup : public UIPopup {
public:
    enum class PopupClosingAction : int32_t { None = 0, Buy = 1, Cancel = 2, Ok = 3, VideoCoins = 4 };

    static constexpr const char* kName = "NotEnoughCurrencyPopup";
    static constexpr const char* kWordEventParent = "CharacterNameEventPopup";
    static constexpr const char* kCoinsCooldown = "coins";
    // Where the coins-for-video cell shows its video, and the location the video
    // availability is judged by.
    static constexpr const char* kCoinsForVideoLocation = "free_coins_free_videos";
    static constexpr const char* kPopupVideoLocation = "free_coins_popup_videos";

    // ---- template values
    engine::Ref<engine::ui::Panel> _popupPanel;
    engine::Ref<engine::ui::Label> _popupTitle;
    engine::Ref<engine::ui::Label> _popupDescription;
    engine::Ref<engine::GameObject> _uiContentCoins;
    engine::Ref<engine::GameObject> _uiContentKeys;
    engine::Ref<UI::Generic::Layout::Layout> _contentVerticalLayout;
    engine::Ref<engine::Transform> _dynamicContentRoot;
    engine::Ref<UI::Generic::Layout::Layout> _dynamicContentVerticalLayout;
    engine::Ref<engine::GameObject> _smallContainerLayoutPrefab;
    engine::Ref<engine::GameObject> _smallContainerPrefab;
    engine::Ref<engine::GameObject> _firstPurchaseBannerPrefab;
    engine::Ref<engine::GameObject> _okButtonPrefab;
    engine::Ref<engine::GameObject> _buyMoreLabelPrefab;
    engine::Ref<engine::GameObject> _emptySpaceAboveDynamicContent;
    engine::Ref<engine::GameObject> _emptySpaceBelowDynamicContent;
    engine::Ref<engine::ui::Widget> _bgOutline;
    engine::Ref<engine::ui::Widget> _closeButton;
    // A separate coins-for-video button; a template may leave it out.
    engine::Ref<engine::GameObject> _coinsForAdButton;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);
    // The data of the open popup (none while closed).
    static const std::optional<InApp::InAppManagerPopupData>& popupData() { return _popupData; }
    static void ResetForTests() { _popupData.reset(); }

    void Show() override;
    void Hide() override;
    std::string GetFlurryName() const override { return "NotEnoughCurencyPopup"; }
    bool ShouldShowTopBar() const override { return !isInRun(); }
    void BackButtonPressed() override;
    float screenOffset() const override { return isInRun() ? 0.0f : -13.0f; }

    bool isInRun() const;
    void RefreshPopupContent();
    void OnPurchaseItemClicked();
    void OnOkClicked();
    void OnCancelClicked();
    void OnVideoCellClicked();

    int32_t newCoinPrice() const { return _open.coinPrice; }
    PopupClosingAction closingAction() const { return _open.closing; }

protected:
    ENGINE_REFERENCES(NotEnoughCurrencyPopup, _popupPanel, _popupTitle, _popupDescription, _uiContentCoins,
                      _uiContentKeys, _contentVerticalLayout, _dynamicContentRoot, _dynamicContentVerticalLayout,
                      _smallContainerLayoutPrefab, _smallContainerPrefab, _firstPurchaseBannerPrefab, _okButtonPrefab,
                      _buyMoreLabelPrefab, _emptySpaceAboveDynamicContent, _emptySpaceBelowDynamicContent, _bgOutline,
                      _closeButton, _coinsForAdButton);

private:
    void ClearDynamicContent();
    void CreateDynamicContent();
    void AddVideoCell();
    void RaisePanelDepths();
    void UpdateBanner();
    void UpdateCoinsForAdButton();
    void OnVideoWatched();
    void Payout(PopupClosingAction action);
    void SetClosingTexts(PopupClosingAction action, const char* buttonName, std::string reward);
    engine::GameObject* Add(engine::GameObject* prefab, engine::Transform* parent);

    static inline std::optional<InApp::InAppManagerPopupData> _popupData;

    // Its content, banner, price, analytics texts and closing state; a copy takes
    // the template values only.
    struct Open {
        PopupClosingAction closing = PopupClosingAction::None;
        engine::Ref<engine::GameObject> smallContainerLayout;
        engine::Ref<BeatBotBanner> banner;
        int32_t coinPrice = 0;
        std::string flurryVideoAvailable;
        std::string flurryButtonName;
        std::string flurryVideoReward;
        std::string flurryCooldownStep;
        bool panelDepthSet = false;
    };
    engine::FreshInCopies<Open> _open;
    engine::Subscription _okClicked;
};
