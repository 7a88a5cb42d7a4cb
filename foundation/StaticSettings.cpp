/*
 * Builds the log settings record thread-safely on first call and shares it afterwards; saving only
 * logs a warning.
 */
#include "foundation/StaticSettings.h"

#include "engine/Debug.h"

std::shared_ptr<LogSettings> StaticSettings::Log() {
    static const std::shared_ptr<LogSettings> record = std::make_shared<LogSettings>();
    return record;
}

void SettingsEngine::Save() {
    engine::Debug::LogWarning("[SettingsEngine] Saving the settings is only available in the editor.");
}
