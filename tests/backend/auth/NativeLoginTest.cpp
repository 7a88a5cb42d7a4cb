/*
 * Checks how NativeLogin picks a login service for a device, drives it, and swaps it when the
 * saved last attempted platform changes. Fake services replace the Google, Game Center and Apple
 * ones through maker functions, and the fixture keeps each one made so that tests can raise its
 * cancel event or count its logins. The editor service is not replaced, so its test runs the real
 * one against stepped frames. LoginAsync reads the saved platform again, so the save must agree
 * with the device a test describes unless a swap is wanted.
 */
#include "backend/auth/NativeLogin.h"

#include "backend/auth/SaveChoices.h"
#include "engine/loop/Debug.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Tessal::Common::Backend::Authentication;
using engine::RuntimePlatform;

// A platform login whose state the test sets; it records its logins.
class FixedLoginService : public ILoginService {
public:
    explicit FixedLoginService(CloudSaveAuthPlatform platform) : m_platform(platform) {}
    CloudSaveAuthPlatform platformName() const override { return m_platform; }
    Event<>& userCanceledLogin() override { return canceled; }
    bool isLoggedIn() const override { return loggedIn; }
    // Name and alias differ on purpose, so a test can tell which of them NativeLogin shows.
    std::string displayName() const override { return loggedIn ? "Display" : ""; }
    std::string alias() const override { return loggedIn ? "Alias" : ""; }
    // Ignores both permissions and succeeds at once. The single yield makes it a routine that
    // needs a frame to end.
    engine::Routine Login(bool, bool) override {
        ++logins;
        loggedIn = true;
        co_yield engine::NextFrame{};
    }
    engine::Routine Logout() override {
        loggedIn = false;
        co_yield engine::NextFrame{};
    }

    CloudSaveAuthPlatform m_platform;
    // Public so that a test can raise a cancel by hand, also on a service that has been replaced.
    Event<> canceled;
    bool loggedIn = false;
    int logins = 0;
};

class NativeLoginTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savechoices::ResetSave();
        for (CloudSaveAuthPlatform p :
             {CloudSaveAuthPlatform::Google, CloudSaveAuthPlatform::GameCenter, CloudSaveAuthPlatform::Apple})
            NativeLogin::SetServiceMakerForTests(p, [this, p] {
                // Runs each time NativeLogin needs a service for p, so made lists them in creation
                // order with the newest at the back.
                auto service = std::make_shared<FixedLoginService>(p);
                // The extra reference keeps a replaced service alive for later checks.
                made.push_back(service);
                return service;
            });
    }
    void TearDown() override {
        // The makers hold a pointer to this fixture, so they must be dropped before it is
        // destroyed.
        NativeLogin::ResetServiceMakersForTests();
        savechoices::ResetSave();
        EngineTest::TearDown();
    }
    // Steps frames until the routine ends; the number of frames it took.
    int RunToEnd(engine::RoutineHandle handle) {
        // Stops after 600 frames, so a routine that never ends returns 600 instead of hanging. A
        // handle that is already finished returns 0.
        int frames = 0;
        while (engine::Routines::IsRunning(handle) && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }

    std::vector<std::shared_ptr<FixedLoginService>> made;
    engine::ScopedLogCapture log;
};

TEST_F(NativeLoginTest, TheServiceFollowsTheDeviceAndTheLastAttemptedPlatform) {
    using P = CloudSaveAuthPlatform;
    struct Case {
        RuntimePlatform platform;
        bool editor;
        bool appleCompatible;
        P last;
        P expected;
    };
    // On an iPhone that supports Apple sign-in the last attempt decides: none means Game Center,
    // while Google or Editor, which don't belong there, give no service. Without that support the
    // iPhone rows give Game Center whatever was last. Android ignores the last attempt, the editor
    // has its own service, and a Linux player has none.
    const Case cases[] = {
        {RuntimePlatform::IPhonePlayer, false, true, P::None, P::GameCenter},
        {RuntimePlatform::IPhonePlayer, false, true, P::GameCenter, P::GameCenter},
        {RuntimePlatform::IPhonePlayer, false, true, P::Apple, P::Apple},
        {RuntimePlatform::IPhonePlayer, false, true, P::Google, P::None},
        {RuntimePlatform::IPhonePlayer, false, true, P::Editor, P::None},
        {RuntimePlatform::IPhonePlayer, false, false, P::Apple, P::GameCenter},
        {RuntimePlatform::IPhonePlayer, false, false, P::Google, P::GameCenter},
        {RuntimePlatform::Android, false, true, P::Apple, P::Google},
        {RuntimePlatform::Android, false, false, P::None, P::Google},
        {RuntimePlatform::OSXEditor, true, false, P::None, P::Editor},
        {RuntimePlatform::LinuxPlayer, false, false, P::None, P::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.platform) << " editor " << c.editor << " apple "
                                          << c.appleCompatible << " last " << static_cast<int>(c.last));
        NativeLogin::Device device{c.platform, c.editor, c.appleCompatible, c.last};
        // The choice is checked twice, as a plain function and through a constructed NativeLogin,
        // where None must show as not initialized.
        EXPECT_EQ(NativeLogin::ChooseService(device), c.expected);
        NativeLogin login(device);
        EXPECT_EQ(login.isInitialized(), c.expected != P::None);
        // Without a service there is nothing to ask for its platform name.
        if (login.isInitialized()) {
            EXPECT_EQ(login.service()->platformName(), c.expected);
        }
    }
}

