/*
 * Drives one borrowed executor through its life, with the stored pointer as the only sign that
 * something runs. Advance does one phase per frame, and both a finished run and an outside cancel
 * end in CancelAutomation.
 */
#include "platform/automation/AutomationController.h"

#include "engine/loop/Time.h"
#include "foundation/logging/SDebug.h"

namespace Tessal::Common::Automation {

void AutomationController::StartAutomation(IAutomationStepExecutor& executor) {
    if (_executor) {
        SDebug::LogError(kSecondAutomationError);
        return;
    }
    _executor = &executor;
    _executor->Initialize();
    _skipInitialFrame = true;
}

void AutomationController::Update() {
    Advance(engine::Time::unscaledDeltaTime());
}

void AutomationController::Advance(float unscaledDeltaTime) {
    if (!_executor) return;
    if (_skipInitialFrame) {
        _skipInitialFrame = false;
        _executor->StartExecution();
        return;
    }
    // Done is asked again after the update, so a run ends in the same frame its last step
    // finishes.
    if (!_executor->IsDone()) _executor->Update(unscaledDeltaTime);
    // Cleared before Terminate: a Terminate that starts another automation is not refused.
    if (_executor->IsDone()) CancelAutomation();
}

void AutomationController::CancelAutomation() {
    if (!_executor) return;
    IAutomationStepExecutor* running = _executor;
    _executor = nullptr;
    running->Terminate();
}

} // namespace Tessal::Common::Automation
