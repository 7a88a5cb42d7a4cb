#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progression/CollectionFixture.h"
#include "progression/hooks/GameServices.h"
#include "progression/missions/Achievements.h"
#include "progression/missions/MissionsManager.h"
#include "progression/stats/GameStats.h"
#include "storage/save/facades/PlayerSave.h"

// The game services as the missions see them: sign-in flags and every
// achievement report, in order.
class FakeGameServices : public IGameServices {
public:
    bool facebookIsLoggedIn() const override { return facebook; }
    bool gamecenterIsLoggedIn() const override { return gamecenter; }
    void ReportAchievement(std::string_view id, float percent) override {
        reports.emplace_back(std::string(id), percent);
    }
    int Count(std::string_view id, float percent) const {
        int n = 0;
        for (const auto& [reported, value] : reports)
            n += reported == id && value == percent;
        return n;
    }
    bool facebook = false;
    bool gamecenter = false;
    std::vector<std::pair<std::string, float>> reports;
};

// The collection's fixture with the mission engine and the run statistics fresh
// for each test.
class MissionsTest : public CollectionTest {
protected:
    void SetUp() override {
        CollectionTest::SetUp();
        GameServices::Install(&services);
    }
    void TearDown() override {
        MissionsManager::ResetForTests();
        GameStats::ResetForTests();
        GameServices::Remove(GameServices::instance());
        CollectionTest::TearDown();
    }
    static MissionsManager& Missions() { return MissionsManager::Instance(); }
    static int32_t Progress(int32_t index) { return PlayerSave::GetCurrentMissionProgress(index); }
    // Moves to the set with fresh progress.
    static void OnSet(int32_t set) {
        Missions();
        PlayerSave::SetCurrentMissionSet(-1);
        Missions().SetCurrentMissionSet(set);
    }
    // Achievement k is index k + 3.
    static int32_t Achievement(MissionType type) {
        return Achievements::Instance().GetAchievementIndexInArray(type) + MissionsManager::MISSION_COUNT_IN_SET;
    }
    static void CompleteSlot(int32_t slot) {
        PlayerSave::SetCurrentMissionProgress(slot, Missions().combinedArray()[static_cast<size_t>(slot)].goal);
    }

    FakeGameServices services;
};
