#pragma once
// The store screens' tests: the shipped texts in the default language, online
// settings a test sets by key, and a fresh save of the test's own.
#include "engine/loop/Application.h"
#include "engine/resources/PlayerPrefs.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/hooks/RemoteSettings.h"
#include "storage/save/SaveManager.h"
#include "store/records/InAppData.h"
#include "support/FileTestSupport.h"
#include "support/RemoteSettingsTestSupport.h"

#include <map>
#include <string>

namespace storetest {

using Settings = settingstest::RemoteMap;

inline engine::Color Hex(uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f, static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
}

// Brings up texts, settings and the save; call Up in SetUp and Down in TearDown.
struct StoreWorld {
    void Up() {
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Strings::ResetForTests();
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        Strings::SetLanguage(Strings::defaultLanguage());
        RemoteSettings::Install(&settings);
    }
    void Down() {
        RemoteSettings::Remove(&settings);
        InAppData::ResetForTests();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    TempFolder folder;
    Settings settings;
};

} // namespace storetest
