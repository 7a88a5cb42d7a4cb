#pragma once
#include "engine/math/Vector3.h"

#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

// The finger stroke that may become a swipe: screen positions in pixels (z 0) and
// game times of its start and of its latest point.
namespace VARNOK::Orvane::Inputs {

enum class SwipeDir : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };
BOOST_DESCRIBE_ENUM(SwipeDir, Up, Down, Left, Right, None)

class Swipe {
public:
    engine::Vector3 start;
    engine::Vector3 end;
    float startTime = 0;
    float endTime = 0;

    std::string ToString() const;
};

} // namespace VARNOK::Orvane::Inputs
