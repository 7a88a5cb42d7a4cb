/*
 * Builds a tournament out of JSON text, so tests of the standings work on data that went through
 * the real parsing. A test calls HoldDivisions, which writes the text, registers the players as
 * friends and leaves the parsed result in held.
 */
#pragma once
#include "tournament/HeldTournament.h"

#include <string>
#include <utility>
#include <vector>

namespace ZurEra {

// A held tournament with the divisions and players a case asks for.
class Standings : public HeldTournament {
public:
    // Divisions' best scores, best first; players by key and score (registered as friends).
    void HoldDivisions(const std::vector<int>& bestScores, const std::vector<std::pair<std::string, int>>& players,
                       bool result = false, const std::string& end = "2026-12-28T12:00:00", int week = 52) {
        // A comma goes before each entry but the first: {1000, 500} becomes
        // {"BestScore":1000,"NumberOfPlayers":1},{"BestScore":500,"NumberOfPlayers":1}.
        std::string divisions;
        for (int best : bestScores)
            divisions += (divisions.empty() ? "" : ",") + std::string(R"({"BestScore":)") + std::to_string(best) +
                         R"(,"NumberOfPlayers":1})";
        std::string participants;
        // Keys go into the text unescaped, so they must not contain quotes or backslashes.
        for (const auto& [key, s] : players) {
            participants += (participants.empty() ? "" : ",") + std::string(R"({"PublicKey":")") + key +
                            R"(","HighScore":)" + std::to_string(s) + "}";
            AddFriend(key, s);
        }
        // Week 52 gives the id dk-52 and sequence 52. With result set, a calculation date equal to
        // the end date is added; otherwise that field is left out altogether.
        const std::string json =
            R"({"TournamentId":"dk-)" + std::to_string(week) + R"(","SequenceId":)" + std::to_string(week) +
            R"(,"CurrentTournamentStartDateUtc":"2026-12-21T00:00:00","CurrentTournamentEndDateUtc":")" + end +
            R"(","NextTournamentStartDateUtc":"2027-01-04T00:00:00",)" +
            (result ? R"("LatestCalculationDateUtc":")" + end + R"(",)" : std::string()) +
            R"("TournamentDivisions":[)" + divisions + R"(],"TournamentParticipants":[)" + participants + "]}";
        // Calling again replaces the tournament held so far.
        held =
            std::make_unique<Tournament>(Tessal::Common::JsonObject::Deserialize(json), TimeSpan::Zero(), "DK", this);
    }
};

} // namespace ZurEra
