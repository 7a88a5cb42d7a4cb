/*
 * Drives the loading controller through start-up with scripted answers and checks what the player
 * sees and when the game scene is built. The fixtures swap in a controllable cloud save, a
 * counting game scene, native classes with fixed insets and saved settings. Frames are stepped by
 * hand: the controller caches bundles, waits for the cloud save and a running refresh, loads the
 * game and destroys its loading objects. Its clock and the balancing budget are static and are put
 * back in teardown. Tests of texts or arithmetic keep the controller's object inactive and call
 * its methods directly.
 */
#include "startup/LoadLevelCtrl.h"
#include "bundles/BundleTestSupport.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/Screen.h"
#include "engine/rendering/TexturedMaterial.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/random/TRandom.h"
#include "foundation/random/pools/Stowage.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "platform/PlatformFixture.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "startup/LoadingScene.h"
#include "startup/SplashScaler.h"
#include "startup/config/OnlineSettingsManager.h"
#include "startup/hooks/LoadingColors.h"
#include "startup/hooks/StartupCloudSave.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/files/FileUtil.h"

#include <set>

namespace {

using LoadLevel::LoadLevelCtrl;
using VARNOK::Components::Utilities::Stowage;

// A cloud save whose start-up ends only when a test sets done, which holds the controller at its
// waiting point for as long as the test needs.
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
        // The callback counts instead of building a game. A count of 0 shows the controller is
        // still waiting, and 1 that the game was loaded exactly once.
        engine::SceneManager::RegisterScene("Merge", [this](engine::Scene&) { ++gameScenesBuilt; });
        StartupCloudSave::Install(&cloud);
    }
    void TearDown() override {
        StartupCloudSave::Remove(StartupCloudSave::instance());
        // A test's clock may capture its own local variables by reference, so the function must
        // not outlive the test.
        LoadLevelCtrl::realTime = nullptr;
        // A test that stops before the hand-over would otherwise pass the raised budget on to
        // later tests.
        Stowage::BalancingBudgetMS = 5;
        BundleTest::TearDown();
    }
    LoadLevelCtrl* Begin() {
        engine::GameObject* object = engine::GameObject::Create("LoadLevel");
        return object->AddComponent<LoadLevelCtrl>();
    }
    // The cloud save's start-up ends; the frames run until the hand-over and one more,
    // in which what went with it is destroyed.
    void RunToHandOver() {
        cloud.done = true;
        // The cap of 300 frames turns a hand-over that never comes into a failure rather than an
        // endless loop. The assertion leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        for (int i = 0; i < 300 && !LoadLevelCtrl::startupFinished(); ++i)
            Frame();
        ASSERT_TRUE(LoadLevelCtrl::startupFinished());
        Frame();
    }
    CloudStartup cloud;
    int gameScenesBuilt = 0;
};

// The loading screen as the scene sets it up: labels, a bar over a background
// 600 units wide, a backdrop, the splash picture and a root 1280 units high.
struct LoadingScreen {
    LoadingScreen() {
        engine::GameObject* rootObject = engine::GameObject::Create("UI Root");
        root = rootObject->AddComponent<engine::ui::Root>();
        // This height sets the scale for the insets: 1280 units cover the whole screen, whatever
        // its pixels or points.
        root->SetManualHeight(1280);
        rootObject->AddComponent<engine::ui::Panel>();
        auto label = [&](const char* name) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetParent(rootObject->transform(), false);
            return go->AddComponent<engine::ui::Label>();
        };
        title = label("Title");
        tip = label("Tip");
        userName = label("UserName");
        loading = label("Loading");
        engine::GameObject* barObject = engine::GameObject::Create("Bar");
        barObject->transform()->SetParent(rootObject->transform(), false);
        bar = barObject->AddComponent<engine::ui::ProgressBar>();
        auto sprite = [&](const char* name, int32_t width) {
            engine::GameObject* go = engine::GameObject::Create(name);
            go->transform()->SetParent(barObject->transform(), false);
            engine::ui::Sprite* s = go->AddComponent<engine::ui::Sprite>();
            s->SetDimensions(width, 20);
            return s;
        };
        bar->backgroundWidget = sprite("Back", 600);
        bar->foregroundWidget = sprite("Front", 600);
        engine::GameObject* back = engine::GameObject::Create("Background");
        back->transform()->SetParent(rootObject->transform(), false);
        background = back->AddComponent<engine::ui::Sprite>();
        splash = engine::GameObject::Create("Splash");
        auto material = std::make_shared<engine::TexturedMaterial>("Splash");
        texture = std::make_shared<engine::Texture2D>(4, 4);
        material->SetMainTexture(texture);
        splash->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    }
    // The controller with its references set before it wakes, as a scene has them.
    LoadLevelCtrl* Controller() {
        engine::GameObject* object = engine::GameObject::Create("LoadLevel");
        object->SetActive(false);
        LoadLevelCtrl* ctrl = object->AddComponent<LoadLevelCtrl>();
        ctrl->_titleTipLabel = title;
        ctrl->_tipLabel = tip;
        ctrl->_userNameLabel = userName;
        ctrl->_loadingLabel = loading;
        ctrl->_slider = bar;
        ctrl->_splashObject = splash;
        ctrl->_background = background;
        ctrl->_uiRoot = root;
        // The controller wakes inside this call and adjusts for the insets there, since
        // LoadingInsetsTest reads the results without running a frame.
        object->SetActive(true);
        return ctrl;
    }
    // The scene owns these objects, and the pointers are not cleared when they are destroyed. A
    // test that outlives one, as with the splash, must take an engine::Ref first.
    engine::ui::Root* root;
    engine::ui::Label *title, *tip, *userName, *loading;
    engine::ui::ProgressBar* bar;
    engine::ui::Widget* background;
    engine::GameObject* splash;
    std::shared_ptr<engine::Texture2D> texture;
};

