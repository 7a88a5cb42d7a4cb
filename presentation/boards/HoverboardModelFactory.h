#pragma once
#include "foundation/scheduling/singletons/SingletonBehaviour.h"
#include "presentation/boards/HoverboardBundle.h"

#include <string>
#include <string_view>

// Makes board bundles: each request instantiates the template stored under
// "Prefabs/HoverboardAssets/" and the board id's name, for a named board, the
// selected one or one drawn from the boards the mystery power-up may lend. The
// factory keeps nothing between requests; the caller owns what it gets.
class HoverboardModelFactory : public VARNOK::Components::Utilities::SingletonBehaviour<HoverboardModelFactory> {
public:
    static constexpr std::string_view kBundleFolder = "Prefabs/HoverboardAssets/";

    // None, with an error line, when no template is stored under the name.
    HoverboardBundle* RequestHoverboardInstance(const std::string& name);
    HoverboardBundle* RequestEquippedHoverboardInstance();
    HoverboardBundle* RequestRandomHoverboardInstance();
};
