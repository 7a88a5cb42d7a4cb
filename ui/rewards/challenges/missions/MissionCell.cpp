/*
 * Shows one mission with its goal text and progress bar, offers a skip by purchase or by video,
 * and plays the completion. Init stores the payload, hooks the events and paints; Refresh repaints
 * from the stored mission info. A granted skip is logged, booked with MissionsManager and then
 * animated, and the animation ends in the payload's callback. From the click on, hasSkippedMission
 * holds off progress events and button swaps until a failed purchase or a refresh clears it. The
 * coroutines share currentProgress, the value on show.
 */
#include "ui/rewards/challenges/missions/MissionCell.h"

#include "ads/setup/AdLocations.h"
#include "ads/setup/AdSystemEventLogger.h"
#include "ads/setup/AdSystemManager.h"
#include "analytics/facade/Flurry.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/input/ClickEvent.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/Easings.h"
#include "foundation/extensions/MiscExtensions.h"
#include "game/run/Game.h"
#include "localization/Localized.h"
#include "progression/missions/MissionSkip.h"
#include "progression/missions/MissionsData.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/AnimatedTVIcon.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/RefParts.h"
#include "ui/framework/helpers/TemplateParts.h"
#include "ui/framework/helpers/TouchParts.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/videobutton/VideoButtonLooks.h"

#include <algorithm>
#include <cmath>

