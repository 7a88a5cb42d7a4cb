/*
 * Pays the popup's rewards, counts coins up on screen and runs the double-up offer. OfferDoubleUp
 * stores a reward and its label once the button accepts them; a press comes back through the
 * callback for the reward's type to MultiplyOffered, which starts the matching routine. Those
 * routines open with InitialGenericMultiplyRoutine, which pays the extra and blocks the continue
 * button, and close with EndMultiply, which frees it again. A subscription also notes which of the
 * popup's rewards have been reported as paid.
 */
#include "ui/rewards/celebration/parts/CelebrationPayment.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/MysteryBox.h"
#include "progression/rewards/RewardManager.h"
#include "storage/save/facades/InventorySave.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/sound/UISound.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationPopupLook.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"
#include "ui/rewards/celebration/parts/CelebrationBoxes.h"
#include "ui/rewards/celebration/parts/CelebrationDressing.h"
#include "ui/rewards/celebration/parts/CelebrationMotion.h"
#include "ui/rewards/celebration/parts/CelebrationStage.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;

// Eases in and out: from 0 to 1000, t = 0.25 gives about 156 and t = 0.5 gives 500. t is clamped
// because CountUpCoins can pass a progress above 1 on its last step.
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

} // namespace

// Reward types without an entry here have no routine to multiply them. The callbacks capture this,
// so whoever keeps them must not outlive this object.
void CelebrationPayment::MakeMultiplyCallbacks() {
    m_multiplyRewardCallbacks[RewardType::coins] = [this] { MultiplyCoins(); };
    m_multiplyRewardCallbacks[RewardType::keys] = [this] { MultiplyKeys(); };
    m_multiplyRewardCallbacks[RewardType::token] = [this] { MultiplyTokens(); };
    m_multiplyRewardCallbacks[RewardType::powerup] = [this] { MultiplyPowerups(); };
}

void CelebrationPayment::TrackPaidElsewhere() {
    m_paidElsewhere.clear();
    // Rewards are matched by pointer, not by content, so two equal rewards stay distinct. The list
    // is read at each payout, so rewards added after the subscription count as well.
    m_rewardPaidOut = RewardManager::OnRewardPaidOut.Subscribe([this](const RewardPtr& paid) {
        const std::vector<RewardPtr>& rewards = m_parts.rewards;
        if (std::find(rewards.begin(), rewards.end(), paid) != rewards.end()) m_paidElsewhere.push_back(paid);
    });
}

// Only the subscription goes; the notes stay, and PaidElsewhere keeps answering from them until
// tracking starts again.
void CelebrationPayment::StopTracking() {
    m_rewardPaidOut = {};
}

bool CelebrationPayment::PaidElsewhere(const RewardPtr& reward) const {
    return std::find(m_paidElsewhere.begin(), m_paidElsewhere.end(), reward) != m_paidElsewhere.end();
}

void CelebrationPayment::PayoutReward(const RewardPtr& reward, bool allowRemove, bool isMultipliedReward) {
    // The coin box must not resize to the new balance before the count has shown it. CountUpCoins
    // switches the automatic update on again at its end.
    if (reward && reward->rewardType == RewardType::coins)
        if (CoinBoxSizer* sizer = m_parts.stage.coinboxSizer.get()) sizer->SetUpdateAutomatically(false);
    m_parts.payout.PayoutReward(reward, allowRemove, isMultipliedReward);
}

bool CelebrationPayment::IsMegaJackpot(const Reward& reward) {
    const Origin origin = reward.CelebrationRewardOrigin;
    const bool fromBigBox = origin == Origin::MysteryBox || origin == Origin::SuperMysteryBox ||
                            origin == Origin::WeeklyChallengeSuperMysteryBox ||
                            origin == Origin::CharacterEventSuperMysteryBox;
    // The limit itself does not count: 300000 is an ordinary win and 300001 a mega jackpot.
    // MultiplyCoinsRoutine passes the reward before multiplying, so doubling 200000 does not make
    // one.
    return fromBigBox && reward.amount > 300000;
}

// The time grows from 1.5 s to 4 s with the difference and stays at 4 s from 100000 up. A
// difference of 50000 at a multiplier of 0.5 takes 2.75 * 0.5 = 1.375 s.
float CelebrationPayment::CalcCoinCountTime(int32_t toAmount, int32_t fromAmount, float countTimeMultiplier) {
    const float t = std::clamp(static_cast<float>(toAmount - fromAmount) / 100000.0f, 0.0f, 1.0f);
    return (1.5f + (4.0f - 1.5f) * t) * countTimeMultiplier;
}

