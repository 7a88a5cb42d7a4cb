#pragma once
#include <string>
#include <vector>

// Templates with the contract's defaults only, for the screens and popups whose
// own code has not been built, so that a session's flow goes through the screen
// controller as a player's would: a popup of that kind shows and closes, a screen
// shows behind or in front of the others, and nothing in them reacts. A name that
// already has a template keeps it, so the screens that exist register first.
class PlaceholderTemplates {
public:
    // Returns the resource paths it registered.
    static std::vector<std::string> Register();
    static void Unregister(const std::vector<std::string>& paths);
};
