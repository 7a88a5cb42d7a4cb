#include "startup/LoadLevelCtrl.h"
#include "bundles/BundleTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "foundation/random/pools/Stowage.h"
#include "startup/hooks/StartupCloudSave.h"

namespace {

using LoadLevel::LoadLevelCtrl;
using VARNOK::Components::Utilities::Stowage;

class CloudStartup : public IStartupCloudSave {
public:
    bool initializedAtStartup() const override { return done; }
    bool done = false;
};

class LoadLevelTest : public BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        StandardContent();
        LoadLevelCtrl::ResetForTests();
        engine::SceneManager::RegisterScene("Merge", [this](engine::Scene&) { ++gameScenesBuilt; });
        StartupCloudSave::SetInstance(&cloud);
    }
    void TearDown() override {
        StartupCloudSave::SetInstance(nullptr);
        LoadLevelCtrl::realTime = nullptr;
        Stowage::BalancingBudgetMS = 5;
        BundleTest::TearDown();
    }
    LoadLevelCtrl* Begin() {
        engine::GameObject* object = engine::GameObject::Create("LoadLevel");
        return object->AddComponent<LoadLevelCtrl>();
    }
    CloudStartup cloud;
    int gameScenesBuilt = 0;
};

TEST_F(LoadLevelTest, ProgressFormulaOverThreeSteps) {
    struct Step {
        const char* what;
        std::function<void()> act;
        float expected;
    };
    // A fresh controller's numbers are reached through its own operations.
    engine::GameObject* object = engine::GameObject::Create("Bar");
    LoadLevelCtrl* bar = object->AddComponent<LoadLevelCtrl>();
    object->SetActive(false); // no load routine: only the arithmetic
    const std::vector<Step> steps = {
        {"start", [] {}, 0.0f},
        {"rise capped per call", [&] { bar->SetCurrentProgress(0.9f, 0.1f / 3); }, (0.1f / 3) / 3},
        {"never moves back", [&] { bar->SetCurrentProgress(0.0f, 1); }, (0.1f / 3) / 3},
        {"step 1 closes part filled", [&] { bar->MarkProgress(); }, (0.1f / 3) / 3},
        {"scene load reports 0.9", [&] { bar->SetCurrentProgress(0.9f, 1); }, 0.0111111f + 0.9f * (1 - 0.0111111f) / 2},
        {"step 2 closes at 0.9", [&] { bar->MarkProgress(); }, 0.0111111f + 0.9f * (1 - 0.0111111f) / 2},
        {"last step takes values as given", [&] { bar->SetCurrentProgress(0.2f, 0.01f); }, -1},
        {"and fills to 1", [&] { bar->SetCurrentProgress(1.0f, 0.01f); }, 1.0f},
    };
    float previous = 0;
    for (const Step& s : steps) {
        s.act();
        if (s.expected >= 0)
            EXPECT_NEAR(bar->GetProgress(), s.expected, 1e-5f) << s.what;
        else
            EXPECT_GT(bar->GetProgress(), previous) << s.what;
        previous = bar->GetProgress();
    }
}

TEST_F(LoadLevelTest, CachesWithinTheBudgetThenWaitsThenLoadsTheGameAndFinishes) {
    // Each read of the real-time clock sees 60 ms pass: two bundles fit one frame's budget.
    double now = 0;
    LoadLevelCtrl::realTime = [&] { return now += 0.06; };
    LoadLevelCtrl* ctrl = Begin();
    Frame();
    EXPECT_GE(ctrl->budgetedFrames(), 1) << "caching spread over frames";
    Frames(5);
    for (const char* name : {"a", "a_idles", "b"})
        EXPECT_TRUE(AssetBundleCache::IsAssetBundleCached(name, 1)) << name;
    EXPECT_EQ(ctrl->loadSteps(), 2) << "caching closed";
    const float atStepOne = ctrl->GetProgress();
    Frames(10);
    EXPECT_EQ(gameScenesBuilt, 0) << "waits for the cloud save's start-up";
    EXPECT_FLOAT_EQ(ctrl->GetProgress(), atStepOne);
    (void)AppRefreshHandler::StartRefresh(RefreshType::Data);
    cloud.done = true;
    int refreshFrames = 0;
    while (AppRefreshHandler::refreshInProgress() && refreshFrames < 100) {
        Frame();
        ++refreshFrames;
        EXPECT_EQ(gameScenesBuilt, 0) << "and for the refresh";
    }
    EXPECT_GT(refreshFrames, 0);
    EXPECT_FALSE(LoadLevelCtrl::startupFinished());
    engine::Ref<LoadLevelCtrl> held(ctrl);
    int32_t seenBudget = 0;
    for (int i = 0; i < 200 && !LoadLevelCtrl::startupFinished(); ++i) {
        Frame();
        seenBudget = std::max(seenBudget, Stowage::BalancingBudgetMS);
    }
    EXPECT_EQ(gameScenesBuilt, 1);
    EXPECT_TRUE(LoadLevelCtrl::startupFinished());
    EXPECT_EQ(seenBudget, 50) << "balancing ran at the loading budget";
    EXPECT_EQ(Stowage::BalancingBudgetMS, 5) << "and went back before the loading scene went";
    Frame();
    EXPECT_FALSE(held) << "the loading object is gone";
}

} // namespace
