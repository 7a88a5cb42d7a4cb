/*
 * Stands in for the tournament manager in tests, answering from plain public fields and only
 * counting or recording the calls that ask for work. Hold writes a service reply as JSON text,
 * parses it into a Tournament that gets this object as its last argument, and then raises the
 * change event. AddFriend fills the registry that GetPlayerByPublicKey reads. Tests set the
 * remaining fields directly, and doing so raises no event.
 */
#pragma once
#include "storage/json/text/JsonObject.h"
#include "tournament/IManager.h"
#include "tournament/service/Tournament.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZurEra {

// The manager as the screens see it, holding a tournament built from a reply.
class HeldTournament : public IManager, public ITournamentPlayerManager {
public:
    engine::Event<const TournamentChangedEventArgs&>& tournamentChanged() override { return changed; }
    engine::Event<const PlayerInfoChangedEventArgs&>& playerInfoChanged() override { return info; }
    std::string country() override { return chosen; }
    // Only stores the value: no event is raised, and a tournament already held keeps the country
    // it was built with.
    void SetCountry(const std::string& value) override { chosen = value; }
    int32_t multiplier() const override { return 1; }
    int32_t highScore() const override { return ownScore; }
    bool canSubmitScore() const override { return false; }
    bool isRefreshing() const override { return false; }
    bool pauseRefreshing() const override { return refreshingPaused; }
    void SetPauseRefreshing(bool value) override { refreshingPaused = value; }
    bool hasFetchedTournament() const override { return held != nullptr; }
    int32_t score() const override { return ownScore; }
    const IRank* rank() const override { return nullptr; }
    DateTime nextTournamentFetchTime() const override { return nextFetch; }
    const ITournament* tournament() const override { return held.get(); }
    const IRank* GetPlayerRank(const std::string&) override { return nullptr; }
    void FetchNextTournament() override { ++fetches; }
    void RefreshTournament() override { ++refreshes; }
    // Keeps the score and drops the time; ownScore is untouched, so score() does not follow a
    // submission.
    void SubmitScore(int32_t score, DateTime) override { submitted.push_back(score); }
    IPlayer* GetPlayerByPublicKey(const std::string& key) const override {
        auto found = registry.find(key);
        // The registry keeps ownership, so the pointer lasts until AddFriend replaces that key or
        // this object is destroyed.
        return found == registry.end() ? nullptr : found->second.get();
    }

    // A tournament of week `week` ending at `end` (service text), with a result when asked.
    void Hold(const std::string& id, int week, const std::string& end, bool result,
              const std::map<std::string, int>& scores = {}, const std::string& country = "DK") {
        // The opening bracket makes the size 1, so a size above 1 means an entry was already
        // written and a comma is due. Scores {a: 5, b: 7} give two objects with one comma between
        // them, and no scores give "[]". Keys go in unescaped and must not contain quotes.
        std::string participants = "[";
        for (const auto& [key, s] : scores)
            participants += (participants.size() > 1 ? "," : "") + std::string(R"({"PublicKey":")") + key +
                            R"(","HighScore":)" + std::to_string(s) + "}";
        participants += "]";
        const std::string json =
            R"({"TournamentId":")" + id + R"(","SequenceId":)" + std::to_string(week) +
            R"(,"CurrentTournamentStartDateUtc":"2026-12-21T00:00:00","CurrentTournamentEndDateUtc":")" + end +
            R"(","NextTournamentStartDateUtc":"2027-01-04T00:00:00",)" +
            (result ? R"("LatestCalculationDateUtc":")" + end + R"(",)" : std::string()) +
            R"("TournamentDivisions":[{"BestScore":1000,"NumberOfPlayers":1},{"BestScore":500,"NumberOfPlayers":1},)"
            R"({"BestScore":100,"NumberOfPlayers":1},{"BestScore":50,"NumberOfPlayers":1},)"
            R"({"BestScore":10,"NumberOfPlayers":1}],"TournamentParticipants":)" +
            participants + "}";
        // The former tournament is destroyed here, so pointers taken from tournament() earlier are
        // no longer valid.
        held = std::make_unique<Tournament>(Tessal::Common::JsonObject::Deserialize(json), TimeSpan::Zero(), country,
                                            this);
        // Raised after the assignment, so a handler that reads tournament() gets the new one.
        changed.Invoke(TournamentChangedEventArgs{true, true});
    }
    void AddFriend(const std::string& key, int s, bool isFriend = true) {
        auto player = std::make_unique<Player>();
        player->SetPublicKey(key);
        player->SetScore(s);
        player->SetIsFriend(isFriend);
        // Adding a key again destroys the player held under it before.
        registry[key] = std::move(player);
    }

    engine::Event<const TournamentChangedEventArgs&> changed;
    engine::Event<const PlayerInfoChangedEventArgs&> info;
    // Null until the first Hold, which is what hasFetchedTournament() reports.
    std::unique_ptr<Tournament> held;
    std::map<std::string, std::unique_ptr<Player>> registry;
    int32_t ownScore = 0;
    std::string chosen = "DK";
    // The largest time, so a comparison with the current time finds no fetch due unless a test
    // sets an earlier one.
    DateTime nextFetch = DateTime::MaxValue();
    std::vector<int32_t> submitted;
    int fetches = 0;
    int refreshes = 0;
    bool refreshingPaused = false;
};

} // namespace ZurEra
