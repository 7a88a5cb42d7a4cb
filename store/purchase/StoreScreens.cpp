/*
 * Passes what the purchase flow wants shown to the UIScreenController, looked up afresh on each
 * call, so a controller that appears or goes away later is noticed. Callers go through Current(),
 * which picks the replacement set by UseForTests or else one shared default object.
 */
#include "store/purchase/StoreScreens.h"

#include "ui/framework/controller/UIScreenController.h"

namespace {

// Not owned: whoever sets a replacement must keep it alive until UseForTests(nullptr) takes it
// out.
StoreScreens*& Replacement() {
    static StoreScreens* replacement = nullptr;
    return replacement;
}

} // namespace

bool StoreScreens::Exists() const {
    return UIScreenController::IsInstanced();
}

void StoreScreens::ShowInAppPurchaseOverlay(std::string text) {
    if (UIScreenController* controller = UIScreenController::Instance())
        controller->ShowInAppPurchaseOverlay(std::move(text));
}

void StoreScreens::HideInAppPurchaseOverlay() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->HideInAppPurchaseOverlay();
}

void StoreScreens::DelayedHideInAppPurchaseOverlay() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->DelayedHideInAppPurchaseOverlay();
}

void StoreScreens::PushPopup(std::string_view popupName) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushPopup(popupName);
}

void StoreScreens::QueueSlideIn(SlideIn slideIn) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->QueueSlideIn(std::move(slideIn));
}

void StoreScreens::QueueErrorMessageSlidein(std::string_view message) {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->QueueErrorMessageSlidein(message);
}

StoreScreens& StoreScreens::Current() {
    static StoreScreens defaults;
    // Chosen on each call, so a reference kept from earlier does not follow a later replacement.
    return Replacement() ? *Replacement() : defaults;
}

void StoreScreens::UseForTests(StoreScreens* screens) {
    Replacement() = screens;
}
