// Sessions of the built headless game whose player visits a menu screen between
// runs: the screens in turn from the seed, what was bought there and through the
// store, checked in the report, on the console and in the save the next launch reads.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "app/player/HeadlessVisits.h"
#include "engine/resources/Json.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/records/UpgradeType.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "support/FileTestSupport.h"

#include <boost/describe/enum_from_string.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The screens visited in turn; the seed picks the first.
constexpr std::array<std::string_view, 6> kInTurn = {"CharacterScreen", "BoardScreen", "ChallengesScreen",
                                                     "AwardsScreen",    "StoreScreen", "SettingsPopup"};

class VisitsSession : public ::testing::Test {
protected:
    void TearDown() override { runnertest::UnloadSave(); }

    // One session of `runs` runs: the exit status; the report parsed and the console kept.
    int Play(const std::string& name, uint32_t seed, int32_t runs, engine::JsonValue& report, std::string& console) {
        const std::string data = (m_folder / name).string();
        const std::string reportFile = data + ".json", out = data + ".txt";
        const pid_t pid = runnertest::SpawnRunner({"--data", data, "--runs", std::to_string(runs), "--seed",
                                                   std::to_string(seed), "--skill", "2", "--report", reportFile},
                                                  out);
        const int status = runnertest::ExitStatus(pid);
        if (status < 0) return -1;
        console = runnertest::ReadText(out);
        std::optional<engine::JsonValue> parsed = engine::Json::Parse(runnertest::ReadReport(reportFile));
        EXPECT_TRUE(parsed) << reportFile;
        if (parsed) report = std::move(*parsed);
        return status;
    }

    // The data folder's save, as the next launch loads it.
    void Load(const std::string& name) {
        const std::string data = (m_folder / name).string();
        runnertest::LoadSave(data);
        SaveManager::WaitForWrites();
    }

    const TempFolder m_temp{"runner-visits"};
    const std::filesystem::path m_folder = m_temp.path();
};

std::string Text(const engine::JsonValue& object, std::string_view name) {
    const engine::JsonValue* member = object.Find(name);
    return member && member->GetString() ? *member->GetString() : std::string();
}

int64_t Int(const engine::JsonValue& object, std::string_view name) {
    const engine::JsonValue* member = object.Find(name);
    return member ? member->GetInt64().value_or(-1) : -1;
}

const engine::JsonValue::Array& List(const engine::JsonValue& object, std::string_view name) {
    static const engine::JsonValue::Array none;
    const engine::JsonValue* member = object.Find(name);
    return member && member->GetArray() ? *member->GetArray() : none;
}

