#pragma once
#include <string_view>

// The editor's progress bar; the running game has none, so every call does nothing.
namespace VARNOK::Components::Utilities {

class ProgressBarUtility {
public:
    static bool IsAvailable() { return false; }
    static bool HasProgressBar() { return false; }
    static void DisplayProgressBar(std::string_view, std::string_view, float) {}
    static void DisplayCancelableProgressBar(std::string_view, std::string_view, float) {}
    static void ClearProgressBar() {}
    static void ClearProgressBarAfterDelay(float) {}
};

} // namespace VARNOK::Components::Utilities
