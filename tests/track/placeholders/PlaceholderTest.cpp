#include "track/placeholders/Placeholder.h"
#include "engine/animation/Animation.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "foundation/components/animation/AnimationInitializer.h"
#include "foundation/components/animation/AnimationPlaceholderInitializer.h"
#include "foundation/random/pools/Stowage.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "platform/DeviceInfo.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"
#include "support/TrackTestSupport.h"
#include "track/CharacterPassTrigger.h"
#include "track/TrackObject.h"
#include "track/chunks/RouteChunk.h"
#include "track/movers/TrackEvents.h"
#include "track/placeholders/MultiplePlaceholderPrefabProvider.h"
#include "track/placeholders/PlaceholderPrefabProvider.h"
#include "track/placeholders/RandomizerOnlineSettings.h"
#include "track/placeholders/SelectionPlaceholderLifecycle.h"
#include "track/placeholders/SpawnSettings.h"
#include "track/placeholders/TrackEventPlaceholderLifecycle.h"
#include "track/selectors/Selector.h"
#include "track/themes/Theme.h"
#include "track/themes/ThemeManager.h"

#include <map>
#include <string>
#include <vector>

using namespace tracktest;
using VARNOK::Common::Visuals::AnimationInitializer;
using VARNOK::Common::Visuals::AnimationPlaceholderInitializer;

namespace {

engine::GameObject* Template(const std::string& name, bool dontRepeat = false) {
    engine::GameObject* prop = engine::GameObject::CreateAsset(name);
    prop->AddComponent<TrackObject>();
    if (dontRepeat) prop->AddComponent<SpawnSettings>()->DontRepeatInMultiplePlaceholders = true;
    return prop;
}

// A placeholder object with a selection lifecycle over the given candidates.
struct Spot {
    engine::GameObject* go;
    Placeholder* placeholder;
    MultiplePlaceholderPrefabProvider* provider;
    SelectionPlaceholderLifecycle* lifecycle;
    TrackObject* trackObject;
};

Spot MakeSpot(const std::vector<engine::GameObject*>& candidates, bool weighted = false,
              const std::vector<float>& weights = {}) {
    engine::GameObject* go = engine::GameObject::Create("Placeholder");
    go->SetActive(false);
    Spot spot{go, nullptr, nullptr, nullptr, nullptr};
    spot.trackObject = go->AddComponent<TrackObject>();
    go->AddComponent<Selector>();
    spot.placeholder = go->AddComponent<Placeholder>();
    spot.provider = go->AddComponent<MultiplePlaceholderPrefabProvider>();
    spot.provider->SetSpawnWeighted(weighted);
    for (size_t i = 0; i < candidates.size(); ++i)
        spot.provider->PrefabList().push_back({candidates[i], weights.empty() ? 1.0f : weights[i]});
    spot.lifecycle = go->AddComponent<SelectionPlaceholderLifecycle>();
    go->SetActive(true);
    return spot;
}

std::string Spawned(const Spot& spot) {
    engine::Transform* own = spot.go->transform();
    return own->childCount() > 0 ? own->GetChild(0)->name() : "";
}

class QuietEvent : public TrackEvent {
protected:
    void Launch() override {}
};

// A placeholder object whose content follows a track event on the same object.
engine::GameObject* EventSpot(engine::GameObject* candidate, float probability, bool asTemplate) {
    engine::GameObject* go =
        asTemplate ? engine::GameObject::CreateAsset("EventSpot") : engine::GameObject::Create("EventSpot");
    if (!asTemplate) go->SetActive(false);
    go->AddComponent<TrackObject>();
    go->AddComponent<Placeholder>();
    go->AddComponent<MultiplePlaceholderPrefabProvider>()->PrefabList().push_back({candidate, 1.0f});
    auto* event = go->AddComponent<QuietEvent>();
    event->_probability = probability;
    go->AddComponent<TrackEventPlaceholderLifecycle>()->_trackEvent = engine::Ref<TrackEvent>(event);
    if (!asTemplate) go->SetActive(true);
    return go;
}

std::string SpawnedUnder(const engine::GameObject* go) {
    engine::Transform* own = go->transform();
    return own->childCount() > 0 ? own->GetChild(0)->name() : "";
}

class FixedSettings : public IOnlineSettingsLookup {
public:
    explicit FixedSettings(std::string value) : value(std::move(value)) {}
    std::string GetValue(std::string_view, std::string_view) override { return value; }
    bool HasValue(std::string_view) override { return true; }
    bool TryGetValue(std::string_view, std::string& out) override {
        out = value;
        return true;
    }
    std::string value;
};

} // namespace

