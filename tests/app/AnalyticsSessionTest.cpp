// Sessions of the built headless game whose analytics go to a loopback HTTPS
// backend: a device sampled in by its online settings uploads its session, run and
// economy events; killed while an upload is unanswered, it keeps the chunk, and the
// next launch delivers every event of it once.
#include "RunnerProcess.h"
#include "SavedAnalytics.h"
#include "analytics/pipeline/GZip.h"
#include "app/backend/HeadlessAnalytics.h"
#include "engine/resources/Json.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "support/FileTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/OnlineSettingsCache.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Base64 of 30 bytes: the test deployment's signing key, handed over in the environment.
constexpr const char* kKey = "bG9vcGJhY2stb25seS1hbmFseXRpY3Mta2V5LTMw";
constexpr const char* kKeyVariable = "RUNNER_ANALYTICS_KEY";

// One event of an upload: its name and id.
struct Sent {
    std::string name;
    std::string id;
};

// One upload as the server saw it, and whether it was answered.
struct Upload {
    int launch = 0;
    bool answered = false;
    bool signedRequest = false;
    std::vector<Sent> events;
};

// The events of an upload's body (the server may have unpacked it already).
std::vector<Sent> EventsOf(const std::string& body) {
    std::vector<Sent> events;
    std::string text = body;
    if (body.size() >= 2 && static_cast<uint8_t>(body[0]) == 0x1f && static_cast<uint8_t>(body[1]) == 0x8b) {
        try {
            const auto bytes = VARNOK::Components::Compression::GZip::DecompressBytes(
                std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
            text.assign(bytes.begin(), bytes.end());
        } catch (const std::exception&) {
            return events;
        }
    }
    const std::optional<engine::JsonValue> chunk = engine::Json::Parse(text);
    if (!chunk || !chunk->GetArray()) return events;
    for (const engine::JsonValue& item : *chunk->GetArray()) {
        const engine::JsonValue* name = item.Find("name");
        const engine::JsonValue* event = item.Find("event");
        const engine::JsonValue* id = event ? event->Find("id") : nullptr;
        events.push_back({name && name->GetString() ? *name->GetString() : std::string(),
                          id && id->GetString() ? *id->GetString() : std::string()});
    }
    return events;
}

class AnalyticsSession : public ::testing::Test {
protected:
    void SetUp() override {
        m_data = m_folder / "data";
        fs::create_directories(m_data);
        fs::permissions(m_data, fs::perms::owner_all);
        settingscache::Write((m_data / Info::OnlineSettings::CACHE_FILE_NAME).string(),
                             {{"varnok_analytics_enabled", "true"}, {"varnok_analytics_sampling_threshold", "0.1"}},
                             BuildConfiguration::Get().settingsFileSecret);
        // A device the settings' threshold takes into the sample.
        SavedAnalytics::WriteSamplingKey(m_data.string(), 0.05f);
        std::ofstream(m_folder / "roots.pem") << m_authority.RootPem();
        m_server.server().Post("/orvaneskar/analytics", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_shared);
            const size_t index = m_uploads.size();
            m_uploads.push_back({m_launch, false, req.has_header("Authorization"), EventsOf(req.body)});
            if (m_holdAt && index == *m_holdAt) {
                // The answer that never comes: the test kills the game meanwhile.
                m_held = true;
                m_changed.notify_all();
                m_changed.wait_for(lock, std::chrono::seconds(120), [this] { return m_released; });
                return;
            }
            m_uploads[index].answered = true;
            res.status = 200;
        });
        m_server.Start();
        ::setenv(kKeyVariable, kKey, 1);
    }
    void TearDown() override {
        ::unsetenv(kKeyVariable);
        Release();
        m_server.Stop();
    }

    std::vector<std::string> Args(int runs) const {
        return {"--quiet",
                "--data",
                m_data.string(),
                "--runs",
                std::to_string(runs),
                "--seed",
                "5",
                "--skill",
                "1",
                "--analytics",
                m_server.Url("", "localhost"),
                "--analytics-roots",
                (m_folder / "roots.pem").string()};
    }
    // A whole session: its exit status.
    int Launch(int runs, std::vector<std::string> extra = {}) {
        {
            std::lock_guard lock(m_shared);
            ++m_launch;
        }
        std::vector<std::string> args = Args(runs);
        args.insert(args.end(), extra.begin(), extra.end());
        const pid_t pid = runnertest::SpawnRunner(args, m_folder / "runner.out");
        const int status = runnertest::ExitStatus(pid);
        if (status < 0) return -1;
        m_printed += runnertest::ReadText(m_folder / "runner.out");
        return status;
    }
    // A session killed while its upload of that number (from 0, over every launch) waits for its answer.
    bool LaunchKilledAtUpload(int runs, size_t upload) {
        {
            std::lock_guard lock(m_shared);
            ++m_launch;
            m_holdAt = upload;
        }
        const pid_t pid = runnertest::SpawnRunner(Args(runs), m_folder / "runner.out");
        if (pid < 0) return false;
        bool held = false;
        {
            std::unique_lock lock(m_shared);
            held = m_changed.wait_for(lock, std::chrono::seconds(240), [this] { return m_held; });
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        m_printed += runnertest::ReadText(m_folder / "runner.out");
        Release();
        return held && WIFSIGNALED(status);
    }
    void Release() {
        {
            std::lock_guard lock(m_shared);
            m_released = true;
            m_holdAt.reset();
        }
        m_changed.notify_all();
    }
    std::vector<Upload> Uploads() {
        std::lock_guard lock(m_shared);
        return m_uploads;
    }
    // How often the server took each event id in answered uploads.
    std::map<std::string, int> Delivered() {
        std::map<std::string, int> counts;
        for (const Upload& upload : Uploads())
            if (upload.answered)
                for (const Sent& event : upload.events)
                    ++counts[event.id];
        return counts;
    }
    // Each upload as launch, answer and event names, for a failure's message.
    std::string Describe() {
        std::string text;
        for (const Upload& upload : Uploads()) {
            text += "launch " + std::to_string(upload.launch) + (upload.answered ? " answered:" : " unanswered:");
            for (const Sent& event : upload.events)
                text += " " + event.name;
            text += "\n";
        }
        return text;
    }
    std::set<std::string> DeliveredNames() {
        std::set<std::string> names;
        for (const Upload& upload : Uploads())
            if (upload.answered)
                for (const Sent& event : upload.events)
                    names.insert(event.name);
        return names;
    }

    const TempFolder m_temp{"runner-analytics"};
    const fs::path m_folder = m_temp.path();
    fs::path m_data;
    testcerts::Authority m_authority;
    HttpTestServer m_server{m_authority};
    std::mutex m_shared; // what the server's thread shares with the test
    std::condition_variable m_changed;
    std::vector<Upload> m_uploads;
    int m_launch = 0;
    std::optional<size_t> m_holdAt;
    bool m_held = false;
    bool m_released = false;
    std::string m_printed;
};

