#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "ui/store/screen/deals/StoreEventContainerPayload.h"

// The store's limited deals: the promotions and event sales it knows, the five slots
// and the rule that gives deals their slots, and the cell each kind of deal gets.
// Part of StoreScreen.
class StoreSectionHost;

class StoreLimitedDeals {
public:
    using Promotion = VARNOK::Orvane::Promotion::PromotionDefinition;

    // The screen's template values the section builds from.
    struct Prefabs {
        const engine::Ref<engine::GameObject>& containerLayout;
        const engine::Ref<engine::GameObject>& smallContainerLayout;
        const engine::Ref<engine::GameObject>& eventContainerSmall;
        const engine::Ref<engine::GameObject>& eventContainerBig;
        const engine::Ref<engine::GameObject>& bundleContainer;
        const engine::Ref<engine::GameObject>& characterBoardContainer;
        const engine::Ref<engine::GameObject>& promotionContainer;
        const engine::Ref<engine::GameObject>& smallTokenSaleEvent;
        const engine::Ref<engine::GameObject>& welcomePackCell;
    };

    StoreLimitedDeals(StoreSectionHost& host, const Prefabs& prefabs);
    StoreLimitedDeals(const StoreLimitedDeals&) = delete;
    StoreLimitedDeals& operator=(const StoreLimitedDeals&) = delete;

    // A copied screen keeps the slots of the one it copies.
    void CopySlots(const StoreLimitedDeals& other) { _slots = other._slots; }

    // The promotions and event sales, each list in the order of its cells' priority.
    void LoadDeals();
    void CreateLimitedDeals();
    // The slots are emptied and the placed cells let go.
    void Forget();

    const std::vector<std::shared_ptr<Promotion>>& promotions() const { return _promotions; }
    const std::vector<std::shared_ptr<StoreEventContainerPayload>>& eventSales() const { return _eventSales; }
    const std::array<StoreCellType, 5>& slots() const { return _slots; }
    engine::Transform* centringTarget() const { return _limitedDealsObject.get(); }

private:
    enum Slot { Top = 0, Bottom = 1, Small1 = 2, Small2 = 3, Small3 = 4 };

    void FillContainer(std::shared_ptr<StoreEventContainerPayload> eventPayload, StoreCellType::SaleType saleType,
                       TimeSpan timeLeft, bool onlyBigCell);
    void CreateLimitedDealsContainers(StoreCellType& cellType, engine::Transform* containerLayout);
    void AddPromotion(const std::shared_ptr<Promotion>& promotion);
    bool AllSlotsFilled() const;
    // The deals that can show, in order, into the free slots.
    void FillSlots();
    // The filled slots' cells into the block: the top, the row of three, the bottom.
    void PlaceCells(engine::GameObject* block);

    StoreSectionHost& _host;
    Prefabs _prefabs;
    std::vector<std::shared_ptr<Promotion>> _promotions;
    std::vector<std::shared_ptr<ShopEventContainerCellAppearancePayload>> _promotionAppearances;
    std::vector<std::shared_ptr<StoreEventContainerPayload>> _eventSales;
    std::array<StoreCellType, 5> _slots;
    engine::Ref<engine::GameObject> _contentTableLayout;
    engine::Ref<engine::Transform> _limitedDealsObject;
};
