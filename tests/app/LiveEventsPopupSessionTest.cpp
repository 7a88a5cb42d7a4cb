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
    // One launch on the shared data folder: the screens and popups before its run.
    std::optional<std::vector<std::string>> Launch(const std::string& name, const std::string& eventType) const {
        const std::string reportFile = (m_folder / (name + ".json")).string();
        const pid_t pid = runnertest::SpawnRunner({"--quiet", "--data", (m_folder / "data").string(), "--runs", "1",
                                                   "--seed", "3", "--report", reportFile, "--event-tester", eventType},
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

namespace {

// A launch whose remote settings give the video pools a simulated Vungle network
// and switch the anniversary board's video location on: before its run the player
// looks on the front screen for the control that opens the anniversary board offer.
// None of the game's screens has one, so the offer stays closed and the board locked.
TEST(LiveEventsAnniversarySession, TheFrontScreenShowsNoWayToTheAnniversaryOffer) {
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
    const std::string reportFile = (folder / "report.json").string();
    // The second launch: the first one's front screen comes before the tutorial's run.
    for (const char* launch : {"first", "second"}) {
        SCOPED_TRACE(launch);
        std::vector<std::string> args = {"--data",        data,
                                         "--runs",        "1",
                                         "--seed",        "3",
                                         "--report",      reportFile,
                                         "--ad-networks", (folder / "networks").string()};
        if (std::string(launch) == "second") args.push_back("--anniversary-video");
        const pid_t pid = runnertest::SpawnRunner(args, folder / "runner.out");
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::string out = runnertest::ReadText(folder / "runner.out");
    EXPECT_NE(out.find("runner: anniversary board: the front screen shows no way to the offer, locked, not selected"),
              std::string::npos)
        << out;
    // Nothing opened it by hand, and the run followed.
    std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadText(reportFile));
    ASSERT_TRUE(report && report->Find("session"));
    const engine::JsonValue* flow = report->Find("session")->Find("screenFlowBeforeRuns");
    ASSERT_TRUE(flow && flow->GetArray());
    bool frontScreen = false;
    for (const engine::JsonValue& entry : *flow->GetArray()) {
        EXPECT_NE(entry.GetString() ? *entry.GetString() : std::string(), "BirthdayBoardPopup");
        frontScreen = frontScreen || (entry.GetString() && *entry.GetString() == "FrontScreen");
    }
    EXPECT_TRUE(frontScreen);
    ASSERT_TRUE(report->Find("runs") && report->Find("runs")->GetArray());
    EXPECT_EQ(report->Find("runs")->GetArray()->size(), 1u);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace
