#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The in-app store's data. So far it holds the bundle tier, stored as the last
// bundle bought; the product catalogue comes with the store.
class InAppData {
public:
    enum class BundleTier : int32_t {
        None = 0,
        BundleTier1 = 1,
        BundleTier2 = 2,
        BundleTier3 = 3,
        BundleTier4 = 4,
        BundleTier5 = 5,
    };
    BOOST_DESCRIBE_NESTED_ENUM(BundleTier, None, BundleTier1, BundleTier2, BundleTier3, BundleTier4, BundleTier5)
};
