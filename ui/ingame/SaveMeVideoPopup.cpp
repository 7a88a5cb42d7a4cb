/*
 * Starts a cached revive video as soon as the popup is shown, or later from Update once one
 * becomes cached. The videoIsPlaying flag, shared through SaveMeManager, keeps a second video from
 * starting over a running one. A finished, failed or closed video reports through FinishVideo,
 * while a dismissed one swaps this popup for the save-me popup.
 */
#include "ui/ingame/SaveMeVideoPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "localization/Strings.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/ReviveVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/SaveMeManager.h"

#include <string>

namespace {

void FinishVideo() {
    SaveMeManager::OnFinishedWatchingVideo(std::string(UIScreens::SAVE_ME_VIDEO_POPUP));
}

} // namespace

SaveMeVideoPopup::SaveMeVideoPopup(const SaveMeVideoPopup& other)
    : UIPopup(other), _title(other._title), _videoButton(other._videoButton),
      _videoButtonLabel(other._videoButtonLabel) {}

// The copy constructor carries over the source's references; remapping points them at the clone's
// own widgets.
void SaveMeVideoPopup::OnInstantiated(const engine::CloneMap& map) {
    UIPopup::OnInstantiated(map);
    map.Remap(_title);
    map.Remap(_videoButton);
    map.Remap(_videoButtonLabel);
}

void SaveMeVideoPopup::Init() {
    if (engine::ui::Label* title = _title.get())
        title->SetText(std::string(Strings::Get("SAVE_ME_VIDEO_POPUP_TITLE").value_or("")));
    if (engine::ui::Label* label = _videoButtonLabel.get())
        label->SetText(std::string(Strings::Get("FREE_WITH_EXCLAMATION").value_or("")));
}

void SaveMeVideoPopup::Show() {
    // The flag outlives the popup, and a leftover true would make PlayAdVideo return at once. The
    // subscriptions come before PlayAdVideo so that a failure raised while the video starts is
    // heard.
    SaveMeManager::videoIsPlaying = false;
    _videoFailed = ReviveVideos::onShowVideoFailure.Subscribe([this] { OnShowVideoFailure(); });
    _overlayClosed = ReviveVideos::onVideoOverlayClosed.Subscribe([this] { OnVideoOverlayClosed(); });
    _dismissed = ReviveVideos::onDismissedVideo.Subscribe([this] { OnDismissedVideo(); });
    _shown = true;
    PlayAdVideo();
}

void SaveMeVideoPopup::Hide() {
    _shown = false;
    // The handlers capture this, so they must not stay subscribed past the popup's time on screen.
    _videoFailed = {};
    _overlayClosed = {};
    _dismissed = {};
}

void SaveMeVideoPopup::BackButtonPressed() {
    if (!ReviveVideos::IsVideoOverlayVisible()) OnCloseClicked();
}

void SaveMeVideoPopup::Update() {
    if (_shown && !SaveMeManager::videoIsPlaying && ReviveVideos::IsCached()) PlayAdVideo();
}

void SaveMeVideoPopup::PlayAdVideo() {
    if (SaveMeManager::videoIsPlaying || !ReviveVideos::IsCached()) return;
    // Set before Show, so the next Update does not start the video again.
    SaveMeManager::videoIsPlaying = true;
    SaveMeManager::PostSaveMeClickEvent(SaveMeManager::ClickAction::WatchAd);
    ReviveVideos::LogButtonClick();
    ReviveVideos::Show(FinishVideo);
}

void SaveMeVideoPopup::OnCloseClicked() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    controller->ClosePopup(UIScreens::SAVE_ME_VIDEO_POPUP);
    controller->PushPopup(UIScreens::SAVE_ME_POPUP);
}

void SaveMeVideoPopup::OnShowVideoFailure() {
    // Set before FinishVideo, so the flag is already up when SaveMeManager handles the end.
    SaveMeManager::adsFailed = true;
    FinishVideo();
}

void SaveMeVideoPopup::OnVideoOverlayClosed() {
    FinishVideo();
}

void SaveMeVideoPopup::OnDismissedVideo() {
    SaveMeManager::videoIsPlaying = false;
    OnCloseClicked();
}
