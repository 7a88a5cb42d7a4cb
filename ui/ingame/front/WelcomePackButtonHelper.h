#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// The welcome pack's front-screen button: its countdown in the short time form, and
// the tap that queues the pack's popup.
namespace engine::ui {
class Label;
}

namespace UI::WelcomePack {

class WelcomePackButtonHelper : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _timerLabel;

    WelcomePackButtonHelper() = default;
    WelcomePackButtonHelper(const WelcomePackButtonHelper& other)
        : engine::Behaviour(other), _timerLabel(other._timerLabel) {}

    void Update() override;
    // Queues the welcome pack's popup.
    void OnWelcomePackButtonClicked();

protected:
    void OnInstantiated(const engine::CloneMap& map) override { map.Remap(_timerLabel); }
};

} // namespace UI::WelcomePack
