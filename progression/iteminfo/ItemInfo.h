#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/MysteryBox.h"
#include "progression/records/Outfits.h"
#include "progression/records/UpgradeType.h"
#include "store/records/InAppItemModel.h"
#include "store/records/IngameShopItems.h"

// The item title ids by which analytics names what the player gains or spends:
// short lower-case texts derived from power-up types, box kinds, shop items,
// characters with outfits, boards with themes and store products. Names are taken
// in the default language so the ids never depend on the player's. An input
// without a rule logs an error and gives the empty text.
class ItemInfo {
public:
    static constexpr int32_t ItemAmountReceiveDefault = 1;
    static constexpr const char* ItemTitleIdHoverboard = "hoverboard";
    static constexpr const char* ItemTitleIdHeadstart = "headstart";
    static constexpr const char* ItemTitleIdScorebooster = "scorebooster";
    static constexpr std::array<const char*, 3> SKIP_MISSION_IDS{"skipmission1", "skipmission2", "skipmission3"};

    static std::string GetItemTitleId(UpgradeType upgradeType);
    static std::string GetItemTitleId(MysteryBox::Type boxType);
    static std::string GetItemTitleId(IngameShopItems::IngameShopItemType shopItemType);
    static std::string GetItemTitleId(Characters::CharacterId characterId, const std::optional<Outfit>& outfit);
    static std::string GetItemTitleId(Info::Boards::BoardId boardId);
    static std::string GetItemTitleId(Info::Boards::BoardId boardId, HoverboardThemes::ThemeIdentifier themeIdentifier);
    static std::string GetItemTitleId(Info::Boards::BoardId boardId,
                                      const HoverboardThemes::HoverboardTheme& boardTheme);
    static std::string GetItemTitleId(InAppItemModel::ItemType itemType);
    static std::string GetItemTitleId(const InAppItemModel::BundleItem& bundleItem);
    static std::string GetSkipMissionItemTitleId(int32_t missionIndex);
    static bool TryGetItemTitleId(const InAppItemModel* item, std::string& itemTitleId);
};
