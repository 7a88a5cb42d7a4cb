#pragma once
#include <string>
#include <string_view>

#include "ui/framework/slideins/SlideIn.h"

// What the purchase flow shows: the contacting-store overlay, popups and
// slide-ins. The default forwards to the screen manager and does nothing while
// there is none; tests put a recorder in its place.
class StoreScreens {
public:
    virtual ~StoreScreens() = default;
    // Whether the screen manager exists; without it nothing is shown.
    virtual bool Exists() const;
    virtual void ShowInAppPurchaseOverlay(std::string text);
    virtual void HideInAppPurchaseOverlay();
    virtual void DelayedHideInAppPurchaseOverlay();
    virtual void PushPopup(std::string_view popupName);
    virtual void QueueSlideIn(SlideIn slideIn);
    virtual void QueueErrorMessageSlidein(std::string_view message);

    // The screens in use; the default one unless replaced.
    static StoreScreens& Current();
    // None puts the default back.
    static void UseForTests(StoreScreens* screens);
};
