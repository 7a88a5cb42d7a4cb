#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// Whether a player's analytics events are sampled in.
enum class SampleState : int32_t { Undefined = 0, Unsampled = 1, SampleKeyIncluded = 2, ExplicitIncluded = 3 };
BOOST_DESCRIBE_ENUM(SampleState, Undefined, Unsampled, SampleKeyIncluded, ExplicitIncluded)
