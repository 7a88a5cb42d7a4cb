// The native-bridge side of sign-in: the locked ticket table under check-ins and
// check-outs from several threads, and a Game Center leaderboard reply of 100 scores
// taken from the message queue to its handler. Each has a peer: a plain mutex and map
// of callbacks, and the same reply split and read into plain records. The pairs are
// interleaved; the ratios (ours / peer) are printed at the end.
#include "EngineScope.h"
#include "RatioReporter.h"

#include "backend/auth/signin/GameCenterPlugin.h"
#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "platform/plugins/PluginUtil.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using Tessal::Common::Plugins::PluginUtil;
using Tessal::Common::Plugins::SignIn::GameCenterPlugin;

namespace {

// Measures two steps of the sign-in bridge, each beside a hand-written equivalent. The ticket pair
// runs on 4 threads, and every iteration checks in 256 callbacks before redeeming the first, so
// the shared table holds many entries while the threads compete for it. The reply pair takes its
// text from LeaderboardTail: one side puts a live ticket in front and sends it through the message
// queue, the other parses it in place.
constexpr int kRounds = 256;

void BM_PluginTickets(benchmark::State& state) {
    // One thread resets the shared table. The benchmark loop holds all threads at its start until
    // each has arrived, so no ticket is checked in before the reset is done.
    if (state.thread_index() == 0) PluginUtil::ResetForTests();
    // Local to the thread and captured by reference: a thread redeems just its own tickets, so the
    // callbacks can count without a lock.
    int64_t answered = 0;
    for (auto _ : state) {
        int32_t tickets[kRounds];
        // Wrapped in std::function by hand because any_cast below needs the exact stored type; a
        // bare lambda would not match it.
        for (int i = 0; i < kRounds; ++i)
            tickets[i] = PluginUtil::CheckInHandler(std::function<void()>([&answered] { ++answered; }), &state);
        for (int i = 0; i < kRounds; ++i)
            std::any_cast<std::function<void()>>(PluginUtil::CheckOutHandler(tickets[i]))();
    }
    benchmark::DoNotOptimize(answered);
    state.SetItemsProcessed(state.iterations() * kRounds);
}
BENCHMARK(BM_PluginTickets)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The peer: one mutex, one map of callbacks, a counter.
struct PlainTable {
    std::mutex lock;
    std::unordered_map<int32_t, std::function<void()>> handlers;
    int32_t next = 1;
};
// A function-local static is initialised once even when several threads arrive together, so all
// four share one table.
PlainTable& Plain() {
    static PlainTable table;
    return table;
}

void BM_PlainTickets(benchmark::State& state) {
    PlainTable& table = Plain();
    int64_t answered = 0;
    for (auto _ : state) {
        int32_t tickets[kRounds];
        for (int i = 0; i < kRounds; ++i) {
            // The number is drawn and its callback stored under one lock, which keeps tickets
            // unique across the threads.
            std::lock_guard guard(table.lock);
            tickets[i] = table.next++;
            table.handlers.emplace(tickets[i], [&answered] { ++answered; });
        }
        for (int i = 0; i < kRounds; ++i) {
            std::function<void()> handler;
            {
                // The callback is moved out and its entry erased under the lock, then called after
                // the lock is released, so its run time does not hold up other threads. The lookup
                // finds its entry because this thread stored it and no other thread erases it.
                std::lock_guard guard(table.lock);
                auto it = table.handlers.find(tickets[i]);
                handler = std::move(it->second);
                table.handlers.erase(it);
            }
            handler();
        }
    }
    benchmark::DoNotOptimize(answered);
    state.SetItemsProcessed(state.iterations() * kRounds);
}
BENCHMARK(BM_PlainTickets)->Threads(4)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Everything after the ticket: an empty field, three heading fields, the player's own score, then
// the requested scores. Bars inside the texts are written as character code 124, so splitting at
// '|' leaves them whole.
std::string LeaderboardTail(int scores) {
    std::string text = "|Best &#124; ever|grp|100|me|3|1200|1&#124;200|1700000000|0";
    // Six fields a score; the first is p0, 1, 5000, "5000 m", 1700000100, 0.
    for (int i = 0; i < scores; ++i)
        text += "|p" + std::to_string(i) + "|" + std::to_string(i + 1) + "|" + std::to_string(5000 - i) + "|" +
                std::to_string(5000 - i) + " m|1700000" + std::to_string(100 + i) + "|0";
    return "|" + text;
}

void BM_GameCenterLeaderboardReply(benchmark::State& state) {
    EngineScope scope;
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    engine::NativeBridge::ResetForTests();
    Tessal::Common::Utility::Depository::ResetForTests();
    GameCenterPlugin::ResetForTests();
    auto native = std::make_shared<GameCenterPlugin::SimulatedPlayer>();
    // The simulated player stays silent, since the loop sends the reply itself.
    native->answerRequests = false;
    GameCenterPlugin::RegisterSimulatedNative(native);
    GameCenterPlugin::Init();
    scope.Frame();
    const std::string tail = LeaderboardTail(100);
    size_t scores = 0;
    for (auto _ : state) {
        const int32_t ticket = GameCenterPlugin::LoadLeaderboard(
            "board", GameCenterPlugin::LeaderboardPlayerScope::FriendsOnly,
            GameCenterPlugin::LeaderboardTimeScope::AllTime, 1, 100,
            [&scores](const auto& board, const auto&) { scores += board ? board->scores.size() : 0; });
        // The ticket leads the message to tie the reply to the request just made: ticket 7 gives
        // "7||Best" and so on.
        engine::NativeBridge::SendMessage(GameCenterPlugin::bridgeName(), "OnGameCenterLoadLeaderboardComplete",
                                          std::to_string(ticket) + tail);
        engine::NativeBridge::DeliverPending();
    }
    benchmark::DoNotOptimize(scores);
    GameCenterPlugin::ResetForTests();
    engine::NativeBridge::ResetForTests();
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}
BENCHMARK(BM_GameCenterLeaderboardReply)->Unit(benchmark::kMicrosecond);

// The peer: the same text split at '|' and read into plain records, no bridge.
struct PlainScore {
    std::string playerID;
    int32_t rank = 0;
    int64_t value = 0;
    std::string formattedValue;
    int64_t date = 0;
    uint64_t context = 0;
};

void BM_PlainLeaderboardParse(benchmark::State& state) {
    const std::string text = "7" + LeaderboardTail(100);
    size_t scores = 0;
    for (auto _ : state) {
        std::vector<std::string_view> fields;
        std::string_view rest = text;
        while (true) {
            const size_t bar = rest.find('|');
            // On the last field bar is npos and substr takes all that is left, so pushing before
            // the break keeps that field.
            fields.push_back(rest.substr(0, bar));
            if (bar == std::string_view::npos) break;
            rest.remove_prefix(bar + 1);
        }
        // The output's type selects the from_chars overload; text that is no number leaves the
        // field at its default of 0.
        auto number = [](std::string_view f, auto& out) { std::from_chars(f.data(), f.data() + f.size(), out); };
        std::vector<PlainScore> board;
        // Fields 0 to 4 are the ticket, the empty field and the heading. With 100 scores there are
        // 611 fields: the player's own record starts at 5, p0 at 11 and the last at 605, 101
        // records in all. The bound drops an incomplete record at the end.
        for (size_t at = 5; at + 6 <= fields.size(); at += 6) {
            PlainScore s;
            s.playerID = std::string(fields[at]);
            number(fields[at + 1], s.rank);
            number(fields[at + 2], s.value);
            s.formattedValue = std::string(fields[at + 3]);
            number(fields[at + 4], s.date);
            number(fields[at + 5], s.context);
            board.push_back(std::move(s));
        }
        scores += board.size();
    }
    benchmark::DoNotOptimize(scores);
}
BENCHMARK(BM_PlainLeaderboardParse)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Names must match the reported ones, including the suffixes that UseRealTime and Threads(4)
    // add; ours comes first in each pair.
    RatioReporter reporter({{"BM_PluginTickets/real_time/threads:4", "BM_PlainTickets/real_time/threads:4"},
                            {"BM_GameCenterLeaderboardReply", "BM_PlainLeaderboardParse"}},
                           "%.2f");
    return RunInterleaved(argc, argv, reporter);
}
