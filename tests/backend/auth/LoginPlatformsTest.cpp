/*
 * Takes sign-ins from a simulated native plugin through the Auth facade to a local account server,
 * then inspects the JSON login body that arrived there. Two tests skip the facade and update the
 * login platforms directly, to see when their value and signature appear, change or vanish. The
 * server handler runs on its own thread and shares the received bodies with the test under a
 * mutex. Device flavour, OS version, save choices, preferences and plugins are process-wide, so
 * each test sets what it needs and TearDown puts it back.
 */
#include "backend/auth/Auth.h"
#include "backend/auth/GameCenterTessalAuthPlatform.h"
#include "backend/auth/GoogleTessalAuthPlatform.h"
#include "backend/auth/SignInWithAppleTessalAuthPlatform.h"

#include "backend/auth/SaveChoices.h"
#include "backend/auth/signin/GameCenterPlugin.h"
#include "backend/auth/signin/GoogleSignInPlugin.h"
#include "backend/auth/signin/SignInWithApplePlugin.h"
#include "backend/hooks/AuthServiceSettings.h"
#include "backend/services/TessalWebClient.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Json.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "foundation/scheduling/tasks/Depository.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Backend::Authentication;
using namespace Tessal::Common::Plugins::SignIn;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

class Settings : public IAuthServiceSettings {
public:
    // Reads a field that can be filled late, since the server's address is only asked for once it
    // has started.
    std::string AuthBaseAddress() override { return address; }
    bool debugEnabled() override { return false; }
    std::string address;
};

// The facade with the real sign-in plugins over their simulated native sides and
// the three login platforms, against an account service on loopback HTTPS.
class LoginPlatformsTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        DeviceUtility::SetSimulatedDevice(true);
        savechoices::ResetSave();
        engine::PlayerPrefs::DeleteAll();
        // Files, preferences and save choices can outlast a test, so all three are cleared to
        // start from a blank device.
        std::filesystem::remove_all(device.GetUserDataPath());
        engine::NativeBridge::ResetForTests();
        Tessal::Common::Utility::Depository::ResetForTests();
        GoogleSignInPlugin::ResetForTests();
        GameCenterPlugin::ResetForTests();
        SignInWithApplePlugin::ResetForTests();
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DE",
                                            "de", 1);
        // Answers every post below /auth/ with the same success whatever was sent, so the tests
        // have to judge the recorded body and not just the authorized state.
        server.server().Post(R"(/auth/.*)", [this](const httplib::Request& request, httplib::Response& res) {
            // Runs on a server thread while the test thread steps frames.
            std::lock_guard lock(mutex);
            bodies.push_back(request.body);
            res.status = 200;
            res.set_content(
                R"({"result":{"accessToken":"token-1","tessalId":"id-1","tessalTag":"tag-1","expires":"2030-01-02T00:00:00"}})",
                "application/json");
        });
        server.Start();
        // The server's certificate comes from the fixture's own authority, so HTTPS requests fail
        // verification unless that root is trusted first.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        // Has to follow Start. The path matches the route registered above.
        settings.address = server.Url("/auth/", "localhost");
        AuthServiceSettings::Install(&settings);
    }
    void TearDown() override {
        // The facade goes first, while the plugins, the settings and the server it works with are
        // still in place.
        Auth::ResetForTests();
        GoogleSignInPlugin::ResetForTests();
        GameCenterPlugin::ResetForTests();
        SignInWithApplePlugin::ResetForTests();
        // Clears the version that the iOS tests pin, as the flavour reset below undoes their
        // switch to iOS.
        SignInWithAppleCompatibility::SetOSVersionForTests(std::nullopt);
        engine::NativeBridge::ResetForTests();
        // The settings object is a fixture member known to the facade by pointer, so it is
        // withdrawn before the fixture dies.
        AuthServiceSettings::Remove(&settings);
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        // An idle kept-alive connection can hold a server thread, so the client side is closed
        // before the server is stopped.
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        savechoices::ResetSave();
        engine::PlayerPrefs::DeleteAll();
        DeviceUtility::ResetForTests();
        WebClientTest::TearDown();
    }
    // One user-activated sign-in to its end; the login body the service received.
    engine::JsonValue SignIn() {
        // Init has to return a running sign-in here; an empty handle fails the next check.
        engine::RoutineHandle handle = Auth::Init(true);
        EXPECT_TRUE(handle);
        EXPECT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(handle); }));
        std::lock_guard lock(mutex);
        if (bodies.empty()) return engine::JsonValue();
        // Takes the latest request. A body that isn't valid JSON also becomes a null value.
        return engine::Json::Parse(bodies.back()).value_or(engine::JsonValue());
    }
    static std::string Member(const engine::JsonValue& body, const char* platform, const char* key) {
        const engine::JsonValue* object = body.Find(platform);
        const engine::JsonValue* value = object ? object->Find(key) : nullptr;
        const std::string* text = value ? value->GetString() : nullptr;
        return text ? *text : std::string("<none>");
    }

    // Declared before the server, which is constructed from it; members are initialised in
    // declaration order.
    testcerts::Authority authority;
    HttpTestServer server{authority};
    Settings settings;
    // Guards bodies, which the server thread appends to and SignIn reads.
    std::mutex mutex;
    std::vector<std::string> bodies;
};

