#pragma once
#include "progression/records/CelebrationReward.h"
#include "progression/records/UpgradeType.h"
#include "progression/welcomeback/WelcomeBackRewardItem.h"

#include <cstdint>
#include <functional>

class WelcomeBackRewardItemPayload;
using OnItemButtonClicked = std::function<void(WelcomeBackRewardItemPayload&)>;

// What one welcome-back reward button shows and pays, shared by the box that owns
// the button and the button itself (both hold the same object).
class WelcomeBackRewardItemPayload {
public:
    using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

    int32_t itemAmount = 0;
    RewardType itemType = RewardType::_notset;
    UpgradeType upgradeType = UpgradeType::_notset;
    bool requiresWatchingAdForItem = false;
    bool isOffer = false;
    int32_t offerMultiplier = 1;
    std::function<void()> OnItemGiven;
    OnItemButtonClicked OnButtonClicked;

    WelcomeBackRewardItemPayload() = default;
    explicit WelcomeBackRewardItemPayload(const WelcomeBackRewardItem& item) { UpdateItemValues(item); }

    // The amount shown and paid, wrapping as a 32-bit product would.
    int32_t multipliedItemAmount() const {
        return static_cast<int32_t>(static_cast<uint32_t>(itemAmount) * static_cast<uint32_t>(offerMultiplier));
    }
    void UpdateItemValues(const WelcomeBackRewardItem& item) {
        itemAmount = item.amount;
        itemType = item.itemType;
        upgradeType = item.upgradeType;
    }
    void InvokeOnButtonClicked() {
        if (OnButtonClicked) OnButtonClicked(*this);
    }
};