class PlaceholderTest : public TrackTest {
protected:
    void TearDown() override {
        OnlineSettingsLookup::Remove(OnlineSettingsLookup::instance());
        TrackTest::TearDown();
    }
    // The device profile made anew at the level, through the testers' override.
    static void SetDeviceLevel(DeviceInfo::PerformanceLevel level) {
        const bool debug = Globals::DEBUG;
        Globals::DEBUG = true;
        DebugSave::SetOverridePerformanceLevel(static_cast<int32_t>(level));
        DeviceInfo::ResetForTests();
        EXPECT_EQ(DeviceInfo::Instance().performanceLevel(), level);
        DebugSave::SetOverridePerformanceLevel(-1);
        Globals::DEBUG = debug;
    }
};

TEST_F(PlaceholderTest, ASelectionSpawnsTheChosenTemplateAndDeactivationReturnsIt) {
    Spot spot = MakeSpot({Template("barrier")});
    std::vector<Selector*> nested;
    spot.go->GetComponent<Selector>()->PerformingSelection.Invoke(nested);
    EXPECT_EQ(Spawned(spot), "barrier");
    EXPECT_EQ(nested.size(), 1u) << "the content's selectors go on to be visited (here the spot's own)";

    spot.trackObject->Activate();
    ASSERT_EQ(spot.placeholder->ChildTrackObjects().size(), 1u);
    EXPECT_TRUE(spot.placeholder->ChildTrackObjects()[0]->Active());
    spot.trackObject->Deactivate();
    EXPECT_EQ(spot.go->transform()->childCount(), 0);
    EXPECT_TRUE(spot.placeholder->ChildTrackObjects().empty());
}

TEST_F(PlaceholderTest, APlaceholderThatHoldsAnyChildSpawnsNothingAndInstancesKeepTheirTemplateScale) {
    engine::GameObject* prop = Template("sign");
    Spot spot = MakeSpot({prop});
    spot.go->transform()->SetLocalScale({2, 2, 2});
    spot.lifecycle->Spawn();
    ASSERT_EQ(spot.go->transform()->childCount(), 1);
    engine::Transform* instance = spot.go->transform()->GetChild(0);
    EXPECT_EQ(instance->localScale(), (engine::Vector3{1, 1, 1}));
    spot.lifecycle->Spawn();
    EXPECT_EQ(spot.go->transform()->childCount(), 1) << "nothing more while a child is there";
    spot.lifecycle->Despawn();
    EXPECT_EQ(instance->localScale(), (engine::Vector3{1, 1, 1})) << "back in the pool at the template scale";
    EXPECT_FALSE(VARNOK::Components::Utilities::Stowage::GetInstanceData(instance)->inUse);
}

TEST_F(PlaceholderTest, ASingleTemplateAboveTheDevicesLevelNeverSpawns) {
    SetDeviceLevel(DeviceInfo::PerformanceLevel::Low);
    engine::GameObject* go = engine::GameObject::Create("Placeholder");
    auto* provider = go->AddComponent<PlaceholderPrefabProvider>();
    provider->SetPrefab(Template("fancy")->transform());
    provider->MinDevicePerformance = DeviceInfo::PerformanceLevel::High;
    provider->Evaluate();
    EXPECT_TRUE(provider->PrefabsToSpawn().empty());
    SetDeviceLevel(DeviceInfo::PerformanceLevel::High);
    provider->Evaluate();
    EXPECT_TRUE(provider->PrefabsToSpawn().empty()) << "decided once for good";
}

TEST_F(PlaceholderTest, AWeightedProviderPicksByWeight) {
    engine::GameObject* a = Template("a");
    engine::GameObject* b = Template("b");
    Spot spot = MakeSpot({a, b}, true, {1, 3});
    std::map<std::string, int> picks;
    for (int i = 0; i < 2000; ++i) {
        spot.provider->Evaluate();
        ++picks[spot.provider->PrefabsToSpawn().at(0)->name()];
    }
    const double ratio = static_cast<double>(picks["b"]) / picks["a"];
    EXPECT_GT(ratio, 2.5);
    EXPECT_LT(ratio, 3.5);
}

