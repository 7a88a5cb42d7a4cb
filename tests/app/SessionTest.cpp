// Whole sessions of the built headless game over one data folder, checked from the
// saved records as the next launch reads them back.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "SavedPlayer.h"
#include "engine/resources/Json.h"
#include "progression/collection/BoardManager.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/stats/GameStats.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "support/FileTestSupport.h"

#include <boost/describe/enum_to_string.hpp>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using runnertest::Names;

constexpr int32_t kRunsPerSession = 3;
constexpr int32_t kSlots = 3;

// What the save holds between launches.
struct Saved {
    int32_t coins = 0;
    int32_t keys = 0;
    int32_t completedRuns = 0;
    int32_t highScore = 0;
    int32_t sessions = 0;
    int32_t missionSet = 0;
    std::array<int32_t, kSlots> progress{};
};

class Session : public ::testing::Test {
protected:
    void TearDown() override { runnertest::UnloadSave(); }

    // One launch of the game with the arguments after the program's name; its
    // standard output goes to the file. The exit status, or -1.
    static int Launch(std::vector<std::string> args, const std::string& output) {
        const pid_t pid = runnertest::SpawnRunner(std::move(args), output);
        return runnertest::ExitStatus(pid);
    }

    // One session: the exit status, the report parsed.
    int Play(const std::string& data, uint32_t seed, const std::string& reportName, engine::JsonValue& report,
             std::vector<std::string> extra = {}) {
        const std::string reportFile = (m_folder / reportName).string();
        std::vector<std::string> args = {
            "--quiet", "--data", data,       "--runs",  std::to_string(kRunsPerSession), "--seed", std::to_string(seed),
            "--skill", "2",      "--report", reportFile};
        args.insert(args.end(), extra.begin(), extra.end());
        const int status = Launch(std::move(args), "/dev/null");
        if (status != 0) return status;
        engine::JsonError error;
        std::optional<engine::JsonValue> parsed = engine::Json::Parse(runnertest::ReadReport(reportFile), &error);
        EXPECT_TRUE(parsed) << reportFile << ": " << error.ToString();
        if (parsed) report = std::move(*parsed);
        return 0;
    }

    // The records of the data folder, through the facades, as a launch loads them.
    static Saved Read(const std::string& data) {
        runnertest::LoadSave(data);
        Saved saved;
        saved.coins = InventorySave::coins();
        saved.keys = InventorySave::keys();
        saved.completedRuns = PlayerSave::completedRunCount();
        saved.highScore = PlayerSave::highScore();
        saved.sessions = OnboardingSave::currentSessionCount();
        saved.missionSet = PlayerSave::currentMissionSet();
        for (int32_t slot = 0; slot < kSlots; ++slot)
            saved.progress[static_cast<size_t>(slot)] = PlayerSave::GetCurrentMissionProgress(slot);
        // A load saves too (its migrations): written before the next launch uses the
        // folder, or it lands over what that launch saves.
        SaveManager::WaitForWrites();
        return saved;
    }

    const TempFolder m_temp{"runner-session"};
    const std::filesystem::path m_folder = m_temp.path();
};

int64_t Int(const engine::JsonValue& value, std::string_view name) {
    const engine::JsonValue* member = value.Find(name);
    return member ? member->GetInt64().value_or(-1) : -1;
}

// What the celebrations of a run paid of one reward type.
int64_t Prized(const engine::JsonValue& run, std::string_view type, std::string_view upgradeType = {}) {
    int64_t total = 0;
    const engine::JsonValue* prizes = run.Find("prizes");
    if (const engine::JsonValue::Array* list = prizes ? prizes->GetArray() : nullptr)
        for (const engine::JsonValue& prize : *list) {
            const engine::JsonValue* kind = prize.Find("type");
            const engine::JsonValue* item = prize.Find("upgradeType");
            if (!kind || !kind->GetString() || *kind->GetString() != type) continue;
            if (!upgradeType.empty() && (!item || !item->GetString() || *item->GetString() != upgradeType)) continue;
            total += Int(prize, "amount");
        }
    return total;
}

// The report without its wall-clock figures.
engine::JsonValue WithoutTimings(engine::JsonValue report) {
    if (engine::JsonObject* object = report.GetObject()) object->Erase("timings");
    return report;
}

// What the menu visits between runs moved in the balances, from the session's
// purchases: the products' payouts less the prices paid in coins and keys.
struct Visited {
    int64_t coins = 0;
    int64_t keys = 0;
    int64_t coinsPaid = 0;
    int64_t keysPaid = 0;
};

Visited VisitBalance(const engine::JsonValue& report) {
    Visited visited;
    const engine::JsonValue* session = report.Find("session");
    const engine::JsonValue* purchases = session ? session->Find("purchases") : nullptr;
    if (const engine::JsonValue::Array* list = purchases ? purchases->GetArray() : nullptr)
        for (const engine::JsonValue& purchase : *list) {
            const engine::JsonValue* kind = purchase.Find("currency");
            const std::string currency = kind && kind->GetString() ? *kind->GetString() : std::string();
            if (currency == "money") {
                visited.coins += Int(purchase, "coinsGained");
                visited.keys += Int(purchase, "keysGained");
            } else if (currency == "coins") {
                visited.coinsPaid += Int(purchase, "price");
            } else if (currency == "keys") {
                visited.keysPaid += Int(purchase, "price");
            }
        }
    visited.coins -= visited.coinsPaid;
    visited.keys -= visited.keysPaid;
    return visited;
}

// What the runs' visits say they paid, in coins and keys.
std::pair<int64_t, int64_t> PaidInVisits(const engine::JsonValue& report) {
    int64_t coins = 0, keys = 0;
    for (const engine::JsonValue& run : *report.Find("runs")->GetArray())
        if (const engine::JsonValue* visit = run.Find("visit")) {
            coins += Int(*visit->Find("paid"), "coins");
            keys += Int(*visit->Find("paid"), "keys");
        }
    return {coins, keys};
}

