#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The device's performance level, which quality choices compare against and the
// local save keeps for analytics. The device profile names it DeviceInfo::PerformanceLevel.
enum class PerformanceLevel : int32_t { Low = 0, Medium = 1, High = 2 };
BOOST_DESCRIBE_ENUM(PerformanceLevel, Low, Medium, High)
