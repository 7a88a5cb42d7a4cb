// The fourteen categories: their texts, class names and stack-frame prefixes. Each
// constructor makes itself the instance that Log hands out.
#include "foundation/logging/Log.h"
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

#define RUNNER_LOG_CATEGORY(Class, field, text)                                                                        \
    Class::Class(int32_t categoryId) : LogCategory(categoryId, text, #Class) {                                         \
        Log::field.store(this, std::memory_order_release);                                                             \
    }
#define RUNNER_LOG_PREFIXES(Class, ...)                                                                                \
    std::span<const std::string_view> Class::GetCallstackPrefixes() const {                                            \
        static constexpr std::string_view kPrefixes[] = {__VA_ARGS__};                                                 \
        return kPrefixes;                                                                                              \
    }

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
