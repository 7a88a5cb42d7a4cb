/*
 * Checks how effects are switched by device capability. A static query tells whether the device is
 * a high-performance one, a table per platform turns that into an answer per feature, and
 * QualityManager offers the table to the components: the enabler switches its object off, the
 * toggle chooses between two objects, and QualityFx chooses between two prefabs. Order matters,
 * because device tables keep their first answer: the level and the device flavour must be set
 * before the manager is created, and the manager destroyed before another level is tried.
 */
#include "foundation/components/quality/QualityEnabler.h"
#include "foundation/components/quality/QualityFx.h"
#include "foundation/components/quality/QualityManager.h"
#include "foundation/components/quality/QualityToggle.h"

#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace VARNOK::Common::Visuals;
namespace {

// Medium behaves like Low in these tests, because the query installed below answers true for High
// alone.
enum class Level { Low, Medium, High };

// Stands in for the device profile, which installs its answer at start-up.
Level g_level = Level::High;

void SetLevel(Level level) {
    g_level = level;
    // The lambda reads g_level when it is called, not when it is installed, so whoever asks again
    // later sees the new level.
    QualityManager::SetHighPerformanceDeviceQuery([] { return g_level == Level::High; });
}

// A feature value outside the ones the tables name, used to reach their fallback answer.
constexpr auto kUnlisted = static_cast<QualityFeature>(5);

class QualityTest : public EngineTest {
protected:
    // The query is static and outlives a test, so it is removed here; otherwise the next test
    // would inherit this one's device.
    void TearDown() override {
        QualityManager::SetHighPerformanceDeviceQuery(nullptr);
        g_level = Level::High;
        EngineTest::TearDown();
    }
    // Flavour and level are set before Instance() because a device table fixes its answer when it
    // is initialized; changed afterwards, they could come too late.
    QualityManager* Manager(engine::DeviceFlavour flavour, Level level) {
        engine::Application::SetFlavour(flavour);
        SetLevel(level);
        return QualityManager::Instance();
    }
};

} // namespace

TEST_F(QualityTest, PlatformTablesPerPerformanceLevel) {
    struct Case {
        int32_t platform;
        Level level;
        bool environmentFx;
        bool unlisted;
    };
    // For the unlisted feature the tables differ: on a High device platform 0 says yes, while 11,
    // 8 and 18 say no.
    const Case cases[] = {
        {11, Level::High, true, false},    {11, Level::Medium, false, false}, {11, Level::Low, false, false},
        {8, Level::High, true, false},     {8, Level::Low, false, false},     {18, Level::High, true, false},
        {20, Level::Medium, false, false}, {0, Level::High, true, true},      {7, Level::Medium, false, false},
    };
    for (const Case& c : cases) {
        SetLevel(c.level);
        std::unique_ptr<IQualityPlatformSupport> table =
            QualityManager::CreatePlatformSupport(static_cast<engine::RuntimePlatform>(c.platform));
        ASSERT_NE(table, nullptr) << c.platform;
        table->Initialize();
        EXPECT_EQ(table->IsSupported(QualityFeature::EnvironmentFX), c.environmentFx) << c.platform;
        EXPECT_EQ(table->IsSupported(kUnlisted), c.unlisted) << c.platform;
    }
    engine::ScopedLogCapture log;
    // A platform without a table gives a null pointer and a logged error, so callers have to check
    // the result.
    EXPECT_EQ(QualityManager::CreatePlatformSupport(engine::RuntimePlatform::LinuxPlayer), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Undefined platform quality settings for LinuxPlayer"));
}

TEST_F(QualityTest, DevicesDecideOnceAndTheEditorAsksEachTime) {
    SetLevel(Level::High);
    QualityPlatformSupportAndroid android;
    android.Initialize();
    QualityPlatformSupportIOS ios; // answers without an explicit Initialize
    EXPECT_TRUE(ios.IsSupported(QualityFeature::EnvironmentFX));
    QualityPlatformSupportEditor editor;
    // Both device tables have decided by now, Android in Initialize and iOS in its first
    // IsSupported. Lowering the level must therefore change the editor's answer alone.
    SetLevel(Level::Low);
    EXPECT_TRUE(android.IsSupported(QualityFeature::EnvironmentFX));
    ios.Initialize(); // runs once only
    EXPECT_TRUE(ios.IsSupported(QualityFeature::EnvironmentFX));
    EXPECT_FALSE(editor.IsSupported(QualityFeature::EnvironmentFX));
}

TEST_F(QualityTest, NoneIsAlwaysSupported) {
    for (Level level : {Level::Low, Level::High}) {
        QualityManager* manager = Manager(engine::DeviceFlavour::Android, level);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->IsSupported(QualityFeature::None));
        EXPECT_EQ(manager->IsSupported(QualityFeature::EnvironmentFX), level == Level::High);
        // Removes the manager so that the next pass creates one whose table is decided at the new
        // level.
        engine::DestroyImmediate(manager->gameObject());
    }
    // With no table the manager supports nothing but None, which therefore must not depend on a
    // lookup.
    QualityManager bare; // no table at all
    EXPECT_TRUE(bare.IsSupported(QualityFeature::None));
    EXPECT_FALSE(bare.IsSupported(QualityFeature::EnvironmentFX));
}

