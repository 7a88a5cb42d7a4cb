#pragma once
#include "backend/records/CloudSaveAuthPlatform.h"
#include "engine/loop/Application.h"
#include "engine/loop/Routine.h"
#include "foundation/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

// The phone platform's own sign-in (Game Center or Sign in with Apple on iOS, Google
// on Android, a simulated one in the editor), done before the backend account is
// authenticated. NativeLogin picks one service for the device and drives it. The
// services sit on the sign-in plugins of the native bridge. Main thread.
namespace Tessal::Common::Backend::Authentication {

class ILoginService {
public:
    virtual ~ILoginService() = default;
    virtual CloudSaveAuthPlatform platformName() const = 0;
    // Raised when the player cancels a sign-in prompt.
    virtual Event<>& userCanceledLogin() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual std::string displayName() const = 0;
    virtual std::string alias() const = 0;
    // allowSilentSignIn: may sign in without a dialog; allowSignInPrompt: may show one.
    virtual engine::Routine Login(bool allowSilentSignIn, bool allowSignInPrompt) = 0;
    virtual engine::Routine Logout() = 0;
};

// The simulated sign-in of the editor: signs in after a second, never fails.
class EditorLogin : public ILoginService {
public:
    static constexpr float SIMULATED_LOGIN_TIME = 1.0f;
    static constexpr float SIMULATED_LOGOUT_TIME = 0.5f;
    static constexpr const char* SIMULATED_USER_NAME = "EditorUser";
    static constexpr const char* SIMULATED_USER_ALIAS = "EditorAlias";

    CloudSaveAuthPlatform platformName() const override { return CloudSaveAuthPlatform::Editor; }
    Event<>& userCanceledLogin() override { return m_userCanceledLogin; }
    bool isLoggedIn() const override { return m_isLoggedIn; }
    void SetIsLoggedIn(bool value) { m_isLoggedIn = value; }
    std::string displayName() const override { return m_isLoggedIn ? SIMULATED_USER_NAME : ""; }
    std::string alias() const override { return m_isLoggedIn ? SIMULATED_USER_ALIAS : ""; }
    engine::Routine Login(bool allowSilentSignIn, bool allowSignInPrompt) override;
    engine::Routine Logout() override;

private:
    Event<> m_userCanceledLogin;
    bool m_isLoggedIn = false;
};

class NativeLogin {
public:
    using ServiceMaker = std::function<std::shared_ptr<ILoginService>()>;

    // What the choice of service depends on.
    struct Device {
        engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
        bool editor = false;
        bool appleSignInCompatible = false;
        CloudSaveAuthPlatform lastAttempted = CloudSaveAuthPlatform::None;
    };

    // The platform of the service this device uses; None when none fits.
    static CloudSaveAuthPlatform ChooseService(const Device& device);
    // The running game's device and the save's last attempted cloud-save platform.
    static Device CurrentDevice();

    // Services a test makes in place of the built-in ones; an empty maker removes one.
    static void SetServiceMakerForTests(CloudSaveAuthPlatform platform, ServiceMaker maker);
    static void ResetServiceMakersForTests();
    // A new service for the platform; none (logged) for None or one without a maker.
    static std::shared_ptr<ILoginService> CreateService(CloudSaveAuthPlatform platform);

    NativeLogin() : NativeLogin(CurrentDevice()) {}
    explicit NativeLogin(const Device& device);
    NativeLogin(const NativeLogin&) = delete;
    NativeLogin& operator=(const NativeLogin&) = delete;

    const std::shared_ptr<ILoginService>& service() const { return m_service; }
    void SetService(std::shared_ptr<ILoginService> service);
    bool isInitialized() const { return m_service != nullptr; }
    bool isLoggedIn() const { return m_service && m_service->isLoggedIn(); }
    // The alias for Game Center on iOS, else the display name; empty while signed out.
    std::string displayName() const;
    Event<> userCanceledLogin;

    // Switches to the service of the last attempted cloud-save platform first when
    // that differs from the current one.
    engine::RoutineHandle LoginAsync(bool allowSilentSignIn, bool allowSignInPrompt);
    engine::RoutineHandle LogoutAsync();
    engine::Routine LoginRoutine(bool allowSilentSignIn, bool allowSignInPrompt);
    engine::Routine LogoutRoutine();

private:
    static engine::Routine Drive(std::shared_ptr<ILoginService> service, bool login, bool allowSilentSignIn,
                                 bool allowSignInPrompt);
    static void LogError(std::string_view message);

    engine::RuntimePlatform m_platform;
    std::shared_ptr<ILoginService> m_service;
    Connection m_canceled;
};

} // namespace Tessal::Common::Backend::Authentication
