#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/utilities/time/DateTime.h"

// A saved tournament of the tournament mode, kept in the tournament manager's
// saved state.
struct TournamentData {
    std::string id;
    std::string country;
    std::optional<std::vector<std::string>> participants;             // public keys; none until fetched
    std::optional<std::vector<std::string>> scoreMatchedParticipants; // public keys; none until requested
    std::optional<DateTime> participantsTimeStamp;
    std::optional<DateTime> scoreMatchedParticipantsTimeStamp;
    DateTime startTime;
    DateTime endTime;
    DateTime nextStartTime;
    int32_t sequenceId = -1;
    int32_t unsubmittedScore = 0;
    int32_t submittedScore = 0;
    bool closed = false;
    int32_t rank = -1; // rank index, 0 best; -1 unknown
};
BOOST_DESCRIBE_STRUCT(TournamentData, (),
                      (id, country, participants, scoreMatchedParticipants, participantsTimeStamp,
                       scoreMatchedParticipantsTimeStamp, startTime, endTime, nextStartTime, sequenceId,
                       unsubmittedScore, submittedScore, closed, rank))
