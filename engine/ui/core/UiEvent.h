#pragma once
#include "engine/loop/Event.h"

#include <functional>
#include <utility>

// Events and single callbacks of toolkit components. Components are copied when a
// template is instantiated; what listens to the template must not hear the copy,
// so a copy starts with no handlers.
namespace engine::ui {

template <class... Args>
class UiEvent : public Event<Args...> {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) : Event<Args...>() {}
    UiEvent& operator=(const UiEvent&) { return *this; }
};

// One replaceable callback slot (setting it replaces the previous callback).
template <class Signature>
class UiCallback {
public:
    UiCallback() = default;
    UiCallback(const UiCallback&) {}
    UiCallback& operator=(const UiCallback&) { return *this; }
    UiCallback& operator=(std::function<Signature> callback) {
        m_callback = std::move(callback);
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(m_callback); }
    void reset() { m_callback = nullptr; }
    template <class... Args>
    void operator()(Args&&... args) const {
        if (m_callback) m_callback(std::forward<Args>(args)...);
    }

private:
    std::function<Signature> m_callback;
};

} // namespace engine::ui
