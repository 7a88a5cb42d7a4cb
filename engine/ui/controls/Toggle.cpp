/*
 * Keeps an on/off value, shows it through a sprite's alpha and enforces one active toggle per
 * group. Clicks and callers go through Set, which switches off group mates, stores and shows the
 * value, then raises onChange. Mates are found in a shared list that holds toggles from OnEnable
 * to OnDisable, so a disabled one is neither switched off nor returned by GetActiveToggle.
 */
#include "engine/ui/controls/Toggle.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/ToolkitState.h"
#include "engine/ui/core/Widget.h"

#include <vector>

namespace engine::ui {

namespace {

std::vector<Toggle*>& Toggles() {
    static std::vector<Toggle*> toggles;
    return toggles;
}

Toggle* g_current = nullptr;

} // namespace

// m_started is not copied, so the copy's Start applies startsActive over the copied value unless
// Set runs first.
Toggle::Toggle(const Toggle& other)
    : Behaviour(other), IDescribable(other), group(other.group), activeSprite(other.activeSprite),
      startsActive(other.startsActive), optionCanBeNone(other.optionCanBeNone), onChange(other.onChange),
      m_value(other.m_value) {}

void Toggle::OnInstantiated(const CloneMap& map) {
    map.Remap(activeSprite);
}

void Toggle::Show() {
    if (Widget* sprite = activeSprite.get()) sprite->SetAlpha(m_value ? 1.0f : 0.0f);
}

void Toggle::Set(bool state) {
    m_started = true; // a value set before Start wins over startsActive
    if (state == m_value) {
        Show();
        return;
    }
    // Mates go off before this value changes, and their onChange handlers run at that point, ahead
    // of this toggle's own.
    if (state && group != 0) {
        // Index loop over a copy: handlers may switch toggles too.
        const std::vector<Toggle*> others = Toggles();
        for (Toggle* other : others)
            if (other != this && other->group == group && other->m_value) other->Set(false);
    }
    m_value = state;
    Show();
    const detail::CurrentControl<Toggle> current(g_current, this);
    onChange.Invoke(*this);
}

Toggle* Toggle::GetActiveToggle(int32_t group) {
    for (Toggle* toggle : Toggles())
        if (toggle->group == group && toggle->m_value) return toggle;
    return nullptr;
}

Toggle* Toggle::current() {
    return g_current;
}

void Toggle::Start() {
    if (m_started) {
        Show();
        return;
    }
    m_started = true;
    // The starting state is shown without an announcement.
    if (startsActive && group != 0)
        for (Toggle* other : Toggles())
            if (other != this && other->group == group) other->m_value = false, other->Show();
    // If several toggles of a group have startsActive, each Start turns off the enabled mates, so
    // the last to start stays on.
    m_value = startsActive;
    Show();
}

void Toggle::OnEnable() {
    detail::AddOnce(Toggles(), this);
}

void Toggle::OnDisable() {
    detail::RemoveKeepingOrder(Toggles(), this);
}

void Toggle::OnClick() {
    // A disabled collider blocks clicks; an object without a BoxCollider still takes them.
    if (const BoxCollider* collider = GetComponent<BoxCollider>(); collider && !collider->enabled()) return;
    if (group == 0)
        Set(!m_value);
    else if (!m_value)
        Set(true);
    else if (optionCanBeNone)
        Set(false);
}

void Toggle::Describe(std::string& out) const {
    out += m_value ? "[Toggle on" : "[Toggle off";
    if (group != 0) out += " group=" + std::to_string(group);
    out += ']';
}

} // namespace engine::ui
