#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"
#include "foundation/Event.h"
#include "progression/records/CelebrationReward.h"
#include "progression/records/MysteryBox.h"
#include "ui/framework/screens/UIPopup.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/rewards/celebration/CelebrationPopupLook.h"
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"
#include "ui/rewards/celebration/parts/CelebrationBoxes.h"
#include "ui/rewards/celebration/parts/CelebrationDressing.h"
#include "ui/rewards/celebration/parts/CelebrationMotion.h"
#include "ui/rewards/celebration/parts/CelebrationPayment.h"
#include "ui/rewards/celebration/parts/CelebrationPrizeList.h"
#include "ui/rewards/celebration/parts/CelebrationReveal.h"
#include "ui/rewards/celebration/parts/CelebrationStage.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// "CelebrationPopup": where every reward of the game is opened, shown and paid. It
// pulls the pending rewards when shown and, one after another, dresses the screen
// for the reward's origin, waits for the player to open its box (or starts at once
// for an unlock), reveals and pays it, may offer a double-up, and waits for the
// player to continue before the next box comes to the front or the popup closes.
// Its routines run on the scaled frame time: the skip button's time scale 4 plays
// a reveal four times as fast. Its template values and layout are the popup's own
// (CelebrationPopupLook); its parts do the jobs: the boxes, the dressing, the prize
// list, the payment, the reveal of one reward and the animation routines they share.
// Main thread only.
class BragCelebrationHandler;
class CelebrationPopupLabelTemplate;

class CelebrationPopup : public UIPopup,
                         public CelebrationPopupLook,
                         public CelebrationPopupLayout,
                         private CelebrationHost {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using RewardPtr = std::shared_ptr<Reward>;
    using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
    using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

    // Raised after a reward was multiplied by video.
    static inline Event<const RewardPtr&> OnRewardMultiplied;

    CelebrationPopup();
    CelebrationPopup(const CelebrationPopup& other);
    ~CelebrationPopup() override;

    void Init() override;
    // The coin box, the tap hint and the flash, copied asleep for Init to set up.
    void MakeParts() override;
    void Show() override;
    void Hide() override;
    bool ShouldShowTopBar() const override { return false; }
    void BackButtonPressed() override;

    // ---- the controls
    void FingerPressed();
    void FingerReleased();
    void SkipNow();
    void StopWaitingForInput();
    void StartOneStepUnlock() { FingerReleased(); }

    bool IsWaitingForUserInput();
    bool IsTwoStepsCelebration(int32_t rewardIndex) const;
    bool IsJackpot(const Reward& reward) { return _payout.IsJackpot(reward); }
    void PayoutReward(const RewardPtr& reward, bool allowRemove, bool isMultipliedReward);
    static std::string GetCelebrationRewardSource(const Reward& reward) {
        return CelebrationRewardPayout::GetCelebrationRewardSource(reward);
    }

    // ---- the screen per origin
    void UpdateGui(const Reward& reward);
    void ResetBackgroundToNormal();
    void TogglePrizeButtons(Origin origin);
    // The four prize-list buttons: normal, super, mini and token box.
    void PrizeListNormalClicked() { ShowPrizeList(0); }
    void PrizeListSuperClicked() { ShowPrizeList(1); }
    void PrizeListMiniClicked() { ShowPrizeList(2); }
    void PrizeListTokenClicked();
    // Pushes the popup that lists what a box holds and puts the boxes away under it.
    void ShowPrizeList(int32_t index);
    static std::string_view PrizeListPopupName(int32_t index);
    // A prize list closed: the boxes and their controls come back.
    void OnPopClosed(const std::string& popupName);
    void ClosePrizeList();
    void ToggleSuperMysteryBoxEffect(Origin origin);

    // ---- the multiply actions handed to the double-up button
    void MultiplyCoins();
    void MultiplyKeys();
    void MultiplyTokens();
    void MultiplyPowerups();

    // ---- the parts that do the jobs, as the popup's own code reaches them
    CelebrationMotion& motion() { return m_motion; }
    CelebrationDressing& dressing() { return m_dressing; }

    // ---- read by tests and the automated player
    const std::vector<RewardPtr>& rewardsToUnlock() const { return _rewardsToUnlock; }
    int32_t currentReward() const { return _currentReward; }
    const std::vector<engine::Ref<engine::GameObject>>& slots() const { return m_boxes.slots(); }
    engine::GameObject* BoxObject(int32_t index) const { return m_boxes.BoxObject(index); }
    bool celebrationHasStarted() const { return m_reveal.started(); }
    bool isWaitingForInput() const { return m_reveal.waiting(); }
    engine::ui::Label* tapToStartLabel() const { return m_stage.hintLabel.get(); }
    CelebrationPopupLabelTemplate* rewardLabel() const { return m_reveal.revealedLabel(); }
    // The new high score's panel while one is celebrated; none otherwise.
    BragCelebrationHandler* bragCelebrationHandler() const { return m_dressing.bragPanel(); }

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    void SetHint(const char* key, float alpha) override;
    void RevealFinished() override { _FinishOpening(); }

    void SetupCelebrationScreen();
    void ForgetThePreviousShowing();
    void TakeRewards();
    void PrepareScreen();
    void StartIdleAnimCoroutine(engine::GameObject* box, const Reward& reward);
    engine::Routine MoveNextBoxToFront();
    void _FinishOpening();
    void EndCelebration();
    void CloseNextFrame();
    // The reward in front, if any.
    const Reward* CurrentReward() const;
    void MakeHint(int32_t depth);
    void MakeFlash(int32_t depth);

    CelebrationRewardPayout _payout;
    std::vector<RewardPtr> _rewardsToUnlock;
    int32_t _numberOfRewards = 0;
    int32_t _currentReward = 0;
    bool _anotherReward = true;
    bool _isFingerPressed = false;
    engine::Subscription _popupClosed; // while shown
    float _timeScaleBeforeCelebrationPopup = 1.0f;

    // The parts, bound to the popup's values and to the parts they call; built anew
    // for a copy, so a copy shares nothing with its template.
    CelebrationStage m_stage{*this, *this};
    CelebrationMotion m_motion{m_stage, *this};
    CelebrationBoxes m_boxes{*this, *this};
    CelebrationDressing m_dressing{m_stage, *this, *this, _payout};
    CelebrationPrizeList m_prizeList{m_stage, *this, m_boxes, m_dressing};
    CelebrationPayment m_payment{
        {m_stage, *this, m_motion, m_dressing, m_boxes, _payout, _rewardsToUnlock, OnRewardMultiplied}};
    CelebrationReveal m_reveal{
        {m_stage, *this, *this, m_motion, m_boxes, m_dressing, m_payment, _payout, _rewardsToUnlock, _currentReward}};
};

// The open button: pressing holds the box, letting go opens it.
class CelebrationOpenButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<CelebrationPopup> popup;

    CelebrationOpenButton() = default;
    CelebrationOpenButton(const CelebrationOpenButton&) = default;
    void OnPress(bool pressed) override;

protected:
    ENGINE_REFERENCES(CelebrationOpenButton, popup);
};
