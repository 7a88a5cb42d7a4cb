#pragma once
#include <boost/describe/class.hpp>

#include "ads/records/AdStats.h"

// The impression counts of rewarded videos.
struct VideoStats : AdStats {};
BOOST_DESCRIBE_STRUCT(VideoStats, (AdStats), ())
