/*
 * Fills the store column with coin packs and then key packs, each block under its own header and,
 * when a sale calls for it, a banner. CreatePurchases drives it: it takes the active offers once,
 * sorts them by item type and hands each list to CreatePurchaseEntries, which adds a row with one
 * cell per pack. SaleBannerEndTime decides whether a banner may show at all. The two banner
 * references and the sale row carry state from the coin block to the key block, so Forget has to
 * clear them before the column is built again.
 */
#include "ui/store/screen/sections/StorePurchases.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/utilities/text/WholeNumber.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Localized.h"
#include "progression/hooks/RemoteSettings.h"
#include "startup/records/Globals.h"
#include "store/offers/StoreABManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/cells/DoubleCoinsCell.h"
#include "ui/store/screen/cells/ShopCellManager.h"
#include "ui/store/screen/cells/StoreContainerSmall.h"
#include "ui/store/screen/sections/StoreSectionHost.h"

namespace {

using ItemType = InAppItemModel::ItemType;
using InApp::InAppManager;

using Localization::Localized;

// Serves two decisions: it lets SaleBannerEndTime go on without a sale name in the online
// settings, and it gives the keys a banner even when the coins already have one.
bool SeasonalSaleOrSwitch() {
    return InAppManager::IsSummerSpecialSaleActive() || InAppManager::IsBlackFridaySpecialSaleActive() ||
           InAppManager::IsWinterHolidaySpecialSaleActive() || Globals::DEBUG_ENABLE_SUMMER_SALES ||
           Globals::DEBUG_ENABLE_BLACK_FRIDAY_SALES || Globals::DEBUG_ENABLE_HOLIDAY_SALES;
}

} // namespace

