/*
 * Drives the static Auth facade through whole sign-ins: a scripted platform login yields
 * credentials, the account client posts them to a loopback HTTPS server, and the answer ends up in
 * a file under the device's data folder. The AuthTest fixture holds what the two ends share: the
 * login script, the queued replies, the request bodies received and a count of authenticated
 * events. Auth is static and so outlives a test, which is why SetUp and TearDown clear the save,
 * the folder, the installed settings and the hooks. Tests read results both from Auth and from a
 * second client over the same file, as memory and disk may differ.
 */
#include "backend/auth/Auth.h"

#include "backend/auth/PrivateFileStorage.h"
#include "backend/auth/SaveChoices.h"
#include "backend/hooks/AuthServiceSettings.h"
#include "backend/services/TessalWebClient.h"
#include "engine/web/WebRequest.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "storage/serialization/TessalSerializer.h"
#include "support/HttpTestServer.h"
#include "support/WebClientTestSupport.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Backend::Authentication;
using Tessal::Common::Backend::TessalWebClient;
using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;

// A platform login the test drives: signs in (or is cancelled) one frame after Login
// starts, and records the flags it was given.
class TestLoginService : public ILoginService {
public:
    // Shared between the fixture and each service made from it, so a test can change the outcome
    // or read the calls without holding the service that Auth uses.
    struct Script {
        bool signsIn = true;
        bool cancels = false;
        std::vector<std::pair<bool, bool>> logins; // (allowSilentSignIn, allowSignInPrompt)
        int logouts = 0;
    };
    explicit TestLoginService(std::shared_ptr<Script> script) : m_script(std::move(script)) {}

    CloudSaveAuthPlatform platformName() const override { return CloudSaveAuthPlatform::Google; }
    Event<>& userCanceledLogin() override { return m_canceled; }
    bool isLoggedIn() const override { return m_loggedIn; }
    std::string displayName() const override { return m_loggedIn ? "Player One" : ""; }
    std::string alias() const override { return m_loggedIn ? "p1" : ""; }
    // The flags are recorded before the yield and the outcome is read from the script after it, so
    // a login takes at least one frame. Cancelling is separate from failing: a cancelled login
    // needs signsIn false as well as cancels true.
    engine::Routine Login(bool silent, bool prompt) override {
        m_script->logins.emplace_back(silent, prompt);
        co_yield engine::NextFrame{};
        m_loggedIn = m_script->signsIn;
        if (m_script->cancels) m_canceled.Invoke();
    }
    engine::Routine Logout() override {
        ++m_script->logouts;
        m_loggedIn = false;
        co_yield engine::NextFrame{};
    }

private:
    std::shared_ptr<Script> m_script;
    Event<> m_canceled;
    bool m_loggedIn = false;
};

// Credentials derived from the name alone: "Google" gives the id "Google-account" and the
// signature "sig-Google". UpdateAsync returns an empty handle, as there is nothing to refresh.
class TestPlatform : public ITessalAuthPlatform {
public:
    explicit TestPlatform(std::string name) : m_name(std::move(name)) {}
    std::string name() const override { return m_name; }
    std::optional<std::map<std::string, std::string>> value() override {
        return std::map<std::string, std::string>{{"id", m_name + "-account"}};
    }
    std::optional<std::string> signature() override { return "sig-" + m_name; }
    engine::RoutineHandle UpdateAsync() override { return {}; }

private:
    std::string m_name;
};

// Plain fields read at each call, so a test can change the address or the debug flag after SetUp
// has installed the object.
class TestAuthSettings : public IAuthServiceSettings {
public:
    std::string AuthBaseAddress() override { return address; }
    bool debugEnabled() override { return debug; }
    std::string address;
    bool debug = false;
};

// The facade over the account service on a loopback HTTPS server, with a Google
// platform login the test scripts.
class AuthTest : public WebClientTest {
protected:
    struct Reply {
        int status;
        std::string body;
    };

