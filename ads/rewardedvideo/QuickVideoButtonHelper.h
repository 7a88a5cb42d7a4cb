#pragma once
#include "ads/rewardedvideo/PrizeIconSetup.h"
#include "ads/rewardedvideo/VideoAdPrize.h"
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"

#include <vector>

// The front screen's quick video button: it shows the prize the next video pays
// (the front screen hands it over each time it shows the button) and, on a tap,
// plays the home video at the end of the frame; the watched video pays the prize
// sequence's current prize. The front screen hears of the start through
// onVideoStarted, and asks for the attention animation or the white flash.
// The flash runs in real time, so a paused game does not hold it. Main thread only.
class QuickVideoButtonHelper : public engine::Behaviour {
public:
    static constexpr const char* EVENT_QUICKVIDEO_BUTTON_SHOWN = "Quick Video Ads Button Shown";
    static constexpr const char* EVENT_ARG_QUICKVIDEO_VALUE_FORMAT = "step{0}|sinceDailyKeys{1}|{2}";
    static constexpr const char* EVENT_ARG_QUICKVIDEO_SINCE_DAILY_KEYS = "SinceDailyKeys";

    static constexpr float FLASH_FADE_IN_SECONDS = 0.2f;
    static constexpr float FLASH_FADE_OUT_SECONDS = 0.3f;

    // ---- template values
    engine::Ref<engine::ui::Sprite> _defaultIconSprite;
    engine::Ref<engine::ui::Panel> _defaultMaskPanel;
    engine::Ref<engine::Transform> _defaultRotateGlint;
    std::vector<QuickVideoButtonPrizeIconSetup> _prizeIconSetups;
    engine::Ref<engine::ui::Widget> _flashOverlay;
    engine::Ref<engine::Animation> _animation;

    void Start() override;
    void SetPrize(VideoAdPrizePtr prize);
    void OnClick();
    void PlayAnimation();
    void FlashOverlay();
    void DisableFlashOverlay();
    // Fills the setups' missing parts with the defaults (for building templates).
    void SetDefaultPrizeIconProperties();
    const VideoAdPrizePtr& currentVideoAdPrize() const { return _shown.prize; }

    // Raised right after the home video was asked for; a copy starts with no listeners.
    engine::FreshInCopies<engine::Event<>> onVideoStarted;

    // The shown event's two parameters, logged by the quick video and the daily video
    // buttons; a keys prize first restarts the count of videos since the last one.
    static void LogButtonShown(const char* eventName, const VideoAdPrize& prize);

protected:
    ENGINE_REFERENCES(QuickVideoButtonHelper, _defaultIconSprite, _defaultMaskPanel, _defaultRotateGlint,
                      _prizeIconSetups, _flashOverlay, _animation);

private:
    engine::Routine ShowAtEndOfFrame();
    engine::Routine Flash();

    // What the button shows; a copy shows nothing until it is handed a prize.
    struct Shown {
        VideoAdPrizePtr prize;
    };
    engine::FreshInCopies<Shown> _shown;
};