class Palette : public ILoadingColors {
public:
    std::optional<engine::Color> Color(std::string_view name) const override {
        for (const auto& [known, color] : colors)
            if (known == name) return color;
        return std::nullopt;
    }
    // In the order listed, these reach the tip, the user name, the bar's front and the bar's back.
    // No two are equal, so a swap shows up.
    std::vector<std::pair<std::string, engine::Color>> colors = {{"midnight", {0.1f, 0.2f, 0.3f}},
                                                                 {"peacock", {0.2f, 0.4f, 0.6f}},
                                                                 {"sun", {1.0f, 0.8f, 0.0f}},
                                                                 {"sky", {0.5f, 0.7f, 1.0f}}};
};

class LoadingInsetsTest : public LoadLevelTest {
protected:
    void TearDown() override {
        using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
        // Nothing answers through the scripted classes once they are gone.
        DeviceUtility::ResetForTests();
        // The fakes are fixture members that die after TearDown, so the bridge forgets them here,
        // before the device utility starts again in simulated mode.
        engine::NativeBridge::ResetForTests();
        DeviceUtility::SetSimulatedDevice(true);
        DeviceUtility::Init();
        engine::Application::SetFlavour(engine::DeviceFlavour::Android);
        Utilities::SafeArea::PortraitUpsideDownIsAllowed = true;
        engine::Screen::ResetForTests();
        LoadLevelTest::TearDown();
    }
    // The Android fake answers in pixels, the iOS fake in points. Both are registered anew for
    // each case, because each case begins by resetting the bridge.
    FakeJavaClass plugin{"com.tessal.engineplugin.deviceutility.DeviceUtilityBridgeAndroid",
                         {"set_debugLogEnabled", "getTopInset", "getBottomInset"}};
    FakeJavaClass viewController{
        IOSViewController::NATIVE_CLASS, {}, {"_GetBottomInsetInPoints", "_GetDeviceHeightInPoints"}};
};

