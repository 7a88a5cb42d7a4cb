/*
 * Passes the facade's calls on to the static bridge, turning each string view into an owned string
 * first. Names shift on the way: LogEvent here becomes LogEventWithParams there, and
 * LogEventWithoutParameters becomes LogEvent. No session state is held here, so wasInitialized
 * asks the bridge.
 */
#include "analytics/facade/FlurryBridgeSink.h"

#include "platform/flurry/FlurryAnalytics.h"

using Tessal::Common::FlurryAnalytics::FlurryAnalytics;

void FlurryBridgeSink::LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) {
    // assign copies into the buffer left by earlier names, so a name that fits its capacity
    // allocates nothing.
    m_name.assign(eventName);
    FlurryAnalytics::LogEventWithParams(m_name, parameters);
}

void FlurryBridgeSink::LogEventWithoutParameters(std::string_view eventName) {
    FlurryAnalytics::LogEvent(std::string(eventName));
}

void FlurryBridgeSink::LogTimedEvent(std::string_view eventName) {
    FlurryAnalytics::LogTimedEvent(std::string(eventName));
}

void FlurryBridgeSink::EndTimedEvent(std::string_view eventName) {
    FlurryAnalytics::EndTimedEvent(std::string(eventName));
}

void FlurryBridgeSink::StartSession(std::string_view apiKey) {
    FlurryAnalytics::StartSession(std::string(apiKey));
}

void FlurryBridgeSink::EndSession() {
    FlurryAnalytics::EndSession();
}

void FlurryBridgeSink::SetUserId(std::string_view userId) {
    FlurryAnalytics::SetUserId(std::string(userId));
}

void FlurryBridgeSink::SetContinueSessionMillis(int64_t milliseconds) {
    FlurryAnalytics::SetContinueSessionMillis(milliseconds);
}

bool FlurryBridgeSink::wasInitialized() const {
    return FlurryAnalytics::wasInitialized();
}
