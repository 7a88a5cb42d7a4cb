#pragma once
#include "foundation/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The offer wall of the Supersonic network: whether it is allowed on this device,
// starting the network once the age answer is known, opening the wall for a named
// origin, and turning newly credited amounts into coins (one per credit), with the
// total paid kept in the cloud record and a slide-in for each payout. Credits are
// the network's word: there is no server check. The credit request is throttled on
// the monotonic clock (30 s, 120 s after a success) and a request that is never
// answered gives way after 60 s. One shared instance. Main thread only.
class OfferWallManager {
public:
    enum class RequestStates : int32_t { NotStarted = 0, InProgress = 1, Succeeded = 2, Failed = 3 };

    static constexpr const char* OFFERWALL_DISABLED_ONLINE_SETTING = "offerwall_disabled";
    static constexpr bool DEFAULT_DISABLED_ONLINE_SETTING = false;
    static constexpr double DEFAULT_REWARDS_REFRESH_INTERVAL_AFTER_FAIL = 30;
    static constexpr double DEFAULT_REWARDS_REFRESH_INTERVAL_AFTER_SUCCESS = 120;
    static constexpr double REQUEST_TIMEOUT_SECONDS = 60;
    static constexpr int32_t MINIMUM_SUPPORTED_ANDROID_API = 17;
    static constexpr const char* CURRENT_OFFERWALL_PROVIDER = "supersonic";

    static OfferWallManager& instance();
    // A fresh manager in place of the shared one, its flag cleared (tests).
    static void ResetForTests();

    void Initialize();
    bool IsOfferWallAllowed() const;
    static bool isOfferWallDisabled();
    bool IsOfferWallAvailable() const;
    void ShowOfferWall(const std::string& origin);
    void GetPendingRewards();
    static std::string GetSDKAppID();

    // True once per opening: reading clears it.
    static bool isOfferwallActive();
    static void SetOfferwallActive(bool active) { _isOfferwallActive = active; }

    RequestStates requestCreditsState() const { return _requestCreditsState; }

    Event<> onOfferWallReceived;
    Event<int32_t> onPendingRewardsReceived;

private:
    OfferWallManager() = default;
    void SetListeners();
    void OnRestrictionChanged();
    void OnOfferwallAvailable(const std::string& available);
    void OnOfferwallOpened();
    void OnOfferwallShowFailed(const std::string& error);
    void OnOfferwallAdCredited(const std::string& payload);
    // The coins a credit report pays; none when it cannot be read (logged).
    static std::optional<int32_t> CreditedAmount(const std::string& payload);
    void OnOfferwallClosed();
    void PayoutRewardToUser(int32_t amount);
    static void LogError(const std::string& message);

    RequestStates _requestCreditsState = RequestStates::NotStarted;
    // Seconds of real time since start-up, once a request was sent.
    double _lastTimeRewardsWereRequested = 0;
    bool _hasRequestedRewards = false;
    std::string _lastOriginForShow;
    bool _listenersSet = false;
    std::vector<Connection> _connections;
    Connection _restrictionChanged;

    static inline bool _isOfferwallActive = false;
    static inline std::unique_ptr<OfferWallManager> _instance;
};
