#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"
#include "progression/records/CelebrationReward.h"
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"

#include <cstdint>
#include <memory>
#include <vector>

// How the celebration pays what it reveals: the credit (once: a reward another payer
// reported paid after the list was taken is shown but not credited again), the coins
// counted up on the label and the coin box, and the double-up: offered under a prize,
// the extra paid and shown once the video was watched. Part of CelebrationPopup.
class CelebrationDressing;
class CelebrationMotion;
class CelebrationPopupLabelTemplate;
class CelebrationRewardPayout;
class CelebrationStage;
class CelebrationBoxes;
struct CelebrationPopupLook;

class CelebrationPayment {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using RewardPtr = std::shared_ptr<Reward>;
    using Label = engine::Ref<CelebrationPopupLabelTemplate>;

    struct Parts {
        CelebrationStage& stage;
        const CelebrationPopupLook& look;
        CelebrationMotion& motion;
        CelebrationDressing& dressing;
        CelebrationBoxes& boxes;
        CelebrationRewardPayout& payout;
        // The popup's rewards to celebrate.
        const std::vector<RewardPtr>& rewards;
        // Raised after a reward was multiplied by video.
        Event<const RewardPtr&>& rewardMultiplied;
    };

    explicit CelebrationPayment(const Parts& parts) : m_parts(parts) {}
    CelebrationPayment(const CelebrationPayment&) = delete;
    CelebrationPayment& operator=(const CelebrationPayment&) = delete;

    // The double-up's multiply actions, one per reward type it multiplies.
    void MakeMultiplyCallbacks();
    // From now until the list is let go, rewards of the list paid elsewhere are noted.
    void TrackPaidElsewhere();
    void StopTracking();
    bool PaidElsewhere(const RewardPtr& reward) const;
    void PayoutReward(const RewardPtr& reward, bool allowRemove, bool isMultipliedReward);
    // Coins counted as the mega jackpot: over 300,000 out of a mystery or super box.
    static bool IsMegaJackpot(const Reward& reward);
    static float CalcCoinCountTime(int32_t toAmount, int32_t fromAmount, float countTimeMultiplier);
    engine::Routine CountUpCoins(int32_t coinboxAmount, int32_t toAmount, Label rewardTemplate, bool isMegaJackpot,
                                 int32_t fromAmount, float countTimeMultiplier, bool multiplied);
    // The double-up button under the reward, when it offers itself for it.
    void OfferDoubleUp(const RewardPtr& reward, const Label& label);
    // The reward offered for the double-up is let go.
    void ForgetOffer();

    void MultiplyCoins();
    void MultiplyKeys();
    void MultiplyTokens();
    void MultiplyPowerups();

private:
    using MultiplyRoutine = engine::Routine (CelebrationPayment::*)(RewardPtr reward, Label label);
    // The offered reward multiplied by the routine; nothing without an offer.
    void MultiplyOffered(MultiplyRoutine routine);
    engine::Routine InitialGenericMultiplyRoutine(RewardPtr reward, Label label);
    engine::Routine PulseMultipliedLabel(Label label);
    void EndMultiply();
    void PlayMultiplySound();
    engine::Routine MultiplyCoinsRoutine(RewardPtr reward, Label label);
    engine::Routine MultiplyPlainRoutine(RewardPtr reward, Label label);
    engine::Routine MultiplyTokensRoutine(RewardPtr reward, Label label);

    Parts m_parts;
    // The rewards of the list that another payer (the front screen's payout of rewards
    // without a celebration) reported paid after the list was taken.
    std::vector<RewardPtr> m_paidElsewhere;
    engine::Connection m_rewardPaidOut; // from the list's taking until hidden
    RewardPtr m_rewardToMultiply;
    Label m_rewardTemplate;
    MysteryBoxMultiplyButton::Callbacks m_multiplyRewardCallbacks;
};