TEST_F(Session, ThreeSessionsOverOneFolderAccumulateWhatTheyEarn) {
    const std::string data = (m_folder / "data").string();
    Saved before = Read(data);
    ASSERT_EQ(before.sessions, 0);
    int64_t allSpent = 0;
    for (int32_t session = 1; session <= 3; ++session) {
        engine::JsonValue report;
        ASSERT_EQ(Play(data, 40 + static_cast<uint32_t>(session), "report" + std::to_string(session) + ".json", report),
                  0)
            << "session " << session;
        const engine::JsonValue::Array* runs = report.Find("runs") ? report.Find("runs")->GetArray() : nullptr;
        ASSERT_TRUE(runs) << "session " << session;
        ASSERT_EQ(runs->size(), static_cast<size_t>(kRunsPerSession)) << "session " << session;
        int64_t coins = 0, keysSpent = 0, keysPicked = 0, missions = 0, offersShown = 0, offersTaken = 0;
        int64_t best = before.highScore;
        for (const engine::JsonValue& run : *runs) {
            // An offer taken is the run's revive; a revive needs an offer shown.
            const int64_t shown = Int(run, "saveMeOffersShown"), taken = Int(run, "saveMeOffersTaken");
            EXPECT_EQ(taken, run.Find("revived")->GetBool().value_or(false) ? 1 : 0) << "session " << session;
            EXPECT_LE(taken, shown) << "session " << session;
            offersShown += shown;
            offersTaken += taken;
            coins += Int(run, "coins");
            keysSpent += Int(run, "keysSpent");
            keysPicked += Int(*run.Find("pickups"), "Key") > 0 ? Int(*run.Find("pickups"), "Key") : 0;
            coins += Prized(run, "coins");
            keysPicked += Prized(run, "keys");
            missions += Int(run, "missionsCompleted");
            // The coin bonus grows with the score multiplier of the game over (at least 1).
            const int64_t finalScore = Int(run, "finalScore");
            EXPECT_GE(finalScore,
                      Int(run, "score") + GameStats::CoinToScoreConversion(static_cast<int32_t>(Int(run, "coins"))))
                << "session " << session;
            best = std::max<int64_t>(best, finalScore);
            EXPECT_EQ(Int(run, "hudScore"), Int(run, "score")) << "the score the HUD showed, session " << session;
            EXPECT_GT(run.Find("distanceMeters")->GetDouble().value_or(0), 0) << "session " << session;
            EXPECT_NE(*run.Find("deathCause")->GetString(), "None") << "session " << session;
        }
        const engine::JsonValue& offers = *report.Find("session")->Find("saveMeOffers");
        EXPECT_EQ(Int(offers, "shown"), offersShown) << "session " << session;
        EXPECT_EQ(Int(offers, "taken"), offersTaken) << "session " << session;
        // At every menu frame the top bar's counters showed the save's balances.
        const engine::JsonValue& topBar = *report.Find("session")->Find("topBarAgainstSave");
        EXPECT_GT(Int(topBar, "menuFrames"), 0) << "session " << session;
        EXPECT_EQ(Int(topBar, "mismatchedFrames"), 0)
            << "session " << session << ": " << engine::Json::Write(*topBar.Find("firstMismatch"));
        allSpent += keysSpent;
        // What the visits between runs bought and paid, the same in the runs and the session.
        const Visited visited = VisitBalance(report);
        EXPECT_EQ(PaidInVisits(report), std::make_pair(visited.coinsPaid, visited.keysPaid)) << "session " << session;
        const Saved after = Read(data);
        EXPECT_EQ(after.sessions, session);
        EXPECT_EQ(after.completedRuns, before.completedRuns + kRunsPerSession) << "session " << session;
        EXPECT_EQ(after.coins, before.coins + coins + visited.coins) << "session " << session;
        EXPECT_EQ(after.keys, before.keys - keysSpent + keysPicked + visited.keys) << "session " << session;
        EXPECT_EQ(after.highScore, best) << "session " << session;
        EXPECT_EQ(Int(*report.Find("session"), "coinBalance"), after.coins) << "session " << session;
        // A mission's progress only grows until the set changes or a mission completes.
        if (after.missionSet == before.missionSet && missions == 0)
            for (size_t slot = 0; slot < kSlots; ++slot) {
                EXPECT_GE(after.progress[slot], before.progress[slot]) << "session " << session << " slot " << slot;
            }
        before = after;
    }
    EXPECT_GT(before.coins, 0);
    EXPECT_GT(allSpent, 0) << "the save's keys paid for revives once the offer takes keys";
}

// A player without keys at the revive offer buys a key pack in the not-enough-
// currency popup on the simulated store, and the run goes on with the bought keys.
TEST_F(Session, ShortOfKeysTheRevivesKeysAreBoughtFromThePopup) {
    const std::string data = (m_folder / "buyer").string();
    Read(data);
    InventorySave::SetKeys(0);
    PlayerSave::SetCompletedRunCount(10);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    const Saved before = Read(data);
    ASSERT_EQ(before.keys, 0);
    engine::JsonValue report;
    ASSERT_EQ(Play(data, 7, "buyer.json", report, {"--buy-keys"}), 0);
    int64_t revived = 0, bought = 0, spent = 0, picked = 0;
    for (const engine::JsonValue& run : *report.Find("runs")->GetArray()) {
        revived += run.Find("revived")->GetBool().value_or(false) ? 1 : 0;
        bought += Int(run, "keysBought");
        spent += Int(run, "keysSpent");
        picked += std::max<int64_t>(Int(*run.Find("pickups"), "Key"), 0) + Prized(run, "keys");
    }
    EXPECT_GT(revived, 0);
    EXPECT_GT(bought, 0) << "the first revive had no keys to pay with";
    const Saved after = Read(data);
    EXPECT_EQ(after.keys, before.keys + bought - spent + picked);
}

// The mystery boxes a run collects are opened in the celebration over its game over:
// each prize is paid into the save once, nothing stays pending from one session to
// the next, and so the save stops growing with the sessions.
TEST_F(Session, EveryPrizeIsPaidOnceAndTheSaveStopsGrowing) {
    const std::string data = (m_folder / "prizes").string();
    std::vector<int64_t> saveBytes;
    int64_t prizesPaid = 0, boxes = 0;
    Saved before = Read(data);
    for (int32_t session = 1; session <= 4; ++session) {
        engine::JsonValue report;
        ASSERT_EQ(Play(data, 4, "prizes" + std::to_string(session) + ".json", report), 0) << "session " << session;
        int64_t coins = 0, keysSpent = 0, keysGained = 0;
        for (const engine::JsonValue& run : *report.Find("runs")->GetArray()) {
            boxes += std::max<int64_t>(Int(*run.Find("pickups"), "MysteryBox"), 0);
            prizesPaid += static_cast<int64_t>(run.Find("prizes")->GetArray()->size());
            coins += Int(run, "coins") + Prized(run, "coins");
            keysSpent += Int(run, "keysSpent");
            keysGained += std::max<int64_t>(Int(*run.Find("pickups"), "Key"), 0) + Prized(run, "keys");
        }
        const Visited visited = VisitBalance(report);
        const Saved after = Read(data);
        EXPECT_EQ(after.coins, before.coins + coins + visited.coins)
            << "session " << session << ": the prizes' coins once";
        EXPECT_EQ(after.keys, before.keys - keysSpent + keysGained + visited.keys) << "session " << session;
        EXPECT_TRUE(InventorySave::pendingRewards().empty()) << "session " << session << ": nothing left waiting";
        saveBytes.push_back(Int(*report.Find("session"), "saveBytes"));
        before = after;
    }
    EXPECT_GE(boxes, 3) << "the seed collects boxes";
    EXPECT_GE(prizesPaid, boxes) << "a box holds one prize or more";
    // A pending prize stored ~770 bytes; the statistics' digits may still grow a little.
    EXPECT_LT(saveBytes.back() - saveBytes[1], 200) << saveBytes[1] << " then " << saveBytes.back();
}

