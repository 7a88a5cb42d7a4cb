/*
 * Builds everything a small store cell needs to draw and sell one pack. GetCellPayloadForOffer
 * writes the amounts, lays down the coin or key colours, then lets SchemeFor decide whether a
 * sale's colours from SaleColours replace them. Icon, price, sticker and purchase callback are
 * filled in last and do not depend on the scheme. Nothing is kept between calls, so a payload
 * shows the flags and prices of the moment it was built and must be rebuilt when they change.
 */
#include "ui/store/screen/cells/ShopCellManager.h"

#include "engine/loop/Debug.h"
#include "foundation/extensions/MiscExtensions.h"
#include "localization/Localized.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/records/Globals.h"
#include "store/purchase/InAppManager.h"
#include "store/records/InAppData.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/store/screen/StoreColours.h"

namespace {

using Payload = StoreContainerSmall::StoreContainerSmallPayload;

using UI::Store::Rgba;

using Localization::Localized;

// One sale's colours. Plain numbers are packed with alpha in the last byte and go through Rgba or
// Shade; the engine::Color members are used as they are. SaleColours fills it by position, so the
// order of the members must match its lists.
struct Scheme {
    uint32_t fillTop, fillBottom, frameTop, frameBottom, value;
    engine::Color valueEffect;
    uint32_t oldValue;
    engine::Color oldValueEffect;
    engine::Color ray;
};

Scheme SaleColours(ShopCellManager::SaleScheme scheme) {
    const UI::ColorData& palette = UI::ColorData::instance();
    switch (scheme) {
    case ShopCellManager::SaleScheme::Summer:
        return {0xFF7F46FF,          0xFFF996FF, 0xF44A4AFF,          0xFFAE45FF,         0xF44A4AFF,
                palette.lightShadow, 0xFF9531FF, palette.lightShadow, {255, 255, 255, 64}};
    case ShopCellManager::SaleScheme::BlackFriday:
        return {0x101010FF,     0x2D6774FF, 0xFFB400FF,     0xFFEA39FF,         0xFFD200FF,
                palette.shadow, 0xDCDCDCFF, palette.shadow, {255, 255, 255, 25}};
    case ShopCellManager::SaleScheme::WinterHoliday:
        return {0x007548FF,     0x17CAAAFF, 0xFFB400FF,       0xFFEA39FF,         0xFFFFFFFF,
                palette.shadow, 0x005C40FF, Rgba(0xE2FFB4FF), {255, 250, 110, 64}};
    // Serves the plain promotion. None would land here too, but the caller does not ask for
    // colours in that case.
    default:
        return {0x002AC5FF,          0xACB4FFFF, 0x0C2F88FF,          0x113995FF,         0x001674FF,
                palette.lightShadow, 0x2067C8FF, palette.lightShadow, {255, 255, 255, 64}};
    }
}

} // namespace

std::string ShopCellManager::FormatValueText(int32_t value) {
    // 99999 is still written out in full; 100000 is the first amount to be shortened.
    if (value > 99999) return Tessal::Common::Extensions::MiscExtensions::FormatSI(value);
    return std::to_string(value);
}

ShopCellManager::SaleScheme ShopCellManager::SchemeFor(const InAppItemModel& offer) {
    // Leaves before any sale flag is read, so a running sale does not recolour a pack that is not
    // itself a promotion.
    if (offer.itemOfferType != InAppItemModel::OfferType::Promotion) return SaleScheme::None;
    // A debug switch counts the same as its live flag and does not jump the order: with the summer
    // flag on, the black friday switch still gives Summer.
    if (RemoteSettings::GetFlag(ONLINE_SETTINGS_KEY_SUMMER_SALE, false) || Globals::DEBUG_ENABLE_SUMMER_SALES)
        return SaleScheme::Summer;
    if (RemoteSettings::GetFlag(ONLINE_SETTINGS_KEY_BLACK_FRIDAY, false) || Globals::DEBUG_ENABLE_BLACK_FRIDAY_SALES)
        return SaleScheme::BlackFriday;
    if (InApp::InAppManager::IsWinterHolidaySpecialSaleActive() || Globals::DEBUG_ENABLE_HOLIDAY_SALES)
        return SaleScheme::WinterHoliday;
    return SaleScheme::Promotion;
}

