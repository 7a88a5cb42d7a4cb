#pragma once
#include <cstdint>
#include <string_view>

// Global shader values that every material reads, by property name. Nothing is
// drawn, so the values are only kept for the code and tests that read them back;
// a value never set reads as 0. Main thread only.
namespace engine {

class Shader {
public:
    static void SetGlobalInt(std::string_view name, int32_t value);
    static int32_t GetGlobalInt(std::string_view name);

    static void ResetForTests();
};

} // namespace engine