std::optional<DateTime> StorePurchases::SaleBannerEndTime() {
    // Either a sale name in the online settings or a seasonal sale is enough to go on; the end
    // time is still checked below.
    if (!RemoteSettings::HasValue(ONLINE_SETTINGS_KEY_WEEKEND_SALE_NAME) && !SeasonalSaleOrSwitch())
        return std::nullopt;
    int64_t seconds = 0;
    if (Globals::DEBUG_ENABLE_SUMMER_SALES || Globals::DEBUG_ENABLE_BLACK_FRIDAY_SALES) {
        seconds = 2000000000;
    } else {
        // Unix seconds pass 32 bits in 2038: read all 64.
        std::string text;
        // A missing or unreadable end time leaves 0 seconds, which is 1 January 1970, so the test
        // against the present time below turns it into no banner.
        if (RemoteSettings::TryGetValue(ONLINE_SETTINGS_KEY_WEEKEND_SALE_END_TIME, text))
            seconds = ParseWholeNumber<int64_t>(text).value_or(0);
    }
    // The most whole seconds that can be added to the Unix epoch within DateTime's range. The
    // limit is tested before the multiplication by ticks, so a huge online value can neither
    // overflow the 64-bit product nor make an invalid date.
    constexpr int64_t kMaxSeconds =
        (DateTime::MaxValue().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
    if (seconds < 0 || seconds > kMaxSeconds) return std::nullopt;
    const DateTime endTime(DateTime::UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
    if (endTime <= Tessal::CDateTime::UtcNow()) return std::nullopt;
    return endTime;
}

void StorePurchases::Forget() {
    _saleBannerInstance1.reset();
    _saleBannerInstance2.reset();
    _saleObject.reset();
}

void StorePurchases::CreateWeekendSaleBanner(ISaleBanner::WeekendSaleType type) {
    const std::optional<DateTime> endTime = SaleBannerEndTime();
    // Add gives nothing without a prefab, so the prefab is tested here and the banner can be used
    // below without a null test. Leaving early also skips the spacer, so no gap is left for a
    // banner that isn't there.
    if (!endTime || !_prefabs.weekendSaleBanner) return;
    engine::GameObject* banner = _host.Add(_prefabs.weekendSaleBanner.get());
    if (!_saleBannerInstance1)
        _saleBannerInstance1 = banner;
    else
        _saleBannerInstance2 = banner;
    if (auto* sale = banner->GetComponent<ISaleBanner>()) sale->Init(*endTime, type);
    _host.CreateSpacer(StoreSectionHost::ELEMENT_SPACING_HEIGHT);
}

void StorePurchases::CreatePurchaseEntries(const std::vector<InAppData::Product>& purchases, bool setSaleObject) {
    engine::GameObject* row = _host.Add(_prefabs.smallContainerLayout.get());
    if (!row) return;
    // The first sale row wins: when coins and keys are both on sale, saleRow() stays on the coins.
    // The flag follows the sale and not the banner, so a row can be remembered even if no valid
    // end time let a banner appear.
    if (setSaleObject && !_saleObject) _saleObject = row->transform();
    for (const InAppData::Product& offer : purchases) {
        engine::GameObject* cell = _host.Add(_prefabs.purchaseContainer.get(), row->transform());
        // The cells share one prefab, so if one can't be made the rest can't either. The row is
        // still aligned afterwards.
        if (!cell) break;
        if (auto* container = cell->GetComponent<StoreContainerSmall>())
            container->Setup(ShopCellManager::GetCellPayloadForOffer(*offer));
    }
    if (auto* layout = row->GetComponent<UI::Generic::Layout::Layout>()) layout->Align(true);
}

void StorePurchases::CreatePurchases() {
    const UI::ColorData& palette = UI::ColorData::instance();
    const InAppData::ProductMap offers = InAppManager::GetActiveInAppOffers();

    _host.CreateSegmentDivider({Localized("STORE_HEADER_COINS"), palette.storm, palette.white, palette.shadow});
    _host.CreateSpacer(StoreSectionHost::SEGMENT_SPACING_HEIGHT);
    if (engine::GameObject* doubleCoins = _host.Add(_prefabs.doubleCoins.get()))
        if (auto* cell = doubleCoins->GetComponent<DoubleCoinsCell>()) cell->Init();
    _host.CreateSpacer(StoreSectionHost::ELEMENT_SPACING_HEIGHT);

    auto isPromotion = [&](ItemType type) {
        for (const auto& [id, offer] : offers)
            if (offer && offer->itemType == type && offer->itemOfferType == InAppItemModel::OfferType::Promotion)
                return true;
        return false;
    };
    const bool coinBanner = isPromotion(ItemType::Coins);
    if (coinBanner) CreateWeekendSaleBanner(ISaleBanner::WeekendSaleType::COINS);

    std::vector<std::pair<std::string, std::shared_ptr<InAppItemModel>>> coins;
    for (const auto& [id, offer] : offers)
        if (offer && offer->itemType == ItemType::Coins) coins.emplace_back(id, offer);
    // The packs are copied out of the list after this call, so any change it makes to the list
    // reaches the cells.
    StoreABManager::VerifyCoinList(coins);
    std::vector<InAppData::Product> coinPacks;
    for (auto& entry : coins)
        coinPacks.push_back(entry.second);
    CreatePurchaseEntries(coinPacks, coinBanner);
    _host.CreateSpacer(StoreSectionHost::SEGMENT_SPACING_HEIGHT);

    _host.CreateSegmentDivider({Localized("STORE_HEADER_KEYS"), palette.storm, palette.white, palette.shadow});
    _host.CreateSpacer(StoreSectionHost::SEGMENT_SPACING_HEIGHT);
    bool keyBanner = false;
    // With a coin banner already standing, a key promotion alone brings no second one; a seasonal
    // sale does. The test reads the banner actually made, so the coin block has to be built first.
    if (!_saleBannerInstance1 && isPromotion(ItemType::Keys))
        keyBanner = true;
    else if (SeasonalSaleOrSwitch())
        keyBanner = true;
    if (keyBanner) CreateWeekendSaleBanner(ISaleBanner::WeekendSaleType::KEYS);
    std::vector<InAppData::Product> keyPacks;
    for (const auto& [id, offer] : offers)
        if (offer && offer->itemType == ItemType::Keys) keyPacks.push_back(offer);
    CreatePurchaseEntries(keyPacks, keyBanner);
    _host.CreateSpacer(StoreSectionHost::ELEMENT_SPACING_HEIGHT);
}
