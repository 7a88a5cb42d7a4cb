#pragma once
#include "engine/Resources.h"
#include "localization/LocaleData.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <string>

// The resources of a test in a folder of their own: the locale list, text
// resources and legal assets each test writes. Locale data loaded before is forgotten.
class LocalizationFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(resources.path().string());
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    }
    void TearDown() override {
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

private:
    std::string m_previousRoot;
};