TEST_F(LoadingInsetsTest, ABottomInsetMovesTheBackgroundDownAndACutOutKeepsAnAndroidPhoneUpright) {
    struct Case {
        const char* what;
        engine::DeviceFlavour flavour;
        int32_t top, bottom;          // Android cut-outs in pixels, on a screen 2400 high
        int32_t iosBottom, iosHeight; // the view controller's points
        // Root units added to the background's top anchor, after rounding to a whole unit.
        float raised;
        bool locked;
    };
    // The bottom inset is scaled by the root's 1280 units over the screen height. On Android 100 *
    // 1280 / 2400 is 53.3, giving 53; on the iPhone 34 * 1280 / 812 is 53.6, giving 54. A top
    // inset alone moves nothing but still locks the rotation. The Kindle reports both insets and
    // must ignore them, and the iPhone moves the background without being locked.
    const std::vector<Case> cases = {
        {"a home bar", engine::DeviceFlavour::Android, 0, 100, 0, 0, 53, true},
        {"a notch only", engine::DeviceFlavour::Android, 80, 0, 0, 0, 0, true},
        {"no cut-outs", engine::DeviceFlavour::Android, 0, 0, 0, 0, 0, false},
        {"a Kindle", engine::DeviceFlavour::Kindle, 80, 100, 0, 0, 0, false},
        {"an iPhone's home indicator", engine::DeviceFlavour::IOS, 0, 0, 34, 812, 54, false},
    };
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::NativeBridge::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Screen::SetResolution(1080, 2400);
        // Everything the lock changes starts in the opposite state, so a value left over from the
        // previous case cannot pass for a result.
        engine::Screen::SetAutorotateToLandscapeLeft(true);
        engine::Screen::SetAutorotateToLandscapeRight(true);
        engine::Screen::SetAutorotateToPortraitUpsideDown(true);
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        Utilities::SafeArea::PortraitUpsideDownIsAllowed = true;
        engine::Application::SetFlavour(c.flavour);
        plugin.Register();
        plugin.answers["getTopInset"] = c.top;
        plugin.answers["getBottomInset"] = c.bottom;
        viewController.Register();
        viewController.answers["_GetBottomInsetInPoints"] = c.iosBottom;
        viewController.answers["_GetDeviceHeightInPoints"] = c.iosHeight;
        DeviceUtility::SetSimulatedDevice(false);
        DeviceUtility::Init();
        LoadingScreen screen;
        // A starting offset other than zero tells adding from overwriting: the home bar case must
        // end at 63, not 53.
        screen.background->topAnchor.absolute = 10;
        LoadLevelCtrl* ctrl = screen.Controller();
        EXPECT_FLOAT_EQ(screen.background->topAnchor.absolute, 10 + c.raised);
        EXPECT_EQ(!engine::Screen::autorotateToLandscapeLeft(), c.locked);
        EXPECT_EQ(!engine::Screen::autorotateToLandscapeRight(), c.locked);
        EXPECT_EQ(!engine::Screen::autorotateToPortraitUpsideDown(), c.locked);
        EXPECT_EQ(!Utilities::SafeArea::PortraitUpsideDownIsAllowed, c.locked);
        EXPECT_EQ(engine::Screen::orientation() == engine::ScreenOrientation::AutoRotation, c.locked);
        engine::Destroy(ctrl->gameObject());
        Frame();
    }
}

