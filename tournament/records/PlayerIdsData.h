#pragma once
#include <boost/describe/class.hpp>

#include <optional>
#include <string>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"

// Cached tournament keys of social-network users, kept in the local record.
struct PlayerIdsData {
    struct PlayerIdData {
        std::optional<std::string> publicKey; // none until received
        std::optional<std::string> name;
        std::optional<DateTime> expiry; // UTC: when to ask for the key again
    };

    OrderedMap<std::string, PlayerIdData> players; // by social-network id
};
BOOST_DESCRIBE_STRUCT(PlayerIdsData::PlayerIdData, (), (publicKey, name, expiry))
BOOST_DESCRIBE_STRUCT(PlayerIdsData, (), (players))