TEST_F(PlaceholderTest, ATemplateMarkedNotToRepeatKeepsAPickOutOfTheNextPlaceholder) {
    engine::GameObject* t = Template("t", true);
    engine::GameObject* u = Template("u");
    Spot first = MakeSpot({t, u});
    Spot second = MakeSpot({t, u});
    for (int i = 0; i < 50 && first.provider->LastSelectedObject() != u; ++i)
        first.provider->Evaluate();
    ASSERT_EQ(first.provider->LastSelectedObject(), u);
    second.provider->Evaluate();
    EXPECT_EQ(second.provider->LastSelectedObject(), t) << "the other placeholder refuses u";
    first.provider->Evaluate();
    EXPECT_EQ(first.provider->LastSelectedObject(), u) << "and then t is refused in turn";
}

TEST_F(PlaceholderTest, SpawnProbabilityIntroRuleAndSpawningOnStart) {
    Spot never = MakeSpot({Template("x")});
    never.lifecycle->SetSpawnProbability(0);
    int spawned = 0;
    for (int i = 0; i < 50; ++i) {
        never.lifecycle->SpawnInstances(false, false, false);
        spawned += never.go->transform()->childCount() > 0;
        never.lifecycle->Despawn();
    }
    EXPECT_EQ(spawned, 0);

    Spot intro = MakeSpot({Template("y")});
    intro.lifecycle->SetDontSpawnInIntro(true);
    intro.lifecycle->SpawnInstances(true, true, true);
    EXPECT_EQ(intro.go->transform()->childCount(), 0);

    Spot kept = MakeSpot({Template("z")});
    kept.lifecycle->SetSpawnOnceOnStart(true);
    kept.lifecycle->SpawnInstances(true, true, false);
    std::vector<Selector*> nested;
    kept.go->GetComponent<Selector>()->PerformingSelection.Invoke(nested);
    kept.trackObject->Activate();
    kept.trackObject->Deactivate();
    EXPECT_EQ(kept.go->transform()->childCount(), 1) << "spawned on start it ignores selections and stays";
}

TEST_F(PlaceholderTest, BillboardsSpawnWhenTheOnlineShareReachesTheDrawReadOnce) {
    struct Case {
        std::string setting;
        int32_t threshold;
        bool logs;
    };
    const Case cases[] = {{"99", 99, false}, {"0", 0, false}, {"lots", 0, true}};
    for (const Case& c : cases) {
        RandomizerOnlineSettings::SpawnThreshold = -1;
        FixedSettings settings(c.setting);
        OnlineSettingsLookup::Install(&settings);
        engine::ScopedLogCapture log;
        int shown = 0;
        for (int i = 0; i < 200; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Billboard");
            go->AddComponent<Placeholder>();
            shown += go->AddComponent<RandomizerOnlineSettings>()->SpawnProbability() == 1.0f;
        }
        EXPECT_EQ(RandomizerOnlineSettings::SpawnThreshold, c.threshold) << c.setting;
        EXPECT_EQ(log->Contains("is not an integer"), c.logs) << c.setting;
        if (c.threshold == 99) {
            EXPECT_EQ(shown, 200);
        }
        if (c.threshold == 0) {
            EXPECT_LT(shown, 10) << "about one in a hundred";
        }
        settings.value = "99";
        engine::GameObject* later = engine::GameObject::Create("Billboard");
        later->AddComponent<Placeholder>();
        later->AddComponent<RandomizerOnlineSettings>();
        EXPECT_EQ(RandomizerOnlineSettings::SpawnThreshold, c.threshold) << "read once for the process";
        OnlineSettingsLookup::Remove(OnlineSettingsLookup::instance());
    }
}

TEST_F(PlaceholderTest, ATrackEventsContentIsThereOnlyWhileTheEventPlays) {
    struct Case {
        const char* name;
        float probability;
        bool asTemplate;
        const char* whileActive;
    };
    const Case cases[] = {
        {"launched", 1.0f, false, "car"},
        {"never launched", -1.0f, false, ""},
        {"an instance of a template follows its own event", 1.0f, true, "car"},
    };
    for (const Case& c : cases) {
        engine::GameObject* go = EventSpot(Template("car"), c.probability, c.asTemplate);
        if (c.asTemplate) go = engine::Instantiate(go);
        Frame();
        EXPECT_EQ(SpawnedUnder(go), "") << c.name << ": nothing before the event";
        auto* trackObject = go->GetComponent<TrackObject>();
        trackObject->Activate();
        EXPECT_EQ(SpawnedUnder(go), c.whileActive) << c.name;
        trackObject->Deactivate();
        EXPECT_EQ(SpawnedUnder(go), "") << c.name << ": the stop empties the placeholder";
    }
}

