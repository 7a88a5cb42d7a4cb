#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <string_view>

// Global shader values that every material reads, by property name. Nothing is
// drawn, so the values are only kept for the code and tests that read them back;
// a value never set reads as 0 (a clear colour, a zero vector). Main thread only.
namespace engine {

class Shader {
public:
    static void SetGlobalInt(std::string_view name, int32_t value);
    static int32_t GetGlobalInt(std::string_view name);
    static void SetGlobalFloat(std::string_view name, float value);
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalVector(std::string_view name, Vector4 value);
    static Vector4 GetGlobalVector(std::string_view name);
    static void SetGlobalColor(std::string_view name, Color value);
    static Color GetGlobalColor(std::string_view name);
    // How often a global value was set since the last reset (tests check re-sends).
    static int32_t GlobalWriteCount(std::string_view name);

    static void ResetForTests();
};

} // namespace engine
