#pragma once
#include "storage/save/SaveTestSupport.h"

#include "progression/hooks/RunBonuses.h"

// The run's bonus flags, set by each test.
class FakeRun : public IRunBonuses {
public:
    bool CharacterDayEventActivated() const override { return characterDay; }
    bool ScoreBoosterActivated() const override { return booster; }
    int32_t ScoreBoosterTier() const override { return boosterTier; }
    bool plusMultiplierEnabled() const override { return plusMultiplier; }
    bool doubleScoreActive() const override { return doubleScore; }
    bool IsARewardFromMysteryPowerup() const override { return mysteryHoverboard; }
    float GetRandomHoverboardDuration() const override { return 15.0f; }

    bool characterDay = false;
    bool booster = false;
    int32_t boosterTier = 1;
    bool plusMultiplier = false;
    bool doubleScore = false;
    bool mysteryHoverboard = false;
};

// A fresh save with the run installed.
class RunTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        SaveManager::Init();
        RunBonuses::Install(&run);
    }
    void TearDown() override {
        RunBonuses::Remove(RunBonuses::instance());
        SaveTest::TearDown();
    }
    FakeRun run;
};