TEST_F(PlaceholderTest, AThemedTemplatesTrackObjectsAndSelectorsFollowTheSpawnedInstance) {
    engine::GameObject* generic = Template("bench");
    engine::GameObject* themed = engine::GameObject::CreateAsset("bench_snow");
    engine::GameObject* lamp = engine::GameObject::Create("lamp");
    lamp->transform()->SetParent(themed->transform(), false);
    lamp->AddComponent<TrackObject>();
    lamp->AddComponent<Selector>();
    auto theme = std::make_shared<Theme>();
    theme->_prefabMappingsGeneric.push_back({"Props", {{generic->transform(), themed->transform()}}});
    ThemeManager::ResetForTests();
    engine::GameObject::Create("Themes")->AddComponent<ThemeManager>()->SetTheme(theme);

    Spot spot = MakeSpot({generic});
    std::vector<Selector*> nested;
    spot.go->GetComponent<Selector>()->PerformingSelection.Invoke(nested);
    ASSERT_EQ(Spawned(spot), "bench_snow");
    engine::Transform* instance = spot.go->transform()->GetChild(0);
    ASSERT_EQ(instance->childCount(), 1);
    engine::GameObject* spawnedLamp = instance->GetChild(0)->gameObject();
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_EQ(nested[0], spawnedLamp->GetComponent<Selector>()) << "the selection pass goes on into the themed content";

    spot.trackObject->Activate();
    EXPECT_TRUE(spawnedLamp->GetComponent<TrackObject>()->Active()) << "the instance's own, not the template's";
    EXPECT_FALSE(lamp->GetComponent<TrackObject>()->Active());
    spot.trackObject->Deactivate();
    ThemeManager::ResetForTests();
}

TEST_F(PlaceholderTest, AChildLeftFromAuthoringIsRemovedWhenTheLifecycleStartsSoTheSpotFillsLater) {
    engine::GameObject* go = engine::GameObject::Create("Placeholder");
    go->SetActive(false);
    engine::GameObject::Create("preview")->transform()->SetParent(go->transform(), false);
    go->AddComponent<Placeholder>();
    go->AddComponent<MultiplePlaceholderPrefabProvider>()->PrefabList().push_back({Template("barrier"), 1.0f});
    auto* lifecycle = go->AddComponent<PlaceholderLifecycle>();
    go->SetActive(true);
    engine::ScopedLogCapture log;
    lifecycle->Spawn();
    Frame();
    EXPECT_EQ(SpawnedUnder(go), "barrier");
    EXPECT_EQ(go->transform()->childCount(), 1);
    EXPECT_EQ(log->Count(engine::LogType::Error), 0u) << "the preview is not the pool's";
}

TEST_F(PlaceholderTest, AnAnimatedTemplateSpawnedTwiceStartsItsClipWithinThePlaceholdersWindow) {
    engine::Random::InitState(11);
    engine::GameObject* windmill = Template("windmill");
    auto* animation = windmill->AddComponent<engine::Animation>();
    animation->SetPlayAutomatically(false);
    auto spin = std::make_shared<engine::AnimationClip>("spin", 4.0f, engine::WrapMode::Loop);
    animation->AddClip(spin, "spin");
    animation->SetClip(spin);
    windmill->AddComponent<AnimationInitializer>()->_config = {0.0f, 0.0f};

    Spot spot = MakeSpot({windmill});
    spot.go->AddComponent<AnimationPlaceholderInitializer>()->_config = {2.0f, 2.5f};
    spot.placeholder->Initialize(); // picks up the initializer added after it
    for (int round = 0; round < 3; ++round) {
        spot.lifecycle->Spawn();
        ASSERT_EQ(Spawned(spot), "windmill") << round;
        engine::GameObject* instance = spot.go->transform()->GetChild(0)->gameObject();
        // The first enable draws from the instance's own window; from then on the
        // placeholder's window is the instance's.
        if (round > 0) {
            const float t = instance->GetComponent<engine::Animation>()->GetState("spin")->time();
            EXPECT_GE(t, 2.0f) << round;
            EXPECT_LE(t, 2.5f) << round;
            EXPECT_EQ(instance->GetComponent<AnimationInitializer>()->_config.StartTimeMax, 2.5f) << round;
        }
        spot.lifecycle->Despawn();
    }
}
