#pragma once
#include "foundation/logging/ILogPlatform.h"

// Writes nothing.
class LogPlatformDummy final : public ILogPlatform {
public:
    void LogFormat(LogCategory&, int32_t, const engine::Object*, std::string_view, LogArgs) override {}
    void LogWarningFormat(LogCategory&, int32_t, const engine::Object*, std::string_view, LogArgs) override {}
    void LogErrorFormat(LogCategory&, int32_t, const engine::Object*, std::string_view, LogArgs) override {}
    void LogFormat(LogCategory&, int32_t, std::string_view, LogArgs) override {}
    void LogWarningFormat(LogCategory&, int32_t, std::string_view, LogArgs) override {}
    void LogErrorFormat(LogCategory&, int32_t, std::string_view, LogArgs) override {}
    void LogException(LogCategory&, int32_t, const std::exception&) override {}
    void LogLongString(LogCategory&, int32_t, std::string_view) override {}
};
