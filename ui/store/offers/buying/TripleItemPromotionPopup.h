#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/offers/OfferPopup.h"

#include <functional>
#include <memory>
#include <optional>

// The offer popup of a triple-item promotion: three slots side by side, each a
// character, an outfit or a board bought on its own for coins, keys or real money.
// A slot shows its main item until that is owned, then its fallback. Only the item
// whose purchase this popup started is celebrated; a restore or another product's
// success only refreshes. A buy on an owned item does nothing, and an outfit costs
// its own price. Resuming after the promotion ended closes the popup.
namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

namespace UI::Popups {

class TripleItemPromotionEntryView : public engine::Behaviour {
public:
    using Item = VARNOK::Orvane::Promotion::TripleItemPromotionItem;
    using Entry = VARNOK::Orvane::Promotion::TripleItemPromotionEntry;

    static constexpr float StarParticleScale = 4.0f;
    static constexpr float StarParticlePositionZ = 200.0f;

    // ---- template values
    engine::Ref<engine::ui::Label> _labelTitle;
    Menus::RenderTextureObject _starObject;
    engine::Ref<engine::ui::TextureWidget> _renderTexture;
    engine::Ref<engine::ui::Sprite> _spriteBackground;
    engine::Ref<engine::ui::Sprite> _spriteFlash;
    engine::Ref<engine::ui::Sprite> _spriteFlare1, _spriteFlare2, _spriteFlare3, _spriteFlare4;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;
    engine::Ref<engine::ui::Label> _labelCost;
    engine::Ref<engine::ui::Sprite> _imageCoin, _imageKey, _imageTick;
    engine::Ref<UIButtonOverlayOff> _buttonState;
    engine::Ref<engine::ui::Sprite> _imageMultiplier, _imageOutfit;

    void Init(const Entry& entry, std::function<void(const Item&)> onBuyCallback);
    void Refresh(const Entry& entry, bool isInitialSetup);
    void OnBuyButtonClick();

    const std::optional<Item>& item() const { return _shown.entryItem; }
    int32_t renderSetups() const { return (_shown.characterPreview ? 1 : 0) + (_shown.boardPreview ? 1 : 0); }

protected:
    ENGINE_REFERENCES(TripleItemPromotionEntryView, _labelTitle, _renderTexture, _spriteBackground, _spriteFlash,
                      _spriteFlare1, _spriteFlare2, _spriteFlare3, _spriteFlare4, _buttonLayout, _labelCost, _imageCoin,
                      _imageKey, _imageTick, _buttonState, _imageMultiplier, _imageOutfit, _starObject);

private:
    void ShowCharacter(const Item& item);
    void ShowBoard(const Item& item);

    // Its item, buy callback and previews; a copy takes the template values only.
    struct Shown {
        std::optional<Item> entryItem;
        std::function<void(const Item&)> onBuy;
        std::shared_ptr<Menus::CharacterRenderTextureSetup> characterPreview;
        std::shared_ptr<Menus::BoardRenderTextureSetup> boardPreview;
    };
    engine::FreshInCopies<Shown> _shown;
};

class TripleItemPromotionPopup : public OfferPopup {
public:
    using Item = TripleItemPromotionEntryView::Item;

    // ---- template values
    engine::Ref<engine::ui::Label> _labelBannerHeader;
    engine::Ref<engine::ui::Label> _labelBannerSubheader;
    engine::Ref<TripleItemPromotionEntryView> _leftEntryView;
    engine::Ref<TripleItemPromotionEntryView> _centerEntryView;
    engine::Ref<TripleItemPromotionEntryView> _rightEntryView;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnCloseClicked() { CloseThisPopup(); }
    // Re-reads the current promotion and redraws the top and the three slots.
    void Refresh();
    void OnItemPurchase(const Item& item);
    void OnApplicationPause(bool paused) override;

    const std::optional<Item>& currentPurchasedItem() const { return _purchase.startedItem; }

protected:
    ENGINE_REFERENCES(TripleItemPromotionPopup, _labelBannerHeader, _labelBannerSubheader, _leftEntryView,
                      _centerEntryView, _rightEntryView);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a triple item promotion."; }
    void Fill() override;
    bool SellsForRealMoney() const override { return true; }
    void OnShow() override;
    void OnHide() override;
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored) override;

private:
    void FillTop(const VARNOK::Orvane::Promotion::TripleItemPromotion& promotion);
    void OnBoardPurchased(Info::Boards::BoardId boardId);

    // The item whose purchase it started; a copy has started none.
    struct Purchase {
        std::optional<Item> startedItem;
    };
    engine::FreshInCopies<Purchase> _purchase;
    engine::Subscription _characterPurchased;
};

} // namespace UI::Popups