    void SetUp() override {
        WebClientTest::SetUp();
        DeviceUtility::SetSimulatedDevice(true);
        // The stored choices and the login file both steer a sign-in, so each test starts with
        // neither.
        savechoices::ResetSave();
        std::filesystem::remove_all(device.GetUserDataPath());
        TessalWebClient::InitWithClientInfo("orvane_skarrows", "5.12.0", "android", "Pixel 7", "android", "13.0", "DE",
                                            "de", 1);
        // Runs on a server thread, hence the lock around the bodies and the replies.
        server.server().Post(R"(/auth/.*)", [this](const httplib::Request& request, httplib::Response& res) {
            std::lock_guard lock(mutex);
            bodies.push_back(request.body);
            // The last reply repeats once the list is used up: with two replies, requests one to
            // four get replies 0, 1, 1, 1. The list must therefore hold at least one.
            const Reply& reply = replies[std::min(next++, replies.size() - 1)];
            res.status = reply.status;
            res.set_content(reply.body, "application/json");
        });
        server.Start();
        // The server's certificate comes from the test's own authority, which no default root
        // store knows; without this the HTTPS connection would be refused.
        engine::WebRequest::SetTrustedRootCertificates(authority.RootPem());
        settings.address = server.Url("/auth/", "localhost");
        AuthServiceSettings::Install(&settings);
        // Each call makes a new service, logged out at first, over the one script.
        NativeLogin::SetServiceMakerForTests(CloudSaveAuthPlatform::Google,
                                             [this] { return std::make_shared<TestLoginService>(script); });
        RegisterPlatform("Google", CloudSaveAuthPlatform::Google);
        authenticated = Auth::SubscribeAuthenticated([this] { ++events; });
    }
    void TearDown() override {
        // The handler captures this fixture, so the subscription is dropped before the fixture
        // goes.
        authenticated = {};
        Auth::ResetForTests();
        NativeLogin::ResetServiceMakersForTests();
        AuthServiceSettings::Remove(AuthServiceSettings::instance());
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        // Connections kept open for reuse are closed before the server they lead to stops.
        engine::WebRequests::CloseIdleConnections();
        server.Stop();
        engine::WebRequest::SetTrustedRootCertificates("");
        savechoices::ResetSave();
        DeviceUtility::ResetForTests();
        WebClientTest::TearDown();
    }

    // The flags and names are captured by value, since the option is kept after this call returns.
    // Tests that call Auth::ResetForTests register their platforms again afterwards.
    void RegisterPlatform(const std::string& name, CloudSaveAuthPlatform platform, bool supported = true) {
        Auth::SetPlatformOptionForTests({name, platform, [supported] { return supported; },
                                         [name] { return std::make_shared<TestPlatform>(name); }});
    }
    // Starts the new list from its first reply. The bodies received so far stay, so a test that
    // counts requests from here on clears them itself.
    void Serve(std::vector<Reply> list) {
        std::lock_guard lock(mutex);
        replies = std::move(list);
        next = 0;
    }
    std::vector<std::string> Bodies() {
        std::lock_guard lock(mutex);
        return bodies;
    }
    // Runs one sign-in routine to its end.
    void SignIn(bool userActivated) {
        // Init must hand back a live routine, so this helper does not suit cases where nothing
        // starts. A failed ASSERT leaves only the helper, not the test that called it.
        engine::RoutineHandle handle = Auth::Init(userActivated);
        ASSERT_TRUE(handle);
        ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(handle); }));
    }
    // The service's success answer. The expiry is fixed, so whether the login counts as valid
    // depends on the test clock.
    static std::string Token(const std::string& id, const std::string& tag) {
        return R"({"result":{"accessToken":"token-)" + id + R"(","tessalId":")" + id + R"(","tessalTag":")" + tag +
               R"(","expires":"2026-01-02T00:00:00"}})";
    }
    // The refusals differ only in their code; status and category stay the same.
    static Reply ServiceError(int code) {
        return {409, R"({"error":{"category":"TessalAuth","code":)" + std::to_string(code) + R"(,"message":"no"}})"};
    }
    // The stored login as a new client reads it.
    PersistentAuthData Stored() {
        // Built over the same folder instead of asking Auth, so it shows what is on disk. The data
        // is returned by value because this client is gone when the call ends.
        auto serializer = std::make_shared<Tessal::Common::Serialization::TessalSerializer>();
        return TessalAuth::Create(Tessal::Common::HTTP::Uri(settings.address),
                                  std::make_shared<PrivateFileStorage>(device.GetUserDataPath(), serializer), false,
                                  serializer)
            ->data();
    }

    // Declared before the server, which is constructed with it.
    testcerts::Authority authority;
    HttpTestServer server{authority};
    TestAuthSettings settings;
    std::shared_ptr<TestLoginService::Script> script = std::make_shared<TestLoginService::Script>();
    // Guards replies, next and bodies, which the server thread and the test both use.
    std::mutex mutex;
    // What a test gets when it never calls Serve: a login tagged tag-1.
    std::vector<Reply> replies{{200, Token("id-1", "tag-1")}};
    size_t next = 0;
    std::vector<std::string> bodies;
    int events = 0;
    Connection authenticated;
};

