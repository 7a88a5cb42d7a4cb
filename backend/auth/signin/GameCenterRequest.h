#pragma once
#include "backend/auth/signin/GameCenterPlugin.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The awaitable forms of the Game Center operations: the caller fills a record,
// hands it to the GameCenterPlugin operation of the same name and may wait on the
// routine it gets back. Each run starts by clearing every output, so a reused record
// never shows an earlier run's time-out, error or results. A record whose time-out
// (seconds of real time; 0 or less waits for the answer however long) passes is done
// with didTimeout and an error, and its ticket leaves the ticket store: a late answer
// finds nothing to call.
namespace Tessal::Common::Plugins::SignIn {

class GameCenterRequest {
public:
    virtual ~GameCenterRequest() = default;

    float timeout = 0;
    bool didTimeout = false;
    bool isDone = false;
    std::optional<std::string> error;

    // The outputs back to their empty state; the inputs stay.
    virtual void ResetOutputs() {
        didTimeout = false;
        isDone = false;
        error.reset();
    }
};

class GameCenterGenerateIdentityVerificationSignatureRequest : public GameCenterRequest {
public:
    std::optional<std::string> publicKeyUrl;
    std::optional<std::vector<uint8_t>> signature;
    std::optional<std::vector<uint8_t>> salt;
    uint64_t timestamp = 0;
    void ResetOutputs() override {
        GameCenterRequest::ResetOutputs();
        publicKeyUrl.reset();
        signature.reset();
        salt.reset();
        timestamp = 0;
    }
};

class GameCenterLoadFriendsRequest : public GameCenterRequest {
public:
    std::optional<std::vector<std::string>> result;
    void ResetOutputs() override {
        GameCenterRequest::ResetOutputs();
        result.reset();
    }
};

class GameCenterLoadPlayersRequest : public GameCenterRequest {
public:
    std::vector<std::string> playerIDs;
    std::optional<std::vector<GameCenterPlugin::Player>> result;
    void ResetOutputs() override {
        GameCenterRequest::ResetOutputs();
        result.reset();
    }
};

class GameCenterLoadPhotoRequest : public GameCenterRequest {
public:
    std::string playerID;
    GameCenterPlugin::PhotoSize size = GameCenterPlugin::PhotoSize::Small;
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    std::shared_ptr<engine::Texture2D> result;
    void ResetOutputs() override {
        GameCenterRequest::ResetOutputs();
        result.reset();
    }
};

class GameCenterLoadLeaderboardRequest : public GameCenterRequest {
public:
    std::string category;
    GameCenterPlugin::LeaderboardTimeScope timeScope = GameCenterPlugin::LeaderboardTimeScope::Today;
    GameCenterPlugin::LeaderboardPlayerScope playerScope = GameCenterPlugin::LeaderboardPlayerScope::Global;
    int32_t rangeBegin = 0;
    int32_t rangeCount = 0;
    // When set, the leaderboard of these players; scope and range are not used.
    std::optional<std::vector<std::string>> playerIDs;
    std::shared_ptr<GameCenterPlugin::Leaderboard> result;
    void ResetOutputs() override {
        GameCenterRequest::ResetOutputs();
        result.reset();
    }
};

class GameCenterLoadAchievementsRequest : public GameCenterRequest {
public:
    std::optional<std::vector<GameCenterPlugin::Achievement>> result;
    void ResetOutputs() override {
        GameCenterRequest::ResetOutputs();
        result.reset();
    }
};

class GameCenterLoadAchievementDescriptionsRequest : public GameCenterRequest {
public:
    std::optional<std::vector<GameCenterPlugin::AchievementDescription>> result;
    void ResetOutputs() override {
        GameCenterRequest::ResetOutputs();
        result.reset();
    }
};

class GameCenterReportScoreRequest : public GameCenterRequest {
public:
    std::string category;
    int64_t scoreValue = 0;
    uint64_t scoreContext = 0;
};

class GameCenterReportAchievementsRequest : public GameCenterRequest {
public:
    GameCenterReportAchievementsRequest(std::vector<GameCenterPlugin::Achievement> achievements,
                                        bool showsCompletionBanner)
        : achievements(std::move(achievements)), showsCompletionBanner(showsCompletionBanner) {}
    GameCenterReportAchievementsRequest(GameCenterPlugin::Achievement achievement, bool showsCompletionBanner)
        : achievements{std::move(achievement)}, showsCompletionBanner(showsCompletionBanner) {}
    GameCenterReportAchievementsRequest(std::string identifier, float percentComplete, bool showsCompletionBanner)
        : achievements{GameCenterPlugin::Achievement{std::move(identifier), percentComplete, {}}},
          showsCompletionBanner(showsCompletionBanner) {}

    std::vector<GameCenterPlugin::Achievement> achievements;
    bool showsCompletionBanner = false;
};

} // namespace Tessal::Common::Plugins::SignIn
