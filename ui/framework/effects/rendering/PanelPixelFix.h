#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// Keeps a panel on whole pixels: after every frame's updates its local x and y and
// the four values of its base clip region are rounded to whole numbers, halves to
// the even one (10.5 → 10, 11.5 → 12), so that nothing moved it between pixels.

namespace UI::Effects {

class PanelPixelFix : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Panel> panel;

    PanelPixelFix() = default;
    PanelPixelFix(const PanelPixelFix&) = default;

    void LateUpdate() override;

protected:
    ENGINE_REFERENCES(PanelPixelFix, panel);
};

} // namespace UI::Effects
