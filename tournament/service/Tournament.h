#pragma once
#include "foundation/utilities/time/TimeSpan.h"
#include "storage/json/text/JsonObject.h"
#include "tournament/ITournament.h"

#include <cstdint>
#include <string>
#include <vector>

// A tournament built from one "/tournaments/gettournamentbyid" reply, its service
// times moved onto the client's clock by the offset. The constructor throws on a
// missing or mistyped required member; nothing partial is ever published.
class Tournament final : public ITournament {
public:
    struct Rank {
        int32_t numberOfPlayers = 0;
        int32_t bestScore = 0;
    };
    struct Participant {
        std::string publicKey;
        int32_t highScore = 0;
    };

    Tournament(const Tessal::Common::JsonObject& json, TimeSpan clientTimeOffset, std::string country,
               const ITournamentPlayerManager* tournamentPlayerManager);

    const std::string& id() const override { return _id; }
    int32_t sequenceId() const override { return _sequenceId; }
    bool isFinished() const override;
    bool hasResult() const override { return _hasResult; }
    const std::string& country() const override { return _country; }
    DateTime startTimeUTC() const override { return _startTimeUTC; }
    DateTime officialEndTimeUTC() const override { return _endTimeUTC; }
    DateTime endTimeUTC() const override { return _endTimeUTC; }
    DateTime nextTournamentTimeUTC() const override { return _nextTournamentTimeUTC; }
    int32_t rankCount() const override { return static_cast<int32_t>(_ranks.size()); }
    // The best rank the score reaches: equal to a rank's best score counts as the next better one.
    int32_t GetRankForScore(int32_t score) const override;
    std::vector<IPlayer*> GetPlayers() const override;
    std::vector<IPlayer*> GetPlayersForRank(int32_t rank) const override;
    int32_t GetBestScoreForRank(int32_t rank) const override;
    int32_t GetNumberOfPlayersForRank(int32_t rank) const override;
    int32_t GetNumberOfPlayersForTournament() const override { return _totalNumberOfPlayers; }

    // The high score of the first participant with the key; 0 when unlisted.
    int32_t FindParticipantScoreByPublicKey(const std::string& publicKey) const;
    const std::vector<Participant>& participants() const { return _participants; }

private:
    const ITournamentPlayerManager* _tournamentPlayerManager;
    int32_t _totalNumberOfPlayers = 0;
    std::vector<Rank> _ranks;
    std::vector<Participant> _participants; // highest score first
    std::string _id;
    int32_t _sequenceId = 0;
    bool _hasResult = false;
    std::string _country;
    DateTime _startTimeUTC;
    DateTime _endTimeUTC;
    DateTime _nextTournamentTimeUTC;
};