TEST_F(AuthTest, TheNativeLoginFlagsFollowTheStoredChoices) {
    struct Case {
        bool userActivated;
        bool optedOut;
        int32_t canceledVersion;
        CloudSaveAuthPlatform last;
        bool silent;
        bool prompt;
    };
    // A sign-in the player starts is never silent and prompts whatever is stored, as the first row
    // shows with every obstacle set. An automatic one is silent, and prompts unless the player
    // opted out, cancelled at the current LOGIN_VERSION, or last tried Apple. A cancel stored
    // under another version, 2 here, does not hold the prompt back.
    const Case cases[] = {
        {true, true, 1, CloudSaveAuthPlatform::Apple, false, true},
        {false, false, 0, CloudSaveAuthPlatform::None, true, true},
        {false, false, 0, CloudSaveAuthPlatform::Google, true, true},
        {false, true, 0, CloudSaveAuthPlatform::None, true, false},
        {false, false, Auth::LOGIN_VERSION, CloudSaveAuthPlatform::None, true, false},
        {false, false, 2, CloudSaveAuthPlatform::None, true, true},
        {false, false, 0, CloudSaveAuthPlatform::Apple, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "userActivated " << c.userActivated << " optedOut " << c.optedOut
                                          << " canceled " << c.canceledVersion << " last " << static_cast<int>(c.last));
        savechoices::SetCloudSaveOptedOut(c.optedOut);
        savechoices::SetNativeLoginCanceledVersion(c.canceledVersion);
        savechoices::SetLastAttemptedCloudSavePlatform(c.last);
        Auth::SignInFlags flags = Auth::Flags(c.userActivated);
        EXPECT_EQ(flags.allowSilentSignIn, c.silent);
        EXPECT_EQ(flags.allowSignInPrompt, c.prompt);
    }
    // The routine hands them to the platform login.
    savechoices::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::None);
    // With the opt-out set the two kinds of sign-in give opposite flags, so a mix-up on the way to
    // Login would show.
    savechoices::SetCloudSaveOptedOut(true);
    SignIn(false);
    SignIn(true);
    EXPECT_EQ(script->logins, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
}

TEST_F(AuthTest, AccountMismatchCodesResetTheLoginAndRetryOnce) {
    struct Case {
        const char* name;
        std::vector<Reply> replies;
        int events;
        size_t requests;
        const char* tag;
    };
    // Codes 1013 to 1016 drop the stored account and send one more request; 1017 and a body that
    // is not JSON do not. The failing rows end with a success reply that must stay unused: in
    // "1013 twice" a third request would get tag-3, so two requests and an empty tag prove there
    // is a single retry.
    const std::vector<Case> cases = {
        {"success", {{200, Token("id-1", "tag-1")}}, 1, 1, "tag-1"},
        {"1013 then success", {ServiceError(1013), {200, Token("id-2", "tag-2")}}, 1, 2, "tag-2"},
        {"1014 then success", {ServiceError(1014), {200, Token("id-2", "tag-2")}}, 1, 2, "tag-2"},
        {"1015 then success", {ServiceError(1015), {200, Token("id-2", "tag-2")}}, 1, 2, "tag-2"},
        {"1016 then success", {ServiceError(1016), {200, Token("id-2", "tag-2")}}, 1, 2, "tag-2"},
        {"1013 twice", {ServiceError(1013), ServiceError(1013), {200, Token("id-3", "tag-3")}}, 0, 2, ""},
        {"another code", {ServiceError(1017), {200, Token("id-2", "tag-2")}}, 0, 1, ""},
        {"no error record", {{500, "down"}, {200, Token("id-2", "tag-2")}}, 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier login of another account is stored.
        Serve({{200, Token("id-0", "tag-0")}});
        SignIn(false);
        ASSERT_EQ(Auth::tessalTag(), "tag-0");
        // The account stays stored but has to log in again, so the next sign-in sends a request
        // that names id-0.
        Auth::tessalAuth()->Invalidate();
        {
            std::lock_guard lock(mutex);
            // Drops the id-0 login's own request, so that sent[0] is the first one of the case.
            bodies.clear();
        }
        // The id-0 login raised an event too.
        events = 0;
        Serve(c.replies);
        SignIn(false);
        EXPECT_EQ(events, c.events);
        std::vector<std::string> sent = Bodies();
        ASSERT_EQ(sent.size(), c.requests);
        EXPECT_NE(sent[0].find("id-0"), std::string::npos) << "the first login names the stored account";
        if (c.requests == 2) {
            EXPECT_EQ(sent[1].find("id-0"), std::string::npos) << "the retry uses the platform credentials alone";
        }
        EXPECT_EQ(Auth::tessalTag(), c.tag);
        // The next case needs a new client and no login file, or it would begin with this one's
        // account.
        Auth::ResetForTests();
        RegisterPlatform("Google", CloudSaveAuthPlatform::Google);
        std::filesystem::remove_all(device.GetUserDataPath());
    }
}

TEST_F(AuthTest, WithoutANativeLoginTheStoredLoginIsEmptiedAndNothingIsSent) {
    SignIn(false);
    ASSERT_EQ(Stored().tessalTag, "tag-1");
    // Stands for a new launch over the same data folder: Auth forgets its state while the file
    // from the first sign-in remains.
    Auth::ResetForTests();
    RegisterPlatform("Google", CloudSaveAuthPlatform::Google);
    script->signsIn = false;
    events = 0;
    SignIn(false);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Bodies().size(), 1u) << "only the first sign-in reached the service";
    EXPECT_EQ(Stored().tessalTag, std::nullopt);
    EXPECT_EQ(Auth::tessalTag(), "");
    EXPECT_FALSE(Auth::isLoggedIn());
}