TEST_F(LoginPlatformsTest, GoogleSendsTheAccountOfTheSilentSignIn) {
    auto account = std::make_shared<GoogleSignInPlugin::SimulatedAccount>();
    GoogleSignInPlugin::RegisterSimulatedNativeClass(account);
    const engine::JsonValue body = SignIn();
    EXPECT_EQ(Member(body, "Google", "googleId"), "google-headless-1");
    // rfind from position 0 tests for a prefix. The rest of the code changes with each sign-in, so
    // it isn't compared.
    EXPECT_EQ(Member(body, "Google", "serverAuthCode").rfind("auth-code-", 0), 0u);
    // The body names only the platform that signed in.
    EXPECT_EQ(body.Find("GameCenter"), nullptr);
    EXPECT_TRUE(Auth::isAuthorized());
    EXPECT_EQ(Auth::tessalTag(), "tag-1");
}

TEST_F(LoginPlatformsTest, GameCenterSendsItsIdentitySignature) {
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    // Sign in with Apple arrived with iOS 13, so on 12.4 the login falls to Game Center.
    SignInWithAppleCompatibility::SetOSVersionForTests("12.4");
    auto player = std::make_shared<GameCenterPlugin::SimulatedPlayer>();
    player->needsLoginView = false;
    GameCenterPlugin::RegisterSimulatedNative(player);
    const engine::JsonValue body = SignIn();
    EXPECT_EQ(Member(body, "GameCenter", "playerId"), "G:headless-1");
    EXPECT_EQ(Member(body, "GameCenter", "publicKeyUrl"), "https://gamecenter.invalid/public-key.cer");
    EXPECT_NE(Member(body, "GameCenter", "signature"), "<none>");
    EXPECT_NE(Member(body, "GameCenter", "salt"), "<none>");
    EXPECT_TRUE(Auth::isAuthorized());
}

TEST_F(LoginPlatformsTest, SignInWithAppleSendsItsTokensAfterTheCredentialCheck) {
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    SignInWithAppleCompatibility::SetOSVersionForTests("14");
    // On an iOS version that supports both, the saved last attempt decides; without it Game Center
    // would be chosen.
    savechoices::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::Apple);
    auto account = std::make_shared<SignInWithApplePlugin::SimulatedAccount>();
    SignInWithApplePlugin::RegisterSimulatedNativeClass(account);
    const engine::JsonValue body = SignIn();
    EXPECT_EQ(Member(body, "SignInWithApple", "userId"), "apple-headless-1");
    EXPECT_EQ(Member(body, "SignInWithApple", "idToken"), "id-token-1");
    EXPECT_EQ(Member(body, "SignInWithApple", "authCode"), "auth-code-1");
    EXPECT_TRUE(Auth::isAuthorized());
}

TEST_F(LoginPlatformsTest, PlatformsAreEmptyBeforeAnUpdateAndAfterAFailedOne) {
    auto google = std::make_shared<GoogleTessalAuthPlatform>();
    auto apple = std::make_shared<SignInWithAppleTessalAuthPlatform>();
    EXPECT_EQ(google->value(), std::nullopt);
    EXPECT_EQ(google->signature(), std::nullopt);
    EXPECT_EQ(apple->value(), std::nullopt);
    // Apple is not supported on Android: no update to wait for.
    EXPECT_FALSE(apple->UpdateAsync());

    auto account = std::make_shared<GoogleSignInPlugin::SimulatedAccount>();
    GoogleSignInPlugin::RegisterSimulatedNativeClass(account);
    // Without the facade, the test has to initialise the plugin itself, after its native class is
    // registered.
    GoogleSignInPlugin::Init();
    engine::RoutineHandle update = google->UpdateAsync();
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(update); }));
    EXPECT_EQ(google->value(), std::nullopt) << "a silent sign-in before any other is Sign in required";

    // Stands for an earlier sign-in on the device, which is all the silent update was lacking.
    account->signedIn = true;
    update = google->UpdateAsync();
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(update); }));
    // These are copies, so the next update can't change them before the comparison.
    const auto first = google->value();
    const auto signature = google->signature();
    ASSERT_TRUE(first);
    update = google->UpdateAsync();
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(update); }));
    EXPECT_NE(google->value(), first) << "a new server auth code";
    // The value carries the auth code, which is renewed at each update, while the signature
    // depends on the account alone. That makes the signature usable for telling whether the
    // account changed.
    EXPECT_EQ(google->signature(), signature) << "for the same account";
    EXPECT_EQ(signature->size(), 44u);
}

TEST_F(LoginPlatformsTest, AnAppleCredentialNoLongerAuthorizedEmptiesTheApplePlatform) {
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    auto account = std::make_shared<SignInWithApplePlugin::SimulatedAccount>();
    SignInWithApplePlugin::RegisterSimulatedNativeClass(account);
    auto apple = std::make_shared<SignInWithAppleTessalAuthPlatform>();
    // Stores the user id that the later updates check. No completion callback is passed; the
    // handle is enough to wait on.
    engine::RoutineHandle login = SignInWithApplePlugin::LoginAsync(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(login); }));
    engine::RoutineHandle update = apple->UpdateAsync();
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(update); }));
    ASSERT_TRUE(apple->value());
    // The Apple platform derives its signature from the user id with the same function as Game
    // Center.
    EXPECT_EQ(apple->signature(), GameCenterTessalAuthPlatform::SignatureOf("apple-headless-1"));

    account->signedIn = false; // revoked on the device
    // No new login happens in between, so the change comes from the credential check inside the
    // update.
    update = apple->UpdateAsync();
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(update); }));
    EXPECT_EQ(apple->value(), std::nullopt);
    EXPECT_EQ(apple->signature(), std::nullopt);
    // A stored id therefore doesn't prove authorization; the platform's value does.
    EXPECT_EQ(SignInWithApplePlugin::currentState().userId, "apple-headless-1") << "the stored id stays";
}

} // namespace
