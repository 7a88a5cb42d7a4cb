/*
 * Turns the engine's pause, focus and quit calls on one persistent component into events reached
 * through static objects. A static event stores only which member it stands for and looks up the
 * live component at each use. Subscribers therefore belong to the component, and a newly made one
 * starts with none. The quitting flag is static, so it outlasts the component and keeps
 * GetInstance from making another.
 */
#include "foundation/scheduling/timers/ApplicationState.h"

#include "engine/scene/GameObject.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/logging/SDebug.h"

#include <string>

namespace Tessal::Common::Utility {

using Extensions::MiscExtensions;

// The constexpr constructor lets these be initialised before any dynamic static initialiser runs.
const ApplicationState::StateEvent ApplicationState::paused{&ApplicationState::_paused};
const ApplicationState::StateEvent ApplicationState::resumed{&ApplicationState::_resumed};
const ApplicationState::StateEvent ApplicationState::focused{&ApplicationState::_focused};
const ApplicationState::StateEvent ApplicationState::unfocused{&ApplicationState::_unfocused};
const ApplicationState::StateEvent ApplicationState::quit{&ApplicationState::_quit};

Connection ApplicationState::StateEvent::Subscribe(std::function<void()> handler) const {
    ApplicationState* instance = GetInstance();
    if (!instance) return {};
    return (instance->*m_member).Subscribe(std::move(handler));
}

size_t ApplicationState::StateEvent::SubscriberCount() const {
    ApplicationState* instance = GetInstance();
    return instance ? (instance->*m_member).SubscriberCount() : 0;
}

ApplicationState* ApplicationState::GetInstance() {
    // The headless engine is always in play mode: its frame loop is the game's.
    if (!_instance) {
        // Checked only when a component would have to be made; a live one is still returned during
        // the quit.
        if (_isQuitting) {
            LogWarning("Cannot create instance while quitting");
            return nullptr;
        }
        engine::GameObject* go = engine::GameObject::Create("ApplicationState");
        _instance = go->AddComponent<ApplicationState>();
        engine::DontDestroyOnLoad(go);
        go->SetHideFlags(engine::HideFlags::DontSave);
    }
    return _instance.get();
}

bool ApplicationState::isPaused() {
    ApplicationState* instance = GetInstance();
    return instance && instance->_isPaused;
}

bool ApplicationState::hasFocus() {
    ApplicationState* instance = GetInstance();
    return instance && instance->_hasFocus;
}

bool ApplicationState::isQuitting() {
    // The flag comes first, so a query after the quit neither makes a component nor logs the
    // warning.
    return _isQuitting || GetInstance() == nullptr;
}

void ApplicationState::Log(std::string_view msg) {
    SDebug::Log("[ApplicationState] " + std::string(msg));
}

void ApplicationState::LogWarning(std::string_view msg) {
    SDebug::LogWarning("[ApplicationState] " + std::string(msg));
}

void ApplicationState::ResetForTests() {
    // Only the flag is cleared; a live component keeps its subscribers and its pause and focus
    // values.
    _isQuitting = false;
}

void ApplicationState::OnApplicationPause(bool pauseStatus) {
    // Stored before the event, so a handler that asks isPaused sees the new value; focus and quit
    // keep the same order.
    _isPaused = pauseStatus;
    MiscExtensions::SafeInvoke(pauseStatus ? _paused : _resumed);
}

void ApplicationState::OnApplicationFocus(bool focusStatus) {
    _hasFocus = focusStatus;
    MiscExtensions::SafeInvoke(focusStatus ? _focused : _unfocused);
}

void ApplicationState::OnApplicationQuit() {
    _isQuitting = true;
    MiscExtensions::SafeInvoke(_quit);
}

} // namespace Tessal::Common::Utility
