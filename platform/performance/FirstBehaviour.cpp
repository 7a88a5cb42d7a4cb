/*
 * Puts itself at the front of the execution order and turns the engine's GUI pass and pause
 * callback into events, raised only while somebody subscribes.
 */
#include "platform/performance/FirstBehaviour.h"

#include "engine/loop/GuiPass.h"
#include "engine/scene/ExecutionOrder.h"

namespace Tessal::Common::Performance {

FirstBehaviour::FirstBehaviour() {
    engine::ExecutionOrder::Set<FirstBehaviour>(kExecutionOrder);
}

void FirstBehaviour::OnEnable() {
    SubscribableBehaviour::OnEnable();
    // Registered without a layout pass: the callback only raises an event.
    engine::GuiPass::Add(*this, [this] {
        if (OnDrawGui.HasSubscribers()) OnDrawGui.Invoke();
    });
}

// Undoes OnEnable in reverse order, so the GUI callback, which captures this, is removed before
// the base class is disabled.
void FirstBehaviour::OnDisable() {
    engine::GuiPass::Remove(*this);
    SubscribableBehaviour::OnDisable();
}

void FirstBehaviour::OnApplicationPause(bool paused) {
    if (OnOnApplicationPause.HasSubscribers()) OnOnApplicationPause.Invoke(paused);
}

} // namespace Tessal::Common::Performance
