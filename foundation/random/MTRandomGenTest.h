#pragma once
#include <string>

namespace VARNOK::Common::Utilities {

// Self-check of the rebuild property: a generator rebuilt from another's seed and
// draw count must continue with the same values.
class MTRandomGenTest {
public:
    static std::string TestIncrement();
};

} // namespace VARNOK::Common::Utilities
