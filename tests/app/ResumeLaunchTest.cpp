// A later launch of the built headless game over the same data folder starts where
// the last one ended: its balance, its purchases, its missions, its video prize place
// and its session count, read back through the save and the next session's report.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "engine/resources/Json.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sizes the progress array, bounds the loop that fills it, and is the slot count the report must
// match before the two are compared.
constexpr int32_t kSlots = 3;

// What the save holds between launches.
struct Saved {
    int32_t coins = 0;
    int32_t keys = 0;
    int32_t sessions = 0;
    int32_t consumablePurchases = 0;
    bool characterOwned = false;
    int32_t missionSet = 0;
    std::array<int32_t, kSlots> progress{};
};

// Launches run as separate processes over one data folder. Between them the test loads that
// folder's save into its own process, so a value passes from launch to launch only through files.
class ResumeLaunch : public ::testing::Test {
protected:
    void SetUp() override { m_data = (m_folder / "data").string(); }
    void TearDown() override { runnertest::UnloadSave(); }
    // One launch over the data folder: its exit status, or -1.
    int Launch(std::vector<std::string> args, const std::string& name) const {
        // These go in front of the caller's arguments, and SpawnRunner then puts the program's
        // path before them all.
        args.insert(args.begin(), {"--quiet", "--data", m_data});
        const pid_t pid = runnertest::SpawnRunner(std::move(args), m_folder / (name + ".out"));
        // Blocks until the process has ended, so a Read that follows sees the files as that launch
        // left them. A failed spawn arrives as pid -1 and comes out as -1.
        return runnertest::ExitStatus(pid);
    }
    // A session of runs; its report parsed (none when it failed).
    std::optional<engine::JsonValue> Session(int32_t runs, uint32_t seed, const std::string& name) const {
        const std::string report = (m_folder / (name + ".json")).string();
        if (Launch({"--runs", std::to_string(runs), "--seed", std::to_string(seed), "--skill", "2", "--report", report},
                   name) != 0)
            return std::nullopt;
        // Text that does not parse also gives an empty optional, so the caller's one ASSERT_TRUE
        // covers both a failed launch and a bad report.
        return engine::Json::Parse(runnertest::ReadReport(report));
    }
    // The facades read process-wide state, so the values are copied out. The save stays loaded
    // until the next Read resets it or TearDown unloads it.
    Saved Read() const {
        runnertest::LoadSave(m_data);
        Saved saved;
        saved.coins = InventorySave::coins();
        saved.keys = InventorySave::keys();
        saved.sessions = OnboardingSave::currentSessionCount();
        saved.consumablePurchases = UserSave::inAppConsumablePurchaseCount();
        const auto& owned = InventorySave::unlockedCharacters();
        saved.characterOwned =
            std::find(owned.begin(), owned.end(), Characters::CharacterId::harbinCharacter01) != owned.end();
        saved.missionSet = PlayerSave::currentMissionSet();
        for (int32_t slot = 0; slot < kSlots; ++slot)
            saved.progress[static_cast<size_t>(slot)] = PlayerSave::GetCurrentMissionProgress(slot);
        // Loading can itself queue a write. Without this wait, that write could land over what the
        // next launch saves in the same folder.
        SaveManager::WaitForWrites();
        return saved;
    }

    const TempFolder m_temp{"runner-resume"};
    // Initialised from m_temp, so it has to be declared after it.
    const fs::path m_folder = m_temp.path();
    std::string m_data;
};

// A missing member or one that is no integer gives -1, so an absent figure shows up as a failed
// expectation and not as a null dereference.
int64_t Int(const engine::JsonValue& value, std::string_view name) {
    const engine::JsonValue* member = value.Find(name);
    return member ? member->GetInt64().value_or(-1) : -1;
}

std::string Text(const engine::JsonValue& value, std::string_view name) {
    const engine::JsonValue* member = value.Find(name);
    return member && member->GetString() ? *member->GetString() : std::string("?");
}