TEST_F(AuthTest, ACancelledPromptIsRememberedAndKeepsLaterAutomaticPromptsOff) {
    script->signsIn = false;
    script->cancels = true;
    SignIn(true);
    // The service's cancel event is what stores the version. With it equal to LOGIN_VERSION,
    // automatic sign-ins lose their prompt, while one the player starts still has it.
    EXPECT_EQ(savechoices::nativeLoginCanceledVersion(), Auth::LOGIN_VERSION);
    EXPECT_FALSE(Auth::Flags(false).allowSignInPrompt);
    EXPECT_TRUE(Auth::Flags(true).allowSignInPrompt);
}

TEST_F(AuthTest, OnKindleNothingStarts) {
    engine::Application::SetFlavour(engine::DeviceFlavour::Kindle);
    EXPECT_FALSE(Auth::IsSupported());
    EXPECT_FALSE(Auth::Init(true));
    Auth::CreateTessalAuth();
    // Gives a login started in spite of the flavour some frames to show up in the script.
    Frames(3);
    EXPECT_FALSE(Auth::isInitialized());
    EXPECT_EQ(Auth::tessalAuth(), nullptr);
    EXPECT_EQ(Auth::tessalTag(), "");
    EXPECT_TRUE(script->logins.empty());
}

TEST_F(AuthTest, ThePlatformsOfferedFollowTheLastAttemptedCloudSavePlatform) {
    struct Case {
        CloudSaveAuthPlatform last;
        bool googleSupported;
        std::vector<std::string> expected;
    };
    // With no earlier attempt the supported Google and Game Center are offered, but not Apple,
    // though it is registered. An earlier attempt narrows the offer to that platform, and Editor,
    // which has no option here, leaves it empty.
    const Case cases[] = {
        {CloudSaveAuthPlatform::None, true, {"Google", "GameCenter"}},
        {CloudSaveAuthPlatform::Google, true, {"Google"}},
        {CloudSaveAuthPlatform::GameCenter, true, {"GameCenter"}},
        {CloudSaveAuthPlatform::Apple, true, {"SignInWithApple"}},
        {CloudSaveAuthPlatform::Editor, true, {}},
        {CloudSaveAuthPlatform::None, false, {"GameCenter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.last));
        // Clears the client and the Google option of the case before, whose support flag may
        // differ.
        Auth::ResetForTests();
        // Registered out of order: the offer keeps Google, Game Center, Apple.
        RegisterPlatform("SignInWithApple", CloudSaveAuthPlatform::Apple);
        RegisterPlatform("GameCenter", CloudSaveAuthPlatform::GameCenter);
        RegisterPlatform("Google", CloudSaveAuthPlatform::Google, c.googleSupported);
        savechoices::SetLastAttemptedCloudSavePlatform(c.last);
        Auth::CreateTessalAuth();
        ASSERT_NE(Auth::tessalAuth(), nullptr);
        std::vector<std::string> names;
        for (const auto& p : Auth::tessalAuth()->platforms())
            names.push_back(p->name());
        EXPECT_EQ(names, c.expected);
        EXPECT_EQ(Auth::instance().associatedPlatforms(), c.expected);
    }
}

TEST_F(AuthTest, ResetEmptiesTheStoredLoginAndTheNextClientRegistersThePlatformsAgain) {
    SignIn(false);
    ASSERT_EQ(Stored().tessalTag, "tag-1");
    // Unlike ResetForTests, this keeps the platform options: the client created below has Google
    // again without a new registration.
    Auth::Reset();
    EXPECT_EQ(Auth::tessalAuth(), nullptr);
    EXPECT_FALSE(Auth::isInitialized());
    EXPECT_EQ(Stored().tessalTag, std::nullopt);
    Auth::CreateTessalAuth();
    ASSERT_NE(Auth::tessalAuth(), nullptr);
    EXPECT_TRUE(Auth::tessalAuth()->HasPlatform("Google"));
    EXPECT_EQ(Auth::tessalAuth()->data().tessalTag, std::nullopt);
    EXPECT_EQ(Auth::instance().associatedPlatforms(), std::vector<std::string>{"Google"});
}

TEST_F(AuthTest, TheTagIsEmptyWhileTheLoginIsExpired) {
    SignIn(false);
    EXPECT_EQ(Auth::tessalTag(), "tag-1");
    EXPECT_TRUE(Auth::isAuthorized());
    EXPECT_EQ(Auth::displayName(), "Player One");
    // 172800 seconds, two days, which takes the clock past the expiry in Token. Expiry hides the
    // tag from callers but does not empty the data.
    clock.Advance(2 * 86400.0);
    EXPECT_EQ(Auth::tessalTag(), "");
    EXPECT_FALSE(Auth::isAuthorized());
    EXPECT_EQ(Auth::tessalAuth()->data().tessalTag, "tag-1") << "the stored item still holds it";
}

TEST_F(AuthTest, AnAddressThatIsNotHttpsLeavesThePlayerSignedOutWithoutThrowing) {
    // The installed settings are the same object, so the client is created from this address. The
    // sign-in routine still starts and ends, as SignIn asserts; the failure is only logged.
    settings.address = "http://localhost/auth/";
    SignIn(true);
    EXPECT_EQ(Auth::tessalAuth(), nullptr);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "[Auth] Could not create the account client: "));
}

