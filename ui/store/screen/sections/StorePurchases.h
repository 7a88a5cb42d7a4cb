#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "foundation/utilities/time/DateTime.h"
#include "store/records/InAppData.h"

// The store's coin and key packs with the double coins cell and the sale banners
// heading them. Part of StoreScreen.
class StoreSectionHost;

// The store's sale banner, set up with the sale's end and which packs it heads.
class ISaleBanner {
public:
    enum class WeekendSaleType : int32_t { COINS = 0, KEYS = 1 };
    virtual ~ISaleBanner() = default;
    virtual void Init(DateTime endTime, WeekendSaleType type) = 0;
};

class StorePurchases {
public:
    static constexpr const char* ONLINE_SETTINGS_KEY_WEEKEND_SALE_NAME = "discount_deal_name";
    static constexpr const char* ONLINE_SETTINGS_KEY_WEEKEND_SALE_END_TIME = "discount_end_time";

    struct Prefabs {
        const engine::Ref<engine::GameObject>& smallContainerLayout;
        const engine::Ref<engine::GameObject>& purchaseContainer;
        const engine::Ref<engine::GameObject>& doubleCoins;
        const engine::Ref<engine::GameObject>& weekendSaleBanner;
    };

    StorePurchases(StoreSectionHost& host, const Prefabs& prefabs) : _host(host), _prefabs(prefabs) {}
    StorePurchases(const StorePurchases&) = delete;
    StorePurchases& operator=(const StorePurchases&) = delete;

    // The sale's end: 1 January 1970 plus the online setting's seconds, read as a
    // 64-bit number (the tester switches give a far end); none when no banner is due.
    static std::optional<DateTime> SaleBannerEndTime();

    void CreatePurchases();
    // The banners and the sale's row are let go.
    void Forget();
    engine::Transform* saleRow() const { return _saleObject.get(); }

private:
    void CreatePurchaseEntries(const std::vector<InAppData::Product>& purchases, bool setSaleObject);
    void CreateWeekendSaleBanner(ISaleBanner::WeekendSaleType type);

    StoreSectionHost& _host;
    Prefabs _prefabs;
    engine::Ref<engine::GameObject> _saleBannerInstance1;
    engine::Ref<engine::GameObject> _saleBannerInstance2;
    engine::Ref<engine::Transform> _saleObject;
};
