#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"

// The optional offer buttons of the main menu's top-right column: the first-purchase
// bonus, the welcome pack, the current promotion's and the token mystery box, made
// asleep under the column once, for the intro to show. A promotion's button only
// points at a registered popup. Owned and called by the front screen. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}

class FrontOfferButtons {
public:
    // The front screen's template values the buttons are copied from.
    struct Prefabs {
        const engine::Ref<engine::GameObject>& firstPurchaseBonus;
        const engine::Ref<engine::GameObject>& welcomePack;
        const engine::Ref<engine::GameObject>& tokenMysteryBox;
    };

    // Makes the buttons under the column and aligns it; without a column, none.
    void Make(UI::Generic::Layout::Layout* column, const Prefabs& prefabs);

    const engine::Ref<engine::GameObject>& firstPurchaseBonus() const { return _firstPurchaseBonusButton; }
    const engine::Ref<engine::GameObject>& welcomePack() const { return _welcomePackButton; }
    const engine::Ref<engine::GameObject>& promotion() const { return _promotionButton; }
    const engine::Ref<engine::GameObject>& tokenMysteryBox() const { return _tokenMysteryBoxButton; }

private:
    engine::Ref<engine::GameObject> _firstPurchaseBonusButton, _welcomePackButton, _promotionButton,
        _tokenMysteryBoxButton;
};