// No fault of the player's device: told once, as information, however often a client is asked for.
TEST_F(AuthTest, ABuildWithoutAnAccountServiceAddressLeavesThePlayerSignedOut) {
    settings.address = "";
    // The first of three requests for a client, which together must leave one log entry.
    SignIn(true);
    Auth::CreateTessalAuth();
    Auth::CreateTessalAuth();
    EXPECT_EQ(Auth::tessalAuth(), nullptr);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(Bodies().empty());
    std::vector<engine::LogEntry> told;
    for (const engine::LogEntry& entry : log->Entries())
        if (entry.message.find("account service address") != std::string::npos) told.push_back(entry);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front().type, engine::LogType::Log);
    EXPECT_EQ(told.front().message, "[Auth] No account client: this build has no account service address");
}

TEST_F(AuthTest, SignOutLogsOutOfThePlatformAndKeepsTheBackendLogin) {
    // Before any sign-in there is no platform login to wait for.
    EXPECT_FALSE(engine::Routines::IsRunning(Auth::SignOut()));
    SignIn(false);
    engine::RoutineHandle handle = Auth::SignOut();
    // The scripted Logout takes a frame, so the result is read only after the routine has ended.
    ASSERT_TRUE(FramesUntil([&] { return !engine::Routines::IsRunning(handle); }));
    EXPECT_EQ(script->logouts, 1);
    EXPECT_FALSE(Auth::isLoggedIn());
    // The account login on disk is separate from the platform's and survives signing out of it.
    EXPECT_EQ(Stored().tessalTag, "tag-1");
}

TEST_F(AuthTest, TheStoredLoginIsDeletedOnlyWithDebugOn) {
    SignIn(false);
    Auth::DeleteTessalAuthDebug();
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "[Auth] DEBUG is not enabled - you cannot delete files with current project settings!"));
    EXPECT_EQ(Stored().tessalTag, "tag-1");
    // Read at the next call, so the same request that was refused above now goes through.
    settings.debug = true;
    Auth::DeleteTessalAuthDebug();
    // The login is a single file in the data folder, named by STORAGE_KEY; here it is gone, not
    // just emptied as after Reset.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(device.GetUserDataPath()) / TessalAuth::STORAGE_KEY));
}

} // namespace
