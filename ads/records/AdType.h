/*
 * Tells the two ad kinds apart, with fixed numbers and described names.
 */
#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

enum class AdType : int32_t { Interstitial = 0, Video = 1 };
BOOST_DESCRIBE_ENUM(AdType, Interstitial, Video)