// A player who owns headstarts taps the HUD's button for one as each life begins;
// each run begins on the run's screen. The tutorial run (a fresh save's first) offers
// none: its HUD shows no power-up buttons.
TEST_F(Session, TheAutomatedPlayerTapsTheHeadstartButtonWhenItOwnsOne) {
    const std::string data = (m_folder / "headstarts").string();
    const std::string reportFile = (m_folder / "headstarts.json").string();
    ASSERT_EQ(
        Launch({"--quiet", "--data", data, "--runs", "2", "--seed", "3", "--headstarts", "5", "--report", reportFile},
               "/dev/null"),
        0);
    std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
    ASSERT_TRUE(report);
    const engine::JsonValue::Array* runs = report->Find("runs")->GetArray();
    ASSERT_TRUE(runs);
    int64_t taken = 0;
    for (const engine::JsonValue& run : *runs) {
        const engine::JsonValue::Array* flow = run.Find("screenFlow")->GetArray();
        ASSERT_TRUE(flow && !flow->empty());
        EXPECT_EQ(*flow->front().GetString(), "IngameUI");
        const int64_t headstarts = Int(run, "headstarts");
        if (run.Find("tutorial")) {
            EXPECT_EQ(headstarts, 0) << "none on the tutorial track";
        } else {
            EXPECT_GE(headstarts, 1) << "one as the run begins";
            EXPECT_LE(headstarts, 2) << "and one after a revive";
        }
        taken += headstarts;
        EXPECT_EQ(Int(run, "hudScore"), Int(run, "score"));
    }
    runnertest::LoadSave(data);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::headstart2000), 5 - taken) << "each tap spent one";
}

// A default session plays what a player meets: the track lays pogosticks among its
// pickups, and a player who owns hoverboards (a new save holds three) rides one a run.
TEST_F(Session, ADefaultSessionTakesAPogostickAndRidesAHoverboard) {
    const std::string data = (m_folder / "default").string();
    const std::string reportFile = (m_folder / "default.json").string();
    ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "3", "--report", reportFile}, "/dev/null"), 0);
    std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
    ASSERT_TRUE(report);
    const engine::JsonValue::Array* runs = report->Find("runs")->GetArray();
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 3u);
    int64_t pogosticks = 0, ridden = 0, prized = 0, bought = 0;
    for (const engine::JsonValue& purchase : *report->Find("session")->Find("purchases")->GetArray())
        if (const std::string* item = purchase.Find("item")->GetString(); item && *item == "hoverboard") ++bought;
    for (size_t i = 0; i < runs->size(); ++i) {
        pogosticks += std::max<int64_t>(Int(*(*runs)[i].Find("pickups"), "PogoStick"), 0);
        EXPECT_EQ(Int((*runs)[i], "hoverboards"), 1) << "run " << i << ": one board while the save holds one";
        ridden += Int((*runs)[i], "hoverboards");
        prized += Prized((*runs)[i], "powerup", "hoverboard");
    }
    EXPECT_GE(pogosticks, 1);
    runnertest::LoadSave(data);
    EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), 3 + prized + bought - ridden)
        << "each board ridden was spent, each bought added";
    EXPECT_EQ(OnboardingSave::numberOfHoverboardsUsed(), ridden);
}

// The pools are sized from the route's needs when it is laid: over a session of runs
// with deaths, pickups and power-ups, no steady frame clones a template.
TEST_F(Session, NoSteadyFrameOfASessionClonesATemplate) {
    for (const char* skill : {"2", "8"}) {
        const std::string data = (m_folder / (std::string("pools") + skill)).string();
        const std::string reportFile = data + ".json";
        ASSERT_EQ(
            Launch({"--quiet", "--data", data, "--runs", "3", "--skill", skill, "--report", reportFile}, "/dev/null"),
            0);
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
        ASSERT_TRUE(report);
        const engine::JsonValue* session = report->Find("session");
        ASSERT_TRUE(session);
        EXPECT_GT(Int(*session, "steadyFrames"), 0) << "skill " << skill;
        EXPECT_EQ(Int(*session, "poolClonesInSteadyFrames"), 0) << "skill " << skill;
    }
}

// The coin set, the pools and every other steady-frame path have their room before the
// steady frames: no steady frame allocates on the frame thread, counted by every form
// of allocation, on a fresh folder (the tutorial run first) and on the same folder
// played again. What the worker threads allocate is reported apart. Seed 5's first
// mystery box falls in a steady frame of a fresh folder, the first to ask for the outfits.
TEST_F(Session, NoSteadyFrameOfASessionAllocates) {
    // Seed 21 pauses each run from the background and resumes it: the pause screen's
    // frames are not running ones, and the automated player's wait on it takes nothing.
    for (const char* seed : {"1", "2", "3", "5", "21"}) {
        const std::string data = (m_folder / (std::string("heap") + seed)).string();
        for (const char* launch : {"fresh", "played"}) {
            SCOPED_TRACE(std::string("seed ") + seed + ", " + launch + " folder");
            const std::string reportFile = data + "-" + launch + ".json";
            std::vector<std::string> args = {"--quiet", "--data", data,       "--runs",  "3",
                                             "--seed",  seed,     "--report", reportFile};
            if (std::string_view(seed) == "21") args.insert(args.end(), {"--visit-menus", "--pause-each-run"});
            ASSERT_EQ(Launch(args, "/dev/null"), 0);
            std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
            ASSERT_TRUE(report);
            const engine::JsonValue* session = report->Find("session");
            ASSERT_TRUE(session);
            EXPECT_GT(Int(*session, "steadyFrames"), 0);
            const engine::JsonValue* perFrame = session->Find("allocationsPerSteadyFrame");
            ASSERT_TRUE(perFrame);
#if defined(__SANITIZE_ADDRESS__)
            // Under AddressSanitizer every routine's frame comes from the heap, so
            // that a routine used after it ended is caught: only a count is asked.
            EXPECT_GE(perFrame->GetDouble().value_or(-1), 0.0);
#else
            EXPECT_EQ(perFrame->GetDouble(), std::optional<double>(0.0));
#endif
            const engine::JsonValue* timings = report->Find("timings");
            ASSERT_TRUE(timings);
            EXPECT_GE(Int(*timings, "workerAllocations"), 0);
            EXPECT_GE(Int(*timings, "workerAllocationsInSteadyFrames"), 0);
        }
    }
}

// The number after `name ` in the last summary line, or -1.
int64_t Summarised(const std::string& output, const std::string& name) {
    std::ifstream file(output);
    std::string line, last;
    while (std::getline(file, line))
        if (line.rfind("runner: ", 0) == 0) last = line;
    const size_t at = last.find(", " + name + " ");
    return at == std::string::npos ? -1 : std::atoll(last.c_str() + at + name.size() + 3);
}

