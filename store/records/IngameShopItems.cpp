/*
 * Loads the filler items' settings asset on demand and shares one read-only copy among callers. A
 * failed lookup leaves the cache empty.
 */
#include "store/records/IngameShopItems.h"

#include "engine/resources/Resources.h"

namespace {

std::shared_ptr<const IngameShopItems>& Loaded() {
    static std::shared_ptr<const IngameShopItems> items;
    return items;
}

} // namespace

std::shared_ptr<const IngameShopItems> IngameShopItems::instance() {
    std::shared_ptr<const IngameShopItems>& items = Loaded();
    // The settings loader answers defaults for a missing file: look first.
    if (!items && engine::Resources::LoadText(RESOURCE_PATH))
        items = engine::Resources::LoadSettings<IngameShopItems>(RESOURCE_PATH);
    return items;
}

// The pointer refers into this object, so hold the shared instance for as long as the item is
// used.
const IngameShopItems::IngameShopItem* IngameShopItems::GetItem(IngameShopItemType type) const {
    switch (type) {
    case IngameShopItemType::fillercharactertokens:
        return &_fillerCharacterTokens;
    case IngameShopItemType::fillersupermysterybox:
        return &_fillerSuperMysteryBox;
    }
    return nullptr;
}

// Drops only the cache's reference; instances already handed out stay valid.
void IngameShopItems::ResetForTests() {
    Loaded().reset();
}
