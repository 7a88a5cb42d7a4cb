/*
 * Forwards the menus' scroll interface to StoreScreen's static functions and holds no state of its
 * own.
 */
#pragma once
#include "ui/menus/hooks/StoreScroll.h"
#include "ui/store/screen/StoreScreen.h"

// The menus' shop sticker over the store screen's scroll state.
class StoreScrollSource final : public IStoreScroll {
public:
    bool dailyGiftScrolled() const override { return StoreScreen::dailyGiftScrolled(); }
    bool saleScrolled() const override { return StoreScreen::saleScrolled(); }
    void ScrollToInterestPointOnNextShow(StoreInterestPoint point) override {
        // The cast goes by number, so both enums must give the same point the same value.
        StoreScreen::ScrollToInterestPointOnNextShow(static_cast<::StoreInterestPoint>(point));
    }
};
