#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>

#include "foundation/utilities/time/DateTime.h"

// A friend of the social network. So far it holds the per-friend poke state that
// the cloud record keeps by friend id; the friend itself comes with the social code.
class Friend {
public:
    struct Status {
        DateTime lastPokeTime = DateTime::MinValue();
        int32_t gamesCashedIn = 0;
    };
};
BOOST_DESCRIBE_STRUCT(Friend::Status, (), (lastPokeTime, gamesCashedIn))
