/*
 * Turns a product id into goods in the player's save. A bundle is walked entry by entry, while a
 * limited character or board is found from its product id, unlocked, announced to the pending
 * purchase's handler and then closed with EndPendingPurchase. The handler member is a reference to
 * the manager's own pointer, so clearing it here clears it there too. Boards, abilities and
 * characters are checked for ownership first, but currency and upgrades are added again on each
 * delivery.
 */
#include "store/purchase/ItemDelivery.h"

#include "foundation/logging/SDebug.h"
#include "localization/Localized.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"
#include "store/purchase/StoreScreens.h"

namespace InApp {

using ItemType = InAppItemModel::ItemType;
using Data::Managers::BoardManager;

void ItemDelivery::CountRestored() {
    UserSave::SetInAppRestoredPurchaseCount(UserSave::inAppRestoredPurchaseCount() + 1);
}

void ItemDelivery::DeliverBundle(const std::string& bundleId, bool unlockedByRestore) {
    const InAppData::Product product = InAppData::Find(bundleId);
    // An unknown id or a product without bundle contents delivers nothing and logs nothing.
    if (!product || !product->bundleContents) return;
    StoreScreens& screens = StoreScreens::Current();
    for (const InAppItemModel::BundleItem& entry : *product->bundleContents) {
        switch (entry.type) {
        case ItemType::Coins:
            // Amounts below 1 are skipped here and in the next four cases, so a zero or negative
            // entry cannot lower a balance.
            if (entry.amount >= 1) InventorySave::IncreaseCoins(entry.amount, bundleId);
            break;
        case ItemType::Keys:
            if (entry.amount >= 1) InventorySave::IncreaseKeys(entry.amount, bundleId);
            break;
        case ItemType::Hoverboards:
            if (entry.amount >= 1) InventorySave::IncreaseAmount(UpgradeType::hoverboard, entry.amount);
            break;
        case ItemType::Scoreboosters:
            if (entry.amount >= 1) InventorySave::IncreaseAmount(UpgradeType::scorebooster, entry.amount);
            break;
        case ItemType::Headstarts:
            if (entry.amount >= 1) InventorySave::IncreaseAmount(UpgradeType::headstart2000, entry.amount);
            break;
        case ItemType::Board:
            // The validity flag is tested before the board id is used. For a board already owned,
            // the unlock, the refresh and the slide-in are all skipped.
            if (entry.isBoardTypeValid && !BoardManager::IsBoardOwned(entry.boardId())) {
                BoardManager::UnlockBoard(entry.boardId());
                m_boardScreenRefreshNeeded.Invoke();
                if (unlockedByRestore && screens.Exists()) ShowSlideInForBoard(entry.boardId());
            }
            break;
        case ItemType::BoardAbility:
            // Both the board and the theme must be valid. The theme is only marked as acquired;
            // unlike a theme bought through PurchaseHandler, it is not made active.
            if (entry.isBoardTypeValid && entry.isThemeIdentifierValid &&
                !BoardManager::IsThemeOwned(entry.boardId(), entry.themeIdentifier()))
                BoardManager::SetThemeAcquired(entry.boardId(), entry.themeIdentifier());
            break;
        case ItemType::Character:
            if (entry.isCharacterTypeValid && !CharacterManager::IsCharacterOwned(entry.characterId())) {
                CharacterManager::UnlockCharacter(entry.characterId(), false);
                CharacterScreens::forceRefreshOnCharacterScreen = true;
                if (unlockedByRestore && screens.Exists()) ShowSlideInForCharacter(entry.characterId());
            }
            break;
        // Other item types are passed over without stopping the rest of the bundle.
        default:
            break;
        }
    }
}

// Does not check that screens exist, so callers test Exists() first. A board missing from the
// table still gets a slide-in, only without a name.
void ItemDelivery::ShowSlideInForBoard(Info::Boards::BoardId boardId) {
    const auto& boards = Info::Boards::boardData();
    auto found = boards.find(boardId);
    SlideIn slideIn;
    slideIn.type = SlideInType::Unlock;
    if (found != boards.end()) slideIn.stringValue = Localization::Localized(found->second.name);
    StoreScreens::Current().QueueSlideIn(std::move(slideIn));
}

void ItemDelivery::ShowSlideInForCharacter(Characters::CharacterId characterId) {
    const auto& characters = Characters::characterData();
    auto found = characters.find(characterId);
    SlideIn slideIn;
    slideIn.type = SlideInType::Unlock;
    if (found != characters.end()) slideIn.stringValue = Localization::Localized(found->second.name);
    StoreScreens::Current().QueueSlideIn(std::move(slideIn));
}

void ItemDelivery::LimitedCharacter(const std::string& itemId, bool isRestore, bool& delivered) {
    Characters::CharacterId characterId{};
    // Tells whether the id was recognized, not whether something was unlocked: a character already
    // owned still gives true.
    delivered = InAppData::TryConvertDynamicPurchaseIdToCharacterType(itemId, characterId);
    if (delivered && !CharacterManager::IsCharacterOwned(characterId)) {
        CharacterManager::UnlockCharacter(characterId, !isRestore);
        // Has to come before EndPendingPurchase, which clears the handler. The handler is null
        // when no limited purchase is pending.
        if (m_handler) m_handler->OnPurchaseCharacterWithInappSucceded(characterId, itemId);
        StoreScreens& screens = StoreScreens::Current();
        if (isRestore && screens.Exists()) {
            CountRestored();
            CharacterScreens::forceRefreshOnCharacterScreen = true;
            ShowSlideInForCharacter(characterId);
        }
    }
    if (!delivered) SDebug::LogError("InAppManager: no limited character has the product id " + itemId);
    // Reached on each path, whether the character was unlocked, already owned or unknown, so the
    // pending purchase does not stay open.
    EndPendingPurchase();
}

void ItemDelivery::EndPendingPurchase() {
    if (!m_handler) return;
    // The pointer is copied and cleared before the call. If the handler starts another purchase
    // from inside it, the new pointer is not wiped afterwards, and a nested call returns at once.
    IPendingInAppPurchase* handler = m_handler;
    m_handler = nullptr;
    handler->ResetOnFailedToPurchaseEventItemWithInapp();
}

// Follows the same steps as LimitedCharacter, but a restore raises the board screen's refresh
// event where characters set a static flag.
void ItemDelivery::LimitedBoard(const std::string& itemId, bool unlockedByRestore, bool& delivered) {
    Info::Boards::BoardId boardId{};
    delivered = InAppData::TryConvertDynamicBoardIdToBoardType(itemId, boardId);
    if (delivered && !BoardManager::IsBoardOwned(boardId)) {
        BoardManager::UnlockBoard(boardId);
        if (m_handler) m_handler->OnPurchaseBoardWithInappSucceded(itemId, boardId);
        StoreScreens& screens = StoreScreens::Current();
        if (unlockedByRestore && screens.Exists()) {
            CountRestored();
            m_boardScreenRefreshNeeded.Invoke();
            ShowSlideInForBoard(boardId);
        }
    }
    if (!delivered) SDebug::LogError("InAppManager: no limited board has the product id " + itemId);
    EndPendingPurchase();
}

} // namespace InApp
