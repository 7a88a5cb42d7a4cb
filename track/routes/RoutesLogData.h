#pragma once
#include "engine/loop/Time.h"
#include "foundation/extensions/StringExtensions.h"

#include <boost/describe/enum.hpp>

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What a route log entry reports; development tools record and show these.
enum class RoutesLogType : int32_t {
    NONE = 0,
    ROUTE_CREATED = 1,
    ROUTE_TRANSITION_STARTED = 2,
    ROUTE_TRANSITION_SKIPPED = 3,
    CHARACTER_ROUTE_CHANGED = 4,
    SECTION_ADDED = 5
};
BOOST_DESCRIBE_ENUM(RoutesLogType, NONE, ROUTE_CREATED, ROUTE_TRANSITION_STARTED, ROUTE_TRANSITION_SKIPPED,
                    CHARACTER_ROUTE_CHANGED, SECTION_ADDED)

// One route log entry, stamped with the time since the scene loaded when made.
class RoutesLogData {
public:
    RoutesLogData(RoutesLogType type, std::vector<std::any> args)
        : _timeStamp(engine::Time::timeSinceLevelLoad()), _routesLogType(type), _args(std::move(args)),
          _message(Tessal::Common::Extensions::StringExtensions::Format(
              "[RoutesLogData (RoutesLogType={0},TimeStamp={1})]", type, _timeStamp)) {}

    float TimeStamp() const { return _timeStamp; }
    RoutesLogType GetRoutesLogType() const { return _routesLogType; }
    const std::vector<std::any>& Args() const { return _args; }
    const std::string& Message() const { return _message; }
    const std::string& ToString() const { return _message; }

private:
    float _timeStamp;
    RoutesLogType _routesLogType;
    std::vector<std::any> _args;
    std::string _message;
};

// Switches for development tools; the track reads neither.
struct RoutesLogManagerBridge {
    static inline bool IsLogging = false;
    static inline int32_t ForcedZBuildValue = 0;
};
