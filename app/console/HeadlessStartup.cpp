/*
 * Finds the end of loading by polling: a component on its own game object asks the loading code in
 * each Update and stores the frame in a shared State, which Summary reads.
 */
#include "app/console/HeadlessStartup.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "startup/HouseKeeper.h"
#include "startup/LoadLevelCtrl.h"
#include "startup/bundles/AssetBundleManager.h"

#include <cstdio>
#include <optional>

namespace {

struct State {
    std::optional<int32_t> finishedFrame;
};

State& S() {
    static State state;
    return state;
}

// Notes the frame in which the loading scene handed over and says so.
class StartupWatch : public engine::Behaviour {
public:
    void Update() override {
        // Once the frame is noted this returns at once, so the line is printed a single time per
        // Watch.
        if (S().finishedFrame || !LoadLevel::LoadLevelCtrl::startupFinished()) return;
        S().finishedFrame = engine::Time::frameCount();
        std::printf("runner: loading finished, bundles %s\n",
                    AssetBundleManager::Instance().GetPreCachedBundles().c_str());
    }
};

} // namespace

void HeadlessStartup::Watch() {
    S() = State{};
    engine::GameObject* watch = engine::GameObject::Create("StartupWatch");
    watch->AddComponent<StartupWatch>();
    // The object has to outlive the change from the loading scene, or its Update would stop with
    // that scene.
    engine::DontDestroyOnLoad(watch);
}

std::string HeadlessStartup::Summary() {
    char text[96];
    const std::string frame = S().finishedFrame ? std::to_string(*S().finishedFrame) : std::string("-");
    // 0.25 seconds reads as "250.0 ms"; text beyond the buffer would be cut, not overrun.
    std::snprintf(text, sizeof text, ", start-up %.1f ms in %zu steps, finished in frame %s",
                  HouseKeeper::startupSeconds() * 1000.0, HouseKeeper::startupTimings().size(), frame.c_str());
    return text;
}
