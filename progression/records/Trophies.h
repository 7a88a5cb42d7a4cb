#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Info {

// The eight trophies of the mystery boxes. So far it holds the trophy identity,
// stored in reward records and used as the index of the saved trophy flags; the
// trophy table and its statistics come with the trophies themselves.
class Trophies {
public:
    enum class Trophy : int32_t {
        diamond = 0,
        goldbar = 1,
        goldChainClock = 2,
        goldChainDollar = 3,
        goldSkull = 4,
        headphones = 5,
        lpBlack = 6,
        tapeBlack = 7,
    };
    BOOST_DESCRIBE_NESTED_ENUM(Trophy, diamond, goldbar, goldChainClock, goldChainDollar, goldSkull, headphones,
                               lpBlack, tapeBlack)

    static constexpr int32_t TROPHY_COUNT = 8;
};

} // namespace Info
