/*
 * Shows a character and a board in two render textures, starts the purchase of the bundle, and
 * after a fresh one puts both into use. Fill builds the previews and keeps them in _renders, then
 * sets the titles, countdown and price. OnPurchase only starts the flow; OnPurchaseSuccess does
 * the rest in a fixed order: queue the two unlocks, close the popup, make the pair current, open
 * the celebration. Both previews use one camera, and either can be left out without touching the
 * rest.
 */
#include "ui/store/offers/buying/CharacterBoardBundlePromotionPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/rewards/RewardManager.h"
#include "store/promotions/PromotionManager.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/menus/characters/CharacterScreenManager.h"
#include "ui/menus/models/CameraSettings.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/store/offers/PreviewClips.h"

namespace UI::Popups {

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

} // namespace

ENGINE_REMAP_REFERENCES(CharacterBoardBundlePromotionPopup, OfferPopup)

std::shared_ptr<OfferPopup::PromotionDefinition> CharacterBoardBundlePromotionPopup::LookUp() const {
    return UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion<Promotion>();
}

void CharacterBoardBundlePromotionPopup::Fill() {
    const auto promotion = As<Promotion>();
    ColorBackground(promotion->BackgroundColorTop(), promotion->BackgroundColorBottom(), promotion->FlashColor(),
                    promotion->BeamColor());
    // Both setups get a pointer to this local camera, which ends with Fill, so they may not rely
    // on the pointer afterwards.
    const Menus::CameraSettings camera = UI::Store::ClearCamera();
    const auto& boards = Info::Boards::boardData();
    // An unknown board or a missing texture widget leaves _renders.board empty and skips just this
    // preview.
    if (auto found = boards.find(promotion->GetBoardId()); found != boards.end() && _boardTexture) {
        const Menus::RenderTextureObject board =
            UI::Store::BoardPreview(&found->second, promotion->PopupBoardPosition(), promotion->PopupBoardRotation(),
                                    promotion->PopupBoardScale(), promotion->BoardAnimation());
        // Kept in a member so that the preview stays after Fill returns.
        _renders.board = std::make_shared<Menus::BoardRenderTextureSetup>();
        _renders.board->Setup(false, _boardTexture.get(), {board}, &camera, false, true);
    }
    if (_characterTexture) {
        const Menus::RenderTextureObject character =
            UI::Store::CharacterPreview(promotion->PopupCharacterPosition(), promotion->PopupCharacterRotation(),
                                        promotion->PopupCharacterScale(), promotion->CharacterAnimation());
        _renders.character = std::make_shared<Menus::CharacterRenderTextureSetup>();
        // CharacterPreview describes only the model, its placement and its clip; which character
        // and theme to show comes from the two values passed here.
        _renders.character->Setup(promotion->GetCharacterId(), promotion->CharacterThemeIndex(),
                                  _characterTexture.get(), {character}, &camera, true, false, true);
    }
    InitializeTimer(UI::Generic::Layout::HorizontalAlignment::Left);
    SetTitles(*promotion);
    if (engine::ui::Label* banner = _labelBanner.get())
        banner->SetText(Localization::Localized(promotion->BannerTextId()));
    PlaceSticker();
    StartTimer(promotion->TimeLeftUTC());
    if (engine::ui::Label* price = _labelPrice.get()) {
        const InAppData::Product product = InAppData::Find(promotion->InAppBundleId());
        // A bundle missing from the catalogue shows the localized no-price text instead of an
        // amount.
        price->SetText(product ? product->localizedPrice() : Localization::Localized(InAppItemModel::NO_PRICE_KEY));
    }
}

void CharacterBoardBundlePromotionPopup::OnCloseClicked() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->ClosePopup(screenName);
}

void CharacterBoardBundlePromotionPopup::OnPurchase() {
    // Both owned: the button may still look available, but nothing is left to sell.
    if (As<Promotion>()->IsContentOwned()) return;
    if (InApp::InAppManager* store = InApp::InAppManager::instance()) store->StartPurchase(Promotion::IN_APP_BUNDLE_ID);
}

void CharacterBoardBundlePromotionPopup::OnPurchaseSuccess(const std::string& productId, bool wasRestored) {
    if (productId != Promotion::IN_APP_BUNDLE_ID) return;
    if (wasRestored) {
        OnCloseClicked();
        return;
    }
    // Held in a local because the lines after OnCloseClicked still read the character and board
    // ids from it.
    const auto promotion = As<Promotion>();
    auto character = std::make_shared<UI::Screens::RewardManagement::CelebrationReward>();
    character->CelebrationRewardOrigin = Origin::CharacterUnlock;
    character->rewardType = RewardType::character;
    character->characterId = promotion->GetCharacterId();
    // Outfit 0 is also what SelectCharacter is given below, so the celebration and the selected
    // character match.
    character->characterOutfitIndex = 0;
    // The character goes into the queue before the board, and both before PushCelebrationPopup.
    RewardManager::AddRewardToUnlock(character);
    auto board = std::make_shared<UI::Screens::RewardManagement::CelebrationReward>();
    board->CelebrationRewardOrigin = Origin::BoardUnlock;
    board->rewardType = RewardType::specialBoard;
    board->boardId = promotion->GetBoardId();
    board->boardPower = BoardAbility::None;
    RewardManager::AddRewardToUnlock(board);
    OnCloseClicked();
    // The bundle's pair is what the character and board screens open on next.
    UI::Screens::CharacterScreenManager& characters = UI::Screens::CharacterScreenManager::Instance();
    characters.currentlyShownCharacter = promotion->GetCharacterId();
    BoardScreenManager::Instance().currentlyShownBoardId = promotion->GetBoardId();
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    // Without the model controller the two managers still get the pair; only the changes to the
    // shown models are skipped.
    if (models) models->OverrideActiveModelCharacter(ModelScreen::Boards, promotion->GetCharacterId());
    characters.SelectCharacter(promotion->GetCharacterId(), 0);
    if (models) models->SelectCurrentlyShownBoard(promotion->GetBoardId());
    // Two rewards are waiting, so the flag has to be up before the celebration popup is pushed.
    RewardManager::canShowMultipleQueuedCelebrations = true;
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushCelebrationPopup();
}

} // namespace UI::Popups
