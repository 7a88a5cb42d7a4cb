// The census of the running game: sessions of the built program that reach what a
// player reaches (a first launch and its tutorial, played folders, runs with the
// power-ups, boards, revives and game overs, the menus by taps, purchases, videos, the
// live events and hunt weeks, and the live services on loopback), each counting what
// it created and wired (--census), read together by scripts/check_census.py against
// the component classes the sources define and the entries scripts/census/ explains.
#include "LoopbackBackend.h"
#include "RunnerProcess.h"
#include "cloudsave/sync/CloudSaveTestService.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "support/FileTestSupport.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runnertest::ReadText;

constexpr const char* kSalt = "census-backend-salt";
constexpr const char* kSaltVariable = "RUNNER_SETTINGS_CHECK_SALT";
constexpr uint64_t kSocialId = 100000000000001;

// The service's UTC time form, `hours` from now.
std::string UtcFromNow(int hours) {
    const std::time_t at = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) + hours * 3600;
    std::tm parts{};
    gmtime_r(&at, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

// A settings document the service signs with its salt: the check line, then the body.
std::string SignedDocument(const std::string& body) {
    BuildConfiguration values = BuildConfiguration::Get();
    values.settingsCheckSalt = kSalt;
    BuildConfiguration::Replace(values);
    const std::string line = Info::OnlineSettings::ComputeChecksum(body);
    BuildConfiguration::Restore();
    return line + "\r\n" + body;
}

// One launch: its census file's name and its arguments (the data folder is the chain's).
struct Launch {
    std::string name;
    std::vector<std::string> args;
};
// Launches on one data folder, one after the other; chains run side by side.
struct Chain {
    std::string folder;
    std::vector<Launch> launches;
};

class Census : public ::testing::Test {
protected:
    void SetUp() override {
        roots = folder / "roots.pem";
        std::ofstream(roots) << backend.RootPem();
        cloudRoots = folder / "cloud-roots.pem";
        std::ofstream(cloudRoots) << authority.RootPem();
        cloud.SetToken("access-census-5e1");
        ::setenv(kSaltVariable, kSalt, 1);
        backend.ServeSettings(SignedDocument("[event_hide_timer] false\n"));
        std::lock_guard lock(backend.tournament.mutex);
        backend.tournament.socialTokens[kSocialId] = "simulated-access";
        TournamentServiceFake::TournamentState& us = backend.tournament.AddTournament("US", "us-census");
        us.sequenceId = 1;
        us.start = UtcFromNow(-48);
        us.end = UtcFromNow(96);
        us.next = UtcFromNow(97);
    }
    void TearDown() override { ::unsetenv(kSaltVariable); }

    // Every chain, side by side: the launches whose exit status was not 0, with their errors.
    std::string Play(const std::vector<Chain>& chains) {
        std::vector<std::string> failures(chains.size());
        std::vector<std::thread> threads;
        for (size_t i = 0; i < chains.size(); ++i)
            threads.emplace_back([&, i] { failures[i] = PlayChain(chains[i]); });
        for (std::thread& thread : threads)
            thread.join();
        std::string all;
        for (const std::string& failure : failures)
            all += failure;
        return all;
    }

    std::string PlayChain(const Chain& chain) {
        std::string failures;
        const fs::path data = folder / chain.folder;
        for (const Launch& launch : chain.launches) {
            std::vector<std::string> args = {"--quiet", "--data", data.string(), "--census", File(launch.name)};
            if (std::find(launch.args.begin(), launch.args.end(), "--language") == launch.args.end())
                args.insert(args.end(), {"--language", "en-US"});
            args.insert(args.end(), launch.args.begin(), launch.args.end());
            const fs::path out = folder / (launch.name + ".out");
            const int status = runnertest::ExitStatus(runnertest::SpawnRunner(args, out, out));
            if (status != 0)
                failures += launch.name + " exited " + std::to_string(status) + ":\n" + ReadText(out) + "\n";
        }
        return failures;
    }

    std::string File(const std::string& name) const { return (folder / (name + ".census")).string(); }

    // The check's output and its exit status.
    std::pair<std::string, int> Check() const {
        std::string command = "python3 '" RUNNER_SOURCE_DIR "/scripts/check_census.py'";
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".census") command += " '" + entry.path().string() + "'";
        std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
        if (!pipe) return {"cannot run the check", -1};
        std::string text;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            text.append(buffer, n);
        const int status = ::pclose(pipe);
        return {text, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

    std::vector<std::string> Backend() const { return {"--backend", backend.Url(), "--backend-roots", roots.string()}; }
    std::vector<std::string> CloudSave() const {
        return {"--cloud-save",  cloud.CloudUrl(),     "--cloud-save-account",
                cloud.AuthUrl(), "--cloud-save-roots", cloudRoots.string()};
    }

    // First, so that it goes last: the servers' threads are joined before the folder goes.
    const TempFolder temp{"runner-census"};
    const fs::path folder = temp.path();
    LoopbackBackend backend;
    testcerts::Authority authority;
    CloudSaveTestService cloud{authority};
    fs::path roots, cloudRoots;
};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Census, EveryComponentClassIsCreatedEveryListedReferenceSetOrEachIsExplained) {
    const std::vector<std::string> events = {"SpecialPowerBoard", "SuperMysteryBox", "ExpiredLimitedCharacter",
                                             "BiggerJackpot",     "MysteryPowerup",  "ExpiredLimitedBoard",
                                             "CharacterDay",      "CharacterName"};
    // The cloud copies of one player on two phones, an hour apart, meeting in a conflict.
    auto phone = [](int hour, std::vector<std::string> more) {
        char date[32];
        std::snprintf(date, sizeof date, "2023-11-15T%02d:00:00Z", hour);
        return Join({"--date", date, "--runs", "1", "--seed", std::to_string(hour)}, more);
    };
    std::vector<Chain> chains = {
        {"first",
         {{"first-launch", {"--runs", "3", "--seed", "1", "--visit-menus", "--pause-each-run"}},
          {"played", {"--runs", "3", "--seed", "2", "--visit-menus", "--revive-video", "--quick-video"}},
          {"welcome-back", {"--runs", "1", "--seed", "3", "--date", "2026-01-09"}}}},
        {"keys",
         {{"keys",
           {"--runs", "3", "--seed", "5", "--buy-keys", "--character", "frank", "--board", "normal",
            "--promotion-popup"}},
          {"buy-character", {"--buy", "com.tessal.orvanecharacter.harbincharacter01"}},
          {"limited-character", {"--runs", "1", "--seed", "6", "--character", "harbinCharacter01"}}}},
        {"hunt", {{"hunt-week", {"--runs", "3", "--seed", "3", "--date", "2027-01-02T12:00:00Z"}}}},
        {"videos", {{"videos", {"--runs", "3", "--seed", "4", "--revive-video", "--quick-video"}}}},
        {"pictures", {{"pictures", {"--runs", "3", "--seed", "7", "--capture", (folder / "pictures").string()}}}},
        {"offers",
         {{"offers", {"--runs", "2", "--seed", "8", "--bundle-version", "1.89.0", "--welcome-pack"}},
          {"anniversary", {"--runs", "1", "--seed", "9", "--anniversary-video"}},
          {"promotion", {"--runs", "1", "--seed", "10", "--date", "2027-06-10", "--promotion-popup"}}}},
        {"player", {{"seeded-player", {"--player", "7"}}}},
        {"script",
         {{"scripted",
           {"--script", "30:headstart,90:left,200:jetpack,400:pogostick,600:up,700:doubletap", "--headstarts", "1",
            "--hoverboards", "2"}}}},
        {"german",
         {{"german",
           {"--runs", "2", "--seed", "11", "--language", "de", "--celebration-tester", "UnlockItem:coins:250"}}}},
        {"benchmark", {{"benchmark", {"--benchmark", "Perf. Standard", "--seconds", "5"}}}},
        {"live", {{"live", Join({"--runs", "2", "--seed", "5", "--skill", "4"}, Backend())}}},
        {"phone-a",
         {{"cloud-a1", phone(1, CloudSave())},
          {"cloud-a2", phone(2, {"--buy", "com.tessal.orvanecharacter.harbincharacter01"})}}},
        {"memory",
         {{"memory", {"--benchmark", "Memory Standard"}}}}, // opens every popup marked for it, the guides among them
    };
    for (const std::string& event : events)
        chains.push_back(
            {"event-" + event, {{"event-" + event, {"--runs", "2", "--seed", "3", "--event-tester", event}}}});
    ASSERT_EQ(Play(chains), "");
    // The other phone commits on top, and the first meets the conflict.
    ASSERT_EQ(Play({{"phone-b", {{"cloud-b", phone(3, CloudSave())}}}}), "");
    ASSERT_EQ(Play({{"phone-a", {{"cloud-a3", phone(4, CloudSave())}}}}), "");

    // CENSUS_KEEP=DIR keeps the sessions' census files and outputs, for a developer to read.
    if (const char* keep = std::getenv("CENSUS_KEEP")) {
        fs::create_directories(keep);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".census" || entry.path().extension() == ".out")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
    const auto [text, status] = Check();
    EXPECT_EQ(status, 0) << text;
    std::printf("%s", text.c_str());
}

} // namespace
