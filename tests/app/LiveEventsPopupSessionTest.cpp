// Sessions of the built headless game with the event tester's special event on:
// the front screen queues the event's popup the first time it shows after the
// tutorial, once for that event id, and never again in later launches.
#include "RunnerProcess.h"
#include "engine/resources/Json.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

class LiveEventsPopupSession : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "runner-eventpopup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    // One launch on the shared data folder: the screens and popups before its run.
    std::optional<std::vector<std::string>> Launch(const std::string& name, const std::string& eventType) const {
        const std::string reportFile = (m_folder / (name + ".json")).string();
        const pid_t pid = runnertest::SpawnRunner({"--quiet", "--data", (m_folder / "data").string(), "--runs", "1",
                                                   "--seed", "3", "--report", reportFile, "--event-tester",
                                                   eventType},
                                                  m_folder / (name + ".out"));
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadText(reportFile));
        if (!report) return std::nullopt;
        const engine::JsonValue* flow = report->Find("session")->Find("screenFlowBeforeRuns");
        std::vector<std::string> names;
        if (const engine::JsonValue::Array* array = flow ? flow->GetArray() : nullptr)
            for (const engine::JsonValue& entry : *array)
                names.push_back(entry.GetString() ? *entry.GetString() : std::string("?"));
        return names;
    }
    static int Count(const std::vector<std::string>& flow, const char* name) {
        return static_cast<int>(std::count(flow.begin(), flow.end(), name));
    }

    std::filesystem::path m_folder;
};

TEST_F(LiveEventsPopupSession, TheFrontScreenQueuesTheEventPopupOncePerEventId) {
    struct Launch {
        const char* name;
        int eventsPopups;
    };
    // The first launch's front screen comes before the tutorial's run: no popup yet.
    const Launch launches[] = {{"first", 0}, {"second", 1}, {"third", 0}};
    for (const Launch& l : launches) {
        const std::optional<std::vector<std::string>> flow = LiveEventsPopupSession::Launch(l.name, "supermysterybox");
        ASSERT_TRUE(flow) << l.name;
        EXPECT_EQ(Count(*flow, "EventsPopup"), l.eventsPopups) << l.name;
        EXPECT_EQ(Count(*flow, "CharacterNameEventPopup"), 0) << l.name;
        EXPECT_GE(Count(*flow, "FrontScreen"), 1) << l.name;
    }
}

} // namespace
