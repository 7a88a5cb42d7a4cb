/*
 * Filters each write by the category's level and passes what remains, with the category itself, to
 * the one platform that all categories share. Errors and exceptions arriving through the writing
 * interface take the same path. The platform and the levels are read without a lock, so both can
 * be exchanged while other threads write.
 */
#include "foundation/logging/LogCategory.h"

#include <mutex>
#include <vector>

namespace {

// Leaked on purpose: categories may be written from static destructors.
struct PlatformRegistry {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogPlatform>> keepAlive;
    // Writers load this raw pointer without taking the mutex; keepAlive is what owns the object
    // behind it.
    std::atomic<ILogPlatform*> current{nullptr};
};

PlatformRegistry& Platforms() {
    static PlatformRegistry* registry = new PlatformRegistry();
    return *registry;
}

} // namespace

// className is kept as a view, not copied, so its characters must outlive the category.
LogCategory::LogCategory(int32_t categoryId, std::string categoryText, std::string_view className)
    : CategoryId(categoryId), CategoryText(std::move(categoryText)), m_className(className) {}

ILogPlatform* LogCategory::LogEngine() {
    return Platforms().current.load(std::memory_order_acquire);
}

void LogCategory::SetLogEngine(std::shared_ptr<ILogPlatform> platform) {
    PlatformRegistry& registry = Platforms();
    std::lock_guard lock(registry.mutex);
    ILogPlatform* raw = platform.get();
    // Ownership is stored before the pointer is published, so writers never see an unowned
    // platform. A null platform adds no owner and turns writing off.
    if (platform) registry.keepAlive.push_back(std::move(platform));
    registry.current.store(raw, std::memory_order_release);
}

void LogCategory::WriteArray(Kind kind, bool withContext, const engine::Object* context, int32_t level,
                             std::string_view format, LogArgs args) {
    // With Level 2, a call at level 2 or 0 passes and one at 3 returns. The check is repeated here
    // because array calls arrive without passing through Write.
    if (CurrentLevel() < level) return;
    ILogPlatform* platform = LogEngine();
    if (!platform) return;
    switch (kind) {
    case Kind::Message:
        // withContext, not the pointer, picks the overload: a null context object still counts as
        // one given.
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
    // Runs once per record: the text Net gives the prefix "Net - ". The flag then protects a
    // prefix edited later, even an empty one.
    if (!setting.hasInitializedMessagePrefix) {
        setting.hasInitializedMessagePrefix = true;
        setting.messagePrefix = CategoryText + " - ";
        changed = true;
    }
    // Levels flow only from record to category, so they never count as a change.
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

void LogCategory::DoLogErrorFormat(const engine::Object* const* context, int32_t level, std::string_view format,
                                   LogArgs args) {
    if (context)
        LogErrorFormat(*context, level, format, args);
    else
        LogErrorFormat(level, format, args);
}

void LogCategory::DoLogException(std::optional<int32_t> level, const std::exception& exception) {
    LogException(level.value_or(0), exception);
}
