/*
 * Carries file-error events from whichever thread hits them to the analytics facade on the main
 * thread. Send logs directly there or queues under the mutex, and the frame hook drains the queue
 * through SendPending.
 */
#include "analytics/facade/FlurryFileEvents.h"

#include "analytics/facade/Flurry.h"
#include "foundation/scheduling/tasks/EnvironmentUtility.h"
#include "foundation/scheduling/timers/StaticUpdater.h"
#include "storage/files/FileUtil.h"

using Tessal::Common::Utility::FileUtil;
using Tessal::Common::Utility::StaticUpdater;
using VARNOK::Components::Utilities::EnvironmentUtility;

void FlurryFileEvents::Install() {
    m_frames = StaticUpdater::instance()->onUpdate.Subscribe([this](float) { SendPending(); });
    FileUtil::SetAnalyticsEvent([this](const std::string& eventName, const std::string& key, const std::string& value) {
        Send(eventName, key, value);
    });
}

void FlurryFileEvents::Remove() {
    // Both callbacks hold this, so they are taken off before the object may go. Events still
    // queued are dropped, not sent.
    FileUtil::SetAnalyticsEvent(nullptr);
    m_frames.Disconnect();
    std::lock_guard lock(m_mutex);
    m_pending.clear();
}

void FlurryFileEvents::Send(const std::string& eventName, const std::string& key, const std::string& value) {
    if (EnvironmentUtility::IsMainThread()) {
        Flurry::LogEventWithAParameter(eventName, key, value);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_pending.push_back({eventName, key, value});
}

void FlurryFileEvents::SendPending() {
    {
        std::lock_guard lock(m_mutex);
        if (m_pending.empty()) return;
        // The swap leaves m_pending empty and frees the lock before logging, so workers can queue
        // meanwhile.
        m_sending.swap(m_pending);
    }
    for (const Pending& event : m_sending)
        Flurry::LogEventWithAParameter(event.eventName, event.key, event.value);
    m_sending.clear();
}
