/*
 * Tells whether the store's column is out of date by comparing four remembered flags and a list of
 * names with their current values. Changed stores new flag values itself, but leaves the list
 * alone: that is replaced only through RecordContent, once the column has been rebuilt.
 */
#include "ui/store/screen/StoreContentWatch.h"

#include <boost/describe/enum_to_string.hpp>

#include "engine/scene/Transform.h"
#include "foundation/utilities/time/CDateTime.h"
#include "progression/rewards/PlayerMysteryBox.h"
#include "storage/save/facades/UserSave.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/promotions/PromotionDefinition.h"
#include "store/purchase/InAppManager.h"
#include "ui/store/screen/sections/StoreLimitedDeals.h"

namespace {

using VARNOK::Orvane::Promotion::PromotionDefinition;

bool PromotionShowable(const PromotionDefinition& promotion) {
    return promotion.IsEnabled() && promotion.StartTime() <= Tessal::CDateTime::Now() &&
           promotion.TimeLeftUTC() > TimeSpan();
}

} // namespace

// Two flags are kept inverted: the box is available until the save has it as received, and the
// bonus character counts as owned once the bonus is inactive.
void StoreContentWatch::RememberFlags() {
    _freeTokenBoxAvailablePreviously = !UserSave::hasUserRecievedFreeTokenMysteryBox();
    _tokensAvailablePreviously = PlayerMysteryBox::AreTokensAvailable();
    _doubleCoinsOwnedPreviously = UserSave::hasDoubleCoinsUpgrade();
    _firstPurchaseCharacterOwnedPreviously = !UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive();
}

bool StoreContentWatch::Changed() {
    const bool tokens = PlayerMysteryBox::AreTokensAvailable();
    const bool doubleCoins = UserSave::hasDoubleCoinsUpgrade();
    const bool freeTokenBox = !UserSave::hasUserRecievedFreeTokenMysteryBox();
    const bool bonusCharacter = !UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive();
    // All four are stored before returning, so several flags changing together cause one rebuild.
    if (tokens != _tokensAvailablePreviously || doubleCoins != _doubleCoinsOwnedPreviously ||
        freeTokenBox != _freeTokenBoxAvailablePreviously || bonusCharacter != _firstPurchaseCharacterOwnedPreviously) {
        _tokensAvailablePreviously = tokens;
        _doubleCoinsOwnedPreviously = doubleCoins;
        _freeTokenBoxAvailablePreviously = freeTokenBox;
        _firstPurchaseCharacterOwnedPreviously = bonusCharacter;
        return true;
    }
    return ContentList() != _content;
}

std::vector<std::string> StoreContentWatch::ContentList() const {
    std::vector<std::string> content;
    // Deals that cannot show are listed, so one that starts or runs out between two showings
    // alters the list with no event needed.
    for (const auto& promotion : _deals.promotions())
        if (!PromotionShowable(*promotion)) content.push_back(promotion->name());
    for (const auto& sale : _deals.eventSales())
        if (!sale->IsShowable()) content.push_back(sale->name());
    // The tier is added on each call, so the list is never empty and differs from the empty one a
    // new watch holds.
    const char* tier = boost::describe::enum_to_string(UserSave::lastPurchasedBundle(), "None");
    content.emplace_back(tier);
    const InAppData::ProductMap offers = InApp::InAppManager::GetActiveInAppOffers();
    // Two passes put coin ids before key ids; null offers and other item types are left out.
    for (const auto type : {InAppItemModel::ItemType::Coins, InAppItemModel::ItemType::Keys})
        for (const auto& [id, offer] : offers)
            if (offer && offer->itemType == type) content.push_back(id);
    return content;
}
