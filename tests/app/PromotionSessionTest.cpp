// Sessions of the built headless game that look at the current promotion's offer
// popup before the first run, as a player does: by the front screen's promotion
// button, which the popup's close button leaves again. Where the promotion has no
// button (none of the shipped ones has), the session says so and opens nothing.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "engine/resources/Json.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using runnertest::Names;

class PromotionSession : public ::testing::Test {
protected:
    // One session of a run that looks at the promotion, after one that played the tutorial
    // (until it is done the front screen offers nothing); the exit status, the report and
    // the console.
    int Play(const std::string& name, std::vector<std::string> extra, engine::JsonValue& report, std::string& out) {
        if (const int status = Launch(name, name + "-tutorial", extra, report, out); status != 0) return status;
        extra.insert(extra.begin(), "--promotion-popup");
        return Launch(name, name, std::move(extra), report, out);
    }
    // One session of a run on the data folder `data`, reported under `name`.
    int Launch(const std::string& data, const std::string& name, std::vector<std::string> extra,
               engine::JsonValue& report, std::string& out) {
        const std::string folder = (m_folder / data).string();
        std::filesystem::create_directories(folder);
        const std::string reportFile = (m_folder / (name + ".json")).string();
        const std::string console = (m_folder / (name + ".txt")).string();
        std::vector<std::string> args = {"--data", folder, "--runs", "1", "--skill", "2", "--report", reportFile};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = runnertest::SpawnRunner(std::move(args), console);
        const int status = runnertest::ExitStatus(pid);
        if (status < 0) return -1;
        out = runnertest::ReadText(console);
        std::optional<engine::JsonValue> parsed = engine::Json::Parse(runnertest::ReadReport(reportFile));
        EXPECT_TRUE(parsed) << reportFile;
        if (parsed) report = std::move(*parsed);
        return status;
    }
    const TempFolder m_temp{"runner-promotion"};
    const std::filesystem::path m_folder = m_temp.path();
};

