#pragma once
#include <string>
#include <vector>

// The templates of the settings family's popups, built in code: the settings
// list, consent, its withdrawal, the language list and the age gate.
class SettingsPopups {
public:
    static void Register();
    static void Unregister();
    static std::vector<std::string> TemplatePaths();
};
