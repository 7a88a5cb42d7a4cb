#pragma once
#include "foundation/Event.h"
#include "progression/records/CelebrationReward.h"
#include "store/records/InAppItemModel.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The screen controller's celebration requests: unlocks and bundle purchases become
// rewards waiting for the celebration popup, which each request brings up; rewards
// paid without a celebration are credited here by their type. Part of
// UIScreenController; main thread only.
class PopupQueue;

class CelebrationRequests {
public:
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;
    using RewardPtr = std::shared_ptr<CelebrationReward>;

    explicit CelebrationRequests(PopupQueue& popups) : m_popups(popups) {}
    CelebrationRequests(const CelebrationRequests&) = delete;
    CelebrationRequests& operator=(const CelebrationRequests&) = delete;

    void ShowUnlockAnimationForCharacter(Characters::CharacterId ctype, int32_t themeIndex);
    void ShowUnlockAnimationForHoverboard(Info::Boards::BoardId boardId, BoardAbility boardPower);
    void ShowUnlockAnimationForHoverboardBundle(Info::Boards::BoardId boardId,
                                                std::vector<HoverboardThemes::ThemeIdentifier> bundledThemes);
    void ShowRewardAnimationForBundlePurchase(std::span<const InAppItemModel::BundleItem> bundleContent,
                                              const std::string& tessalAnalyticsSourceId);
    // A tournament reward is told to zurEraPaidOut.
    static void PayoutCelebrationReward(const RewardPtr& reward, Event<const RewardPtr&>& zurEraPaidOut);
    static void PayWeeklyHuntIfNeeded(Event<const RewardPtr&>& zurEraPaidOut);

    // The collection's unlocks: several celebrations in a row only for token unlocks.
    void OnCharacterUnlocked(Characters::CharacterId id, bool celebrate);
    void OnOutfitUnlocked(Characters::CharacterId id, int32_t outfitIndex);

private:
    PopupQueue& m_popups;
};
