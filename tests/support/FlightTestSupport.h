#pragma once
// Doubles of what the flights and the pogostick call up to (power-up durations,
// the coin and pickup managers) and a fixture that gives the states settings of
// its own from a resource folder the test writes; the track double stands in for
// the runner route's builder.
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/hooks/RunSpawns.h"
#include "game/hooks/RunUpgrades.h"
#include "game/run/states/FlyingStateSettings.h"
#include "game/run/states/HeadstartStateSettings.h"
#include "game/run/states/JetpackStateSettings.h"
#include "game/run/states/PogostickStateSettings.h"
#include "support/RunTestSupport.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runtest {

class FakeUpgrades : public IRunUpgrades {
public:
    float GetUpgradeDuration(UpgradeType type) const override {
        const auto found = durations.find(type);
        return found == durations.end() ? 0.0f : found->second;
    }
    std::map<UpgradeType, float> durations;
};

// Coins and spawn points are plain scene objects: active while out, inactive once
// taken back; a spawn point remembers the pickup it was forced to hold.
class FakeSpawns : public IRunSpawns {
public:
    engine::GameObject* SpawnCoin(engine::Vector3 worldPosition, engine::Transform* parent) override {
        engine::GameObject* coin = engine::GameObject::Create("Coin");
        if (parent) coin->transform()->SetParent(parent, false);
        coin->transform()->SetPosition(worldPosition);
        coins.emplace_back(coin);
        return coin;
    }
    bool IsCoinSpawned(const engine::GameObject& coin) const override { return coin.activeSelf(); }
    void DeactivateCoin(engine::GameObject& coin) override { coin.SetActive(false); }

    engine::GameObject* SpawnPickupSpawnPoint() override {
        engine::GameObject* point = engine::GameObject::Create("PickupSpawnPoint");
        spawnPoints.emplace_back(point);
        inUse[point] = true;
        return point;
    }
    bool IsSpawned(const engine::GameObject& point) const override {
        const auto found = inUse.find(&point);
        return found != inUse.end() && found->second;
    }
    void Despawn(engine::GameObject& point) override {
        inUse[&point] = false;
        point.SetActive(false);
    }
    void SetSpawnPointForced(engine::GameObject& point, PickupType type, SpawnPointDifficulty, bool,
                             bool willIgnoreZPositionBeforeSpawn, bool willIgnoreJetpackZ) override {
        forced[&point] = type;
        ignoresJetpackZ[&point] = willIgnoreJetpackZ;
        EXPECT_TRUE(willIgnoreZPositionBeforeSpawn);
        point.SetActive(true);
    }
    void UpdatePickerCollectionForced() override { ++pickerRuns; }

    int ActiveCoins() const {
        int n = 0;
        for (const auto& coin : coins)
            n += coin && coin->activeSelf();
        return n;
    }

    std::vector<engine::Ref<engine::GameObject>> coins;
    std::vector<engine::Ref<engine::GameObject>> spawnPoints;
    std::map<const engine::GameObject*, bool> inUse;
    std::map<const engine::GameObject*, PickupType> forced;
    std::map<const engine::GameObject*, bool> ignoresJetpackZ;
    int pickerRuns = 0;
};

// The states read their settings once per process: the fixture points the
// resources at a folder of its own, so each test starts from the files it writes.
class FlightFixture : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        m_root = engine::Resources::Root();
        // The shipped resources stay reachable beside the test's own files; the
        // states' settings are the test's alone.
        for (const auto& entry : std::filesystem::directory_iterator(m_root))
            if (!entry.path().filename().string().ends_with("StateSettings.json") &&
                !std::filesystem::exists(resources.path() / entry.path().filename()))
                std::filesystem::create_symlink(entry.path(), resources.path() / entry.path().filename());
        engine::Resources::SetRoot(resources.path().string());
        ResetSettings();
        RunUpgrades::Install(&upgrades);
        RunTrack::Install(&hooks.track);
        RunSpawns::Install(&spawns);
    }
    void TearDown() override {
        RunFixture::TearDown();
        RunUpgrades::Remove(RunUpgrades::instance());
        RunSpawns::Remove(RunSpawns::instance());
        ResetSettings();
        engine::Resources::SetRoot(m_root);
    }
    static void ResetSettings() {
        FlyingStateSettings::ResetForTests();
        HeadstartStateSettings::ResetForTests();
        JetpackStateSettings::ResetForTests();
        PogostickStateSettings::ResetForTests();
    }
    // Before the scene is built: the asset `name` with that JSON.
    void WriteSettings(const std::string& name, const std::string& json) {
        std::ofstream(resources.path() / (name + ".json")) << json;
    }
    // A flight straight from the running state; the runner in the middle lane.
    void StartFlight(int trigger) {
        hooks.InstallAll();
        BuildScene();
        StartRunning();
        Machine().ActivateTrigger(trigger);
    }
    // Steps until the state is left (at most `limit` frames); the frames stepped.
    int StepWhileIn(int32_t stateId, int limit = 6000) {
        int frames = 0;
        while (StateId() == stateId && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }

    // The build's own resource folder.
    const std::string& ShippedRoot() const { return m_root; }

    TempFolder resources;
    FakeUpgrades upgrades;
    FakeSpawns spawns;

private:
    std::string m_root;
};

} // namespace runtest