TEST_F(NativeLoginTest, WithoutAServiceTheLoginLogsAndEndsAfterOneFrame) {
    // A compatible iPhone whose last attempt was Google, one of the table's rows without a
    // service.
    NativeLogin login({RuntimePlatform::IPhonePlayer, false, true, CloudSaveAuthPlatform::Google});
    ASSERT_FALSE(login.isInitialized());
    // Even with nothing to do the routine takes one frame and ends, so a caller waiting on the
    // handle is released.
    EXPECT_EQ(RunToEnd(login.LoginAsync(true, true)), 1);
    EXPECT_FALSE(login.isLoggedIn());
    EXPECT_EQ(login.displayName(), "");
    EXPECT_TRUE(log->Contains(engine::LogType::Error,
                              "[NativeLogin] NativeLogin is not initialized when attempting to login."));
    EXPECT_EQ(RunToEnd(login.LogoutAsync()), 1);
}

TEST_F(NativeLoginTest, ALaterAttemptedPlatformReplacesTheServiceAndItsCancelsStillArrive) {
    NativeLogin login({RuntimePlatform::IPhonePlayer, false, true, CloudSaveAuthPlatform::None});
    ASSERT_EQ(login.service()->platformName(), CloudSaveAuthPlatform::GameCenter);
    int cancels = 0;
    Connection heard = login.userCanceledLogin.Subscribe([&] { ++cancels; });
    // Only the Game Center service exists at this point, so back() is the current one.
    made.back()->canceled.Invoke();
    EXPECT_EQ(cancels, 1);

    // Only the save changes, not the device given to the constructor; the swap happens inside
    // LoginAsync.
    savechoices::SetLastAttemptedCloudSavePlatform(CloudSaveAuthPlatform::Apple);
    RunToEnd(login.LoginAsync(false, true));
    ASSERT_EQ(login.service()->platformName(), CloudSaveAuthPlatform::Apple);
    EXPECT_EQ(made.back()->logins, 1);
    EXPECT_EQ(made.front()->logins, 0) << "the replaced service is not driven";
    // The old Game Center service is alive but disconnected, so its cancel adds nothing: one from
    // before the swap plus one from the Apple service makes 2.
    made.front()->canceled.Invoke();
    made.back()->canceled.Invoke();
    EXPECT_EQ(cancels, 2) << "only the current service's cancels are forwarded";
}

TEST_F(NativeLoginTest, AnUnknownLastPlatformLeavesNoService) {
    NativeLogin login({RuntimePlatform::Android, false, false, CloudSaveAuthPlatform::None});
    // The constructor has already given this Android device its Google service. LoginAsync then
    // meets a value it doesn't know and drops that service instead of logging in with it.
    savechoices::SetLastAttemptedCloudSavePlatform(static_cast<CloudSaveAuthPlatform>(9));
    EXPECT_EQ(RunToEnd(login.LoginAsync(true, true)), 1);
    EXPECT_FALSE(login.isInitialized());
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "[NativeLogin] Attempting to authenticate with an unknown platform: "));
}

TEST_F(NativeLoginTest, TheDisplayNameIsTheAliasOnlyForGameCenterOnIOS) {
    struct Case {
        RuntimePlatform platform;
        CloudSaveAuthPlatform last;
        const char* expected;
    };
    const Case cases[] = {
        {RuntimePlatform::IPhonePlayer, CloudSaveAuthPlatform::GameCenter, "Alias"},
        {RuntimePlatform::IPhonePlayer, CloudSaveAuthPlatform::Apple, "Display"},
        {RuntimePlatform::Android, CloudSaveAuthPlatform::Google, "Display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Must match the device's last platform, or LoginAsync would swap the service and the row
        // would test another one.
        savechoices::SetLastAttemptedCloudSavePlatform(c.last);
        NativeLogin login({c.platform, false, true, c.last});
        // The service already exists here, but a signed-out user has no name on any platform.
        EXPECT_EQ(login.displayName(), "") << "signed out";
        RunToEnd(login.LoginAsync(true, true));
        EXPECT_EQ(login.displayName(), c.expected);
    }
}

TEST_F(NativeLoginTest, TheEditorSignsInAfterOneSecondAndOutAfterHalfASecond) {
    NativeLogin login({RuntimePlatform::OSXEditor, true, false, CloudSaveAuthPlatform::None});
    int cancels = 0;
    Connection heard = login.userCanceledLogin.Subscribe([&] { ++cancels; });
    // Neither a silent nor a prompted login is allowed, yet the editor service signs in all the
    // same.
    engine::RoutineHandle handle = login.LoginAsync(false, false);
    // At 60 frames a second, 59 frames fall just short of one second and 61 pass it, which leaves
    // a frame of slack on each side for rounding.
    Frames(59);
    EXPECT_FALSE(login.isLoggedIn()) << "before one second";
    Frames(2);
    EXPECT_TRUE(login.isLoggedIn());
    EXPECT_FALSE(engine::Routines::IsRunning(handle));
    EXPECT_EQ(login.displayName(), "EditorUser");
    EXPECT_EQ(login.service()->alias(), "EditorAlias");
    handle = login.LogoutAsync();
    // Half a second is 30 frames: after 29 the user is still logged in, after 31 no longer. The
    // state changes at the end of the wait, not when logout is requested.
    Frames(29);
    EXPECT_TRUE(login.isLoggedIn());
    Frames(2);
    EXPECT_FALSE(login.isLoggedIn());
    EXPECT_EQ(login.displayName(), "");
    EXPECT_EQ(cancels, 0);
}

} // namespace
