#pragma once
#include "platform/automation/AutomationSteps.h"

#include <cstdint>
#include <string>

// Steps that drive the game through the automation hook. The game and its
// interface must be loaded while one runs.
namespace Tessal::Common::Automation {

// Starts a run when none is in progress (again whenever one ends during the wait)
// and waits the given unscaled seconds, covering every run it started.
class StartGameAndWaitStep : public WaitForSecondsStep {
public:
    static constexpr const char* kIngameScreen = "IngameUI";
    using WaitForSecondsStep::WaitForSecondsStep;
    void Update(float unscaledDeltaTime) override;
};

// The runner collides with obstacles and pickups exactly when enabled.
class SetCollisionsStep : public AutomationStep {
public:
    explicit SetCollisionsStep(bool enable) : _enable(enable) {}
    void Update(float) override;
    // The one switch the step and the benchmarks share.
    static void SetCharacterCollisions(bool enable);

private:
    bool _enable;
};

// Done once the home screen is on top.
class WaitForHomeScreenStep : public AutomationStep {
public:
    static constexpr const char* kHomeScreen = "FrontScreen";
    void Update(float) override;
};

// When the revive popup shows, hands the player the keys that revive costs in the
// next update; the popup stays for the game to answer.
class ReviveStep : public AutomationStep {
public:
    static constexpr const char* kRevivePopup = "SaveMePopup";
    void Cleanup() override;
    void Update(float) override;

private:
    bool _waitFrame = false;
};

// Opens one popup or screen by name, keeps it open briefly and closes it again;
// the thresholds count from the step's first update, and the frame that shows the
// element adds no time.
class OpenCloseUIElementStep : public AutomationStep {
public:
    enum class UIElementType : int32_t { Popup = 0, Screen = 1 };
    enum class StepState : int32_t { None = 0, WaitingBeforeOpen = 1, Open = 2, Closed = 3 };
    static constexpr float DelayBefore = 0.2f;
    static constexpr float OpenTime = 0.2f;
    static constexpr float DelayAfter = 0.2f;

    OpenCloseUIElementStep(UIElementType type, std::string name) : _type(type), _name(std::move(name)) {}
    void Initialize() override { _currentState = StepState::WaitingBeforeOpen; }
    void Cleanup() override;
    void Update(float unscaledDeltaTime) override;

    StepState State() const { return _currentState; }
    UIElementType Type() const { return _type; }
    const std::string& Name() const { return _name; }

private:
    UIElementType _type;
    std::string _name;
    float _currentDuration = 0;
    StepState _currentState = StepState::None;
    bool _skipFrame = false;
    bool _pushed = false; // the screen opened was not on top already
};

} // namespace Tessal::Common::Automation
