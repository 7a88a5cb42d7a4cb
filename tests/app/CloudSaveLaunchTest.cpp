// Two phones of one player, each the built headless game over its own data folder,
// and one cloud-save service (with its account service) on loopback HTTPS: phone A
// switches cloud save on and commits when it quits, then plays a run without the
// service; phone B takes that progress over, plays on and commits; A's next launch
// meets the conflict and keeps the side the popups recommend by tapping them (this
// phone's when none is), and the next launch of B meets what A committed.
#include "ReportSchema.h"
#include "RunnerProcess.h"
#include "cloudsave/sync/CloudSaveTestService.h"
#include "support/FileTestSupport.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runnertest::ReadText;

// The number after `prefix` on the line that starts with it; none when no line does.
std::optional<int> NumberAfter(const std::string& text, const std::string& prefix) {
    const size_t at = text.find(prefix);
    if (at == std::string::npos) return std::nullopt;
    int value = 0;
    if (std::sscanf(text.c_str() + at + prefix.size(), "%d", &value) != 1) return std::nullopt;
    return value;
}

class CloudSaveLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        roots = folder / "roots.pem";
        std::ofstream(roots) << authority.RootPem();
        service.SetToken("access-7f3a91c2e5");
    }
    int Run(std::vector<std::string> args) {
        const pid_t pid = runnertest::SpawnRunner(std::move(args), folder / "out.txt", folder / "err.txt");
        const int status = runnertest::ExitStatus(pid);
        if (status < 0) return -1;
        printed += Output() + Errors();
        return status;
    }
    // One run by the automated player on the phone, an hour after the last launch (the
    // service stamps its copies from November 2023, the phones live beside it).
    std::vector<std::string> Launch(const std::string& phone, int seed, bool withService,
                                    std::vector<std::string> more = {}) {
        ++launches;
        char date[32];
        std::snprintf(date, sizeof date, "2023-11-15T%02d:00:00Z", launches);
        std::vector<std::string> args = {"--quiet",
                                         "--data",
                                         (folder / phone).string(),
                                         "--date",
                                         date,
                                         "--language",
                                         "en-US",
                                         "--runs",
                                         "1",
                                         "--seed",
                                         std::to_string(seed),
                                         "--report",
                                         (folder / "report.json").string()};
        if (withService)
            args.insert(args.end(), {"--cloud-save", service.CloudUrl(), "--cloud-save-account", service.AuthUrl(),
                                     "--cloud-save-roots", roots.string()});
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // What the phone's cloud record holds when its session ended is what the service
    // holds: the commit at the exit sent the session's last save.
    void ExpectTheCloudHoldsTheLastSave(const std::string& phone) {
        const std::string name = "cloud" + service.tag;
        const auto items = service.Items();
        const auto stored = items.find(name);
        ASSERT_NE(stored, items.end()) << phone;
        ASSERT_TRUE(stored->second.data) << phone;
        const std::string& sent = *stored->second.data;
        const std::string file = ReadText(folder / phone / "Save" / name);
        if (sent.size() < 18 || sent.compare(0, 2, "\x1f\x8b") != 0) {
            EXPECT_TRUE(sent == file) << phone;
            return;
        }
        // Sent as gzip: its trailer holds the CRC-32 and length of what was compressed.
        auto trailer = [&](size_t from) {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i)
                value |= uint32_t(uint8_t(sent[sent.size() - from + i])) << (8 * i);
            return value;
        };
        const auto crc = uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(file.data()), uInt(file.size())));
        EXPECT_EQ(trailer(8), crc) << phone;
        EXPECT_EQ(trailer(4), uint32_t(file.size())) << phone;
    }
    std::string Output() const { return ReadText(folder / "out.txt"); }
    std::string Errors() const { return ReadText(folder / "err.txt"); }
    // The best final score of the launch's runs.
    int BestScore() const {
        rapidjson::Document report;
        if (report.Parse(runnertest::ReadReport(folder / "report.json").c_str()).HasParseError() ||
            !report.HasMember("runs"))
            return -1;
        int best = 0;
        for (const auto& run : report["runs"].GetArray())
            best = std::max(best, run["finalScore"].GetInt());
        return best;
    }

    // The screens and popups the launch showed before its first run.
    std::vector<std::string> Flow() const {
        rapidjson::Document report;
        std::vector<std::string> names;
        if (report.Parse(runnertest::ReadReport(folder / "report.json").c_str()).HasParseError() ||
            !report.HasMember("session"))
            return names;
        for (const auto& name : report["session"]["screenFlowBeforeRuns"].GetArray())
            names.emplace_back(name.IsString() ? name.GetString() : "?");
        return names;
    }
    // The flow holds `names` in this order, others between them, and the first of
    // them shows before the second ever does.
    static bool Reached(const std::vector<std::string>& flow, const std::vector<std::string>& names) {
        if (names.size() >= 2 &&
            std::find(flow.begin(), flow.end(), names[1]) < std::find(flow.begin(), flow.end(), names[0]))
            return false;
        auto at = flow.begin();
        for (const std::string& name : names) {
            at = std::find(at, flow.end(), name);
            if (at == flow.end()) return false;
            ++at;
        }
        return true;
    }
    static std::string Joined(const std::vector<std::string>& flow) {
        std::string text;
        for (const std::string& name : flow)
            text += name + " ";
        return text;
    }

    // First, so that it goes last: the server's threads are joined before the folder
    // (and the descriptors its removal opens) goes.
    const TempFolder temp{"runner-cloudsave"};
    const fs::path folder = temp.path();
    testcerts::Authority authority;
    CloudSaveTestService service{authority};
    fs::path roots;
    int launches = 0;
    std::string printed; // every launch's output and errors

    void PlayTheConflict(bool cloudBuys);
};

