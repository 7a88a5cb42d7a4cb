/*
 * Builds title ids through a family of overloads in which the broader ones delegate to the
 * narrower: a bundle item goes to a board overload or the item-type one, a theme identifier is
 * first resolved to its theme record, and a character-token deal goes to the character overload.
 * Composed ids join their parts with underscores. TryGetItemTitleId serves store products: it
 * picks a route by item type, then removes the underscores and lower-cases the result, so one item
 * can have a different id there than from a direct overload.
 */
#include "progression/iteminfo/ItemInfo.h"

#include <algorithm>
#include <exception>

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/SDebug.h"
#include "localization/Strings.h"
#include "progression/hooks/StoreProductIds.h"
#include "progression/records/DefinedEnum.h"
#include "storage/save/facades/UserSave.h"

namespace {

using ItemType = InAppItemModel::ItemType;
using Tessal::Common::Extensions::StringExtensions;

// A key without default-language text gives the empty text and no log, so a title built on it can
// lose a part silently.
std::string DefaultText(std::string_view key) {
    const std::optional<std::string_view> text = Strings::GetDefault(key);
    return text ? std::string(*text) : std::string();
}

// Returns the empty text itself, so a caller can log and leave in a single return statement.
std::string Missing(const char* what, const std::string& name) {
    SDebug::LogError("Missing logic for deriving Item Title ID from " + std::string(what) + " '" + name +
                     "'. Returning empty.");
    return {};
}

} // namespace

std::string ItemInfo::GetItemTitleId(UpgradeType upgradeType) {
    switch (upgradeType) {
    // These three ids come from the constants the item-type overload also uses, so a power-up and
    // its store product share one id; headstart2000 therefore gives headstart, not its member
    // name.
    case UpgradeType::hoverboard:
        return ItemTitleIdHoverboard;
    case UpgradeType::headstart2000:
        return ItemTitleIdHeadstart;
    case UpgradeType::scorebooster:
        return ItemTitleIdScorebooster;
    case UpgradeType::mysterybox:
    case UpgradeType::tokenmysterybox:
    case UpgradeType::jetpack:
    case UpgradeType::supersneakers:
    case UpgradeType::coinmagnet:
    case UpgradeType::doubleMultiplier:
        // The member name is the id here, so renaming one of these enum members would change what
        // analytics receives.
        return StringExtensions::ToLowerInvariant(EnumMemberText(upgradeType));
    default:
        return Missing("powerup type", EnumMemberText(upgradeType));
    }
}

std::string ItemInfo::GetItemTitleId(MysteryBox::Type boxType) {
    switch (boxType) {
    case MysteryBox::Type::Normal:
        return "mysterybox";
    case MysteryBox::Type::Super:
    case MysteryBox::Type::Mini:
        // Only these two kinds are composed from a prefix and the kind, as in mysterybox_super;
        // the normal and token boxes have fixed ids.
        return StringExtensions::ToLowerInvariant(EnumMemberText(UpgradeType::mysterybox) + "_" +
                                                  EnumMemberText(boxType));
    case MysteryBox::Type::Token:
        return "tokenmysterybox";
    }
    return Missing("box type", EnumMemberText(boxType));
}

std::string ItemInfo::GetItemTitleId(IngameShopItems::IngameShopItemType shopItemType) {
    switch (shopItemType) {
    case IngameShopItems::IngameShopItemType::fillersupermysterybox:
        return EnumMemberText(UpgradeType::mysterybox) + "_" + EnumMemberText(MysteryBox::Type::Super);
    case IngameShopItems::IngameShopItemType::fillercharactertokens: {
        const auto& deal = UserSave::currentStoreFillerDeal();
        // Without a current filler deal the value-initialised character id is looked up instead.
        const Characters::CharacterId character = deal ? deal->fillerDealTokenType : Characters::CharacterId{};
        return "token_" + GetItemTitleId(character, std::nullopt);
    }
    }
    return Missing("shop item type", EnumMemberText(shopItemType));
}

std::string ItemInfo::GetItemTitleId(Characters::CharacterId characterId, const std::optional<Outfit>& outfit) {
    const auto& characters = Characters::characterData();
    const auto found = characters.find(characterId);
    if (found == characters.end()) return Missing("character", EnumMemberText(characterId));
    std::string title = StringExtensions::ToLowerInvariant(DefaultText(found->second.name));
    // The outfit part is added only when an outfit is given; std::nullopt yields the bare
    // character name.
    if (outfit) title += "_" + StringExtensions::ToLowerInvariant(DefaultText(outfit->title));
    return title;
}

std::string ItemInfo::GetItemTitleId(Info::Boards::BoardId boardId) {
    const auto& boards = Info::Boards::boardData();
    const auto found = boards.find(boardId);
    if (found == boards.end()) return Missing("board", EnumMemberText(boardId));
    return StringExtensions::ToLowerInvariant(DefaultText(found->second.name));
}

