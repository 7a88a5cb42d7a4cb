/*
 * Builds the single log manager on first use, creates the categories from a fixed class list and
 * matches each to its settings record. When matching alters the records, a change notice leads to
 * a second pass, which normally finds everything in place, and then to a save. One recursive lock
 * covers categories and settings, because that notice comes back into the manager on the same
 * thread.
 */
#include "foundation/logging/LogManager.h"

#include "foundation/logging/BuiltInLogSettings.h"
#include "foundation/logging/LogPlatformEngineLean.h"
#include "foundation/logging/LogSettingsStore.h"
#include "foundation/logging/categories/AnalyticsLogCategory.h"
#include "foundation/logging/categories/BuildSizeMonitorLogCategory.h"
#include "foundation/logging/categories/ComponentsManagerLogCategory.h"
#include "foundation/logging/categories/CompressionLogCategory.h"
#include "foundation/logging/categories/CryptLogCategory.h"
#include "foundation/logging/categories/EditorExtensionsLogCategory.h"
#include "foundation/logging/categories/JsonLogCategory.h"
#include "foundation/logging/categories/LogDefault.h"
#include "foundation/logging/categories/LogSystemLogCategory.h"
#include "foundation/logging/categories/NativeLogCategory.h"
#include "foundation/logging/categories/SettingsLogCategory.h"
#include "foundation/logging/categories/SingletonsLogCategory.h"
#include "foundation/logging/categories/StowageLogCategory.h"
#include "foundation/logging/categories/UtilitiesCategory.h"

#include <unordered_map>

namespace {

// Gives each constructor the same plain function type, since C++ cannot take a constructor's
// address for the table below.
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

LogManager::LogManager() {
    m_categories.reserve(20);
}

LogManager& LogManager::CreateInstance() {
    std::atomic<LogManager*>& instance = s_instance;
    static std::mutex creation;
    // The thread that is creating the manager gets it back while Initialize runs,
    // e.g. when saving the settings writes through a category.
    thread_local LogManager* creating = nullptr;
    // Must come before the lock: the mutex is not recursive, so a nested call from Initialize
    // would block on itself. Other threads have their own null copy and wait at the mutex.
    if (creating) return *creating;
    std::lock_guard lock(creation);
    // A thread that waited for the lock finds the finished manager here instead of building a
    // second one. Relaxed order is enough because the mutex already orders the two threads.
    if (LogManager* existing = instance.load(std::memory_order_relaxed)) return *existing;
    // Never deleted: logging stays usable during static destruction.
    LogManager* created = new LogManager();
    creating = created;
    try {
        created->Initialize();
    } catch (...) {
        creating = nullptr;
        // Even after a failed set-up the manager is published, so only this caller sees the
        // exception and later calls get the same object without another attempt.
        instance.store(created, std::memory_order_release);
        throw;
    }
    creating = nullptr;
    // Published only after Initialize, so the lock-free path in Instance() does not hand other
    // threads a manager still being set up.
    instance.store(created, std::memory_order_release);
    return *created;
}

void LogManager::Initialize() {
    std::lock_guard lock(m_lockObject);
    if (m_settings) {
        ReflectionFindCategories();
    } else {
        // With no categories yet, this call also creates them and applies the built-in record.
        SetSettings(BuiltInLogSettings::Get());
        std::shared_ptr<LogSettings> settings = m_settings;
        if (!settings->Changed) settings->Changed = std::make_shared<engine::Event<>>();
        // Replacing the connection drops an earlier subscription: the manager listens once.
        m_changedConnection = settings->Changed->Subscribe([this] { OnLogSettingsChanged(); });
    }
    // A platform set before the first use is kept. Until this line runs without one, writes made
    // during set-up are dropped.
    if (!LogCategory::LogEngine()) LogCategory::SetLogEngine(std::make_shared<LogPlatformEngineLean>());
}

std::shared_ptr<LogSettings> LogManager::Settings() const {
    std::lock_guard lock(m_lockObject);
    return m_settings;
}

void LogManager::SetSettings(std::shared_ptr<LogSettings> value) {
    std::lock_guard lock(m_lockObject);
    // Compares the pointer, not the contents: after editing the current record in place, call
    // UpdateCategorySettings or raise Changed instead.
    if (value && value == m_settings) return;
    m_changedConnection.Disconnect();
    m_settings = value ? std::move(value) : std::make_shared<LogSettings>();
    if (!m_categories.empty())
        UpdateCategorySettingsLocked();
    else
        ReflectionFindCategories();
}

std::vector<LogCategory*> LogManager::Categories() const {
    std::lock_guard lock(m_lockObject);
    std::vector<LogCategory*> list;
    list.reserve(m_categories.size());
    for (const auto& category : m_categories)
        list.push_back(category.get());
    // The raw pointers survive a later rediscovery because replaced categories are retired, not
    // deleted.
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
    for (auto& category : m_categories)
        m_retired.push_back(std::move(category));
    m_categories.clear();
    // The size before each insertion becomes the id, so the first class gets 0 and the fourteenth
    // 13. Reordering the list renumbers the categories.
    for (CategoryFactory make : kCategoryClasses)
        m_categories.push_back(make(static_cast<int32_t>(m_categories.size())));
    UpdateCategorySettingsLocked();
}

void LogManager::UpdateCategorySettings() {
    std::lock_guard lock(m_lockObject);
    UpdateCategorySettingsLocked();
}

void LogManager::UpdateCategorySettingsLocked() {
    if (!m_settings) m_settings = std::make_shared<LogSettings>();
    // Keep the record alive even if a Changed handler replaces it.
    std::shared_ptr<LogSettings> keep = m_settings;
    LogSettings& settings = *keep;
    const size_t count = m_categories.size();
    m_categorySettings.assign(count, LogCategorySettings{});

    // Settings that already name every category by its text are applied silently.
    if (settings.Categories.size() == count) {
        // Collects all matches before applying any, so one missing text leaves the records
        // untouched for the rebuild below.
        std::vector<LogCategorySettings*> found;
        found.reserve(count);
        for (const auto& category : m_categories) {
            auto it = settings.Categories.find(category->CategoryText);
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
    // Both keys share one map, and a later record takes over a key already used. The stored
    // pointers stay valid only while settings.Categories is unchanged, hence the separate rebuilt
    // map.
    for (auto& [key, record] : settings.Categories) {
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
        if (category.ApplySetting(*record)) changed = true;
        m_categorySettings[i] = *record;
        // ApplySetting has just set categoryText to the category's own text, so the next pass can
        // match by key. Records that no category claimed are not carried over.
        rebuilt.insert_or_assign(record->categoryText, *record);
    }
    settings.Categories = std::move(rebuilt);

    // Dropping unclaimed records does not by itself count as a change.
    if (!changed) return;
    // A pass started by our own change notice that still finds changes cannot settle
    // (two categories sharing a text); stop instead of notifying forever.
    if (m_updateDepth > 0) return;
    ++m_updateDepth;
    // Restores the depth even if a handler throws; otherwise later changes would no longer be
    // announced.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{m_updateDepth};
    // Starting from an empty record, 0 entries against 14 categories forces a rebuild with 14 new
    // records and a notice. The nested pass then finds 14 of 14, returns early, and the save
    // follows.
    if (settings.Changed)
        settings.Changed->Invoke();
    else
        OnLogSettingsChanged();
}

void LogManager::OnLogSettingsChanged() {
    // Updating first means the store saves records that already carry their texts, class names and
    // prefixes. Without a store the settings still apply but are not saved.
    UpdateCategorySettings();
    if (ILogSettingsStore* store = LogSettingsStore::instance()) store->Save();
}