namespace UI::Pages::MissionsPageInternal {

namespace {

using engine::ui::Label;
using engine::ui::Sprite;
using Tessal::Common::Extensions::MiscExtensions;
using VideoState = MissionsManager::VideoButtonTrackingState;
using Tessal::Common::Utility::Easings;

// Past the first bounce of the elastic curve the wobble is damped to a fifth.
constexpr float kFirstImpact = 0.36363637f;

using Localization::Localized;

using rewards::SetActive;

template <class W>
void SetScale(const engine::Ref<W>& widget, float scale) {
    if (W* w = widget.get()) w->transform()->SetLocalScale({scale, scale, scale});
}

bool IsInGame() {
    // No Game instance counts as not being in a run, which selects the menu ad location.
    const VARNOK::Orvane::Game* game = VARNOK::Orvane::Game::Instance();
    return game && game->IsInGame.Value();
}

// The skip's ad location: the pause one during a run, the menu one otherwise.
const AdLocations::AdLocationInfo* SkipLocation() {
    return IsInGame() ? AdLocations::SKIP_MISSION_PAUSE_VIDEOS() : AdLocations::SKIP_MISSION_TOUR_VIDEOS();
}

// These names go out as the "Video" value in the analytics events, so renaming one changes the
// reported data. The return after the switch covers a value outside the enum.
const char* VideoStateName(VideoState state) {
    switch (state) {
    case VideoState::NotSet:
        return "NotSet";
    case VideoState::Fill:
        return "Fill";
    case VideoState::NoFill:
        return "NoFill";
    case VideoState::Cooldown:
        return "Cooldown";
    case VideoState::AlreadyUsedForSet:
        return "AlreadyUsedForSet";
    }
    return "NotSet";
}

// The cast is unchecked. It holds because CreateTemplate binds both buttons to the MissionCell
// itself as the target component.
MissionCell& Cell(engine::Component& c) {
    return static_cast<MissionCell&>(c);
}

} // namespace

// The event handlers capture this, so the subscriptions must not outlive the cell. OnDestroy drops
// them as well; whichever comes second finds nothing left to clear.
MissionCell::~MissionCell() {
    UnhookEvents();
}

ENGINE_REMAP_REFERENCES(MissionCell, engine::Behaviour)

engine::GameObject* MissionCell::CreateTemplate() {
    using uitemplate::Part;
    using uitemplate::WidgetPart;
    engine::GameObject* root = engine::GameObject::CreateAsset("MissionCell");
    auto* cell = root->AddComponent<MissionCell>();
    cell->_headerSprite = WidgetPart<Sprite>(*root, "Header", 300, 50, 2, {0.0f, 20.0f, 0.0f});
    cell->_missionText = WidgetPart<Label>(*cell->_headerSprite->gameObject(), "MissionText", 280, 40, 3);
    // MissionText puts colour tags around its numbers; without encoding support the label would
    // show them as plain text.
    cell->_missionText->SetSupportEncoding(true);
    cell->_backgroundSprite = WidgetPart<Sprite>(*root, "BottomPanel", 300, 60, 1, {0.0f, -20.0f, 0.0f});
    engine::GameObject* panel = cell->_backgroundSprite->gameObject();
    // The bar, the number, the flash and both skip buttons hang under this one object, so hiding
    // it on completion takes them away together.
    cell->_inProgressDisplay = Part(*panel, "InProgress");
    engine::GameObject* slider = Part(*cell->_inProgressDisplay, "Progress", {-60.0f, 0.0f, 0.0f});
    Sprite* fill = WidgetPart<Sprite>(*slider, "Foreground", 160, 16, 3);
    cell->_progressSlider = slider->AddComponent<engine::ui::ProgressBar>();
    cell->_progressSlider->foregroundWidget = fill;
    cell->_missionProgress =
        WidgetPart<Label>(*cell->_inProgressDisplay, "ProgressNumber", 60, 24, 4, {-60.0f, 0.0f, 0.0f});
    cell->_progressFlashSprite =
        WidgetPart<Sprite>(*cell->_inProgressDisplay, "ProgressFlash", 160, 16, 5, {-60.0f, 0.0f, 0.0f});
    // Both skip buttons get the same size and place, because ShowSkipButton leaves just one of
    // them active at a time.
    const auto button = [&](std::string name, engine::ui::ClickEvent::Method action, std::string actionName) {
        return uitemplate::ButtonPart(*cell->_inProgressDisplay, std::move(name), 90, 44, 6, {90.0f, 0.0f, 0.0f}, *cell,
                                      action, std::move(actionName))
            ->gameObject();
    };
    cell->_skipWithKeysButton = button(
        "SkipWithCoins", [](engine::Component& c) { Cell(c).OnBuyClicked(); }, "MissionCell.OnBuyClicked");
    cell->_missionSkipText = WidgetPart<Label>(*cell->_skipWithKeysButton, "SkipText", 80, 18, 7, {0.0f, 10.0f, 0.0f});
    cell->_skipCost = WidgetPart<Label>(*cell->_skipWithKeysButton, "Cost", 80, 18, 7, {0.0f, -10.0f, 0.0f});
    cell->_skipWithVideoButton = button(
        "SkipWithVideo", [](engine::Component& c) { Cell(c).OnSkipWithVideoClicked(); },
        "MissionCell.OnSkipWithVideoClicked");
    cell->_videoLabel = WidgetPart<Label>(*cell->_skipWithVideoButton, "VideoLabel", 80, 18, 7, {10.0f, 0.0f, 0.0f});
    cell->_animatedTVIconContainer =
        WidgetPart<engine::ui::Widget>(*cell->_skipWithVideoButton, "TVIconContainer", 22, 20, 7, {-32.0f, 0.0f, 0.0f});
    cell->_animatedTVIconPrefab = uitemplate::MakeAnimatedTVIconPrefab(*root);
    // The animated television draws over whatever lies on the cell: a popup hides it.
    cell->_hideWhenPopupsActive = {cell->_animatedTVIconContainer->gameObject()};
    cell->_completedDisplay = Part(*panel, "Completed");
    cell->_completedDisplay->AddComponent<UI::Generic::Layout::HorizontalLayout>();
    cell->_completedLabel = WidgetPart<Label>(*cell->_completedDisplay, "CompletedLabel", 160, 30, 4);
    cell->_checkmarkSprite = WidgetPart<Sprite>(*cell->_completedDisplay, "Checkmark", 30, 30, 4);
    for (int i = 0; i < 2; ++i)
        cell->_completedGlows.push_back(
            WidgetPart<Sprite>(*panel, "Glow" + std::to_string(i), 300, 60, 2, {0.0f, 0.0f, 0.0f}));
    // This mark hangs on the header, not on the bottom panel, so it can still be seen on a cell
    // whose panel is hidden.
    cell->_progressComplete =
        WidgetPart<Sprite>(*cell->_headerSprite->gameObject(), "ProgressComplete", 30, 30, 4, {130.0f, 0.0f, 0.0f})
            ->gameObject();
    return root;
}

// ---- set-up and refresh

void MissionCell::Init(MissionCellPayload payload) {
    _cell.hasSkippedMission = false;
    _cell.payload = std::move(payload);
    // The background's height has to be set first: CalculateHeaderHeight reads it back from the
    // sprite when the payload gives no header height of at least 1.
    if (Sprite* background = _backgroundSprite.get()) background->SetHeight(_cell.payload.cellHeight);
    if (Sprite* header = _headerSprite.get())
        header->SetHeight(_cell.payload.headerHeight >= 1 ? _cell.payload.headerHeight : CalculateHeaderHeight());
    // Has to come before Refresh, since RefreshState asks whether the panel is active to decide
    // where completion is shown.
    SetActive(_backgroundSprite, CanShowBottomPanel());
    HookEvents();
    AlignCompletedText();
    CreateTVIcon();
    Refresh();
    // Set last, so that the next RefreshIfNotNewlyCreated leaves the paint just done alone.
    _cell.isNewlyCreated = true;
}

void MissionCell::CreateTVIcon() {
    // Init may run again on the same cell, for a new payload; the icon made the first time is
    // kept.
    if (_cell.tvIcon) return;
    _cell.tvIcon = videobutton::MakeTVIcon(_animatedTVIconPrefab.get(), _animatedTVIconContainer.get());
}

engine::GameObject* MissionCell::tvIcon() const {
    return _cell.tvIcon.get();
}

int32_t MissionCell::CalculateHeaderHeight() const {
    const Sprite* background = _backgroundSprite.get();
    const int32_t height = background ? background->height() : _cell.payload.cellHeight;
    // A height equal to BG_TRIGGER_HEIGHT still gets the small header; only a taller background
    // gets the large one.
    return height <= BG_TRIGGER_HEIGHT ? MIN_HEADER_HEIGHT : MAX_HEADER_HEIGHT;
}

bool MissionCell::IsBottomBoxActive() const {
    const Sprite* background = _backgroundSprite.get();
    // This looks at the parents too, so the answer is also false while an ancestor of the panel is
    // inactive.
    return background && background->gameObject()->activeInHierarchy();
}

void MissionCell::Refresh() {
    // Must be cleared before ShowSkipButton, which returns at once while the flag is set and would
    // leave the previous choice of button in place.
    _cell.hasSkippedMission = false;
    RefreshState();
    UpdateText();
    UpdateProgress();
    ResetAnimations();
    ShowSkipButton();
}

void MissionCell::Refresh(const MissionInfo& info) {
    _cell.payload.missionInfo = info;
    Refresh();
}

// The first call after Init only uses up the flag, and the info passed in is dropped; later calls
// repaint. OnDisable clears the flag too, so a cell that was hidden in between takes the first
// info it gets.
void MissionCell::RefreshIfNotNewlyCreated(const MissionInfo& info) {
    if (!_cell.isNewlyCreated) Refresh(info);
    _cell.isNewlyCreated = false;
}

void MissionCell::OnDisable() {
    _cell.isNewlyCreated = false;
}

void MissionCell::OnDestroy() {
    UnhookEvents();
}

void MissionCell::HookEvents() {
    // Keeps a repeated Init from subscribing twice, which would run each handler twice per event.
    if (!_cell.connections.empty()) return;
    _cell.connections.Add(MissionsManager::Instance().onMissionProgressed.Subscribe(
        [this](int32_t index, float factor) { OnMissionProgress(index, factor); }));
    _cell.connections.Add(
        AdSystemManager::onFailedToShowVideo.Subscribe([this](const auto*, const auto*) { OnVideoEnded(); }));
    _cell.connections.Add(UIScreenController::OnOverlayManuallyClosed.Subscribe([this] { OnVideoEnded(); }));
    _cell.connections.Add(
        UIScreenController::OnPopupShown.Subscribe([this](const std::string&) { ShowWhenPopupsInactive(false); }));
    _cell.connections.Add(UIScreenController::OnLastPopupClosed.Subscribe([this] { ShowWhenPopupsInactive(true); }));
    // The choice between purchase and video is made anew when the player comes back to the app.
    _cell.connections.Add(UIScreenController::OnApplicationResumed.Subscribe([this] { ShowSkipButton(); }));
}

void MissionCell::UnhookEvents() {
    _cell.connections.Clear();
}

void MissionCell::ShowWhenPopupsInactive(bool show) {
    for (const engine::Ref<engine::GameObject>& object : _hideWhenPopupsActive)
        SetActive(object, show);
}

void MissionCell::AlignCompletedText() {
    if (Label* label = _completedLabel.get()) label->SetText(Localized("MISSION_PAGE_COMPLETED"));
    SetActive(_completedLabel, true);
    SetActive(_checkmarkSprite, true);
    if (engine::GameObject* display = _completedDisplay.get())
        if (auto* layout = display->GetComponent<UI::Generic::Layout::HorizontalLayout>()) layout->Align(true);
    // Measured with the text in place; hidden again a frame later when not complete.
    if (!_cell.payload.missionInfo.complete && gameObject()->activeInHierarchy())
        StartCoroutine(HideCompletedTextNextFrame());
}

engine::Routine MissionCell::HideCompletedTextNextFrame() {
    co_yield {};
    // The payload may have been replaced during the frame's wait; if the mission is complete by
    // now, the text and the mark must stay.
    if (_cell.payload.missionInfo.complete) co_return;
    SetActive(_completedLabel, false);
    SetActive(_checkmarkSprite, false);
}

void MissionCell::RefreshState() {
    const bool complete = _cell.payload.missionInfo.complete;
    const UI::ColorData& palette = UI::ColorData::instance();
    if (Sprite* background = _backgroundSprite.get()) background->SetColor(complete ? palette.lime : palette.pigeon);
    const bool bottom = IsBottomBoxActive();
    // When the panel is visible its completed display tells the news; the mark on the header
    // stands in when there is no panel to see.
    SetActive(_progressComplete, complete && !bottom);
    SetActive(_missionProgress, !complete || bottom);
    SetActive(_completedLabel, complete);
    SetActive(_checkmarkSprite, complete);
    for (const engine::Ref<Sprite>& glow : _completedGlows) {
        SetActive(glow, complete);
        if (Sprite* g = glow.get()) g->SetAlpha(1.0f);
    }
    SetActive(_inProgressDisplay, !complete);
    // Also turns the colliders back on for an unfinished mission after a click or a progress
    // animation switched them off.
    EnableSkipButtons(!complete);
}

// Goals below 2 take the singular description. The text gets two highlighted numbers, the goal
// first and then what is left: goal 5 with progress 2 passes 5 and 3. A translation has to keep to
// that order of arguments.
std::string MissionCell::MissionText(const MissionInfo& info) {
    const int32_t goal = info.mission.goal;
    const std::string key =
        (goal < 2 ? info.missionTemplate.descriptionSingle : info.missionTemplate.description).value_or("");
    const std::string colour = MiscExtensions::ToUIHex(UI::ColorData::instance().sun);
    const auto highlighted = [&colour](int32_t n) { return "[c]" + colour + std::to_string(n) + "[-][/c]"; };
    return LocalizedFormat::Format(Localized(key), highlighted(goal), highlighted(goal - info.progress));
}

void MissionCell::UpdateText() {
    if (Label* text = _missionText.get()) text->SetText(MissionText(_cell.payload.missionInfo));
    const std::vector<MissionSkip>& skips = MissionsData::skipData();
    // The skip price goes by the mission's slot in the set, not by the mission. A slot outside the
    // price list leaves the cost blank.
    const int32_t slot = _cell.payload.missionIndex;
    if (Label* cost = _skipCost.get())
        cost->SetText(slot >= 0 && slot < static_cast<int32_t>(skips.size()) ? std::to_string(skips[slot].GetPrice())
                                                                             : std::string());
    if (Label* video = _videoLabel.get()) video->SetText(Localized("FREE_WITH_EXCLAMATION"));
    if (Label* skip = _missionSkipText.get()) skip->SetText(Localized("MISSION_PAGE_SKIP_TEXT"));
}

float MissionCell::BarValue(float progress, int32_t goal) {
    // A less-than or equal mission may carry a goal of 0: it shows a full bar.
    if (goal <= 0) return 1.0f;
    // Progress is a float so that the animation can move the bar between whole steps: 3.5 of 10
    // gives 0.35. The share is not clamped here.
    return progress / static_cast<float>(goal);
}

void MissionCell::UpdateProgress() {
    const int32_t progress = _cell.payload.missionInfo.progress;
    if (Label* label = _missionProgress.get()) label->SetText(std::to_string(progress));
    if (engine::ui::ProgressBar* bar = _progressSlider.get()) bar->SetValue(BarValue(progress, goal()));
    // Remembered as the starting point of the next bar animation.
    _cell.currentProgress = progress;
}

// Returns the animated widgets to their resting look: scales at 1, the flash opaque but hidden.
// AnimateProgressBarCoroutine counts on this, as it only has to activate the flash and fade it
// out.
void MissionCell::ResetAnimations() {
    UpdateProgress();
    SetScale(_checkmarkSprite, 1.0f);
    SetScale(_completedLabel, 1.0f);
    SetScale(_missionProgress, 1.0f);
    if (Sprite* flash = _progressFlashSprite.get()) {
        flash->SetAlpha(1.0f);
        flash->gameObject()->SetActive(false);
    }
}

void MissionCell::ShowSkipButton() {
    // Once a skip is under way the buttons must not change places, for instance when the app
    // resumes after a video.
    if (_cell.hasSkippedMission) return;
    MissionsManager& missions = MissionsManager::Instance();
    const bool video = missions.CanThisMissionSkipWithVideo(_cell.payload);
    SetActive(_skipWithKeysButton, !video);
    SetActive(_skipWithVideoButton, video);
    // The ad tracker hears of a video button offered with or without an ad behind it.
    if (missions.videoButtonState == VideoState::Fill || missions.videoButtonState == VideoState::NoFill)
        Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogAttemptToShowButtonFlow(SkipLocation());
}

// Switches the colliders only. A disabled button stays visible but takes no clicks; which of the
// two is visible is up to ShowSkipButton.
void MissionCell::EnableSkipButtons(bool enabled) {
    for (const engine::Ref<engine::GameObject>* button : {&_skipWithKeysButton, &_skipWithVideoButton})
        if (engine::GameObject* b = button->get())
            if (auto* collider = b->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(enabled);
}

// ---- skips

void MissionCell::OnBuyClicked() {
    // The collider goes off before the purchase starts, so a second tap cannot order the same skip
    // again.
    if (engine::GameObject* button = _skipWithKeysButton.get())
        if (auto* collider = button->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(false);
    // Set before the purchase call: if the handler answers a failure within that call, the reset
    // in OnPurchaseFailure has to be the last word.
    _cell.hasSkippedMission = true;
    PurchaseHandler::Instance().PurchaseSkipMission(_cell.payload.missionIndex, this);
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::MissionSet);
}

void MissionCell::OnPurchaseSuccessful() {
    // Logged before the skip is booked, while the set number and the video state are still those
    // from before it. OnVideoEnded keeps the same order.
    TrackSuccessfulSkipFlurry(false);
    MissionsManager::Instance().SkipMission(_cell.payload.missionIndex, false);
    AnimateSkip();
}

void MissionCell::OnPurchaseFailure() {
    // With the flag down, progress events and button swaps reach the cell again, and the player
    // can retry.
    _cell.hasSkippedMission = false;
    EnableSkipButtons(true);
}

void MissionCell::OnSkipWithVideoClicked() {
    _cell.hasSkippedMission = true;
    // Arms OnVideoEnded. It must be set before Show, or a failure reported during that call would
    // be ignored and the skip lost.
    _cell.isVideoPlaying = true;
    BreadcrumbBadge::Consume(BreadcrumbBadge::BreadcrumbEvent::MissionSet);
    const AdLocations::AdLocationInfo* location = SkipLocation();
    Tessal::Common::JsonUtil::AdTrackingSystemLogger::LogVideoAdButtonClick(location);
    AdSystemManager::Show(location, refparts::WhileAlive<&MissionCell::OnVideoEnded>(*this));
}

// The video watched, failed to show or its overlay closed by hand: each grants the
// skip, the first one only.
void MissionCell::OnVideoEnded() {
    // The failed-video and closed-overlay events are not tied to one cell, so a cell that started
    // no video of its own has to stop here. The flag drops at the end of the method, which turns
    // away later signals for the same video.
    if (!_cell.isVideoPlaying) return;
    if (engine::GameObject* button = _skipWithVideoButton.get())
        if (auto* collider = button->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(false);
    TrackSuccessfulSkipFlurry(true);
    MissionsManager::Instance().SkipMission(_cell.payload.missionIndex, true);
    AnimateSkip();
    _cell.isVideoPlaying = false;
}

int32_t MissionCell::CompletedMissionsInSet() const {
    int32_t count = 0;
    for (const MissionInfo& info : MissionsManager::Instance().GetMissionInfo())
        count += info.complete ? 1 : 0;
    return count;
}

void MissionCell::AnimateSkip() {
    // The count is taken now, after the skip was booked, and travels with the coroutine; missions
    // completed while the animation plays do not alter what the callback receives.
    StartCoroutine(CompleteAnimationInternal(CompletedMissionsInSet()));
}

// Sends two analytics events for one skip. Slot 1 of set 7 is reported as "7-1". The video value
// is "Used" for a video skip; for a purchase with an ad ready it names the slot the video was
// meant for, as in "AvailableFor_7-2_NotUsed"; otherwise it is the state's name. When the state is
// NotSet the field is left out of both events.
void MissionCell::TrackSuccessfulSkipFlurry(bool skippedWithVideo) {
    MissionsManager& missions = MissionsManager::Instance();
    const std::string setAndIndex =
        std::to_string(missions.currentMissionSet()) + "-" + std::to_string(_cell.payload.missionIndex);
    const bool fromPause = _cell.payload.source == PayloadSource::PauseMenu;
    // The height needed differs between the two screens, and the comparison below is strict: a
    // cell exactly at the minimum is reported as "False".
    const int32_t minimum = fromPause ? MIN_BG_HEIGHT : MIN_BG_HEIGHT_FOR_CHALLENGES_SCREEN;
    std::string video;
    if (missions.videoButtonState != VideoState::NotSet) {
        if (skippedWithVideo)
            video = "Used";
        else if (missions.videoButtonState == VideoState::Fill)
            video = "AvailableFor_" + std::to_string(missions.currentMissionSet()) + "-" +
                    std::to_string(PlayerSave::currentSkipForVideoMissionIndex()) + "_NotUsed";
        else
            video = VideoStateName(missions.videoButtonState);
    }
    Flurry::Parameters purchased;
    purchased["Mission Set and Index"] = setAndIndex;
    if (!video.empty()) purchased["Video"] = video;
    Flurry::LogEventWithSeveralParameters("Boost Mission Skip purchased", purchased);
    Flurry::Parameters info;
    info["Mission Set and Index"] = setAndIndex;
    info["Mission Skipped From"] = fromPause ? "PauseMenu" : "ChallengesScreen";
    info["Can skip from pause"] = _cell.payload.cellHeight > minimum ? "True" : "False";
    if (!video.empty()) info["Video"] = video;
    Flurry::LogEventWithSeveralParameters("Boost Mission Skip info", info);
}

// ---- progress while visible

void MissionCell::OnMissionProgress(int32_t missionIndex, float completionFactor) {
    // Progress is animated only on a visible cell, for its own slot, and not once a skip has
    // begun, whose own animation already drives the bar to the goal.
    if (!gameObject()->activeInHierarchy() || missionIndex != _cell.payload.missionIndex || _cell.hasSkippedMission)
        return;
    EnableSkipButtons(false);
    // The factor is turned into a whole number of steps, halves rounding up: goal 10 at 0.25 gives
    // 2.5 and so 3. The payload's mission info is not touched, so a plain Refresh() goes back to
    // the progress stored there.
    StartCoroutine(AnimateBackgroundProgress(static_cast<int32_t>(std::lround(goal() * completionFactor))));
}

engine::Routine MissionCell::AnimateBackgroundProgress(int32_t finalProgress) {
    // A finished mission goes to the full completion sequence, and the skip buttons stay disabled.
    // Short of the goal, they come back after a second.
    if (finalProgress >= goal()) {
        StartCoroutine(CompleteAnimationInternal(CompletedMissionsInSet()));
        co_return;
    }
    StartCoroutine(AnimateProgressBarCoroutine(finalProgress));
    co_yield engine::WaitForSecondsRealtime{1.0f};
    EnableSkipButtons(true);
}

// Runs the bar, then the panel, then the callback. The steps are spaced by fixed waits and do not
// wait for the started coroutines to end, so a change to PROGRESS_HALF_SECONDS calls for a look at
// both waits here. Real time is used because the cell also serves the pause menu.
engine::Routine MissionCell::CompleteAnimationInternal(int32_t completedMissionsCount) {
    StartCoroutine(AnimateProgressBarCoroutine(goal()));
    co_yield engine::WaitForSecondsRealtime{COMPLETE_BAR_WAIT};
    StartCoroutine(AnimateBottomPanelCoroutine());
    co_yield engine::WaitForSecondsRealtime{COMPLETE_PANEL_WAIT};
    if (_cell.payload.onMissionCellAnimationComplete)
        _cell.payload.onMissionCellAnimationComplete(completedMissionsCount);
}

engine::Routine MissionCell::AnimateProgressBarCoroutine(int32_t finalProgress) {
    // Starts from the number on show and not from the payload, so a further progress event carries
    // on where the last one stopped.
    const float start = static_cast<float>(_cell.currentProgress);
    float t = 0.0f;
    while (t < PROGRESS_HALF_SECONDS) {
        t += engine::Time::unscaledDeltaTime();
        const float p = std::clamp(t / PROGRESS_HALF_SECONDS, 0.0f, 1.0f);
        const float value = start + (static_cast<float>(finalProgress) - start) * p;
        // The label shows whole numbers while the bar moves smoothly: from 2 to 5, halfway gives
        // 3.5, so the label reads 4 and the bar stands at 3.5 over the goal.
        _cell.currentProgress = static_cast<int32_t>(std::lround(value));
        if (Label* label = _missionProgress.get()) label->SetText(std::to_string(_cell.currentProgress));
        if (engine::ui::ProgressBar* bar = _progressSlider.get()) bar->SetValue(BarValue(value, goal()));
        co_yield {};
    }
    // Second half: the flash fades out while the number springs into place.
    t = 0.0f;
    SetActive(_progressFlashSprite, true);
    while (t < PROGRESS_HALF_SECONDS) {
        t += engine::Time::unscaledDeltaTime();
        const float p = std::min(t / PROGRESS_HALF_SECONDS, 1.0f);
        if (Sprite* flash = _progressFlashSprite.get()) flash->SetAlpha(1.0f - p);
        float s = Easings::ElasticEaseOut(p);
        // An overshoot of 1.2 shrinks to 1.04. At p 1 the curve is at 1, so the number ends at its
        // normal size.
        if (p > kFirstImpact) s = (s - 1.0f) / 5.0f + 1.0f;
        SetScale(_missionProgress, s);
        co_yield {};
    }
}

// Swaps the progress display for the completed one in two halves: first the label springs in while
// the glows brighten, then the check mark follows. The mark is hidden at the start so that it does
// not show ahead of its turn.
engine::Routine MissionCell::AnimateBottomPanelCoroutine() {
    SetActive(_inProgressDisplay, false);
    SetActive(_checkmarkSprite, false);
    SetActive(_completedLabel, true);
    if (Sprite* background = _backgroundSprite.get()) background->SetColor(UI::ColorData::instance().lime);
    for (const engine::Ref<Sprite>& glow : _completedGlows) {
        SetActive(glow, true);
        // Activated at zero alpha, so the glows fade in rather than appear at full strength on the
        // first frame.
        if (Sprite* g = glow.get()) g->SetAlpha(0.0f);
    }
    float t = 0.0f;
    while (t < PROGRESS_HALF_SECONDS) {
        t += engine::Time::unscaledDeltaTime();
        const float p = std::min(t / PROGRESS_HALF_SECONDS, 1.0f);
        SetScale(_completedLabel, Easings::ElasticEaseOut(p));
        for (const engine::Ref<Sprite>& glow : _completedGlows)
            if (Sprite* g = glow.get()) g->SetAlpha(Easings::CubicEaseIn(p));
        co_yield {};
    }
    // Settles the label at its exact size before the check mark starts.
    SetScale(_completedLabel, 1.0f);
    t = 0.0f;
    SetActive(_checkmarkSprite, true);
    for (const engine::Ref<Sprite>& glow : _completedGlows)
        if (Sprite* g = glow.get()) g->SetAlpha(1.0f);
    while (t < PROGRESS_HALF_SECONDS) {
        t += engine::Time::unscaledDeltaTime();
        SetScale(_checkmarkSprite, Easings::ElasticEaseOut(std::min(t / PROGRESS_HALF_SECONDS, 1.0f)));
        co_yield {};
    }
    SetScale(_checkmarkSprite, 1.0f);
}

} // namespace UI::Pages::MissionsPageInternal
