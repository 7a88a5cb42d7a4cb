#pragma once
#include "foundation/SharedEvent.h"
#include "social/backend/SocialBackendClient.h"
#include "social/records/ProfileRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SocialFriends;

// The traffic with the social backend that keeps the player known to it: the
// registration of the player and the push device token (again when either changed
// or an hour passed), the consolidation of the network's friends into the friend
// list, and the unregistering of a device token. Part of SocialManager, which tells
// the friends' listeners when a consolidation ended; main thread only.
class SocialBackendExchange {
public:
    using Completed = std::function<void(bool success)>;
    using WWWRequestResult = Social::WWWRequestResult;
    using Profiles = std::map<std::string, std::shared_ptr<FacebookProfile>>;

    static constexpr int32_t FACEBOOK_CONSOLIDATED = 1;
    static constexpr int32_t GAMECENTER_CONSOLIDATED = 2;
    static constexpr const char* REGISTER_DEVICE_URL = "/register2.php?android";
    static constexpr const char* CONSOLIDATE_FRIENDS_URL = "/friends2.php?android";
    static constexpr const char* UNREGISTER_DEVICE_URL = "/unregisterdevice.php?android";
    static constexpr const char* LAST_REGISTER_TIME_KEY = "socmanlastregtime";
    static constexpr const char* LAST_REGISTER_DATA_KEY = "socmanlastregdata";

    struct RegisterParams {
        std::string fbid, gcid, deviceToken, bundleVersion, highestScore, registerUserData, timezone, locale;
    };

    class Host {
    public:
        virtual void ConsolidationFinished(bool success) = 0;

    protected:
        ~Host() = default;
    };
    // What the exchange reads and sets of the owner and its other parts.
    struct Shared {
        const std::shared_ptr<FacebookProfile>& facebookProfile;
        const std::optional<Profiles>& facebookFriendProfiles;
        SocialFriends& friends;
        SharedEvent<bool>& onRegisterUserCompleted;
        bool& requestInvolvingDevicetokenInProgress;
        bool& canUnregisterDevice;
    };

    SocialBackendExchange(Host& host, Shared shared);
    ~SocialBackendExchange();
    SocialBackendExchange(const SocialBackendExchange&) = delete;
    SocialBackendExchange& operator=(const SocialBackendExchange&) = delete;

    const int32_t& userid() const { return m_userid; }
    bool ShouldRegisterUser();
    void RegisterUser(Completed registerUserCompleted);
    bool isRegisterUserCompleted() const { return m_registerUserCompleted; }
    RegisterParams FetchRegisterUserParams() const;
    static int32_t GetCurrentRank();

    bool ShouldConsolidateFriends() const;
    void ConsolidateFriends(Completed consolidateFriendsCompleted);
    // A consolidation ended: the networks it took in are marked consolidated.
    void NoteConsolidated(int32_t consolidated);
    bool HasUnconsolidatedFacebookFriends() const;
    std::string GetFBListAsStringAndSaveAsPreConsolidated();
    int32_t consolidationState() const { return m_consolidationState; }
    bool consolidatedFriendsCompleted() const { return m_consolidatedFriendsCompleted; }
    // A data refresh consolidates again on the next cycle.
    void ForgetConsolidationCompleted() { m_consolidatedFriendsCompleted = false; }
    // A logout of one network: its friends are consolidated again once back.
    void ForgetConsolidated(int32_t network) { m_consolidationState &= ~network; }
    void ForgetConsolidatedFacebookIds() { m_latestSuccesfullyConsolidatedFacebookIds.reset(); }

    // The token the device had before is unregistered (not on iOS).
    void ForgetOldDeviceToken(const std::optional<std::string>& oldDeviceToken);
    static void FireAndForgetUnregisterDevice(const std::string& token);
    void UnregisterDevice(Completed completionHandler);

private:
    void WWWRegisterUserCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                  const Completed& cookie);
    void WWWConsolidateFriendsCompleted(WWWRequestResult result, const std::optional<std::string>& output,
                                        const Completed& cookie);
    // The backend's answer to a registration; false when it cannot be trusted.
    bool ReadRegistration(const std::string& output);

    Host& m_host;
    Shared m_shared;
    int32_t m_userid = 0;
    bool m_registerUserCompleted = false;
    std::optional<std::string> m_tempRegisterUserData;
    int32_t m_consolidationState = 0;
    bool m_consolidatedFriendsCompleted = false;
    float m_lastConsolidateFriendCompleteTime = 0;
    std::optional<std::vector<std::string>> m_latestPreConsolidationFacebookIds;
    std::optional<std::vector<std::string>> m_latestSuccesfullyConsolidatedFacebookIds;
    // Answers that come back after the owner is gone see this token expired.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
