#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

// A medal: the rank index (0 best) a player reached in a tournament of a country.
struct Rank {
    int32_t rank = 0;
    std::string country;

    Rank() = default;
    Rank(std::string country, int32_t rank) : rank(rank), country(std::move(country)) {}
};
BOOST_DESCRIBE_STRUCT(Rank, (), (rank, country))
