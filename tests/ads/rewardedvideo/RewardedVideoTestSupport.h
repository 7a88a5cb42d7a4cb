#pragma once
#include "ads/core/AdRuntimeTestSupport.h"
#include "ads/rewardedvideo/OfferWallManager.h"
#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "ads/setup/AdSystemManager.h"
#include "progression/rewards/CooldownManager.h"
#include "progression/rewards/RewardManager.h"
#include "progression/rewards/RewardRandom.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/UserSave.h"

#include <deque>
#include <memory>
#include <vector>

// Reward draws the test scripts: unit floats in order (0 once none is left).
class ScriptedRewardRandom : public IRewardRandom {
public:
    int32_t Range(int32_t min, int32_t) override { return min; }
    float value() override {
        if (values.empty()) return 0.0f;
        const float v = values.front();
        values.pop_front();
        return v;
    }
    int32_t SeparateRange(int32_t min, int32_t) override { return min; }
    std::deque<float> values;
};

// The ad runtime with one network "net" serving every video slot, the reward draws
// scripted, and the prize sequence, the offer wall and the reward queue fresh.
class RewardedVideoTest : public AdRuntimeTest {
protected:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;

    void SetUp() override {
        AdRuntimeTest::SetUp();
        RewardRandom::UseScriptedForTests(&random);
        RewardManager::ResetForTests();
        CooldownManager::ResetForTests();
        VideoAdPrizeManager::DebugReload();
        OfferWallManager::ResetForTests();
        Network("net");
        for (const char* list : {"pool1_videos_list", "pool2_videos_list", "home_interstitials_list"})
            settings->waterfalls[list] = {Entry("net", 1)};
        AdSystemManager::UseSettingsForTests(settings);
        queuedConnection = RewardManager::OnMysteryBoxAddedForUnlock.Subscribe(
            [this](const RewardManager::RewardPtr& reward) { added.push_back(reward); });
    }
    void TearDown() override {
        queuedConnection = {};
        added.clear();
        AdSystemManager::ResetForTests();
        AdSystemManager::UseSettingsForTests(nullptr);
        OfferWallManager::ResetForTests();
        CooldownManager::ResetForTests();
        RewardManager::ResetForTests();
        RewardRandom::UseScriptedForTests(nullptr);
        AdRuntimeTest::TearDown();
    }
    // The manager made and its first caching pass answered: filled or not.
    void CreateAdSystem(bool fill = true) {
        AdSystemManager::CreateAdSystemManager();
        for (int round = 0; round < 4; ++round) {
            Frames(2);
            while (!Provider("net")->requests.empty())
                Provider("net")->Finish(fill);
        }
        Frames(2);
    }
    // The daily keys prize is not due: the keys were last paid on the server's day.
    static void KeysSeenToday() {
        UserSave::SetLastKnownServerTime(DateTime(2026, 3, 10, 12, 0, 0));
        UserSave::SetLastTimeAVideoForKeysWasSeen(DateTime(2026, 3, 10, 8, 0, 0));
    }
    // Every reward queued for the celebration, in the order queued.
    const std::vector<std::shared_ptr<Reward>>& Queued() const { return added; }
    int EventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.events)
            n += e.name == name;
        return n;
    }

    ScriptedRewardRandom random;
    std::vector<std::shared_ptr<Reward>> added;
    Connection queuedConnection;
};
