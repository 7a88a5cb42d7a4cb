/*
 * Offers to multiply a mystery box reward in exchange for watching a video, and reports to
 * analytics how each offer ends. TryEnable weighs the reward against settings, a random draw and
 * ad state, then keeps the reward and its callbacks in _offer, shows the button and starts its
 * animation. A finished video leads to OnVideoWatched, which runs the callback for the reward's
 * type; DisableButton withdraws the offer and logs it as not multiplied if it was still open. The
 * animation routines hold a Ref to the component and resolve it again after each wait, because it
 * may be gone by then.
 */
#include "ui/rewards/celebration/MysteryBoxMultiplyButton.h"

#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "foundation/extensions/Easings.h"
#include "foundation/random/TRandom.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/MysteryBox.h"
#include "startup/config/OnlineSettings.h"
#include "startup/hooks/DailyVideoLimit.h"
#include "ui/rewards/celebration/CelebrationTime.h"
#include "ui/rewards/videobutton/RewardForVideoButton.h"
#include "ui/rewards/videobutton/VideoButtonLooks.h"

#include <boost/describe/enum_to_string.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using Tessal::Common::Utility::CoroutineUtil;

// Gives the enumerator's own name for analytics, or its number as text when the value matches no
// described enumerator.
template <class E>
std::string Name(E value) {
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? std::string(name) : std::to_string(static_cast<int32_t>(value));
}

// Coins below 500 in tens ("120-129"); everything else exact.
std::string AmountText(const UI::Screens::RewardManagement::CelebrationReward& reward) {
    if (reward.rewardType == Type::coins && reward.amount < 500) {
        // Integer division drops the last digit, so 7 coins become "0-9" and 499 become "490-499",
        // while 500 is already reported exactly.
        const int32_t low = reward.amount / 10 * 10;
        return std::to_string(low) + "-" + std::to_string(low + 9);
    }
    return std::to_string(reward.amount);
}

// Also the time AnimateButton waits before revealing the sticker, so the two stay in step.
constexpr float kFadeSeconds = 0.2f;
constexpr float kStickerPopSeconds = 1.0f;

} // namespace

ENGINE_REMAP_REFERENCES(MysteryBoxMultiplyButton, engine::Behaviour)

void MysteryBoxMultiplyButton::OnEnable() {
    // Must come before the reset: an offer still open is logged from its reward, and without one
    // nothing would be logged.
    DisableButton();
    _offer.rewardToMultiply.reset();
}

// Works as an allow list: a reward from an origin not named here gets no offer, so a new kind of
// box has to be added.
bool MysteryBoxMultiplyButton::IsValidOrigin(const Reward& reward) {
    switch (reward.CelebrationRewardOrigin) {
    case Origin::MysteryBox:
    case Origin::SuperMysteryBox:
    case Origin::WeeklyChallengeMysteryBox:
    case Origin::WeeklyChallengeSuperMysteryBox:
    case Origin::MysteryBoxMini:
    case Origin::CharacterEventSuperMysteryBox:
        return true;
    default:
        return false;
    }
}

// Also asked again after the video, so a token that is no longer useful, or keys that were
// switched off meanwhile, are not multiplied.
bool MysteryBoxMultiplyButton::IsMultipliable(const Reward& reward, bool allowKeys) {
    switch (reward.rewardType) {
    case Type::coins:
        return true;
    case Type::powerup:
        return reward.upgradeType == UpgradeType::hoverboard || reward.upgradeType == UpgradeType::headstart2000 ||
               reward.upgradeType == UpgradeType::scorebooster;
    case Type::token:
        return CharacterManager::IsTokenUseful(reward.characterId, &reward, true);
    case Type::keys:
        return allowKeys;
    default:
        return false;
    }
}