// The player reads a coin or key price off a button as the label shows it: with
// group separators, in short form, or none at all.
TEST(VisitPrices, APriceIsReadAsTheButtonShowsIt) {
    struct Case {
        const char* shown;
        int32_t price;
    };
    const Case cases[] = {
        {"300", 300},
        {"85000", 85000},
        {"1,500", 1500},
        {"1.500", 1500},
        {"12 000", 12000},
        {"2K", 2000},
        {"1.5K", 1500},
        {"2.25M", 2250000},
        {"Free!", -1},
        {"Collect", -1},
        {"", -1},
        {"K", -1},
        {"99999999999", INT32_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadlessVisits::PriceShown(c.shown), c.price) << '"' << c.shown << '"';
}

// Seven runs make six visits: each screen once, in turn from the seed's; the first
// visit also buys one store pack with money, the only one of the session.
TEST_F(VisitsSession, EachVisitOpensTheNextScreenInTurnAndTheFirstBuysOnePack) {
    struct Case {
        const char* name;
        uint32_t seed;
    };
    const Case cases[] = {{"from the boards", 1}, {"from the awards", 3}, {"from the characters", 6}};
    for (const Case& c : cases) {
        engine::JsonValue report;
        std::string console;
        ASSERT_EQ(Play(c.name, c.seed, 7, report, console), 0) << c.name << "\n" << console;
        const engine::JsonValue::Array& runs = List(report, "runs");
        ASSERT_EQ(runs.size(), 7u) << c.name;
        size_t from = 0;
        for (size_t i = 0; i + 1 < runs.size(); ++i) {
            const engine::JsonValue* visit = runs[i].Find("visit");
            ASSERT_TRUE(visit) << c.name << " run " << i;
            const std::string screen = Text(*visit, "screen");
            EXPECT_EQ(screen, kInTurn[(c.seed + i) % kInTurn.size()]) << c.name << " run " << i;
            EXPECT_EQ(visit->Find("completed")->GetBool(), std::optional<bool>(true)) << c.name << " run " << i;
            // Seen on the way, and named on the console line of the visit, in order.
            std::vector<std::string> seen;
            for (const engine::JsonValue& name : List(*visit, "seen"))
                seen.push_back(name.GetString() ? *name.GetString() : "?");
            EXPECT_NE(std::find(seen.begin(), seen.end(), screen), seen.end()) << c.name << " run " << i;
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.back(), "FrontScreen") << c.name << " run " << i;
            std::string line = "runner: visit " + screen + ": seen ";
            for (size_t k = 0; k < seen.size(); ++k)
                line += (k == 0 ? "" : ", ") + seen[k];
            const size_t at = console.find(line, from);
            EXPECT_NE(at, std::string::npos) << c.name << ": " << line;
            if (at != std::string::npos) from = at;
            // The store pack on the first visit only.
            int64_t packs = 0;
            for (const engine::JsonValue& bought : List(*visit, "bought"))
                packs += Text(bought, "currency") == "money" ? 1 : 0;
            EXPECT_EQ(packs, i == 0 ? 1 : 0) << c.name << " run " << i;
        }
        EXPECT_FALSE(runs.back().Find("visit")) << c.name << ": the last run is left from its game over";
        int64_t packs = 0;
        for (const engine::JsonValue& purchase : List(*report.Find("session"), "purchases")) {
            if (Text(purchase, "currency") != "money") continue;
            ++packs;
            EXPECT_EQ(Text(purchase, "outcome"), "completed") << c.name;
            EXPECT_EQ(Text(purchase, "screen"), "StoreScreen") << c.name;
            EXPECT_GT(Int(purchase, "coinsGained") + Int(purchase, "keysGained"), 0) << c.name << ": the pack paid";
        }
        EXPECT_EQ(packs, 1) << c.name;
    }
}

