#include "app/player/HeadlessAnniversary.h"

#include "app/player/HeadlessTaps.h"
#include "app/player/TapWalk.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "progression/collection/BoardManager.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/hooks/EventVideos.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/AlignTimer.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/deals/StoreEventContainerPayload.h"
#include "ui/store/screen/deals/StoreEventContainerSmall.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using HeadlessTaps::ReachableNamed;
using Board = Info::Boards::BoardId;

// Simulated seconds the player waits for a screen to come, for the store's deals to
// settle, for a video, for the popup to open and for the payout.
constexpr double kScreenSeconds = 5;
constexpr double kDealSeconds = 3;
constexpr double kVideoSeconds = 30;

enum class Step { Off, ToStore, InStore, WaitingForVideo, Opening, Watching, Leaving, Done };

struct State {
    Step step = Step::Off;
    TapWalk walk;
    std::string outcome; // printed once the player is back on the front screen
};

State& S() {
    static State state;
    return state;
}

void Next(Step step) {
    S().step = step;
    S().walk.Begin();
}

// Back to the front screen, to say there what came of it.
void Leave(const char* outcome) {
    S().outcome = outcome;
    Next(Step::Leaving);
}

void Finish() {
    const bool owned = Data::Managers::BoardManager::IsBoardOwned(Board::birthdayBoard01);
    const bool selected = PlayerSave::currentBoardId() == Board::birthdayBoard01;
    std::printf("runner: anniversary board: %s, %s, %s\n", S().outcome.c_str(), owned ? "unlocked" : "locked",
                selected ? "selected" : "not selected");
    S().step = Step::Done;
}

// The store's limited deal whose button opens the offer, where a tap reaches it.
std::optional<engine::Vector2> OfferDeal(const UIScreenController& screens) {
    const engine::Transform* store = TapWalk::ScreenTransform(screens, UIScreens::STORE_SCREEN);
    if (!store) return std::nullopt;
    for (const StoreEventContainerSmall* cell : engine::ui::Query::FindByComponent<StoreEventContainerSmall>()) {
        const auto& payload = cell->payload();
        const UIButtonOverlayOff* button = cell->_buyButton.get();
        if (!payload || !button || !cell->transform()->IsChildOf(store) ||
            payload->cellAppearancePayload.buttonAction != EventCellButtonAction::OpenPopup ||
            payload->cellAppearancePayload.popupID != UIScreens::BIRTHDAY_BOARD_POPUP)
            continue;
        if (std::optional<engine::Vector2> centre = HeadlessTaps::TappableAt(*button->gameObject())) return centre;
    }
    return std::nullopt;
}

bool InShop(const std::string& top) {
    return top == UIScreens::STORE_SCREEN || top == UIScreens::UPGRADE_SCREEN || top == UIScreens::FREE_STUFF_SCREEN;
}

} // namespace

void HeadlessAnniversary::Enable() {
    S().step = Step::ToStore;
}

bool HeadlessAnniversary::WatchingVideo() {
    State& s = S();
    UIScreenController* screens = UIScreenController::Instance();
    if (s.step == Step::Off || s.step == Step::Done || !screens) return false;
    if (s.walk.LetGo()) return true;
    const TapWalk::Sight sight = TapWalk::Look(*screens);
    const std::string& top = sight.top;
    const std::string& popup = sight.popup;
    const bool settled = sight.settled;
    switch (s.step) {
    case Step::ToStore:
        // From the front screen, once the popups over it are gone (the session
        // dismisses them): its shop button, then the shop footer's store button.
        if (!s.walk.FromFront(sight)) return false;
        if (top == UIScreens::STORE_SCREEN) {
            Next(Step::InStore);
            return true;
        }
        if (s.walk.Waited(kScreenSeconds)) {
            Leave("the store did not open");
            return true;
        }
        // Another popup on the way is the session's to dismiss.
        if (!popup.empty()) return false;
        if (!settled) return true;
        if (const engine::Transform* shown = TapWalk::ScreenTransform(*screens, top)) {
            const char* control = top == UIScreens::FRONT_SCREEN ? "ShopButton" : InShop(top) ? "StoreButton" : nullptr;
            if (control)
                if (std::optional<engine::Vector2> at = ReachableNamed(control, shown)) s.walk.Press(*at);
        }
        return true;
    case Step::InStore:
        // The offer is one of the limited deals at the top of the store's list.
        if (!popup.empty()) return false;
        if (!settled) return true;
        if (!OfferDeal(*screens)) {
            if (s.walk.Waited(kDealSeconds)) Leave("the store shows no way to the offer");
            return true;
        }
        Next(Step::WaitingForVideo);
        return true;
    case Step::WaitingForVideo:
        if (!EventVideos::IsCached(EventVideos::BIRTHDAY_BOARD_VIDEO)) {
            if (s.walk.Waited(kVideoSeconds)) Leave("no video came");
            return true;
        }
        if (const std::optional<engine::Vector2> deal = OfferDeal(*screens)) {
            s.walk.Press(*deal);
            Next(Step::Opening);
        } else {
            Leave("the offer's deal went");
        }
        return true;
    case Step::Opening: {
        // The popup slides in: its button takes taps once it rests.
        const engine::Transform* shown =
            popup == UIScreens::BIRTHDAY_BOARD_POPUP ? TapWalk::ScreenTransform(*screens, popup) : nullptr;
        const std::optional<engine::Vector2> video =
            shown && settled ? ReachableNamed("VideoButton", shown) : std::nullopt;
        if (!video) {
            if (s.walk.Waited(kScreenSeconds)) Leave(shown ? "no video button to tap" : "the offer did not open");
            return true;
        }
        s.walk.Press(*video);
        Next(Step::Watching);
        return true;
    }
    case Step::Watching:
        // The video plays over the next frames; its payout closes the popup.
        if (Data::Managers::BoardManager::IsBoardOwned(Board::birthdayBoard01))
            Leave("video watched");
        else if (s.walk.Waited(kVideoSeconds))
            Leave("the video did not pay");
        return true;
    case Step::Leaving:
        // The celebration over the store is the session's to play; then the footer's
        // menu button.
        if (top == UIScreens::FRONT_SCREEN) {
            Finish();
            return false;
        }
        if (s.walk.Waited(kVideoSeconds)) {
            Finish();
            return false;
        }
        if (!popup.empty()) return false;
        if (!settled) return true;
        if (const engine::Transform* shown = TapWalk::ScreenTransform(*screens, top))
            if (std::optional<engine::Vector2> at = ReachableNamed("MenuButton", shown)) s.walk.Press(*at);
        return true;
    default:
        return false;
    }
}
