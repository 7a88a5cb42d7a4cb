/*
 * Fills the popup from the current board promotion and lends it the shared hoverboard model while
 * it is in front. Fill sets the colours, makes the select button, places the board anchor and
 * writes titles and countdown. The model is not the popup's own: ShowHoverboard switches it on in
 * UIModelController for kScreen, and hiding or losing focus switches it off again. Purchases run
 * through the button, whose two callbacks report the outcome to the promotion manager.
 */
#include "ui/store/offers/buying/BoardPromotionPopup.h"

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/menus/boards/BoardSelectButton.h"
#include "ui/menus/models/UIModelController.h"

namespace UI::Popups {

namespace {

using VARNOK::Orvane::Promotion::BoardPromotion;
constexpr ModelScreen kScreen = ModelScreen::BoardPromotionPopup;

UI::Screens::PromotionManager& Promotions() {
    return UI::Screens::PromotionManager::Instance();
}

} // namespace

ENGINE_REMAP_REFERENCES(BoardPromotionPopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> BoardPromotionPopup::LookUp() const {
    return Promotions().TryGetCurrentPromotion<BoardPromotion>();
}

void BoardPromotionPopup::Fill() {
    const auto promotion = As<BoardPromotion>();
    ColorBackground(promotion->BackgroundColor(), std::nullopt, promotion->FlashColor(), promotion->BeamColor());
    // _boardSelectButton stays empty without the prefab, its parent or a BoardSelectButton on the
    // copy; the callbacks at the end of Fill are then skipped.
    if (engine::GameObject* prefab = _boardSelectButtonPrefab.get(); prefab && _boardSelectButtonParent) {
        engine::GameObject* made = engine::Instantiate(prefab, _boardSelectButtonParent.get());
        made->SetActive(true);
        made->transform()->SetLocalPosition(engine::Vector3::zero());
        if (auto* button = made->GetComponent<BoardSelectButton>()) {
            _boardSelectButton = button;
            // The button works on the board the promotion's context reports: the promotion's.
            button->InitButton(BoardSelectButton::ScreenContext::BoardPromotionPopup);
        }
        if (auto* widget = made->GetComponent<engine::ui::Widget>())
            widget->SetDimensions(BOARD_SELECT_BUTTON_WIDTH, BOARD_SELECT_BUTTON_HEIGHT);
    }
    InitBoardAnchor(MODEL_POSITION);
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Left);
    // The title block asks for the promotion again, as the current one may have changed.
    if (!Promotions().TryGetCurrentPromotion<BoardPromotion>()) {
        // On a mismatch only the titles, countdown and sticker are left out; the button still gets
        // its callbacks below.
        engine::Debug::LogError("Current promotion is of the wrong type.", this);
    } else {
        const UI::ColorData& colors = UI::ColorData::instance();
        const auto& boards = Info::Boards::boardData();
        if (const auto board = boards.find(promotion->GetBoardId()); board != boards.end())
            SetLabel(_popupTitle.get(), board->second.name, colors.midnight);
        SetLabel(_popupSubtitle.get(), "UPDATE_SPECIAL_TAG_EVENT", colors.peacock);
        StartTimer(promotion->TimeLeftUTC());
        if (engine::ui::TextureWidget* sticker = _popupStickerTexture.get())
            PlaceSticker(sticker->transform()->position().z);
    }
    if (BoardSelectButton* button = _boardSelectButton.get()) {
        // The callbacks capture nothing and look the manager up when called, so they do not depend
        // on the popup still existing.
        button->onPurchaseFailed = [] { Promotions().OnPromotionPurchaseFailed(); };
        button->onPurchaseSuccessful = [] { Promotions().OnPromotionPurchaseSuccess(); };
    }
}

// Runs from both OnShow and OnGainFocus, so it has to bear being repeated for the same board.
void BoardPromotionPopup::ShowHoverboard() {
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    if (!models) return;
    models->ActivateHoverboardModel(kScreen);
    models->ShowHoverboardMenuModel(As<BoardPromotion>()->GetBoardId(), kScreen, true, false, BoardAbility::None);
}

// The model is shown through the shared UIModelController, so the popup has to switch its screen
// off there when it hides.
void BoardPromotionPopup::OnHide() {
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(kScreen, true);
}

void BoardPromotionPopup::OnGainFocus() {
    // The anchor is made active before the model is shown, undoing what OnLoseFocus did.
    if (engine::Transform* anchor = _boardAnchor.get()) anchor->gameObject()->SetActive(true);
    ShowHoverboard();
}

void BoardPromotionPopup::OnLoseFocus() {
    if (engine::Transform* anchor = _boardAnchor.get()) anchor->gameObject()->SetActive(false);
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(kScreen, true);
}

} // namespace UI::Popups