// One run played by a script or a seeded player: its game over pays too.
TEST_F(Session, EveryRunPaysItsCoinsAndHighScoreIntoTheSave) {
    struct Case {
        std::string name;
        std::vector<std::string> play;
    };
    const Case cases[] = {
        {"script", {"--script", "120:right,150:left,190:right,260:up,360:down"}},
        {"player", {"--player", "7"}},
        {"two runs", {"--runs", "2", "--seed", "9"}},
    };
    for (const Case& c : cases) {
        const std::string data = (m_folder / c.name).string();
        const std::string output = (m_folder / (c.name + ".txt")).string();
        std::vector<std::string> args{"--quiet", "--data", data};
        args.insert(args.end(), c.play.begin(), c.play.end());
        ASSERT_EQ(Launch(args, output), 0) << c.name;
        const int64_t coins = Summarised(output, "coins");
        ASSERT_GT(coins, 0) << c.name;
        const Saved saved = Read(data);
        // A session's balance also holds what its celebrations paid.
        const int64_t balance = Summarised(output, "balance");
        EXPECT_EQ(saved.coins, balance >= 0 ? balance : coins) << c.name;
        EXPECT_GE(saved.coins, coins) << c.name;
        EXPECT_GE(saved.highScore, Summarised(output, "score")) << c.name << ": the last run's score at least";
        EXPECT_EQ(saved.sessions, 1) << c.name;
    }
}

// A script in a file plays as the same script on the command line.
TEST_F(Session, AScriptFileReplaysItsTouches) {
    const std::string script = (m_folder / "touches.txt").string();
    std::ofstream(script) << "120:right\n150:left\r\n190:right\n";
    const std::string fromFile = (m_folder / "file.txt").string(), fromLine = (m_folder / "line.txt").string();
    ASSERT_EQ(Launch({"--quiet", "--data", (m_folder / "f").string(), "--input", script}, fromFile), 0);
    ASSERT_EQ(
        Launch({"--quiet", "--data", (m_folder / "l").string(), "--script", "120:right,150:left,190:right"}, fromLine),
        0);
    EXPECT_GT(Summarised(fromFile, "distance"), 0);
    EXPECT_EQ(Summarised(fromFile, "distance"), Summarised(fromLine, "distance"));
    EXPECT_EQ(Summarised(fromFile, "coins"), Summarised(fromLine, "coins"));
    struct Refused {
        std::string name;
        std::vector<std::string> args;
    };
    std::ofstream(m_folder / "bad.txt") << "120:sideways\n";
    const Refused refused[] = {
        {"no such file", {"--input", (m_folder / "missing.txt").string()}},
        {"a bad entry", {"--input", (m_folder / "bad.txt").string()}},
        {"a script besides", {"--input", script, "--script", "1:up"}},
        {"a session besides", {"--input", script, "--runs", "2"}},
        {"a report without a session", {"--report", (m_folder / "r.json").string()}},
    };
    for (const Refused& r : refused) {
        std::vector<std::string> args{"--quiet", "--data", (m_folder / "r").string()};
        args.insert(args.end(), r.args.begin(), r.args.end());
        EXPECT_EQ(Launch(args, "/dev/null"), 2) << r.name;
    }
}

// A report that cannot be put in its place is refused before the session starts
// (2, as any command line that cannot be run), leaving neither a partial file nor a
// temporary one, nor a session in the save.
TEST_F(Session, AReportThatCannotBeWrittenFailsTheLaunchAndLeavesNoFile) {
    const std::filesystem::path taken = m_folder / "taken.json";
    std::filesystem::create_directories(taken / "inside"); // a folder where the file would go
    EXPECT_EQ(Launch({"--quiet", "--data", (m_folder / "d").string(), "--runs", "1", "--skill", "1", "--report",
                      taken.string()},
                     "/dev/null"),
              2);
    EXPECT_TRUE(std::filesystem::is_directory(taken / "inside"));
    int beside = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder))
        ++beside;
    EXPECT_EQ(beside, 1) << "only the folder in the way";
}

// The screens come from the screen controller: the start-up's main menu, then each
// run's own screen and the game over it ends in.
TEST_F(Session, TheReportListsTheScreensEachRunWentThrough) {
    engine::JsonValue report;
    ASSERT_EQ(Play((m_folder / "data").string(), 41, "flow.json", report), 0);
    const engine::JsonValue* session = report.Find("session");
    ASSERT_TRUE(session);
    // The front screen's checks queue the age question on a fresh save; the front
    // screen is told again when it is answered, and again once the consent that
    // follows is given.
    EXPECT_EQ(
        Names(session->Find("screenFlowBeforeRuns")),
        (std::vector<std::string>{"AgeRestrictionPopup", "FrontScreen", "FrontScreen", "ConsentPopup", "FrontScreen"}));
    // Those the front screen's checks queued; the first run then starts from its play area.
    EXPECT_EQ(Names(session->Find("frontScreenPopups")),
              (std::vector<std::string>{"AgeRestrictionPopup", "ConsentPopup"}));
    const engine::JsonValue::Array* runs = report.Find("runs") ? report.Find("runs")->GetArray() : nullptr;
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), static_cast<size_t>(kRunsPerSession));
    for (size_t i = 0; i < runs->size(); ++i) {
        const std::vector<std::string> flow = Names((*runs)[i].Find("screenFlow"));
        ASSERT_FALSE(flow.empty()) << "run " << i;
        EXPECT_EQ(flow.front(), "IngameUI") << "run " << i;
        EXPECT_NE(std::find(flow.begin(), flow.end(), "GameOverScreen"), flow.end()) << "run " << i;
        const auto gameOver = std::find(flow.begin(), flow.end(), "GameOverScreen");
        // Between runs the player goes home from the game over, visits the menu screen
        // of the visit and starts the next run from the front screen; after the last
        // run it goes home, to the standings and back, and leaves from the front screen.
        const engine::JsonValue* visit = (*runs)[i].Find("visit");
        EXPECT_EQ(visit != nullptr, i + 1 < runs->size()) << "run " << i;
        if (visit) {
            const std::string screen = visit->Find("screen")->GetString() ? *visit->Find("screen")->GetString() : "";
            const auto home = std::find(gameOver, flow.end(), "FrontScreen");
            ASSERT_NE(home, flow.end()) << "run " << i << ": home from the game over";
            EXPECT_NE(std::find(home, flow.end(), screen), flow.end()) << "run " << i << ": " << screen;
            EXPECT_EQ(flow.back(), "FrontScreen") << "run " << i << ": the next run starts from the front screen";
            EXPECT_EQ(visit->Find("completed")->GetBool(), std::optional<bool>(true)) << "run " << i;
            const std::vector<std::string> seen = Names(visit->Find("seen"));
            EXPECT_NE(std::find(seen.begin(), seen.end(), screen), seen.end()) << "run " << i;
        } else {
            // The tournament screen comes from the front screen's button, never straight
            // from the game over, and the quit question from the front screen it goes back to.
            const auto home = std::find(gameOver, flow.end(), "FrontScreen");
            ASSERT_NE(home, flow.end()) << "home from the last game over";
            const auto standings = std::find(home, flow.end(), "ZurEraUI");
            ASSERT_NE(standings, flow.end()) << "the standings, from the front screen";
            EXPECT_EQ(*std::prev(standings), "FrontScreen");
            const auto back = std::find(standings, flow.end(), "FrontScreen");
            ASSERT_NE(back, flow.end()) << "back to the front screen";
            EXPECT_NE(std::find(back, flow.end(), "ConfirmationPopup"), flow.end()) << "the quit question there";
            EXPECT_EQ(std::find(home, flow.end(), "GameOverScreen"), flow.end()) << "no way back to the game over";
        }
        // The session ends as a player leaves: the quit question after the last game over
        // and the look at the tournament's standings before it.
        const bool asked = std::find(gameOver, flow.end(), "ConfirmationPopup") != flow.end();
        EXPECT_EQ(asked, i + 1 == runs->size()) << "run " << i;
        EXPECT_EQ(std::find(gameOver, flow.end(), "ZurEraUI") != flow.end(), i + 1 == runs->size()) << "run " << i;
    }
}

