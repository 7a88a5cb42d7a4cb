#pragma once
#include "ads/rewardedvideo/VideoButtonPayload.h"
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "progression/records/MysteryBox.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace UI::Generic {
class ButtonPressedColorChange;
}
namespace UI::Generic::Layout {
class Layout;
}

// A rewarded-video offer's button with its own widgets: the two coloured halves,
// the reward's icon, title and description, and one of three groups (ready,
// loading, no video). While nothing is cached it polls the ad system in real time,
// so a paused game or a hidden button does not hold it; a tap plays the video and
// the watched video pays the offer's reward, fixed when the offer was bound,
// through the celebration. An always-on offer looks ready until its first tap; an
// offer that plays on fill starts its video by itself once a tapped button gets
// one. Main thread only.
class RewardForVideoButton : public engine::Behaviour {
public:
    enum class VideoState : int32_t { Ready = 0, Loading = 1, NoFill = 2 };
    using Multipliers = MysteryBox::Multipliers;
    using CelebrationReward = UI::Screens::RewardManagement::CelebrationReward;

    static constexpr float CHECK_CACHE_STATE_TIMEOUT = 10.0f;
    static constexpr int32_t CHECK_CACHE_STATE_COUNT = 3;
    static constexpr const char* FLURRY_PARAMETER_VALUE_FORMAT = "{0};{1}";
    static constexpr const char* FLURRY_EVENT = "Free Stuff Video Button";
    static constexpr const char* DEFAULT_ICON_BACKGROUND = "icon_background_normal";

    // ---- template values
    engine::Ref<engine::ui::Sprite> _firstFill, _firstFillHighlight, _secondFill, _secondFillHighlight;
    engine::Ref<engine::ui::Sprite> _rewardIcon, _rewardIconBackground;
    engine::Ref<engine::ui::Label> _title, _description;
    engine::Ref<engine::ui::Label> _loadingLabel, _noVideosLabel, _noVideosTryAgainLabel;
    engine::Ref<engine::GameObject> _activeState, _loadingState, _noFillState;
    engine::Ref<engine::ui::Label> _bonusSticker;
    engine::Ref<UI::Generic::Layout::Layout> _multiplierLayout;
    engine::Ref<engine::ui::Label> _multiplierRewardLabel;
    engine::Ref<engine::ui::Sprite> _rewardSprite;
    int32_t _rewardSpriteWidth = 32;
    engine::Ref<engine::ui::Label> _btnGetLabel;

    ~RewardForVideoButton() override;

    // Binds the offer (which must outlive the binding) and reads its amount once.
    void Init(const VideoButtonPayload& payload);
    void RefreshState();
    void OnClick();
    // The mystery box's multiplied reward: hidden for none, the title for x2, the
    // multiplied amount with its icon for x3 and x4.
    void UpdateText(Multipliers multiplier, const CelebrationReward& reward);

    int32_t cachedRewardAmount() const { return _bound.cachedRewardAmount; }
    VideoState state() const { return _bound.state; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(RewardForVideoButton, _firstFill, _firstFillHighlight, _secondFill, _secondFillHighlight,
                      _rewardIcon, _rewardIconBackground, _rewardSprite, _title, _description, _loadingLabel,
                      _noVideosLabel, _noVideosTryAgainLabel, _bonusSticker, _multiplierRewardLabel, _btnGetLabel,
                      _activeState, _loadingState, _noFillState, _multiplierLayout);

private:
    void SetState(VideoState state);
    void ShowGroup(VideoState state);
    void PlayVideo();
    void Subscribe();
    void Unsubscribe();
    void StopPoll();
    engine::Routine Poll(std::weak_ptr<bool> alive);
    std::function<void()> Payout() const;
    std::string FlurryValue() const;

    // The bound offer, its state, poll and liveness are the binding's; a copy takes the template values only.
    struct Bound {
        const VideoButtonPayload* payload = nullptr;
        VideoState state = VideoState::NoFill;
        int32_t cachedRewardAmount = 0;
        std::vector<UI::Generic::ButtonPressedColorChange*> colorPressedManager;
        engine::RoutineHandle cacheCoroutine;
        bool buttonClicked = false;
        bool canAutoplay = false;
        engine::Subscriptions connections;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    engine::FreshInCopies<Bound> _bound;
};
