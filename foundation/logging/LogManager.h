#pragma once
#include "engine/loop/Event.h"
#include "foundation/logging/LogCategory.h"
#include "foundation/logging/LogCategorySettings.h"
#include "foundation/logging/LogSettings.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct LogEntry;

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
