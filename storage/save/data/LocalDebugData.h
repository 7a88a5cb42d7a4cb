/*
 * Holds seven plain values that start at -1 or false, and describes them for Boost.Describe along
 * with their empty base.
 */
#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string_view>

#include "storage/TypeDescriptor.h"
#include "storage/save/data/DiskData.h"

namespace Data::Save::Internal {

// The local-debug record: tester switches, read and written only in debug builds.
struct LocalDebugData : DiskData {
    static constexpr std::string_view kFullName = "Data.Save.Internal.LocalDebugData";

    int32_t overridePerformanceLevel = -1; // -1: no override
    bool disableAdSystem = false;
    bool useLocalTimeInsteadOfServerTime = false;
    bool ignoreInterstitialGracePeriod = false;
    bool ignoreInterstitialImpressionLimit = false;
    bool ignoreInterstitialTimeLimit = false;
    bool ignoreInterstitialInAppPurchases = false;
};
// Seven members are well under the 52 this macro takes, so no runs are needed as in the local
// record. A member added to the struct must be named here too, or the description leaves it out.
BOOST_DESCRIBE_STRUCT(LocalDebugData, (DiskData),
                      (overridePerformanceLevel, disableAdSystem, useLocalTimeInsteadOfServerTime,
                       ignoreInterstitialGracePeriod, ignoreInterstitialImpressionLimit, ignoreInterstitialTimeLimit,
                       ignoreInterstitialInAppPurchases))

} // namespace Data::Save::Internal

// Described once, in storage/save/data/LocalDataDescription.cpp.
STORAGE_DESCRIPTION_ELSEWHERE(Data::Save::Internal::LocalDebugData)
