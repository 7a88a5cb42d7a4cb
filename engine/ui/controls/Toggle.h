#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/core/UiEvent.h"
#include "engine/ui/input/PointerHandler.h"

#include <cstdint>

// A switch that a click flips. Toggles of the same group (other than 0) are radio
// buttons: switching one on switches the others of the group off, and a click on
// the one that is on leaves it on unless the group may have none on. The active
// sprite (any widget) is shown at alpha 1 when on and 0 when off.
namespace engine::ui {

class Widget;

class Toggle : public Behaviour, public IPointerHandler, public IDescribable {
public:
    int32_t group = 0;
    Ref<Widget> activeSprite;
    bool startsActive = false;
    bool optionCanBeNone = false;

    // Raised when the value changes (by a click or by Set).
    UiEvent<Toggle&> onChange;

    Toggle() = default;
    Toggle(const Toggle& other);

    bool value() const { return m_value; }
    void Set(bool state);

    // The toggle of the group that is on; none when none is.
    static Toggle* GetActiveToggle(int32_t group);
    // The toggle whose onChange runs now.
    static Toggle* current();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnClick() override;
    void Describe(std::string& out) const override;

protected:
    void OnInstantiated(const CloneMap& map) override;

private:
    void Show();
    bool m_value = false;
    bool m_started = false; // startsActive applied, or a value set
};

} // namespace engine::ui
