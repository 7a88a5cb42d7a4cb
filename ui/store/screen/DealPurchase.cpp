/*
 * Routes a deal's buy by price type first, then by character or board; `boardBought` is used on
 * the board path alone.
 */
#include "ui/store/screen/DealPurchase.h"

#include <utility>

#include "store/purchase/InAppManager.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/store/screen/StoreEventContainerPayload.h"

void BuyDealItem(const StoreEventContainerPayload& deal, PurchaseData::UnlockType priceType,
                 const std::string& purchaseId, std::function<void()> boardBought) {
    if (priceType == PurchaseData::UnlockType::InApp) {
        if (InApp::InAppManager* manager = InApp::InAppManager::instance()) manager->StartPurchase(purchaseId);
    } else if (deal.useCharacter) {
        PurchaseHandler::Instance().PurchaseCharacter(deal.character.charID, deal.character.charOutfitIndex, -1);
    } else {
        // The id is copied out so that the callback holds no reference to `deal` and does not
        // depend on how long it lives.
        const Info::Boards::BoardId board = deal.board.boardID;
        PurchaseHandler::Instance().PurchaseHoverboard(
            board,
            [board, boardBought = std::move(boardBought)] {
                // Without a screen controller the unlock animation is skipped, but `boardBought`
                // still runs.
                if (UIScreenController* c = UIScreenController::Instance())
                    c->ShowUnlockAnimationForHoverboard(board, BoardAbility::None);
                if (boardBought) boardBought();
            },
            [] {});
    }
}
