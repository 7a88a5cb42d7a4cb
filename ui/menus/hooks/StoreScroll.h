#pragma once
#include "foundation/HookSlot.h"

#include <cstdint>

// What the menus' shop sticker asks of the store screen: whether it has scrolled to
// its daily gift or its sale once, and to scroll to a section the next time it
// shows. Installed at start-up by the composition root (StoreScrollSource over the
// store screen, ui/store/screen/); until then it has never scrolled and a request is
// dropped.
class IStoreScroll {
public:
    enum class StoreInterestPoint : int32_t { None = 0, MysteryBox = 1, Sale = 2, LimitedDeals = 3 };
    virtual ~IStoreScroll() = default;
    virtual bool dailyGiftScrolled() const = 0;
    virtual bool saleScrolled() const = 0;
    virtual void ScrollToInterestPointOnNextShow(StoreInterestPoint point) = 0;
};

class StoreScroll : public HookSlot<IStoreScroll> {
public:
    using StoreInterestPoint = IStoreScroll::StoreInterestPoint;
    static bool dailyGiftScrolled() { return Call<&IStoreScroll::dailyGiftScrolled>(); }
    static bool saleScrolled() { return Call<&IStoreScroll::saleScrolled>(); }
    static void ScrollToInterestPointOnNextShow(StoreInterestPoint point) {
        Call<&IStoreScroll::ScrollToInterestPointOnNextShow>(point);
    }
};
