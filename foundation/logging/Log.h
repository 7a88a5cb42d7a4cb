/*
 * Hands out the shared categories by reference, with each accessor passing its own static atomic
 * pointer to one helper. The helper makes sure the log manager exists, then follows the pointer.
 * Rediscovery swaps the pointers while the manager keeps the old objects, so a reference held
 * across it stays valid but no longer receives settings.
 */
#pragma once
#include "foundation/logging/LogCategory.h"
#include "foundation/logging/LogManager.h"

#include <atomic>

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
    // Lets the category constructors reach the private pointers. A new category needs a friend
    // line, a pointer and an accessor here, plus an entry in the log manager's class list; without
    // that entry nothing creates it and its accessor would dereference null.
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

// The field comes by reference because it is still null before the first start: Instance() must
// run first, and only then may the pointer be read. Once the manager exists, the cost is two
// acquire loads.
inline LogCategory& Log::Get(const std::atomic<LogCategory*>& field) {
    LogManager::Instance();
    return *field.load(std::memory_order_acquire);
}
