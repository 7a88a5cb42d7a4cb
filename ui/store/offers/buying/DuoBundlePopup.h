#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/offers/OfferPopup.h"

#include <memory>
#include <string>

// The offer popup of a duo promotion: two characters, each with a board, sold whole
// as one real-money bundle. Three boxes (character 1, board 1, and entry 2's
// character and board together) show what is owned; with all four owned the buy
// button goes to its not-available look and the purchased group shows. A success
// for the bundle celebrates only the items that were unowned at the buy tap (the
// purchase flow has delivered them all); any restore while it is enabled closes it.
// DuoPromotionPopup is the duo's teaser, whose button leads to the store's limited
// deals. Main thread only.
class UIButtonOverlayOff;

namespace UI::Popups {

class DuoBundlePopup : public OfferPopup {
public:
    using DuoPromotion = VARNOK::Orvane::Promotion::DuoPromotion;

    struct TexturePositioningData {
        engine::Vector3 position{};
        engine::Vector3 rotation{};
        engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    // ---- template values
    engine::Ref<engine::ui::Label> _character1Label, _board1Label;
    engine::Ref<engine::ui::Sprite> _bgCharacter1, _bgBoard1, _bgCharacterBoard;
    engine::Ref<engine::ui::Sprite> _checkCharacter1, _checkBoard1, _checkCharacterBoard;
    engine::Ref<engine::ui::TextureWidget> _character1Texture, _character2Texture, _board1Texture, _board2Texture;
    TexturePositioningData _character1Position, _character2Position, _board1Position, _board2Position;
    engine::Ref<engine::ui::Label> _labelBanner;
    engine::Ref<engine::ui::Label> _buttonText;
    engine::Ref<UIButtonOverlayOff> _purchaseButton;
    engine::Ref<engine::GameObject> _groupPurchase, _groupPurchased;
    engine::Color _bundlePurchasedBgColorHigh = engine::Color(0.6f, 0.6f, 0.6f, 1.0f);
    engine::Color _bundlePurchasedBgColorLow = engine::Color(0.4f, 0.4f, 0.4f, 1.0f);
    engine::Color _bundle1BgColorHigh = engine::Color(1.0f, 0.8f, 0.2f, 1.0f);
    engine::Color _bundle1BgColorLow = engine::Color(1.0f, 0.5f, 0.1f, 1.0f);
    engine::Color _bundle2BgColorHigh = engine::Color(0.3f, 0.7f, 1.0f, 1.0f);
    engine::Color _bundle2BgColorLow = engine::Color(0.1f, 0.4f, 0.9f, 1.0f);
    engine::Color _fontColorPurchased = engine::Color(0.8f, 0.8f, 0.8f, 1.0f);
    engine::Color _fontColorRegular = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);

    // The product to buy: this default until Init finds the promotion's.
    std::string CURRENT_PROMOTION = "com.tessal.orvanes.houstonteam.bundle";

    DuoBundlePopup() = default;
    // A copy takes the template's references and positions but not its colours or
    // product, and none of its celebration flags or previews.
    DuoBundlePopup(const DuoBundlePopup& other);

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    float screenOffset() const override { return 0.0f; }
    void PurchaseBundle();
    void OnCloseClicked() { CloseActivePopupsUpToThis(); }
    void RefreshUI();

    bool IsCharacter1Owned() const;
    bool IsCharacter2Owned() const;
    bool IsBoard1Owned() const;
    bool IsBoard2Owned() const;
    bool IsEverythingOwned() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(DuoBundlePopup, _character1Label, _board1Label, _labelBanner, _buttonText, _bgCharacter1,
                      _bgBoard1, _bgCharacterBoard, _checkCharacter1, _checkBoard1, _checkCharacterBoard,
                      _character1Texture, _character2Texture, _board1Texture, _board2Texture, _purchaseButton,
                      _groupPurchase, _groupPurchased);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a duo promotion."; }
    void Fill() override;
    void OnShow() override { RefreshUI(); }

private:
    void HeardSuccess(const std::string& productId, bool wasRestored);
    void HeardRestore();
    void Subscribe();

    bool _celebrateCharacter1 = false, _celebrateCharacter2 = false, _celebrateBoard1 = false, _celebrateBoard2 = false;
    engine::Subscriptions _subscriptions;
    // The four previews; a copied popup starts without them.
    struct Renders {
        std::shared_ptr<Menus::BoardRenderTextureSetup> board1, board2;
        std::shared_ptr<Menus::CharacterRenderTextureSetup> character1, character2;
    };
    engine::FreshInCopies<Renders> _renders;
};

} // namespace UI::Popups
