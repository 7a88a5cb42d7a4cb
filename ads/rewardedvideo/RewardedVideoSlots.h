#pragma once
#include "foundation/Event.h"
#include "progression/hooks/EarnCoinsVideo.h"
#include "startup/hooks/HousekeepingOfferWall.h"
#include "ui/framework/hooks/FrontScreenServices.h"
#include "ui/framework/hooks/GameOverAds.h"
#include "ui/framework/hooks/MenuStickerSources.h"
#include "ui/framework/hooks/StoreVideos.h"

#include <string>
#include <vector>

// What the layers below ask of the rewarded videos, answered by the ad system
// manager, the video prize sequence, the coins-for-video table and the offer wall.

// The free-coin screen's video at the earn-coins location, paying the prize sequence.
class RewardedVideoEarnCoins : public IEarnCoinsVideo {
public:
    bool IsCached() const override;
    void Show(std::function<void()> onWatched) override;
    void GiveReward(UI::Screens::RewardManagement::UnlockItemSource rewardSource) override;
};

class RewardedVideoHousekeeping : public IHousekeepingOfferWall {
public:
    void InitializeOfferWall() override;
    DateTime GetLastTimeAVideoForKeysWasSeen() const override;
    bool isOfferwallActive() override;
};

class RewardedVideoGameOverAds : public IGameOverAds {
public:
    bool IsDoubleCoinsVideoCached() const override;
    void ShowDoubleCoinsVideo(std::function<void()> onWatched) override;
    bool IsInterstitialCached() const override;
    void ShowInterstitial() override;
    void LogAttemptToShowDoubleCoinsButton() override;
};

class RewardedVideoKeys : public IKeysVideo {
public:
    bool IsVideoForKeysAvailable() const override;
};

// The main menu's ads; the ad system's cache reports are passed on as the front
// screen's events while this lives.
class RewardedVideoFrontScreenAds : public IFrontScreenAds {
public:
    RewardedVideoFrontScreenAds();
    bool isInitialized() const override;
    bool IsHomeInterstitialCached() const override;
    void ShowHomeInterstitial() override;
    bool IsHomeVideoCached() const override;
    void LogAttemptToShowHomeVideoButton(bool cached) override;
    bool IsVideoForKeysAvailable() const override;

private:
    std::vector<Connection> _connections;
};

class RewardedVideoFrontScreenOfferWall : public IFrontScreenOfferWall {
public:
    RewardedVideoFrontScreenOfferWall();
    bool IsOfferWallAllowed() const override;
    bool IsOfferWallAvailable() const override;
    void ShowOfferWall(const std::string& placement) override;
    void GetPendingRewards() override;

private:
    Connection _received;
};

class RewardedVideoStoreVideos : public IStoreVideos {
public:
    bool IsLocationAvailable(const std::string& location) const override;
    bool IsCached(const std::string& location) const override;
    void Show(const std::string& location, std::function<void()> onWatched) override;
    int32_t CoinsForVideoAmount() override;
    void LogAttemptToShowButton(const std::string& location) override;
    void LogButtonClick(const std::string& location) override;
};