TEST_F(AnalyticsSession, ASampledDeviceUploadsItsSessionRunAndEconomyEventsSigned) {
    ASSERT_EQ(Launch(2, {"--buy", "com.tessal.orvanes.coinstier1"}), 0) << m_printed;
    const std::vector<Upload> uploads = Uploads();
    ASSERT_FALSE(uploads.empty()) << m_printed;
    for (const Upload& upload : uploads) {
        EXPECT_TRUE(upload.signedRequest);
        EXPECT_TRUE(upload.answered);
    }
    const std::set<std::string> names = DeliveredNames();
    SCOPED_TRACE(::testing::PrintToString(names));
    for (const char* name : {"session_started", "game_started", "run_summary", "real_currency_purchase", "item_added"})
        EXPECT_TRUE(names.count(name)) << name;
    for (const auto& [id, count] : Delivered()) {
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(count, 1) << id;
    }
    // The key is configuration: never printed.
    EXPECT_EQ(m_printed.find(kKey), std::string::npos);
}

TEST_F(AnalyticsSession, KilledDuringAnUploadTheNextLaunchDeliversEachPendingEventOnce) {
    // The first upload (the start) is answered; the one after the first run is not, and the game is killed.
    ASSERT_TRUE(LaunchKilledAtUpload(3, 1)) << m_printed;
    std::vector<Upload> uploads = Uploads();
    ASSERT_EQ(uploads.size(), 2u);
    const std::vector<Sent> pending = uploads[1].events;
    ASSERT_FALSE(pending.empty());
    EXPECT_EQ(Delivered().size(), uploads[0].events.size()) << "nothing of the killed upload counts as delivered";
    const std::string userId = SavedAnalytics::UserId(m_data.string());
    EXPECT_FALSE(userId.empty()) << "the analytics user was saved before the kill";

    ASSERT_EQ(Launch(1), 0) << m_printed;
    SCOPED_TRACE(Describe());
    const std::map<std::string, int> delivered = Delivered();
    for (const Sent& event : pending) {
        const auto found = delivered.find(event.id);
        EXPECT_TRUE(found != delivered.end()) << event.name << " " << event.id << " was lost";
    }
    for (const auto& [id, count] : delivered)
        EXPECT_EQ(count, 1) << id << " was delivered more than once";
    bool secondLaunchUploaded = false;
    for (const Upload& upload : Uploads())
        secondLaunchUploaded = secondLaunchUploaded || (upload.launch == 2 && upload.answered);
    EXPECT_TRUE(secondLaunchUploaded);
}

// Without a key in the environment nothing is sent and the events stay on the device.
TEST_F(AnalyticsSession, WithoutASigningKeyNothingIsUploaded) {
    ::unsetenv(kKeyVariable);
    ASSERT_EQ(Launch(1), 0) << m_printed;
    EXPECT_TRUE(Uploads().empty());
}

// Where signed player data may be sent from the command line: an https base and nothing else.
TEST(AnalyticsAddress, OnlyAPlainHttpsBaseIsTaken) {
    struct Case {
        const char* address;
        bool taken;
    };
    const Case cases[] = {
        {"https://127.0.0.1:8443", true},
        {"https://analytics.example.com/base", true},
        {"http://analytics.example.com", false},
        {"analytics.example.com", false},
        {"https://", false},
        {"https://analytics.example.com/?to=elsewhere", false},
        {"https://analytics.example.com/#part", false},
        {"https://user@analytics.example.com", false},
        {"https://analytics.example.com/a b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadlessAnalytics::AddressProblem(c.address).empty(), c.taken) << c.address;
}

} // namespace