// Every way of playing ends as a player leaves: on the front screen the back key asks
// whether to quit, and the player taps yes; a session's player looks at the standings
// on the way, tapping from the game over home, then the front screen's tournament
// button, then the tournament screen's menu tab.
TEST_F(Session, ThePlayerLeavesByTheQuitQuestionOnTheFrontScreen) {
    struct Case {
        std::string name;
        std::vector<std::string> play;
        bool standings;
    };
    const Case cases[] = {
        {"script", {"--script", "120:right,150:left,190:right"}, false},
        {"player", {"--player", "7"}, false},
        {"session", {"--runs", "1", "--seed", "4", "--skill", "2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = (m_folder / (c.name + ".txt")).string();
        std::vector<std::string> args{"--quiet", "--data", (m_folder / c.name).string()};
        args.insert(args.end(), c.play.begin(), c.play.end());
        ASSERT_EQ(Launch(args, output), 0);
        const std::string console = runnertest::ReadText(output);
        EXPECT_NE(console.find("runner: left by the quit question\n"), std::string::npos) << console;
        EXPECT_EQ(console.find("the quit question was not answered"), std::string::npos) << console;
        const size_t look = console.find("runner: standings: ");
        EXPECT_EQ(look != std::string::npos, c.standings) << console;
        if (look == std::string::npos) continue;
        const std::string line = console.substr(look, console.find('\n', look) - look);
        EXPECT_NE(line.find("; tapped HomeButton, MyTourButton, MenuTab"), std::string::npos) << line;
        EXPECT_NE(line.find("FrontScreen, ZurEraUI, FrontScreen"), std::string::npos) << line;
        EXPECT_EQ(line.find("stopped"), std::string::npos) << line;
    }
}

// Each completed mission shows its banner in the run it was completed in, and the
// console tells each banner the report counts.
TEST_F(Session, TheReportCountsTheBannersEachRunShowedByKind) {
    const std::string reportFile = (m_folder / "banners.json").string();
    const std::string console = (m_folder / "console.txt").string();
    ASSERT_EQ(Launch({"--quiet", "--data", (m_folder / "data").string(), "--runs", "3", "--seed", "9", "--report",
                      reportFile},
                     console),
              0);
    const std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
    ASSERT_TRUE(report);
    const engine::JsonValue::Array* runs = report->Find("runs") ? report->Find("runs")->GetArray() : nullptr;
    ASSERT_TRUE(runs);
    std::map<std::string, int64_t> total;
    int64_t missions = 0;
    for (size_t i = 0; i < runs->size(); ++i) {
        const engine::JsonValue* banners = (*runs)[i].Find("banners");
        ASSERT_TRUE(banners && banners->GetObject()) << "run " << i;
        EXPECT_EQ(std::max<int64_t>(Int(*banners, "Mission"), 0), Int((*runs)[i], "missionsCompleted")) << "run " << i;
        missions += Int((*runs)[i], "missionsCompleted");
        for (const auto& [kind, count] : *banners->GetObject())
            total[kind] += count.GetInt64().value_or(0);
    }
    ASSERT_GT(missions, 0) << "the seed completes missions";
    const engine::JsonValue* session = report->Find("session");
    ASSERT_TRUE(session);
    const engine::JsonValue* before = session->Find("bannersBeforeRuns");
    ASSERT_TRUE(before && before->GetObject());
    for (const auto& [kind, count] : *before->GetObject())
        total[kind] += count.GetInt64().value_or(0);
    const engine::JsonValue* byKind = session->Find("bannersByKind");
    ASSERT_TRUE(byKind && byKind->GetObject());
    int64_t shown = 0;
    for (const auto& [kind, count] : *byKind->GetObject()) {
        EXPECT_EQ(count.GetInt64().value_or(-1), total[kind]) << kind;
        shown += count.GetInt64().value_or(0);
    }
    std::ifstream lines(console);
    int64_t told = 0;
    for (std::string line; std::getline(lines, line);)
        told += line.starts_with("runner: slide-in ") ? 1 : 0;
    EXPECT_EQ(told, shown);
}

TEST_F(Session, TheSameSeedPlaysTheSameSession) {
    engine::JsonValue first, second, other;
    ASSERT_EQ(Play((m_folder / "a").string(), 5, "a.json", first), 0);
    ASSERT_EQ(Play((m_folder / "b").string(), 5, "b.json", second), 0);
    ASSERT_EQ(Play((m_folder / "c").string(), 6, "c.json", other), 0);
    ASSERT_TRUE(first.Find("timings")) << "the report keeps its timings apart";
    EXPECT_EQ(engine::Json::Write(WithoutTimings(first)), engine::Json::Write(WithoutTimings(second)));
    EXPECT_NE(engine::Json::Write(WithoutTimings(first)), engine::Json::Write(WithoutTimings(other)));
}

} // namespace

namespace {

// A character bought earlier is picked on the character screen by taps before the
// first run; one not owned is left, and the player plays the character already chosen.
// The player has done the tutorial, so the front screen shows its menus.
TEST_F(Session, TheNamedCharacterIsPickedOnTheCharacterScreenWhenOwned) {
    const std::string data = (m_folder / "data").string();
    std::filesystem::create_directories(data);
    const std::string bought = (m_folder / "bought.txt").string();
    ASSERT_EQ(Launch({"--data", data, "--buy", "com.tessal.orvanecharacter.harbincharacter01"}, bought), 0);
    ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--skill", "2"}, "/dev/null"), 0);
    struct Case {
        const char* character;
        const char* line;
        Characters::CharacterId selected;
    };
    const Case cases[] = {
        {"lucy", "runner: character lucy is not owned", Characters::CharacterId::slick},
        {"harbinCharacter01", "runner: character harbinCharacter01 selected on the character screen",
         Characters::CharacterId::harbinCharacter01},
    };
    for (const Case& c : cases) {
        const std::string out = (m_folder / (std::string(c.character) + ".txt")).string();
        ASSERT_EQ(Launch({"--data", data, "--runs", "1", "--skill", "2", "--character", c.character}, out), 0);
        EXPECT_NE(runnertest::ReadText(out).find(c.line), std::string::npos) << runnertest::ReadText(out);
        Read(data);
        EXPECT_EQ(PlayerSave::currentCharacterId(), c.selected) << c.character;
    }
}

// Seed 1's player buys the teleboard on the board screen between runs and rides it in
// the next: its first hop swaps the meshes' materials in slots made before the run.
TEST_F(Session, TheFirstHopOfATeleboardBoughtBetweenRunsTakesNothingFromTheHeap) {
    const std::string data = (m_folder / "teleboard").string();
    const std::vector<std::string> walk = {"--quiet",       "--data",          data, "--seed", "1",
                                           "--visit-menus", "--pause-each-run"};
    std::vector<std::string> first = walk;
    first.insert(first.end(), {"--runs", "3"});
    ASSERT_EQ(Launch(first, "/dev/null"), 0);
    const std::string reportFile = data + "-played.json";
    const std::string out = data + "-played.txt";
    std::vector<std::string> played = walk;
    played.insert(played.end(), {"--runs", "2", "--report", reportFile});
    ASSERT_EQ(Launch(played, out), 0);
    ASSERT_NE(runnertest::ReadText(out).find("bought teleboard"), std::string::npos) << runnertest::ReadText(out);
    std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
    ASSERT_TRUE(report);
    const engine::JsonValue* session = report->Find("session");
    ASSERT_TRUE(session);
    const engine::JsonValue* perFrame = session->Find("allocationsPerSteadyFrame");
    ASSERT_TRUE(perFrame);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(perFrame->GetDouble(), std::optional<double>(0.0));
#endif
}

// Once the board is selected, its theme button is tapped as a player looks at a theme:
// one not owned is previewed and stays not owned; a button the board lacks is told.
TEST_F(Session, TheBoardsThemeButtonIsTappedOnTheBoardScreenOnceTheBoardIsSelected) {
    const std::string data = (m_folder / "data").string();
    SavedPlayer::WriteWithTeleportThemes(data, Info::Boards::BoardId::normal, false);
    const std::string out = (m_folder / "theme.txt").string();
    ASSERT_EQ(
        Launch({"--data", data, "--runs", "1", "--skill", "2", "--board", "theoriginal", "--board-theme", "1"}, out),
        0);
    EXPECT_NE(runnertest::ReadText(out).find(
                  "runner: board theoriginal selected on the board screen, then 1BoardThemeBtn tapped"),
              std::string::npos)
        << runnertest::ReadText(out);
    Read(data);
    EXPECT_EQ(PlayerSave::currentBoardId(), Info::Boards::BoardId::theoriginal);
    EXPECT_FALSE(Data::Managers::BoardManager::IsThemeOwned(Info::Boards::BoardId::theoriginal,
                                                            HoverboardThemes::ThemeIdentifier::heroboardTheme01));
    const std::string none = (m_folder / "none.txt").string();
    ASSERT_EQ(
        Launch({"--data", data, "--runs", "1", "--skill", "2", "--board", "teleboard", "--board-theme", "1"}, none), 0);
    EXPECT_NE(runnertest::ReadText(none).find("1BoardThemeBtn is out of reach"), std::string::npos)
        << runnertest::ReadText(none);
}

// The character screen, reached by taps, has the menus' preview factory build its
// list's models from the shipped bundles: no character of the list goes without one.
TEST_F(Session, TheCharacterScreensListGetsAModelForEveryCharacter) {
    const std::string data = (m_folder / "data").string();
    std::filesystem::create_directories(data);
    ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--skill", "2"}, "/dev/null"), 0);
    const std::filesystem::path out = m_folder / "list.txt";
    const std::filesystem::path err = m_folder / "list-errors.txt";
    const pid_t pid =
        runnertest::SpawnRunner({"--data", data, "--runs", "1", "--skill", "2", "--character", "slick"}, out, err);
    ASSERT_EQ(runnertest::ExitStatus(pid), 0);
    const std::string told = runnertest::ReadText(out) + runnertest::ReadText(err);
    ASSERT_NE(told.find("runner: character slick selected on the character screen"), std::string::npos) << told;
    for (const char* line : {"no preview factory", "Error loading model", "could not find preview character model",
                             "could not find Scrollbar Pose", "request finished unsuccessfully"})
        EXPECT_EQ(told.find(line), std::string::npos) << line << "\n" << told;
}

// A board the save owns is picked on the board screen by taps before the first run:
// the strip shows the catalogue's boards with their previews, the player taps towards
// it until it is centred and selected; one not owned is left. The player has done the
// tutorial, so the front screen shows its menus.
TEST_F(Session, TheNamedBoardIsPickedOnTheBoardScreenWhenOwned) {
    using BoardId = Info::Boards::BoardId;
    const std::string data = (m_folder / "data").string();
    std::filesystem::create_directories(data);
    ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--skill", "2"}, "/dev/null"), 0);
    Read(data);
    Data::Managers::BoardManager::UnlockBoard(BoardId::bouncer);
    SaveManager::Save();
    SaveManager::WaitForWrites();
    struct Case {
        const char* board;
        const char* line;
        BoardId selected;
    };
    const Case cases[] = {
        {"lowrider", "runner: board lowrider is not owned", BoardId::normal},
        {"bouncer", "runner: board bouncer selected on the board screen", BoardId::bouncer},
        {"nosuchboard", "runner: board nosuchboard is not on the board screen", BoardId::bouncer},
    };
    for (const Case& c : cases) {
        const std::string out = (m_folder / (std::string(c.board) + ".txt")).string();
        ASSERT_EQ(Launch({"--data", data, "--runs", "1", "--skill", "2", "--board", c.board}, out), 0);
        const std::string told = runnertest::ReadText(out);
        EXPECT_NE(told.find(c.line), std::string::npos) << told;
        Read(data);
        EXPECT_EQ(PlayerSave::currentBoardId(), c.selected) << c.board;
        // A board left is told as not done, with the board the session goes on with.
        const std::string kept = std::string("--board not done, the session goes on with the board ") +
                                 boost::describe::enum_to_string(c.selected, "?") + "\n";
        const bool picked = std::string(boost::describe::enum_to_string(c.selected, "")) == c.board;
        EXPECT_EQ(told.find(kept) != std::string::npos, !picked) << told;
    }
}

// On a fresh folder a single run is the tutorial run, before which the front screen
// shows no menus: what the options would do before the first run is never done, and
// the session says so for each, on the console and in the report.
TEST_F(Session, OptionsForTheMenusThatATutorialOnlySessionNeverReachesAreToldAsNotDone) {
    const std::string data = (m_folder / "data").string();
    const std::string report = (m_folder / "tutorial.json").string();
    const std::string out = (m_folder / "tutorial.txt").string();
    ASSERT_EQ(
        Launch({"--data", data, "--runs", "1", "--skill", "2", "--report", report, "--character", "slick", "--board",
                "normal", "--visit-menus", "--pause-each-run", "--quick-video", "--promotion-popup", "--welcome-pack"},
               out),
        0);
    const std::string told = runnertest::ReadText(out);
    ASSERT_NE(told.find("runner: tutorial run"), std::string::npos) << told;
    const std::vector<std::string> options = {"--character",   "--board",           "--visit-menus", "--pause-each-run",
                                              "--quick-video", "--promotion-popup", "--welcome-pack"};
    for (const std::string& option : options)
        EXPECT_TRUE(told.find("runner: " + option + " not done: the session's only run was the tutorial run") !=
                        std::string::npos ||
                    told.find("runner: " + option +
                              " not done: its visit to the challenges screen: the session's "
                              "only run was the tutorial run") != std::string::npos)
            << option << "\n"
            << told;
    std::optional<engine::JsonValue> parsed = engine::Json::Parse(runnertest::ReadReport(report));
    ASSERT_TRUE(parsed);
    const engine::JsonValue* session = parsed->Find("session");
    ASSERT_TRUE(session);
    const engine::JsonValue* notDone = session->Find("optionsNotDone");
    ASSERT_TRUE(notDone && notDone->GetArray());
    std::vector<std::string> listed;
    for (const engine::JsonValue& entry : *notDone->GetArray()) {
        const engine::JsonValue* option = entry.Find("option");
        const engine::JsonValue* reason = entry.Find("reason");
        ASSERT_TRUE(option && option->GetString() && reason && reason->GetString());
        EXPECT_NE(reason->GetString()->find("tutorial run"), std::string::npos) << *reason->GetString();
        listed.push_back(*option->GetString());
    }
    EXPECT_EQ(listed, options);

    // A later launch over the folder plays no tutorial: the same options are done, and none is listed.
    ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--skill", "2", "--report", report, "--character",
                      "slick", "--board", "normal"},
                     "/dev/null"),
              0);
    parsed = engine::Json::Parse(runnertest::ReadReport(report));
    ASSERT_TRUE(parsed && parsed->Find("session"));
    const engine::JsonValue* none = parsed->Find("session")->Find("optionsNotDone");
    ASSERT_TRUE(none && none->GetArray());
    EXPECT_TRUE(none->GetArray()->empty());
}

} // namespace

