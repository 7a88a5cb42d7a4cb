#pragma once
#include "engine/loop/Debug.h"

#include <cstdint>
#include <string>

// Records of an in-game log store; no store is built, the records are kept as declared.
struct LogEntry {
    int32_t Count = 1;
    engine::LogType EntryType = engine::LogType::Log;
    std::string Condition;
    std::string Stacktrace;
    int32_t SampleId = 0;
    int32_t CategoryId = 0;
    bool WasDuplicate = false;
    float time = 0.0f;
    uint8_t loadedScene = 0;
    float memory = 0.0f;
    float fps = 0.0f;
    std::string fpsText;

    LogEntry CreateCopy() const { return *this; }
    // Bytes this entry is taken to hold, for the store's memory budget.
    float GetMemoryUsage() const;
};
