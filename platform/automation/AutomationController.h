#pragma once
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "platform/automation/AutomationInterfaces.h"

// Runs at most one automation: an executor started in one frame is initialized at
// once, starts its clock in the controller's next update, is updated from the frame
// after that and is terminated in the frame its last step reports done. The
// executor belongs to its starter, who keeps it alive while it runs. Main thread only.
namespace Tessal::Common::Automation {

class AutomationController : public VARNOK::Components::Utilities::SingletonBehaviour<AutomationController> {
public:
    static constexpr const char* kSecondAutomationError =
        "Can only run one automation at a time. Cancelling new automation.";

    bool IsRunning() const { return _executor != nullptr; }
    void StartAutomation(IAutomationStepExecutor& executor);
    // Ends the running automation now, as if its last step had finished.
    void CancelAutomation();
    void Update() override;
    // The per-frame work with the given unscaled frame time.
    void Advance(float unscaledDeltaTime);

private:
    IAutomationStepExecutor* _executor = nullptr;
    bool _skipInitialFrame = false;
};

} // namespace Tessal::Common::Automation
