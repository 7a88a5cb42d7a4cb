#pragma once
#include <cstdint>

#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// A row of small store cells in a table: it empties the table, adds cells as
// children and lays them out. The offset for the elements on display is the
// template's to read; a special sale widens it. Main thread only.

class CoinContainer : public engine::Behaviour {
public:
    static constexpr float SPECIAL_SALE_ELEMENTS_OFFSET = -150.0f;
    static constexpr float DEFAULT_OFFSET_FOR_ELEMENTS_ON_DISPLAY_VALUE = -59.5f;

    // ---- template values
    engine::Ref<engine::ui::Table> _table;

    float offsetForElementsOnDisplay = DEFAULT_OFFSET_FOR_ELEMENTS_ON_DISPLAY_VALUE;
    int32_t counterForElementsOnDisplay = 0;

    CoinContainer() = default;
    CoinContainer(const CoinContainer&) = default;

    // Counter back to 0; every child of the table deactivated and destroyed.
    void Reset();
    void ActivateSpecialSale() { offsetForElementsOnDisplay = SPECIAL_SALE_ELEMENTS_OFFSET; }
    void UseDefaultOffsetForElementsOnDisplay() {
        offsetForElementsOnDisplay = DEFAULT_OFFSET_FOR_ELEMENTS_ON_DISPLAY_VALUE;
    }
    // Lays the table out now.
    void RepositionTable();
    // Has the table lay itself out at its next update.
    void RepositionTableNow();
    engine::GameObject* AddChildPrefab(engine::GameObject* prefab);
    engine::GameObject* AddChildGo(engine::GameObject* object);

protected:
    ENGINE_REFERENCES(CoinContainer, _table);
};
