#pragma once
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/offers/OfferPopup.h"

#include <memory>

// The offer popup of a character-board bundle: the character and the board in their
// own previews, the bundle's price and one buy. A fresh purchase of the bundle (the
// purchase flow has delivered both) queues the character and the board unlocks,
// closes the popup, shows both as the player's and opens the celebration; a restore
// of it only closes the popup; other products are ignored. With both owned a buy
// tap sells nothing.
namespace UI::Popups {

class CharacterBoardBundlePromotionPopup : public OfferPopup {
public:
    using Promotion = VARNOK::Orvane::Promotion::CharacterBoardBundlePromotion;

    // ---- template values
    engine::Ref<engine::ui::Label> _labelBanner;
    engine::Ref<engine::ui::TextureWidget> _characterTexture;
    engine::Ref<engine::ui::TextureWidget> _boardTexture;
    engine::Ref<engine::ui::Label> _labelPrice;

    CharacterBoardBundlePromotionPopup() = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnPurchase();
    // Closes this popup by its name, also when another popup is on top of it.
    void OnCloseClicked();

protected:
    ENGINE_REFERENCES(CharacterBoardBundlePromotionPopup, _labelBanner, _characterTexture, _boardTexture, _labelPrice);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override {
        return "Current Promotion is not a character board bundle promotion.";
    }
    void Fill() override;
    bool SellsForRealMoney() const override { return true; }
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored) override;

private:
    // The two previews; a copied popup starts without them.
    struct Renders {
        std::shared_ptr<Menus::BoardRenderTextureSetup> board;
        std::shared_ptr<Menus::CharacterRenderTextureSetup> character;
    };
    engine::FreshInCopies<Renders> _renders;
};

} // namespace UI::Popups
