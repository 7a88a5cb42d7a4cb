/*
 * Sends log entries through a replaceable platform and keeps the level and prefix of the
 * categories in step with a settings record. An entry goes from a LogCategory, which compares
 * levels, to the current ILogPlatform; the lean platform adds the prefix, expands the arguments
 * and calls engine::Debug. LogManager builds the categories, whose constructors publish them in
 * Log's static pointers, then matches them to LogSettings. When matching alters a record, a change
 * notice leads to a second pass and a save. Entries written while no platform is set are dropped.
 * Replaced platforms and categories are kept, because raw pointers to them may still be in use.
 */
#include "foundation/Log.h"

#include "foundation/StaticSettings.h"

#include <unordered_map>

namespace {

using Tessal::Common::Extensions::AppendCompositeText;

// Leaked on purpose: categories may be written from static destructors.
struct PlatformRegistry {
    std::mutex mutex;
    // Holds every platform ever set. Readers take the raw pointer in current without a lock, so a
    // replaced platform must outlive any write still running through it.
    std::vector<std::shared_ptr<ILogPlatform>> keepAlive;
    std::atomic<ILogPlatform*> current{nullptr};
};

PlatformRegistry& Platforms() {
    static PlatformRegistry* registry = new PlatformRegistry();
    return *registry;
}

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

// A category at level 5 with hide level 2 gives 5 - 2 = 3: entries of level 4 and 5 lose their
// stack trace, those of level 3 and below keep it. With hide level 0 nothing that passes the level
// check is hidden.
bool Hides(const LogCategory& category, int32_t level) {
    return category.CurrentLevel() - category.CurrentHideStackLevel() < level;
}

template <class T>
std::unique_ptr<LogCategory> Make(int32_t id) {
    return std::make_unique<T>(id);
}

using CategoryFactory = std::unique_ptr<LogCategory> (*)(int32_t);

// Every category class, in the order that gives their ids.
constexpr CategoryFactory kCategoryClasses[] = {
    &Make<AnalyticsLogCategory>,
    &Make<BuildSizeMonitorLogCategory>,
    &Make<ComponentsManagerLogCategory>,
    &Make<CompressionLogCategory>,
    &Make<CryptLogCategory>,
    &Make<EditorExtensionsLogCategory>,
    &Make<JsonLogCategory>,
    &Make<LogDefault>,
    &Make<LogSystemLogCategory>,
    &Make<NativeLogCategory>,
    &Make<SettingsLogCategory>,
    &Make<SingletonsLogCategory>,
    &Make<StowageLogCategory>,
    &Make<UtilitiesCategory>,
};

} // namespace

// --- platforms ---