TEST_F(PromotionSession, TheCurrentPromotionsPopupIsReachedByItsFrontScreenButton) {
    // A copy of the game's resources whose duo promotion (7-21 June 2027) has a button.
    const std::filesystem::path resources = m_folder / "resources";
    std::filesystem::copy(RUNNER_RESOURCES_DIR, resources, std::filesystem::copy_options::recursive);
    const std::filesystem::path duo = resources / "Promotions" / "DuoPromotion_Monaco.json";
    std::optional<engine::JsonValue> asset = engine::Json::Parse(runnertest::ReadText(duo));
    ASSERT_TRUE(asset && asset->GetObject());
    asset->GetObject()->Set("_buttonPrefab", engine::JsonValue("Prefabs/Buttons/PromotionButton"));
    std::ofstream(duo, std::ios::trunc) << engine::Json::Write(*asset);

    struct Case {
        const char* name;
        const char* dayBefore; // of the tutorial's run; none (with day): the default dates
        const char* day;       // of the look
        bool withButton;       // on the copy whose duo promotion has a button
        const char* popup;     // reached; none: the session opens nothing
        const char* line;
    };
    const Case cases[] = {
        {"button", "2027-06-09", "2027-06-10", true, "DuoBundlePopup",
         "runner: promotion popup: DuoBundlePopup shown and closed"},
        // The shipped duo promotion has no button.
        {"june", "2027-06-09", "2027-06-10", false, nullptr,
         "runner: promotion popup: the front screen shows no button for DuoBundlePopup"},
        // The character-and-board promotion (3-17 May 2027) names a popup the screen
        // does not know: no button either.
        {"may", "2027-05-04", "2027-05-05", false, nullptr,
         "runner: promotion popup: the front screen shows no button for CharacterBoardPromotionPopup"},
        {"january", nullptr, nullptr, false, nullptr, "runner: promotion popup: none current"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::JsonValue report;
        std::string out;
        std::vector<std::string> before, args;
        if (c.withButton) before = args = {"--resources", resources.string()};
        if (c.day) {
            before.insert(before.end(), {"--date", c.dayBefore});
            args.insert(args.end(), {"--date", c.day});
        }
        // The tutorial's run first: the promotion button shows only after it.
        ASSERT_EQ(Launch(c.name, std::string(c.name) + "-tutorial", before, report, out), 0) << out;
        ASSERT_EQ(Play(c.name, args, report, out), 0) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        const engine::JsonValue* session = report.Find("session");
        ASSERT_TRUE(session);
        const engine::JsonValue* reached = session->Find("promotionPopupReached");
        ASSERT_TRUE(reached);
        const std::vector<std::string> flow = Names(session->Find("screenFlowBeforeRuns"));
        if (c.popup) {
            ASSERT_TRUE(reached->GetString());
            EXPECT_EQ(*reached->GetString(), c.popup);
            // Opened over the front screen, which comes back after it.
            auto at = std::find(flow.begin(), flow.end(), c.popup);
            ASSERT_NE(at, flow.end());
            ASSERT_NE(at, flow.begin());
            EXPECT_EQ(*(at - 1), "FrontScreen");
            ASSERT_NE(at + 1, flow.end());
            EXPECT_EQ(*(at + 1), "FrontScreen");
        } else {
            EXPECT_FALSE(reached->GetString());
            for (const char* popup : {"DuoBundlePopup", "CharacterBoardPromotionPopup"})
                EXPECT_EQ(std::find(flow.begin(), flow.end(), popup), flow.end()) << popup;
        }
        const engine::JsonValue::Array* runs = report.Find("runs") ? report.Find("runs")->GetArray() : nullptr;
        ASSERT_TRUE(runs);
        EXPECT_EQ(runs->size(), 1u) << "the run follows";
    }
}

// The welcome pack is offered to players who first installed 1.89.0 or later, from
// their second day of play: the player taps the front screen's button on day two and
// sees the pack's popup; a player who first installed an older version is offered none.
TEST_F(PromotionSession, TheWelcomePackIsReachedFromTheFrontScreenWhereItIsOffered) {
    struct Case {
        const char* name;                 // also the data folder of its two days
        std::vector<std::string> version; // the simulated phone's version option, if any
        bool reached;
        const char* line;
    };
    const Case cases[] = {
        {"new", {"--bundle-version", "1.89.0"}, true, "runner: welcome pack: WelcomePackPopup shown and closed"},
        {"old", {}, false, "runner: welcome pack: not offered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string data = c.name;
        engine::JsonValue report;
        std::string out;
        std::vector<std::string> first = {"--date", "2027-01-10"};
        first.insert(first.end(), c.version.begin(), c.version.end());
        ASSERT_EQ(Launch(data, data + "-day1", first, report, out), 0) << out;
        std::vector<std::string> second = {"--date", "2027-01-11", "--welcome-pack"};
        second.insert(second.end(), c.version.begin(), c.version.end());
        ASSERT_EQ(Launch(data, data + "-day2", second, report, out), 0) << out;
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        const engine::JsonValue* session = report.Find("session");
        ASSERT_TRUE(session);
        const engine::JsonValue* reached = session->Find("welcomePackReached");
        ASSERT_TRUE(reached && reached->GetBool());
        EXPECT_EQ(*reached->GetBool(), c.reached);
        const std::vector<std::string> flow = Names(session->Find("screenFlowBeforeRuns"));
        auto at = std::find(flow.begin(), flow.end(), "WelcomePackPopup");
        EXPECT_EQ(at != flow.end(), c.reached);
        if (c.reached && at != flow.end()) {
            ASSERT_NE(at + 1, flow.end());
            EXPECT_EQ(*(at + 1), "FrontScreen");
        }
        const engine::JsonValue::Array* runs = report.Find("runs") ? report.Find("runs")->GetArray() : nullptr;
        ASSERT_TRUE(runs);
        EXPECT_EQ(runs->size(), 1u) << "the run follows";
    }
}

} // namespace
