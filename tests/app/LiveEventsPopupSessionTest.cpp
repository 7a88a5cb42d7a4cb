// Sessions of the built headless game with the event tester's special event on:
// the front screen queues the event's popup the first time it shows after the
// tutorial, once for that event id, and never again in later launches; the
// anniversary board offer pays its board for a video on the simulated networks.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "engine/resources/Json.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "support/FileTestSupport.h"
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
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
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

    const TempFolder m_temp{"runner-eventpopup"};
    const std::filesystem::path m_folder = m_temp.path();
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

// Launches whose remote settings give the video pools a simulated Vungle network,
// switch the anniversary board's video location on and run the board's sale: before
// the run the player goes to the store and looks among its limited deals for the one
// that opens the anniversary board offer. With the store's deal (an event sale of a
// copy of the resources) the player opens the offer and watches its video, which
// unlocks and selects the board; the shipped resources have no such deal, so the
// offer stays closed and the board locked.
TEST(LiveEventsAnniversarySession, TheStoresDealOpensTheAnniversaryOfferWhoseVideoPaysTheBoard) {
    const TempFolder temp{"runner-anniversary"};
    const std::filesystem::path& folder = temp.path();
    const std::filesystem::path resources = folder / "resources";
    std::filesystem::copy(RUNNER_RESOURCES_DIR, resources, std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(resources / "EventSales");
    std::ofstream(resources / "EventSales" / "AnniversaryBoard.json")
        << R"({"type": "StoreEventContainerPayload", "useCharacter": false, "board": {"boardID": "birthdayBoard01"},)"
        << R"( "cellAppearancePayload": {"canBeWide": true, "buttonAction": "OpenPopup",)"
        << R"( "popupID": "BirthdayBoardPopup"}})";
    std::ofstream(folder / "networks") << "android.VungleAppId=0123456789abcdef01234567;\n";

    struct Case {
        const char* name;
        bool withDeal;
        const char* line;
        bool reached;
    };
    const Case cases[] = {
        {"deal", true, "runner: anniversary board: video watched, unlocked, selected", true},
        {"shipped", false, "runner: anniversary board: the store shows no way to the offer, locked, not selected",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = (folder / c.name).string();
        std::filesystem::create_directories(data);
        std::filesystem::permissions(data, std::filesystem::perms::owner_all);
        settingscache::Write(data + "/" + Info::OnlineSettings::CACHE_FILE_NAME,
                             {{"ad_location_birthday_board_video_enabled", "true"},
                              {"vungle_video_cache_ids", "vungle_default:vu_pool1;vu_pool2"},
                              {"pool1_videos_list", "vungle_default:1_100"},
                              {"pool2_videos_list", "vungle_default:1_100"},
                              {"hoverboard_starttime_birthdayBoard01", "1-1-2000"},
                              {"hoverboard_expiretime_birthdayBoard01", "1-1-2099"}},
                             BuildConfiguration::Get().settingsFileSecret);
        const std::string reportFile = (folder / (std::string(c.name) + ".json")).string();
        const std::filesystem::path console = folder / (std::string(c.name) + ".out");
        // The second launch: the first one's front screen comes before the tutorial's run.
        for (const bool look : {false, true}) {
            std::vector<std::string> args = {"--data",        data,
                                             "--runs",        "1",
                                             "--seed",        "3",
                                             "--report",      reportFile,
                                             "--ad-networks", (folder / "networks").string()};
            if (c.withDeal) args.insert(args.end(), {"--resources", resources.string()});
            if (look) args.push_back("--anniversary-video");
            const pid_t pid = runnertest::SpawnRunner(args, console);
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << runnertest::ReadText(console);
        }
        const std::string out = runnertest::ReadText(console);
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // Reached by taps: the store over the front screen, the offer over the store,
        // then the front screen again for the run.
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
        ASSERT_TRUE(report && report->Find("session"));
        const engine::JsonValue* listed = report->Find("session")->Find("screenFlowBeforeRuns");
        ASSERT_TRUE(listed && listed->GetArray());
        std::vector<std::string> flow;
        for (const engine::JsonValue& entry : *listed->GetArray())
            flow.push_back(entry.GetString() ? *entry.GetString() : std::string("?"));
        std::string seen;
        for (const std::string& name : flow)
            seen += name + " ";
        const auto store = std::find(flow.begin(), flow.end(), "StoreScreen");
        ASSERT_NE(store, flow.end()) << seen;
        const auto offer = std::find(store, flow.end(), "BirthdayBoardPopup");
        EXPECT_EQ(offer != flow.end(), c.reached) << seen;
        EXPECT_EQ(std::find(flow.begin(), store, "BirthdayBoardPopup"), store) << seen;
        EXPECT_NE(std::find(offer == flow.end() ? store : offer, flow.end(), "FrontScreen"), flow.end()) << seen;
        ASSERT_TRUE(report->Find("runs") && report->Find("runs")->GetArray());
        EXPECT_EQ(report->Find("runs")->GetArray()->size(), 1u) << "the run follows";
    }
}

} // namespace
