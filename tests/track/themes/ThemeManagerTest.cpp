/*
 * Checks that a theme's colours and distances reach the global shader values, that its models,
 * templates and materials are found by category, side, variation and device level, and that it
 * sets the preload amounts of the prefab pools. The manager applies its theme on the first frame,
 * and again after a forced refresh or a change of theme; a reported resume only sends the shader
 * values again. The tests tell these paths apart by counting writes to a global value, by altering
 * a material by hand, and by watching when cached text is read anew. Device level and shader
 * values are global state, so tests set the level before the code that reads it runs.
 */
#include "track/themes/ThemeManager.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "foundation/random/pools/Stowage.h"
#include "support/FileTestSupport.h"
#include "support/ThemeTestSupport.h"
#include "track/hooks/ApplicationResume.h"
#include "track/placeholders/PlaceholderPrefab.h"
#include "track/themes/PerformanceLevelModelSwap.h"
#include "track/themes/PreloadSetting.h"
#include "track/themes/SynchronizedThemeAsset.h"

#include <cmath>
#include <fstream>

using namespace themetest;
using engine::Color;
using engine::Shader;
using VARNOK::Components::Utilities::Stowage;

namespace {

// Each gradient and distance setting has its own value, so one that is sent under the wrong name
// shows up in the comparison.
std::shared_ptr<Theme> DistinctTheme() {
    auto theme = std::make_shared<Theme>("Distinct");
    theme->_background.GradientTopColor = Color(0.1f, 0.2f, 0.3f, 0.4f);
    theme->_background.GradientBottomColor = Color(0.5f, 0.6f, 0.7f, 0.8f);
    theme->_background.GradientTop = 0.9f;
    theme->_background.GradientBottom = 0.25f;
    theme->_fogColor = Color(0.3f, 0.3f, 0.1f, 1);
    theme->_fogStartDistance = 200;
    theme->_fogEndDistance = 600;
    theme->_backgroundStartDistance = 1100;
    theme->_distantFogStartDistance = 800;
    theme->_distantFogEndDistance = 1200;
    theme->_distantBackgroundStartDistance = 1700;
    return theme;
}

// The screen controller's report that the application came back, as the manager hears it.
class ResumeReport final : public IApplicationResume {
public:
    // The report installs itself for as long as it lives, and the destructor takes it out again so
    // that no pointer to a dead object stays behind. The tests create it before the manager, so it
    // is already in place when the manager subscribes.
    ResumeReport() { ApplicationResume::Install(this); }
    ~ResumeReport() override { ApplicationResume::Remove(this); }
    Connection SubscribeResumed(std::function<void()> handler) override {
        return resumed.Subscribe(std::move(handler));
    }
    engine::Event<> resumed;
};

// Makes an asset object, not one placed in the scene, and returns its transform, which is how
// pools and theme mappings refer to a template.
engine::Transform* Model(const std::string& name) {
    return engine::GameObject::CreateAsset(name)->transform();
}

} // namespace

class ThemeManagerTest : public ThemeTest {};

