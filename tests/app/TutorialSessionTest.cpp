// A session of the built headless game from a fresh data folder: the onboarding
// popups, then the tutorial run played by the automated player from what it shows,
// then normal runs; a later launch over the folder plays no tutorial.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "engine/loop/Application.h"
#include "engine/resources/Json.h"
#include "engine/resources/PlayerPrefs.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/OnboardingSave.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using runnertest::Names;

int64_t Int(const engine::JsonValue& value, std::string_view name) {
    const engine::JsonValue* member = value.Find(name);
    return member ? member->GetInt64().value_or(-1) : -1;
}

// The English text of a key, as the shipped language file has it.
std::string English(std::string_view key) {
    const std::string text = runnertest::ReadText(std::filesystem::path(RUNNER_RESOURCES_DIR) /
                                                  "Tessal/LocalizationManager/text/en_locale.json");
    std::optional<engine::JsonValue> parsed = engine::Json::Parse(text);
    const engine::JsonValue* value = parsed ? parsed->Find(key) : nullptr;
    return value && value->GetString() ? *value->GetString() : std::string();
}

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class TutorialSession : public ::testing::Test {
protected:
    void TearDown() override { runnertest::UnloadSave(); }
    // One session on the data folder: the exit status, the report and the console.
    int Play(const std::string& data, std::vector<std::string> extra, engine::JsonValue& report, std::string& out) {
        const std::string name = std::to_string(++m_launches);
        const std::string reportFile = (m_folder / (name + ".json")).string();
        const std::string console = (m_folder / (name + ".txt")).string();
        std::vector<std::string> args = {"--data", data, "--report", reportFile};
        args.insert(args.end(), extra.begin(), extra.end());
        const int status = runnertest::ExitStatus(runnertest::SpawnRunner(std::move(args), console));
        out = runnertest::ReadText(console);
        std::optional<engine::JsonValue> parsed = engine::Json::Parse(runnertest::ReadReport(reportFile));
        EXPECT_TRUE(parsed) << reportFile;
        if (parsed) report = std::move(*parsed);
        return status;
    }
    // The tutorial flag as the next launch loads the folder's save.
    static bool TutorialDoneInTheSave(const std::string& data) {
        runnertest::LoadSave(data);
        const bool done = OnboardingSave::isTutorialCompleted();
        SaveManager::WaitForWrites();
        return done;
    }

    const TempFolder m_temp{"runner-tutorial"};
    const std::filesystem::path m_folder = m_temp.path();
    int m_launches = 0;
};

