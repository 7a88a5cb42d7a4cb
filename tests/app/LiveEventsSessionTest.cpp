// Sessions of the built headless game on a weekend with a character-name event in
// the remote settings and a weekly hunt period on: the run lays letters and hunt
// tokens, the save keeps what was collected, and the next launch goes on from it.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "SavedGame.h"
#include "engine/resources/Json.h"
#include "events/records/CharacterNameEventData.h"
#include "events/records/WeeklyHuntProgressData.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/save/SaveManager.h"
#include "storage/save/services/EventsSave.h"
#include "support/FileTestSupport.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Saturday 2 January 2027, noon UTC: inside the weekend below and in the first
// week of the shipped hunt (28 December to 3 January, 20 tokens to collect).
constexpr const char* kWeekendNoon = "2027-01-02T12:00:00Z";
constexpr int32_t kFirstWeeksGoal = 20;
// The weekend's id; the list of its value 0 starts with the player's own runner.
constexpr int64_t kEventId = 1799020800;
constexpr int32_t kRuns = 3;

// What one session collected, from its report.
struct Collected {
    int64_t letters = 0;
    int64_t tokens = 0;
    int64_t wordPrizes = 0; // the celebration's prizes for a completed word
};

// The event and hunt progress as the next launch reads it.
struct Progress {
    int64_t eventId = 0;
    int32_t character = -1;
    int32_t letterIndex = -2;
    int32_t completedCharacters = 0;
    int32_t firstWeekTokens = -1;
};

class LiveEventsSession : public ::testing::Test {
protected:
    void SetUp() override { m_data = (m_folder / "data").string(); }
    void TearDown() override { runnertest::UnloadSave(); }

    // The remote settings a launch finds cached in the data folder, as the last
    // download left them (the headless game has no settings service to ask).
    void CacheSettings(const std::vector<std::pair<std::string, std::string>>& entries) const {
        std::filesystem::create_directories(m_data);
        std::filesystem::permissions(m_data, std::filesystem::perms::owner_all);
        settingscache::Write(m_data + "/" + Info::OnlineSettings::CACHE_FILE_NAME, entries,
                             BuildConfiguration::Get().settingsFileSecret);
    }

    // One session of runs on the weekend: the exit status and what its report counted.
    int Play(uint32_t seed, const std::string& name, Collected& collected) const {
        const std::string reportFile = (m_folder / (name + ".json")).string();
        const pid_t pid = runnertest::SpawnRunner({"--quiet", "--data", m_data, "--date", kWeekendNoon, "--runs",
                                                   std::to_string(kRuns), "--seed", std::to_string(seed), "--skill",
                                                   "8", "--report", reportFile},
                                                  m_folder / (name + ".out"));
        const int status = runnertest::ExitStatus(pid);
        if (status < 0) return -1;
        if (status != 0) return status;
        engine::JsonError error;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile), &error);
        EXPECT_TRUE(report) << error.ToString();
        if (!report) return -1;
        for (const engine::JsonValue& run : *report->Find("runs")->GetArray()) {
            const engine::JsonValue* pickups = run.Find("pickups");
            auto count = [pickups](const char* type) {
                const engine::JsonValue* member = pickups ? pickups->Find(type) : nullptr;
                return member ? member->GetInt64().value_or(0) : 0;
            };
            collected.letters += count("LetterHuntCharacter");
            collected.tokens += count("TokenHunt");
            if (const engine::JsonValue::Array* prizes = run.Find("prizes") ? run.Find("prizes")->GetArray() : nullptr)
                for (const engine::JsonValue& prize : *prizes) {
                    const engine::JsonValue* origin = prize.Find("origin");
                    if (origin && origin->GetString() && *origin->GetString() == "CharacterEventSuperMysteryBox")
                        ++collected.wordPrizes;
                }
        }
        return 0;
    }

    Progress Read() const {
        runnertest::LoadSave(m_data);
        Progress progress;
        if (const std::shared_ptr<CharacterNameEventData>& event = EventsSave::characterNameEventData()) {
            progress.eventId = event->eventID;
            progress.character = static_cast<int32_t>(event->currentCharacter);
            progress.letterIndex = event->collectedLetterIndex;
            progress.completedCharacters = event->completedCharacters;
        }
        if (const std::shared_ptr<WeeklyHuntProgressData>& hunt = EventsSave::weeklyHuntProgressData())
            if (!hunt->tokenProgress.empty()) progress.firstWeekTokens = hunt->tokenProgress[0];
        SaveManager::WaitForWrites();
        return progress;
    }

    const TempFolder m_temp{"runner-events"};
    const std::filesystem::path m_folder = m_temp.path();
    std::string m_data;
};

