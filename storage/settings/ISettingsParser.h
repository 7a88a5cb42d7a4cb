#pragma once
#include <memory>

#include "storage/TypeDescriptor.h"

// Reads one settings object per settings type.
namespace VARNOK::Components::Settings {

class ISettingsParser {
public:
    virtual ~ISettingsParser() = default;
    virtual std::shared_ptr<void> ReflectionReadSettings(const storage::TypeDescriptor& settingsType) = 0;
};

} // namespace VARNOK::Components::Settings