TEST_F(ThemeManagerTest, FirstFrameSendsAllSixteenGlobalValues) {
    MakeManager(DistinctTheme());
    Frame();
    EXPECT_EQ(Shader::GetGlobalVector("_Distort"), engine::Vector4(-0.0005f, -0.0003f, 0, 0));
    EXPECT_EQ(Shader::GetGlobalColor("_BackgroundGradientTopColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(Shader::GetGlobalColor("_BackgroundGradientBottomColor"), Color(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Color(0.3f, 0.3f, 0.1f, 1));
    // These twelve floats, the vector and the three colours make up the sixteen values. The
    // reciprocals follow from the distances: 600 - 200 = 400 and 1100 - 600 = 500 for the near
    // fog, 1200 - 800 = 400 and 1700 - 1200 = 500 for the distant one.
    const struct {
        const char* name;
        float value;
    } floats[] = {
        {"_BackgroundGradientBottom", 0.25f},
        {"_BackgroundGradientTop", 0.9f},
        {"_BackgroundStartDistance", 1100},
        {"_FogEndDistance", 600},
        {"_FogStartDistance", 200},
        {"_FogTransitionLengthReciprocal", 1.0f / 400},
        {"_BackgroundToFogTransitionLengthReciprocal", 1.0f / 500},
        {"_DistantBackgroundStartDistance", 1700},
        {"_DistantFogEndDistance", 1200},
        {"_DistantFogStartDistance", 800},
        {"_DistantFogTransitionLengthReciprocal", 1.0f / 400},
        {"_DistantBackgroundToFogTransitionLengthReciprocal", 1.0f / 500},
    };
    for (const auto& row : floats) {
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(row.name), row.value) << row.name;
        // A count of 1 shows that one frame sends each value a single time.
        EXPECT_EQ(Shader::GlobalWriteCount(row.name), 1) << row.name;
    }
}

TEST_F(ThemeManagerTest, ReciprocalsOfDistanceDifferences) {
    // Each expected value is 1 / (end - start) of neighbouring distances. In the first row the fog
    // gives 1 / (300 - 700) = -0.0025, and the background gives 1 / (1000 - 300) = 1/700. The sign
    // is kept when the distances run backwards, so a negative result is valid; only a difference
    // of 0 is replaced by 0.
    const struct {
        float fogStart, fogEnd, bgStart, distantStart, distantEnd, distantBg;
        float fog, bgToFog, distant, distantBgToFog;
    } cases[] = {
        // A new theme's defaults.
        {700, 300, 1000, 850, 850, 1500, -0.0025f, 1.0f / 700, 0, 1.0f / 650},
        // Equal distances give 0, never an infinity.
        {400, 400, 400, 900, 900, 900, 0, 0, 0, 0},
        {100, 200, 150, 1000, 500, 400, 0.01f, -0.02f, -0.002f, -0.01f},
    };
    for (const auto& c : cases) {
        auto theme = std::make_shared<Theme>();
        theme->_fogStartDistance = c.fogStart;
        theme->_fogEndDistance = c.fogEnd;
        theme->_backgroundStartDistance = c.bgStart;
        theme->_distantFogStartDistance = c.distantStart;
        theme->_distantFogEndDistance = c.distantEnd;
        theme->_distantBackgroundStartDistance = c.distantBg;
        ThemeManager* manager = MakeManager(theme);
        // Sends the values directly, without running a frame, so they can be read back on the next
        // line.
        manager->SetShaderStates();
        const float values[] = {Shader::GetGlobalFloat("_FogTransitionLengthReciprocal"),
                                Shader::GetGlobalFloat("_BackgroundToFogTransitionLengthReciprocal"),
                                Shader::GetGlobalFloat("_DistantFogTransitionLengthReciprocal"),
                                Shader::GetGlobalFloat("_DistantBackgroundToFogTransitionLengthReciprocal")};
        const float expected[] = {c.fog, c.bgToFog, c.distant, c.distantBgToFog};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(std::isfinite(values[i]));
            EXPECT_FLOAT_EQ(values[i], expected[i]) << "value " << i << " for fog start " << c.fogStart;
        }
    }
}

TEST_F(ThemeManagerTest, DistortionFlipSetsTheSignOfY) {
    ThemeManager* manager = MakeManager(std::make_shared<Theme>());
    // The flip takes effect at once, with no frame in between. Only y changes sign, and the
    // unflipped state is the negative one, the same vector that the first frame sends.
    manager->SetDistortionYFlipped(true);
    EXPECT_EQ(Shader::GetGlobalVector("_Distort"), engine::Vector4(-0.0005f, 0.0003f, 0, 0));
    manager->SetDistortionYFlipped(false);
    EXPECT_EQ(Shader::GetGlobalVector("_Distort"), engine::Vector4(-0.0005f, -0.0003f, 0, 0));
}

