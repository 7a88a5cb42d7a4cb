#pragma once
#include <string>

#include "store/records/InAppData.h"

namespace InApp {

// The coin-and-key purchase handler's side of a real-money purchase of an expired
// limited character or board: told once how it ended.
class IPendingInAppPurchase {
public:
    virtual ~IPendingInAppPurchase() = default;
    virtual void OnPurchaseCharacterWithInappSucceded(Characters::CharacterId characterId,
                                                      const std::string& itemId) = 0;
    virtual void OnPurchaseBoardWithInappSucceded(const std::string& itemId, Info::Boards::BoardId boardId) = 0;
    // The payout of the limited item ended (also when it delivered nothing).
    virtual void ResetOnFailedToPurchaseEventItemWithInapp() = 0;
    // The purchase failed, was cancelled or the item is not sold.
    virtual void TriggerOnFailedToPurchaseEventItemWithInapp() = 0;
};

} // namespace InApp