// A first run that completes an award's tier (its banner says so), with the visit after
// it to the awards screen: the player collects the award by its button and plays the
// celebration over the screen, whose keys are among the run's prizes; without a tier
// completed the visit finds nothing to collect.
TEST_F(VisitsSession, AVisitToTheAwardsScreenCollectsTheAwardReadyThere) {
    // Sessions whose first visit goes to the awards screen; whether a run completes an
    // award tier before it depends on the runs played, so several are played and each
    // is held to what its own console shows.
    int ready = 0;
    for (const uint32_t seed : {3u, 15u, 21u, 27u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::JsonValue report;
        std::string console;
        ASSERT_EQ(Play("awards" + std::to_string(seed), seed, 2, report, console), 0) << console;
        const engine::JsonValue::Array& runs = List(report, "runs");
        ASSERT_EQ(runs.size(), 2u);
        const engine::JsonValue* visit = runs[0].Find("visit");
        ASSERT_TRUE(visit);
        ASSERT_EQ(Text(*visit, "screen"), "AwardsScreen");
        EXPECT_EQ(visit->Find("completed")->GetBool(), std::optional<bool>(true)) << console;
        std::vector<std::string> seen;
        for (const engine::JsonValue& name : List(*visit, "seen"))
            seen.push_back(name.GetString() ? *name.GetString() : "?");
        const auto awards = std::find(seen.begin(), seen.end(), "AwardsScreen");
        ASSERT_NE(awards, seen.end()) << console;
        const std::vector<std::string> after(awards, seen.end());
        int64_t keys = 0;
        for (const engine::JsonValue& prize : List(runs[0], "prizes"))
            if (Text(prize, "origin") == "Award" && Text(prize, "type") == "keys") keys += Int(prize, "amount");
        const size_t banner = console.find("runner: slide-in Awards \"");
        if (banner == std::string::npos || banner > console.find("runner: visit AwardsScreen: ")) {
            EXPECT_EQ(after, (std::vector<std::string>{"AwardsScreen", "FrontScreen"})) << "nothing to collect";
            EXPECT_EQ(keys, 0) << console;
            continue;
        }
        ++ready;
        EXPECT_EQ(after, (std::vector<std::string>{"AwardsScreen", "CelebrationPopup", "AwardsScreen", "FrontScreen"}))
            << "the celebration over the screen, then back home";
        EXPECT_GT(keys, 0) << "the award's keys paid\n" << console;
    }
    EXPECT_GT(ready, 0) << "no session had an award ready at its visit";
}

// What a visit bought with coins or keys is the player's in the save the next launch
// reads: the character or board owned, the upgrade raised; a hoverboard or headstart
// bought is in stock beside those the save held, the celebrations paid and the runs
// used.
TEST_F(VisitsSession, WhatTheVisitsBoughtIsInTheSaveOfTheNextLaunch) {
    using CharacterId = Characters::CharacterId;
    using BoardId = Info::Boards::BoardId;
    Load("fresh");
    const int32_t boardsAtStart = InventorySave::GetAmount(UpgradeType::hoverboard);
    const int32_t headstartsAtStart = InventorySave::GetAmount(UpgradeType::headstart2000);
    int64_t bought = 0;
    for (const uint32_t seed : {3u, 4u, 7u}) {
        const std::string name = "seed" + std::to_string(seed);
        engine::JsonValue report;
        std::string console;
        ASSERT_EQ(Play(name, seed, 7, report, console), 0) << console;
        // The stock the runs moved: boards ridden and headstarts taken, those the
        // celebrations paid.
        int64_t boards = boardsAtStart, headstarts = headstartsAtStart;
        for (const engine::JsonValue& run : List(report, "runs")) {
            boards -= Int(run, "hoverboards");
            headstarts -= Int(run, "headstarts");
            for (const engine::JsonValue& prize : List(run, "prizes")) {
                if (Text(prize, "upgradeType") == "hoverboard") boards += Int(prize, "amount");
                if (Text(prize, "upgradeType") == "headstart2000") headstarts += Int(prize, "amount");
            }
        }
        Load(name);
        for (const engine::JsonValue& purchase : List(*report.Find("session"), "purchases")) {
            const std::string currency = Text(purchase, "currency"), item = Text(purchase, "item");
            if (currency == "money") continue;
            ++bought;
            EXPECT_TRUE(currency == "coins" || currency == "keys") << item;
            EXPECT_GT(Int(purchase, "price"), 0) << item;
            CharacterId character{};
            BoardId board{};
            UpgradeType upgrade{};
            if (boost::describe::enum_from_string(item.c_str(), character)) {
                EXPECT_TRUE(CharacterManager::IsCharacterOwned(character)) << item;
            } else if (boost::describe::enum_from_string(item.c_str(), board)) {
                EXPECT_TRUE(Data::Managers::BoardManager::IsBoardOwned(board)) << item;
            } else if (item == "hoverboard") {
                ++boards;
            } else if (item == "headstart2000") {
                ++headstarts;
            } else if (boost::describe::enum_from_string(item.c_str(), upgrade)) {
                EXPECT_TRUE(InventorySave::GetAmount(upgrade) > 0 || InventorySave::GetTier(upgrade) > 0) << item;
            } else {
                ADD_FAILURE() << "seed " << seed << ": an item of no known kind: " << item;
            }
        }
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::hoverboard), boards) << "seed " << seed;
        EXPECT_EQ(InventorySave::GetAmount(UpgradeType::headstart2000), headstarts) << "seed " << seed;
    }
    EXPECT_GT(bought, 0) << "the seeds buy with coins or keys";
}

} // namespace