TEST_F(ThemeManagerTest, ThemeIsAppliedOnceUntilForcedOrChanged) {
    auto glow = std::make_shared<engine::Material>("Glow");
    auto theme = DistinctTheme();
    theme->_glowGold = glow;
    theme->_glowGoldColor = Color(1, 0.8f, 0, 1);
    theme->_glowGoldFalloff = 150;
    ResumeReport report;
    ThemeManager* manager = MakeManager(theme);
    Frames(3);
    // Three frames but one write: an unchanged theme is not sent again on later frames.
    EXPECT_EQ(Shader::GlobalWriteCount("_FogColor"), 1);
    EXPECT_EQ(glow->GetColor("_MainColor"), Color(1, 0.8f, 0, 1));
    EXPECT_FLOAT_EQ(glow->GetFloat("_Falloff"), 150);

    manager->ForceRefresh();
    EXPECT_EQ(Shader::GlobalWriteCount("_FogColor"), 2);

    // The engine's own pause callback is not the resume the manager listens for.
    glow->SetFloat("_Falloff", 1);
    manager->OnApplicationPause(false);
    EXPECT_EQ(Shader::GlobalWriteCount("_FogColor"), 2);
    // The reported resume re-sends the values but leaves the glow material alone.
    report.resumed.Invoke();
    EXPECT_EQ(Shader::GlobalWriteCount("_FogColor"), 3);
    // Still the 1 set by hand above. Applying the whole theme would have put the theme's falloff
    // of 150 back.
    EXPECT_FLOAT_EQ(glow->GetFloat("_Falloff"), 1);

    auto other = std::make_shared<Theme>("Other");
    other->_fogColor = Color(0, 0, 1, 1);
    manager->SetTheme(other);
    Frame();
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), Color(0, 0, 1, 1));
    // An emptied reference changes nothing.
    manager->SetTheme(nullptr);
    Frame();
    // The four writes are the first frame, the forced refresh, the resume and the change to the
    // other theme. Setting a null theme adds none.
    EXPECT_EQ(Shader::GlobalWriteCount("_FogColor"), 4);
}

TEST_F(ThemeManagerTest, ADestroyedManagerNoLongerHearsTheResume) {
    ResumeReport report;
    ThemeManager* manager = MakeManager(DistinctTheme());
    Frame();
    // The object is gone before the report is raised, so a subscription that outlived it would
    // call into a destroyed manager.
    engine::DestroyImmediate(manager->gameObject());
    report.resumed.Invoke();
    EXPECT_EQ(Shader::GlobalWriteCount("_FogColor"), 1);
}

// Loaded text stays cached until unused assets are unloaded, so the version that read() returns
// tells whether an unload took place. The file is rewritten before each step: a new version coming
// back means the theme was applied, an old one means it was not.
TEST_F(ThemeManagerTest, ApplyingTheThemeUnloadsUnusedAssetsButAResumeDoesNot) {
    TempFolder resources;
    // The resource root is shared by the whole program, so the old one is remembered here and put
    // back in the last line.
    const std::string oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(resources.path().string());
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the next read.
    auto write = [&](const char* text) { std::ofstream(resources.path() / "tip.txt") << text; };
    auto read = [] { return engine::Resources::LoadText("tip").value_or(""); };
    ResumeReport report;
    ThemeManager* manager = MakeManager(DistinctTheme());
    write("v1");
    // This first read fills the cache with v1; without it, reading v2 later would prove nothing
    // about an unload.
    ASSERT_EQ(read(), "v1");
    write("v2");
    Frame();
    EXPECT_EQ(read(), "v2") << "the first frame applies the theme";
    write("v3");
    Frame();
    EXPECT_EQ(read(), "v2") << "an unchanged theme is not applied again";
    manager->ForceRefresh();
    EXPECT_EQ(read(), "v3");
    write("v4");
    report.resumed.Invoke();
    EXPECT_EQ(read(), "v3");
    engine::Resources::SetRoot(oldRoot);
}

