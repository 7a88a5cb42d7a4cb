// A purchase from the simulated store survives the game being killed between its
// save and its finish at the store (the next launch closes it and pays nothing
// twice), before its payout's save (the next launch pays it once), and the moment
// the game asks the store to close a pack bought by a tap on the store screen (its
// payout is on disk by then), and between the store's two ledger writes (the next
// launch's purchase gets an order id of its own and is paid). An item the store sold
// is refused as already owned.
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

using runnertest::ReadText;

// The game with its standard output on a pipe the test reads line by line.
struct Child {
    pid_t pid = -1;
    int out = -1;
    std::string buffered;

    Child(std::vector<std::string> args) {
        args.insert(args.begin(), RUNNER_PROGRAM);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, RUNNER_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        out = pipeEnds[0];
    }
    ~Child() {
        if (out >= 0) ::close(out);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The next line of output, or nothing once the output has ended.
    std::optional<std::string> Line() {
        for (;;) {
            const size_t end = buffered.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered.substr(0, end);
                buffered.erase(0, end + 1);
                return line;
            }
            char chunk[512];
            const ssize_t n = ::read(out, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffered.append(chunk, static_cast<size_t>(n));
        }
    }
    // Reads to the line that starts with the text; every line read is kept in seen.
    std::optional<std::string> LineStartingWith(const std::string& text, std::string& seen) {
        while (std::optional<std::string> line = Line()) {
            seen += *line + "\n";
            if (line->starts_with(text)) return line;
        }
        return std::nullopt;
    }
    // The exit status, or -1 for a process that did not exit by itself.
    int Wait() {
        int status = 0;
        const pid_t waited = ::waitpid(pid, &status, 0);
        pid = -1;
        return waited > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

struct Balance {
    int32_t coins = 0;
    int32_t keys = 0;
    friend bool operator==(const Balance&, const Balance&) = default;
};

class PurchaseKill : public ::testing::Test {
protected:
    void TearDown() override { runnertest::UnloadSave(); }
    // The balance the save in the data folder holds.
    static Balance SavedBalance(const fs::path& data) {
        runnertest::LoadSave(data.string());
        const Balance balance{InventorySave::coins(), InventorySave::keys()};
        SaveManager::ResetForTests();
        return balance;
    }
    // Kills the game where it stopped itself; `seen` is its output so far.
    static void KillStopped(Child& game, const std::string& seen) {
        int status = 0;
        ASSERT_EQ(::waitpid(game.pid, &status, WUNTRACED), game.pid);
        ASSERT_TRUE(WIFSTOPPED(status)) << seen;
        ASSERT_EQ(::kill(game.pid, SIGKILL), 0);
        EXPECT_EQ(game.Wait(), -1);
    }
    // The purchases the simulated store holds open in the data folder, one a line.
    static std::vector<std::string> OpenTransactions(const fs::path& data) {
        std::vector<std::string> open;
        std::istringstream lines(ReadText(data / "SimulatedStore" / "open-transactions"));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) open.push_back(line);
        return open;
    }

    const TempFolder temp{"runner-purchase"};
    const fs::path folder = temp.path();
};

// "runner: purchase ID completed, coins C, keys K" as its balance.
std::optional<Balance> ParseOutcome(const std::string& line) {
    const size_t coins = line.find(", coins ");
    const size_t keys = line.find(", keys ");
    if (coins == std::string::npos || keys == std::string::npos) return std::nullopt;
    return Balance{std::stoi(line.substr(coins + 8)), std::stoi(line.substr(keys + 7))};
}

struct Pack {
    const char* id;
    Balance gained; // over a fresh save's balance
};

TEST_F(PurchaseKill, KilledBetweenTheSaveAndTheFinishTheNextLaunchClosesThePurchaseUnpaid) {
    const Pack packs[] = {
        {"com.tessal.orvanes.coinstier1", {7500, 0}},
        {"com.tessal.orvanes.coinstier3", {180000, 0}},
        {"com.tessal.orvanes.keystier1", {0, 25}},
    };
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.id);
        const fs::path data = folder / pack.id;
        std::string seen;
        Balance before;
        {
            Child game({"--quiet", "--data", data.string(), "--frames", "600", "--buy", pack.id,
                        "--stop-after-purchase-save"});
            ASSERT_GT(game.pid, 0);
            const std::optional<std::string> buying = game.LineStartingWith("runner: buying ", seen);
            ASSERT_TRUE(buying) << seen;
            before = ParseOutcome(*buying).value_or(Balance{-1, -1});
            ASSERT_TRUE(game.LineStartingWith(std::string("runner: purchase ") + pack.id + " saved", seen)) << seen;
            // The game stops itself right after the line: killed there, the finish never reaches the store.
            ASSERT_NO_FATAL_FAILURE(KillStopped(game, seen));
        }
        const Balance paid{before.coins + pack.gained.coins, before.keys + pack.gained.keys};
        EXPECT_EQ(SavedBalance(data), paid) << "the payout was saved before the kill";
        ASSERT_EQ(OpenTransactions(data).size(), 1u) << "the store still holds the purchase open";

        {
            Child game({"--quiet", "--data", data.string(), "--frames", "300"});
            ASSERT_GT(game.pid, 0);
            while (std::optional<std::string> line = game.Line())
                EXPECT_FALSE(line->starts_with("runner: purchase ")) << *line;
            EXPECT_EQ(game.Wait(), 0);
        }
        EXPECT_TRUE(OpenTransactions(data).empty()) << "the next launch finished the purchase";
        EXPECT_EQ(SavedBalance(data), paid) << "and paid nothing twice";
    }
}

