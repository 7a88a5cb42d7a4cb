#pragma once
#include <string>
#include <vector>

// Every offer popup's template, under the name its promotion's PopupId gives.
namespace UI::Popups {

struct OfferPopups {
    static std::vector<std::string> Names();
    static void Register();
    static void Unregister();
};

} // namespace UI::Popups
