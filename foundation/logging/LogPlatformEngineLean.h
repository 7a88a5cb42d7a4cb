#pragma once
#include "engine/loop/Debug.h"
#include "foundation/logging/ILogPlatform.h"

#include <cstddef>

// Writes to the engine log with the category's prefix, filtered by level.
class LogPlatformEngineLean final : public ILogPlatform {
public:
    static constexpr size_t kLongStringCut = 768;

    void LogFormat(LogCategory& category, int32_t level, const engine::Object* context, std::string_view format,
                   LogArgs args) override;
    void LogWarningFormat(LogCategory& category, int32_t level, const engine::Object* context, std::string_view format,
                          LogArgs args) override;
    void LogErrorFormat(LogCategory& category, int32_t level, const engine::Object* context, std::string_view format,
                        LogArgs args) override;
    void LogFormat(LogCategory& category, int32_t level, std::string_view format, LogArgs args) override;
    void LogWarningFormat(LogCategory& category, int32_t level, std::string_view format, LogArgs args) override;
    void LogErrorFormat(LogCategory& category, int32_t level, std::string_view format, LogArgs args) override;
    void LogException(LogCategory& category, int32_t level, const std::exception& exception) override;
    void LogLongString(LogCategory& category, int32_t level, std::string_view data) override;

private:
    void WriteFormatted(engine::LogType type, LogCategory& category, int32_t level, const engine::Object* context,
                        std::string_view format, LogArgs args);
};
