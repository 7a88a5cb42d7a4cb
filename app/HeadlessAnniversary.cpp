#include "app/HeadlessAnniversary.h"

#include "app/HeadlessTaps.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Readiness.h"
#include "progression/collection/BoardManager.h"
#include "storage/save/PlayerSave.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <cstdio>
#include <optional>

namespace {

using HeadlessTaps::ReachableNamed;
using HeadlessTaps::Touch;
using Board = Info::Boards::BoardId;

// Simulated seconds the player looks for the offer's button while the front screen's
// buttons slide in, waits for a video, for the popup to open and for the payout.
constexpr double kEntrySeconds = 3;
constexpr double kVideoSeconds = 30;
constexpr double kOpenSeconds = 5;

enum class Step { Off, Looking, WaitingForVideo, ReleasingEntry, Opening, Releasing, Watching, Done };

struct State {
    Step step = Step::Off;
    double since = 0; // simulated time the step began
    std::optional<engine::Vector2> pressed;
};

State& S() {
    static State state;
    return state;
}

double Now() {
    return engine::Time::unscaledTimeAsDouble();
}

void Next(Step step) {
    S().step = step;
    S().since = Now();
}

bool Waited(double seconds) {
    return Now() - S().since > seconds;
}

void Finish(const char* what) {
    const bool owned = Data::Managers::BoardManager::IsBoardOwned(Board::birthdayBoard01);
    const bool selected = PlayerSave::currentBoardId() == Board::birthdayBoard01;
    std::printf("runner: anniversary board: %s, %s, %s\n", what, owned ? "unlocked" : "locked",
                selected ? "selected" : "not selected");
    S().step = Step::Done;
}

// The front screen's control that opens the offer, where a tap reaches it.
std::optional<engine::Vector2> Entry(const UIScreenController& screens) {
    const UIScreen* front = screens.GetScreenFromCache(UIScreens::FRONT_SCREEN);
    return front ? HeadlessTaps::ReachableOpener(UIScreens::BIRTHDAY_BOARD_POPUP, *front->transform()) : std::nullopt;
}

} // namespace

void HeadlessAnniversary::Enable() {
    S().step = Step::Looking;
    S().since = -1;
}

bool HeadlessAnniversary::WatchingVideo() {
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (s.step == Step::Off || s.step == Step::Done || !screens) return false;
    switch (s.step) {
    case Step::Looking:
    case Step::WaitingForVideo:
        // The offer is opened from the front screen only, once the popups over it are
        // gone (the session dismisses them) and it has settled.
        if (screens->GetTopScreenName() != UIScreens::FRONT_SCREEN || screens->isShowingPopup() ||
            !engine::ui::Readiness::IsReady()) {
            // The look starts again where the front screen settles next.
            if (s.step == Step::Looking) s.since = -1;
            return false;
        }
        if (s.since < 0) Next(Step::Looking);
        if (!Entry(*screens)) {
            if (s.step == Step::Looking && !Waited(kEntrySeconds)) return true;
            Finish(s.step == Step::Looking ? "the front screen shows no way to the offer" : "the offer's button went");
            return false;
        }
        if (s.step == Step::Looking) Next(Step::WaitingForVideo);
        if (!EventVideos::IsCached(EventVideos::BIRTHDAY_BOARD_VIDEO)) {
            if (!Waited(kVideoSeconds)) return true;
            Finish("no video came");
            return false;
        }
        s.pressed = Entry(*screens);
        Touch(engine::TouchPhase::Began, *s.pressed);
        s.step = Step::ReleasingEntry;
        return true;
    case Step::ReleasingEntry:
        Touch(engine::TouchPhase::Ended, *s.pressed);
        s.pressed.reset();
        Next(Step::Opening);
        return true;
    case Step::Opening: {
        // The popup slides in: its button takes taps once it rests.
        const UIScreen* popup = screens->GetCurrentPopupName() == UIScreens::BIRTHDAY_BOARD_POPUP
                                    ? screens->GetScreenFromCache(UIScreens::BIRTHDAY_BOARD_POPUP)
                                    : nullptr;
        if (popup && engine::ui::Readiness::IsReady()) s.pressed = ReachableNamed("VideoButton", popup->transform());
        if (!s.pressed) {
            if (!Waited(kOpenSeconds)) return true;
            Finish(popup ? "no video button to tap" : "the offer did not open");
            return false;
        }
        Touch(engine::TouchPhase::Began, *s.pressed);
        s.step = Step::Releasing;
        return true;
    }
    case Step::Releasing:
        Touch(engine::TouchPhase::Ended, *s.pressed);
        s.pressed.reset();
        Next(Step::Watching);
        return true;
    case Step::Watching:
        // The video plays over the next frames; its payout closes the popup.
        if (Data::Managers::BoardManager::IsBoardOwned(Board::birthdayBoard01)) {
            Finish("video watched");
            return false;
        }
        if (Waited(kVideoSeconds)) {
            Finish("the video did not pay");
            return false;
        }
        return true;
    default:
        return false;
    }
}