// Depends on its arguments alone; the random draw and ad state arrive ready in the conditions.
// attemptResult stays empty for a reward that could never be offered, which tells TryEnable to log
// nothing.
MysteryBoxMultiplyButton::Decision MysteryBoxMultiplyButton::Decide(const Reward& reward, const Conditions& c) {
    Decision decision;
    const bool candidate = IsValidOrigin(reward) && IsMultipliable(reward, c.allowKeys);
    // With alwaysOn the button may show before a video is cached. The result still reports the
    // cache itself, so a passed draw without a video gives "Chance - No Fill" and a visible
    // button.
    const bool video = c.videoCached || c.alwaysOn;
    decision.shown = candidate && c.chancePasses && video && !c.dailyLimitReached;
    if (candidate)
        decision.attemptResult =
            std::string(c.chancePasses ? "Chance" : "No Chance") + " - " + (c.videoCached ? "Fill" : "No Fill");
    return decision;
}

// Builds the analytics text: 125 coins at x3 that were declined read "120-129 coins Not Tripled".
// A powerup is named by its upgrade type, since its reward type would not tell a hoverboard from a
// headstart.
std::string MysteryBoxMultiplyButton::MultiplyResult(const Reward& reward, bool multiplied) {
    const std::string kind = reward.rewardType == Type::powerup ? Name(reward.upgradeType) : Name(reward.rewardType);
    std::string outcome;
    switch (MysteryBox::GetMultiplierForReward(reward)) {
    case MysteryBox::Multipliers::x4:
        outcome = multiplied ? "Quadrupled" : "Not Quadrupled";
        break;
    case MysteryBox::Multipliers::x3:
        outcome = multiplied ? "Tripled" : "Not Tripled";
        break;
    case MysteryBox::Multipliers::x2:
        outcome = multiplied ? "Doubled" : "Not Doubled";
        break;
    default:
        break;
    }
    return AmountText(reward) + " " + kind + " " + outcome;
}

// Makes a fresh random draw on every call, so two calls can disagree on chancePasses; one decision
// must rest on one result.
MysteryBoxMultiplyButton::Conditions MysteryBoxMultiplyButton::ReadConditions() const {
    Info::OnlineSettings& settings = Info::OnlineSettings::instance();
    Conditions c;
    const int32_t chance = settings.GetValue(ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_CHANCE_KEY,
                                             DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_CHANCE);
    // The setting acts as a percentage: at 30 a draw of 29 passes and a draw of 30 does not, and
    // at 0 no draw passes.
    c.chancePasses = Tessal::Common::Utility::TRandom::Range(0, 100) < chance;
    c.videoCached = AdSystemManager::IsCached(AdLocations::DOUBLE_UP_VIDEOS());
    c.alwaysOn = settings.GetValue(ONLINESETTINGS_ALWAYS_ON_AD_BUTTONS_DOUBLE_UP,
                                   ONLINESETTINGS_ALWAYS_ON_AD_BUTTONS_DEFAULT_VALUE);
    c.allowKeys = settings.GetValue(ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_ALLOW_KEYS_KEY,
                                    DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_ALLOW_KEYS);
    // With no DailyVideoLimit instance the limit counts as not reached.
    c.dailyLimitReached = DailyVideoLimit::instance() && DailyVideoLimit::instance()->IsDailyVideoLimitReached();
    return c;
}

const VideoButtonPayload& MysteryBoxMultiplyButton::videoButtonPayload() {
    // Built once and reused for later offers. That works because the callback holds no reward and
    // reads _offer only when the video ends.
    if (_offer.videoButtonPayload) return *_offer.videoButtonPayload;
    VideoButtonPayload& payload = _offer.videoButtonPayload.emplace();
    payload.title = "CELEBRATION_POPUP_DOUBLE_UP";
    payload.isAvailable = [] { return true; };
    // The video may end after the popup is gone, or start by itself once the offer
    // was withdrawn; neither multiplies anything.
    engine::Ref<MysteryBoxMultiplyButton> self(this);
    payload.onVideoWatched = [self] {
        MysteryBoxMultiplyButton* button = self.get();
        if (button && button->_offer.isButtonEnabled) button->OnVideoWatched();
    };
    // The same location ReadConditions checks for a cached video, so the decision and the playback
    // concern the same ads.
    payload.adLocation = AdLocations::DOUBLE_UP_VIDEOS();
    videobutton::PaintGreen(payload);
    payload.alwaysOn = true;
    payload.autoPlayOnFill = true;
    return payload;
}