TEST_F(ResumeLaunch, EachLaunchStartsWhereTheLastEnded) {
    ASSERT_EQ(Launch({"--frames", "300", "--buy", "com.tessal.orvanecharacter.harbincharacter01"}, "character"), 0);
    ASSERT_EQ(Launch({"--frames", "300", "--buy", "com.tessal.orvanes.coinstier1"}, "coins"), 0);
    const Saved bought = Read();
    EXPECT_TRUE(bought.characterOwned);
    // Two purchases were made but the count is 1: the character is owned for good and does not
    // count as a consumable, while the coin pack does.
    EXPECT_EQ(bought.consumablePurchases, 1);
    EXPECT_GE(bought.coins, 7500);
    // Every launch counts as a session, including these short ones that only buy, so the session
    // below is number 3 and the last one number 4.
    EXPECT_EQ(bought.sessions, 2);

    const std::optional<engine::JsonValue> first = Session(3, 41, "first");
    ASSERT_TRUE(first);
    const engine::JsonValue& one = *first->Find("session");
    EXPECT_EQ(Int(one, "coinBalanceAtStart"), bought.coins) << "the balance the purchases left";
    const Saved afterFirst = Read();
    EXPECT_EQ(afterFirst.sessions, 3);
    EXPECT_EQ(Int(one, "sessionNumber"), 3);
    EXPECT_EQ(afterFirst.coins, Int(one, "coinBalance"));
    EXPECT_EQ(afterFirst.keys, Int(one, "keyBalance"));
    EXPECT_TRUE(afterFirst.characterOwned);
    // The visits between the runs may have bought a pack of their own.
    int32_t packsBought = 0;
    // Each purchase adds 0 or 1: with two completed money purchases and one paid in coins,
    // packsBought is 2 and the save must count 3, the pack bought above included.
    if (const engine::JsonValue* purchases = one.Find("purchases"); purchases && purchases->GetArray())
        for (const engine::JsonValue& purchase : *purchases->GetArray())
            packsBought += Text(purchase, "currency") == "money" && Text(purchase, "outcome") == "completed";
    EXPECT_EQ(afterFirst.consumablePurchases, 1 + packsBought);
    // The missions as the session left them, slot by slot.
    const engine::JsonValue& missions = *one.Find("missions");
    // The save's set number is one below the report's: set 0 in the save is set 1 in the report.
    EXPECT_EQ(afterFirst.missionSet + 1, Int(missions, "set"));
    const engine::JsonValue::Array* slots = missions.Find("slots")->GetArray();
    // Stops the test before the loop indexes a list that is absent or of another length.
    ASSERT_TRUE(slots && slots->size() == static_cast<size_t>(kSlots));
    for (size_t slot = 0; slot < kSlots; ++slot)
        EXPECT_EQ(afterFirst.progress[slot], Int((*slots)[slot], "progress")) << "slot " << slot;

    const std::optional<engine::JsonValue> second = Session(1, 42, "second");
    ASSERT_TRUE(second);
    const engine::JsonValue& two = *second->Find("session");
    EXPECT_EQ(Int(two, "sessionNumber"), 4);
    EXPECT_EQ(Int(two, "coinBalanceAtStart"), Int(one, "coinBalance"));
    EXPECT_EQ(Text(two, "videoPrizeAtStart"), Text(one, "videoPrize"));
    // The report's figure runs on across launches: this session plays one run, so it ends exactly
    // one above the first session's.
    EXPECT_EQ(Int(two, "completedRuns"), Int(one, "completedRuns") + 1);
    const Saved afterSecond = Read();
    EXPECT_TRUE(afterSecond.characterOwned);
    // A single run leaves no visit between runs in which a pack could be bought, so the count must
    // not move.
    EXPECT_EQ(afterSecond.consumablePurchases, afterFirst.consumablePurchases)
        << "no purchase repeated by a later launch";
}

} // namespace
