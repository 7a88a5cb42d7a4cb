#pragma once
#include "foundation/random/containers/OrderedMap.h"
#include "storage/serialization/JsonSerializerExtensions.h"
#include "storage/serialization/TessalSerializer.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

namespace Tessal::Common::FlurryAnalytics {

enum class Gender : int32_t { Unknown = -1, Female = 0, Male = 1 };
BOOST_DESCRIBE_ENUM(Gender, Unknown, Female, Male)

// Event parameters by name, in the order the caller gave them.
using EventParameters = OrderedMap<std::string, std::string>;

} // namespace Tessal::Common::FlurryAnalytics

// What every bridge to the outside analytics SDK forwards: sessions, events with
// text parameters, timed events, page views, errors and user properties.
namespace Tessal::Common::FlurryAnalytics::Internal {

class IFlurryAnalyticsBridge {
public:
    virtual ~IFlurryAnalyticsBridge() = default;

    virtual void StartSession(const std::string& apiKey) = 0;
    virtual void EndSession() = 0;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEventWithParams(const std::string& eventName, const EventParameters& parameters) = 0;
    virtual void LogTimedEvent(const std::string& eventName) = 0;
    virtual void LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters) = 0;
    virtual void EndTimedEvent(const std::string& eventName) = 0;
    virtual void LogPageView() = 0;
    virtual void LogError(const std::string& errorId, const std::string& message, const std::string& errorClass) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetAge(int32_t age) = 0;
    virtual void SetGender(Gender gender) = 0;
    virtual void SetContinueSessionMillis(int64_t milliseconds) = 0;
    virtual void SetCaptureUncaughtExceptions(bool value) = 0;
    virtual void SetDebugLogsEnabled(bool value) = 0;
};

// The parameters as the native side reads them: one JSON object of texts.
inline std::string ParametersToJson(Serialization::TessalSerializer& converter, const EventParameters& parameters) {
    return Utility::JsonSerializerExtensions::ToJson(converter, parameters);
}

} // namespace Tessal::Common::FlurryAnalytics::Internal
