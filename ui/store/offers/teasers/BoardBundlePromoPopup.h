#pragma once
#include "ui/store/offers/OfferPopup.h"

// A teaser for a board bundle promotion: the promoted board under the menu
// character in the popup layer (with the theme of the promotion's ability when it
// has one), its name and city, sticker and countdown in the weekly-hunt timer
// colours, and a button to the store's limited deals. It sells nothing itself.
namespace UI::Popups {

class BoardBundlePromoPopup : public OfferPopup {
public:
    BoardBundlePromoPopup() = default;
    BoardBundlePromoPopup(const BoardBundlePromoPopup&) = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnCloseClicked() { CloseActivePopupsUpToThis(); }
    void OnGoToShop();

protected:
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a board promotion."; }
    void Fill() override;
    void OnShow() override { ShowHoverboard(); }
    void OnHide() override { HideHoverboard(); }
    void OnGainFocus() override { ShowHoverboard(); }
    void OnLoseFocus() override { HideHoverboard(); }

private:
    void ShowHoverboard();
    void HideHoverboard();
};

} // namespace UI::Popups
