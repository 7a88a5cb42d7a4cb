/*
 * Runs two step machines, one for each popup, that a caller polls until they answer false. Both
 * press a front screen button in one call, let go in a later one, wait for the popup to come on
 * top and tap its close button in the same way. The promotion's steps compare the current time
 * with a stored start, the welcome pack's steps tick a SimulatedWait. A button or popup that does
 * not come in time moves its machine to Done, so a visit cannot hold up the run for ever.
 */
#include "app/session/StoreVisitScene.h"

#include "app/player/HeadlessTaps.h"
#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/query/Readiness.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/PromotionManager.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreen.h"
#include "ui/framework/screens/UIScreens.h"

#include <cstdio>

namespace {

using HeadlessTaps::ReachableNamed;

// A screen or popup of a visit that does not come in 2 s is given up.
constexpr double kVisitGiveUpSeconds = 2;
// The promotion button waits for the front screen's intro to slide it in; the popup
// takes this long at most to open or to close.
constexpr double kPromotionButtonSeconds = 3;
// Counted afresh for each of the two: from letting go of the opening tap, then from letting go of
// the closing one.
constexpr double kPromotionPopupSeconds = 5;

// The front screen's button that opens `popup`, where a tap reaches it.
std::optional<engine::Vector2> PromotionButton(const UIScreenController& screens, const std::string& popup) {
    // A front screen that is not in the cache gives none, the same answer as a button out of
    // reach, so the caller goes on looking until its time is up.
    const UIScreen* front = screens.GetScreenFromCache(UIScreens::FRONT_SCREEN);
    return front ? HeadlessTaps::ReachableOpener(popup, *front->transform()) : std::nullopt;
}

} // namespace

// Only a machine still at Start is reported. One that has moved on adds nothing, even if it went
// to Done without a popup.
void StoreVisitScene::AddNotDone(const std::string& never, std::vector<SessionNotDone>& notDone) const {
    if (m_log.options.openPromotion && m_offer == Offer::Start) notDone.push_back({"--promotion-popup", never});
    if (m_log.options.openWelcomePack && m_pack == Pack::Start) notDone.push_back({"--welcome-pack", never});
}

// True while the visit is under way. False covers both a visit that is over and one that cannot
// begin yet; in the second case the step stays at Start and the next call tries again.
bool StoreVisitScene::VisitingPromotion() {
    if (!m_log.active || !m_log.options.openPromotion || !m_host.MenusOpen()) return false;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    const double now = engine::Time::unscaledTimeAsDouble();
    // Changes the step and restarts its clock together. Where m_offer is assigned alone, the new
    // step is Done or one that sets the clock itself when it lets go of the tap.
    const auto next = [&](Offer step) {
        m_offer = step;
        m_offerSince = now;
    };
    switch (m_offer) {
    case Offer::Start: {
        // From the front screen before the first run, once the popups over it are gone.
        if (m_log.normalRuns > 0) m_offer = Offer::Done;
        // A run already played ends the visit for good, while the other conditions only put it
        // off.
        if (m_log.normalRuns > 0 || TopScreenName() != UIScreens::FRONT_SCREEN || screens->isShowingPopup() ||
            !engine::ui::Readiness::IsReady())
            return false;
        const auto promotion = UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion();
        const std::optional<std::string> popup = promotion ? promotion->PopupId() : std::nullopt;
        if (!popup) {
            std::printf("runner: promotion popup: none current\n");
            m_offer = Offer::Done;
            return false;
        }
        // Kept for the later steps, which go on with this popup even if the current promotion
        // changes meanwhile.
        m_offerPopup = *popup;
        next(Offer::Looking);
        return true;
    }
    case Offer::Looking: {
        // The button slides into the offer column with the front screen's other buttons.
        const std::optional<engine::Vector2> button =
            screens->isShowingPopup() ? std::nullopt : PromotionButton(*screens, m_offerPopup);
        // The button is tested before the clock, so one that becomes reachable in the very call
        // that passes 3 s is still tapped.
        if (!button) {
            if (now - m_offerSince <= kPromotionButtonSeconds) return true;
            std::printf("runner: promotion popup: the front screen shows no button for %s\n", m_offerPopup.c_str());
            m_offer = Offer::Done;
            return false;
        }
        // Press and release belong to separate calls, so that the interface can see the pointer
        // held down in between.
        HeadlessTaps::Press(m_offerPressed, *button);
        m_offer = Offer::Pressed;
        return true;
    }
    case Offer::Pressed:
        HeadlessTaps::LetGo(m_offerPressed);
        next(Offer::Shown);
        return true;
    case Offer::Shown: {
        // Once the popup has opened and rests, its close button takes the tap.
        const bool up = screens->GetCurrentPopupName() == m_offerPopup;
        // Noted as soon as the popup is on top, before it rests, so it counts as reached even if
        // it cannot be closed.
        if (up) m_promotionPopup = m_offerPopup;
        const UIScreen* shown = up ? screens->GetScreenFromCache(m_offerPopup) : nullptr;
        const std::optional<engine::Vector2> close = shown && engine::ui::Readiness::IsReady()
                                                         ? ReachableNamed("CloseButton", shown->transform())
                                                         : std::nullopt;
        if (!close) {
            // Opening, settling and finding the close button share these 5 s: a popup that comes
            // after 4 s has 1 s left to offer its button.
            if (now - m_offerSince <= kPromotionPopupSeconds) return true;
            std::printf("runner: promotion popup: %s %s\n", m_offerPopup.c_str(),
                        up ? "shows no close button" : "did not open");
            m_offer = Offer::Done;
            return false;
        }
        HeadlessTaps::Press(m_offerPressed, *close);
        m_offer = Offer::Closing;
        return true;
    }
    case Offer::Closing:
        // A tap still held means that this is the first call of the step. Letting go must empty
        // m_offerPressed, or the wait for the popup to close would never be reached.
        if (m_offerPressed) {
            HeadlessTaps::LetGo(m_offerPressed);
            m_offerSince = now;
            return true;
        }
        if ((screens->GetCurrentPopupName() == m_offerPopup || screens->IsPopupInQueue(m_offerPopup)) &&
            now - m_offerSince <= kPromotionPopupSeconds)
            return true;
        std::printf("runner: promotion popup: %s shown and %s\n", m_offerPopup.c_str(),
                    screens->GetCurrentPopupName() == m_offerPopup ? "left open" : "closed");
        m_offer = Offer::Done;
        return false;
    case Offer::Done:
        return false;
    }
    return false;
}

