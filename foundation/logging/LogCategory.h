#pragma once
#include "foundation/extensions/StringExtensions.h"
#include "foundation/logging/IWriteLog.h"
#include "foundation/logging/LogCategorySettings.h"

#include <array>
#include <atomic>
#include <memory>
#include <shared_mutex>
#include <type_traits>

// Named log categories of the shared components. Each category has a level (a
// message of level L is written when Level >= L), a hide-stack level and a message
// prefix, and writes through one replaceable platform (LogCategory::LogEngine).
// Messages and warnings are written only when given an integer level; errors and
// exceptions always (level 0 when none is given). A call that the level filters out
// costs one comparison; loose arguments are turned into text in per-thread arrays
// that are reused, so a passing call with a few arguments allocates no array after
// the thread's first use. Any thread may write; LogManager applies the settings.

namespace detail {
template <size_t N>
std::array<std::string, N>& ThreadArgs() {
    thread_local std::array<std::string, N> args;
    return args;
}

template <class A>
inline constexpr bool kIsLogArgs = std::is_convertible_v<const A&, LogArgs>;
} // namespace detail

class LogCategory : public IWriteLog {
public:
    ~LogCategory() override = default;
    LogCategory(const LogCategory&) = delete;
    LogCategory& operator=(const LogCategory&) = delete;

    int32_t CategoryId;
    std::string CategoryText;
    std::optional<std::string> MessagePrefix; // none until settings are applied
    int32_t Level = 0;
    int32_t HideStackLevel = 0;

    // The shared platform; none until the log manager has started or one is set.
    static ILogPlatform* LogEngine();
    // The platform stays alive for the process, since another thread may be inside it.
    static void SetLogEngine(std::shared_ptr<ILogPlatform> platform);

    // Messages: written only with an integer level.
    template <Tessal::Common::Extensions::FormatText F, class... A>
    void LogFormat(const F&, const A&...) {}
    template <class E, class... A>
    requires std::is_enum_v<E>
    void LogFormat(E, std::string_view, const A&...) {}
    template <class... A>
    requires(!(sizeof...(A) == 1 && (detail::kIsLogArgs<A> && ...))) void LogFormat(int32_t level,
                                                                                    std::string_view format,
                                                                                    const A&... args) {
        Write(Kind::Message, false, nullptr, level, format, args...);
    }
    void LogFormat(int32_t level, std::string_view format, LogArgs args) {
        WriteArray(Kind::Message, false, nullptr, level, format, args);
    }
    template <class... A>
    void LogFormat(const engine::Object*, std::string_view, const A&...) {}
    template <class E, class... A>
    requires std::is_enum_v<E>
    void LogFormat(const engine::Object*, E, std::string_view, const A&...) {}
    template <class... A>
    requires(!(sizeof...(A) == 1 &&
               (detail::kIsLogArgs<A> && ...))) void LogFormat(const engine::Object* context, int32_t level,
                                                               std::string_view format, const A&... args) {
        Write(Kind::Message, true, context, level, format, args...);
    }
    void LogFormat(const engine::Object* context, int32_t level, std::string_view format, LogArgs args) {
        WriteArray(Kind::Message, true, context, level, format, args);
    }

    // Warnings: likewise only with an integer level.
    template <Tessal::Common::Extensions::FormatText F, class... A>
    void LogWarningFormat(const F&, const A&...) {}
    template <class E, class... A>
    requires std::is_enum_v<E>
    void LogWarningFormat(E, std::string_view, const A&...) {}
    template <class... A>
    requires(!(sizeof...(A) == 1 && (detail::kIsLogArgs<A> && ...))) void LogWarningFormat(int32_t level,
                                                                                           std::string_view format,
                                                                                           const A&... args) {
        Write(Kind::Warning, false, nullptr, level, format, args...);
    }
    void LogWarningFormat(int32_t level, std::string_view format, LogArgs args) {
        WriteArray(Kind::Warning, false, nullptr, level, format, args);
    }
    template <class... A>
    void LogWarningFormat(const engine::Object*, std::string_view, const A&...) {}
    template <class E, class... A>
    requires std::is_enum_v<E>
    void LogWarningFormat(const engine::Object*, E, std::string_view, const A&...) {}
    template <class... A>
    requires(!(sizeof...(A) == 1 &&
               (detail::kIsLogArgs<A> && ...))) void LogWarningFormat(const engine::Object* context, int32_t level,
                                                                      std::string_view format, const A&... args) {
        Write(Kind::Warning, true, context, level, format, args...);
    }
    void LogWarningFormat(const engine::Object* context, int32_t level, std::string_view format, LogArgs args) {
        WriteArray(Kind::Warning, true, context, level, format, args);
    }

