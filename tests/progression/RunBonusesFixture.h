#pragma once
#include "storage/save/SaveTestSupport.h"

#include "progression/stats/GameStats.h"

// A fresh save and fresh run statistics, which hold the run's bonus flags.
class RunTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        SaveManager::Init();
        GameStats::ResetForTests();
    }
    void TearDown() override {
        GameStats::ResetForTests();
        SaveTest::TearDown();
    }
    static GameStats& Stats() { return GameStats::Instance(); }
};