// The first run starts on the tutorial track: the player swipes the way each arrow
// points, a crash for an arrow it missed carries the runner back to the checkpoint,
// where the arrows show again, and the last volume ends the tutorial. The run goes
// on as a normal one; the session's other runs are normal from their start. A
// clumsy player misses arrows and is carried back; a skilled one rarely does.
TEST_F(TutorialSession, AFreshFolderPlaysTheTutorialRunFirstAndTheNextLaunchNone) {
    struct Case {
        const char* skill;
        bool missesSome; // at this seed
    };
    const Case cases[] = {{"1", true}, {"10", false}};
    const std::string freshMoves = English("TUTORIAL_FRESH_MOVES"), youRock = English("TUTORIAL_YOU_ROCK");
    ASSERT_FALSE(freshMoves.empty());
    ASSERT_FALSE(youRock.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("skill ") + c.skill);
        const std::string data = (m_folder / (std::string("data") + c.skill)).string();
        engine::JsonValue report;
        std::string out;
        ASSERT_EQ(Play(data, {"--runs", "3", "--seed", "3", "--skill", c.skill}, report, out), 0) << out;

        // The onboarding first, as the front screen's checks queue it.
        const engine::JsonValue* session = report.Find("session");
        ASSERT_TRUE(session);
        const std::vector<std::string> before = Names(session->Find("screenFlowBeforeRuns"));
        const auto gate = std::find(before.begin(), before.end(), "AgeRestrictionPopup");
        ASSERT_NE(gate, before.end());
        EXPECT_NE(std::find(gate, before.end(), "ConsentPopup"), before.end());

        const engine::JsonValue::Array* runs = report.Find("runs") ? report.Find("runs")->GetArray() : nullptr;
        ASSERT_TRUE(runs);
        ASSERT_EQ(runs->size(), 3u);
        const engine::JsonValue* tutorial = (*runs)[0].Find("tutorial");
        ASSERT_TRUE(tutorial) << "the first run is the tutorial's";
        EXPECT_EQ(tutorial->Find("completed")->GetBool(), std::optional<bool>(true));
        const std::vector<std::string> arrows = Names(tutorial->Find("arrows"));
        // Up over the barrier, left and right past the walls, at least once each.
        for (const char* swipe : {"up", "left", "right"})
            EXPECT_NE(std::find(arrows.begin(), arrows.end(), swipe), arrows.end()) << swipe;
        for (const std::string& arrow : arrows)
            EXPECT_TRUE(arrow == "up" || arrow == "left" || arrow == "right") << arrow;
        const int64_t answered = Int(*tutorial, "arrowsAnswered");
        const int64_t returns = Int(*tutorial, "checkpointReturns");
        // Every arrow missed ends in a crash, and every crash in a return to the checkpoint.
        EXPECT_EQ(returns, static_cast<int64_t>(arrows.size()) - answered);
        EXPECT_EQ(returns > 0, c.missesSome) << returns << " returns";
        EXPECT_EQ(Names(tutorial->Find("messages")), (std::vector<std::string>{freshMoves, youRock}));
        // Past the tutorial the run goes on until the runner dies.
        const std::string* death = (*runs)[0].Find("deathCause")->GetString();
        EXPECT_TRUE(death && !death->empty());
        for (size_t i = 1; i < runs->size(); ++i) {
            EXPECT_FALSE((*runs)[i].Find("tutorial")) << "run " << i;
            EXPECT_EQ(Names((*runs)[i].Find("screenFlow")).front(), "IngameUI") << "run " << i;
        }
        EXPECT_EQ(Occurrences(out, "runner: tutorial run\n"), 1u) << out;
        EXPECT_EQ(Occurrences(out, "runner: tutorial arrow "), arrows.size()) << out;
        EXPECT_EQ(Occurrences(out, "runner: tutorial: back to the checkpoint\n"), static_cast<size_t>(returns));
        EXPECT_NE(out.find("runner: tutorial message \"" + freshMoves + "\""), std::string::npos) << out;
        EXPECT_NE(out.find("runner: tutorial completed: "), std::string::npos) << out;
        EXPECT_TRUE(TutorialDoneInTheSave(data));

        // The next launch plays normal runs from its first.
        engine::JsonValue again;
        ASSERT_EQ(Play(data, {"--runs", "1", "--seed", "3", "--skill", c.skill}, again, out), 0) << out;
        EXPECT_EQ(out.find("runner: tutorial"), std::string::npos) << out;
        const engine::JsonValue::Array* next = again.Find("runs") ? again.Find("runs")->GetArray() : nullptr;
        ASSERT_TRUE(next && next->size() == 1u);
        EXPECT_FALSE((*next)[0].Find("tutorial"));
        EXPECT_GT((*next)[0].Find("distanceMeters")->GetDouble().value_or(0), 0.0);
    }
}

// Every screen and popup a session's report lists, before its runs and in them.
std::vector<std::string> AllSeen(const engine::JsonValue& report) {
    std::vector<std::string> seen = Names(report.Find("session")->Find("screenFlowBeforeRuns"));
    for (const engine::JsonValue& run : *report.Find("runs")->GetArray())
        for (const std::string& name : Names(run.Find("screenFlow")))
            seen.push_back(name);
    return seen;
}

// A new player has never been away: after the tutorial no welcome-back popup greets
// them. A launch days after the last one over the same folder does.
TEST_F(TutorialSession, ANewPlayerIsNotWelcomedBackAndAPlayerBackAfterDaysIs) {
    const std::string data = (m_folder / "data").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool welcomed;
    };
    const Case cases[] = {
        {"a new player", {"--runs", "2", "--seed", "3"}, false},
        {"the next launch nine days later", {"--runs", "1", "--seed", "3", "--date", "2026-01-10"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::JsonValue report;
        std::string out;
        ASSERT_EQ(Play(data, c.args, report, out), 0) << out;
        const std::vector<std::string> seen = AllSeen(report);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "WelcomeBackRewardPopup"), c.welcomed ? 1 : 0);
        EXPECT_EQ(out.find("runner: welcome-back popup:") != std::string::npos, c.welcomed) << out;
    }
}

// A script replays touches on the normal track: its run starts past the tutorial,
// and a session on the same folder afterwards plays none either.
TEST_F(TutorialSession, AScriptedRunStartsPastTheTutorial) {
    const std::string data = (m_folder / "data").string();
    const std::string console = (m_folder / "script.txt").string();
    ASSERT_EQ(runnertest::ExitStatus(
                  runnertest::SpawnRunner({"--data", data, "--script", "120:right,150:left,190:right"}, console)),
              0);
    const std::string out = runnertest::ReadText(console);
    EXPECT_EQ(out.find("runner: tutorial"), std::string::npos) << out;
    EXPECT_NE(out.find("death CriticalHit"), std::string::npos) << out;
    EXPECT_TRUE(TutorialDoneInTheSave(data));
}

} // namespace
