/*
 * Takes elapsed time as the difference of two real-time clock readings, so each StartExecution
 * restarts the count from zero.
 */
#include "platform/automation/AutomationStepExecutor.h"

#include "engine/loop/Time.h"

namespace Tessal::Common::Automation {

float AutomationStepExecutor::ElapsedDuration() const {
    return engine::Time::realtimeSinceStartup() - _startTime;
}

void AutomationStepExecutor::StartExecution() {
    _startTime = engine::Time::realtimeSinceStartup();
}

} // namespace Tessal::Common::Automation
