#pragma once
#include <string>

#include "engine/Forward.h"
#include "engine/scene/Object.h"

// The store's special deals: the daily gift, the mystery box and the token box in one
// row, then the starter pack; what a tap on each buys, and the daily gift's cell
// turning between available and waiting. Part of StoreScreen.
class StoreContainerSmall;
class StoreSectionHost;

class StoreSpecialDeals {
public:
    struct Parts {
        StoreSectionHost& host;
        // The screen whose end the cells' taps must not outlive.
        engine::Object& screen;
        const std::string& screenName;
        const engine::Ref<engine::GameObject>& smallContainerLayoutPrefab;
        const engine::Ref<engine::GameObject>& purchaseContainerPrefab;
        const engine::Ref<engine::GameObject>& starterPackPrefab;
    };

    explicit StoreSpecialDeals(const Parts& parts) : _parts(parts) {}
    StoreSpecialDeals(const StoreSpecialDeals&) = delete;
    StoreSpecialDeals& operator=(const StoreSpecialDeals&) = delete;

    void CreateSpecialDeals();
    void Forget() { _mysteryBoxObject.reset(); }
    engine::Transform* dailyGiftCell() const { return _mysteryBoxObject.get(); }

private:
    void CreateSpecialDealCells();
    void DailyGiftRefresh(StoreContainerSmall& cell);
    void CollectDailyGift();
    void BuyMysteryBox();
    void BuyTokenBox();
    static bool IsDailyGiftAvailable();

    Parts _parts;
    engine::Ref<engine::Transform> _mysteryBoxObject;
    bool _dailyGiftCurrentlyAvailable = true;
};