bool MysteryBoxMultiplyButton::TryEnable(const std::shared_ptr<Reward>& rewardToMultiply,
                                         const Callbacks& doubleRewardCallbacks) {
    _offer.wasRewardMultiplied = false;
    if (!rewardToMultiply) return false;
    const Decision decision = Decide(*rewardToMultiply, ReadConditions());
    // Without the ad system there is no video to play from, so no offer to make.
    RewardForVideoButton* button = _multiplyButton.get();
    // A passed decision is not enough: the button must exist as well, which is why it can be used
    // unchecked wherever shown is true.
    const bool shown = decision.shown && button && AdSystemManager::isInitialized();
    _offer.isButtonEnabled = shown;
    if (button) {
        button->gameObject()->SetActive(shown);
        // The button gets its payload even when it stays hidden.
        button->Init(videoButtonPayload());
    }
    if (shown) {
        _offer.rewardToMultiply = rewardToMultiply;
        _offer.multiplyRewardCallbacks = doubleRewardCallbacks;
        // Ends the animation of an earlier offer, which would otherwise drive the same sticker and
        // alpha alongside the new one.
        CoroutineUtil::StopCoroutine(_offer.animateButtonCoroutine);
        _offer.animateButtonCoroutine =
            CoroutineUtil::StartCoroutine(AnimateButton(engine::Ref<MysteryBoxMultiplyButton>(this)));
    }
    // Logged for refused offers too, so the event counts attempts and not only visible buttons.
    if (!decision.attemptResult.empty())
        Flurry::LogEventWithAParameter("Attempted to show double up button", "Result", decision.attemptResult);
    // The button shows the multiplied amount, its sticker the multiplier. Only for the
    // offer made now: the text would show the button again.
    if (shown) button->UpdateText(MysteryBox::GetMultiplierForReward(*rewardToMultiply), *rewardToMultiply);
    return shown;
}

void MysteryBoxMultiplyButton::DisableButton() {
    // Only an open offer counts as declined. Clearing isButtonEnabled below makes a second call
    // log nothing, and wasRewardMultiplied keeps a watched video from being reported as a refusal.
    if (_offer.isButtonEnabled && _offer.rewardToMultiply && !_offer.wasRewardMultiplied)
        FlurryLogMultiplyResultAs(false);
    _offer.isButtonEnabled = false;
    _offer.wasRewardMultiplied = false;
    if (RewardForVideoButton* button = _multiplyButton.get()) button->gameObject()->SetActive(false);
}

void MysteryBoxMultiplyButton::OnVideoWatched() {
    // Set before DisableButton, which would otherwise log this offer as not multiplied.
    _offer.wasRewardMultiplied = true;
    Flurry::LogEvent("Double up button clicked");
    Flurry::LogEvent("Double up button shown");
    DisableButton();
    // Takes the reward out of _offer before the callback runs, while the local pointer keeps it
    // alive until the result is logged.
    const std::shared_ptr<Reward> reward = std::move(_offer.rewardToMultiply);
    _offer.rewardToMultiply.reset();
    if (!reward) return;
    // Only allowKeys matters here; the new draw and the ad state are ignored, so a watched video
    // is not refused by chance.
    const Conditions conditions = ReadConditions();
    if (!IsMultipliable(*reward, conditions.allowKeys)) return;
    const auto callback = _offer.multiplyRewardCallbacks.find(reward->rewardType);
    if (callback != _offer.multiplyRewardCallbacks.end() && callback->second) callback->second();
    // Put back briefly because the logging reads the reward from _offer. The log follows the
    // callback, so it reports the amount the reward holds by then.
    _offer.rewardToMultiply = reward;
    FlurryLogMultiplyResultAs(true);
    _offer.rewardToMultiply.reset();
}

