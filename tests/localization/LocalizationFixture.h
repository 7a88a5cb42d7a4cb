#pragma once
#include "engine/loop/Application.h"
#include "engine/resources/Resources.h"
#include "localization/LocaleData.h"
#include "storage/save/SaveManager.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <string>

// The resources of a test in a folder of their own: the locale list (English
// alone unless a test writes another), text resources and legal assets each test
// writes. Locale data loaded before is forgotten; the save game, where the
// player's language preference lives, starts empty in a folder of its own.
class LocalizationFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resources.path().string());
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        WriteLocales(Entry("en", "", "English"));
        SaveManager::ResetForTests();
        engine::Application::SetPersistentDataPath(userData.path().string());
        SaveManager::Init();
    }
    void TearDown() override {
        SaveManager::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        engine::Resources::SetRoot(m_previousRoot);
        EngineTest::TearDown();
    }

    // `entries` are JSON objects of the locale list, joined with commas.
    void WriteLocales(const std::string& entries) {
        resources.Write("Tessal/LocalizationManager/LocaleData.json", "{\"_locales\": [" + entries + "]}");
    }
    static std::string Entry(const std::string& language, const std::string& region, const std::string& nativeName,
                             bool enabled = true, const std::string& extraRegions = "") {
        return "{\"nativeName\":\"" + nativeName + "\",\"isEnabled\":" + (enabled ? "true" : "false") +
               ",\"language\":\"" + language + "\",\"region\":\"" + region + "\",\"extraRegions\":[" + extraRegions +
               "]}";
    }

    TempFolder resources;
    TempFolder userData;

private:
    std::string m_previousRoot;
};
