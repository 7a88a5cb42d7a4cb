/*
 * Forwards each settings request unchanged to a parser it shares ownership of, adding no cache or
 * lock of its own.
 */
#pragma once
#include <memory>

#include "storage/settings/ISettingsParser.h"
#include "storage/settings/ISettingsProvider.h"

// Hands out what its parser read and cached.
namespace VARNOK::Components::Settings {

class DefaultSettingsProvider : public ISettingsProvider {
public:
    // The reader must not be null, as requests call it without a check.
    explicit DefaultSettingsProvider(std::shared_ptr<ISettingsParser> reader) : _reader(std::move(reader)) {}
    std::shared_ptr<void> ReflectionGetSettings(const storage::TypeDescriptor& settingsType) override {
        return _reader->ReflectionReadSettings(settingsType);
    }

private:
    std::shared_ptr<ISettingsParser> _reader;
};

} // namespace VARNOK::Components::Settings
