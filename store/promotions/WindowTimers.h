#pragma once
#include "engine/loop/Routine.h"
#include "foundation/scheduling/tasks/CoroutineUtil.h"

#include <cstdint>

// The two timers of a sale window, run on the persistent runner: one to its start, one to its expiry.
namespace UI::Screens {

// Stops both timers, then starts each whose moment (unix seconds) is still ahead of
// `now`; `timer(at, isStart)` makes its routine.
template <class Timer>
void RestartWindowTimers(engine::RoutineHandle& startTimer, engine::RoutineHandle& expireTimer, int64_t now,
                         int64_t start, int64_t expire, Timer&& timer) {
    using Tessal::Common::Utility::CoroutineUtil;
    CoroutineUtil::StopCoroutine(startTimer);
    CoroutineUtil::StopCoroutine(expireTimer);
    startTimer = {};
    expireTimer = {};
    if (now < start) startTimer = CoroutineUtil::StartCoroutine(timer(start, true));
    if (now < expire) expireTimer = CoroutineUtil::StartCoroutine(timer(expire, false));
}

} // namespace UI::Screens
