#pragma once
#include <cstdint>

// Whether the device keeps bands at the top and bottom of the screen clear (a notch,
// a punch-hole camera, a home indicator) and how tall they are in UI units, so that
// screens can move their content inwards. Worked out once per process, on the first
// read: on iOS from the view controller's insets in points over its height in
// points, on Android (never on a Kindle) from the device bridge's cut-outs in pixels
// over the screen's height, each scaled to the design height of the first UI root.
// Read before any root exists, the bands stay 0 for the process (one error says so)
// while IsRestricted still tells the truth. Main thread only.
namespace Utilities {

class SafeArea {
public:
    static bool IsRestricted();
    static int32_t OFFSET_TOP();
    static int32_t OFFSET_BOTTOM();
    // Restricted with a top band.
    static bool deviceUsesStatusBar() { return IsRestricted() && OFFSET_TOP() > 0; }

    static bool CheckForSafeAreaRestrictions();
    static void SetOffsets(bool& restrictionsWereDetected, bool isAndroid = false);

    // Cleared by the loading scene when it locks a notched Android phone to portrait.
    static inline bool PortraitUpsideDownIsAllowed = true;

    static void ResetForTests();

private:
    static void VerifyHasAssignedOffsets();

    static inline int32_t _offsetTop = 0;
    static inline int32_t _offsetBottom = 0;
    static inline bool _isRestricted = false;
    static inline bool _hasCheckedOnce = false;
};

} // namespace Utilities
