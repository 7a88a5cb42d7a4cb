#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace Info {

// The remote override of one free-coin offer, as the backend settings record
// carries it under the member name of the offer's id or under a custom link's
// key. A field the record leaves out keeps its default, so an override that names
// only its reward leaves the offer shown with its own link.
struct SocialLinkOverrideInfo {
    bool enabled = true;             // false hides the offer
    std::optional<std::string> link; // the address the offer opens; taken only when absolute https
    std::optional<std::map<std::string, std::string>> title;        // locale -> text
    std::optional<std::map<std::string, std::string>> buttonString; // locale -> the button's caption
    // Coins to pay: -1 keeps a built-in offer's amount and another negative value
    // hides it; a custom link shows only with 0 or more.
    int32_t reward = -1;
    int32_t cooldown = 0; // seconds; above 0 makes a custom link repeatable
};
BOOST_DESCRIBE_STRUCT(SocialLinkOverrideInfo, (), (enabled, link, title, buttonString, reward, cooldown))

// The overrides keyed by offer id name or custom link key.
using SocialLinkOverrideMap = std::map<std::string, SocialLinkOverrideInfo>;

} // namespace Info