// Each run goes to the background once: the pause screen shows the three missions
// over the run at time scale 0, the player taps resume, and the countdown, on real
// time, lets the run go on. Before the first run the player opens the challenges
// screen from the front screen's footer and comes back: on a fresh save, whose front
// screen shows no menus until the tutorial is done, before the first run past the
// tutorial run, once the visit after its game over is back on the front screen.
TEST_F(Session, EachRunPausedFromTheBackgroundResumesAfterTheCountdown) {
    engine::JsonValue report;
    ASSERT_EQ(Play((m_folder / "data").string(), 41, "pause.json", report, {"--pause-each-run"}), 0);
    const engine::JsonValue* session = report.Find("session");
    ASSERT_TRUE(session);
    const engine::JsonValue* reached = session->Find("challengesScreenReached");
    ASSERT_TRUE(reached && reached->GetBool());
    EXPECT_TRUE(*reached->GetBool());
    EXPECT_EQ(
        Names(session->Find("screenFlowBeforeRuns")),
        (std::vector<std::string>{"AgeRestrictionPopup", "FrontScreen", "FrontScreen", "ConsentPopup", "FrontScreen"}));
    const engine::JsonValue::Array* runs = report.Find("runs") ? report.Find("runs")->GetArray() : nullptr;
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), static_cast<size_t>(kRunsPerSession));
    ASSERT_TRUE((*runs)[0].Find("tutorial"));
    const std::vector<std::string> first = Names((*runs)[0].Find("screenFlow"));
    const auto over = std::find(first.begin(), first.end(), "GameOverScreen");
    const auto challenges = std::find(over, first.end(), "ChallengesScreen");
    ASSERT_NE(challenges, first.end()) << "after the tutorial run's game over";
    EXPECT_EQ(std::vector<std::string>(challenges, first.end()),
              (std::vector<std::string>{"ChallengesScreen", "FrontScreen"}))
        << "and back on the front screen for the next run";
    for (size_t i = 0; i < runs->size(); ++i) {
        const engine::JsonValue* pause = (*runs)[i].Find("pause");
        ASSERT_TRUE(pause) << "run " << i;
        EXPECT_EQ(Int(*pause, "pauses"), 1) << "run " << i;
        EXPECT_EQ(Int(*pause, "missionCells"), kSlots) << "run " << i;
        const engine::JsonValue* scale = pause->Find("timeScale");
        ASSERT_TRUE(scale && scale->GetDouble()) << "run " << i;
        EXPECT_EQ(*scale->GetDouble(), 0.0) << "run " << i;
        const engine::JsonValue* countdown = pause->Find("countdownSeconds");
        ASSERT_TRUE(countdown && countdown->GetDouble()) << "run " << i;
        EXPECT_GT(*countdown->GetDouble(), 1.0) << "run " << i;
        EXPECT_LT(*countdown->GetDouble(), 3.5) << "run " << i;
        const std::vector<std::string> flow = Names((*runs)[i].Find("screenFlow"));
        const auto paused = std::find(flow.begin(), flow.end(), "PauseUI");
        ASSERT_NE(paused, flow.end()) << "run " << i;
        EXPECT_NE(std::find(paused, flow.end(), "IngameUI"), flow.end()) << "run " << i << ": back to the run";
    }
}

