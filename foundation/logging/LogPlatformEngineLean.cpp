#include "foundation/logging/LogPlatformEngineLean.h"

#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/LogCategory.h"

namespace {

using Tessal::Common::Extensions::AppendCompositeText;

// Hidden stack traces switch the ordinary-message mode off for one write and to
// script-only after it, whatever kind of entry is written.
class StackHider {
public:
    explicit StackHider(bool hide) : m_hide(hide) {
        if (m_hide) engine::Debug::SetStackTraceLogType(engine::LogType::Log, engine::StackTraceLogType::None);
    }
    ~StackHider() {
        if (m_hide) engine::Debug::SetStackTraceLogType(engine::LogType::Log, engine::StackTraceLogType::ScriptOnly);
    }
    StackHider(const StackHider&) = delete;
    StackHider& operator=(const StackHider&) = delete;

private:
    bool m_hide;
};

bool Hides(const LogCategory& category, int32_t level) {
    return category.CurrentLevel() - category.CurrentHideStackLevel() < level;
}

} // namespace

void LogPlatformEngineLean::WriteFormatted(engine::LogType type, LogCategory& category, int32_t level,
                                           const engine::Object* context, std::string_view format, LogArgs args) {
    if (category.CurrentLevel() < level) return;
    thread_local std::string prefixed;
    thread_local std::string message;
    prefixed.clear();
    category.AppendMessagePrefix(prefixed);
    prefixed += format;
    message.clear();
    AppendCompositeText(message, prefixed, args);
    StackHider hider(Hides(category, level));
    engine::Debug::Write(type, message, context);
}

void LogPlatformEngineLean::LogFormat(LogCategory& category, int32_t level, const engine::Object* context,
                                      std::string_view format, LogArgs args) {
    WriteFormatted(engine::LogType::Log, category, level, context, format, args);
}
void LogPlatformEngineLean::LogWarningFormat(LogCategory& category, int32_t level, const engine::Object* context,
                                             std::string_view format, LogArgs args) {
    WriteFormatted(engine::LogType::Warning, category, level, context, format, args);
}
void LogPlatformEngineLean::LogErrorFormat(LogCategory& category, int32_t level, const engine::Object* context,
                                           std::string_view format, LogArgs args) {
    WriteFormatted(engine::LogType::Error, category, level, context, format, args);
}
void LogPlatformEngineLean::LogFormat(LogCategory& category, int32_t level, std::string_view format, LogArgs args) {
    WriteFormatted(engine::LogType::Log, category, level, nullptr, format, args);
}
void LogPlatformEngineLean::LogWarningFormat(LogCategory& category, int32_t level, std::string_view format,
                                             LogArgs args) {
    WriteFormatted(engine::LogType::Warning, category, level, nullptr, format, args);
}
void LogPlatformEngineLean::LogErrorFormat(LogCategory& category, int32_t level, std::string_view format,
                                           LogArgs args) {
    WriteFormatted(engine::LogType::Error, category, level, nullptr, format, args);
}

void LogPlatformEngineLean::LogException(LogCategory& category, int32_t level, const std::exception& exception) {
    if (category.CurrentLevel() < level) return;
    StackHider hider(Hides(category, level));
    engine::Debug::LogException(exception);
}

void LogPlatformEngineLean::LogLongString(LogCategory& category, int32_t level, std::string_view data) {
    if (category.CurrentLevel() < level) return;
    StackHider hider(Hides(category, level));
    size_t start = 0;
    // Cut at the last line feed within each 768-character stretch; without one the rest goes whole.
    while (start + kLongStringCut < data.size()) {
        size_t lineFeed = data.rfind('\n', start + kLongStringCut);
        if (lineFeed == std::string_view::npos || lineFeed < start) break;
        engine::Debug::Write(engine::LogType::Log, data.substr(start, lineFeed - start));
        start = lineFeed + 1;
    }
    engine::Debug::Write(engine::LogType::Log, data.substr(start));
}
