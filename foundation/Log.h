#pragma once
#include "engine/Debug.h"
#include "engine/Event.h"
#include "foundation/LogFTPSettings.h"
#include "foundation/OrderedMap.h"
#include "foundation/StringExtensions.h"

#include <boost/describe/class.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Named log categories of the shared components. Each category has a level (a
// message of level L is written when Level >= L), a hide-stack level and a message
// prefix, and writes through one replaceable platform (LogCategory::LogEngine).
// Messages and warnings are written only when given an integer level; errors and
// exceptions always (level 0 when none is given). A call that the level filters out
// costs one comparison; loose arguments are turned into text in per-thread arrays
// that are reused, so a passing call with a few arguments allocates no array after
// the thread's first use. Any thread may write; LogManager applies the settings.

namespace engine {
class Object;
}

class LogCategory;
struct LogEntry;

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

namespace detail {
template <size_t N>
std::array<std::string, N>& ThreadArgs() {
    thread_local std::array<std::string, N> args;
    return args;
}

template <class A>
inline constexpr bool kIsLogArgs = std::is_convertible_v<const A&, LogArgs>;
} // namespace detail

// One stored settings entry per category.
struct LogCategorySettings {
    std::string categoryText;
    std::string categoryClassName;
    bool pauseOnError = false;
    bool pauseOnWarning = false;
    int32_t logLevel = 0;
    int32_t hideStackLevel = 0;
    std::string messagePrefix;
    bool hasInitializedMessagePrefix = false; // while false the prefix is rebuilt from the text
};
BOOST_DESCRIBE_STRUCT(LogCategorySettings, (),
                      (categoryText, categoryClassName, pauseOnError, pauseOnWarning, logLevel, hideStackLevel,
                       messagePrefix, hasInitializedMessagePrefix))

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