void MysteryBoxMultiplyButton::FlurryLogMultiplyResultAs(bool multiplied) {
    if (!_offer.rewardToMultiply) return;
    Flurry::LogEventWithSeveralParameters("Double up choice",
                                          Flurry::Parameters{
                                              {"Result", MultiplyResult(*_offer.rewardToMultiply, multiplied)},
                                              {"BoxType", Name(_offer.rewardToMultiply->CelebrationRewardOrigin)},
                                          });
}

// Does nothing when the button or its widget is missing.
void MysteryBoxMultiplyButton::SetButtonAlpha(float alpha) {
    RewardForVideoButton* button = _multiplyButton.get();
    if (auto* widget = button ? button->GetComponent<engine::ui::Widget>() : nullptr) widget->SetAlpha(alpha);
}

// Needs a duration above zero, since the first pass divides by it at t = 0. Over 0.2 seconds with
// frames of 0.15, alpha runs from 0 to 0.75 to 1: the clamp absorbs the overshoot, so the last
// pass lands exactly on the target.
engine::Routine MysteryBoxMultiplyButton::FadeButton(engine::Ref<MysteryBoxMultiplyButton> self, float from, float to,
                                                     float duration) {
    for (float t = 0.0f;; t += engine::Time::deltaTime()) {
        MysteryBoxMultiplyButton* button = self.get();
        if (!button) co_return;
        button->SetButtonAlpha(std::lerp(from, to, std::clamp(t / duration, 0.0f, 1.0f)));
        if (t >= duration) break;
        co_yield {};
    }
    // Drops the handle of the finished fade so that a later stop does not act on it.
    if (MysteryBoxMultiplyButton* button = self.get()) button->_offer.animateAlphaCoroutine = {};
}

// Runs in order: reset, fade in, sticker pop, then the sticker's looping or one-off clip as the
// Animation defines it. The reset matters because an earlier run may have been stopped halfway.
engine::Routine MysteryBoxMultiplyButton::AnimateButton(engine::Ref<MysteryBoxMultiplyButton> self) {
    MysteryBoxMultiplyButton* button = self.get();
    if (!button) co_return;
    if (engine::GameObject* sticker = button->_multiplierSticker.get()) {
        sticker->SetActive(false);
        sticker->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    button->SetButtonAlpha(1.0f);
    if (engine::Animation* animation = button->_stickerAnimation.get()) {
        animation->Stop();
        // Stopping alone need not restore the pose, so the clip's first frame is applied by hand.
        if (const auto& clip = animation->clip()) clip->SampleAnimation(*animation->gameObject(), 0.0f);
    }
    CoroutineUtil::StopCoroutine(button->_offer.animateAlphaCoroutine);
    button->_offer.animateAlphaCoroutine = CoroutineUtil::StartCoroutine(FadeButton(self, 0.0f, 1.0f, kFadeSeconds));
    co_yield engine::WaitForSeconds{kFadeSeconds};
    button = self.get();
    if (!button) co_return;
    if (engine::GameObject* sticker = button->_multiplierSticker.get()) sticker->SetActive(true);
    // Applied before the pop begins, so a faster scale left from skipping does not carry over into
    // it.
    celebration::SetMenuTimeScale();
    for (float t = 0.0f; t < kStickerPopSeconds;) {
        t += engine::Time::deltaTime();
        // The cap makes the final step evaluate the curve at its end: 0.98 plus a frame of 0.03
        // gives 1.01, used as 1.0, and the loop then stops after that frame.
        const float scale = Tessal::Common::Utility::Easings::ElasticEaseOut(std::min(t / kStickerPopSeconds, 1.0f));
        button = self.get();
        if (!button) co_return;
        if (engine::GameObject* sticker = button->_multiplierSticker.get())
            sticker->transform()->SetLocalScale({scale, scale, scale});
        co_yield {};
    }
    button = self.get();
    if (!button) co_return;
    // Starts only after the pop is over, so the clip and the loop above do not both set the
    // sticker's scale.
    if (engine::Animation* animation = button->_stickerAnimation.get()) animation->Play();
    button->_offer.animateButtonCoroutine = {};
}