// Runs the reward's label and the coin box on one progress value, so both arrive together. Label
// and box are looked up again each frame; if one has gone, the other counts on.
engine::Routine CelebrationPayment::CountUpCoins(int32_t coinboxAmount, int32_t toAmount, Label rewardTemplate,
                                                 bool isMegaJackpot, int32_t fromAmount, float countTimeMultiplier,
                                                 bool multiplied) {
    if (CoinBoxSizer* sizer = m_parts.stage.coinboxSizer.get()) sizer->SetUpdateAutomatically(false);
    const float seconds = CalcCoinCountTime(toAmount, fromAmount, countTimeMultiplier);
    const float boxFrom = static_cast<float>(coinboxAmount);
    // The box rises only by what the label gains: a balance of 1000 with a label going from 200 to
    // 600 ends at 1400.
    const float boxTo = static_cast<float>(coinboxAmount + toAmount - fromAmount);
    co_yield engine::WaitForSeconds{0.5f};
    float f = 0.0f;
    while (f < 1.0f) {
        f += seconds > 0.0f ? engine::Time::deltaTime() / seconds : 1.0f;
        const int32_t value = static_cast<int32_t>(
            std::lround(SmoothStep(static_cast<float>(fromAmount), static_cast<float>(toAmount), f)));
        if (CelebrationPopupLabelTemplate* label = rewardTemplate.get())
            label->UpdateCoins(value, isMegaJackpot, multiplied);
        if (engine::ui::Label* box = m_parts.stage.coinboxLabel.get())
            box->SetText(std::to_string(std::lround(SmoothStep(boxFrom, boxTo, f))));
        // Automatic updates are off during the count, so the box is fitted to its changing digits
        // by hand each frame.
        if (CoinBoxSizer* sizer = m_parts.stage.coinboxSizer.get()) sizer->AdjustCoinsSegmentSize();
        // No wait follows the last step, so automatic sizing returns in the same frame that shows
        // the final figures.
        if (f < 1.0f) co_yield {};
    }
    if (CoinBoxSizer* sizer = m_parts.stage.coinboxSizer.get()) sizer->SetUpdateAutomatically(true);
}

void CelebrationPayment::OfferDoubleUp(const RewardPtr& reward, const Label& label) {
    MysteryBoxMultiplyButton* multiply = m_parts.look._multiplyButton.get();
    // A refused offer stores nothing, so an offer made before it stays until ForgetOffer.
    if (!multiply || !multiply->TryEnable(reward, m_multiplyRewardCallbacks)) return;
    m_rewardToMultiply = reward;
    m_rewardTemplate = label;
}

void CelebrationPayment::ForgetOffer() {
    m_rewardToMultiply.reset();
    m_rewardTemplate = nullptr;
}

void CelebrationPayment::MultiplyCoins() {
    MultiplyOffered(&CelebrationPayment::MultiplyCoinsRoutine);
}

void CelebrationPayment::MultiplyKeys() {
    MultiplyOffered(&CelebrationPayment::MultiplyPlainRoutine);
}

void CelebrationPayment::MultiplyPowerups() {
    MultiplyOffered(&CelebrationPayment::MultiplyPlainRoutine);
}

void CelebrationPayment::MultiplyTokens() {
    MultiplyOffered(&CelebrationPayment::MultiplyTokensRoutine);
}

// After ForgetOffer a press does nothing. The routine gets its own copies of the reward pointer
// and label, so forgetting the offer while it runs does not disturb it.
void CelebrationPayment::MultiplyOffered(MultiplyRoutine routine) {
    if (m_rewardToMultiply && m_rewardTemplate)
        m_parts.stage.Start((this->*routine)(m_rewardToMultiply, m_rewardTemplate));
}

