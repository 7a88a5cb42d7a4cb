#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/ui/core/Describable.h"
#include "engine/ui/input/PointerHandler.h"

#include <string>
#include <vector>

// What a click on the object does, written down as data: a list of calls, each a
// method (a plain function of the target component) on a target, made in order on
// every click while the component is enabled. A template's list is copied with it,
// its targets pointing into the copy. The list can be another ClickEvent's, so that
// two touch areas (a close button and the dimmed background around a popup) do
// exactly the same thing, also after later additions.
namespace engine {
class Component;
}

namespace engine::ui {

class ClickEvent : public Behaviour, public IPointerHandler, public IDescribable {
public:
    using Method = void (*)(Component& target);
    struct Call {
        Ref<Component> target;
        Method method = nullptr;
        std::string name; // for dumps and logs
    };

    ClickEvent() = default;
    ClickEvent(const ClickEvent&) = default;

    // The list in use: the shared one's when set, else this one's own.
    std::vector<Call>& calls();
    const std::vector<Call>& calls() const;
    void Add(Component& target, Method method, std::string name);
    // Uses the other's list from now on (none: this one's own again).
    void ShareListOf(ClickEvent* other) { m_sharedWith = other; }
    ClickEvent* sharedWith() const { return m_sharedWith.get(); }

    void OnClick() override;
    void Describe(std::string& out) const override;

protected:
    void OnInstantiated(const CloneMap& map) override;

private:
    std::vector<Call> m_calls;
    Ref<ClickEvent> m_sharedWith;
};

} // namespace engine::ui