TEST_F(ThemeManagerTest, ThemeChangedIsRaisedOnTheFirstFrameOnly) {
    ThemeManager* manager = MakeManager(DistinctTheme());
    // Names, not the themes: the first theme is gone once the later one replaces it.
    std::vector<std::string> heard;
    // The subscription has to be made before any frame runs, because the event comes with the
    // first one.
    engine::Connection c = manager->ThemeChanged.Subscribe([&](Theme* t) { heard.push_back(t->name()); });
    Frames(2);
    manager->SetTheme(std::make_shared<Theme>("Later"));
    Frames(2);
    // One name from four frames: the second frame raises nothing, and neither does the later
    // theme.
    EXPECT_EQ(heard, std::vector<std::string>{"Distinct"});
}

TEST_F(ThemeManagerTest, PreloadSumsPerDeviceLevel) {
    // A level adds up its own amount and those of the levels below it. With 2, 3 and 4, Low gives
    // 2, Medium 2 + 3 = 5 and High 2 + 3 + 4 = 9. A sum of 0 leaves the pool alone, as in the last
    // row, where Low counts only its own 0 and ignores both sevens.
    const struct {
        DeviceInfo::PerformanceLevel level;
        int32_t low, medium, high;
        int32_t expected; // -1: the pool keeps its own amount
    } cases[] = {
        {DeviceInfo::PerformanceLevel::High, 2, 3, 4, 9}, {DeviceInfo::PerformanceLevel::Medium, 2, 3, 4, 5},
        {DeviceInfo::PerformanceLevel::Low, 2, 3, 4, 2},  {DeviceInfo::PerformanceLevel::High, 0, 0, 0, -1},
        {DeviceInfo::PerformanceLevel::Low, 0, 7, 7, -1},
    };
    for (const auto& c : cases) {
        SetDeviceLevel(c.level);
        // A new template for each row leads to a pool of its own, so an amount set by an earlier
        // row cannot affect this one.
        engine::Transform* prefab = Model("Prop");
        auto theme = std::make_shared<Theme>();
        ThemePreloadSetting setting(prefab);
        setting.SetPreloadAmount(DeviceInfo::PerformanceLevel::Low, c.low);
        setting.SetPreloadAmount(DeviceInfo::PerformanceLevel::Medium, c.medium);
        setting.SetPreloadAmount(DeviceInfo::PerformanceLevel::High, c.high);
        theme->_themePreloadSettings.push_back(setting);
        // Read before PrepoolPrefabs, because the rows marked -1 expect exactly this amount to be
        // left in place.
        const int32_t before = Stowage::GetPrefabPool(prefab)->preloadAmount;
        theme->PrepoolPrefabs();
        EXPECT_EQ(Stowage::GetPrefabPool(prefab)->preloadAmount, c.expected < 0 ? before : c.expected)
            << "level " << static_cast<int>(c.level) << " amounts " << c.low << "/" << c.medium << "/" << c.high;
    }
}

TEST_F(ThemeManagerTest, GenericPreloadSettingSizesTheThemedPool) {
    engine::Transform* generic = Model("Generic");
    // The amount sits on the generic template only. The themed one has no setting of its own, so
    // its pool can get the 6 only by way of the mapping.
    generic->gameObject()->AddComponent<PreloadSetting>()->_preloadAmount = 6;
    engine::Transform* themed = Model("Themed");
    auto theme = std::make_shared<Theme>();
    theme->_prefabMappingsGeneric.push_back({"Props", {{generic, themed}}});
    theme->PrepoolPrefabs();
    EXPECT_EQ(Stowage::GetPrefabPool(themed)->preloadAmount, 6);
}

