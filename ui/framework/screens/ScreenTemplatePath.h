#pragma once
#include <string>
#include <string_view>

// Where the template of the screen of a name is registered and loaded from: under the
// screens' resource path (a popup's is PopupTemplateTable::PathOf).
std::string ScreenTemplatePath(std::string_view name);
