// Whole sessions of the built headless game, on a fresh data folder and on the one
// it left: no frame waits on a flush to the device, the start-up's included (the
// preferences, the event log, the save and the store's marks are written off the
// frame thread), and what was written is what the next launch reads.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "engine/resources/Json.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

int64_t Member(const engine::JsonValue& report, const char* part, const char* name) {
    const engine::JsonValue* section = report.Find(part);
    const engine::JsonValue* member = section ? section->Find(name) : nullptr;
    return member ? member->GetInt64().value_or(-1) : -1;
}

class FrameFlushSession : public ::testing::Test {
protected:
    void TearDown() override { runnertest::UnloadSave(); }
    const TempFolder temp{"runner-frame-flush"};
    const std::filesystem::path folder = temp.path();
};

TEST_F(FrameFlushSession, NoFrameOfAFreshOrAPlayedFolderSessionFlushesOnTheFrameThread) {
    struct Case {
        const char* what;
        const char* seed;
    };
    const Case cases[] = {
        {"a fresh folder: first start-up, the tutorial, a visit that buys a pack", "3"},
        {"the folder it left: start-up over a save, runs and visits", "4"},
    };
    const std::filesystem::path data = folder / "data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path report = folder / (std::string("report-") + c.seed + ".json");
        const std::filesystem::path out = folder / (std::string("out-") + c.seed + ".txt");
        const pid_t pid = runnertest::SpawnRunner({"--quiet", "--data", data.string(), "--runs", "3", "--seed", c.seed,
                                                   "--skill", "2", "--report", report.string()},
                                                  out);
        ASSERT_EQ(runnertest::ExitStatus(pid), 0) << runnertest::ReadText(out);
        const std::optional<engine::JsonValue> parsed = engine::Json::Parse(runnertest::ReadReport(report));
        ASSERT_TRUE(parsed) << report;
        EXPECT_EQ(Member(*parsed, "session", "frameThreadFlushes"), 0);
        EXPECT_EQ(Member(*parsed, "session", "framesThatFlushed"), 0);
        // The preferences written in the background are complete at the exit, none left half-made.
        EXPECT_TRUE(engine::Json::Parse(runnertest::ReadText(data / "prefs.json"))) << "prefs.json";
        EXPECT_FALSE(std::filesystem::exists(data / "prefs.json.tmp"));
    }
}

} // namespace
