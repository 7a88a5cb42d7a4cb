#include "engine/ui/input/ClickEvent.h"

#include "engine/loop/Debug.h"
#include "engine/scene/Component.h"

namespace engine::ui {

std::vector<ClickEvent::Call>& ClickEvent::calls() {
    ClickEvent* shared = m_sharedWith.get();
    return shared && shared != this ? shared->m_calls : m_calls;
}

const std::vector<ClickEvent::Call>& ClickEvent::calls() const {
    const ClickEvent* shared = m_sharedWith.get();
    return shared && shared != this ? shared->m_calls : m_calls;
}

void ClickEvent::Add(Component& target, Method method, std::string name) {
    calls().push_back(Call{Ref<Component>(&target), method, std::move(name)});
}

void ClickEvent::OnClick() {
    // A copy: a call may change the list (or destroy this object).
    const std::vector<Call> list = calls();
    for (const Call& call : list) {
        Component* target = call.target.get();
        if (!target || !call.method) {
            Debug::LogWarning("[ClickEvent] " + call.name + " has no target any more", this);
            continue;
        }
        call.method(*target);
    }
}

void ClickEvent::Describe(std::string& out) const {
    out += "[ClickEvent";
    for (const Call& call : calls())
        out += " " + call.name;
    out += ']';
}

void ClickEvent::OnInstantiated(const CloneMap& map) {
    for (Call& call : m_calls)
        map.Remap(call.target);
    map.Remap(m_sharedWith);
}

} // namespace engine::ui
