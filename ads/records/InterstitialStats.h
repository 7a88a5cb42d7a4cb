#pragma once
#include <boost/describe/class.hpp>

#include <string>

#include "ads/records/AdStats.h"
#include "foundation/random/containers/OrderedMap.h"

// The interstitial counts, plus what the interstitial limits keep on their own.
struct InterstitialStats : AdStats {
    bool hasSeenFirstInterstitial = false;
    OrderedMap<std::string, std::string> listVersionForID; // waterfall id to version, of both ad types

    // Counting the first interstitial ends the new player's grace period.
    void IncrementShowCount() {
        AdStats::IncrementShowCount();
        hasSeenFirstInterstitial = true;
    }
    // Whether the waterfall's version differs from the one last used (true on the
    // first question for an id); records the new one.
    bool HasVersionChangedForList(const std::string& waterfallID, const std::string& newVersion) {
        auto found = listVersionForID.find(waterfallID);
        if (found != listVersionForID.end() && found->second == newVersion) return false;
        listVersionForID[waterfallID] = newVersion;
        return true;
    }
};
BOOST_DESCRIBE_STRUCT(InterstitialStats, (AdStats), (hasSeenFirstInterstitial, listVersionForID))
