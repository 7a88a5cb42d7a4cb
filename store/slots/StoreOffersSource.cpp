/*
 * Turns the manager's id-to-offer collection into a plain list of copied records, leaving out null
 * offers.
 */
#include "store/slots/StoreOffersSource.h"

#include "store/purchase/InAppManager.h"

std::vector<InAppItemModel> StoreOffersSource::GetActiveInAppOffers() const {
    std::vector<InAppItemModel> offers;
    for (const auto& [id, offer] : InApp::InAppManager::GetActiveInAppOffers())
        if (offer) offers.push_back(*offer);
    return offers;
}
