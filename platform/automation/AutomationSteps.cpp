/*
 * Runs steps in order over a shared index, with Cleanup restoring each step's flag and timers so
 * that the list can run again.
 */
#include "platform/automation/AutomationSteps.h"

namespace Tessal::Common::Automation {

void StepSequence::Initialize() {
    for (auto& step : _steps)
        step->Initialize();
    _currentStepIndex = 0;
}

void StepSequence::Cleanup() {
    for (auto& step : _steps)
        step->Cleanup();
}

void StepSequence::Update(float unscaledDeltaTime) {
    if (IsDone()) return;
    // The index stays in range: when the last step is done, the check above has already returned.
    if (_steps[static_cast<size_t>(_currentStepIndex)]->IsDone()) ++_currentStepIndex;
    _steps[static_cast<size_t>(_currentStepIndex)]->Update(unscaledDeltaTime);
}

void WaitForSecondsStep::Cleanup() {
    AutomationStep::Cleanup();
    _elapsedDurationSeconds = 0;
}

void WaitForSecondsStep::Update(float unscaledDeltaTime) {
    _elapsedDurationSeconds += unscaledDeltaTime;
    if (_elapsedDurationSeconds >= _durationSeconds) _isDone = true;
}

} // namespace Tessal::Common::Automation
