#pragma once
#include <boost/describe/class.hpp>

namespace Info {

// The saved state of one custom set of one board. Kept in the cloud record by
// board and theme and replaced as a whole on every change, never edited in place.
struct BoardThemeData {
    bool isOwned = false;
    bool isActive = false;
    bool hasBeenSeen = false;
};
BOOST_DESCRIBE_STRUCT(BoardThemeData, (), (isOwned, isActive, hasBeenSeen))

} // namespace Info
