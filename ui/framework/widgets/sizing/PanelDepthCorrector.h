#pragma once
#include "engine/Forward.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "ui/framework/widgets/sizing/ExecuteMode.h"

// Keeps a panel drawn just above its parent panel (one deeper), on the next frame
// after it is asked, so that panels whose depths settle this frame are read settled.

namespace UI::Generic {

class PanelDepthCorrector : public ExecutingBehaviour {
public:
    using Execute = ExecuteMode;

    engine::Ref<engine::ui::Panel> _targetPanel;
    Execute _execute = Execute::Off;

    PanelDepthCorrector() = default;
    PanelDepthCorrector(const PanelDepthCorrector&) = default;

    // Corrects on the next frame.
    void CorrectNow();

protected:
    ENGINE_REFERENCES(PanelDepthCorrector, _targetPanel);
    ExecuteMode executeMode() const override { return _execute; }
    void Act() override { CorrectNow(); }

private:
    void Correct();
};

} // namespace UI::Generic
