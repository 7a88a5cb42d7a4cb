/*
 * Runs the shared life of an offer popup: it looks a promotion up, fills the popup from it, and
 * passes show, hide and focus on to hooks. The promotion is the gate: while the lookup has given
 * none, those calls return before reaching a hook. A popup that sells for real money holds store
 * subscriptions from Show until Hide or OnDestroy. The rest are helpers that colour, label, time
 * and place the parts; some use the promotion unchecked, so they belong after a successful lookup.
 */
#include "ui/store/offers/OfferPopup.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/screen/StoreScreen.h"
#include "ui/store/screen/StoreWidgets.h"

namespace UI::Popups {

namespace {

UI::Screens::PromotionManager& Promotions() {
    return UI::Screens::PromotionManager::Instance();
}

} // namespace

// Copies the template references only. The promotion, the timer, the purchase subscriptions and
// the anchor ownership are left out, so a copy starts without them. A new template field has to be
// added to this list by hand, or copies will lack it.
OfferPopup::OfferPopup(const OfferPopup& other)
    : UIPopup(other), _topAnchor(other._topAnchor), _popupTitle(other._popupTitle),
      _popupSubtitle(other._popupSubtitle), _popupStickerTexture(other._popupStickerTexture),
      _timerPrefab(other._timerPrefab), _timerContainer(other._timerContainer), _timerLayout(other._timerLayout),
      _backgroundSprite(other._backgroundSprite), _flashSprite(other._flashSprite), _boardAnchor(other._boardAnchor),
      _labelGotoShop(other._labelGotoShop) {}

// Abstract: each kind's own remap checks its copy.
ENGINE_REMAP_BASE_REFERENCES(OfferPopup, UIPopup)

void OfferPopup::Init() {
    // Looked up once: a cached popup keeps the promotion it was filled with.
    if (_promotion) return;
    // A failed lookup is logged and leaves _promotion empty, so the next Init tries again; a
    // successful one is never repeated.
    _promotion = LookUp();
    if (!_promotion) {
        engine::Debug::LogError(WrongKindText(), this);
        return;
    }
    Fill();
}

void OfferPopup::Show() {
    if (!_promotion) return;
    // Connected before the hook runs, so the subscriptions are already in place for whatever
    // OnShow does.
    if (SellsForRealMoney()) ConnectPurchaseEvents();
    OnShow();
}

void OfferPopup::Hide() {
    if (!_promotion) return;
    DisconnectPurchaseEvents();
    OnHide();
}

void OfferPopup::GainFocus() {
    if (_promotion) OnGainFocus();
}

void OfferPopup::LoseFocus() {
    if (_promotion) OnLoseFocus();
}

void OfferPopup::OnDestroy() {
    // Done before the promotion check and whatever the state, because the subscribed callbacks
    // capture this popup and must not outlive it.
    DisconnectPurchaseEvents();
    // Only the popup that registered its anchor clears it. A second one that found the place taken
    // leaves the first one's anchor alone.
    if (!_promotion || !_ownsBoardAnchor) return;
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->ClearScreenAnchor(ModelScreen::BoardPromotionPopup);
}

void OfferPopup::ConnectPurchaseEvents() {
    // Drops earlier subscriptions first, so two Show calls without a Hide between them do not
    // handle one purchase twice.
    DisconnectPurchaseEvents();
    InApp::InAppManager* store = InApp::InAppManager::instance();
    if (!store) return;
    // One handler serves the cancelled, failed and not-available events; the result argument tells
    // them apart for an override.
    auto failed = [this](const std::string& id, PurchaseResult result) { OnPurchaseFailedOrCancelled(id, result); };
    _purchaseEvents.Add(store->onPurchaseSuccess.Subscribe(
        [this](const std::string& id, bool restored) { OnPurchaseSuccess(id, restored); }));
    _purchaseEvents.Add(store->onPurchaseCanceled.Subscribe(failed));
    _purchaseEvents.Add(store->onPurchaseFailure.Subscribe(failed));
    _purchaseEvents.Add(store->onPurchaseItemNotAvailable.Subscribe(failed));
}

void OfferPopup::DisconnectPurchaseEvents() {
    _purchaseEvents.Clear();
}

void OfferPopup::OnPurchaseSuccess(const std::string&, bool) {}

void OfferPopup::OnPurchaseFailedOrCancelled(const std::string&, PurchaseResult) {
    Promotions().OnPromotionPurchaseFailed();
}

// Works only on the sprites it is given, so item panels can use it as well as popups. Flares that
// are gone and a null flash are skipped.
void OfferPopup::ApplyPresentation(engine::ui::Sprite* background,
                                   const std::vector<engine::Ref<engine::ui::Sprite>>& flares,
                                   engine::ui::Sprite* flash, const PromotionPresentation& presentation) {
    UI::Store::Gradient(background, ToColor(presentation.BackgroundColorTop()),
                        ToColor(presentation.BackgroundColorBottom()));
    for (const engine::Ref<engine::ui::Sprite>& flare : flares)
        if (engine::ui::Sprite* sprite = flare.get()) sprite->SetColor(ToColor(presentation.BeamColor()));
    if (flash) flash->SetColor(ToColor(presentation.FlashColor()));
}

void OfferPopup::ColorBackground(const PromotionColor& top, const std::optional<PromotionColor>& bottom,
                                 const PromotionColor& flash, const PromotionColor& beam) {
    engine::ui::Sprite* background = _backgroundSprite.get();
    if (!background) return;
    // With a bottom colour the sprite gets a gradient; without one only its plain colour is set,
    // and the gradient switch stays as it was.
    if (bottom) {
        background->SetApplyGradient(true);
        background->SetGradientTop(ToColor(top));
        background->SetGradientBottom(ToColor(*bottom));
    } else {
        background->SetColor(ToColor(top));
    }
    engine::Transform* t = background->transform();
    for (int32_t i = 0; i < t->childCount(); ++i) {
        auto* sprite = t->GetChild(i)->gameObject()->GetComponent<engine::ui::Sprite>();
        if (!sprite) continue;
        // Only direct children of the background are visited: the one that is _flashSprite takes
        // the flash colour, every other sprite the beam colour. A flash sprite placed elsewhere in
        // the tree is not coloured here.
        sprite->SetColor(ToColor(sprite == _flashSprite.get() ? flash : beam));
    }
}

void OfferPopup::InitializeTimer(UI::Generic::Layout::HorizontalAlignment alignment, engine::Color content,
                                 engine::Color background) {
    UI::Generic::TimerHelper* prefab = _timerPrefab.get();
    engine::Transform* container = _timerContainer.get();
    if (!prefab || !container) return;
    engine::GameObject* made = engine::Instantiate(prefab->gameObject(), container);
    made->SetActive(true);
    // The prefab reference is itself a TimerHelper, so the copy of its object carries one too and
    // the result is used without a check.
    UI::Generic::TimerHelper* timer = made->GetComponent<UI::Generic::TimerHelper>();
    _timer = timer;
    timer->SetTimerColors(content, background);
    timer->SetAlignment(alignment);
}

// Reads its colours from the promotion without a check, so it needs a successful lookup first; the
// overload above does not.
void OfferPopup::InitializeTimer(UI::Generic::Layout::HorizontalAlignment alignment) {
    InitializeTimer(alignment, ToColor(_promotion->TimerTextColor()), ToColor(_promotion->TimerBgColor()));
}

void OfferPopup::StartTimer(TimeSpan timeLeft) {
    if (UI::Generic::TimerHelper* timer = _timer.get()) timer->StartTimer(timeLeft);
    if (UI::Generic::Layout::Layout* layout = _timerLayout.get()) layout->Align();
}

void OfferPopup::SetLabel(engine::ui::Label* label, std::string_view key, engine::Color color,
                          std::optional<int32_t> fontSize) {
    if (!label) return;
    label->SetText(Localization::Localized(key));
    label->SetColor(color);
    // Without a size the label keeps the one from its template.
    if (fontSize) label->SetFontSize(*fontSize);
}

void OfferPopup::SetGoToShopText() {
    if (engine::ui::Label* shop = _labelGotoShop.get())
        shop->SetText(Localization::Localized("POPUP_PROMOTION_GOTO_SHOP"));
}

// A title or subtitle without an id is skipped whole, so that label keeps its template text and
// colour.
void OfferPopup::SetTitles(const PromotionDefinition& promotion) {
    if (promotion.TitleId()) SetLabel(_popupTitle.get(), *promotion.TitleId(), ToColor(promotion.TitleTextColor()));
    if (promotion.SubtitleId())
        SetLabel(_popupSubtitle.get(), *promotion.SubtitleId(), ToColor(promotion.SubtitleTextColor()));
}

void OfferPopup::PlaceSticker(float z) {
    engine::ui::TextureWidget* sticker = _popupStickerTexture.get();
    if (!sticker) return;
    const auto& position = _promotion->StickerPosition();
    const auto& size = _promotion->StickerSize();
    sticker->transform()->SetLocalPosition({position.x, position.y, z});
    // The casts cut off fractions: a size of 120.9 by 80.5 becomes 120 by 80.
    sticker->SetDimensions(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
}

void OfferPopup::InitBoardAnchor(engine::Vector3 localPosition, std::optional<engine::Vector3> euler) {
    engine::Transform* anchor = _boardAnchor.get();
    if (!anchor) return;
    anchor->SetLocalPosition(localPosition);
    if (euler) anchor->SetLocalEulerAngles(*euler);
    // The height check keeps the division below from dividing by zero. Without a root the anchor
    // just keeps the position it was given.
    if (engine::ui::Root* root = engine::ui::Root::Find(transform()); root && root->manualHeight() > 0) {
        const float f = SCREEN_REFERENCE_HEIGHT / static_cast<float>(root->manualHeight());
        const engine::Vector3 scale = anchor->localScale();
        // Multiplies the scale the anchor already has, while its position was set afresh above. A
        // second call would therefore scale it again, so run this once per anchor.
        anchor->SetLocalScale({scale.x * f, scale.y * f, scale.z * f});
        engine::Vector3 p = anchor->localPosition();
        // Moves y by the share 1 - 1/f: with f at 1.25 the share is 0.2, so a y of 100 becomes
        // 120, and with f at 1 nothing moves.
        p.y = p.y + (1.0f - 1.0f / f) * p.y;
        anchor->SetLocalPosition(p);
    }
    // The first popup with a board model keeps the anchor.
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    if (models && !models->BoardPromotionPopupAnchor) {
        models->BoardPromotionPopupAnchor = anchor->gameObject();
        // Remembered so that OnDestroy knows this popup has to clear the anchor.
        _ownsBoardAnchor = true;
    }
}

void OfferPopup::CloseThisPopup() {
    ClosePopup();
}

void OfferPopup::CloseActivePopupsUpToThis() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->CloseActivePopups(screenName);
}

void OfferPopup::GoToStore(std::optional<StoreInterestPoint> point) {
    // Set before the push because the point is meant for the store's next show; afterwards it
    // could miss the one started here. Without a point the store opens with no scroll request from
    // this call.
    if (point) StoreScreen::ScrollToInterestPointOnNextShow(*point);
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushScreen("StoreScreen");
    ClosePopup();
}

} // namespace UI::Popups
