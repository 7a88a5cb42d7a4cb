#pragma once
#include "engine/Forward.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Helpers that screens of several menus share: a layer set on a whole 3D preview,
// the digit count of the in-run score, a count with the current culture's group
// separators for prize labels, and the comparison of dotted version texts for the
// update prompt and the ad settings. Stateless; main thread (the culture is the
// process's current one).

class Utility {
public:
    // The transform's object and, depth first, every object beneath it.
    static void SetLayerRecursively(engine::Transform* t, int32_t layer);
    // 1 for 0; otherwise the decimal digits of the magnitude (the sign does not count).
    static int32_t NumberOfDigits(int32_t number);
    // A whole number with the current culture's group separators: 1,234,567 in English.
    static std::string NumberToStringFormat(int32_t numberToFormat);
    // Both texts split at "."; parts compared left to right as whole numbers, a
    // missing part counting 0: the left part minus the right one at the first
    // difference, else 0. None when a part is not a whole decimal number (letters,
    // an empty part, a sign, or one too large), so that callers choose what a
    // version they cannot read means.
    static std::optional<int32_t> CompareVersions(std::string_view leftVersion, std::string_view rightVersion);
};
