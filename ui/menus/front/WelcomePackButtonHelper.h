#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// The welcome pack's front-screen button: its countdown in the short time form, and
// the tap that queues the pack's popup.

namespace UI::WelcomePack {

class WelcomePackButtonHelper : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _timerLabel;

    void Update() override;
    // Queues the welcome pack's popup.
    void OnWelcomePackButtonClicked();

protected:
    ENGINE_REFERENCES(WelcomePackButtonHelper, _timerLabel);
};

} // namespace UI::WelcomePack
