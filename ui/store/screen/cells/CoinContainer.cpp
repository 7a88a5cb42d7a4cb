/*
 * Fills, empties and lays out the cells under one table. Adding a cell neither lays the table out
 * nor touches the counter, so the caller does both after its last cell.
 */
#include "ui/store/screen/cells/CoinContainer.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/Table.h"
#include "ui/store/screen/StoreWidgets.h"

ENGINE_REMAP_REFERENCES(CoinContainer, engine::Behaviour)

void CoinContainer::Reset() {
    // Cleared before the table is looked up, so the counter restarts even without a table. The
    // offset keeps its value.
    counterForElementsOnDisplay = 0;
    engine::ui::Table* table = _table.get();
    if (!table) return;
    UI::Store::DestroyChildren(*table->transform());
}

void CoinContainer::RepositionTable() {
    if (engine::ui::Table* table = _table.get()) table->Reposition();
}

void CoinContainer::RepositionTableNow() {
    if (engine::ui::Table* table = _table.get()) table->SetRepositionNow(true);
}

engine::GameObject* CoinContainer::AddChildPrefab(engine::GameObject* prefab) {
    engine::ui::Table* table = _table.get();
    // Null here means nothing was made, so callers must test the result.
    if (!prefab || !table) return nullptr;
    return engine::Instantiate(prefab, table->transform());
}

engine::GameObject* CoinContainer::AddChildGo(engine::GameObject* object) {
    engine::ui::Table* table = _table.get();
    // Without a table the object comes back with its parent unchanged, so a non-null result does
    // not prove it was added.
    if (!object || !table) return object;
    object->transform()->SetParent(table->transform());
    return object;
}
