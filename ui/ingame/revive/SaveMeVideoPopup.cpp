/*
 * Waits for a revive video and plays it as soon as one is cached. Show, Update, the button's tap
 * and its auto-play lead to the same video, and SaveMeManager::videoIsPlaying keeps PlayAdVideo
 * from asking twice. A video that ends, fails or has its overlay closed goes through FinishVideo,
 * while a dismissed one goes back to the offer.
 */
#include "ui/ingame/revive/SaveMeVideoPopup.h"

#include "ads/setup/AdLocations.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Localized.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/ReviveVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/rewards/videobutton/RewardForVideoButton.h"
#include "ui/rewards/videobutton/VideoButtonLooks.h"

#include <string>

namespace {

// A plain function without captures, so it can serve as a callback that does not depend on the
// popup object.
void FinishVideo() {
    SaveMeManager::OnFinishedWatchingVideo(std::string(UIScreens::SAVE_ME_VIDEO_POPUP));
}

} // namespace

ENGINE_REMAP_REFERENCES(SaveMeVideoPopup, UIPopup)

void SaveMeVideoPopup::Init() {
    if (engine::ui::Label* title = _title.get()) title->SetText(Localization::Localized("SAVE_ME_VIDEO_POPUP_TITLE"));
    VideoButtonPayload& payload = _showing.videoButtonPayload;
    payload.title = "FREE_WITH_EXCLAMATION";
    // The button always counts as available, because this popup is open precisely while no video
    // may be cached yet.
    payload.isAvailable = [] { return true; };
    payload.onVideoWatched = FinishVideo;
    payload.adLocation = AdLocations::REVIVAL_VIDEOS();
    videobutton::PaintGreen(payload);
    payload.autoPlayOnFill = true;
    if (RewardForVideoButton* button = _videoButton.get()) button->Init(payload);
}

void SaveMeVideoPopup::Show() {
    // The flag is shared with SaveMePopup; left set, it would block both Update and PlayAdVideo.
    SaveMeManager::videoIsPlaying = false;
    _showing.videoFailed = ReviveVideos::onShowVideoFailure.Subscribe([this] { OnShowVideoFailure(); });
    _showing.overlayClosed = ReviveVideos::onVideoOverlayClosed.Subscribe([this] { OnVideoOverlayClosed(); });
    _showing.dismissed = ReviveVideos::onDismissedVideo.Subscribe([this] { OnDismissedVideo(); });
    _showing.shown = true;
    if (ReviveVideos::IsCached()) {
        PlayAdVideo();
    } else if (RewardForVideoButton* button = _videoButton.get()) {
        button->RefreshState();
    }
}

void SaveMeVideoPopup::Hide() {
    _showing.shown = false;
    _showing.videoFailed = {};
    _showing.overlayClosed = {};
    _showing.dismissed = {};
}

void SaveMeVideoPopup::BackButtonPressed() {
    if (!ReviveVideos::IsVideoOverlayVisible()) OnCloseClicked();
}

void SaveMeVideoPopup::Update() {
    if (_showing.shown && !SaveMeManager::videoIsPlaying && ReviveVideos::IsCached()) PlayAdVideo();
}

void SaveMeVideoPopup::PlayAdVideo() {
    if (SaveMeManager::videoIsPlaying || !ReviveVideos::IsCached()) return;
    // Set before the video is requested, so that the next Update does not request it again.
    SaveMeManager::videoIsPlaying = true;
    SaveMeManager::PostSaveMeClickEvent(SaveMeManager::ClickAction::WatchAd);
    ReviveVideos::LogButtonClick();
    ReviveVideos::Show(FinishVideo);
}

void SaveMeVideoPopup::OnCloseClicked() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    // The waiting popup closes before the offer is pushed, so the offer does not open on top of
    // it.
    controller->ClosePopup(UIScreens::SAVE_ME_VIDEO_POPUP);
    controller->PushPopup(UIScreens::SAVE_ME_POPUP);
}

void SaveMeVideoPopup::OnShowVideoFailure() {
    SaveMeManager::adsFailed = true;
    FinishVideo();
}

void SaveMeVideoPopup::OnVideoOverlayClosed() {
    FinishVideo();
}

void SaveMeVideoPopup::OnDismissedVideo() {
    // Cleared first, since the video is over and the offer's cancel button would otherwise take a
    // tap as a stop of the video.
    SaveMeManager::videoIsPlaying = false;
    OnCloseClicked();
}
