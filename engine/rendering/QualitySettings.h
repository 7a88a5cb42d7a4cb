#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The rendering quality levels of the project, addressed by index in the order the
// project lists them, with their names. There is no renderer, so a level is only
// the index the game selected; the project data ("Good" for the ordinary game,
// "Demo Video Mode" for recording demo videos) is the default list, and the game
// starts on the first level. Main thread only.
namespace engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    // Replaces the project's list (tests); the level goes back to the first.
    static void SetNames(std::vector<std::string> names);

    static int32_t GetQualityLevel();
    // An index outside the list is refused with an error and changes nothing.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);

    static void ResetForTests();
};

} // namespace engine
