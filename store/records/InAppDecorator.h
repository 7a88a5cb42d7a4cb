#pragma once
#include <optional>
#include <string>
#include <string_view>

// The icon sprite of a real-money product: a coin or key tier with its two
// discounts, double coins, ad removal, the two Rio board bundles and the five
// bundle tiers have one; any other id, none included, gives empty text.
class InAppDecorator {
public:
    static std::string GetIconName(std::optional<std::string_view> productId);
};
