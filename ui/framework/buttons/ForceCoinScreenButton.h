#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/input/PointerHandler.h"

// The button inside a popup that leads to the coin store: a tap logs "More coins
// button clicked", closes the popup shown and queues the store popup with the
// consumables popup after it.
class ForceCoinScreenButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    ForceCoinScreenButton() = default;
    ForceCoinScreenButton(const ForceCoinScreenButton&) = default;

    void OnClick() override;
};
