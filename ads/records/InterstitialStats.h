#pragma once
#include <boost/describe/class.hpp>

#include <string>

#include "ads/records/AdStats.h"
#include "foundation/random/containers/OrderedMap.h"

// The interstitial counts, plus what the interstitial limits keep on their own.
struct InterstitialStats : AdStats {
    bool hasSeenFirstInterstitial = false;
    OrderedMap<std::string, std::string> listVersionForID; // identifier to version
};
BOOST_DESCRIBE_STRUCT(InterstitialStats, (AdStats), (hasSeenFirstInterstitial, listVersionForID))
