#pragma once
#include "engine/math/Rect.h"

#include <boost/describe/enum.hpp>

#include <cstdint>

// The display the game draws on: size in pixels, density, the safe area clear of
// notches and rounded corners, and the orientation. There is no real display, so
// the app and the tests set them; by default a 1080x1920 portrait phone at 420 dpi
// whose safe area is the whole screen. Until a safe area is set it follows the
// resolution. Main thread only.
namespace engine {

enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};
BOOST_DESCRIBE_ENUM(ScreenOrientation, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation)

// Seconds of inactivity before the display dims, or one of the two marks.
struct SleepTimeout {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;
};

class Screen {
public:
    static constexpr int32_t kDefaultWidth = 1080;
    static constexpr int32_t kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 420.0f;

    static int32_t width();
    static int32_t height();
    static float dpi();
    // Pixels, origin bottom-left.
    static Rect safeArea();
    static ScreenOrientation orientation();
    // The system's setting until set.
    static int32_t sleepTimeout();

    // Sizes below 1 pixel are refused with an error.
    static void SetResolution(int32_t width, int32_t height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSleepTimeout(int32_t timeout);

    // Which orientations automatic rotation may turn to; all on by default.
    static bool autorotateToPortrait();
    static bool autorotateToPortraitUpsideDown();
    static bool autorotateToLandscapeLeft();
    static bool autorotateToLandscapeRight();
    static void SetAutorotateToPortrait(bool allowed);
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static void SetAutorotateToLandscapeRight(bool allowed);

    static void ResetForTests();
};

} // namespace engine
