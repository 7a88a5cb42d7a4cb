#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <string>

// The captions of two of the screen controller's full-screen overlays: the one shown
// while the store is contacted for a purchase and the one shown while the cloud save
// works. The controller sets the caption before it switches the overlay on.

class InAppPurchaseOverlay : public engine::Behaviour {
public:
    // Optional.
    engine::Ref<engine::ui::Label> titleLabel;

    InAppPurchaseOverlay() = default;
    InAppPurchaseOverlay(const InAppPurchaseOverlay&) = default;
    // Nothing without a label.
    void UpdateLabel(std::string text);
    ENGINE_REFERENCES(InAppPurchaseOverlay, titleLabel);
};

class CloudSaveOverlay : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _titleLabel;

    CloudSaveOverlay() = default;
    CloudSaveOverlay(const CloudSaveOverlay&) = default;
    void UpdateLabel(std::string text);
    // The caption the app-resume synchronisation shows, for a look at the overlay's layout.
    void TestLabel();
    ENGINE_REFERENCES(CloudSaveOverlay, _titleLabel);
};
