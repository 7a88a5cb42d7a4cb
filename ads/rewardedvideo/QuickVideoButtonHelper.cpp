#include "ads/rewardedvideo/QuickVideoButtonHelper.h"

#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "storage/save/AdsSave.h"
#include "ui/framework/hooks/FrontScreenServices.h"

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

void QuickVideoButtonHelper::SetPrize(VideoAdPrizePtr prize) {
    _currentVideoAdPrize = std::move(prize);
    if (_currentVideoAdPrize) LogButtonShown(EVENT_QUICKVIDEO_BUTTON_SHOWN, *_currentVideoAdPrize);
}

void QuickVideoButtonHelper::OnClick() {
    Flurry::LogEventWithAParameter("Quick Video Ads button clicked", "Reward",
                                   _currentVideoAdPrize ? _currentVideoAdPrize->AsString() : std::string());
    Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogVideoAdButtonClick(AdLocations::HOME_VIDEOS());
    StartCoroutine(ShowAtEndOfFrame());
}

engine::Routine QuickVideoButtonHelper::ShowAtEndOfFrame() {
    co_yield engine::WaitForEndOfFrame{};
    // The prize paid is the one current when the video ends, whatever the button showed.
    AdSystemManager::Show(AdLocations::HOME_VIDEOS(), [] {
        VideoAdPrizeManager::instance().GiveReward(VideoAdPrize::UnlockItemSource::VideoAdPrizeHome);
    });
    FrontScreenAds::onQuickVideoStarted.Invoke();
}
