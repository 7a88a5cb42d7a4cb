#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>

#include "foundation/utilities/time/DateTime.h"
#include "progression/records/Characters.h"
#include "store/records/IngameShopItems.h"

// The store's current filler deal, kept in the local record and changed in place
// by the store screens.
struct StoreEventFillerDealSaveData {
    DateTime currentStoreFillerDealStartTime;
    bool currentStoreFillerDealPurchased = false;
    IngameShopItems::IngameShopItemType fillerDealType = IngameShopItems::IngameShopItemType::fillercharactertokens;
    Characters::CharacterId fillerDealTokenType = Characters::CharacterId::slick; // whose tokens the deal sells
    int32_t fillerDealIndex = 0;
};
BOOST_DESCRIBE_STRUCT(StoreEventFillerDealSaveData, (),
                      (currentStoreFillerDealStartTime, currentStoreFillerDealPurchased, fillerDealType,
                       fillerDealTokenType, fillerDealIndex))