void LogPlatformEngineLean::WriteFormatted(engine::LogType type, LogCategory& category, int32_t level,
                                           const engine::Object* context, std::string_view format, LogArgs args) {
    // Lower numbers matter more: a level 0 entry is written unless the category's level is
    // negative, and a level 3 entry needs a category at 3 or more.
    if (category.CurrentLevel() < level) return;
    // One pair of buffers per thread, cleared but not freed, so repeated entries reuse their
    // capacity without locking.
    thread_local std::string prefixed;
    thread_local std::string message;
    prefixed.clear();
    category.AppendMessagePrefix(prefixed);
    // The prefix is joined to the format before the arguments are expanded, so it counts as format
    // text too.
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

// Takes neither prefix nor arguments; the category only decides whether the exception is written
// and whether the stack trace is hidden.
void LogPlatformEngineLean::LogException(LogCategory& category, int32_t level, const std::exception& exception) {
    if (category.CurrentLevel() < level) return;
    StackHider hider(Hides(category, level));
    engine::Debug::LogException(exception);
}

// Splits long text into several ordinary messages, without a prefix. With line feeds at 700 and
// 1400 in 2000 characters, the pieces are 0-699, 701-1399 and 1401-1999; the line feeds at the
// cuts are dropped. Text of exactly 768 characters skips the loop and goes out in one piece.
void LogPlatformEngineLean::LogLongString(LogCategory& category, int32_t level, std::string_view data) {
    if (category.CurrentLevel() < level) return;
    StackHider hider(Hides(category, level));
    size_t start = 0;
    // Cut at the last line feed within each 768-character stretch; without one the rest goes whole.
    while (start + kLongStringCut < data.size()) {
        size_t lineFeed = data.rfind('\n', start + kLongStringCut);
        // rfind searches back to the beginning of the data, so it can return a line feed before
        // start, such as the one just cut at. That means this stretch has none, and cutting there
        // would make no progress.
        if (lineFeed == std::string_view::npos || lineFeed < start) break;
        engine::Debug::Write(engine::LogType::Log, data.substr(start, lineFeed - start));
        start = lineFeed + 1;
    }
    engine::Debug::Write(engine::LogType::Log, data.substr(start));
}

// --- categories ---

LogCategory::LogCategory(int32_t categoryId, std::string categoryText, std::string_view className)
    : CategoryId(categoryId), CategoryText(std::move(categoryText)), m_className(className) {}

ILogPlatform* LogCategory::LogEngine() {
    return Platforms().current.load(std::memory_order_acquire);
}

// A null platform is accepted and turns output off until another is set. The list is extended
// before the pointer is published, so a reader never sees a platform that is not yet kept alive.
void LogCategory::SetLogEngine(std::shared_ptr<ILogPlatform> platform) {
    PlatformRegistry& registry = Platforms();
    std::lock_guard lock(registry.mutex);
    ILogPlatform* raw = platform.get();
    if (platform) registry.keepAlive.push_back(std::move(platform));
    registry.current.store(raw, std::memory_order_release);
}

// The level is tested before the platform is fetched, so a filtered entry costs little.
// withContext is separate from context because a caller may pass a null context on purpose; the
// platform then still gets the overload with a context.
void LogCategory::WriteArray(Kind kind, bool withContext, const engine::Object* context, int32_t level,
                             std::string_view format, LogArgs args) {
    if (CurrentLevel() < level) return;
    ILogPlatform* platform = LogEngine();
    if (!platform) return;
    switch (kind) {
    case Kind::Message:
        if (withContext)
            platform->LogFormat(*this, level, context, format, args);
        else
            platform->LogFormat(*this, level, format, args);
        break;
    case Kind::Warning:
        if (withContext)
            platform->LogWarningFormat(*this, level, context, format, args);
        else
            platform->LogWarningFormat(*this, level, format, args);
        break;
    case Kind::Error:
        if (withContext)
            platform->LogErrorFormat(*this, level, context, format, args);
        else
            platform->LogErrorFormat(*this, level, format, args);
        break;
    }
}

void LogCategory::LogException(int32_t level, const std::exception& exception) {
    if (CurrentLevel() < level) return;
    if (ILogPlatform* platform = LogEngine()) platform->LogException(*this, level, exception);
}

void LogCategory::LogLongString(int32_t level, std::string_view data) {
    if (CurrentLevel() < level) return;
    if (ILogPlatform* platform = LogEngine()) platform->LogLongString(*this, level, data);
}

// Works in both directions: the category's names go into the record, the record's levels and
// prefix go into the category. The result tells whether the record was altered; copying levels and
// prefix to the category does not count.
bool LogCategory::ApplySetting(LogCategorySettings& setting) {
    bool changed = false;
    if (setting.categoryClassName != m_className) {
        setting.categoryClassName = std::string(m_className);
        changed = true;
    }
    if (setting.categoryText != CategoryText) {
        setting.categoryText = CategoryText;
        changed = true;
    }
    // The flag, not an empty prefix, marks a record as new, so a prefix the user has cleared stays
    // cleared. A new record for "Crypt" gets "Crypt - ".
    if (!setting.hasInitializedMessagePrefix) {
        setting.hasInitializedMessagePrefix = true;
        setting.messagePrefix = CategoryText + " - ";
        changed = true;
    }
    // Level and HideStackLevel are plain integers that other threads may read while logging, hence
    // the atomic stores. The prefix is a string and needs the mutex, which AppendMessagePrefix
    // takes shared. The three are not updated as one unit: an entry written meanwhile may pair the
    // new level with the old prefix.
    std::atomic_ref<int32_t>(Level).store(setting.logLevel, std::memory_order_relaxed);
    std::atomic_ref<int32_t>(HideStackLevel).store(setting.hideStackLevel, std::memory_order_relaxed);
    std::unique_lock lock(m_prefixMutex);
    MessagePrefix = setting.messagePrefix;
    return changed;
}

void LogCategory::AppendMessagePrefix(std::string& out) const {
    std::shared_lock lock(m_prefixMutex);
    if (MessagePrefix) out += *MessagePrefix;
}

// The outer pointer tells whether a context was given at all; when it is set, the object it points
// to may itself be null and is passed on as such.
void LogCategory::DoLogErrorFormat(const engine::Object* const* context, int32_t level, std::string_view format,
                                   LogArgs args) {
    if (context)
        LogErrorFormat(*context, level, format, args);
    else
        LogErrorFormat(level, format, args);
}

// A missing level counts as 0, the level that passes in any category not set below zero.
void LogCategory::DoLogException(std::optional<int32_t> level, const std::exception& exception) {
    LogException(level.value_or(0), exception);
}

// The constructor publishes the object in its Log pointer, so the category built last is the one
// callers reach. #Class also becomes the class name by which settings records are found when the
// text does not match; renaming a class changes that key.
#define RUNNER_LOG_CATEGORY(Class, field, text)                                                                        \
    Class::Class(int32_t categoryId) : LogCategory(categoryId, text, #Class) {                                         \
        Log::field.store(this, std::memory_order_release);                                                             \
    }
// The array is static because the returned span only points at it and must stay valid after the
// call.
#define RUNNER_LOG_PREFIXES(Class, ...)                                                                                \
    std::span<const std::string_view> Class::GetCallstackPrefixes() const {                                            \
        static constexpr std::string_view kPrefixes[] = {__VA_ARGS__};                                                 \
        return kPrefixes;                                                                                              \
    }

// The text is the main key of a settings record and may differ from the class name, as "Pool" does
// for StowageLogCategory. Classes without a prefixes line keep the inherited GetCallstackPrefixes.
RUNNER_LOG_CATEGORY(AnalyticsLogCategory, s_analytics, "Analytics")
RUNNER_LOG_PREFIXES(AnalyticsLogCategory, "VARNOK.Components.Analytics.")
RUNNER_LOG_CATEGORY(BuildSizeMonitorLogCategory, s_buildSizeMonitor, "BuildSizeMonitor")
RUNNER_LOG_PREFIXES(BuildSizeMonitorLogCategory, "VARNOK.Components.BuildSizeMonitor.")
RUNNER_LOG_CATEGORY(ComponentsManagerLogCategory, s_componentsManager, "ComponentsManager")
RUNNER_LOG_PREFIXES(ComponentsManagerLogCategory, "VARNOK.Components.ComponentsManager.")
RUNNER_LOG_CATEGORY(CompressionLogCategory, s_compression, "Compression")
RUNNER_LOG_PREFIXES(CompressionLogCategory, "VARNOK.Components.Compression.")
RUNNER_LOG_CATEGORY(CryptLogCategory, s_crypt, "Crypt")
RUNNER_LOG_PREFIXES(CryptLogCategory, "VARNOK.Components.Crypt.")
RUNNER_LOG_CATEGORY(EditorExtensionsLogCategory, s_editorExtensions, "EditorExtensions")
RUNNER_LOG_PREFIXES(EditorExtensionsLogCategory, "VARNOK.Components.EditorExtensions.")
RUNNER_LOG_CATEGORY(JsonLogCategory, s_json, "Json")
RUNNER_LOG_PREFIXES(JsonLogCategory, "VARNOK.Components.Json.")
RUNNER_LOG_CATEGORY(LogDefault, s_default, "Default")
RUNNER_LOG_CATEGORY(LogSystemLogCategory, s_logSystem, "Log")
RUNNER_LOG_PREFIXES(LogSystemLogCategory, "LogManager:")
RUNNER_LOG_CATEGORY(NativeLogCategory, s_native, "Native")
RUNNER_LOG_CATEGORY(SettingsLogCategory, s_settings, "Settings")
RUNNER_LOG_PREFIXES(SettingsLogCategory, "VARNOK.Components.Settings.")
RUNNER_LOG_CATEGORY(SingletonsLogCategory, s_singletons, "Singletons")
RUNNER_LOG_CATEGORY(StowageLogCategory, s_stowage, "Pool")
RUNNER_LOG_CATEGORY(UtilitiesCategory, s_utilities, "Utilities")
RUNNER_LOG_PREFIXES(UtilitiesCategory, "VarnokRandom:", "VARNOK.Components.Utilities.")

#undef RUNNER_LOG_CATEGORY
#undef RUNNER_LOG_PREFIXES

// --- settings ---

int32_t LogSettings::GetLogLevel(std::string_view categoryName) const {
    // An unknown category reads as level 0, the same as one set to 0; HasLogLevel tells the two
    // apart.
    auto found = Categories.find(categoryName);
    return found == Categories.end() ? 0 : found->second.logLevel;
}

bool LogSettings::HasLogLevel(std::string_view categoryName) const {
    return Categories.contains(categoryName);
}

// An estimate in bytes, counting two per character. With 8-byte pointers the fixed part is 3 * 8 +
// 30 = 54, so a condition of 10 and a stack trace of 90 characters give 254; a duplicate counts
// only the 54.
float LogEntry::GetMemoryUsage() const {
    float size = static_cast<float>(3 * sizeof(void*) + 30);
    if (!WasDuplicate) size += static_cast<float>(2 * (Condition.size() + Stacktrace.size()));
    return size;
}

// --- manager ---

LogManager::LogManager() {
    m_categories.reserve(20);
}

LogManager& LogManager::CreateInstance() {
    std::atomic<LogManager*>& instance = s_instance;
    static std::mutex creation;
    // The thread that is creating the manager gets it back while Initialize runs,
    // e.g. when saving the settings writes through a category.
    thread_local LogManager* creating = nullptr;
    // Must come before the lock: the creating thread already holds the mutex, which is not
    // recursive, and would block on itself.
    if (creating) return *creating;
    std::lock_guard lock(creation);
    // Another thread may have finished creation while this one waited. Relaxed order is enough
    // because the mutex already orders this load after that store.
    if (LogManager* existing = instance.load(std::memory_order_relaxed)) return *existing;
    // Never deleted: logging stays usable during static destruction.
    LogManager* created = new LogManager();
    creating = created;
    try {
        created->Initialize();
    } catch (...) {
        creating = nullptr;
        // The manager is published even when Initialize throws: later callers get this same
        // instance, and Initialize is not run again from here.
        instance.store(created, std::memory_order_release);
        throw;
    }
    creating = nullptr;
    instance.store(created, std::memory_order_release);
    return *created;
}

// Calls SetSettings or ReflectionFindCategories, which lock m_lockObject again on the same thread,
// so that mutex has to be recursive.
void LogManager::Initialize() {
    std::lock_guard lock(m_lockObject);
    if (m_settings) {
        ReflectionFindCategories();
    } else {
        SetSettings(StaticSettings::Log());
        std::shared_ptr<LogSettings> settings = m_settings;
        if (!settings->Changed) settings->Changed = std::make_shared<engine::Event<>>();
        // Replacing the connection drops an earlier subscription: the manager listens once.
        m_changedConnection = settings->Changed->Subscribe([this] { OnLogSettingsChanged(); });
    }
    // A platform set earlier is kept. Since this step comes last, entries written during the
    // set-up are dropped when none was set.
    if (!LogCategory::LogEngine()) LogCategory::SetLogEngine(std::make_shared<LogPlatformEngineLean>());
}

std::shared_ptr<LogSettings> LogManager::Settings() const {
    std::lock_guard lock(m_lockObject);
    return m_settings;
}

// Null installs a fresh default record, so m_settings is never null afterwards. Setting the
// current record again does nothing. The old subscription ends first, so changes to the replaced
// record no longer reach the manager.
void LogManager::SetSettings(std::shared_ptr<LogSettings> value) {
    std::lock_guard lock(m_lockObject);
    if (value && value == m_settings) return;
    m_changedConnection.Disconnect();
    m_settings = value ? std::move(value) : std::make_shared<LogSettings>();
    if (!m_categories.empty())
        UpdateCategorySettingsLocked();
    else
        ReflectionFindCategories();
}

// The list is a snapshot of pointers the manager still owns; a later ReflectionFindCategories
// replaces these categories but retires them instead of deleting them.
std::vector<LogCategory*> LogManager::Categories() const {
    std::lock_guard lock(m_lockObject);
    std::vector<LogCategory*> list;
    list.reserve(m_categories.size());
    for (const auto& category : m_categories)
        list.push_back(category.get());
    return list;
}

int32_t LogManager::GetCategoriesCount() const {
    std::lock_guard lock(m_lockObject);
    return static_cast<int32_t>(m_categories.size());
}

std::string LogManager::GetCategoryText(int32_t index) const {
    std::lock_guard lock(m_lockObject);
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // throws as well.
    return m_categories.at(static_cast<size_t>(index))->CategoryText;
}

void LogManager::ReflectionFindCategories() {
    std::lock_guard lock(m_lockObject);
    // Old categories are moved aside, not destroyed, since callers may still hold pointers from
    // Categories() or from Log.
    for (auto& category : m_categories)
        m_retired.push_back(std::move(category));
    m_categories.clear();
    // The id is the list's size before the insertion, so ids run from 0 in table order and equal
    // the index in m_categories.
    for (CategoryFactory make : kCategoryClasses)
        m_categories.push_back(make(static_cast<int32_t>(m_categories.size())));
    UpdateCategorySettingsLocked();
}

void LogManager::UpdateCategorySettings() {
    std::lock_guard lock(m_lockObject);
    UpdateCategorySettingsLocked();
}

// Expects m_lockObject to be held. m_categorySettings gets copies of the records in the same order
// as m_categories, so one index serves both.
void LogManager::UpdateCategorySettingsLocked() {
    if (!m_settings) m_settings = std::make_shared<LogSettings>();
    // Keep the record alive even if a Changed handler replaces it.
    std::shared_ptr<LogSettings> keep = m_settings;
    LogSettings& settings = *keep;
    const size_t count = m_categories.size();
    m_categorySettings.assign(count, LogCategorySettings{});

    // Settings that already name every category by its text are applied silently.
    if (settings.Categories.size() == count) {
        std::vector<LogCategorySettings*> found;
        found.reserve(count);
        for (const auto& category : m_categories) {
            auto it = settings.Categories.find(category->CategoryText);
            // One missing text abandons this path before anything has been applied, and the
            // rebuild below handles all categories.
            if (it == settings.Categories.end()) break;
            found.push_back(&it->second);
        }
        if (found.size() == count) {
            for (size_t i = 0; i < count; ++i) {
                m_categories[i]->ApplySetting(*found[i]);
                m_categorySettings[i] = *found[i];
            }
            return;
        }
    }

    // Rebuild: find each record by category text, else by class name, else start a new one.
    std::unordered_map<std::string, LogCategorySettings*> lookup;
    for (auto& [key, record] : settings.Categories) {
        // The text is entered after the class name, so it wins if both are equal. The pointers
        // lead into settings.Categories and hold only until that map is replaced below.
        lookup[record.categoryClassName] = &record;
        lookup[record.categoryText] = &record;
    }
    bool changed = false;
    OrderedMap<std::string, LogCategorySettings> rebuilt;
    for (size_t i = 0; i < count; ++i) {
        LogCategory& category = *m_categories[i];
        LogCategorySettings fresh;
        LogCategorySettings* record = nullptr;
        if (auto it = lookup.find(category.CategoryText); it != lookup.end())
            record = it->second;
        else if (auto byClass = lookup.find(std::string(category.ClassName())); byClass != lookup.end())
            record = byClass->second;
        if (!record) {
            record = &fresh;
            changed = true;
        }
        // Runs before the insertion because it may rewrite categoryText, the new map's key. A
        // record found by class name under an old text thus keeps its levels and moves to the
        // current text. Records that match no category are not carried over.
        if (category.ApplySetting(*record)) changed = true;
        m_categorySettings[i] = *record;
        rebuilt.insert_or_assign(record->categoryText, *record);
    }
    settings.Categories = std::move(rebuilt);

    if (!changed) return;
    // A pass started by our own change notice that still finds changes cannot settle
    // (two categories sharing a text); stop instead of notifying forever.
    if (m_updateDepth > 0) return;
    // The notice runs with m_lockObject still held and can come back here through
    // OnLogSettingsChanged. That inner pass normally finds every text and returns early. The guard
    // restores the depth even if a handler throws.
    ++m_updateDepth;
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{m_updateDepth};
    if (settings.Changed)
        settings.Changed->Invoke();
    else
        OnLogSettingsChanged();
}

// Applies the record again before saving, so that edits by other code reach the categories and any
// names filled in are saved with them.
void LogManager::OnLogSettingsChanged() {
    UpdateCategorySettings();
    SettingsEngine::Save();
}
