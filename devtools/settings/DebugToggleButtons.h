#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

#include <cstdint>

// The switches of a developer popup, each a button whose label reads its state
// ("Invincible: ON"): the runner passing through obstacles (the physics engine
// ignoring the Character and Hit layers), an invincible flag of its own, and the
// frame-rate and free-memory overlays. Each sets its label when enabled and after
// each click.
namespace DevTools {

class DebugToggleButton : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _titleLabel;

    void OnEnable() override;
    void OnClick();

protected:
    DebugToggleButton() = default;
    DebugToggleButton(const DebugToggleButton&) = default;
    ENGINE_REFERENCES(DebugToggleButton, _titleLabel);
    virtual void Refresh() {}
    virtual void Toggle() = 0;
    virtual bool IsOn() const = 0;
    virtual const char* Title() const = 0;
};

class CharacterIgnoreObstaclesButton : public DebugToggleButton {
public:
    int32_t _characterLayer = -1;
    int32_t _hitLayer = -1;

protected:
    void Refresh() override;
    void Toggle() override;
    bool IsOn() const override;
    const char* Title() const override { return "Ignore Obstacles"; }
};

class CharacterInvincibleButton : public DebugToggleButton {
public:
    bool _enabled = false;

protected:
    void Toggle() override { _enabled = !_enabled; }
    bool IsOn() const override { return _enabled; }
    const char* Title() const override { return "Invincible"; }
};

class FPSCounterButton : public DebugToggleButton {
public:
    bool _showCounter = false;

protected:
    void Refresh() override;
    void Toggle() override;
    bool IsOn() const override { return _showCounter; }
    const char* Title() const override { return "FPS Counter"; }
};

class FreeMemoryButton : public DebugToggleButton {
public:
    bool _showingCounter = false;

protected:
    void Refresh() override;
    void Toggle() override;
    bool IsOn() const override { return _showingCounter; }
    const char* Title() const override { return "Free Memory Status"; }
};

} // namespace DevTools
