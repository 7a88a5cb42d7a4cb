#pragma once
#include "engine/loop/Debug.h"
#include "foundation/extensions/StringExtensions.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

// The plain log facade: messages, warnings, errors and exceptions to the engine log,
// from any thread. Only Log splits texts longer than the engine's limit, into
// numbered parts with a header each; everything else goes to the engine unchanged.
// Assertions are never written. Formats use "{0}" placeholders (invariant culture).
class SDebug {
public:
    // Bytes of text handed to the engine in one piece, and the width of each part.
    static constexpr int32_t ENGINE_LOG_MAXIMUM_CHAR_LIMIT = 15500;
    // A cut after a line break or a space must lie beyond this index of the window.
    static constexpr int32_t kPreferredCutMinIndex = 5000;

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void Log(
        const T& message, const engine::Object* context = nullptr) {
        Log(std::string_view(TextOf(message)), context);
    }
    static bool MessageExceedsLimit(std::string_view text) {
        return text.size() > static_cast<size_t>(ENGINE_LOG_MAXIMUM_CHAR_LIMIT);
    }
    static void LogExtendedMessage(std::string_view text, const engine::Object* context = nullptr);

    static void LogWarning(std::string_view message, const engine::Object* context = nullptr) {
        engine::Debug::LogWarning(message, context);
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void LogWarning(
        const T& message, const engine::Object* context = nullptr) {
        engine::Debug::LogWarning(TextOf(message), context);
    }
    static void LogError(std::string_view message, const engine::Object* context = nullptr) {
        engine::Debug::LogError(message, context);
    }
    template <class T>
    requires(!std::is_convertible_v<const T&, std::string_view>) static void LogError(
        const T& message, const engine::Object* context = nullptr) {
        engine::Debug::LogError(TextOf(message), context);
    }

    template <Tessal::Common::Extensions::FormatText F, class... A>
    static void LogFormat(const F& format, const A&... args) {
        WriteFormat(engine::LogType::Log, nullptr, format, args...);
    }
    template <class... A>
    static void LogFormat(const engine::Object* context, std::string_view format, const A&... args) {
        WriteFormat(engine::LogType::Log, context, format, args...);
    }
    template <Tessal::Common::Extensions::FormatText F, class... A>
    static void LogWarningFormat(const F& format, const A&... args) {
        WriteFormat(engine::LogType::Warning, nullptr, format, args...);
    }
    template <class... A>
    static void LogWarningFormat(const engine::Object* context, std::string_view format, const A&... args) {
        WriteFormat(engine::LogType::Warning, context, format, args...);
    }
    template <Tessal::Common::Extensions::FormatText F, class... A>
    static void LogErrorFormat(const F& format, const A&... args) {
        WriteFormat(engine::LogType::Error, nullptr, format, args...);
    }
    template <class... A>
    static void LogErrorFormat(const engine::Object* context, std::string_view format, const A&... args) {
        WriteFormat(engine::LogType::Error, context, format, args...);
    }

    static void LogException(const std::exception& exception, const engine::Object* context = nullptr) {
        engine::Debug::LogException(exception, context);
    }

    template <class T>
    static void LogAssertion(const T&, const engine::Object* = nullptr) {}
    template <Tessal::Common::Extensions::FormatText F, class... A>
    static void LogAssertionFormat(const F&, const A&...) {}
    template <class... A>
    static void LogAssertionFormat(const engine::Object*, std::string_view, const A&...) {}

private:
    template <class T>
    static std::string TextOf(const T& message) {
        std::string text;
        Tessal::Common::Extensions::AppendFormatted(text, message);
        return text;
    }
    template <class... A>
    static void WriteFormat(engine::LogType type, const engine::Object* context, std::string_view format,
                            const A&... args) {
        using namespace Tessal::Common::Extensions;
        const FormatArg list[] = {MakeFormatArg(args)..., FormatArg{nullptr, nullptr}};
        std::string text;
        AppendComposite(text, format, std::span<const FormatArg>(list, sizeof...(A)), false);
        engine::Debug::Write(type, text, context);
    }
};
