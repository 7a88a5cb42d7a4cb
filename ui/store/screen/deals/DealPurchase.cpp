/*
 * Prices a deal's character or board and carries out a tap on its cell. TapDeal picks the route
 * from the button action: BuyDealItem, OpenDealPopup or OpenDealScreen. The buy relies on the
 * price type and purchase id handed in, which PriceDealItem has to have worked out for the same
 * deal beforehand. The other two routes leave the item in shared managers or statics and then
 * push, since the push itself carries only a name.
 */
#include "ui/store/screen/deals/DealPurchase.h"

#include <utility>

#include "events/offers/LimitedBoardPopupManager.h"
#include "events/offers/LimitedCharacterPopupManager.h"
#include "progression/collection/BoardManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/boards/BoardScreenManager.h"
#include "ui/store/screen/deals/StoreEventContainerPayload.h"

int32_t PriceDealItem(const StoreEventContainerPayload& deal, PurchaseData::UnlockType& priceType,
                      std::string& purchaseId) {
    int32_t price = 0;
    if (deal.useCharacter) {
        const auto& characters = Characters::characterData();
        if (auto found = characters.find(deal.character.charID); found != characters.end()) {
            price = found->second.Price;
            priceType = found->second.unlockType;
        }
        // Stands outside the record check, so the id is filled in even when the character has no
        // price record.
        purchaseId = InAppData::ConvertCharacterTypeToDynamicPurchaseId(deal.character.charID);
    } else {
        const auto& boards = Info::Boards::boardData();
        if (auto found = boards.find(deal.board.boardID); found != boards.end()) {
            price = found->second.price;
            priceType = found->second.unlockType;
        }
        purchaseId = InAppData::ConvertBoardTypeToDynamicPurchaseId(deal.board.boardID);
    }
    return price;
}

void BuyDealItem(const StoreEventContainerPayload& deal, PurchaseData::UnlockType priceType,
                 const std::string& purchaseId, std::function<void()> boardBought) {
    if (priceType == PurchaseData::UnlockType::InApp) {
        // Without a manager the tap does nothing. boardBought is not called on this route; a cell
        // learns of the result from the manager's purchase event.
        if (InApp::InAppManager* manager = InApp::InAppManager::instance()) manager->StartPurchase(purchaseId);
    } else if (deal.useCharacter) {
        PurchaseHandler::Instance().PurchaseCharacter(deal.character.charID, deal.character.charOutfitIndex, -1);
    } else {
        // The callback captures this copy of the id, so it does not depend on the deal reference
        // should it run after this function has returned.
        const Info::Boards::BoardId board = deal.board.boardID;
        PurchaseHandler::Instance().PurchaseHoverboard(
            board,
            [board, boardBought = std::move(boardBought)] {
                // The controller is looked up when the callback runs, not captured beforehand.
                // Without one the unlock animation is skipped, but boardBought still runs.
                if (UIScreenController* c = UIScreenController::Instance())
                    c->ShowUnlockAnimationForHoverboard(board, BoardAbility::None);
                if (boardBought) boardBought();
            },
            [] {});
    }
}

void OpenDealPopup(UIScreenController& controller, const StoreEventContainerPayload& deal, std::string_view popup) {
    // The item is handed over before the push below, so that it is in place when the popup opens.
    // Any other popup name is pushed with nothing set.
    if (popup == UIScreens::LIMITED_CHARACTER_POPUP) {
        LimitedCharacterPopupManager& limited = LimitedCharacterPopupManager::Instance();
        limited.SetCurrentCharacter(deal.character.charID);
        limited.SetCurrentThemeIndex(deal.character.charOutfitIndex);
    } else if (popup == UIScreens::LIMITED_BOARD_POPUP) {
        LimitedBoardPopupManager::instance().OverrideNextShowingWithBoard(deal.board.boardID);
    }
    controller.PushPopup(popup);
}

void OpenDealScreen(UIScreenController& controller, const StoreEventContainerPayload& deal) {
    if (deal.useCharacter) {
        // Set before the push, so that the selection is in place when the screen opens; the board
        // branch keeps the same order.
        CharacterScreens::externalSelectedCharacter = deal.character.charID;
        CharacterScreens::externalForceCenterOnCharacter = true;
        controller.PushScreen(UIScreens::CHARACTER_SCREEN);
    } else {
        BoardScreenManager& boards = BoardScreenManager::Instance();
        boards.forceSpecificBoard = deal.board.boardID;
        boards.forceCenterOnSpecificBoard = true;
        controller.PushScreen(UIScreens::BOARD_SCREEN);
    }
}

void TapDeal(const StoreEventContainerPayload& deal, PurchaseData::UnlockType priceType, const std::string& purchaseId,
             std::function<void()> boardBought, bool ownedBundleBoardOpensLimitedBoard) {
    UIScreenController* controller = UIScreenController::Instance();
    switch (deal.cellAppearancePayload.buttonAction) {
    case EventCellButtonAction::Buy:
        BuyDealItem(deal, priceType, purchaseId, std::move(boardBought));
        break;
    case EventCellButtonAction::OpenPopup: {
        const std::string& popup = deal.cellAppearancePayload.popupID;
        // Tested before the limited board popup is considered: a deal with an empty popup id opens
        // nothing, even if its board is owned.
        if (popup.empty() || !controller) break;
        // The swap needs the cell's consent, a board bundle and an owned board. With the flag
        // false, as StoreBundleContainer passes it, ownership is not looked up and the deal's own
        // popup opens.
        const bool limitedBoard = ownedBundleBoardOpensLimitedBoard && deal.isBoardBundle &&
                                  Data::Managers::BoardManager::IsBoardOwned(deal.board.boardID);
        // The view points into the deal's own string, so the deal must stay alive until the push
        // returns.
        OpenDealPopup(*controller, deal, limitedBoard ? UIScreens::LIMITED_BOARD_POPUP : std::string_view(popup));
        break;
    }
    case EventCellButtonAction::RedirectToScreen:
        if (controller) OpenDealScreen(*controller, deal);
        break;
    }
}
