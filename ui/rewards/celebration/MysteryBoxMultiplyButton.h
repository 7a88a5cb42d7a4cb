#pragma once
#include "ads/rewardedvideo/VideoButtonPayload.h"
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/CelebrationReward.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

// The double-up offer under a prize out of a mystery box: a rewarded-video button
// that multiplies the prize by its loot-table multiplier. It decides whether the
// offer is made, calls the popup's multiply action for the prize's type once the
// video was watched, and logs the player's choice. Main thread only.
class RewardForVideoButton;

class MysteryBoxMultiplyButton : public engine::Behaviour {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using RewardType = UI::Screens::RewardManagement::CelebrationRewardType;
    using Callbacks = std::map<RewardType, std::function<void()>>;

    static constexpr const char* ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_CHANCE_KEY =
        "mystery_box_double_reward_chance";
    static constexpr int32_t DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_CHANCE = 100;
    static constexpr const char* ONLINESETTINGS_MYSTERY_BOX_DOUBLE_REWARD_ALLOW_KEYS_KEY =
        "mystery_box_double_reward_allow_keys";
    static constexpr bool DEFAULT_MYSTERY_BOX_DOUBLE_REWARD_ALLOW_KEYS = false;
    static constexpr const char* ONLINESETTINGS_ALWAYS_ON_AD_BUTTONS_DOUBLE_UP = "ad_buttons_double_up_always_on";
    static constexpr bool ONLINESETTINGS_ALWAYS_ON_AD_BUTTONS_DEFAULT_VALUE = true;

    // What the offer depends on besides the prize.
    struct Conditions {
        bool chancePasses = true;
        bool videoCached = false;
        bool alwaysOn = true;
        bool allowKeys = false;
        bool dailyLimitReached = false;
    };
    struct Decision {
        bool shown = false;
        // "Attempted to show double up button" is logged with this result; empty: nothing logged.
        std::string attemptResult;
    };

    // The button the video plays from; without one nothing is offered.
    engine::Ref<RewardForVideoButton> _multiplyButton;
    // Shows the button's multiplier ("x3"); pops in after the button.
    engine::Ref<engine::GameObject> _multiplierSticker;
    // Played on the sticker once it has popped in.
    engine::Ref<engine::Animation> _stickerAnimation;

    static bool IsValidOrigin(const Reward& reward);
    static bool IsMultipliable(const Reward& reward, bool allowKeys);
    static Decision Decide(const Reward& reward, const Conditions& conditions);
    // "120-129 coins Doubled": the choice as the analytics back end reads it.
    static std::string MultiplyResult(const Reward& reward, bool multiplied);

    bool TryEnable(const std::shared_ptr<Reward>& rewardToMultiply, const Callbacks& doubleRewardCallbacks);
    void DisableButton();
    // The video was watched: the prize is multiplied through the popup's action.
    void OnVideoWatched();
    // The offer the button is bound to, made on first use.
    const VideoButtonPayload& videoButtonPayload();
    bool isButtonEnabled() const { return _offer.isButtonEnabled; }

    void OnEnable() override;

protected:
    ENGINE_REFERENCES(MysteryBoxMultiplyButton, _multiplyButton, _multiplierSticker, _stickerAnimation);

private:
    Conditions ReadConditions() const;
    void FlurryLogMultiplyResultAs(bool multiplied);
    // Both run on the shared runner, each holding the button only by a reference.
    static engine::Routine AnimateButton(engine::Ref<MysteryBoxMultiplyButton> self);
    static engine::Routine FadeButton(engine::Ref<MysteryBoxMultiplyButton> self, float from, float to, float duration);
    void SetButtonAlpha(float alpha);

    // The reward, callbacks, routines and offer; a copy takes the template values only.
    struct Offer {
        std::shared_ptr<Reward> rewardToMultiply;
        bool wasRewardMultiplied = false;
        bool isButtonEnabled = false;
        Callbacks multiplyRewardCallbacks;
        engine::RoutineHandle animateButtonCoroutine;
        engine::RoutineHandle animateAlphaCoroutine;
        std::optional<VideoButtonPayload> videoButtonPayload;
    };
    engine::FreshInCopies<Offer> _offer;
};
