#pragma once
#include "ads/rewardedvideo/VideoButtonPayload.h"
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A rewarded-video offer without widgets of its own: it tells its owner which look
// to show (ready, loading, no video), polls the ad system while nothing is cached,
// plays the video on a tap and pays the offer's reward through the celebration.
// The owner forwards its enable, disable and taps. The poll runs in real time on
// the shared routine runner, so a paused game or a hidden screen does not stop it;
// it and the ad events end with the controller. A watched video pays even when the
// controller is gone by then. Main thread only.
class RewardForVideoButtonController {
public:
    enum class VideoState : int32_t { Ready = 0, Loading = 1, NoFill = 2 };

    static constexpr float CHECK_CACHE_STATE_TIMEOUT = 10.0f;
    static constexpr int32_t CHECK_CACHE_STATE_COUNT = 3;
    static constexpr const char* FLURRY_PARAMETER_VALUE_FORMAT = "{0};{1}";
    static constexpr const char* FLURRY_EVENT = "Free Stuff Video Button";

    // Reads the reward amount once; the payload must outlive the controller.
    explicit RewardForVideoButtonController(const VideoButtonPayload& payload);
    ~RewardForVideoButtonController();
    RewardForVideoButtonController(const RewardForVideoButtonController&) = delete;
    RewardForVideoButtonController& operator=(const RewardForVideoButtonController&) = delete;

    void Init();
    void RefreshState();
    void OnClick();
    void OnEnable();
    void OnDisable();

    int32_t cachedRewardAmount() const { return _cachedRewardAmount; }
    VideoState state() const { return _state; }

    std::function<void()> setButtonToActiveState;
    std::function<void()> setButtonToLoadingState;
    std::function<void()> setButtonToInactiveState;

    // "coins;600": the reward's type (the power-up's for a power-up) and the amount.
    static std::string FlurryValue(const VideoButtonPayload& payload, int32_t amount);

private:
    void SetState(VideoState state);
    void Subscribe();
    void Unsubscribe();
    void StopPoll();
    engine::Routine Poll(std::weak_ptr<bool> alive);
    std::function<void()> Payout() const;

    const VideoButtonPayload& _payload;
    VideoState _state = VideoState::NoFill;
    bool _subscribed = false;
    int32_t _cachedRewardAmount = 0;
    engine::RoutineHandle _cacheCoroutine;
    std::vector<Connection> _connections;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