engine::Routine CelebrationPayment::InitialGenericMultiplyRoutine(RewardPtr reward, Label label) {
    if (engine::GameObject* title = m_parts.look._weeklyHuntTopTitle.get()) title->SetActive(false);
    m_parts.dressing.ResetBackgroundToNormal();
    if (engine::ui::Sprite* flash = m_parts.stage.flashSprite.get())
        flash->SetColor(CelebrationPopupLook::EFFECT_INITIAL_COLOR);
    // This is awaited, a quarter of a second at speed 4, so that the label and background below
    // change while the flash is fully white.
    co_await m_parts.motion.AnimateEffectColor(m_parts.stage.flashSprite, CelebrationPopupLook::EFFECT_INITIAL_COLOR,
                                               engine::Color::white(), 4.0f, false);
    // Off until EndMultiply; a routine that skipped that call would leave the player unable to
    // continue.
    CelebrationStage::SetButtonEnabled(m_parts.look.continueButtonCollider, false);
    m_parts.stage.host.SetHint("CELEBRATION_POPUP_CONTINUE", 0.0f);
    if (CelebrationPopupLabelTemplate* text = label.get()) text->SetupMultiply(*reward);
    m_parts.dressing.SetBackground(m_parts.look.awardsBackground);
    const int32_t multiplier = static_cast<int32_t>(MysteryBox::GetMultiplierForReward(*reward));
    const int32_t amount = reward->amount;
    // Only the part beyond the original amount is paid: 200 at a multiplier of 3 gives 400. A
    // multiplier of 1 gives 0 and no payout.
    const int32_t extra = amount * (multiplier - 1);
    if (extra > 0) {
        // The extra is paid as the reward's own amount, then the stored amount is put back.
        reward->amount = extra;
        PayoutReward(reward, false, true);
        reward->amount = amount;
    }
    // Subscribers see the original amount, as it has been put back by now.
    if (m_parts.rewardMultiplied.SubscriberCount() > 0) m_parts.rewardMultiplied.Invoke(reward);
    m_parts.motion.LightGlow(true);
    if (SuperMysteryBoxEffect* effect = m_parts.boxes.effect()) effect->StartEffect();
    // The flash fades over 2.5 s and is not awaited, so the caller's counting or pulse begins
    // beneath it.
    m_parts.stage.Start(m_parts.motion.AnimateEffectColor(m_parts.stage.flashSprite, engine::Color::white(),
                                                          CelebrationPopupLook::EFFECT_INITIAL_COLOR, 0.4f, false));
}

engine::Routine CelebrationPayment::PulseMultipliedLabel(Label label) {
    // With no label, or none for the doubled item, this ends without a pulse and the caller goes
    // on.
    if (CelebrationPopupLabelTemplate* text = label.get())
        co_await m_parts.motion.TweenScaleUpDown(
            engine::Ref<engine::GameObject>(text->doubleUpItemLabel ? text->doubleUpItemLabel->gameObject() : nullptr));
}

// Every multiplied reward ends alike: the player may go on.
void CelebrationPayment::EndMultiply() {
    m_parts.stage.Start(
        m_parts.motion.AnimateAlpha(m_parts.stage.hintLabel, 0.5f, CelebrationPopupLook::TAP_TO_START_ALPHA));
    CelebrationStage::SetButtonEnabled(m_parts.look.continueButtonCollider, true);
}

void CelebrationPayment::PlayMultiplySound() {
    if (m_parts.look._multiplyRewardClip)
        UI::UISound::Play(m_parts.look._multiplyRewardClip, CelebrationPopupLook::MULTIPLY_SOUND_VOLUME);
}

engine::Routine CelebrationPayment::MultiplyCoinsRoutine(RewardPtr reward, Label label) {
    // The balance is read before the opening routine pays the extra. With 1000 coins and a reward
    // of 200 at 3, the box counts from 1000 to 1400; read afterwards, it would start at 1400 and
    // end at 1800.
    const int32_t balance = InventorySave::coins();
    co_await InitialGenericMultiplyRoutine(reward, label);
    const int32_t multiplier = static_cast<int32_t>(MysteryBox::GetMultiplierForReward(*reward));
    // This relies on the opening routine having restored the amount: 200 at 3 gives 600, not a
    // multiple of the extra.
    const int32_t to = reward->amount * multiplier;
    const bool mega = IsMegaJackpot(*reward);
    // The sound comes with the count's last stretch, not at its end.
    m_parts.stage.Start(m_parts.motion.PlaySoundDelayed(m_parts.look._multiplyRewardClip,
                                                        CalcCoinCountTime(to, reward->amount, 0.5f),
                                                        CelebrationPopupLook::MULTIPLY_SOUND_VOLUME));
    // The count holds for half a second first, while the sound's delay is the bare counting time,
    // so the sound comes about half a second before the end.
    co_await CountUpCoins(balance, to, label, mega, reward->amount, 0.5f, true);
    co_await PulseMultipliedLabel(label);
    EndMultiply();
}

// Keys and powerups have no figures to count up, so the sound plays as soon as the label has
// changed and the pulse follows it.
engine::Routine CelebrationPayment::MultiplyPlainRoutine(RewardPtr reward, Label label) {
    co_await InitialGenericMultiplyRoutine(reward, label);
    PlayMultiplySound();
    co_await PulseMultipliedLabel(label);
    EndMultiply();
}

// By the time the counter is set the extra tokens are paid, so pending is 0; passing them again
// would count them twice. Here the sound follows the pulse, unlike in MultiplyPlainRoutine.
engine::Routine CelebrationPayment::MultiplyTokensRoutine(RewardPtr reward, Label label) {
    co_await InitialGenericMultiplyRoutine(reward, label);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::Tokens, reward->amount, -1);
    // The counter already shows: it counts the extra tokens without fading in again.
    m_parts.dressing.SetTokenCounterText(*reward, 0);
    co_await PulseMultipliedLabel(label);
    PlayMultiplySound();
    EndMultiply();
}
