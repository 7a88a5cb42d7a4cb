#pragma once
#include "platform/CultureInfo.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A slot whose owner is not built yet, and the library (a line of
// cmake/layers.txt) that will install it.
struct AwaitedSlot {
    std::string_view slot;
    std::string_view library;
};

// The one place that builds the game: what installs what at start-up, read as one
// ordered table (CompositionRoot.cpp) of slot, implementation and stage, in the
// spirit of the housekeeping's step table. Stages: at process start, before the
// housekeeping starts the managers (what the save, the device and the loading
// scene call up through); at a named housekeeping step, for what reads the save
// and the managers (the awards step, once the save, the language, the remote
// configuration and the collection are up); and each time a game scene is built,
// for the scene's own components. Stop removes what was installed, in reverse.
//
// The start-up itself: the simulated device and its native classes, the built-in
// settings, the loading scene with the housekeeping component (which starts the
// managers in their fixed order as it is created) and the loading controller,
// which caches the shipped bundles and hands over to the menu's scene. Slots that
// a library fills itself (the route manager, the run's power-ups, the remote
// configuration's hooks the housekeeping installs as it wakes) are not rows here;
// slots whose owner is not built yet are listed with the library that will fill
// them (kAwaitedSlots). Main thread only.
class CompositionRoot {
public:
    enum class Stage { ProcessStart, HouseKeeperStep, GameScene };
    struct When {
        Stage stage;
        std::string_view step; // the housekeeping step it comes before
    };
    struct Row {
        std::string_view slot; // or the event or scene part filled
        std::string_view implementation;
        When when;
        void (*install)();
        void (*remove)(); // none for scene parts, which go with their scene
    };
    struct Options {
        // The simulated device's culture.
        CultureInfo culture = CultureInfo::InvariantCulture();
        // Whether the scene the loading controller hands over to holds the run
        // controller in the menu; off when the program loads a game scene of its own.
        bool menuScene = true;
        // The program's own listeners, with the managers up, before the awards are built.
        std::function<void()> beforeAwards;
    };

    static const std::vector<Row>& Rows();
    static std::span<const AwaitedSlot> AwaitedSlots();

    // The start-up; the housekeeping runs its steps (and their rows) at once.
    static void Start(const Options& options);
    // Loads the track's content once for the process; false, with the error, when it is bad.
    static bool LoadTrackContent(std::string& error);
    // In a scene being built: the whole game scene on the track of `trackSeed`,
    // then the game-scene rows.
    static void BuildGameScene(uint32_t trackSeed);
    // Before the engine shuts down: every row installed, removed in reverse.
    static void Stop();
};