// Before the first run the player walks the menus by taps: the front screen's me
// button, the character screen's footer to the awards screen and its menu button back;
// then the shop button, the store's footer to the free-stuff screen and back. The runs
// follow as usual. The player has done the tutorial, so the front screen shows its menus.
TEST_F(Session, TheAwardsAndFreeStuffScreensAreReachedByTapsThroughTheMenuFooters) {
    const std::string data = (m_folder / "data").string();
    std::filesystem::create_directories(data);
    ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--skill", "2"}, "/dev/null"), 0);
    engine::JsonValue report;
    ASSERT_EQ(Play(data, 43, "menus.json", report, {"--visit-menus"}), 0);
    const engine::JsonValue* session = report.Find("session");
    ASSERT_TRUE(session);
    EXPECT_EQ(Names(session->Find("menuScreensReached")),
              (std::vector<std::string>{"FrontScreen", "CharacterScreen", "AwardsScreen", "FrontScreen", "StoreScreen",
                                        "FreeStuffScreen", "FrontScreen"}));
    const std::vector<std::string> flow = Names(session->Find("screenFlowBeforeRuns"));
    const auto awards = std::find(flow.begin(), flow.end(), "AwardsScreen");
    ASSERT_NE(awards, flow.end());
    EXPECT_NE(std::find(awards, flow.end(), "FreeStuffScreen"), flow.end());
    const engine::JsonValue::Array* runs = report.Find("runs") ? report.Find("runs")->GetArray() : nullptr;
    ASSERT_TRUE(runs);
    EXPECT_EQ(runs->size(), static_cast<size_t>(kRunsPerSession));
}

