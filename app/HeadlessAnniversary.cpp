#include "app/HeadlessAnniversary.h"

#include "app/HeadlessTaps.h"
#include "engine/ui/query/Readiness.h"
#include "progression/collection/BoardManager.h"
#include "storage/save/PlayerSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/screens/UIScreens.h"

#include <cstdio>
#include <optional>

namespace {

using HeadlessTaps::ReachableNamed;
using HeadlessTaps::Touch;
using Board = Info::Boards::BoardId;

// Frames the player waits for a video, and then for the payout, before giving up.
constexpr int kWaitFrames = 60 * 30;

enum class Step { Off, WaitingForVideo, Opening, Pressing, Releasing, Watching, Done };

struct State {
    Step step = Step::Off;
    int frames = 0;
    std::optional<engine::Vector2> pressed;
};

State& S() {
    static State state;
    return state;
}

void Finish(const char* what) {
    const bool owned = Data::Managers::BoardManager::IsBoardOwned(Board::birthdayBoard01);
    const bool selected = PlayerSave::currentBoardId() == Board::birthdayBoard01;
    std::printf("runner: anniversary board: %s, %s, %s\n", what, owned ? "unlocked" : "locked",
                selected ? "selected" : "not selected");
    S().step = Step::Done;
}

} // namespace

void HeadlessAnniversary::Enable() {
    S().step = Step::WaitingForVideo;
}

bool HeadlessAnniversary::WatchingVideo() {
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (s.step == Step::Off || s.step == Step::Done || !screens) return false;
    switch (s.step) {
    case Step::WaitingForVideo:
        // The offer is opened from the front screen only.
        if (screens->GetTopScreenName() != UIScreens::FRONT_SCREEN) return false;
        if (++s.frames > kWaitFrames) {
            Finish("no video came");
            return false;
        }
        // Another popup first goes the way the session dismisses popups.
        if (screens->isShowingPopup()) return false;
        if (!engine::ui::Readiness::IsReady() || !EventVideos::IsCached(EventVideos::BIRTHDAY_BOARD_VIDEO)) return true;
        screens->PushPopup(UIScreens::BIRTHDAY_BOARD_POPUP);
        s.step = Step::Opening;
        s.frames = 0;
        return true;
    case Step::Opening:
        if (++s.frames > kWaitFrames) {
            Finish("no video button to tap");
            return false;
        }
        // The popup slides in: the button takes taps once it rests.
        if (!engine::ui::Readiness::IsReady() || !(s.pressed = ReachableNamed("VideoButton"))) return true;
        s.step = Step::Pressing;
        return true;
    case Step::Pressing:
        Touch(engine::TouchPhase::Began, *s.pressed);
        s.step = Step::Releasing;
        return true;
    case Step::Releasing:
        Touch(engine::TouchPhase::Ended, *s.pressed);
        s.pressed.reset();
        s.step = Step::Watching;
        s.frames = 0;
        return true;
    case Step::Watching:
        // The video plays over the next frames; its payout closes the popup.
        if (Data::Managers::BoardManager::IsBoardOwned(Board::birthdayBoard01)) {
            Finish("video watched");
            return false;
        }
        if (++s.frames > kWaitFrames) {
            Finish("the video did not pay");
            return false;
        }
        return true;
    default:
        return false;
    }
}
