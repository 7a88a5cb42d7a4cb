#pragma once
#include "engine/loop/Routine.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

// A fluent wait run as a routine:
//
//   Wait::For(2)->PauseWhile([&] { return paused; })->ThenInvoke([] { Spawn(); })->StartCoroutine();
//
// It lasts while the while-condition holds and, with a time, until more than that
// many unpaused seconds have passed; time does not count while the pause condition
// holds. Game time by default (stops at time scale 0), real time when told. Then the
// action runs. A wait with neither time nor condition ends at once. Main thread only.
namespace Tessal::Common::Utility {

enum class TimeOption : int32_t { ScaledTime = 0, UnscaledTime = 1 };

class Wait {
public:
    class Config : public std::enable_shared_from_this<Config> {
        struct Key {};

    public:
        // Chooses the clock of a config.
        class TimeConfig {
        public:
            explicit TimeConfig(std::shared_ptr<Config> wait) : m_wait(std::move(wait)) {}
            std::shared_ptr<Config> ScaledSeconds();
            std::shared_ptr<Config> UnscaledSeconds();

        private:
            std::shared_ptr<Config> m_wait;
        };

        explicit Config(Key) {}

        // Seconds; 0 or less means no time limit.
        std::shared_ptr<Config> For(float time);
        std::shared_ptr<Config> While(std::function<bool()> condition);
        std::shared_ptr<Config> PauseWhile(std::function<bool()> condition);
        std::shared_ptr<Config> ThenInvoke(std::function<void()> action);
        std::shared_ptr<Config> ThenInvoke(std::function<void(Config&)> action);

        // On the CoroutineUtil runner.
        engine::RoutineHandle StartCoroutine();
        engine::RoutineHandle StartCoroutineOn(engine::Behaviour* proxy);
        // For a caller that yields it inside its own routine.
        engine::Routine WaitCoroutine();

        // The time limit ended the wait.
        bool didTimeout() const { return m_didTimeout; }
        bool isDone() const { return m_isDone; }
        TimeOption timeOption() const { return _timeOption; }

    private:
        friend class Wait;
        static engine::Routine Run(std::shared_ptr<Config> config);
        double Now() const;

        float _time = 0.0f;
        TimeOption _timeOption = TimeOption::ScaledTime;
        std::function<bool()> _whileCondition;
        std::function<bool()> _pauseWhileCondition;
        std::function<void()> _thenInvokeAction;
        std::function<void(Config&)> _thenInvokeActionWithConfig;
        bool m_didTimeout = false;
        bool m_isDone = false;
    };

    static std::shared_ptr<Config> For(float time);
    static std::shared_ptr<Config> While(std::function<bool()> condition);
    // "[Wait] " and the message, to the engine log.
    static void Log(std::string_view msg);
};

} // namespace Tessal::Common::Utility