namespace {

// With --prize-lists the player looks at each box's prize list before opening it: the
// box's button brings the list's popup over the celebration, its close button takes it
// away, and the box is then opened and paid as it would be without the look. Seed 6's
// run finds no box of the tester's kind on the track, so the tester's is the only one paid.
TEST_F(Session, EachBoxsPrizeListIsLookedAtBeforeTheBoxIsOpened) {
    const struct {
        const char* origin;
        const char* list;
    } cases[] = {{"MysteryBox", "PrizeMBPopup"},
                 {"SuperMysteryBox", "PrizeSMBPopup"},
                 {"MysteryBoxMini", "PrizeMMBPopup"},
                 {"TokenMysteryBox", "TokenMysteryBoxPrizesPopup"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.origin);
        const std::string name = c.origin;
        const std::string reportFile = (m_folder / (name + ".json")).string();
        const std::string console = (m_folder / (name + ".out")).string();
        ASSERT_EQ(Launch({"--quiet", "--data", (m_folder / name).string(), "--runs", "1", "--seed", "6", "--report",
                          reportFile, "--celebration-tester", name + ":coins:100", "--prize-lists"},
                         console),
                  0);
        const std::string out = runnertest::ReadText(console);
        EXPECT_NE(out.find("runner: prize list " + std::string(c.list) + " shown and closed"), std::string::npos)
            << out;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
        ASSERT_TRUE(report);
        const engine::JsonValue::Array* runs = report->Find("runs")->GetArray();
        ASSERT_TRUE(runs && runs->size() == 1);
        const std::vector<std::string> flow = Names((*runs)[0].Find("screenFlow"));
        const auto list = std::find(flow.begin(), flow.end(), c.list);
        ASSERT_NE(list, flow.end()) << "the list came";
        EXPECT_NE(std::find(list, flow.end(), "CelebrationPopup"), flow.end()) << "the celebration came back";
        int paid = 0;
        for (const engine::JsonValue& prize : *(*runs)[0].Find("prizes")->GetArray())
            if (const std::string* origin = prize.Find("origin")->GetString(); origin && *origin == name) ++paid;
        EXPECT_EQ(paid, 1) << "the box opened and paid once";
    }
}

} // namespace

namespace {

// With --tournament-popups, before the first run the player opens the tournament's
// introduction by the front screen's friends button (its marker shows once the game
// was updated since it was installed) and the tournament's country list from the
// settings popup's country row, closing each again.
TEST_F(Session, TheTournamentsIntroductionAndCountryListAreOpenedAndClosedByTaps) {
    struct Case {
        const char* name;
        bool updated; // the first launch had an older version of the game
        const char* line;
        std::vector<std::string> flow;
    };
    const Case cases[] = {
        {"updated",
         true,
         "runner: tournament popups: ZurEraPopup shown and closed; CountryPopup shown and closed",
         {"ZurEraUI", "ZurEraPopup", "ZurEraUI", "FrontScreen", "SettingsPopup", "CountryPopup", "SettingsPopup",
          "FrontScreen"}},
        {"as installed",
         false,
         "runner: tournament popups: the friends button shows no marker for the introduction; CountryPopup shown "
         "and closed",
         {"FrontScreen", "SettingsPopup", "CountryPopup", "SettingsPopup", "FrontScreen"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = (m_folder / c.name).string();
        std::vector<std::string> first = {"--quiet", "--data", data, "--runs", "1", "--seed", "3"};
        if (c.updated) first.insert(first.end(), {"--bundle-version", "1.80.0"});
        ASSERT_EQ(Launch(first, "/dev/null"), 0);
        const std::string reportFile = (m_folder / (std::string(c.name) + ".json")).string();
        const std::string console = (m_folder / (std::string(c.name) + ".out")).string();
        ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--seed", "4", "--report", reportFile,
                          "--tournament-popups"},
                         console),
                  0);
        const std::string out = runnertest::ReadText(console);
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
        ASSERT_TRUE(report);
        const std::vector<std::string> before = Names(report->Find("session")->Find("screenFlowBeforeRuns"));
        ASSERT_GE(before.size(), c.flow.size());
        EXPECT_EQ(std::vector<std::string>(before.end() - static_cast<std::ptrdiff_t>(c.flow.size()), before.end()),
                  c.flow);
    }
}

} // namespace

namespace {

// With --language-list, before the first run the player opens the language list by the
// settings popup's language row: the list shows the game's languages with the one in use
// marked (a device language the game lacks falls back to English), and closes again.
TEST_F(Session, TheLanguageListIsOpenedFromTheSettingsRowAndMarksTheLanguageInUse) {
    struct Case {
        const char* device;
        const char* line;
    };
    const Case cases[] = {
        {"en-US", "runner: language list: opened from the settings popup, 3 languages shown, English marked"},
        {"de", "runner: language list: opened from the settings popup, 3 languages shown, Deutsch marked"},
        {"pt-BR",
         "runner: language list: opened from the settings popup, 3 languages shown, Português (Brasil) marked"},
        {"fr", "runner: language list: opened from the settings popup, 3 languages shown, English marked"},
    };
    const std::vector<std::string> flow = {"FrontScreen", "SettingsPopup", "LanguageSelectionPopup", "SettingsPopup",
                                           "FrontScreen"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const std::string data = (m_folder / c.device).string();
        ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--language", c.device}, "/dev/null"), 0);
        const std::string reportFile = (m_folder / (std::string(c.device) + ".json")).string();
        const std::string console = (m_folder / (std::string(c.device) + ".out")).string();
        ASSERT_EQ(Launch({"--quiet", "--data", data, "--runs", "1", "--language", c.device, "--report", reportFile,
                          "--language-list"},
                         console),
                  0);
        const std::string out = runnertest::ReadText(console);
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
        ASSERT_TRUE(report);
        const std::vector<std::string> before = Names(report->Find("session")->Find("screenFlowBeforeRuns"));
        ASSERT_GE(before.size(), flow.size());
        EXPECT_EQ(std::vector<std::string>(before.end() - static_cast<std::ptrdiff_t>(flow.size()), before.end()),
                  flow);
    }
}

} // namespace
