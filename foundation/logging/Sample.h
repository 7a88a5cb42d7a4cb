#pragma once
#include <cstdint>
#include <string>

struct Sample {
    float time = 0.0f;
    uint8_t loadedScene = 0;
    float memory = 0.0f;
    float fps = 0.0f;
    std::string fpsText;

    static constexpr int32_t MemSize() { return 13; }
};
