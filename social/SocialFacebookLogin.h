#pragma once
#include "engine/loop/Event.h"
#include "engine/loop/Routine.h"
#include "social/FacebookSession.h"
#include "social/records/ProfileRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SocialPictures;
struct SocialLoginRun;

// The social-network login: the session and its state, the check of the granted
// permissions, then the player's profile and the friends who play the game. Each
// wait has a budget of real time that runs only in short, focused frames; a login
// out of budget fails. Part of SocialManager, which runs its routines, logs out for
// it and runs the backend cycle once a login ended; main thread only.
class SocialFacebookLogin {
public:
    enum class State : int32_t { None = 0, Error = 1, LoggingIn = 2, LoggedIn = 3, Opening = 4 };
    enum class PermissionCheckState : int32_t { Waiting = 0, Ok = 1, Missing = 2, LoggedOut = 3, Error = 4 };
    struct PermissionCheck {
        PermissionCheckState state = PermissionCheckState::Waiting;
    };
    using Completed = std::function<void(bool success)>;
    using Profiles = std::map<std::string, std::shared_ptr<FacebookProfile>>;
    using Error = std::optional<Tessal::Common::Plugins::Facebook::FacebookError>;
    using Session = Tessal::Common::Plugins::Facebook::FacebookSession;

    static constexpr float LOGIN_BUDGET_SECONDS = 10;

    class Host {
    public:
        virtual engine::RoutineHandle Start(engine::Routine routine) = 0;
        // The whole logout: the session, the profiles and the friends of the network.
        virtual void LogOut() = 0;
        virtual void RunBackendCycle() = 0;

    protected:
        ~Host() = default;
    };

    // `running` and `stateChanged` are the owner's own, read and heard by others.
    SocialFacebookLogin(Host& host, SocialPictures& pictures, bool& running, engine::Event<>& stateChanged);
    ~SocialFacebookLogin();
    SocialFacebookLogin(const SocialFacebookLogin&) = delete;
    SocialFacebookLogin& operator=(const SocialFacebookLogin&) = delete;

    // False when restricted by age or a login runs already.
    bool Login(Completed onComplete);
    State state() const { return m_state; }
    void SetFacebookState(State state);
    static bool IsLoggedIn();
    bool HasAccessToken() const;
    bool ready() const { return m_ready; }
    static bool IsOAuthException(const Error& error);
    Session* CreateSessionIfNeeded();
    void OnSessionStatusChanged(Session::State status, const Error& error);
    void ResetTimeLeft();
    void UpdateTimeLeft();
    float timeLeft() const { return m_timeLeft; }
    void SetAppHasFocus(bool hasFocus) { m_appHasFocus = hasFocus; }

    const std::shared_ptr<FacebookProfile>& profile() const { return m_profile; }
    const std::optional<Profiles>& friendProfiles() const { return m_friendProfiles; }
    // The logout's steps of this part: the session closes first, the profiles go later.
    void CloseSession();
    void ForgetProfiles();

private:
    void Finish(bool success, const Completed& onComplete);
    void Fail(const Completed& onComplete);
    engine::Routine LoginRoutine(Completed onComplete);
    engine::Routine CheckPermissions(std::shared_ptr<PermissionCheck> check);
    void OnPermissions(PermissionCheck& check, const Session::Result& result, const Error& error);
    void RequestMe(const std::shared_ptr<SocialLoginRun>& run);
    void OnMe(const std::shared_ptr<SocialLoginRun>& run, const Session::Result& result, const Error& error);
    void RequestFriends(const std::shared_ptr<SocialLoginRun>& run);
    void OnFriends(const std::shared_ptr<SocialLoginRun>& run, const Session::Result& result, const Error& error);
    // The friends who play the game, at most as many as the settings keep.
    Profiles CollectInstalledFriends(const engine::JsonValue& data, size_t& installed) const;

    Host& m_host;
    SocialPictures& m_pictures;
    bool& m_running;
    engine::Event<>& m_stateChanged;
    State m_state = State::None;
    bool m_ready = false;
    bool m_appHasFocus = true;
    std::string m_lastLoginLocation = "unset";
    bool m_didAddChangeHandler = false;
    std::vector<std::string> m_requiredPermissions{"public_profile", "user_friends"};
    std::shared_ptr<FacebookProfile> m_profile;
    std::optional<Profiles> m_friendProfiles;
    // The budget of the wait under way.
    float m_timeLeft = 0;
    double m_lastTime = 0;
    std::shared_ptr<SocialLoginRun> m_run;
    engine::Connection m_statusChanged;
    // Answers that come back after the owner is gone see this token expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
