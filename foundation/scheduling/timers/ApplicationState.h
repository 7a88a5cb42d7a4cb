#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "foundation/Event.h"

#include <functional>
#include <string_view>

// The application's pause, resume, focus, unfocus and quit notifications as static
// events for objects that are no components:
//
//   m_onPaused = ApplicationState::paused.Subscribe([this] { Flush(); });
//
// Subscribing or querying makes the persistent "ApplicationState" object on first
// use; once the application quits no new one is made, and a subscription then only
// logs a warning. Each notification raises exactly one event. Main thread.
namespace Tessal::Common::Utility {

class ApplicationState : public engine::Behaviour {
public:
    // One of the static events; reached through the instance.
    class StateEvent {
    public:
        // An empty connection when no instance can be had.
        Connection Subscribe(std::function<void()> handler) const;
        size_t SubscriberCount() const;

    private:
        friend class ApplicationState;
        constexpr explicit StateEvent(Event<> ApplicationState::*member) : m_member(member) {}
        Event<> ApplicationState::*m_member;
    };

    static const StateEvent paused;
    static const StateEvent resumed;
    static const StateEvent focused;
    static const StateEvent unfocused;
    static const StateEvent quit;

    // The last notification's values; false when no instance can be had.
    static bool isPaused();
    static bool hasFocus();
    // True from the quit notification on, and whenever no instance can be had.
    static bool isQuitting();

    // The live instance, made on first use; none once the application is quitting.
    static ApplicationState* GetInstance();

    static void Log(std::string_view msg);
    static void LogWarning(std::string_view msg);

    // Tests: forget that the application quit.
    static void ResetForTests();

    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationFocus(bool focusStatus) override;
    void OnApplicationQuit() override;

private:
    static inline engine::Ref<ApplicationState> _instance;
    static inline bool _isQuitting = false;

    Event<> _resumed;
    Event<> _paused;
    Event<> _focused;
    Event<> _unfocused;
    Event<> _quit;
    bool _isPaused = false;
    bool _hasFocus = true;
};

} // namespace Tessal::Common::Utility
