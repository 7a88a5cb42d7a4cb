#pragma once
#include <functional>
#include <string>

// The headless game starts as the phone does: the loading scene holds the loading
// controller and the housekeeping component, which starts the managers in their
// fixed order when it is created; the loading controller has the bundles cached and
// hands over to the game scene, whose run controller enters the menu state.
class HeadlessStartup {
public:
    // Builds and loads the loading scene. `gameScene`: whether the handed-over
    // scene builds the run controller (a played run loads a scene of its own).
    // `beforeAwards` runs in the start-up sequence once the save, the language,
    // the remote configuration and the collection's tables are up, just before the
    // awards are built: the headless installs that read the save go there.
    static void Start(bool gameScene, std::function<void()> beforeAwards);
    // ", start-up S ms in N steps, finished in frame F" (frame "-" until it has).
    static std::string Summary();
    // Before the engine shuts down.
    static void Stop();
};