TEST_F(QualityTest, EnablersAndTogglesOnALowEndDevice) {
    Manager(engine::DeviceFlavour::Android, Level::Low);
    engine::GameObject* effect = engine::GameObject::Create("fx");
    // Kept inactive while the enabler is added and given its feature, since it makes its decision
    // on being enabled.
    effect->SetActive(false);
    effect->AddComponent<QualityEnabler>()->_feature = QualityFeature::EnvironmentFX;
    effect->SetActive(true); // switches itself off again at once
    EXPECT_FALSE(effect->activeSelf());

    engine::GameObject* plain = engine::GameObject::Create("plain");
    plain->AddComponent<QualityEnabler>(); // None: stays on
    EXPECT_TRUE(plain->activeSelf());

    engine::GameObject* fancy = engine::GameObject::Create("fancy");
    engine::GameObject* simple = engine::GameObject::Create("simple");
    // The pair starts as the opposite of the expected outcome, "fancy" on and "simple" off, so the
    // toggle has to change both.
    simple->SetActive(false);
    // Built as an asset so that the toggle does not act before its fields are filled in;
    // Instantiate below makes the copy that does. Both targets lie outside the holder, so the copy
    // still refers to the same two objects.
    engine::GameObject* holder = engine::GameObject::CreateAsset("toggle");
    auto* toggle = holder->AddComponent<QualityToggle>();
    toggle->_feature = QualityFeature::EnvironmentFX;
    toggle->_supported = fancy;
    toggle->_unsupported = simple;
    engine::Instantiate(holder);
    EXPECT_FALSE(fancy->activeSelf());
    EXPECT_TRUE(simple->activeSelf());
}

TEST_F(QualityTest, SupportedEffectsArePrewarmedEachTimeTheyAreEnabled) {
    QualityManager* manager = Manager(engine::DeviceFlavour::IOS, Level::High);
    // Prewarming is chosen per feature through this list; clearing it further down stops it for
    // effects that are still supported.
    manager->_prewarmParticleSystems = {QualityFeature::EnvironmentFX};
    engine::GameObject* effect = engine::GameObject::Create("fx");
    effect->SetActive(false);
    auto* top = effect->AddComponent<engine::ParticleSystem>();
    top->main.duration = 2.0f;
    engine::GameObject* child = engine::GameObject::Create("sparks");
    child->transform()->SetParent(effect->transform());
    child->SetActive(false); // inactive ones too
    auto* sparks = child->AddComponent<engine::ParticleSystem>();
    sparks->main.duration = 3.0f;
    effect->AddComponent<QualityEnabler>()->_feature = QualityFeature::EnvironmentFX;

    effect->SetActive(true);
    EXPECT_TRUE(effect->activeSelf());
    // Each system is advanced by its own duration, 2 s for the parent and 3 s for the child.
    // Enabling the effect again adds the same amounts, giving 4 and 6.
    EXPECT_EQ(top->simulatedSeconds(), 2.0);
    EXPECT_EQ(sparks->simulatedSeconds(), 3.0);
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_EQ(top->simulatedSeconds(), 4.0);
    EXPECT_EQ(sparks->simulatedSeconds(), 6.0);

    manager->_prewarmParticleSystems.clear();
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_EQ(top->simulatedSeconds(), 4.0);
}

TEST_F(QualityTest, EffectRecordsCopyTheTemplateOfTheirSupport) {
    engine::GameObject* rich = engine::GameObject::CreateAsset("RichSmoke");
    auto* richSystem = rich->AddComponent<engine::ParticleSystem>();
    engine::GameObject* poor = engine::GameObject::CreateAsset("PoorSmoke");
    poor->AddComponent<engine::ParticleSystem>();
    // The prefab reference names one particular component, not just a type. The copy must come
    // back as the second system, which the duration of 9 tells apart from the first.
    auto* poorSystem = poor->AddComponent<engine::ParticleSystem>(); // the second of its kind
    poorSystem->main.duration = 9.0f;
    QualityFx fx;
    fx._feature = QualityFeature::EnvironmentFX;
    fx._supportedPrefab = engine::Ref<engine::Component>(richSystem);
    fx._unsupportedPrefab = engine::Ref<engine::Component>(poorSystem);

    for (Level level : {Level::High, Level::Low}) {
        QualityManager* manager = Manager(engine::DeviceFlavour::Android, level);
        auto* copy =
            fx.InstantiateEffect<engine::ParticleSystem>(engine::Vector3{1, 2, 3}, engine::Quaternion::identity());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->gameObject()->name(), level == Level::High ? "RichSmoke(Clone)" : "PoorSmoke(Clone)");
        // The rich system was left untouched, so 5 is the default duration of a particle system.
        EXPECT_EQ(copy->main.duration, level == Level::High ? 5.0f : 9.0f);
        EXPECT_EQ(copy->transform()->position(), (engine::Vector3{1, 2, 3}));
        // The stored prefab component is a particle system, so asking for another type throws
        // instead of returning null.
        EXPECT_THROW(fx.InstantiateEffect<engine::Renderer>(), std::bad_cast);
        engine::DestroyImmediate(manager->gameObject());
    }

    engine::ScopedLogCapture log;
    QualityFx empty;
    // None counts as supported, so the supported prefab is chosen; it is unset, which gives null
    // and a logged error.
    empty._feature = QualityFeature::None;
    EXPECT_EQ(empty.InstantiateEffect<engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Could not instantiate effect: "));
}

TEST_F(QualityTest, WithoutADeviceProfileEveryDeviceCountsAsCapable) {
    QualityManager::SetHighPerformanceDeviceQuery(nullptr);
    QualityPlatformSupportAndroid android;
    android.Initialize();
    EXPECT_TRUE(android.IsSupported(QualityFeature::EnvironmentFX));
    // Installs a query again, this time answering no, and the editor table must consult it instead
    // of assuming a capable device.
    SetLevel(Level::Low);
    QualityPlatformSupportEditor editor;
    EXPECT_FALSE(editor.IsSupported(QualityFeature::EnvironmentFX));
}
