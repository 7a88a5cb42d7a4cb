#pragma once
#include <string>

#include "foundation/Event.h"
#include "store/purchase/IPendingInAppPurchase.h"
#include "store/records/InAppData.h"

namespace InApp {

// Hands out what a bought or restored bundle or limited item holds: currency and
// upgrades added, boards, board abilities and characters unlocked unless owned
// (announced by an unlock slide-in when restored), and the pending limited-item
// purchase told once how it ended. Part of InAppManager; main thread only.
class ItemDelivery {
public:
    // The manager's pending limited-item purchase and its board-screen refresh call.
    ItemDelivery(IPendingInAppPurchase*& handler, engine::Event<>& boardScreenRefreshNeeded)
        : m_handler(handler), m_boardScreenRefreshNeeded(boardScreenRefreshNeeded) {}
    ItemDelivery(const ItemDelivery&) = delete;
    ItemDelivery& operator=(const ItemDelivery&) = delete;

    void DeliverBundle(const std::string& bundleId, bool unlockedByRestore);
    // `delivered`: the id names a limited character (board).
    void LimitedCharacter(const std::string& itemId, bool isRestore, bool& delivered);
    void LimitedBoard(const std::string& itemId, bool unlockedByRestore, bool& delivered);

    static void CountRestored();

private:
    // Forgets the pending limited-item purchase, then tells it once that it ended.
    void EndPendingPurchase();
    static void ShowSlideInForBoard(Info::Boards::BoardId boardId);
    static void ShowSlideInForCharacter(Characters::CharacterId characterId);

    IPendingInAppPurchase*& m_handler;
    engine::Event<>& m_boardScreenRefreshNeeded;
};

} // namespace InApp
