#pragma once
#include "ui/framework/hooks/StoreOffers.h"

// The coin and key offers on sale, as the purchase flow's offer rules give them,
// for the screen controller's purchase banners.
class StoreOffersSource final : public IStoreOffers {
public:
    std::vector<InAppItemModel> GetActiveInAppOffers() const override;
};
