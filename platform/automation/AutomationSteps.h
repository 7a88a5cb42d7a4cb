#pragma once
#include "platform/automation/AutomationInterfaces.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tessal::Common::Automation {

using StepList = std::vector<std::unique_ptr<IAutomationStep>>;

// A step that finishes by itself; only the step writes its done flag.
class AutomationStep : public IAutomationStep {
public:
    bool IsDone() const final { return _isDone; }
    void Initialize() override {}
    void Cleanup() override { _isDone = false; }

protected:
    bool _isDone = false;
};

// Advances through the steps one at a time: a step that reports done hands over
// in the next update, so the index moves at most once per update. Done is the
// last step's flag, whatever the current step is.
class StepSequence {
public:
    explicit StepSequence(StepList steps) : _steps(std::move(steps)) {}
    bool IsDone() const { return _steps.empty() || _steps.back()->IsDone(); }
    void Initialize();
    void Cleanup();
    void Update(float unscaledDeltaTime);
    const StepList& Steps() const { return _steps; }
    int32_t CurrentStepIndex() const { return _currentStepIndex; }

private:
    StepList _steps;
    int32_t _currentStepIndex = 0;
};

// A step made of steps, run in turn like an executor runs its own.
class CompoundAutomationStep : public IAutomationStep {
public:
    explicit CompoundAutomationStep(StepList steps) : _sequence(std::move(steps)) {}
    bool IsDone() const override { return _sequence.IsDone(); }
    void Initialize() override { _sequence.Initialize(); }
    void Cleanup() override { _sequence.Cleanup(); }
    void Update(float unscaledDeltaTime) override { _sequence.Update(unscaledDeltaTime); }
    const StepList& Steps() const { return _sequence.Steps(); }

private:
    StepSequence _sequence;
};

class WaitForSecondsStep : public AutomationStep {
public:
    explicit WaitForSecondsStep(float durationSeconds) : _durationSeconds(durationSeconds) {}
    void Cleanup() override;
    void Update(float unscaledDeltaTime) override;
    float ElapsedSeconds() const { return _elapsedDurationSeconds; }

private:
    float _durationSeconds;
    float _elapsedDurationSeconds = 0;
};

// Finished from outside.
class WaitUntilDoneStep : public AutomationStep {
public:
    void Update(float) override {}
    void MarkAsDone() { _isDone = true; }
};

} // namespace Tessal::Common::Automation