// Killed after the store took the money but before the payout reached the save: the
// data folder holds the save as it was before the purchase and the store's open
// purchase (the folder of a stopped purchase, its save put back from before). The
// next launch pays it, once; the launch after pays nothing more.
TEST_F(PurchaseKill, KilledBeforeThePayoutWasSavedTheNextLaunchPaysItOnce) {
    const Pack packs[] = {
        {"com.tessal.orvanes.coinstier1", {7500, 0}},
        {"com.tessal.orvanes.keystier1", {0, 25}},
    };
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.id);
        const fs::path data = folder / pack.id;
        const fs::path lost = folder / (std::string(pack.id) + "-lost");
        {
            Child game({"--quiet", "--data", data.string(), "--frames", "300"});
            ASSERT_GT(game.pid, 0);
            while (game.Line()) {
            }
            ASSERT_EQ(game.Wait(), 0);
        }
        fs::copy(data, lost, fs::copy_options::recursive);
        std::string seen;
        {
            Child game({"--quiet", "--data", data.string(), "--frames", "600", "--buy", pack.id,
                        "--stop-after-purchase-save"});
            ASSERT_GT(game.pid, 0);
            ASSERT_TRUE(game.LineStartingWith(std::string("runner: purchase ") + pack.id + " saved", seen)) << seen;
            ASSERT_NO_FATAL_FAILURE(KillStopped(game, seen));
        }
        ASSERT_EQ(OpenTransactions(data).size(), 1u);
        fs::create_directories(lost / "SimulatedStore");
        fs::copy_file(data / "SimulatedStore" / "open-transactions", lost / "SimulatedStore" / "open-transactions",
                      fs::copy_options::overwrite_existing);
        const Balance unpaid = SavedBalance(lost);
        const Balance paid{unpaid.coins + pack.gained.coins, unpaid.keys + pack.gained.keys};
        for (const char* launch : {"the next launch pays it", "the launch after pays nothing more"}) {
            Child game({"--quiet", "--data", lost.string(), "--frames", "300"});
            ASSERT_GT(game.pid, 0);
            while (game.Line()) {
            }
            EXPECT_EQ(game.Wait(), 0) << launch;
            EXPECT_EQ(SavedBalance(lost), paid) << launch;
            EXPECT_TRUE(OpenTransactions(lost).empty()) << launch;
        }
    }
}

// Not stopped, the same purchase pays once, is finished at once and the outcome tells the balance.
TEST_F(PurchaseKill, AnUninterruptedPurchasePaysOnceAndIsFinished) {
    const fs::path data = folder / "data";
    std::string seen;
    std::optional<Balance> before, after;
    {
        Child game({"--quiet", "--data", data.string(), "--frames", "300", "--buy", "com.tessal.orvanes.coinstier1"});
        ASSERT_GT(game.pid, 0);
        const std::optional<std::string> buying = game.LineStartingWith("runner: buying ", seen);
        ASSERT_TRUE(buying) << seen;
        before = ParseOutcome(*buying);
        const std::optional<std::string> outcome =
            game.LineStartingWith("runner: purchase com.tessal.orvanes.coinstier1 completed", seen);
        ASSERT_TRUE(outcome) << seen;
        after = ParseOutcome(*outcome);
        while (game.Line()) {
        }
        EXPECT_EQ(game.Wait(), 0);
    }
    ASSERT_TRUE(before && after);
    EXPECT_EQ(*after, (Balance{before->coins + 7500, before->keys}));
    EXPECT_EQ(SavedBalance(data), *after);
    EXPECT_TRUE(OpenTransactions(data).empty());
}

} // namespace

