#pragma once
#include <string>
#include <vector>

// The templates of the guide popups and of the update, welcome and rating prompts,
// built in code, and the session rule of the update prompt (a new session begins
// each time the application goes to the background).
class MenuPopups {
public:
    static void Register();
    static void Unregister();
    static std::vector<std::string> TemplatePaths();
};
