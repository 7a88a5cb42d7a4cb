#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/utilities/time/DateTime.h"
#include "tournament/records/TournamentData.h"

// The tournament manager's saved state in the cloud record. The private key is a
// credential of the tournament service: it must never be logged or exported.
struct ManagerData {
    std::string country;
    std::shared_ptr<TournamentData> currentTournament; // none before the first fetch
    std::optional<std::string> localPlayerPrivateKey;
    std::optional<std::string> localPlayerPublicKey;
    std::optional<std::string> localPlayerFacebookId;
    std::optional<std::string> lastSubmittedScoreCountry;
    DateTime lastSubmittedScoreStartTime;
    DateTime lastSubmittedScoreEndTime;
    std::optional<DateTime> nextTournamentTime;
    std::shared_ptr<TournamentData> previousTournament;
    int32_t unsubmittedScoreNoTournament = 0;
    std::optional<DateTime> unsubmittedScoreNoTournamentTime;
};
BOOST_DESCRIBE_STRUCT(ManagerData, (),
                      (country, currentTournament, localPlayerPrivateKey, localPlayerPublicKey, localPlayerFacebookId,
                       lastSubmittedScoreCountry, lastSubmittedScoreStartTime, lastSubmittedScoreEndTime,
                       nextTournamentTime, previousTournament, unsubmittedScoreNoTournament,
                       unsubmittedScoreNoTournamentTime))