TEST_F(LoadLevelTest, TheScreenShowsTheTipsInThePalettesColoursAndTheBarFollowsTheProgress) {
    Palette palette;
    // The palette goes in before the controller wakes and comes out after one frame, so the
    // colours checked below must already be stored on the widgets.
    LoadingColors::Install(&palette);
    LoadingScreen screen;
    // Shown on purpose, so that finding it hidden later proves the controller hid it.
    screen.userName->gameObject()->SetActive(true);
    LoadLevelCtrl* ctrl = screen.Controller();
    Frame();
    LoadingColors::Remove(&palette);
    // No backend settings here: a built-in tip, without a user line.
    EXPECT_EQ(screen.loading->text(), ctrl->loadingText());
    EXPECT_FALSE(screen.loading->text().empty());
    EXPECT_EQ(screen.title->text(), ctrl->titleTipText());
    EXPECT_EQ(screen.tip->text(), ctrl->tipText());
    EXPECT_FALSE(screen.tip->text().empty());
    EXPECT_FALSE(screen.userName->gameObject()->activeSelf()) << "a built-in tip has no author";
    EXPECT_EQ(screen.tip->color(), (engine::Color{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(screen.userName->color(), (engine::Color{0.2f, 0.4f, 0.6f}));
    EXPECT_EQ(screen.bar->foregroundWidget->color(), (engine::Color{1.0f, 0.8f, 0.0f}));
    EXPECT_EQ(screen.bar->backgroundWidget->color(), (engine::Color{0.5f, 0.7f, 1.0f}));
    // A player's tip shows its author.
    ctrl->SetUserTip("Players say", {Info::UserTip{"Ana", "Porto", "PT", "Jump early"}});
    // SetUserTip writes the labels without waiting for a frame: name, city and country are joined
    // between dashes and the tip gets quotation marks. The bar is compared only after a further
    // frame.
    EXPECT_TRUE(screen.userName->gameObject()->activeSelf());
    EXPECT_EQ(screen.userName->text(), "- Ana, Porto, PT -");
    EXPECT_EQ(screen.tip->text(), "\"Jump early\"");
    EXPECT_EQ(screen.title->text(), "Players say");
    Frame();
    EXPECT_FLOAT_EQ(screen.bar->value(), ctrl->GetProgress());
}

TEST_F(LoadLevelTest, HandingOverDropsTheSplashTextureAndDestroysTheSplash) {
    LoadingScreen screen;
    engine::Ref<engine::GameObject> splash(screen.splash);
    engine::Renderer* renderer = screen.splash->GetComponent<engine::Renderer>();
    // Holding the material keeps it alive past its renderer, so the test can see that its texture
    // was cleared rather than merely destroyed with the splash.
    std::shared_ptr<engine::Material> shared = renderer->sharedMaterial();
    screen.Controller();
    ASSERT_NO_FATAL_FAILURE(RunToHandOver());
    EXPECT_FALSE(splash) << "the splash picture is gone";
    EXPECT_EQ(std::static_pointer_cast<engine::TexturedMaterial>(shared)->mainTexture(), nullptr)
        << "unloaded for whatever else shows it";
    EXPECT_EQ(screen.texture.use_count(), 1) << "nothing holds the splash texture but the test";
    EXPECT_FLOAT_EQ(screen.bar->value(), 1.0f);
}

TEST_F(LoadLevelTest, ProgressFormulaOverThreeSteps) {
    struct Step {
        const char* what;
        std::function<void()> act;
        // A negative value means no exact figure: the step must only raise the progress above the
        // previous one.
        float expected;
    };
    // A fresh controller's numbers are reached through its own operations.
    engine::GameObject* object = engine::GameObject::Create("Bar");
    LoadLevelCtrl* bar = object->AddComponent<LoadLevelCtrl>();
    object->SetActive(false); // no load routine: only the arithmetic
    // Each value maps to base + value * (1 - base) / steps left, where base is the progress at the
    // last MarkProgress. The first call is capped at 0.1 / 3 and yields 0.0333 / 3 = 0.0111. With
    // that as base, 0.9 in step 2 gives 0.0111 + 0.9 * 0.9889 / 2 = 0.4561. In the last step the
    // cap of 0.01 no longer applies: 0.2 gives a rise, and 1.0 fills the bar in one call.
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
    // Time moves only when the clock is read, so the number of bundles per frame doesn't depend on
    // the machine's speed.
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
    // No frame runs between the start of the refresh and this line, so from here the refresh alone
    // holds the controller back.
    cloud.done = true;
    int refreshFrames = 0;
    while (AppRefreshHandler::refreshInProgress() && refreshFrames < 100) {
        Frame();
        ++refreshFrames;
        // Checked after the frame, so this covers the frame in which the refresh ends as well: the
        // game may be built in a later one at the earliest.
        EXPECT_EQ(gameScenesBuilt, 0) << "and for the refresh";
    }
    // Guards the loop above: had the refresh never been in progress, its checks would not have run
    // at all.
    EXPECT_GT(refreshFrames, 0);
    EXPECT_FALSE(LoadLevelCtrl::startupFinished());
    engine::Ref<LoadLevelCtrl> held(ctrl);
    int32_t seenBudget = 0;
    for (int i = 0; i < 200 && !LoadLevelCtrl::startupFinished(); ++i) {
        Frame();
        // The raised budget is back at 5 by the end of loading, so the highest value seen after a
        // frame is kept.
        seenBudget = std::max(seenBudget, Stowage::BalancingBudgetMS);
    }
    EXPECT_EQ(gameScenesBuilt, 1);
    EXPECT_TRUE(LoadLevelCtrl::startupFinished());
    EXPECT_EQ(seenBudget, 50) << "balancing ran at the loading budget";
    EXPECT_EQ(Stowage::BalancingBudgetMS, 5) << "and went back before the loading scene went";
    Frame();
    EXPECT_FALSE(held) << "the loading object is gone";
}

TEST_F(LoadLevelTest, TheBuiltLoadingSceneSetsEveryReferenceAndGoesWithTheHandOver) {
    engine::ScopedLogCapture log;
    LoadLevelCtrl* ctrl = LoadLevel::LoadingScene::Build(
        [](engine::GameObject& uiRoot) { uiRoot.GetComponent<engine::ui::Root>()->SetManualHeight(1000); });
    ASSERT_TRUE(ctrl->_uiRoot && ctrl->_background && ctrl->_slider && ctrl->_splashObject);
    ASSERT_TRUE(ctrl->_titleTipLabel && ctrl->_tipLabel && ctrl->_userNameLabel && ctrl->_loadingLabel);
    EXPECT_EQ(ctrl->_uiRoot->manualHeight(), 1000) << "sized before the controller woke";
    ASSERT_TRUE(ctrl->_slider->backgroundWidget && ctrl->_slider->foregroundWidget);
    // Taken while everything exists: after the hand-over the controller itself is gone, so nothing
    // may be read through ctrl.
    engine::Ref<engine::ui::Root> root(ctrl->_uiRoot.get());
    engine::Ref<engine::GameObject> splash(ctrl->_splashObject.get());
    SplashScaler* scaler = splash->GetComponent<SplashScaler>();
    ASSERT_NE(scaler, nullptr);
    engine::Ref<engine::Camera> camera(scaler->cam.get());
    Frame();
    EXPECT_TRUE(scaler->passed) << "the splash is placed in front of its camera";
    EXPECT_FALSE(ctrl->tipText().empty());
    EXPECT_EQ(ctrl->_tipLabel->text(), ctrl->tipText());
    ASSERT_NO_FATAL_FAILURE(RunToHandOver());
    EXPECT_FALSE(root) << "the loading interface goes with the controller";
    EXPECT_FALSE(splash);
    EXPECT_FALSE(camera);
    EXPECT_FALSE(log->Contains("SplashScaler")) << "the splash had its camera";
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
        // Null where a built-in tip is expected; read only in the branch with a user line.
        const char* tip;
    };
    const char* full = R"([{"userName":"Ana","city":"Porto","country":"PT","tip":"Jump early"}])";
    // The first case meets every condition and each later one breaks a single one, so a failure
    // names the condition that was ignored.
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
    // Only the locale code is wanted from this empty settings object. Using the code's own answer
    // as the JSON key keeps the texts findable whatever the default language is.
    const std::string locale =
        Info::Localization::LocalizedOnlineSettings(std::make_shared<Info::OnlineSettingsData>()).combinedLocale();
    ASSERT_FALSE(locale.empty());
    // A missing or empty text falls back to its key, and the controller is held to the same rule,
    // so the comparison works even for an untranslated tip.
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
        // The switch and the tips go in as raw JSON, so they must be valid there (true, false, an
        // array), while the title is quoted here. Title and tips are each keyed by the locale
        // code.
        const std::string cached = std::string(R"({"result":{"allowLoadScreenUserTips":)") + c.allow +
                                   R"(,"loadScreenTitle":{")" + locale + R"(":")" + c.title + R"("},"userTips":{")" +
                                   locale + R"(":)" + c.tips + "}}}";
        // Saved before Initialize so that the file is there when the settings start. It is written
        // in the "settings not started" case too, so only the missing call makes the difference.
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
            // The tip is drawn at random, so any entry of the built-in list is accepted; the title
            // is fixed.
            EXPECT_FALSE(ctrl->userNameShown());
            EXPECT_EQ(ctrl->titleTipText(), Text("LOAD_LEVEL_CTRL_TIP_MESSAGE"));
            EXPECT_TRUE(builtIn.contains(ctrl->tipText())) << ctrl->tipText();
        }
        engine::Destroy(object);
    }
}