TEST_F(ThemeManagerTest, PreloadSettingsAreLoggedByLevelNameAndAnUnknownLevelCountsZero) {
    engine::ScopedLogCapture log;
    ThemePreloadSetting setting(Model("Prop"));
    setting.SetPreloadAmount(static_cast<DeviceInfo::PerformanceLevel>(7), 5);
    EXPECT_EQ(setting.GetPreloadAmount(static_cast<DeviceInfo::PerformanceLevel>(7)), 0);
    // One error comes from setting and one from getting: the unknown level 7 stores nothing, and
    // reading it gives 0.
    EXPECT_EQ(log->Count(engine::LogType::Error), 2u);
    EXPECT_TRUE(log->Contains("Unhandled performance level in preload settings"));
    // Each setting is told with the level's name, the amount and the template, also an unknown level.
    setting.SetPreloadAmount(DeviceInfo::PerformanceLevel::High, 3);
    EXPECT_EQ(setting.GetPreloadAmount(DeviceInfo::PerformanceLevel::High), 3);
    EXPECT_TRUE(log->Contains("High : 3 : Prop"));
    EXPECT_TRUE(log->Contains("7 : 5 : Prop"));
}

// Gives each test a manager whose theme has three tube variations. Every model's name spells out
// its sequence, side and variation, so the name that comes back shows exactly which slot the
// lookup reached.
class SegmentModelTest : public ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        auto theme = std::make_shared<Theme>();
        EnvironmentModelAssets tube{"Tube", EnvironmentKind::Tube, {}};
        // Variations are numbered from 1 in lookups, so the names start at 1 as well and the first
        // list entry is variation 1.
        for (int v = 1; v <= 3; ++v) {
            EnvironmentSegmentSequence seq;
            const std::string n = std::to_string(v);
            // The order is left, right and a third model, J, which the lookup gives for a side
            // that is neither left nor right.
            seq.Start = {Model("start L" + n), Model("start R" + n), Model("start J" + n)};
            seq.Mid = {Model("mid L" + n), Model("mid R" + n), Model("mid J" + n)};
            seq.End = {Model("end L" + n), Model("end R" + n), Model("end J" + n)};
            tube.SequenceVariations.push_back(seq);
        }
        // A kind that is listed but has no variations, to be told apart from a kind that is not
        // listed at all.
        EnvironmentModelAssets empty{"Pillars", EnvironmentKind::Pillars, {}};
        theme->_routeEnvironmentModelAssets.push_back({RouteCategory::Default, {tube, empty}});
        manager = MakeManager(theme);
    }
    // Turns the model found into its name and a null result into "none", so that found and missing
    // models can stand in one table of texts.
    std::string Name(EnvironmentSequence sequence, EnvironmentSide side, int32_t variation,
                     const EnvironmentKind& kind = EnvironmentKind::Tube) {
        engine::Transform* t =
            manager->GetEnvironmentSegmentModel(RouteCategory::Default, kind, sequence, side, variation);
        return t ? t->name() : "none";
    }
    ThemeManager* manager = nullptr;
};