namespace {

// A session that ends before the store is up says the purchase never started, and nothing is paid.
TEST_F(PurchaseKill, ASessionEndingBeforeTheStoreIsUpSaysSoAndPaysNothing) {
    const fs::path data = folder / "data";
    std::string seen;
    {
        Child game({"--quiet", "--data", data.string(), "--frames", "3", "--buy", "com.tessal.orvanes.coinstier1"});
        ASSERT_GT(game.pid, 0);
        EXPECT_TRUE(game.LineStartingWith("runner: purchase com.tessal.orvanes.coinstier1 not started", seen)) << seen;
        while (game.Line()) {
        }
        EXPECT_EQ(game.Wait(), 0);
    }
    EXPECT_EQ(SavedBalance(data).coins, 0);
    EXPECT_TRUE(OpenTransactions(data).empty());
}

} // namespace

namespace {

// "runner: store closed order O for P, coins C, keys K": the order and the balance in memory.
struct Closed {
    std::string order;
    Balance balance;
};
std::optional<Closed> ParseClosed(const std::string& line) {
    const std::string prefix = "runner: store closed order ";
    const size_t end = line.find(" for ");
    const std::optional<Balance> balance = ParseOutcome(line);
    if (!line.starts_with(prefix) || end == std::string::npos || !balance) return std::nullopt;
    return Closed{line.substr(prefix.size(), end - prefix.size()), *balance};
}

// The session's first visit between runs buys one of the store screen's packs by a tap.
// Killed the moment the game asks the store to close that order, the save on disk holds
// the payout (nothing lost), and the next launch closes it and pays nothing twice. PURCHASE_KILL_TRIALS sets the
// trials.
TEST_F(PurchaseKill, KilledTheMomentTheStoreClosedAStoreScreenPurchaseThePayoutIsOnDisk) {
    int trials = 4;
    if (const char* asked = std::getenv("PURCHASE_KILL_TRIALS")) trials = std::max(1, std::atoi(asked));
    const fs::path played = folder / "played";
    {
        Child game({"--quiet", "--data", played.string(), "--runs", "1", "--seed", "1", "--skill", "2"});
        ASSERT_GT(game.pid, 0);
        while (game.Line()) {
        }
        ASSERT_EQ(game.Wait(), 0);
    }
    int bought = 0, lost = 0, paidTwice = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const fs::path data = folder / ("trial" + std::to_string(trial));
        fs::copy(played, data, fs::copy_options::recursive);
        std::string seen;
        std::optional<Closed> closed;
        {
            Child game({"--quiet", "--data", data.string(), "--runs", "2", "--seed", std::to_string(trial + 2),
                        "--skill", "2", "--stop-at-store-close"});
            ASSERT_GT(game.pid, 0);
            if (const std::optional<std::string> line = game.LineStartingWith("runner: store closed order ", seen))
                closed = ParseClosed(*line);
            if (!closed) {
                EXPECT_NE(game.Wait(), -1) << "ended by itself without closing an order\n" << seen;
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(KillStopped(game, seen));
        }
        ++bought;
        const Balance saved = SavedBalance(data);
        // The close waits for the payout's save only: what the visit spent after it may not
        // be written yet, so the disk holds at least the balance at the close. A lost
        // payout would leave it a whole pack short.
        const bool held = saved.coins >= closed->balance.coins && saved.keys >= closed->balance.keys;
        if (!held) ++lost;
        EXPECT_TRUE(held) << "the payout of " << closed->order << " was on disk: saved " << saved.coins << " coins "
                          << saved.keys << " keys, at the close " << closed->balance.coins << " and "
                          << closed->balance.keys << "\n"
                          << seen;
        EXPECT_EQ(OpenTransactions(data).size(), 1u) << "killed before the store recorded the close";
        {
            Child game({"--quiet", "--data", data.string(), "--frames", "300"});
            ASSERT_GT(game.pid, 0);
            while (game.Line()) {
            }
            EXPECT_EQ(game.Wait(), 0);
        }
        if (SavedBalance(data) != saved) ++paidTwice;
        EXPECT_EQ(SavedBalance(data), saved) << "the next launch closed it, paying nothing again";
        EXPECT_TRUE(OpenTransactions(data).empty());
        fs::remove_all(data);
    }
    std::printf("store screen purchases killed at the close: %d of %d trials bought, %d lost, %d paid twice\n", bought,
                trials, lost, paidTwice);
    EXPECT_GE(bought * 4, trials * 3) << "most trials bought a pack on the store screen";
}

} // namespace

