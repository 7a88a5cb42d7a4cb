/*
 * Runs the quick video button from the prize it is handed to the tap that plays the home video.
 * SetPrize picks and poses the matching icon setups and logs the showing; OnClick logs the tap and
 * starts a routine that asks for the video at the end of the frame and then raises onVideoStarted.
 * The flash is a separate routine that drives the overlay's alpha. The prize held in _shown serves
 * display and logging, while the payout goes through VideoAdPrizeManager.
 */
#include "ads/rewardedvideo/QuickVideoButtonHelper.h"

#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"
#include "foundation/scheduling/timers/Timer.h"
#include "storage/save/services/AdsSave.h"

// With the intro sequence at index 3 and two videos since the last daily keys, this sends Intro =
// "step3|sinceDailyKeys2|" plus the prize's text, and SinceDailyKeysIntro = "2". A state other
// than Random is logged as Intro.
void QuickVideoButtonHelper::LogButtonShown(const char* eventName, const VideoAdPrize& prize) {
    if (prize.prizeType == VideoAdPrizeType::DailyVideoPrize) AdsSave::SetVideosWatchedSinceDailyKeys(0);
    const PrizePoolState state = VideoAdPrizeManager::instance().prizePoolState();
    const int32_t position = state == PrizePoolState::Random ? AdsSave::currentRandomVideoAdPrizeIndex()
                                                             : AdsSave::currentIntroVideoAdPrizeIndex();
    const int32_t sinceDailyKeys = AdsSave::videosWatchedSinceDailyKeys();
    const std::string stateName = state == PrizePoolState::Random ? "Random" : "Intro";
    Flurry::Parameters parameters;
    parameters[stateName] =
        "step" + std::to_string(position) + "|sinceDailyKeys" + std::to_string(sinceDailyKeys) + "|" + prize.AsString();
    parameters[std::string(EVENT_ARG_QUICKVIDEO_SINCE_DAILY_KEYS) + stateName] = std::to_string(sinceDailyKeys);
    Flurry::LogEventWithSeveralParameters(eventName, parameters);
}

ENGINE_REMAP_REFERENCES(QuickVideoButtonHelper, engine::Behaviour)

void QuickVideoButtonHelper::Start() {
    // The button rests in the animation's first pose until it is asked to play.
    PlayAnimation();
    // Play has to run for a frame before Stop for the first pose to take hold. The callback
    // captures the animation reference and not this, so it does not depend on the button still
    // being there.
    Tessal::Common::Timer::Timer::ExecuteNextFrame([animation = _animation] {
        if (engine::Animation* a = animation.get()) a->Stop();
    });
}

// A null prize is stored, but leaves the icons as they were and logs nothing. Each call with a
// prize logs a showing, even if the prize is the same as before.
void QuickVideoButtonHelper::SetPrize(VideoAdPrizePtr prize) {
    _shown.prize = std::move(prize);
    if (!_shown.prize) return;
    // The list is complete before the loop body runs, so all the other setups are turned off
    // first. Setups may share the default sprite, and in the reverse order a later Deactivate
    // would hide the icon just set up.
    for (QuickVideoButtonPrizeIconSetup* setup :
         PrizeIconSetup::GetPrizeIconSetupsWithTypeAndDeactivateTheRest(_prizeIconSetups, _shown.prize->prizeType))
        setup->Setup(false);
    LogButtonShown(EVENT_QUICKVIDEO_BUTTON_SHOWN, *_shown.prize);
}

void QuickVideoButtonHelper::PlayAnimation() {
    if (engine::Animation* animation = _animation.get()) animation->Play();
}

void QuickVideoButtonHelper::FlashOverlay() {
    StartCoroutine(Flash());
}

void QuickVideoButtonHelper::DisableFlashOverlay() {
    if (engine::ui::Widget* overlay = _flashOverlay.get()) {
        overlay->SetAlpha(0.0f);
        overlay->gameObject()->SetActive(false);
    }
}

engine::Routine QuickVideoButtonHelper::Flash() {
    auto setAlpha = [this](float alpha) {
        if (engine::ui::Widget* overlay = _flashOverlay.get()) overlay->SetAlpha(alpha);
    };
    // Rises in a straight line: 0.1 s into the 0.2 s fade the alpha is 0.5. A long frame can end
    // this loop short of full white; the fade-out then starts from its own zero time.
    for (float t = 0.0f; t < FLASH_FADE_IN_SECONDS; t += engine::Time::unscaledDeltaTime()) {
        setAlpha(t / FLASH_FADE_IN_SECONDS);
        co_yield {};
    }
    for (float t = 0.0f; t < FLASH_FADE_OUT_SECONDS; t += engine::Time::unscaledDeltaTime()) {
        setAlpha(1.0f - Tessal::Common::Utility::Easings::QuadraticEaseOut(t / FLASH_FADE_OUT_SECONDS));
        co_yield {};
    }
    DisableFlashOverlay();
}

// Only empty references are filled, so a setup with parts of its own keeps them. Afterwards
// several setups can point at the same sprite, panel and glint.
void QuickVideoButtonHelper::SetDefaultPrizeIconProperties() {
    for (QuickVideoButtonPrizeIconSetup& setup : _prizeIconSetups) {
        if (!setup._iconSprite) setup._iconSprite = _defaultIconSprite;
        if (!setup.maskPanel) setup.maskPanel = _defaultMaskPanel;
        if (!setup.unrotateGlint) setup.unrotateGlint = _defaultRotateGlint;
    }
}

void QuickVideoButtonHelper::OnClick() {
    Flurry::LogEventWithAParameter("Quick Video Ads button clicked", "Reward",
                                   _shown.prize ? _shown.prize->AsString() : std::string());
    Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogVideoAdButtonClick(AdLocations::HOME_VIDEOS());
    StartCoroutine(ShowAtEndOfFrame());
}

engine::Routine QuickVideoButtonHelper::ShowAtEndOfFrame() {
    co_yield engine::WaitForEndOfFrame{};
    // The prize paid is the one current when the video ends, whatever the button showed.
    AdSystemManager::Show(AdLocations::HOME_VIDEOS(), [] {
        // Captures nothing from the button, so the reward does not need it to exist when the video
        // ends.
        VideoAdPrizeManager::instance().GiveReward(VideoAdPrize::UnlockItemSource::VideoAdPrizeHome);
    });
    onVideoStarted.Invoke();
}
