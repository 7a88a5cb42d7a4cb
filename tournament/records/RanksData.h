#pragma once
#include <boost/describe/class.hpp>

#include <memory>
#include <optional>
#include <string>

#include "foundation/random/containers/OrderedMap.h"
#include "tournament/records/Rank.h"

// Cached ranks of players in the previous tournament, kept in the local record.
struct RanksData {
    std::optional<std::string> tournamentId;
    // By public key; a key holding none was asked for and had no valid result.
    OrderedMap<std::string, std::shared_ptr<Rank>> ranks;
};
BOOST_DESCRIBE_STRUCT(RanksData, (), (tournamentId, ranks))
