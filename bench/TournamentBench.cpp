// Building a tournament from the service's reply and banding its participants,
// for 100 to 10,000 participants in 8 ranks: the tournament record (the game's JSON
// reader, the sort, every rank's players through the registry, a rank lookup per
// participant) against the same work on RapidJSON with plain vectors.
#include "RatioReporter.h"
#include "storage/json/text/JsonObject.h"
#include "tournament/service/Tournament.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Times two ways of turning one reply text into banded participants: the Tournament class, and a
// peer that parses with RapidJSON and then sorts and bands in plain loops. Reply and Registry are
// built from the same count before the timed loop, so an iteration covers only parsing, sorting,
// listing per rank and one rank lookup per participant. The sums given to DoNotOptimize keep that
// work from being dropped. main pairs the runs by size.
constexpr int kRanks = 8;

// Uses fixed numbers, so both benchmarks get identical text for a given count. The score bars
// halve from rank to rank, from 80000 down to 625. The player counts use integer division: 100
// participants give 12 per rank.
std::string Reply(int participants) {
    std::string text =
        R"({"TournamentId":"bench","SequenceId":9,"CurrentTournamentStartDateUtc":"2026-12-21T00:00:00",)"
        R"("CurrentTournamentEndDateUtc":"2026-12-28T12:00:00","NextTournamentStartDateUtc":"2026-12-28T13:00:00",)"
        R"("LatestCalculationDateUtc":"2026-12-27T00:00:00","TournamentDivisions":[)";
    for (int r = 0; r < kRanks; ++r)
        text += (r ? "," : "") + std::string(R"({"BestScore":)") + std::to_string(80000 >> r) +
                R"(,"NumberOfPlayers":)" + std::to_string(participants / kRanks) + "}";
    text += R"(],"TournamentParticipants":[)";
    uint32_t x = 11;
    for (int i = 0; i < participants; ++i) {
        // The unsigned product wraps at 32 bits, which is well defined. Starting from 11, the
        // first x is 1032213998, which gives the score 3998.
        x = x * 1664525u + 1013904223u;
        text += (i ? "," : "") + std::string(R"({"PublicKey":"key-)") + std::to_string(i) + R"(","HighScore":)" +
                std::to_string(x % 90000) + "}";
    }
    return text + "]}";
}

// Owns the players key-0, key-1 and so on, matching the keys Reply writes for the same count. The
// raw pointers it hands out are valid only while it lives.
class Registry : public ITournamentPlayerManager {
public:
    explicit Registry(int participants) {
        for (int i = 0; i < participants; ++i) {
            auto player = std::make_unique<Player>();
            player->SetPublicKey("key-" + std::to_string(i));
            players.emplace(player->publicKey(), std::move(player));
        }
    }
    IPlayer* GetPlayerByPublicKey(const std::string& key) const override {
        auto found = players.find(key);
        return found == players.end() ? nullptr : found->second.get();
    }
    std::map<std::string, std::unique_ptr<Player>> players; // as the manager's registry
};

void BM_Tournament_Ours(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string reply = Reply(n);
    Registry registry(n);
    for (auto _ : state) {
        Tournament tournament(Tessal::Common::JsonObject::Deserialize(reply), TimeSpan::Zero(), "DK", &registry);
        size_t listed = 0;
        for (int r = 0; r < tournament.rankCount(); ++r)
            listed += tournament.GetPlayersForRank(r).size();
        int32_t ranks = 0;
        for (const Tournament::Participant& p : tournament.participants())
            ranks += tournament.GetRankForScore(p.highScore);
        benchmark::DoNotOptimize(listed);
        benchmark::DoNotOptimize(ranks);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_Tournament_RapidJson(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string reply = Reply(n);
    Registry registry(n);
    struct Entry {
        std::string key;
        int score;
    };
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(reply.c_str(), reply.size());
        std::vector<int> best;
        for (const auto& division : document["TournamentDivisions"].GetArray())
            best.push_back(division["BestScore"].GetInt());
        std::vector<Entry> entries;
        for (const auto& participant : document["TournamentParticipants"].GetArray())
            entries.push_back({participant["PublicKey"].GetString(), participant["HighScore"].GetInt()});
        // Descending order lets the band loop below stop early; the stable sort keeps equal scores
        // in reply order.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.score > b.score; });
        size_t listed = 0;
        const int count = static_cast<int>(best.size());
        for (int r = 0; r < count; ++r) {
            // A band starts one above the next rank's bar, and the last band at 0. Rank 4 has the
            // bar 5000 and the next is 2500, so it lists 2501 to 5000.
            const int low = r + 1 < count ? best[static_cast<size_t>(r) + 1] + 1 : 0;
            for (const Entry& e : entries) {
                // Rank 0 has no upper limit, so 85000 is still listed there.
                if (e.score > best[static_cast<size_t>(r)] && r != 0) continue;
                if (e.score < low) break;
                if (registry.GetPlayerByPublicKey(e.key)) ++listed;
            }
        }
        int32_t ranks = 0;
        for (const Entry& e : entries) {
            // Climbs from the lowest bar and stops at the first one above the score: 3998 passes
            // 625, 1250 and 2500 and stops at 5000, so k is 4.
            int k = count - 1;
            while (k >= 1 && !(best[static_cast<size_t>(k)] > e.score))
                --k;
            // k is -1 only when there are no divisions; max turns that into 0.
            ranks += std::max(k, 0);
        }
        benchmark::DoNotOptimize(listed);
        benchmark::DoNotOptimize(ranks);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_Tournament_Ours)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Tournament_RapidJson)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    RatioReporter reporter({{"BM_Tournament_Ours/100", "BM_Tournament_RapidJson/100"},
                            {"BM_Tournament_Ours/1000", "BM_Tournament_RapidJson/1000"},
                            {"BM_Tournament_Ours/10000", "BM_Tournament_RapidJson/10000"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
