#pragma once
#include "foundation/logging/ILogPlatform.h"

#include <optional>

// The writing operations as an interface. The argument shapes (none to three loose
// arguments, or an array) meet in one LogArgs parameter. Each operation forwards to
// a virtual of its own name, so that an implementer's like-named overloads never
// override them by accident.
class IWriteLog {
public:
    virtual ~IWriteLog() = default;
    void LogFormat(int32_t level, std::string_view format, LogArgs args) { DoLogFormat(nullptr, level, format, args); }
    void LogLongString(int32_t level, std::string_view data) { DoLogLongString(level, data); }
    void LogWarningFormat(int32_t level, std::string_view format, LogArgs args) {
        DoLogWarningFormat(nullptr, level, format, args);
    }
    void LogErrorFormat(int32_t level, std::string_view format, LogArgs args) {
        DoLogErrorFormat(nullptr, level, format, args);
    }
    void LogException(const std::exception& exception) { DoLogException(std::nullopt, exception); }
    void LogException(int32_t level, const std::exception& exception) { DoLogException(level, exception); }
    void LogFormat(const engine::Object* context, int32_t level, std::string_view format, LogArgs args) {
        DoLogFormat(&context, level, format, args);
    }
    void LogWarningFormat(const engine::Object* context, int32_t level, std::string_view format, LogArgs args) {
        DoLogWarningFormat(&context, level, format, args);
    }
    void LogErrorFormat(const engine::Object* context, int32_t level, std::string_view format, LogArgs args) {
        DoLogErrorFormat(&context, level, format, args);
    }

protected:
    // `context` is null for the forms without a context object.
    virtual void DoLogFormat(const engine::Object* const* context, int32_t level, std::string_view format,
                             LogArgs args) = 0;
    virtual void DoLogWarningFormat(const engine::Object* const* context, int32_t level, std::string_view format,
                                    LogArgs args) = 0;
    virtual void DoLogErrorFormat(const engine::Object* const* context, int32_t level, std::string_view format,
                                  LogArgs args) = 0;
    virtual void DoLogException(std::optional<int32_t> level, const std::exception& exception) = 0;
    virtual void DoLogLongString(int32_t level, std::string_view data) = 0;
};
