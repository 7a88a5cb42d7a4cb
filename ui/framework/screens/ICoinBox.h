#pragma once
#include "engine/Forward.h"

// The coin box of the quick coin-box template as the screen base sees it: a
// component on that template's root that shows the chosen segments (the add-funds
// button, the coins, the keys) with the current balances and places itself at an
// anchor widget with offsets.

class ICoinBox {
public:
    virtual ~ICoinBox() = default;
    virtual void Init(engine::ui::Widget* widgetAnchor, bool fundsEnabled, bool coinsEnabled, bool keysEnabled,
                      float xOffset, float yOffset, float zOffset) = 0;
    virtual void UpdatePosition(engine::ui::Widget* widgetAnchor, float xOffset, float yOffset, float zOffset) = 0;
};
