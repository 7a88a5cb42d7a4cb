#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <utility>

// A medal as the screens read it: a rank index (0 best, 4 and up no medal) and the
// country of the tournament in which it was reached.
class IRank {
public:
    virtual ~IRank() = default;
    virtual int32_t GetRank() const = 0;
    virtual const std::string& GetCountry() const = 0;
};

// A medal: the rank index (0 best) a player reached in a tournament of a country.
struct Rank : IRank {
    int32_t rank = 0;
    std::string country;

    Rank() = default;
    Rank(std::string country, int32_t rank) : rank(rank), country(std::move(country)) {}
    int32_t GetRank() const override { return rank; }
    const std::string& GetCountry() const override { return country; }
};
BOOST_DESCRIBE_STRUCT(Rank, (), (rank, country))
