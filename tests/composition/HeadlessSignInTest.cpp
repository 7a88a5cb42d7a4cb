/*
 * Starts the whole game through the composition root and signs in over real HTTPS against a server
 * inside the test process. The fixture points the engine's storage at a temporary folder and gives
 * the server a handler that records request bodies and returns a fixed account. The test then
 * swaps in the loopback address, runs Auth's sign-in frame by frame, and compares both the
 * resulting Auth state and the recorded body.
 */
#include "composition/CompositionRoot.h"

#include "backend/auth/Auth.h"
#include "backend/hooks/AuthServiceSettings.h"
#include "backend/http/WebClient.h"
#include "engine/resources/Json.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "localization/Strings.h"
#include "support/FileTestSupport.h"
#include "support/HttpTestServer.h"
#include "support/ThreadTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

using Tessal::Common::Backend::Authentication::Auth;

class LoopbackAuth : public IAuthServiceSettings {
public:
    std::string AuthBaseAddress() override { return address; }
    bool debugEnabled() override { return false; }
    std::string address;
};

// The headless game as the root starts it, its account service on loopback HTTPS.
class HeadlessSignInTest : public ThreadedEngineTest {
protected:
    void SetUp() override {
        ThreadedEngineTest::SetUp();
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::Application::SetTemporaryCachePath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        server.server().Post(R"(/auth/.*)", [this](const httplib::Request& request, httplib::Response& res) {
            // The server calls this handler on a thread of its own, so the lock keeps the write to
            // bodies apart from the test's reads.
            std::lock_guard lock(mutex);
            bodies.push_back(request.body);
            res.set_content(R"({"result":{"accessToken":"token-h","tessalId":"id-h","tessalTag":"tag-h",)"
                            R"("expires":"2030-01-01T00:00:00"}})",
                            "application/json");
        });
        server.Start();
    }
    void TearDown() override {
        Auth::ResetForTests();
        CompositionRoot::Stop();
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        ThreadedEngineTest::TearDown();
        engine::PlayerPrefs::SetStorageFolder("");
    }

    // Declaration order matters: server is built from authority, so authority comes first. The
    // mutex and bodies are destroyed before server, yet the handler uses both, so TearDown has to
    // stop the server while they still exist.
    TempFolder folder;
    testcerts::Authority authority;
    HttpTestServer server{authority};
    LoopbackAuth settings;
    std::mutex mutex;
    std::vector<std::string> bodies;
};

TEST_F(HeadlessSignInTest, TheGameSignsInThroughTheSimulatedGoogleSignIn) {
    CompositionRoot::Options options;
    options.culture = CultureInfo::GetCultureInfo("en");
    options.menuScene = false;
    CompositionRoot::Start(options);
    Frames(5);
    // The account service of this test, in place of the build's.
    settings.address = server.Url("/auth/", "localhost");
    AuthServiceSettings::Install(&settings);
    engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
    Tessal::Common::HTTP::WebClient::SetTimeout(0);

    // Init hands back a routine that advances as frames run, so the wait below has to keep pumping
    // frames.
    engine::RoutineHandle signing = Auth::Init(true);
    ASSERT_TRUE(signing);
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(signing); }));
    AuthServiceSettings::Remove(&settings);

    EXPECT_TRUE(Auth::isAuthorized());
    EXPECT_EQ(Auth::tessalTag(), "tag-h");
    // This name is not in the server's reply, unlike the tag above, so it has to come from the
    // client's side.
    EXPECT_EQ(Auth::displayName(), "Headless Player");
    std::lock_guard lock(mutex);
    // Exactly one request is expected: a repeated sign-in post would make the size 2 and fail
    // here, before bodies[0] is parsed.
    ASSERT_EQ(bodies.size(), 1u);
    std::optional<engine::JsonValue> body = engine::Json::Parse(bodies[0]);
    ASSERT_TRUE(body);
    const engine::JsonValue* google = body->Find("Google");
    ASSERT_NE(google, nullptr) << bodies[0];
    ASSERT_NE(google->Find("googleId"), nullptr);
    EXPECT_EQ(*google->Find("googleId")->GetString(), "google-headless-1");
}

} // namespace
