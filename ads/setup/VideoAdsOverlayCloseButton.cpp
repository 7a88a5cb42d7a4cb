/*
 * Shifts the overlay's close button below the top inset on restricted screens, and attaches the ad
 * components to the screen controller's objects.
 */
#include "ads/setup/VideoAdsOverlayCloseButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/Widget.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/SafeArea.h"
#include "ui/framework/controller/UIScreenController.h"

void VideoAdsOverlayCloseButton::Start() {
    if (!Utilities::SafeArea::IsRestricted()) return;
    auto* widget = gameObject()->GetComponent<engine::ui::Widget>();
    if (!widget) {
        SDebug::LogError("Error getting close button on VideoAdsOverlayCloseButton!");
        return;
    }
    const float inset = static_cast<float>(Utilities::SafeArea::OFFSET_TOP());
    // Both anchors move by the same amount, so the height is kept: with an inset of 44, offsets of
    // -10 and -70 become -54 and -114, still 60 apart.
    widget->topAnchor.absolute -= inset;
    widget->bottomAnchor.absolute -= inset;
    widget->ResetAndUpdateAnchors();
}

// Absent objects are skipped, and a repeated call adds no second component.
void AdOverlayComponents::Attach(UIScreenController& screens) {
    if (engine::GameObject* close = screens.videoAdsOverlayCloseButton.get())
        if (!close->GetComponent<VideoAdsOverlayCloseButton>()) close->AddComponent<VideoAdsOverlayCloseButton>();
    if (engine::GameObject* label = screens._adsSystemDisableIndicator.get())
        if (!label->GetComponent<AdSystemDebugLabel>()) label->AddComponent<AdSystemDebugLabel>();
}
