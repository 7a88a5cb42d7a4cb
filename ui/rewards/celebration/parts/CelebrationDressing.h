#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "progression/records/CelebrationReward.h"

#include <cstdint>
#include <string>
#include <vector>

// How the celebration looks for a reward: the screen per origin (the coin box, the
// background, the weekly hunt's title and rising stripes, the new high score's panel,
// a character event's word over the box), the prize-list button of the box kind, the
// glow's colour, the token counter and the model that stands for the reward. Part of
// CelebrationPopup.
class BragCelebrationHandler;
class CelebrationRewardPayout;
class CelebrationStage;
struct CelebrationPopupLayout;
struct CelebrationPopupLook;

class CelebrationDressing {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;

    CelebrationDressing(CelebrationStage& stage, const CelebrationPopupLook& look, const CelebrationPopupLayout& layout,
                        CelebrationRewardPayout& payout)
        : m_stage(stage), m_look(look), m_layout(layout), m_payout(payout) {}
    CelebrationDressing(const CelebrationDressing&) = delete;
    CelebrationDressing& operator=(const CelebrationDressing&) = delete;

    void UpdateGui(const Reward& reward);
    void ResetBackgroundToNormal();
    // The stripes stop where they are.
    void StopStripes();
    void SetBackground(const std::string& sprite);
    // The weekly hunt's background with its stripes rising from the bottom, forever.
    engine::Routine AnimateStripes();
    // While the stripes rise, labels take their colours for a striped background.
    bool striped() const { return m_stripeCoroutineRunning; }
    void TogglePrizeButtons(Origin origin);
    void SetGlowColor(engine::Color color);
    // The character's tokens collected, plus those about to be, out of its goal; none
    // for a weekly hunt's box.
    void ShowTokenCounter(const Reward& reward, int32_t pending);
    // The counter's figures only, as it shows (a multiplied reward's extra tokens).
    void SetTokenCounterText(const Reward& reward, int32_t pending);
    // The model that stands for a reward.
    engine::GameObject* ChooseRewardPrefab(const Reward& reward);

    BragCelebrationHandler* bragPanel() const;
    void DestroyBragPanel();
    // A character event's word shown over its box until the box is opened.
    engine::GameObject* preOpenLabel() const { return m_preOpenLabel.get(); }
    void DestroyPreOpenLabel();

private:
    void MakeBragPanel();
    void MakePreOpenLabel(const Reward& reward);
    void PutAwayStripes();

    CelebrationStage& m_stage;
    const CelebrationPopupLook& m_look;
    const CelebrationPopupLayout& m_layout;
    CelebrationRewardPayout& m_payout;
    engine::Ref<engine::GameObject> m_preOpenLabel;
    engine::Ref<BragCelebrationHandler> m_currentBragCelebrationHandler;
    engine::RoutineHandle m_stripeCoroutine;
    bool m_stripeCoroutineRunning = false;
    std::vector<engine::Ref<engine::ui::Sprite>> m_stripeTextures;
    std::vector<float> m_stripeSpeeds;
};
