#pragma once
#include "platform/automation/AutomationInterfaces.h"
#include "platform/automation/AutomationSteps.h"

#include <string>

namespace Tessal::Common::Automation {

// Runs its steps in turn; built once by its owner and runnable again after
// Terminate, every step starting from its initial state.
class AutomationStepExecutor : public virtual IAutomationStepExecutor {
public:
    explicit AutomationStepExecutor(StepList steps) : _sequence(std::move(steps)) {}

    bool IsDone() const final { return _sequence.IsDone(); }
    float ElapsedDuration() const final;

    void Initialize() override { _sequence.Initialize(); }
    void StartExecution() override;
    void Terminate() override { _sequence.Cleanup(); }
    // Whether the tool that starts the automation asks the tester first, and with what text.
    virtual bool RequiresConfirmation() const { return false; }
    virtual std::string ConfirmationMessage() const { return {}; }
    void Update(float unscaledDeltaTime) override { _sequence.Update(unscaledDeltaTime); }

    const StepList& Steps() const { return _sequence.Steps(); }
    int32_t CurrentStepIndex() const { return _sequence.CurrentStepIndex(); }

private:
    StepSequence _sequence;
    float _startTime = 0;
};

} // namespace Tessal::Common::Automation
