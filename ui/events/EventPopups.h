#pragma once
#include <string>
#include <vector>

// The live-event popups' templates, built in code and registered under their
// popup names, and the front screen's automatic event popup: every showing of the
// front screen asks OvEventsPopup::ShowIfNeeded.
class EventPopups {
public:
    static void Register();
    static void Unregister();
    static std::vector<std::string> TemplatePaths();
};
