/*
 * Holds the toolkit's one shared state and runs the layout pass on it. A frame settles the layout
 * first and then hands over to input. A settle goes from roots to requested arrangements to
 * widgets, so anchors are applied after the arrangements they may depend on.
 */
#include "engine/ui/core/Toolkit.h"

#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Messages.h"
#include "engine/ui/core/Root.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/WidgetAccess.h"
#include "engine/ui/input/EventSystem.h"
#include "engine/ui/query/Readiness.h"

namespace engine::ui {

namespace detail {
ToolkitState& State() {
    static ToolkitState state;
    return state;
}

void CountRunningTween(bool& counted, bool running) {
    if (counted == running) return;
    counted = running;
    if (running)
        ++State().runningTweens;
    else
        --State().runningTweens;
}
} // namespace detail

void Toolkit::Frame() {
    Settle();
    EventSystem::ProcessFrame();
}

void Toolkit::Settle() {
    detail::ToolkitState& s = detail::State();
    // A callback run by the settle may ask for another one; it returns at once, with the outer
    // pass still under way.
    if (s.settling) return;
    s.settling = true;
    const uint64_t pass = ++s.settlePass;
    ++s.settleCount;
    for (size_t i = 0; i < s.roots.size(); ++i)
        s.roots[i]->UpdateCameras();
    // Arrangements asked for; those they ask for in turn run in the same settle.
    for (int round = 0; round < 4 && !s.layoutRequests.empty(); ++round) {
        // Swapping leaves an empty request list, so a client can ask again while this batch runs.
        // After four rounds whatever is still queued waits for the next settle, which bounds
        // clients that keep asking.
        s.layoutScratch.swap(s.layoutRequests);
        for (const Ref<Behaviour>& request : s.layoutScratch) {
            Behaviour* behaviour = request.get();
            // A request from a destroyed or inactive component is dropped, not held until it is
            // enabled.
            if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
            if (auto* client = dynamic_cast<ILayoutClient*>(behaviour))
                detail::Shielded(behaviour, [&] { client->SettleLayout(); });
        }
        s.layoutScratch.clear();
    }
    for (size_t i = 0; i < s.widgets.size(); ++i)
        WidgetAccess::Settle(*s.widgets[i], pass);
    s.settling = false;
}

void Toolkit::RequestLayout(Behaviour& client) {
    auto& requests = detail::State().layoutRequests;
    for (const Ref<Behaviour>& request : requests)
        if (request.get() == &client) return;
    requests.emplace_back(&client);
}

int64_t Toolkit::settleCount() {
    return detail::State().settleCount;
}

void Toolkit::ResetForTests() {
    EventSystem::ResetForTests();
    Readiness::ResetForTests();
    Messages::ResetForTests();
    detail::ToolkitState& s = detail::State();
    // settlePass is left running: widgets compare it with the pass they last settled in, and a
    // repeated number would make them skip one.
    s.layoutRequests.clear();
    s.layoutScratch.clear();
    s.settling = false;
}

} // namespace engine::ui
