/*
 * Fills a board teaser from the current promotion and keeps its board model in step with the
 * popup's visibility and focus. LookUp picks the promotion, Fill writes colours, timer, texts and
 * sticker, and ShowHoverboard and HideHoverboard put the model up and take it down through the
 * shared UIModelController. The header routes showing and gaining focus to the first, hiding and
 * losing focus to the second, so both must tolerate repeated calls.
 */
#include "ui/store/offers/teasers/BoardBundlePromoPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/HoverboardThemes.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/screen/StoreScreen.h"

namespace UI::Popups {

namespace {

using VARNOK::Orvane::Promotion::BoardBundlePromotion;
// Activating, showing and deactivating must all name the same model screen, or hiding would leave
// the board shown here in place.
constexpr ModelScreen kScreen = ModelScreen::BoardPromotionPopup;

} // namespace

std::shared_ptr<OfferPopup::PromotionDefinition> BoardBundlePromoPopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<BoardBundlePromotion>();
}

void BoardBundlePromoPopup::Fill() {
    const auto promotion = As<BoardBundlePromotion>();
    ColorBackground(promotion->BackgroundColorTop(), promotion->BackgroundColorBottom(), promotion->FlashColor(),
                    promotion->BeamColor());
    InitBoardAnchor(promotion->ModelPosition(), promotion->ModelRotation());
    // The teaser keeps the weekly-hunt timer colours whatever the promotion's.
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Left, GlobalColorsGenerated::WEEKLYHUNT_TIMER_TEXT,
                    GlobalColorsGenerated::WEEKLYHUNT_TIMER_BG);
    const auto& boards = Info::Boards::boardData();
    // A board id missing from the catalogue leaves both labels as they were, while the sticker,
    // countdown and button text are still filled in.
    if (const auto board = boards.find(promotion->GetBoardId()); board != boards.end()) {
        SetLabel(_popupTitle.get(), board->second.name, ToColor(promotion->TitleTextColor()));
        SetLabel(_popupSubtitle.get(), board->second.limitedDescription, ToColor(promotion->SubtitleTextColor()));
    }
    PlaceSticker();
    StartTimer(promotion->TimeLeftUTC());
    SetGoToShopText();
}

void BoardBundlePromoPopup::ShowHoverboard() {
    const auto promotion = As<BoardBundlePromotion>();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    if (!models) return;
    models->ActivateHoverboardModel(kScreen);
    const BoardAbility ability = promotion->GetBoardAbility();
    if (ability != BoardAbility::None) {
        // A negative index means the board has no theme for this ability, so no custom set is
        // displayed; index 0 is a valid theme and passes the check.
        const int32_t index = HoverboardThemes::GetThemeIndexForPower(promotion->GetBoardId(), ability);
        if (index >= 0) Data::Managers::BoardManager::DisplayCustomSet(index, true);
    }
    // The board is shown without an ability first, and a second call adds the ability only when
    // the promotion has one. With BoardAbility::None just this call runs.
    models->ShowHoverboardMenuModel(promotion->GetBoardId(), kScreen, true, false, BoardAbility::None);
    if (ability != BoardAbility::None)
        models->ShowHoverboardMenuModel(promotion->GetBoardId(), kScreen, true, false, ability);
}

void BoardBundlePromoPopup::HideHoverboard() {
    if (engine::Transform* anchor = _boardAnchor.get()) anchor->gameObject()->SetActive(false);
    if (Menus::UIModelController* models = Menus::UIModelController::Instance())
        models->DeactivateModelScreen(kScreen, true);
}

void BoardBundlePromoPopup::OnGoToShop() {
    GoToStore(StoreInterestPoint::LimitedDeals);
}

} // namespace UI::Popups
