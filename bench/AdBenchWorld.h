#pragma once
// What the ad benchmarks set up alike: a simulated phone on a save of its own, the
// online settings written to disk as the game keeps them, and all of it undone.
#include "ads/core/AbstractAdProvider.h"
#include "engine/loop/Application.h"
#include "engine/rendering/Screen.h"
#include "engine/resources/PlayerPrefs.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "startup/config/AgeRestriction.h"
#include "startup/config/OnlineSettings.h"
#include "startup/records/BuildConfiguration.h"
#include "storage/files/FileUtil.h"
#include "storage/io/BinaryWriter.h"
#include "storage/io/Stream.h"
#include "storage/save/SaveManager.h"
#include "storage/save/services/AdsSave.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace adbench {

using SettingTexts = std::vector<std::pair<std::string, std::string>>;

// The online settings file as a download leaves it, sealed with `secret`; the
// settings read it again when next asked.
inline void WriteSettings(const SettingTexts& texts, const char* secret) {
    using namespace Tessal::Common::Utility;
    OrderedMap<std::string, std::string> map;
    for (const auto& [key, value] : texts)
        map[key] = value;
    MemoryStream stream;
    BinaryWriter writer(stream);
    writer.Write(Info::OnlineSettings::FILEFORMAT_VERSION);
    FileUtil::WriteStringStringDictionary(writer, map);
    FileUtil::Save(Info::OnlineSettings::GetSaveDataPath(), stream.Data(), secret);
    Info::OnlineSettings::ResetForTests();
}

// The storage folders in `folder`, a phone's screen, a simulated device, a fresh save
// that allows behavioural ads, `texts` as the online settings and no network
// registered yet.
inline void Open(const std::filesystem::path& folder, const SettingTexts& texts, const char* secret) {
    using Tessal::Common::Plugins::DeviceUtility::DeviceUtility;
    engine::Application::SetPersistentDataPath(folder.string());
    engine::PlayerPrefs::SetStorageFolder(folder.string());
    engine::Screen::SetResolution(1080, 1920);
    BuildConfiguration config;
    config.settingsFileSecret = secret;
    BuildConfiguration::Replace(config);
    DeviceUtility::ResetForTests();
    DeviceUtility::SetSimulatedDevice(true);
    DeviceUtility::Init();
    SaveManager::ResetForTests();
    SaveManager::Init();
    AdsSave::SetBehavioralAdsAllowed(true);
    WriteSettings(texts, secret);
    Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
}

inline void Close() {
    Tessal::Common::Ads::AbstractAdProvider::ResetForTests();
    Info::OnlineSettings::ResetForTests();
    Info::AgeRestriction::ResetForTests();
    SaveManager::ResetForTests();
    Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
    BuildConfiguration::Restore();
    engine::PlayerPrefs::SetStorageFolder("");
    engine::Application::SetPersistentDataPath("");
}

} // namespace adbench