// Tips are drawn from the shared random source: a seed set there picks the same tip
// again, and each seed the tip that its first draw over the list names.
TEST_F(LoadingTipsTest, ABuiltInTipIsDrawnFromTheSharedRandomSource) {
    using Tessal::Common::Utility::PseudoRandom;
    using Tessal::Common::Utility::TRandom;
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    // With the settings reset there is no player tip to offer, so SetLabels has to draw from the
    // built-in list.
    Info::OnlineSettingsManager::ResetForTests();
    auto Text = [](std::string_view key) {
        std::optional<std::string_view> text = Strings::Get(key);
        return text && !text->empty() ? std::string(*text) : std::string(key);
    };
    const int32_t count = static_cast<int32_t>(LoadLevelCtrl::_standardTipArray.size());
    for (uint32_t seed : {1u, 7u, 42u, 1000u}) {
        SCOPED_TRACE(seed);
        // The test makes the draw first to learn the index, then seeds again so the controller
        // repeats it. This holds only while the draw over the list is the controller's first use
        // of the source after seeding, with the same bounds.
        TRandom::random() = PseudoRandom(seed);
        const int32_t index = TRandom::Range(0, count);
        TRandom::random() = PseudoRandom(seed);
        engine::GameObject* object = engine::GameObject::Create("Tips");
        object->SetActive(false);
        LoadLevelCtrl* ctrl = object->AddComponent<LoadLevelCtrl>();
        ctrl->SetLabels();
        EXPECT_EQ(ctrl->tipText(), Text(LoadLevelCtrl::_standardTipArray[static_cast<size_t>(index)]));
        engine::Destroy(object);
    }
}

} // namespace
