/*
 * Runs up to two coroutines that wait for an offer's start and expiry and then call the given
 * handlers. Start replaces whatever was running, and Stop may be called at any time, also twice.
 */
#include "events/offers/LimitedOfferTimer.h"

#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/scheduling/timers/RealTimeTracker.h"
#include "foundation/utilities/time/CDateTime.h"

namespace {

double SecondsUntil(DateTime deadline, int64_t nowTicks) {
    return static_cast<double>(deadline.Ticks() - nowTicks) / static_cast<double>(DateTime::TicksPerSecond);
}

} // namespace

void LimitedOfferTimer::Start(DateTime start, DateTime expiry, std::function<void()> onStarted,
                              std::function<void()> onExpired) {
    // Without this a second Start would leave the old countdowns running beside the new ones.
    Stop();
    int64_t now = Tessal::CDateTime::Now().Ticks();
    // Before the start both countdowns run, between the dates just the expiry one, and from the
    // expiry on none.
    if (now < start.Ticks())
        m_start = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
            Timer(SecondsUntil(start, now), std::move(onStarted)));
    if (now < expiry.Ticks())
        m_end = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(
            Timer(SecondsUntil(expiry, now), std::move(onExpired)));
}

void LimitedOfferTimer::Stop() {
    if (m_start) Tessal::Common::Utility::CoroutineUtil::StopCoroutine(m_start);
    if (m_end) Tessal::Common::Utility::CoroutineUtil::StopCoroutine(m_end);
    m_start = {};
    m_end = {};
}

engine::Routine LimitedOfferTimer::Timer(double timeLeft, std::function<void()> handler) {
    co_yield {};
    co_yield {};
    // A double: a float sum of frame times stops growing after some days.
    double elapsed = 0;
    while (elapsed < timeLeft) {
        elapsed += RealTimeTracker::deltaTime();
        // Yields only while time remains, so the handler runs in the frame that reaches the end:
        // with 1.0 left and frames of 0.4, the sums are 0.4, 0.8 and 1.2, and the third fires.
        if (elapsed < timeLeft) co_yield {};
    }
    if (handler) handler();
}