// Phone A commits, plays a run without the service, B plays on; whichever phone
// buys a character weighs better in the conflict on A's next launch. Phone B also
// spends coins A still holds: when A buys, A's copy is recommended and kept; when B
// buys, each copy lacks what the other holds, neither is recommended, and A keeps
// its own. `cloudBuys`: phone B buys (the cloud's side), else phone A offline.
void CloudSaveLaunch::PlayTheConflict(bool cloudBuys) {
    const std::vector<std::string> buy = {"--buy", "com.tessal.orvanecharacter.harbincharacter01"};
    // Phone A: a new player switches cloud save on from its popup, plays and quits.
    ASSERT_EQ(Run(Launch("phone-a", 5, true)), 0) << Errors();
    std::string out = Output();
    EXPECT_NE(out.find("runner: cloud save: Inactive after start-up, high score 0"), std::string::npos) << out;
    EXPECT_NE(out.find("runner: cloud save: switched on: Active"), std::string::npos) << out;
    // Through the top bar's settings and the list's cloud-save row, and back.
    std::vector<std::string> flow = Flow();
    EXPECT_TRUE(Reached(flow, {"SettingsPopup", "CloudSaveDisabledStatusPopup", "SettingsPopup", "FrontScreen"}))
        << Joined(flow);
    const int firstRun = BestScore();
    ASSERT_GT(firstRun, 0);
    // The record is the account's, named with its tag.
    ASSERT_EQ(service.Items().count("cloud" + service.tag), 1u) << "nothing committed";
    EXPECT_GE(service.Logins(), 1);
    ExpectTheCloudHoldsTheLastSave("phone-a");

    // Then a run without the service, played well: its progress stays on this phone, and
    // its coins stay ahead of the clumsy run below whatever the machine's load does to
    // either seeded run.
    std::vector<std::string> phoneAArgs = {"--skill", "9"};
    if (!cloudBuys) phoneAArgs.insert(phoneAArgs.end(), buy.begin(), buy.end());
    ASSERT_EQ(Run(Launch("phone-a", 1, false, phoneAArgs)), 0) << Errors();
    const int phoneA = std::max(firstRun, BestScore());
    const std::optional<int> coinsA = NumberAfter(Output(), ", balance ");

    // Phone B: a returning player; the cloud's progress replaces its fresh profile. Its
    // one run is a clumsy one, which earns fewer coins than phone A's run without the service.
    std::vector<std::string> phoneBArgs = {"--skill", "1"};
    if (cloudBuys) phoneBArgs.insert(phoneBArgs.end(), buy.begin(), buy.end());
    ASSERT_EQ(Run(Launch("phone-b", 17, true, phoneBArgs)), 0) << Errors();
    out = Output();
    EXPECT_NE(out.find("runner: cloud save: Active after start-up, high score " + std::to_string(firstRun) + "\n"),
              std::string::npos)
        << out;
    const int phoneB = std::max(firstRun, BestScore());
    const std::optional<int> coinsB = NumberAfter(out, ", balance ");
    ASSERT_TRUE(coinsA && coinsB) << out;
    EXPECT_LT(*coinsB, *coinsA) << "phone A holds coins phone B lacks";
    ExpectTheCloudHoldsTheLastSave("phone-b");

    // Phone A again: both sides moved on since A's commit.
    ASSERT_EQ(Run(Launch("phone-a", 3, true)), 0) << Errors();
    out = Output();
    EXPECT_NE(out.find("runner: cloud save: Conflict after start-up"), std::string::npos) << out;
    EXPECT_EQ(NumberAfter(out, "conflict: this phone's high score "), phoneA) << out;
    EXPECT_EQ(NumberAfter(out, ", the cloud's "), phoneB) << out;
    // The buying phone's side holds the bought character beside the first one. Either
    // phone's runs may bring it another (a seeded run plays otherwise where the machine's
    // load delays a session's start-up by frames), so the sides are not compared.
    const std::optional<int> mine =
        NumberAfter(out, "conflict: this phone's high score " + std::to_string(phoneA) + " and ");
    const std::optional<int> theirs = NumberAfter(out, ", the cloud's " + std::to_string(phoneB) + " and ");
    ASSERT_TRUE(mine && theirs) << out;
    EXPECT_GE(cloudBuys ? *theirs : *mine, 2) << out;
    // Never the copy that lacks coins or a purchase the other holds.
    const std::string recommended = cloudBuys ? "neither" : "this phone's";
    EXPECT_NE(out.find("recommended: " + recommended + " save"), std::string::npos) << out;
    // No better cloud copy is offered: the player opens the status popup from the
    // settings list and keeps this phone's copy through the comparison.
    flow = Flow();
    EXPECT_TRUE(Reached(
        flow, {"SettingsPopup", "CloudSaveStatusPopup", "CloudSaveComparisonPopup", "SettingsPopup", "FrontScreen"}))
        << Joined(flow);
    EXPECT_EQ(std::find(flow.begin(), flow.end(), "CloudSavePromotionPopup"), flow.end()) << Joined(flow);
    EXPECT_EQ(NumberAfter(out, "runner: cloud save: conflict resolved: this phone's save kept, high score "), phoneA)
        << out;
    const int resolved = std::max(phoneA, BestScore());
    ExpectTheCloudHoldsTheLastSave("phone-a");

    // Phone B's next launch meets what A committed when it quit. B's own start-up has
    // already changed its copy (it counts the session), so the update takes the cloud's
    // copy at once only when that is better in every respect; else B meets the conflict.
    // Where B bought, A's copy lacks B's purchase and B's lacks A's coins: neither is
    // recommended and B keeps its own; else the cloud's copy is, and the player keeps it.
    ASSERT_EQ(Run(Launch("phone-b", 9, true)), 0) << Errors();
    out = Output();
    if (cloudBuys) {
        EXPECT_NE(out.find("recommended: neither save"), std::string::npos) << out;
        EXPECT_NE(out.find("runner: cloud save: conflict resolved: this phone's save kept"), std::string::npos) << out;
        EXPECT_EQ(printed.find(service.Token()), std::string::npos);
        return;
    }
    const bool takenAtOnce = out.find("runner: cloud save: Active after start-up, high score " +
                                      std::to_string(resolved) + "\n") != std::string::npos;
    const bool keptFromTheConflict =
        out.find("recommended: the cloud's save") != std::string::npos &&
        NumberAfter(out, "runner: cloud save: conflict resolved: the cloud's save kept, high score ") == resolved;
    EXPECT_TRUE(takenAtOnce || keptFromTheConflict) << out;
    // The account's token goes to the services only, never to the console.
    EXPECT_EQ(printed.find(service.Token()), std::string::npos);
}