TEST_F(LiveEventsSession, LettersAndTokensAreLaidCountedSavedAndCarriedToTheNextLaunch) {
    CacheSettings({{"event_id", std::to_string(kEventId)},
                   {"event_type", "CharacterName"},
                   {"event_start", "1798848000"}, // 2 January 2027
                   {"event_end", "1799020800"},   // 4 January 2027
                   {"event_value", "0;0"}});

    Collected first;
    ASSERT_EQ(Play(11, "first", first), 0);
    EXPECT_GT(first.letters, 0) << "the event's letters are on the track";
    EXPECT_GT(first.tokens, 0) << "the hunt's tokens are on the track";
    const Progress afterFirst = Read();
    EXPECT_EQ(afterFirst.eventId, kEventId);
    // Only the next letter of the word counts, so no more than were collected.
    EXPECT_LT(afterFirst.letterIndex, first.letters);
    if (afterFirst.completedCharacters == 0) {
        EXPECT_GE(afterFirst.letterIndex, 0);
        EXPECT_EQ(first.wordPrizes, 0);
    } else {
        // The word was completed and paid once; the game over after it showed the
        // event's popup, which moved on to the list's next character.
        EXPECT_EQ(afterFirst.completedCharacters, 1);
        EXPECT_EQ(first.wordPrizes, 1);
    }
    EXPECT_EQ(afterFirst.firstWeekTokens, std::min<int64_t>(first.tokens, kFirstWeeksGoal));

    Collected second;
    ASSERT_EQ(Play(12, "second", second), 0);
    const Progress afterSecond = Read();
    EXPECT_EQ(afterSecond.eventId, kEventId) << "the same weekend keeps its record";
    // The week's count goes on, up to its goal (no tokens are laid past it).
    EXPECT_EQ(afterSecond.firstWeekTokens, std::min<int64_t>(first.tokens + second.tokens, kFirstWeeksGoal));
    if (afterSecond.completedCharacters == afterFirst.completedCharacters) {
        EXPECT_EQ(afterSecond.character, afterFirst.character);
        EXPECT_GE(afterSecond.letterIndex, afterFirst.letterIndex) << "the word goes on from where it stood";
        // The first letter the second session collects showed the word's next one.
        if (second.letters > 0) {
            EXPECT_GT(afterSecond.letterIndex, afterFirst.letterIndex);
        }
        EXPECT_EQ(second.wordPrizes, 0);
    } else {
        // The word was completed in this session and paid once; the game over after it
        // moved on to the list's next character.
        EXPECT_EQ(afterSecond.completedCharacters, afterFirst.completedCharacters + 1);
        EXPECT_NE(afterSecond.character, afterFirst.character);
        EXPECT_EQ(second.wordPrizes, 1);
    }
}

// Without an event in the settings and outside the hunt's weeks the track lays
// neither: the event pickups stay off.
TEST_F(LiveEventsSession, NoEventNoHuntNoEventPickups) {
    const std::string reportFile = (m_folder / "plain.json").string();
    const pid_t pid = runnertest::SpawnRunner(
        {"--quiet", "--data", m_data, "--runs", "2", "--seed", "11", "--skill", "8", "--report", reportFile},
        m_folder / "plain.out");
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string report = runnertest::ReadReport(reportFile);
    EXPECT_EQ(report.find("LetterHuntCharacter"), std::string::npos);
    EXPECT_EQ(report.find("TokenHunt"), std::string::npos);
    EXPECT_NE(report.find("\"pickups\""), std::string::npos);
}

} // namespace
