#include "platform/automation/AutomationController.h"

#include "engine/Time.h"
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
    if (!_executor->IsDone()) _executor->Update(unscaledDeltaTime);
    if (_executor->IsDone()) {
        // Cleared first: a Terminate that starts another automation is not refused.
        IAutomationStepExecutor* finished = _executor;
        _executor = nullptr;
        finished->Terminate();
    }
}

void AutomationController::OnDestroy() {
    // A controller going away mid-run still restores what the automation changed.
    if (_executor) {
        IAutomationStepExecutor* running = _executor;
        _executor = nullptr;
        running->Terminate();
    }
    SingletonBehaviour<AutomationController>::OnDestroy();
}

} // namespace Tessal::Common::Automation
