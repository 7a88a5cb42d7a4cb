#include "events/offers/LimitedOfferTimer.h"

#include "foundation/scheduling/tasks/CoroutineUtil.h"
#include "foundation/utilities/time/CDateTime.h"

void LimitedOfferTimer::Start(DateTime start, DateTime expiry, std::function<void()> onStarted,
                              std::function<void()> onExpired) {
    Stop();
    int64_t now = Tessal::CDateTime::Now().Ticks();
    if (now < start.Ticks())
        m_start = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(Timer(start, std::move(onStarted)));
    if (now < expiry.Ticks())
        m_end = Tessal::Common::Utility::CoroutineUtil::StartCoroutine(Timer(expiry, std::move(onExpired)));
}

void LimitedOfferTimer::Stop() {
    if (m_start) Tessal::Common::Utility::CoroutineUtil::StopCoroutine(m_start);
    if (m_end) Tessal::Common::Utility::CoroutineUtil::StopCoroutine(m_end);
    m_start = {};
    m_end = {};
}

engine::Routine LimitedOfferTimer::Timer(DateTime deadline, std::function<void()> handler) {
    co_yield {};
    co_yield {};
    while (Tessal::CDateTime::Now().Ticks() < deadline.Ticks())
        co_yield {};
    if (handler) handler();
}
