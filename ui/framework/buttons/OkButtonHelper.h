#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/input/PointerHandler.h"

// An OK button: its label shows the localized "OK" whenever the button is enabled,
// and a tap raises OkButtonClicked. Main thread only.

namespace UI::ButtonHelpers {

class OkButtonHelper : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    engine::Ref<engine::ui::Label> _okButtonLabel;
    engine::ui::UiEvent<> OkButtonClicked;

    OkButtonHelper() = default;
    OkButtonHelper(const OkButtonHelper&) = default;

    void OnEnable() override;
    void OnClick() override;

protected:
    ENGINE_REFERENCES(OkButtonHelper, _okButtonLabel);
};

} // namespace UI::ButtonHelpers
