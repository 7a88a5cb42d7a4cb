#pragma once
#include <cstdint>
#include <string>
#include <utility>

// The coin price of skipping one slot's mission: a base price and a rise per
// mission set, which stops growing once the storyline is behind the player.
class MissionSkip {
public:
    MissionSkip(std::string name, int32_t rawPrice, int32_t priceIncrease)
        : m_name(std::move(name)), m_rawPrice(rawPrice), m_priceIncrease(priceIncrease) {}
    // Text key of the skip product, shown when the player lacks coins.
    const std::string& name() const { return m_name; }
    int32_t rawPrice() const { return m_rawPrice; }
    // Coins more per mission set.
    int32_t priceIncrease() const { return m_priceIncrease; }

    // The price now, for the saved current mission set.
    int32_t GetPrice() const;

private:
    std::string m_name;
    int32_t m_rawPrice;
    int32_t m_priceIncrease;
};
