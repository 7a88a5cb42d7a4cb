#pragma once
#include <memory>

#include "storage/TypeDescriptor.h"

// Hands out the settings object of a settings type.
namespace VARNOK::Components::Settings {

class ISettingsProvider {
public:
    virtual ~ISettingsProvider() = default;
    virtual std::shared_ptr<void> ReflectionGetSettings(const storage::TypeDescriptor& settingsType) = 0;
};

} // namespace VARNOK::Components::Settings