    // Errors: always written; level 0 when none is given, an enumeration level counts as its number.
    template <Tessal::Common::Extensions::FormatText F, class... A>
    void LogErrorFormat(const F& format, const A&... args) {
        LogErrorFormat(0, std::string_view(format), args...);
    }
    template <class E, class... A>
    requires std::is_enum_v<E>
    void LogErrorFormat(E level, std::string_view format, const A&... args) {
        LogErrorFormat(static_cast<int32_t>(level), format, args...);
    }
    template <class... A>
    requires(!(sizeof...(A) == 1 && (detail::kIsLogArgs<A> && ...))) void LogErrorFormat(int32_t level,
                                                                                         std::string_view format,
                                                                                         const A&... args) {
        Write(Kind::Error, false, nullptr, level, format, args...);
    }
    void LogErrorFormat(int32_t level, std::string_view format, LogArgs args) {
        WriteArray(Kind::Error, false, nullptr, level, format, args);
    }
    template <class... A>
    void LogErrorFormat(const engine::Object* context, std::string_view format, const A&... args) {
        LogErrorFormat(context, 0, format, args...);
    }
    template <class E, class... A>
    requires std::is_enum_v<E>
    void LogErrorFormat(const engine::Object* context, E level, std::string_view format, const A&... args) {
        LogErrorFormat(context, static_cast<int32_t>(level), format, args...);
    }
    template <class... A>
    requires(!(sizeof...(A) == 1 &&
               (detail::kIsLogArgs<A> && ...))) void LogErrorFormat(const engine::Object* context, int32_t level,
                                                                    std::string_view format, const A&... args) {
        Write(Kind::Error, true, context, level, format, args...);
    }
    void LogErrorFormat(const engine::Object* context, int32_t level, std::string_view format, LogArgs args) {
        WriteArray(Kind::Error, true, context, level, format, args);
    }

    void LogException(const std::exception& exception) { LogException(0, exception); }
    void LogException(int32_t level, const std::exception& exception);
    template <class E>
    requires std::is_enum_v<E>
    void LogException(E level, const std::exception& exception) {
        LogException(static_cast<int32_t>(level), exception);
    }

    // No prefix; texts over 768 characters are cut at line feeds.
    void LogLongString(int32_t level, std::string_view data);
    template <class E>
    requires std::is_enum_v<E>
    void LogLongString(E level, std::string_view data) { LogLongString(static_cast<int32_t>(level), data); }

    // Copies the settings into the category; true when the record itself was changed.
    bool ApplySetting(LogCategorySettings& setting);
    // Namespace or class prefixes of stack frames that belong to the category.
    virtual std::span<const std::string_view> GetCallstackPrefixes() const { return {}; }
    // The class's simple name, the key of settings written before category texts.
    std::string_view ClassName() const { return m_className; }
    // Appends MessagePrefix; safe against settings being applied on another thread.
    void AppendMessagePrefix(std::string& out) const;
    // Level as read by a writer on any thread.
    int32_t CurrentLevel() const { return LoadRelaxed(Level); }
    int32_t CurrentHideStackLevel() const { return LoadRelaxed(HideStackLevel); }

protected:
    LogCategory(int32_t categoryId, std::string categoryText, std::string_view className);

protected:
    // Through IWriteLog only errors and exceptions are written.
    void DoLogFormat(const engine::Object* const*, int32_t, std::string_view, LogArgs) final {}
    void DoLogWarningFormat(const engine::Object* const*, int32_t, std::string_view, LogArgs) final {}
    void DoLogErrorFormat(const engine::Object* const* context, int32_t level, std::string_view format,
                          LogArgs args) final;
    void DoLogException(std::optional<int32_t> level, const std::exception& exception) final;
    void DoLogLongString(int32_t, std::string_view) final {}

private:
    enum class Kind { Message, Warning, Error };

    // Settings may be re-applied while other threads write; the fields stay plain
    // members for callers, and the writers and ApplySetting reach them atomically.
    static int32_t LoadRelaxed(const int32_t& field) {
        return std::atomic_ref<int32_t>(const_cast<int32_t&>(field)).load(std::memory_order_relaxed);
    }

    template <class... A>
    void Write(Kind kind, bool withContext, const engine::Object* context, int32_t level, std::string_view format,
               const A&... args) {
        // Filtered before any argument is turned into text.
        if (CurrentLevel() < level) return;
        if constexpr (sizeof...(A) == 0) {
            WriteArray(kind, withContext, context, level, format, {});
        } else {
            auto& slots = detail::ThreadArgs<sizeof...(A)>();
            size_t i = 0;
            (Fill(slots[i], format, i, args), ...);
            WriteArray(kind, withContext, context, level, format, LogArgs(slots));
        }
    }
    template <class T>
    static void Fill(std::string& slot, std::string_view format, size_t& index, const T& value) {
        slot.clear();
        Tessal::Common::Extensions::AppendFormatted(slot, value,
                                                    Tessal::Common::Extensions::FindFormatSpec(format, index));
        ++index;
    }
    void WriteArray(Kind kind, bool withContext, const engine::Object* context, int32_t level, std::string_view format,
                    LogArgs args);

    std::string_view m_className;
    mutable std::shared_mutex m_prefixMutex;
};