// Has no step of its own for finding the button: Start waits for it, and so stays open to
// AddNotDone() and repeats its front screen checks on each call.
bool StoreVisitScene::VisitingWelcomePack() {
    if (!m_log.active || !m_log.options.openWelcomePack || !m_host.MenusOpen()) return false;
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return false;
    const char* const popup = UIScreens::WELCOME_PACK_POPUP.data();
    switch (m_pack) {
    case Pack::Start: {
        // From the front screen before the first run, once the popups over it are gone.
        if (m_log.normalRuns > 0) m_pack = Pack::Done;
        if (m_log.normalRuns > 0 || TopScreenName() != UIScreens::FRONT_SCREEN || screens->isShowingPopup() ||
            !engine::ui::Readiness::IsReady())
            return false;
        if (!UI::WelcomePackManager::IsWelcomePackActive()) {
            std::printf("runner: welcome pack: not offered\n");
            m_pack = Pack::Done;
            return false;
        }
        // The button (the screen's copy of its template) slides into the offer column a
        // moment after the screen shows.
        const std::optional<engine::Vector2> button = ReachableNamed("WelcomePackButton(Clone)");
        if (!button) {
            if (m_packWait.Tick() > kVisitGiveUpSeconds) {
                std::printf("runner: welcome pack: the front screen shows no button\n");
                m_pack = Pack::Done;
                return false;
            }
            return true;
        }
        HeadlessTaps::Press(m_packPressed, *button);
        m_pack = Pack::Pressed;
        return true;
    }
    case Pack::Pressed:
        HeadlessTaps::LetGo(m_packPressed);
        m_pack = Pack::Shown;
        // Without this the time spent looking for the button would count against the popup.
        m_packWait.Reset();
        return true;
    case Pack::Shown: {
        // Tested before all else in this step, so coming, settling and showing a close button must
        // fit in the same 2 s.
        if (m_packWait.Tick() > kVisitGiveUpSeconds) {
            m_pack = Pack::Done;
            return false;
        }
        // Closed once the popup has come and settled.
        if (screens->GetCurrentPopupName() != popup || !engine::ui::Readiness::IsReady()) return true;
        // Set before the close button is looked for: a popup that came and settled counts as
        // reached whether or not it can be closed.
        m_welcomePackReached = true;
        const std::optional<engine::Vector2> close = ReachableNamed("CloseButton");
        if (!close) return true;
        HeadlessTaps::Press(m_packPressed, *close);
        m_pack = Pack::Closing;
        return true;
    }
    case Pack::Closing:
        if (m_packPressed) {
            HeadlessTaps::LetGo(m_packPressed);
            std::printf("runner: welcome pack: %s shown and closed\n", popup);
            m_packWait.Reset();
            return true;
        }
        // The popup has 2 * 2 = 4 s to leave the queue; after that the visit ends regardless.
        if (screens->IsPopupInQueue(popup) && m_packWait.Tick() < 2 * kVisitGiveUpSeconds) return true;
        m_pack = Pack::Done;
        return false;
    case Pack::Done:
        return false;
    }
    return false;
}
