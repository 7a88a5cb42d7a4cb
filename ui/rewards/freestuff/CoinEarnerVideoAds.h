#pragma once
#include "ads/rewardedvideo/PrizeIconSetup.h"
#include "ads/rewardedvideo/VideoAdPrize.h"
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <cstdint>
#include <vector>

namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

// The free-stuff screen's daily video: shows the prize the next watched video pays
// (its icons under a twinkling star), whether a video is ready at "earn_coins_videos",
// and starts that video through the coin earner; the prize sequence pays. Loading
// gives way to "no video" after three waits of 10/3 s, or after one when every
// waterfall of the location has wrapped. Main thread only.
class CoinEarnerVideoAds : public engine::Behaviour {
public:
    enum class ButtonState : int32_t { Loading = 0, NoVideo = 1, VideoReady = 2 };

    static constexpr int32_t EARN_CURRENCY_PROFILE_INDEX = 0;
    static constexpr float CHECK_CACHE_STATE_TIMEOUT = 10.0f;
    static constexpr int32_t CHECK_CACHE_STATE_COUNT = 3;
    static constexpr const char* EVENT_BUTTON_SHOWN = "Free Stuff Quick Video Ads Button Shown";

    // ---- template values
    engine::Ref<engine::ui::Sprite> _backgroundSprite, _outlineSprite, _glowSprite;
    engine::Ref<engine::GameObject> _loadingSprite, _noConnectionSprite, _tvObject;
    engine::Ref<engine::GameObject> _starTemplate;
    engine::Ref<UIButtonOverlayOff> _buttonOverlayController;
    engine::Ref<engine::GameObject> _prizeContent;
    engine::Ref<engine::ui::Label> _title, _description, _buttonText;
    engine::Ref<UI::Generic::Layout::Layout> _buttonLayout;
    int32_t _prizeIconDepth = 10;
    engine::Ref<engine::ui::Sprite> _iconTemplate;
    float _starAnimationPause = 2.0f;
    std::vector<EarnCoinButtonPrizeIconSetup> _prizeIconSetups;

    void Init();
    void OnClick();

    ButtonState currentButtonState() const { return _shown.currentButtonState; }
    const VideoAdPrizePtr& currentVideoAdPrize() const { return _shown.currentVideoAdPrize; }
    const std::vector<engine::Ref<engine::ui::Sprite>>& prizeIcons() const { return _shown.prizeIcons; }
    engine::GameObject* star() const { return _shown.star.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(CoinEarnerVideoAds, _backgroundSprite, _outlineSprite, _glowSprite, _iconTemplate, _loadingSprite,
                      _noConnectionSprite, _tvObject, _starTemplate, _prizeContent, _title, _description, _buttonText,
                      _buttonOverlayController, _buttonLayout);

private:
    void ApplyBaseLook();
    void SetPrizeIconState();
    engine::ui::Sprite* PrizeIcon(size_t index);
    void RefreshButton();
    void SetButtonState(ButtonState state);
    void StopCacheCheck();
    engine::Routine CheckCacheState(std::weak_ptr<bool> alive);
    engine::Routine StarRoutine();
    void LogButtonShown();
    void SubscribeToEvents();
    void UnsubscribeFromEvents();

    // The prize, its icons, the routines and the liveness are the button's; a copy takes the template values only.
    struct Shown {
        ButtonState currentButtonState = ButtonState::Loading;
        std::vector<engine::Ref<engine::ui::Sprite>> prizeIcons;
        bool hasPrizeIcons = false;
        VideoAdPrizePtr currentVideoAdPrize;
        engine::RoutineHandle checkCacheState;
        engine::RoutineHandle starRoutine;
        bool runAnimations = false;
        engine::Ref<engine::GameObject> star;
        bool initialized = false;
        engine::Subscriptions connections;
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
    engine::FreshInCopies<Shown> _shown;
};