// The cloud copy weighs better but lacks coins this phone holds; this phone's lacks
// the cloud's purchase: neither is recommended, nor offered by the promotion popup.
TEST_F(CloudSaveLaunch, TwoPhonesMeetAConflictWhereEachCopyLacksWhatTheOtherHoldsAndNeitherIsRecommended) {
    PlayTheConflict(true);
}

// This phone's better copy is kept through the status popup and the comparison.
TEST_F(CloudSaveLaunch, TwoPhonesMeetAConflictAndKeepThisPhonesSideAsRecommended) {
    PlayTheConflict(false);
}

// Left off at start-up, cloud save is offered by the front screen's introduction on a
// later showing once four runs are done; the session closes it by the back key, which
// switches cloud save on for the player signed in to the account, and the progress
// reaches the service when the session quits.
TEST_F(CloudSaveLaunch, LeftOffAtStartUpCloudSaveIsOfferedByTheIntroductionWhoseCloseSwitchesItOn) {
    auto runs = [](std::vector<std::string> args, const char* count) {
        *(std::find(args.begin(), args.end(), "--runs") + 1) = count;
        return args;
    };
    ASSERT_EQ(Run(runs(Launch("phone", 5, false), "4")), 0) << Errors();
    ASSERT_EQ(Run(runs(Launch("phone", 6, true, {"--cloud-save-later"}), "2")), 0) << Errors();
    const std::string out = Output();
    EXPECT_NE(out.find("runner: cloud save: left off for now"), std::string::npos) << out;
    EXPECT_EQ(out.find("runner: cloud save: switched on"), std::string::npos) << "not from the settings list\n" << out;
    const std::vector<std::string> flow = Flow();
    EXPECT_EQ(std::find(flow.begin(), flow.end(), "SettingsPopup"), flow.end()) << Joined(flow);
    // The between-runs visit starts on the front screen's second showing, where it meets the offer.
    EXPECT_NE(out.find(": seen GameOverScreen, CloudSaveIntroductionPopup, FrontScreen"), std::string::npos) << out;
    EXPECT_EQ(service.Items().count("cloud" + service.tag), 1u) << "nothing committed";
    ExpectTheCloudHoldsTheLastSave("phone");
}

TEST_F(CloudSaveLaunch, TheServicesAreNamedTogetherOverHttps) {
    struct Case {
        std::vector<std::string> options;
    };
    const std::vector<Case> refused = {
        {{"--cloud-save", service.CloudUrl()}},
        {{"--cloud-save-account", service.AuthUrl()}},
        {{"--cloud-save", "http://localhost:1/cloud/", "--cloud-save-account", service.AuthUrl()}},
        {{"--cloud-save", service.CloudUrl(), "--cloud-save-account", "http://localhost:1/auth/"}},
        {{"--cloud-save-roots", roots.string()}},
    };
    for (const Case& c : refused) {
        std::vector<std::string> args = {"--quiet", "--data", (folder / "data").string(), "--frames", "1"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        EXPECT_EQ(Run(args), 2) << c.options.front() << "\n" << Errors();
        EXPECT_FALSE(fs::exists(folder / "data")) << c.options.front();
    }
    EXPECT_EQ(service.Logins(), 0);
}

} // namespace
