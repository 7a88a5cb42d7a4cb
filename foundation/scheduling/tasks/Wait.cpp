/*
 * Builds a wait on one shared Config and runs it as a routine that tests its conditions once per
 * resume. Each setter returns the same config, so calls chain, and setting the same thing again
 * replaces the earlier value. The clock must be chosen before the routine runs, as Now reads the
 * option at each check.
 */
#include "foundation/scheduling/tasks/Wait.h"

#include "engine/loop/Time.h"
#include "foundation/logging/SDebug.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <string>

namespace Tessal::Common::Utility {

std::shared_ptr<Wait::Config> Wait::Config::TimeConfig::ScaledSeconds() {
    m_wait->_timeOption = TimeOption::ScaledTime;
    return m_wait;
}

std::shared_ptr<Wait::Config> Wait::Config::TimeConfig::UnscaledSeconds() {
    m_wait->_timeOption = TimeOption::UnscaledTime;
    return m_wait;
}

std::shared_ptr<Wait::Config> Wait::Config::For(float time) {
    _time = time;
    return shared_from_this();
}

std::shared_ptr<Wait::Config> Wait::Config::While(std::function<bool()> condition) {
    _whileCondition = std::move(condition);
    return shared_from_this();
}

std::shared_ptr<Wait::Config> Wait::Config::PauseWhile(std::function<bool()> condition) {
    _pauseWhileCondition = std::move(condition);
    return shared_from_this();
}

// Stored apart from the overload that takes the config; when both are set, Run calls only this
// one.
std::shared_ptr<Wait::Config> Wait::Config::ThenInvoke(std::function<void()> action) {
    _thenInvokeAction = std::move(action);
    return shared_from_this();
}

std::shared_ptr<Wait::Config> Wait::Config::ThenInvoke(std::function<void(Config&)> action) {
    _thenInvokeActionWithConfig = std::move(action);
    return shared_from_this();
}

engine::RoutineHandle Wait::Config::StartCoroutine() {
    return CoroutineUtil::StartCoroutine(WaitCoroutine());
}

engine::RoutineHandle Wait::Config::StartCoroutineOn(engine::Behaviour* proxy) {
    return proxy->StartCoroutine(WaitCoroutine());
}

engine::Routine Wait::Config::WaitCoroutine() {
    return Run(shared_from_this());
}

double Wait::Config::Now() const {
    return _timeOption == TimeOption::UnscaledTime ? engine::Time::realtimeSinceStartupAsDouble()
                                                   : engine::Time::timeAsDouble();
}

// Taken by value, so the routine's frame owns a reference and the config outlives the caller's
// pointer.
engine::Routine Wait::Config::Run(std::shared_ptr<Config> config) {
    Config& c = *config;
    const double start = c.Now();
    double current = start;
    double pausedTotal = 0;
    double paused = 0;
    // A flag rather than a zero time stamp, so that a pause from time 0 counts too.
    bool pausing = c._pauseWhileCondition && c._pauseWhileCondition();
    double pausedStart = pausing ? start : 0;
    for (bool first = true;; first = false) {
        // The first pass skips the clock, so a wait with a time and no condition yields at least
        // once.
        if (!first && c._time > 0) {
            const double previous = current;
            current = c.Now();
            if (c._pauseWhileCondition) {
                if (c._pauseWhileCondition()) {
                    if (!pausing) {
                        pausing = true;
                        // The pause began somewhere since the last check, so that whole interval
                        // counts as paused. With For(2) and checks at 0, 1, 1.5, 2.5, 3.5 and 4,
                        // where 1.5 and 2.5 are paused, the pause runs from 1 to 2.5. At 3.5
                        // exactly 2 seconds have counted, which is not yet more than 2; at 4 the
                        // wait times out.
                        pausedStart = previous;
                    }
                    paused = current - pausedStart;
                } else if (pausing) {
                    pausedTotal += paused;
                    paused = 0;
                    pausing = false;
                }
            }
            if ((current - start) - (pausedTotal + paused) > c._time) {
                c.m_didTimeout = true;
                break;
            }
        }
        // Tested after the time limit, so a wait that meets both in one check reports a timeout.
        const bool finished = c._whileCondition ? !c._whileCondition() : c._time <= 0;
        if (finished) break;
        co_yield {};
    }
    // Set before the action, which may ask the config how the wait ended.
    c.m_isDone = true;
    if (c._thenInvokeAction)
        c._thenInvokeAction();
    else if (c._thenInvokeActionWithConfig)
        c._thenInvokeActionWithConfig(c);
}

std::shared_ptr<Wait::Config> Wait::For(float time) {
    // Key is private to Config, so outside code cannot construct one; shared ownership is what
    // shared_from_this in the setters needs.
    return std::make_shared<Config>(Config::Key{})->For(time);
}

std::shared_ptr<Wait::Config> Wait::While(std::function<bool()> condition) {
    return std::make_shared<Config>(Config::Key{})->While(std::move(condition));
}

void Wait::Log(std::string_view msg) {
    SDebug::Log("[Wait] " + std::string(msg));
}

} // namespace Tessal::Common::Utility
