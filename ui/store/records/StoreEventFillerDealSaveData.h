#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>

#include "foundation/utilities/time/DateTime.h"
#include "progression/records/Characters.h"
#include "store/records/IngameShopItems.h"

// The store's current filler deal, kept in the local record and changed in place
// by the store screens. A new record has the earliest start, so the first showing
// draws a deal.
struct StoreEventFillerDealSaveData {
    DateTime currentStoreFillerDealStartTime;
    bool currentStoreFillerDealPurchased = false;
    IngameShopItems::IngameShopItemType fillerDealType = IngameShopItems::IngameShopItemType::fillercharactertokens;
    // Whose tokens the deal sells; a box deal leaves it as it was.
    Characters::CharacterId fillerDealTokenType = Characters::CharacterId::facebookRewardCharacter01;
    int32_t fillerDealIndex = 0; // into the shop item's prices and payouts
};
BOOST_DESCRIBE_STRUCT(StoreEventFillerDealSaveData, (),
                      (currentStoreFillerDealStartTime, currentStoreFillerDealPurchased, fillerDealType,
                       fillerDealTokenType, fillerDealIndex))
