// The census of the running game: sessions of the built program that reach what a
// player reaches (a first launch and its tutorial, played folders, runs with the
// power-ups, boards, revives and game overs, the menus by taps, purchases, videos, the
// live events and hunt weeks, and the live services on loopback), each counting what
// it created and wired (--census), read together by scripts/check_census.py against
// the component classes the sources define and the entries scripts/census/ explains.
#include "LoopbackBackend.h"
#include "RunnerProcess.h"
#include "SavedPlayer.h"
#include "cloudsave/sync/CloudSaveTestService.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "support/FileTestSupport.h"
#include "support/OnlineSettingsCache.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runnertest::ReadText;

constexpr const char* kSalt = "census-backend-salt";
constexpr const char* kSaltVariable = "RUNNER_SETTINGS_CHECK_SALT";
constexpr uint64_t kSocialId = 100000000000001;
constexpr const char* kCharacter = "com.tessal.orvanecharacter.harbincharacter01";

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
        // Analytics on, for a player outside its sample; the free-stuff screen's small video rewards offered.
        backend.ServeSettings(SignedDocument("[event_hide_timer] false\n[varnok_analytics_enabled] true\n"
                                             "[ad_location_scorebooster_free_videos_enabled] true\n"
                                             "[ad_location_headstart_free_videos_enabled] true\n"
                                             "[ad_location_hoverboard_free_videos_enabled] true\n"));
        // Every promo code a tester types restores coins (keys would spare a player short of them).
        backend.ServeCodes(R"({"appVersion": "1.0", "codeId": "census-1", "restoration": true, "coins": "500"})");
        otherCloud.SetToken("access-census-0c2");
        std::lock_guard lock(backend.tournament.mutex);
        backend.tournament.socialTokens[kSocialId] = "simulated-access";
        TournamentServiceFake::TournamentState& us = backend.tournament.AddTournament("US", "us-census");
        us.sequenceId = 1;
        us.start = UtcFromNow(-48);
        us.end = UtcFromNow(96);
        us.next = UtcFromNow(97);
    }
    void TearDown() override { ::unsetenv(kSaltVariable); }

    // The chains, side by side on half the machine's cores (the other tests of the suite
    // run beside this one, and a sanitizer's launches are slow and large): the launches whose exit
    // status was not 0, with their errors.
    std::string Play(const std::vector<Chain>& chains) {
        std::vector<std::string> failures(chains.size());
        std::atomic<size_t> next{0};
        const size_t workers = std::min(chains.size(), std::max<size_t>(2, std::thread::hardware_concurrency() / 2));
        std::vector<std::thread> threads;
        for (size_t w = 0; w < workers; ++w)
            threads.emplace_back([&] {
                for (size_t i = next++; i < chains.size(); i = next++)
                    failures[i] = PlayChain(chains[i]);
            });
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

    // An Android phone for the chain: its data folder's cached settings name every ad network in the video
    // waterfalls, each with its ids in the file --ad-networks reads, and every network but the last fills nothing,
    // so that the ad system walks the whole waterfall and the last one serves.
    std::vector<std::string> AdNetworksOnAndroid(const std::string& chain) const {
        const std::vector<std::pair<std::string, std::string>> networks = {
            {"supersonic", "su"}, {"adcolony", "ac"}, {"tapjoy", "tj"},       {"inmobi", "im"}, {"vungle", "vu"},
            {"chartboost", "cb"}, {"mobvista", "mv"}, {"superawesome", "sa"}, {"admob", "am"},  {"facebook", "fb"}};
        std::vector<std::pair<std::string, std::string>> settings = {{"ad_location_revival_videos_enabled", "true"}};
        std::string waterfall;
        const fs::path ids = folder / (chain + ".ids");
        std::vector<std::string> args = {"--android-api", "28", "--ad-networks", ids.string()};
        for (size_t i = 0; i < networks.size(); ++i) {
            const auto& [id, prefix] = networks[i];
            settings.emplace_back(id + "_video_cache_ids", id + "_default:" + prefix + "_pool1;" + prefix + "_pool2");
            waterfall += (i ? "," : "") + id + "_default:" + std::to_string(i + 1) + "_100";
            if (i + 1 < networks.size()) args.insert(args.end(), {"--ad-no-fill", id});
        }
        settings.emplace_back("pool1_videos_list", waterfall);
        settings.emplace_back("pool2_videos_list", waterfall);
        const fs::path data = folder / chain;
        fs::create_directories(data);
        fs::permissions(data, fs::perms::owner_all);
        settingscache::Write((data / Info::OnlineSettings::CACHE_FILE_NAME).string(), settings,
                             BuildConfiguration::Get().settingsFileSecret);
        std::ofstream(ids) << "android.AdColonyAppId=app0123456789abcdef01;"
                              "android.TapJoyAppId=01234567-89ab-cdef-0123-456789abcdef;"
                              "android.TapJoyAppKey="
                           << std::string(60, 'k')
                           << ";"
                              "android.ChartboostAppId=0123456789abcdef01234567;"
                              "android.ChartboostAppSignature=0123456789abcdef0123456789abcdef01234567;"
                              "android.InmobiAccountId=0123456789abcdef0123456789abcdef;"
                              "android.VungleAppId=0123456789abcdef01234567;"
                              "android.SupersonicAppId=1a2b3c4d;"
                              "android.MobVistaAppId=123456;"
                              "android.MobVistaAppSdkKey=0123456789abcdef0123456789abcdef;\n";
        return args;
    }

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
    std::vector<std::string> Settings() const {
        return {"--settings-service", backend.Url() + "/settings", "--settings-roots", roots.string()};
    }
    std::vector<std::string> CloudSave() const {
        return {"--cloud-save",  cloud.CloudUrl(),     "--cloud-save-account",
                cloud.AuthUrl(), "--cloud-save-roots", cloudRoots.string()};
    }
    // Another account's services, for phones whose cloud copy is their own.
    std::vector<std::string> OtherCloudSave() const {
        return {"--cloud-save",       otherCloud.CloudUrl(), "--cloud-save-account",
                otherCloud.AuthUrl(), "--cloud-save-roots",  cloudRoots.string()};
    }
    // Services named at a closed port: cloud save is available and gets no answer.
    static std::vector<std::string> UnreachableCloudSave() {
        return {"--cloud-save", "https://127.0.0.1:1/cloud/", "--cloud-save-account", "https://127.0.0.1:1/auth/"};
    }

    // First, so that it goes last: the servers' threads are joined before the folder goes.
    const TempFolder temp{"runner-census"};
    const fs::path folder = temp.path();
    LoopbackBackend backend;
    testcerts::Authority authority;
    CloudSaveTestService cloud{authority};
    CloudSaveTestService otherCloud{authority};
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
        const bool runs = std::find(more.begin(), more.end(), "--runs") != more.end();
        return Join({"--date", date, "--seed", std::to_string(hour)}, runs ? more : Join({"--runs", "1"}, more));
    };
    auto PrizeList = [](const std::string& origin) {
        return Launch{"prize-list-" + origin,
                      {"--runs", "1", "--seed", "3", "--celebration-tester", origin + ":coins:100", "--prize-lists"}};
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
        // The friends group looked at offline, and the social-login offer at the fifth game over.
        {"friends", {{"friends", {"--runs", "6", "--seed", "12", "--visit-friends"}}}},
        // Cloud save offered on the front screen to a player with runs behind them.
        {"introduction",
         {{"introduction-runs", {"--runs", "4", "--seed", "13"}},
          {"introduction", Join({"--runs", "2", "--seed", "14", "--cloud-save-later"}, UnreachableCloudSave())}}},
        // Phone C commits to the other account, then plays a poor run without the service,
        // whose game over grants it keys.
        {"phone-c",
         {{"cloud-c1", phone(5, OtherCloudSave())},
          {"cloud-c2", phone(6, {"--skill", "1", "--celebration-tester", "UnlockItem:keys:60"})}}},
        // A double tap with no hoverboard left offers one in the run's consumables popup.
        {"sell-board", {{"sell-board", {"--script", "60:doubletap", "--hoverboards", "0", "--seconds", "20"}}}},
        // A second purchase of an owned character is refused with the purchase error popup.
        {"owned-again",
         {{"buy-owned", {"--buy", "com.tessal.orvanecharacter.harbincharacter01"}},
          {"buy-owned-again", {"--buy", "com.tessal.orvanecharacter.harbincharacter01"}}}},
        // The free-stuff screen under the live settings, which offer its small video rewards.
        {"free-stuff", {{"free-stuff", Join({"--runs", "2", "--seed", "12", "--visit-menus"}, Settings())}}},
        // Each box kind's prize list, looked at in its celebration before the box opens.
        {"prize-lists",
         {PrizeList("MysteryBox"), PrizeList("SuperMysteryBox"), PrizeList("MysteryBoxMini"),
          PrizeList("TokenMysteryBox")}},
        // The tournament's introduction and country list, on a game updated since it was installed.
        {"tournament-popups",
         {{"older-version", {"--runs", "1", "--seed", "3", "--bundle-version", "1.80.0"}},
          {"tournament-popups", {"--runs", "1", "--seed", "4", "--tournament-popups"}}}},
        {"memory",
         {{"memory", {"--benchmark", "Memory Standard"}}}}, // opens every popup marked for it, the guides among them
    };
    for (const std::string& event : events)
        chains.push_back(
            {"event-" + event, {{"event-" + event, {"--runs", "2", "--seed", "3", "--event-tester", event}}}});
    // The ad system's start-up on an Android phone, its video waterfalls walked through every network.
    chains.push_back({"ad-networks",
                      {{"ad-networks",
                        Join({"--runs", "2", "--seed", "12", "--revive-video"}, AdNetworksOnAndroid("ad-networks"))}}});
    // A tester opens the hidden diagnostic popup from the settings popup on a played folder.
    chains.push_back({"diagnostics",
                      {{"diagnostics-first", {"--runs", "1", "--seed", "13"}},
                       {"diagnostic-popup", {"--runs", "1", "--seed", "14", "--diagnostic-popup"}}}});
    // A tester opens the store's popups by their buttons on a played folder and redeems a restoration code at
    // the live service.
    chains.push_back({"store-popups",
                      {{"store-popups-first", {"--runs", "1", "--seed", "13"}},
                       {"store-popups", Join({"--runs", "1", "--seed", "14", "--store-popups"}, Backend())}}});
    // A player ten runs in without a key meets the revive offer and buys keys in the not-enough-currency popup.
    SavedPlayer::WriteWithoutKeys((folder / "short-of-keys").string(), 10);
    chains.push_back({"short-of-keys", {{"short-of-keys", {"--runs", "1", "--seed", "16", "--buy-keys"}}}});
    // A player opens the language list by the settings popup's language row and closes it.
    chains.push_back({"lang", {{"lang-first", {"--runs", "1"}}, {"lang", {"--runs", "1", "--language-list"}}}});
    // A player looks at a teleporting theme by its button on the board screen (none: the teleboard itself), and one
    // who has it on rides it across the lanes.
    auto teleporting = [&](const std::string& name, Info::Boards::BoardId board, const char* id, const char* theme) {
        SavedPlayer::WriteWithTeleportThemes((folder / (name + "-screen")).string(), board, false);
        SavedPlayer::WriteWithTeleportThemes((folder / (name + "-ride")).string(), board, true);
        std::vector<std::string> screen = {"--runs", "1", "--seed", "3", "--board", id};
        if (*theme) screen.insert(screen.end(), {"--board-theme", theme});
        chains.push_back({name + "-screen", {{name + "-screen", screen}}});
        chains.push_back({name + "-ride",
                          {{name + "-ride-first", {"--runs", "1", "--seed", "4"}},
                           {name + "-ride",
                            {"--script", "60:doubletap,150:left,240:right,330:up,420:left", "--hoverboards", "1",
                             "--seconds", "12"}}}});
    };
    teleporting("hero-teleport", Info::Boards::BoardId::theoriginal, "theoriginal", "1");
    teleporting("colour-splash", Info::Boards::BoardId::mumbaiBoard02, "mumbaiBoard02", "2");
    teleporting("teleboard", Info::Boards::BoardId::teleboard, "teleboard", "");
    ASSERT_EQ(Play(chains), "");
    // The other phone commits on top, and the first meets the conflict.
    ASSERT_EQ(Play({{"phone-b", {{"cloud-b", phone(3, CloudSave())}}}}), "");
    ASSERT_EQ(Play({{"phone-a", {{"cloud-a3", phone(4, CloudSave())}}}}), "");
    // Phone D plays well and buys on top of C's commit: the cloud's copy holds more coins,
    // a purchase and the better runs, C's only more keys, so C is offered the cloud's,
    // and days later, with its service out of reach, reminded of cloud save.
    // Beside it, once the live player is done with the live service's cloud copy, another
    // live player, logged in to the social network, looks at the friends group.
    ASSERT_EQ(Play({{"phone-d", {{"cloud-d", phone(7, Join(OtherCloudSave(), {"--buy", kCharacter, "--skill", "9"}))}}},
                    {"live-friends",
                     {{"live-friends", Join({"--runs", "2", "--seed", "6", "--visit-friends"}, Backend())}}}}),
              "");
    ASSERT_EQ(Play({{"phone-c",
                     {{"cloud-c3", phone(8, OtherCloudSave())},
                      {"cloud-reminder", Join({"--date", "2023-11-18T09:00:00Z", "--runs", "2", "--seed", "9"},
                                              UnreachableCloudSave())}}}}),
              "");

    // The live services are done: their threads are joined before the folder is read.
    backend.Stop();
    cloud.Stop();
    otherCloud.Stop();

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
