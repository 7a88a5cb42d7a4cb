#pragma once
#include "engine/Forward.h"
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

class LogCategory;

// Loose arguments already turned into text; valid only during the call.
using LogArgs = std::span<const std::string>;

// The log output. Implementations must not keep `args` after a call returns: the
// next call on the same thread overwrites it.
class ILogPlatform {
public:
    virtual ~ILogPlatform() = default;
    virtual void LogFormat(LogCategory& category, int32_t level, const engine::Object* context, std::string_view format,
                           LogArgs args) = 0;
    virtual void LogWarningFormat(LogCategory& category, int32_t level, const engine::Object* context,
                                  std::string_view format, LogArgs args) = 0;
    virtual void LogErrorFormat(LogCategory& category, int32_t level, const engine::Object* context,
                                std::string_view format, LogArgs args) = 0;
    virtual void LogFormat(LogCategory& category, int32_t level, std::string_view format, LogArgs args) = 0;
    virtual void LogWarningFormat(LogCategory& category, int32_t level, std::string_view format, LogArgs args) = 0;
    virtual void LogErrorFormat(LogCategory& category, int32_t level, std::string_view format, LogArgs args) = 0;
    virtual void LogException(LogCategory& category, int32_t level, const std::exception& exception) = 0;
    virtual void LogLongString(LogCategory& category, int32_t level, std::string_view data) = 0;
};
