/*
 * Implements the product record's behaviour: guarded reads of bundle entries, the price text,
 * promotion payouts, copying, and the mapping from powerups to item types. The isValidated flag
 * decides which price text a reader gets, and Clone carries that flag over together with the
 * price. Bundle contents sit behind a shared pointer, so a record and its clones see the same
 * list. Unexpected requests are logged and still answered with a value.
 */
#include "store/records/InAppItemModel.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cstdint>

#include "foundation/logging/SDebug.h"
#include "progression/records/hooks/CatalogueText.h"
#include "store/records/InAppDecorator.h"

namespace {

// Passing null as the default lets an enum value without a described name fall back to its number,
// so a value of 99 with no name prints as "99".
template <class E>
std::string NameOf(E value) {
    const char* name = boost::describe::enum_to_string(value, static_cast<const char*>(nullptr));
    return name ? std::string(name) : std::to_string(static_cast<int64_t>(value));
}

} // namespace

// The flag only decides whether an error is logged; the stored id is returned either way, so
// callers should test isBoardTypeValid first.
Info::Boards::BoardId InAppItemModel::BundleItem::boardId() const {
    if (!isBoardTypeValid) InAppItemModel::LogError("Invalid board type requested.");
    return m_boardId;
}

Characters::CharacterId InAppItemModel::BundleItem::characterId() const {
    if (!isCharacterTypeValid) InAppItemModel::LogError("Invalid character type requested.");
    return m_characterId;
}

HoverboardThemes::ThemeIdentifier InAppItemModel::BundleItem::themeIdentifier() const {
    if (!isThemeIdentifierValid) InAppItemModel::LogError("Invalid theme identifier requested.");
    return m_themeIdentifier;
}

std::string InAppItemModel::localizedPrice() const {
    return isValidated ? m_localizedPrize : CatalogueText::Get(NO_PRICE_KEY);
}

std::string InAppItemModel::GetIconName() const {
    return InAppDecorator::GetIconName(itemId);
}

// Each call adds to the current payout, so converting the same record twice raises it twice.
void InAppItemModel::ConvertToPromotion(int32_t payoutIncrement) {
    // An increment from the online settings must not wrap the payout round.
    const int64_t raised = static_cast<int64_t>(payoutAmount) + payoutIncrement;
    // The sum is formed in 64 bits and then clamped: 2147483000 plus 1000 gives 2147484000, which
    // is stored as 2147483647.
    payoutAmount = static_cast<int32_t>(std::clamp<int64_t>(raised, INT32_MIN, INT32_MAX));
    itemOfferType = OfferType::Promotion;
}

// Entries without a theme are skipped, so positions in the result don't match positions in the
// bundle. An entry's own board is not compared with boardId.
std::vector<int32_t> InAppItemModel::GetAllThemesForBoard(Info::Boards::BoardId boardId) const {
    std::vector<int32_t> themes;
    if (!bundleContents) return themes;
    for (const BundleItem& entry : *bundleContents)
        if (entry.isThemeIdentifierValid)
            themes.push_back(HoverboardThemes::GetIndexForTheme(boardId, entry.themeIdentifier()));
    return themes;
}

std::shared_ptr<InAppItemModel> InAppItemModel::Clone(const InAppItemModel& source) {
    auto clone = std::make_shared<InAppItemModel>();
    clone->itemId = source.itemId;
    clone->payoutAmount = source.payoutAmount;
    clone->isConsumable = source.isConsumable;
    clone->normalOfferId = source.normalOfferId;
    clone->bundleContents = source.bundleContents;
    clone->itemType = source.itemType;
    clone->itemOfferType = source.itemOfferType;
    // For an unvalidated source this stores the no-price text. The copied flag keeps the clone
    // unvalidated too, so its reads look that text up afresh until isValidated is set; set the
    // real price along with it.
    clone->m_localizedPrize = source.localizedPrice();
    clone->isValidated = source.isValidated;
    clone->isDynamic = source.isDynamic;
    return clone;
}

std::string InAppItemModel::ToString() const {
    return "currencyItemModel:itemId->" + itemId.value_or("");
}

void InAppItemModel::LogError(std::string_view message, const engine::Object* context) {
    SDebug::LogError("[InAppItemModel] " + std::string(message), context);
}

// A powerup without a case here is logged by name and gives Undefined, so a new one needs its own
// case.
InAppItemModel::ItemType InAppItemModel::GetItemTypeFromPowerup(UpgradeType upgradeType) {
    switch (upgradeType) {
    case UpgradeType::hoverboard:
        return ItemType::Hoverboards;
    case UpgradeType::headstart2000:
        return ItemType::Headstarts;
    case UpgradeType::scorebooster:
        return ItemType::Scoreboosters;
    case UpgradeType::mysterybox:
        return ItemType::Gachabox;
    case UpgradeType::tokenmysterybox:
        return ItemType::tokenMysteryBox;
    case UpgradeType::jetpack:
        return ItemType::Jetpack;
    case UpgradeType::supersneakers:
        return ItemType::SuperSneakers;
    case UpgradeType::coinmagnet:
        return ItemType::CoinMagnet;
    case UpgradeType::doubleMultiplier:
        return ItemType::DoubleMultiplier;
    default:
        SDebug::LogError("Missing logic for deriving item type from powerup type '" + NameOf(upgradeType) +
                         "'. Returning '" + NameOf(ItemType::Undefined) + "'.");
        return ItemType::Undefined;
    }
}
