/*
 * Builds social-login banner requests and hands them to the screen controller, differing only in
 * what happens to the callback when there is no controller.
 */
#include "ui/framework/slideins/FacebookSlideIn.h"

#include "progression/social/FacebookRewardsInfo.h"
#include "ui/framework/controller/UIScreenController.h"

#include <utility>

namespace FacebookSlideIn {

namespace {

void QueueOn(UIScreenController& controller, FacebookSlideInState state, std::function<void()> onShown) {
    SlideIn slideIn;
    slideIn.type = SlideInType::Facebook;
    slideIn.facebookState = state;
    // Both the callback and the request are moved along, so neither may be read here afterwards.
    slideIn.onDidShowCallback = std::move(onShown);
    controller.QueueSlideIn(std::move(slideIn));
}

} // namespace

void Queue(FacebookSlideInState state, std::function<void()> onShown) {
    if (UIScreenController* controller = UIScreenController::Instance())
        QueueOn(*controller, state, std::move(onShown));
}

void QueueOrRun(FacebookSlideInState state, std::function<void()> onShown) {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) {
        // An empty std::function would throw when called, hence the test.
        if (onShown) onShown();
        return;
    }
    QueueOn(*controller, state, std::move(onShown));
}

void QueueSucceededUnlessPaidOut() {
    // The payout attempt comes first, because its result decides whether the banner is needed.
    if (!FacebookRewardsInfo::PayoutRewardIfPossible()) Queue(FacebookSlideInState::ConnectSucceeded);
}

} // namespace FacebookSlideIn