namespace {

// What a launch that buys a pack printed: the balance it started the purchase with, and
// the outcome's line and balance (none when the purchase was not answered).
struct Bought {
    std::optional<Balance> before;
    std::string outcome;
    std::optional<Balance> after;
};
Bought BuyAndEnd(const fs::path& data, const std::string& productId, std::string& seen) {
    Child game({"--quiet", "--data", data.string(), "--frames", "600", "--buy", productId});
    Bought bought;
    if (game.pid <= 0) return bought;
    if (const std::optional<std::string> buying = game.LineStartingWith("runner: buying ", seen))
        bought.before = ParseOutcome(*buying);
    const std::string outcome = "runner: purchase " + productId + " ";
    while (std::optional<std::string> line = game.Line()) {
        seen += *line + "\n";
        if (line->starts_with(outcome) && *line != outcome + "saved" && bought.outcome.empty()) {
            bought.outcome = *line;
            bought.after = ParseOutcome(*line);
        }
    }
    EXPECT_EQ(game.Wait(), 0) << seen;
    return bought;
}

void LaunchAndEnd(const fs::path& data) {
    Child game({"--quiet", "--data", data.string(), "--frames", "300"});
    ASSERT_GT(game.pid, 0);
    while (game.Line()) {
    }
    EXPECT_EQ(game.Wait(), 0);
}

// Killed between the store's two ledger writes (the started purchase's order number and the
// list of open orders), the store never hands that number out twice: the next launch pays
// what the ledger lists once, and the pack bought then is paid too.
TEST_F(PurchaseKill, KilledBetweenTheStoresLedgerWritesTheNextLaunchsPurchaseIsPaid) {
    const Pack packs[] = {
        {"com.tessal.orvanes.coinstier1", {7500, 0}},
        {"com.tessal.orvanes.coinstier2", {45000, 0}},
        {"com.tessal.orvanes.coinstier3", {180000, 0}},
        {"com.tessal.orvanes.keystier1", {0, 25}},
    };
    for (const Pack& pack : packs) {
        SCOPED_TRACE(pack.id);
        const fs::path data = folder / pack.id;
        std::string seen;
        {
            Child game({"--quiet", "--data", data.string(), "--frames", "600", "--buy", pack.id,
                        "--stop-between-store-writes"});
            ASSERT_GT(game.pid, 0);
            ASSERT_TRUE(game.LineStartingWith("runner: store between its ledger's writes", seen)) << seen;
            ASSERT_NO_FATAL_FAILURE(KillStopped(game, seen));
        }
        const Balance killed = SavedBalance(data);
        // Whatever the ledger lists the store has charged; none of it is paid yet.
        const int32_t charged = static_cast<int32_t>(OpenTransactions(data).size());
        ASSERT_LE(charged, 1);
        const Bought next = BuyAndEnd(data, pack.id, seen);
        ASSERT_TRUE(next.before) << seen;
        EXPECT_EQ(*next.before,
                  (Balance{killed.coins + charged * pack.gained.coins, killed.keys + charged * pack.gained.keys}))
            << "what the ledger listed is paid once at the next launch\n"
            << seen;
        EXPECT_TRUE(next.outcome.starts_with(std::string("runner: purchase ") + pack.id + " completed")) << seen;
        ASSERT_TRUE(next.after) << seen;
        EXPECT_EQ(*next.after, (Balance{next.before->coins + pack.gained.coins, next.before->keys + pack.gained.keys}));
        EXPECT_TRUE(OpenTransactions(data).empty());
        ASSERT_NO_FATAL_FAILURE(LaunchAndEnd(data));
        EXPECT_EQ(SavedBalance(data), *next.after) << "nothing paid twice";
    }
}

// The session's first visit between runs buys one of the store screen's packs by a tap.
// Killed between the store's two ledger writes for it, and the next launch buying a coin
// pack: each order the store charged is paid once. PURCHASE_KILL_TRIALS sets the trials.
TEST_F(PurchaseKill, KilledBetweenTheStoresLedgerWritesForAStoreScreenPurchaseNothingIsLostOrPaidTwice) {
    int trials = 4;
    if (const char* asked = std::getenv("PURCHASE_KILL_TRIALS")) trials = std::max(1, std::atoi(asked));
    const fs::path played = folder / "played";
    {
        Child game({"--quiet", "--data", played.string(), "--runs", "1", "--seed", "1", "--skill", "2"});
        ASSERT_GT(game.pid, 0);
        while (game.Line()) {
        }
        ASSERT_EQ(game.Wait(), 0);
    }
    const std::string pack = "com.tessal.orvanes.coinstier1";
    int killed = 0, lost = 0, paidTwice = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const fs::path data = folder / ("trial" + std::to_string(trial));
        fs::copy(played, data, fs::copy_options::recursive);
        std::string seen;
        std::optional<Balance> atKill; // in memory, before the store answered
        {
            Child game({"--quiet", "--data", data.string(), "--runs", "2", "--seed", std::to_string(trial + 2),
                        "--skill", "2", "--stop-between-store-writes"});
            ASSERT_GT(game.pid, 0);
            const std::optional<std::string> line =
                game.LineStartingWith("runner: store between its ledger's writes", seen);
            if (!line) {
                EXPECT_NE(game.Wait(), -1) << "ended by itself without a store purchase\n" << seen;
                continue;
            }
            atKill = ParseOutcome(*line);
            ASSERT_TRUE(atKill) << seen;
            ASSERT_NO_FATAL_FAILURE(KillStopped(game, seen));
        }
        ++killed;
        const bool listed = !OpenTransactions(data).empty();
        const Bought next = BuyAndEnd(data, pack, seen);
        ASSERT_TRUE(next.before) << seen;
        // A listed order is paid before the new purchase starts; an unlisted one was never
        // charged, and the launch pays nothing the game did not hold at the kill.
        const bool reopenedPaid = next.before->coins > atKill->coins || next.before->keys > atKill->keys;
        const bool newPaid = next.outcome.starts_with("runner: purchase " + pack + " completed") && next.after &&
                             next.after->coins > next.before->coins;
        if ((listed && !reopenedPaid) || !newPaid) ++lost;
        EXPECT_TRUE(newPaid) << "the next launch's pack was paid\n" << seen;
        EXPECT_TRUE(!listed || reopenedPaid) << "the order the ledger listed was paid\n" << seen;
        EXPECT_TRUE(listed || !reopenedPaid) << "nothing paid for an order the store never charged\n" << seen;
        EXPECT_TRUE(OpenTransactions(data).empty());
        const Balance afterBuy = SavedBalance(data);
        ASSERT_NO_FATAL_FAILURE(LaunchAndEnd(data));
        if (SavedBalance(data) != afterBuy || (!listed && reopenedPaid)) ++paidTwice;
        EXPECT_EQ(SavedBalance(data), afterBuy) << "the launch after pays nothing again";
        fs::remove_all(data);
    }
    std::printf("store screen purchases killed between the store's ledger writes: %d of %d trials killed, %d lost, "
                "%d paid twice\n",
                killed, trials, lost, paidTwice);
    EXPECT_GE(killed * 4, trials * 3) << "most trials bought a pack on the store screen";
}

} // namespace

namespace {

// A limited character bought once is the buyer's: bought again at a later launch over the
// same data folder, the store refuses it as already owned and makes no order, and the
// purchase says so with the balance unchanged.
TEST_F(PurchaseKill, ALimitedCharacterBoughtBeforeIsRefusedAsAlreadyOwned) {
    const fs::path data = folder / "data";
    const std::string character = "com.tessal.orvanecharacter.tony";
    std::string seen;
    const Bought first = BuyAndEnd(data, character, seen);
    EXPECT_TRUE(first.outcome.starts_with("runner: purchase " + character + " completed")) << seen;
    const std::string nextOrder = ReadText(data / "SimulatedStore" / "next-order");
    const Bought again = BuyAndEnd(data, character, seen);
    EXPECT_TRUE(again.outcome.starts_with("runner: purchase " + character + " refused, already owned")) << seen;
    EXPECT_TRUE(again.before && again.after == again.before) << seen;
    EXPECT_EQ(ReadText(data / "SimulatedStore" / "next-order"), nextOrder) << "no order made";
    EXPECT_TRUE(OpenTransactions(data).empty());
}

} // namespace
