// The headless game's tester options: the event tester's event is the one the
// special-event scheduler runs, and every game over grants the celebration
// tester's reward, which the celebration then pays; both show in the report. A tester
// reaches the hidden diagnostic popup by taps from the settings popup, and the store's
// popups by their buttons, a promo code typed into its popup among them.
#include "LoopbackBackend.h"
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "engine/resources/Json.h"
#include "startup/records/Globals.h"
#include "support/FileTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 3;

struct Session {
    std::string liveEvent = "?";
    int testerPrizes = 0; // paid 250 coins from the tester's origin
    int otherTesterPrizes = 0;
};

class DeveloperOptionsSession : public ::testing::Test {
protected:
    std::optional<Session> Play(const std::string& name, std::vector<std::string> extra, int runs = kRuns) const {
        const std::string reportFile = (m_folder / (name + ".json")).string();
        std::vector<std::string> args{
            "--quiet",  "--data",  (m_folder / name).string(), "--runs", std::to_string(runs), "--seed", "3",
            "--report", reportFile};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = runnertest::SpawnRunner(args, m_folder / (name + ".out"));
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        std::optional<engine::JsonValue> report = engine::Json::Parse(runnertest::ReadReport(reportFile));
        if (!report) return std::nullopt;
        Session session;
        const engine::JsonValue* event = report->Find("session")->Find("liveEvent");
        session.liveEvent = event && event->GetString() ? *event->GetString() : "none";
        for (const engine::JsonValue& run : *report->Find("runs")->GetArray())
            for (const engine::JsonValue& prize : *run.Find("prizes")->GetArray()) {
                const engine::JsonValue* origin = prize.Find("origin");
                if (!origin || !origin->GetString() || *origin->GetString() != "UnlockItem") continue;
                if (prize.Find("amount")->GetInt64().value_or(0) == 250)
                    ++session.testerPrizes;
                else
                    ++session.otherTesterPrizes;
            }
        return session;
    }

    const TempFolder m_temp{"runner-testers"};
    const std::filesystem::path m_folder = m_temp.path();
};

TEST_F(DeveloperOptionsSession, TheTestersEventRunsAndEveryGameOverGrantsTheComposedReward) {
    const std::optional<Session> plain = Play("plain", {});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->liveEvent, "none") << "no event in the offline settings";
    EXPECT_EQ(plain->testerPrizes, 0);

    const std::optional<Session> tested =
        Play("tested", {"--event-tester", "supermysterybox", "--celebration-tester", "UnlockItem:coins:250"});
    ASSERT_TRUE(tested);
    EXPECT_EQ(tested->liveEvent, "SuperMysteryBox");
    // The game-over screen grants as it shows, before the controller looks for rewards
    // to celebrate: each game over celebrates its own grant.
    EXPECT_EQ(tested->testerPrizes, kRuns);
    EXPECT_EQ(tested->otherTesterPrizes, 0);
}

TEST_F(DeveloperOptionsSession, TheSettingsVersionOpensTheDiagnosticPopupWhoseValuesTheTesterCopies) {
    // The first launch plays the tutorial; the second starts on the front screen.
    ASSERT_TRUE(Play("diagnostics", {}));
    const std::string plain = runnertest::ReadText(m_folder / "diagnostics.out");
    EXPECT_EQ(plain.find("diagnostic popup"), std::string::npos) << plain;
    ASSERT_TRUE(Play("diagnostics", {"--diagnostic-popup"}));
    const std::string out = runnertest::ReadText(m_folder / "diagnostics.out");
    // A build for players needs three taps on the invisible control, a debug build one.
    const std::string taps = RUNNER_DEBUG_BUILD ? "1 tap" : "3 taps";
    const std::string line =
        "runner: diagnostic popup: opened by " + taps + " on the settings popup's version, its four tabs shown, ";
    const size_t at = out.find(line);
    ASSERT_NE(at, std::string::npos) << out;
    const size_t count = at + line.size();
    const size_t digits = out.find_first_not_of("0123456789", count);
    ASSERT_GT(digits, count) << out;
    EXPECT_EQ(out.compare(digits, 14, " lines copied\n"), 0) << out;
    // The copy holds a line for each value of its four tabs: about seventy.
    EXPECT_GT(std::stoi(out.substr(count, digits - count)), 60);
}

// The quick store opens by the top bar's coin box, the first-purchase bonus popup by the
// front screen's button of a player who has bought nothing, and the promo-code popup by
// the settings popup's row further down its list, where the tester types a code and
// confirms it. Offline the code finds no service; a live service that answers it with a
// restoration has the restored-items popup list what came back, and hears the payout.
TEST_F(DeveloperOptionsSession, TheStorePopupsOpenByTheirButtonsAndATypedCodeIsRedeemed) {
    const std::string opened = "runner: store popups: StorePopup by the coin box, FirstPurchaseBonusPopup by the "
                               "front screen's bonus button, PromoCodePopup by the settings popup's row; ";
    // The first launch plays the tutorial alone, so nothing is bought before the look.
    ASSERT_TRUE(Play("offline", {}, 1));
    const std::string plain = runnertest::ReadText(m_folder / "offline.out");
    EXPECT_EQ(plain.find("store popups"), std::string::npos) << plain;
    ASSERT_TRUE(Play("offline", {"--store-popups"}, 1));
    const std::string offline = runnertest::ReadText(m_folder / "offline.out");
    EXPECT_NE(offline.find(opened + "the code TESTER-RESTORE refused: \"Something went wrong. Please try again\"\n"),
              std::string::npos)
        << offline;

    LoopbackBackend backend;
    const std::filesystem::path roots = m_folder / "roots.pem";
    std::ofstream(roots) << backend.RootPem();
    backend.ServeCodes(
        R"({"appVersion": "1.0", "codeId": "tester-1", "restoration": true, "keys": "5", "coins": "500"})");
    ASSERT_TRUE(Play("live", {}, 1));
    ASSERT_TRUE(Play("live", {"--store-popups", "--backend", backend.Url(), "--backend-roots", roots.string()}, 1));
    const std::string live = runnertest::ReadText(m_folder / "live.out");
    EXPECT_NE(
        live.find(opened + "the code TESTER-RESTORE restored, in PromoCodeRestoredPopup: \"5 Keys\", \"500 Coins\"\n"),
        std::string::npos)
        << live;
    EXPECT_EQ(backend.CodesAsked(), std::vector<std::string>{"tester-restore"}) << "sent in lower case";
    EXPECT_EQ(backend.PayoutsConfirmed(), 1);
}

TEST_F(DeveloperOptionsSession, UnreadableTesterSettingsAreRefused) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--event-tester", "Sideways"},
          std::vector<std::string>{"--celebration-tester", "UnlockItem:coins"},
          std::vector<std::string>{"--celebration-tester", "UnlockItem:money:5"},
          std::vector<std::string>{"--celebration-tester", "UnlockItem:coins:-5"}}) {
        SCOPED_TRACE(extra[1]);
        std::vector<std::string> args{"--quiet", "--data", (m_folder / "refused").string(), "--frames", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = runnertest::SpawnRunner(args, m_folder / "refused.out", m_folder / "refused.err");
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
    }
}

} // namespace
