#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The record a save event is about.
enum class DataFileType : int32_t { LocalData = 0, CloudData = 1, LocalDebugData = 2 };
BOOST_DESCRIBE_ENUM(DataFileType, LocalData, CloudData, LocalDebugData)