TEST_F(SegmentModelTest, LookupBySequenceSideAndVariation) {
    using S = EnvironmentSequence;
    using D = EnvironmentSide;
    // An unknown side still yields a model, the third one, while an unknown or None sequence
    // yields nothing. Variations below 1 also yield nothing and are not raised to the first.
    const struct {
        S sequence;
        D side;
        int32_t variation;
        const char* expected;
    } cases[] = {
        {S::Start, D::Left, 1, "start L1"}, {S::Mid, D::Right, 2, "mid R2"},
        {S::End, D::None, 3, "end J3"},     {S::Mid, static_cast<D>(7), 1, "mid J1"},
        {S::None, D::Left, 1, "none"},      {static_cast<S>(9), D::Left, 1, "none"},
        {S::Mid, D::Left, 0, "none"},       {S::Mid, D::Left, -2, "none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Name(c.sequence, c.side, c.variation), c.expected)
            << static_cast<int>(c.sequence) << "/" << static_cast<int>(c.side) << "/" << c.variation;
}

TEST_F(SegmentModelTest, VariationBeyondTheCountLogsAndUsesTheLast) {
    engine::ScopedLogCapture log;
    // A variation that is too high is lowered to the last one, here from 5 to 3, and logged as an
    // error; one that is too low gives no model.
    EXPECT_EQ(Name(EnvironmentSequence::Mid, EnvironmentSide::Left, 5), "mid L3");
    EXPECT_TRUE(
        log->Contains(engine::LogType::Error, "Models for Tube do not have 5 variations! Use last variation 3"));
}

TEST_F(SegmentModelTest, KindsWithoutVariationsOrUnknownGiveNothing) {
    // The count is 0 in three different cases: the kind is listed without variations, the route
    // category has no entry, or the kind is missing from its category. Callers can therefore ask
    // for any pair without checking first.
    EXPECT_EQ(manager->GetEnvironmentModelVariationCount(RouteCategory::Default, EnvironmentKind::Tube), 3);
    EXPECT_EQ(manager->GetEnvironmentModelVariationCount(RouteCategory::Default, EnvironmentKind::Pillars), 0);
    EXPECT_EQ(manager->GetEnvironmentModelVariationCount(RouteCategory::Skatepark, EnvironmentKind::Tube), 0);
    EXPECT_EQ(manager->GetEnvironmentModelVariationCount(RouteCategory::Default, EnvironmentKind::Station), 0);
    // A kind listed without variations has nothing to select, even with a fallback.
    EXPECT_EQ(Name(EnvironmentSequence::Mid, EnvironmentSide::Left, 1, EnvironmentKind::Pillars), "none");
    EXPECT_TRUE(ThemeManager::NeedSameVariationForAllSegments(EnvironmentType::Epic));
    EXPECT_FALSE(ThemeManager::NeedSameVariationForAllSegments(EnvironmentType::Tube));
}

TEST_F(ThemeManagerTest, ThemedTemplatesFallBackToTheGeneric) {
    engine::Transform* generic = Model("Bench");
    engine::Transform* themed = Model("Bench_Snow");
    engine::Transform* missing = Model("Lamp");
    Theme theme;
    theme._prefabMappingsGeneric.push_back({"Props", {{generic, themed}, {missing, nullptr}}});
    engine::Transform* out = nullptr;
    EXPECT_TRUE(theme.TryGetThemePrefabFromGeneric(generic, out));
    EXPECT_EQ(out, themed);
    // Model adds no such component, so it was put on the themed template while the theme prepared
    // or ran the lookup.
    EXPECT_NE(themed->gameObject()->GetComponent<PlaceholderPrefab>(), nullptr);
    // A mapping without a themed template is skipped when the lookup is built.
    EXPECT_FALSE(theme.TryGetThemePrefabFromGeneric(missing, out));
    // The variable still held the themed template from the earlier lookup, so null here shows that
    // a failed lookup clears the result and does not leave the old one standing.
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(theme.TryGetSynchronizedThemeAssetFromGeneric(nullptr, out));
}

TEST_F(ThemeManagerTest, ACopyOfASynchronizedThemeAssetListsItsOwnComponents) {
    engine::Transform* bench = Model("Bench_Snow");
    engine::GameObject* seat = engine::GameObject::Create("Seat");
    seat->transform()->SetParent(bench, false);
    auto* seatRenderer = seat->AddComponent<engine::MeshRenderer>();
    // This renderer has its own root object, so instantiating the bench does not copy it and the
    // reference has no counterpart to move to.
    auto* outside = engine::GameObject::Create("Outside")->AddComponent<engine::MeshRenderer>();
    auto* asset = bench->gameObject()->AddComponent<SynchronizedThemeAsset>();
    EXPECT_TRUE(asset->CanSynchronize()) << "a new record may synchronize";
    // Changed from its default of true, so that the copy's false can only have come from the
    // template.
    asset->SetCanSynchronize(false);
    asset->ThemedComponents().emplace_back(seatRenderer);
    asset->ThemedComponents().emplace_back(outside);

    engine::GameObject* copy = engine::Instantiate(bench->gameObject());
    auto* copied = copy->GetComponent<SynchronizedThemeAsset>();
    // Ends the test here if the component was not copied, since the checks below go through this
    // pointer.
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->CanSynchronize());
    ASSERT_EQ(copied->ThemedComponents().size(), 2u);
    EXPECT_EQ(copied->ThemedComponents()[0].get(),
              copy->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>())
        << "a component inside the template becomes the copy's own";
    EXPECT_EQ(copied->ThemedComponents()[1].get(), outside) << "one outside it stays";
}

TEST_F(ThemeManagerTest, DeviceRelativeMaterialsPerLevel) {
    auto high = std::make_shared<engine::Material>("High");
    auto medium = std::make_shared<engine::Material>("Medium");
    auto low = std::make_shared<engine::Material>("Low");
    // The high material is the key of the mapping. On a high device there is nothing to replace,
    // so the lookup returns false with a null result; the other levels return their own material.
    const struct {
        DeviceInfo::PerformanceLevel level;
        engine::Material* expected;
    } cases[] = {
        {DeviceInfo::PerformanceLevel::High, nullptr},
        {DeviceInfo::PerformanceLevel::Medium, medium.get()},
        {DeviceInfo::PerformanceLevel::Low, low.get()},
    };
    for (const auto& c : cases) {
        SetDeviceLevel(c.level);
        // A new theme is made for each row after the level is set, so nothing that an earlier
        // theme has worked out carries over.
        Theme theme;
        theme._devicePerformanceRelativeMaterials.push_back({"Rock", high, medium, low});
        std::shared_ptr<engine::Material> out;
        EXPECT_EQ(theme.TryGetDevicePerformanceRelativeMaterial(high.get(), out), c.expected != nullptr);
        EXPECT_EQ(out.get(), c.expected);
        // The lookup runs in one direction only: the low material is a possible result but not a
        // key, so asking for it fails at every level.
        EXPECT_FALSE(theme.TryGetDevicePerformanceRelativeMaterial(low.get(), out));
    }
}

TEST_F(ThemeManagerTest, ModelSwapByDeviceLevel) {
    auto authored = MakeMesh("authored", 3);
    auto lowMesh = MakeMesh("low", 3);
    auto highMaterial = std::make_shared<engine::Material>("HighMat");
    auto lowMaterial = std::make_shared<engine::Material>("LowMat");
    auto themedLow = std::make_shared<engine::Material>("ThemedLow");
    // The object's own low model comes first: in the second row it supplies both mesh and
    // material, although the theme has a low material too. Without such a model, in the third row,
    // the authored mesh stays and the theme replaces only the material.
    const struct {
        DeviceInfo::PerformanceLevel level;
        bool lowModel;
        const char* mesh;
        const char* material;
    } cases[] = {
        {DeviceInfo::PerformanceLevel::High, false, "authored", "HighMat"},
        {DeviceInfo::PerformanceLevel::Low, true, "low", "LowMat"},
        {DeviceInfo::PerformanceLevel::Low, false, "authored", "ThemedLow"},
    };
    for (const auto& c : cases) {
        SetDeviceLevel(c.level);
        // Clears the manager left by the previous row before a new one is made, so that the swap
        // looks its material up in this row's theme.
        ThemeManager::ResetForTests();
        auto theme = std::make_shared<Theme>();
        theme->_devicePerformanceRelativeMaterials.push_back({"Rock", highMaterial, nullptr, themedLow});
        MakeManager(theme);
        engine::GameObject* go = MakeModel("Rock", authored, {highMaterial});
        auto* swap = go->AddComponent<PerformanceLevelModelSwap>();
        if (c.lowModel) swap->performanceLevelModel.LowPerformance = {lowMesh, {lowMaterial}};
        swap->SwapMaterials();
        EXPECT_EQ(go->GetComponent<engine::MeshFilter>()->sharedMesh()->name(), c.mesh);
        EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sharedMaterial()->shaderName(), c.material);
        // Decided once: a second call changes nothing.
        go->GetComponent<engine::MeshRenderer>()->materials() = {highMaterial};
        swap->SwapMaterials();
        // In both low rows a second decision would replace the high material again, so finding it
        // untouched shows that the first call settled the matter.
        EXPECT_EQ(go->GetComponent<engine::MeshRenderer>()->sharedMaterial(), highMaterial);
    }
}
