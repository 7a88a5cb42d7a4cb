#pragma once
#include <boost/describe/class.hpp>

#include <string>

// A player's tip from the backend settings' per-language data, shown on the
// loading screen when all four texts are set.
struct UserTip {
    std::string userName;
    std::string city;
    std::string country;
    std::string tip;
};
BOOST_DESCRIBE_STRUCT(UserTip, (), (userName, city, country, tip))
