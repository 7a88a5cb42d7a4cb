#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>

namespace Tessal::Common::HTTP {

// Where a request is in its exchange; Done, Canceled, TimedOut and Error are final.
enum class RequestState : int32_t {
    None = 0,
    Waiting = 1,
    Reading = 2,
    Done = 3,
    Canceled = 4,
    TimedOut = 5,
    Error = 6
};
BOOST_DESCRIBE_ENUM(RequestState, None, Waiting, Reading, Done, Canceled, TimedOut, Error)

// The member name ("TimedOut"); the number for a value outside the enumeration.
const char* RequestStateName(RequestState state);

} // namespace Tessal::Common::HTTP
