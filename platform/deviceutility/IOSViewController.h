#pragma once
#include <cstdint>

// The bridge to the game's native iOS view controller: the status bar, the home
// indicator, the screen edges protected from system gestures and the safe-area
// insets. On iOS each call goes to the native class "IOSViewController" (entry
// points "_ShowStatusBar", ...). Where there is no native view controller (the
// Android build, or an iOS process without the native side) the setters do nothing,
// IsSimulator is false, and the three getters emulate two notched phones from the
// screen's pixels (1125 × 2436 and 1242 × 2688: insets 44 and 34 points, heights 812
// and 896 points; 0 for any other screen). Main thread only.
enum class IOSStatusBarStyle : int32_t { White = 1, Black = 2 };
enum class IOSStatusBarAnimation : int32_t { None = 0, Fade = 1, Slide = 2 };
enum class IOSUIRectEdge : int32_t { None = 0, Bottom = 1, Top = 2, Left = 3, Right = 4, All = 5 };

class IOSViewController {
public:
    static constexpr const char* NATIVE_CLASS = "IOSViewController";

    static void ShowStatusBar(bool show);
    static void SetStatusBarStyle(IOSStatusBarStyle style);
    static void SetStatusBarAnimation(IOSStatusBarAnimation anim);
    static void SetProtectedEdges(IOSUIRectEdge sides);
    static void ShowHomeIndicator(bool show);
    static bool IsSimulator();
    static int32_t GetTopInsetInPoints();
    static int32_t GetBottomInsetInPoints();
    static int32_t GetDeviceHeightInPoints();
};
