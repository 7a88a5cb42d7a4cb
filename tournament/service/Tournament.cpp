/*
 * Turns one service reply into a tournament and answers questions about its ranks, scores and
 * players. The constructor shifts the dates to the client's clock, checks the numbers and sorts
 * the participants, and the queries then work on those stored lists. Ranks keep the order of the
 * reply, with index 0 read as the best. Player objects are not stored: they are looked up by
 * public key through the player manager at each call.
 */
#include "tournament/service/Tournament.h"

#include "foundation/utilities/time/CDateTime.h"
#include "storage/Exceptions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

using Tessal::Common::JsonObject;

namespace {

// The date is brought to UTC before the shift because isFinished compares the result with UtcNow.
// With an offset of five minutes, a service time of 12:00 becomes 12:05.
DateTime ClientTime(const JsonObject& json, std::string_view key, TimeSpan offset) {
    return json.Get<DateTime>(key).ToUniversalTime() + offset;
}

// Scores and player counts are never negative; the reply is refused whole otherwise.
int32_t NonNegative(const storage::Value& entry, std::string_view key) {
    const int32_t value = JsonObject::Get<int32_t>(entry, key);
    if (value < 0)
        throw Tessal::Common::Utility::FormatException(std::string(key) + " is negative: " + std::to_string(value));
    return value;
}

} // namespace

Tournament::Tournament(const JsonObject& json, TimeSpan clientTimeOffset, std::string country,
                       const ITournamentPlayerManager* tournamentPlayerManager)
    : _tournamentPlayerManager(tournamentPlayerManager), _country(std::move(country)) {
    _id = json.Get<std::string>("TournamentId");
    _sequenceId = json.Get<int32_t>("SequenceId");
    _endTimeUTC = ClientTime(json, "CurrentTournamentEndDateUtc", clientTimeOffset);
    _nextTournamentTimeUTC = ClientTime(json, "NextTournamentStartDateUtc", clientTimeOffset);
    _startTimeUTC = ClientTime(json, "CurrentTournamentStartDateUtc", clientTimeOffset);
    // Without a calculation date no result exists; the smallest date cannot take a
    // negative offset, so the missing case is decided before shifting.
    if (json.HasKey("LatestCalculationDateUtc"))
        _hasResult = ClientTime(json, "LatestCalculationDateUtc", clientTimeOffset) >= _endTimeUTC;

    // Summed in 64 bits so that the limit check sees the true total. Two ranks of 2000000000 and
    // 1000000000 players give 3000000000, which is refused here, while a 32-bit sum would already
    // have overflowed.
    int64_t totalPlayers = 0;
    for (const storage::Value& entry : json.Get<storage::ValueList>("TournamentDivisions")) {
        Rank rank;
        rank.bestScore = NonNegative(entry, "BestScore");
        rank.numberOfPlayers = NonNegative(entry, "NumberOfPlayers");
        totalPlayers += rank.numberOfPlayers;
        if (totalPlayers > std::numeric_limits<int32_t>::max())
            throw Tessal::Common::Utility::FormatException("NumberOfPlayers add up to more than a count can hold");
        _ranks.push_back(rank);
    }
    _totalNumberOfPlayers = static_cast<int32_t>(totalPlayers);
    for (const storage::Value& entry : json.Get<storage::ValueList>("TournamentParticipants")) {
        Participant participant;
        participant.publicKey = JsonObject::Get<std::string>(entry, "PublicKey");
        participant.highScore = NonNegative(entry, "HighScore");
        _participants.push_back(std::move(participant));
    }
    // GetPlayersForRank stops at the first score that is too low, so it depends on this descending
    // order. The stable sort keeps participants with equal scores in the order of the reply.
    std::stable_sort(_participants.begin(), _participants.end(),
                     [](const Participant& a, const Participant& b) { return a.highScore > b.highScore; });
}

// A result ends the tournament whatever the client's clock says. Without one, the exact end time
// still counts as running, since the comparison is strict.
bool Tournament::isFinished() const {
    return _hasResult || Tessal::CDateTime::UtcNow() > _endTimeUTC;
}

// Walks from the worst rank upwards and stops at the first whose best score beats the given one.
// With best scores 1000, 500 and 100, a score of 99 gives 2, 100 gives 1 and 500 gives 0. An empty
// rank list also gives 0.
int32_t Tournament::GetRankForScore(int32_t score) const {
    for (int32_t k = rankCount() - 1; k >= 1; --k)
        if (_ranks[static_cast<size_t>(k)].bestScore > score) return k;
    return 0;
}

// Participants for whom the manager returns null are left out, so the list can be shorter than
// participants(). It stays ordered by score.
std::vector<IPlayer*> Tournament::GetPlayers() const {
    std::vector<IPlayer*> players;
    if (!_tournamentPlayerManager) return players;
    for (const Participant& participant : _participants)
        if (IPlayer* player = _tournamentPlayerManager->GetPlayerByPublicKey(participant.publicKey))
            players.push_back(player);
    return players;
}

// An unknown rank or a missing manager gives an empty list, whereas the two getters below throw
// for a bad rank. With best scores 1000, 500 and 100, rank 1 covers scores 101 to 500 and rank 2
// covers 0 to 100.
std::vector<IPlayer*> Tournament::GetPlayersForRank(int32_t rank) const {
    std::vector<IPlayer*> players;
    if (rank < 0 || rank >= rankCount() || !_tournamentPlayerManager) return players;
    const int32_t highest = _ranks[static_cast<size_t>(rank)].bestScore;
    // One above the next rank's best, which may be the largest score itself.
    const int64_t lowest =
        rank + 1 < rankCount() ? int64_t{_ranks[static_cast<size_t>(rank) + 1].bestScore} + 1 : int64_t{0};
    for (const Participant& participant : _participants) {
        // Rank 0 has no upper limit, so a participant above its recorded best score is still
        // listed there.
        if (participant.highScore > highest && rank != 0) continue;
        if (participant.highScore < lowest) break;
        if (IPlayer* player = _tournamentPlayerManager->GetPlayerByPublicKey(participant.publicKey))
            players.push_back(player);
    }
    return players;
}

int32_t Tournament::GetBestScoreForRank(int32_t rank) const {
    if (rank < 0 || rank >= rankCount()) throw Tessal::Common::Utility::ArgumentOutOfRangeException("rank");
    return _ranks[static_cast<size_t>(rank)].bestScore;
}

int32_t Tournament::GetNumberOfPlayersForRank(int32_t rank) const {
    if (rank < 0 || rank >= rankCount()) throw Tessal::Common::Utility::ArgumentOutOfRangeException("rank");
    return _ranks[static_cast<size_t>(rank)].numberOfPlayers;
}

// A listed participant whose score is 0 gives the same answer as an unlisted key, so the result
// cannot be used to test for membership.
int32_t Tournament::FindParticipantScoreByPublicKey(const std::string& publicKey) const {
    for (const Participant& participant : _participants)
        if (participant.publicKey == publicKey) return participant.highScore;
    return 0;
}
