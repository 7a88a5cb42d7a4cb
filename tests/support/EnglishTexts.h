#pragma once
// A resource folder that holds one language, English, with the texts a test gives: for
// tests that read what the player reads.
#include "engine/resources/Resources.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "support/FileTestSupport.h"

#include <string>

// Points the resources at `folder`, writes English there as the only language with
// `texts` (a JSON object of keys to texts) and forgets the strings loaded before;
// returns the resource root it replaced.
inline std::string UseEnglishTexts(const TempFolder& folder, const std::string& texts) {
    std::string previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(folder.path().string());
    Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    Strings::ResetForTests();
    folder.Write("Tessal/LocalizationManager/LocaleData.json",
                 R"({"_locales": [{"nativeName":"en","isEnabled":true,"language":"en","region":"",)"
                 R"("extraRegions":[]}]})");
    folder.Write("Tessal/LocalizationManager/text/en_locale.json", texts);
    return previousRoot;
}

// Forgets the strings and the language list, and puts the resource root back.
inline void DropEnglishTexts(const std::string& previousRoot) {
    Strings::ResetForTests();
    Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
    engine::Resources::SetRoot(previousRoot);
}
