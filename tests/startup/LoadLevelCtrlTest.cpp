#include "startup/LoadLevelCtrl.h"
#include "bundles/BundleTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/random/pools/Stowage.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "startup/config/OnlineSettingsManager.h"
#include "startup/hooks/StartupCloudSave.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/files/FileUtil.h"

#include <set>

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
        StartupCloudSave::Install(&cloud);
    }
    void TearDown() override {
        StartupCloudSave::Remove(StartupCloudSave::instance());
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

// The game's own language data: the settings' texts are looked up by its locale codes.
class LoadingTipsTest : public RemoteConfigTest {};

TEST_F(LoadingTipsTest, APlayerTipIsShownOnlyWhenTheSettingsOfferAndAllowACompleteOne) {
    struct Case {
        const char* what;
        bool initialized;
        const char* allow;
        const char* title;
        const char* tips;
        const char* userLine; // empty: a built-in tip
        const char* tip;
    };
    const char* full = R"([{"userName":"Ana","city":"Porto","country":"PT","tip":"Jump early"}])";
    const std::vector<Case> cases = {
        {"offered and allowed", true, "true", "Players say", full, "- Ana, Porto, PT -", "\"Jump early\""},
        {"switch off (the default)", true, "false", "Players say", full, "", nullptr},
        {"empty title", true, "true", "", full, "", nullptr},
        {"empty list", true, "true", "Players say", "[]", "", nullptr},
        {"empty city", true, "true", "Players say",
         R"([{"userName":"Ana","city":"","country":"PT","tip":"Jump early"}])", "", nullptr},
        {"settings not started", false, "true", "Players say", full, "", nullptr},
    };
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    const std::string locale =
        Info::Localization::LocalizedOnlineSettings(std::make_shared<Info::OnlineSettingsData>()).combinedLocale();
    ASSERT_FALSE(locale.empty());
    auto Text = [](std::string_view key) {
        std::optional<std::string_view> text = Strings::Get(key);
        return text && !text->empty() ? std::string(*text) : std::string(key);
    };
    std::set<std::string> builtIn;
    for (const char* key : LoadLevelCtrl::_standardTipArray)
        builtIn.insert(Text(key));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Info::OnlineSettingsManager::ResetForTests();
        const std::string cached = std::string(R"({"result":{"allowLoadScreenUserTips":)") + c.allow +
                                   R"(,"loadScreenTitle":{")" + locale + R"(":")" + c.title + R"("},"userTips":{")" +
                                   locale + R"(":)" + c.tips + "}}}";
        Tessal::Common::Utility::FileUtil::Save((data.path() / "settings").string(),
                                                std::vector<uint8_t>(cached.begin(), cached.end()));
        BuildConfiguration config = BuildConfiguration::Get();
        config.backendSettingsUrl = "https://localhost:1/";
        BuildConfiguration::Replace(config);
        if (c.initialized) Info::OnlineSettingsManager::Initialize();
        engine::GameObject* object = engine::GameObject::Create("Tips");
        object->SetActive(false);
        LoadLevelCtrl* ctrl = object->AddComponent<LoadLevelCtrl>();
        ctrl->SetLabels();
        if (*c.userLine) {
            EXPECT_TRUE(ctrl->userNameShown());
            EXPECT_EQ(ctrl->titleTipText(), c.title);
            EXPECT_EQ(ctrl->userNameText(), c.userLine);
            EXPECT_EQ(ctrl->tipText(), c.tip);
        } else {
            EXPECT_FALSE(ctrl->userNameShown());
            EXPECT_EQ(ctrl->titleTipText(), Text("LOAD_LEVEL_CTRL_TIP_MESSAGE"));
            EXPECT_TRUE(builtIn.contains(ctrl->tipText())) << ctrl->tipText();
        }
        engine::Destroy(object);
    }
}

} // namespace