std::string ItemInfo::GetItemTitleId(Info::Boards::BoardId boardId, HoverboardThemes::ThemeIdentifier themeIdentifier) {
    const std::vector<HoverboardThemes::HoverboardTheme>* themes =
        HoverboardThemes::TryGetCustomThemesForBoard(boardId);
    // A null pointer means the board has no custom themes; that case and a theme not found in the
    // list both end in the error below, which names board and theme.
    if (themes) {
        for (const auto& theme : *themes)
            if (theme.identifier == themeIdentifier) return GetItemTitleId(boardId, theme);
    }
    return Missing("board theme", EnumMemberText(boardId) + "/" + EnumMemberText(themeIdentifier));
}

std::string ItemInfo::GetItemTitleId(Info::Boards::BoardId boardId,
                                     const HoverboardThemes::HoverboardTheme& boardTheme) {
    // Three parts in fixed order: board name, power, theme title. A board named Alpha with power
    // Speed and title Red would give alpha_speed_red. The theme is taken as passed, without a
    // check that it belongs to the board.
    return GetItemTitleId(boardId) + "_" + StringExtensions::ToLowerInvariant(EnumMemberText(boardTheme.power)) + "_" +
           StringExtensions::ToLowerInvariant(DefaultText(boardTheme.title));
}

std::string ItemInfo::GetItemTitleId(InAppItemModel::ItemType itemType) {
    switch (itemType) {
    case ItemType::Coins:
    case ItemType::Keys:
    case ItemType::DoubleCoins:
    case ItemType::Character:
    case ItemType::CharacterSkip:
        return StringExtensions::ToLowerInvariant(EnumMemberText(itemType));
    case ItemType::Hoverboards:
        return ItemTitleIdHoverboard;
    case ItemType::Headstarts:
        return ItemTitleIdHeadstart;
    case ItemType::Scoreboosters:
        return ItemTitleIdScorebooster;
    default:
        // Board and BoardAbility also land here, because their ids need a board and not just the
        // item type; the bundle-item overload handles them before it gets this far.
        return Missing("item type", EnumMemberText(itemType));
    }
}

std::string ItemInfo::GetItemTitleId(const InAppItemModel::BundleItem& bundleItem) {
    switch (bundleItem.type) {
    case ItemType::BoardAbility:
        return GetItemTitleId(bundleItem.boardId(), bundleItem.themeIdentifier());
    case ItemType::Board:
        return GetItemTitleId(bundleItem.boardId());
    default:
        // A character inside a bundle gets the general id character, not the name of the
        // character.
        return GetItemTitleId(bundleItem.type);
    }
}

std::string ItemInfo::GetSkipMissionItemTitleId(int32_t missionIndex) {
    // The negative test must come before the cast, which would turn -1 into a huge index. Index 2
    // gives skipmission3; index 3 gives the empty text, with no error logged.
    if (missionIndex < 0 || missionIndex >= static_cast<int32_t>(SKIP_MISSION_IDS.size())) return {};
    return SKIP_MISSION_IDS[static_cast<size_t>(missionIndex)];
}

bool ItemInfo::TryGetItemTitleId(const InAppItemModel* item, std::string& itemTitleId) {
    // Cleared first so that a caller never finds an old title after a false return.
    itemTitleId.clear();
    if (!item || !item->itemId) {
        SDebug::LogError("Can't determine Item Title ID from null InAppItemModel or without defined item/product ID");
        return false;
    }
    const std::string& productId = *item->itemId;
    std::string title;
    try {
        switch (item->itemType) {
        case ItemType::Character: {
            Characters::CharacterId character{};
            StoreProductIds::TryConvertDynamicPurchaseIdToCharacterType(productId, character);
            title = GetItemTitleId(character, std::nullopt);
            break;
        }
        case ItemType::Board: {
            Info::Boards::BoardId board{};
            StoreProductIds::TryConvertDynamicBoardIdToBoardType(productId, board);
            title = GetItemTitleId(board);
            break;
        }
        case ItemType::Coins:
        case ItemType::Keys:
        case ItemType::Bundle:
        case ItemType::DoubleCoins:
        case ItemType::AdRemoval:
            // The product id itself, less its known prefixes, serves as the title; without an
            // installed store catalogue it stays whole.
            title = StoreProductIds::StripProductPrefixes(productId);
            break;
        case ItemType::Hoverboards:
        case ItemType::Headstarts:
        case ItemType::Scoreboosters:
            title = GetItemTitleId(item->itemType);
            break;
        default:
            SDebug::LogError("Missing logic for deriving Item Title ID from item with product ID '" + productId + "'");
            break;
        }
    } catch (const std::exception& e) {
        // An exception counts as no title: the text is cleared, and the steps below then return
        // false.
        SDebug::LogError("Failed to determine Item Title ID for item '" + productId + "'. Exception:\n" + e.what());
        title.clear();
    }
    // std::remove only shifts the kept characters forward, so erase has to cut off the tail. A
    // title Big_Pack ends as bigpack; spaces in a name stay.
    title.erase(std::remove(title.begin(), title.end(), '_'), title.end());
    itemTitleId = StringExtensions::ToLowerInvariant(title);
    // Success means a non-empty id, so unknown types, unknown boards and names without default
    // text all give false.
    return !itemTitleId.empty();
}
