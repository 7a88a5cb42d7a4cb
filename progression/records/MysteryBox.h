#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

// The mystery boxes. So far it holds the box kind, which is also the index of the
// saved opened-box counters; the loot tables and the roll come with the boxes.
class MysteryBox {
public:
    enum class Type : int32_t { Normal = 0, Super = 1, Mini = 2, Token = 3 };
    BOOST_DESCRIBE_NESTED_ENUM(Type, Normal, Super, Mini, Token)
};
