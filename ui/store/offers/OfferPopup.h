#pragma once
#include "engine/Forward.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "store/promotions/PromotionDefinition.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The base of the offer popups, one per promotion kind, each registered under the
// name its promotion's PopupId gives. A popup looks its promotion up once, in Init:
// when the current promotion is of another kind (or there is none) it logs its
// own error text and stays unfilled, and showing, hiding, focus and destruction
// then do nothing. A filled popup keeps that promotion for its life.
//
// What a kind adds: its lookup (LookUp), its error text, its filling (Fill), and
// the On* steps that run only while filled. A popup that sells for real money
// says so (SellsForRealMoney) and gets the store's four purchase events while it
// is shown: success to OnPurchaseSuccess, cancel, failure and unavailable to
// OnPurchaseFailedOrCancelled (by default the promotion's failure analytics).
//
// The helpers do the shared set-up from the template's references: background
// gradient with its flash and beam children, the countdown made from its template,
// title, subtitle and sticker, a panel's colour set, the board anchor scaled to the
// UI root's height and offered to the model controller, and the close and
// go-to-store paths. Main thread only.
namespace UI::Generic {
class TimerHelper;
}
namespace UI::Generic::Layout {
class Layout;
}
enum class StoreInterestPoint : int32_t;

namespace UI::Popups {

class OfferPopup : public UIPopup {
public:
    using PromotionDefinition = VARNOK::Orvane::Promotion::PromotionDefinition;
    using PromotionColor = VARNOK::Orvane::Promotion::PromotionColor;
    using PromotionPresentation = VARNOK::Orvane::Promotion::PromotionPresentation;
    using PurchaseResult = InApp::InAppManager::PurchaseResult;

    // The reference height of the popups' layout.
    static constexpr float SCREEN_REFERENCE_HEIGHT = 480.0f;

    // ---- template values (each may be left unset where a popup has no such part)
    engine::Ref<engine::GameObject> _topAnchor;
    engine::Ref<engine::ui::Label> _popupTitle;
    engine::Ref<engine::ui::Label> _popupSubtitle;
    engine::Ref<engine::ui::TextureWidget> _popupStickerTexture;
    engine::Ref<UI::Generic::TimerHelper> _timerPrefab;
    engine::Ref<engine::Transform> _timerContainer;
    engine::Ref<UI::Generic::Layout::Layout> _timerLayout;
    engine::Ref<engine::ui::Sprite> _backgroundSprite;
    engine::Ref<engine::ui::Sprite> _flashSprite;
    engine::Ref<engine::Transform> _boardAnchor;
    engine::Ref<engine::ui::Label> _labelGotoShop;

    // The countdown made from the template (set by code).
    engine::Ref<UI::Generic::TimerHelper> _timer;

    static engine::Color ToColor(const PromotionColor& color) { return {color.r, color.g, color.b, color.a}; }
    // A panel's colours: background gradient, every flare the beam colour, the flash.
    static void ApplyPresentation(engine::ui::Sprite* background,
                                  const std::vector<engine::Ref<engine::ui::Sprite>>& flares, engine::ui::Sprite* flash,
                                  const PromotionPresentation& presentation);

    bool isFilled() const { return _promotion != nullptr; }
    const std::shared_ptr<PromotionDefinition>& promotion() const { return _promotion; }
    // Whether this popup set the model controller's board-popup anchor.
    bool ownsBoardAnchor() const { return _ownsBoardAnchor; }
    bool purchaseEventsConnected() const { return !_purchaseEvents.empty(); }

    void Init() final;
    void Show() final;
    void Hide() final;
    void GainFocus() final;
    void LoseFocus() final;
    void OnDestroy() override;
    float screenOffset() const override { return DEFAULT_OFFSET_POPUP; }

    // Close-button paths: this popup alone, or the popup queue's front up to and
    // including this popup.
    void CloseThisPopup();
    void CloseActivePopupsUpToThis();
    // Asks the store to scroll to the point on its next show (none: no scrolling),
    // pushes the store and closes this popup.
    void GoToStore(std::optional<StoreInterestPoint> point);

protected:
    OfferPopup() = default;
    // A copy takes the template values only: its countdown, promotion and board
    // anchor belong to the original's filling.
    OfferPopup(const OfferPopup& other);
    ENGINE_REFERENCES(OfferPopup, _topAnchor, _popupTitle, _popupSubtitle, _popupStickerTexture, _timerPrefab,
                      _timerContainer, _timerLayout, _backgroundSprite, _flashSprite, _boardAnchor, _labelGotoShop);

    // The current promotion when it is of this popup's kind, else none.
    virtual std::shared_ptr<PromotionDefinition> LookUp() const = 0;
    virtual std::string_view WrongKindText() const = 0;
    virtual void Fill() = 0;
    virtual bool SellsForRealMoney() const { return false; }
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnGainFocus() {}
    virtual void OnLoseFocus() {}
    virtual void OnPurchaseSuccess(const std::string& productId, bool wasRestored);
    virtual void OnPurchaseFailedOrCancelled(const std::string& productId, PurchaseResult result);

    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(_promotion);
    }

    // The background's gradient (or one colour when bottom is none); each direct
    // child sprite the flash colour when it is the flash sprite, else the beam colour.
    void ColorBackground(const PromotionColor& top, const std::optional<PromotionColor>& bottom,
                         const PromotionColor& flash, const PromotionColor& beam);
    // The countdown under the container, coloured and aligned.
    void InitializeTimer(UI::Generic::Layout::HorizontalAlignment alignment, engine::Color content,
                         engine::Color background);
    void InitializeTimer(UI::Generic::Layout::HorizontalAlignment alignment);
    // Starts the countdown and realigns its layout.
    void StartTimer(TimeSpan timeLeft);
    static void SetLabel(engine::ui::Label* label, std::string_view key, engine::Color color,
                         std::optional<int32_t> fontSize = std::nullopt);
    // The promotion's title and subtitle in their colours, each where the promotion names one.
    void SetTitles(const PromotionDefinition& promotion);
    // The go-to-store label: the strings' text for its key, else the key itself.
    void SetGoToShopText();
    // The sticker at (x, y, z), sized by the promotion, sizes cut toward zero.
    void PlaceSticker(float z = 0.0f);
    // The board anchor at the local position (and rotation), then adapted to the UI
    // root's height; the anchor is offered to the model controller.
    void InitBoardAnchor(engine::Vector3 localPosition, std::optional<engine::Vector3> euler = std::nullopt);

private:
    void ConnectPurchaseEvents();
    void DisconnectPurchaseEvents();

    std::shared_ptr<PromotionDefinition> _promotion;
    engine::Subscriptions _purchaseEvents;
    bool _ownsBoardAnchor = false;
};

} // namespace UI::Popups
