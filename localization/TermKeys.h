#pragma once
#include <boost/describe/class.hpp>

#include <string>
#include <vector>

// The data asset that lists the legal term keys, in the order in which every legal
// language's terms are arranged.
namespace Tessal::Common::LocalizationManager {

struct TermKeys {
    std::vector<std::string> keys;
};
BOOST_DESCRIBE_STRUCT(TermKeys, (), (keys))

} // namespace Tessal::Common::LocalizationManager