// The fourteen categories, in the order the manager gives their ids.
class AnalyticsLogCategory final : public LogCategory {
public:
    explicit AnalyticsLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class BuildSizeMonitorLogCategory final : public LogCategory {
public:
    explicit BuildSizeMonitorLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class ComponentsManagerLogCategory final : public LogCategory {
public:
    explicit ComponentsManagerLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class CompressionLogCategory final : public LogCategory {
public:
    explicit CompressionLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class CryptLogCategory final : public LogCategory {
public:
    explicit CryptLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class EditorExtensionsLogCategory final : public LogCategory {
public:
    explicit EditorExtensionsLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class JsonLogCategory final : public LogCategory {
public:
    explicit JsonLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class LogDefault final : public LogCategory {
public:
    explicit LogDefault(int32_t categoryId);
};
class LogSystemLogCategory final : public LogCategory {
public:
    explicit LogSystemLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class NativeLogCategory final : public LogCategory {
public:
    explicit NativeLogCategory(int32_t categoryId);
};
class SettingsLogCategory final : public LogCategory {
public:
    explicit SettingsLogCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};
class SingletonsLogCategory final : public LogCategory {
public:
    explicit SingletonsLogCategory(int32_t categoryId);
};
class StowageLogCategory final : public LogCategory {
public:
    explicit StowageLogCategory(int32_t categoryId);
};
class UtilitiesCategory final : public LogCategory {
public:
    explicit UtilitiesCategory(int32_t categoryId);
    std::span<const std::string_view> GetCallstackPrefixes() const override;
};

// One instance of each category. The first use of any of them starts the log
// manager, which creates the categories and applies the built-in settings.
struct Log {
    static LogCategory& Analytics() { return Get(s_analytics); }
    static LogCategory& BuildSizeMonitor() { return Get(s_buildSizeMonitor); }
    static LogCategory& ComponentsManager() { return Get(s_componentsManager); }
    static LogCategory& Compression() { return Get(s_compression); }
    static LogCategory& Crypt() { return Get(s_crypt); }
    static LogCategory& EditorExtensions() { return Get(s_editorExtensions); }
    static LogCategory& Json() { return Get(s_json); }
    static LogCategory& Default() { return Get(s_default); }
    static LogCategory& LogSystem() { return Get(s_logSystem); }
    static LogCategory& Native() { return Get(s_native); }
    static LogCategory& Settings() { return Get(s_settings); }
    static LogCategory& Singletons() { return Get(s_singletons); }
    static LogCategory& Stowage() { return Get(s_stowage); }
    static LogCategory& Utilities() { return Get(s_utilities); }

private:
    friend class AnalyticsLogCategory;
    friend class BuildSizeMonitorLogCategory;
    friend class ComponentsManagerLogCategory;
    friend class CompressionLogCategory;
    friend class CryptLogCategory;
    friend class EditorExtensionsLogCategory;
    friend class JsonLogCategory;
    friend class LogDefault;
    friend class LogSystemLogCategory;
    friend class NativeLogCategory;
    friend class SettingsLogCategory;
    friend class SingletonsLogCategory;
    friend class StowageLogCategory;
    friend class UtilitiesCategory;

    static LogCategory& Get(const std::atomic<LogCategory*>& field);

    // Set by each category's constructor; replaced when the categories are rediscovered.
    static inline std::atomic<LogCategory*> s_analytics{nullptr};
    static inline std::atomic<LogCategory*> s_buildSizeMonitor{nullptr};
    static inline std::atomic<LogCategory*> s_componentsManager{nullptr};
    static inline std::atomic<LogCategory*> s_compression{nullptr};
    static inline std::atomic<LogCategory*> s_crypt{nullptr};
    static inline std::atomic<LogCategory*> s_editorExtensions{nullptr};
    static inline std::atomic<LogCategory*> s_json{nullptr};
    static inline std::atomic<LogCategory*> s_default{nullptr};
    static inline std::atomic<LogCategory*> s_logSystem{nullptr};
    static inline std::atomic<LogCategory*> s_native{nullptr};
    static inline std::atomic<LogCategory*> s_settings{nullptr};
    static inline std::atomic<LogCategory*> s_singletons{nullptr};
    static inline std::atomic<LogCategory*> s_stowage{nullptr};
    static inline std::atomic<LogCategory*> s_utilities{nullptr};
};

// The log part of the built-in settings.
struct LogSettings {
    float MemoryBudget = 0.1f;
    // After the manager has run: one entry per category, keyed by its text.
    OrderedMap<std::string, LogCategorySettings> Categories;
    std::string LogsPathWin; // folder template with one {0}; no built-in host
    VARNOK::Components::Logging::Ftp::LogFTPSettings Ftp;
    // Missing in stored settings until the manager gives it one.
    std::shared_ptr<engine::Event<>> Changed;
    bool ClearOnNewSceneLoaded = false;

    // The logLevel stored under the name; 0 when there is none.
    int32_t GetLogLevel(std::string_view categoryName) const;
    bool HasLogLevel(std::string_view categoryName) const;
};
BOOST_DESCRIBE_STRUCT(LogSettings, (), (MemoryBudget, Categories, LogsPathWin, Ftp, ClearOnNewSceneLoaded))

// Settings of two components that sit beside the log settings; nothing here reads them.
struct BuildSizeMonitorSettings {
    std::string ProjectId;
    std::string BaseLine;
    std::string Server; // base address of the build-size server; no built-in host
};
BOOST_DESCRIBE_STRUCT(BuildSizeMonitorSettings, (), (ProjectId, BaseLine, Server))

// Creates the categories on first use and keeps them in step with the settings.
// Reached through Instance(); created once, thread-safely, and kept for the process.
class LogManager {
public:
    static LogManager& Instance() {
        if (LogManager* instance = s_instance.load(std::memory_order_acquire)) return *instance;
        return CreateInstance();
    }
    static LogManager& GetInstance() { return Instance(); }

    std::shared_ptr<LogSettings> Settings() const;
    // Applies a new record under the manager's lock; the same record again does nothing.
    // No record counts as a record with no entries.
    void SetSettings(std::shared_ptr<LogSettings> value);

    std::vector<LogCategory*> Categories() const;
    int32_t GetCategoriesCount() const;
    std::string GetCategoryText(int32_t index) const;

    // Creates one instance of each category class, ids in list order, then applies the settings.
    void ReflectionFindCategories();
    void UpdateCategorySettings();
    void OnLogSettingsChanged();

    void NotifyEntry(const LogEntry&) {}
    static void LogLongString(LogCategory&, int32_t, std::string_view) {}

    const std::string& UserData() const { return m_userData; }
    void SetUserData(std::string value) { m_userData = std::move(value); }
    const std::string& CurrentScene() const { return m_currentScene; }
    void SetCurrentScene(std::string value) { m_currentScene = std::move(value); }

protected:
    LogManager();
    virtual ~LogManager() = default;
    // One-time set-up, run when the instance is created.
    virtual void Initialize();

private:
    static LogManager& CreateInstance();
    void UpdateCategorySettingsLocked();

    static inline std::atomic<LogManager*> s_instance{nullptr};

    // Recursive: applying settings raises Changed, whose handler applies them again.
    mutable std::recursive_mutex m_lockObject;
    std::vector<std::unique_ptr<LogCategory>> m_categories;
    std::vector<LogCategorySettings> m_categorySettings; // parallel to m_categories
    std::shared_ptr<LogSettings> m_settings;
    engine::Connection m_changedConnection;
    // Categories replaced by a rediscovery: other threads may still hold them.
    std::vector<std::unique_ptr<LogCategory>> m_retired;
    int m_updateDepth = 0;
    std::string m_userData;
    std::string m_currentScene;
};

inline LogCategory& Log::Get(const std::atomic<LogCategory*>& field) {
    LogManager::Instance();
    return *field.load(std::memory_order_acquire);
}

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

struct Sample {
    float time = 0.0f;
    uint8_t loadedScene = 0;
    float memory = 0.0f;
    float fps = 0.0f;
    std::string fpsText;

    static constexpr int32_t MemSize() { return 13; }
};
