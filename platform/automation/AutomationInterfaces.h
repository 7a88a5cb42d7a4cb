#pragma once

// Contracts of the automation runner: an executor holds an ordered list of steps
// and is advanced once per frame with the frame's unscaled duration in seconds.
namespace Tessal::Common::Automation {

class IAutomationStep {
public:
    virtual ~IAutomationStep() = default;
    virtual bool IsDone() const = 0;
    virtual void Initialize() = 0;
    virtual void Cleanup() = 0;
    virtual void Update(float unscaledDeltaTime) = 0;
};

class IAutomationStepExecutor {
public:
    virtual ~IAutomationStepExecutor() = default;
    virtual bool IsDone() const = 0;
    // Seconds of real time since StartExecution.
    virtual float ElapsedDuration() const = 0;
    virtual void Initialize() = 0;
    virtual void StartExecution() = 0;
    virtual void Update(float unscaledDeltaTime) = 0;
    virtual void Terminate() = 0;
};

} // namespace Tessal::Common::Automation
