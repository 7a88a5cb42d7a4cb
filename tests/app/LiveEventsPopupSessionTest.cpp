// Sessions of the built headless game with the event tester's special event on:
// the front screen queues the event's popup the first time it shows after the
// tutorial, once for that event id, and never again in later launches; the
// anniversary board offer pays its board for a video on the simulated networks.
#include "RunnerProcess.h"
#include "engine/resources/Json.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    // The screens and popups of a launch: those before its run, and all of them.
    struct Flow {
        std::vector<std::string> beforeRuns;
        std::vector<std::string> all;
    };
    static void Append(const engine::JsonValue* names, std::vector<std::string>& to) {
        if (const engine::JsonValue::Array* array = names ? names->GetArray() : nullptr)
            for (const engine::JsonValue& entry : *array)
                to.push_back(entry.GetString() ? *entry.GetString() : std::string("?"));
    }
    // One launch on the shared data folder.
    std::optional<Flow> Launch(const std::string& name, const std::string& eventType) const {
        const std::string reportFile = (m_folder / (name + ".json")).string();
        const pid_t pid = runnertest::SpawnRunner({"--quiet", "--data", (m_folder / "data").string(), "--runs", "1",
                                                   "--seed", "3", "--report", reportFile, "--event-tester", eventType},
                                                  m_folder / (name + ".out"));
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadText(reportFile));
        if (!report) return std::nullopt;
        Flow flow;
        Append(report->Find("session")->Find("screenFlowBeforeRuns"), flow.beforeRuns);
        flow.all = flow.beforeRuns;
        if (const engine::JsonValue* runs = report->Find("runs"); runs && runs->GetArray())
            for (const engine::JsonValue& run : *runs->GetArray())
                Append(run.Find("screenFlow"), flow.all);
        return flow;
    }
    static int Count(const std::vector<std::string>& flow, const char* name) {
        return static_cast<int>(std::count(flow.begin(), flow.end(), name));
    }

    std::filesystem::path m_folder;
};

TEST_F(LiveEventsPopupSession, TheFrontScreenQueuesTheEventPopupOncePerEventId) {
    struct Launch {
        const char* name;
        int beforeRuns; // the popups before the launch's run
        int all;        // in the whole launch
    };
    // The first launch's front screen comes before the tutorial's run: no popup then;
    // the player's way home after the run brings it. Later launches show it no more.
    const Launch launches[] = {{"first", 0, 1}, {"second", 0, 0}, {"third", 0, 0}};
    for (const Launch& l : launches) {
        const std::optional<Flow> flow = LiveEventsPopupSession::Launch(l.name, "supermysterybox");
        ASSERT_TRUE(flow) << l.name;
        EXPECT_EQ(Count(flow->beforeRuns, "EventsPopup"), l.beforeRuns) << l.name;
        EXPECT_EQ(Count(flow->all, "EventsPopup"), l.all) << l.name;
        EXPECT_EQ(Count(flow->all, "CharacterNameEventPopup"), 0) << l.name;
        EXPECT_GE(Count(flow->beforeRuns, "FrontScreen"), 1) << l.name;
    }
}

} // namespace

namespace {

// A launch whose remote settings give the video pools a simulated Vungle network
// and switch the anniversary board's video location on: before its run the player
// opens the anniversary board offer once a video is ready and watches it.
TEST(LiveEventsAnniversarySession, TheAnniversaryVideoUnlocksAndSelectsTheBoard) {
    std::string pattern = (std::filesystem::temp_directory_path() / "runner-anniversary-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    const std::string data = (folder / "data").string();
    std::filesystem::create_directories(data);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all);
    settingscache::Write(data + "/" + Info::OnlineSettings::CACHE_FILE_NAME,
                         {{"ad_location_birthday_board_video_enabled", "true"},
                          {"vungle_video_cache_ids", "vungle_default:vu_pool1;vu_pool2"},
                          {"pool1_videos_list", "vungle_default:1_100"},
                          {"pool2_videos_list", "vungle_default:1_100"}},
                         BuildConfiguration::Get().settingsFileSecret);
    std::ofstream(folder / "networks") << "android.VungleAppId=0123456789abcdef01234567;\n";
    const pid_t pid = runnertest::SpawnRunner({"--data", data, "--runs", "1", "--seed", "3", "--anniversary-video",
                                               "--ad-networks", (folder / "networks").string()},
                                              folder / "runner.out");
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = runnertest::ReadText(folder / "runner.out");
    EXPECT_NE(out.find("runner: anniversary board: video watched, unlocked, selected"), std::string::npos) << out;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