Payload ShopCellManager::GetCellPayloadForOffer(const InAppItemModel& offer) {
    const UI::ColorData& palette = UI::ColorData::instance();
    // Whatever is not coins is worded and coloured as keys, so a further item type would need its
    // own case here.
    const bool coins = offer.itemType == InAppItemModel::ItemType::Coins;
    const std::string countText =
        Localized(coins ? "COIN_BUTTON_HELPER_NUMBER_OF_COINS" : "COIN_BUTTON_HELPER_NUMBER_OF_KEYS");

    Payload payload;
    payload.valueText = LocalizedFormat::Format(countText, FormatValueText(offer.payoutAmount));
    // Stays "0" for an offer that names no normal pack.
    std::string oldValue = "0";
    if (!offer.normalOfferId.empty()) {
        // A catalogue without the normal pack shows the offer's own amount as the old one.
        if (const InAppData::Product normal = InAppData::Find(offer.normalOfferId)) {
            // Both amounts go through the same formatter, each by its own size: an offer of 120000
            // against a normal 80000 shows a shortened amount beside "80000".
            oldValue = FormatValueText(normal->payoutAmount);
        } else {
            engine::Debug::LogError("[ShopCellManager] no product \"" + offer.normalOfferId +
                                    "\" for the normal size of " + offer.itemId.value_or(""));
            oldValue = FormatValueText(offer.payoutAmount);
        }
    }
    payload.oldValueText = LocalizedFormat::Format(countText, oldValue);

    // The base look, set in full for each pack so that one outside a sale needs nothing more.
    payload.frameTopColor = Rgba(coins ? 0x155889FF : 0xB95401FF);
    payload.frameBottomColor = Rgba(coins ? 0x1B6AA5FF : 0xDE6501FF);
    payload.fillTopColor = Rgba(coins ? 0x0284D1FF : 0xED770EFF);
    payload.fillBottomColor = coins ? Rgba(0x19D7ECFF) : palette.sun;
    payload.valueColor = coins ? palette.midnight : palette.mahogany;
    payload.valueEffectColor = palette.white;
    // The strike-through line shares the old amount's colour, and its shadow the amount's effect;
    // the sale branch below keeps the same pairing.
    payload.oldValueColor = payload.lineThroughColor = engine::Color::black();
    payload.oldValueEffectColor = payload.lineThroughShadowColor = palette.lightShadow;
    payload.rayColor = {255, 255, 255, 64};
    payload.showSale = false;

    const SaleScheme scheme = SchemeFor(offer);
    // Must come after the base colours, which it overwrites. showSale turns true only here, so the
    // sale look and the sale mark go together.
    if (scheme != SaleScheme::None) {
        const Scheme s = SaleColours(scheme);
        UI::Store::Shade(payload, {s.fillTop, s.fillBottom, s.frameTop, s.frameBottom, s.value});
        payload.valueEffectColor = s.valueEffect;
        payload.oldValueColor = payload.lineThroughColor = Rgba(s.oldValue);
        payload.oldValueEffectColor = payload.lineThroughShadowColor = s.oldValueEffect;
        payload.rayColor = s.ray;
        payload.showSale = true;
    }

    // The banner has the same colours under every scheme.
    payload.bannerTopColor = Rgba(0xFF713FFF);
    payload.bannerBottomColor = Rgba(0xF93446FF);
    payload.iconName = offer.GetIconName();
    payload.priceText = offer.localizedPrice();
    payload.showMostPopular = InApp::InAppManager::ShouldShowMostPopular(offer);
    payload.starGlintPositions.clear();
    const std::string productId = offer.itemId.value_or("");
    // The id is captured by value because the click may come after the offer is gone. The manager
    // is looked up at the click, and without one the click does nothing.
    payload.onButtonClicked = [productId] {
        if (InApp::InAppManager* manager = InApp::InAppManager::instance()) manager->StartPurchase(productId);
    };
    return payload;
}
