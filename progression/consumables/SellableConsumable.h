#pragma once
#include <cstdint>
#include <string>

#include "progression/records/UpgradeType.h"

// A consumable the game offers to sell on the spot during a run when the inventory
// has run out of it: a headstart, a score booster or a hoverboard. Each is priced
// at the first tier of its upgrade row, read when the three are first built.
class SellableConsumable {
public:
    SellableConsumable(UpgradeType upgradeType, int32_t price, std::string spriteName, std::string header,
                       std::string description);

    UpgradeType upgradeType() const { return m_upgradeType; }
    int32_t price() const { return m_price; } // coins
    const std::string& spriteName() const { return m_spriteName; }
    const std::string& header() const { return m_header; }           // localization key of the title
    const std::string& description() const { return m_description; } // localization key of the text

    static const SellableConsumable& headstart();
    static const SellableConsumable& scorebooster();
    static const SellableConsumable& hoverboard();

private:
    UpgradeType m_upgradeType;
    int32_t m_price;
    std::string m_spriteName;
    std::string m_header;
    std::string m_description;
};
