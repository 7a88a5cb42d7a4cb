#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/ui/input/PointerHandler.h"

#include <array>
#include <string>
#include <string_view>

// Reports a tap on the footer button that carries it as "FooterButtonClicked"
// with the button's name.
class FooterAnalyticsHelper : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    static constexpr std::array<std::string_view, 9> _buttonNames{
        "Boosts", "Earn coins", "Store", "Top run", "High scores", "Collect", "Characters", "Boards", "Awards"};

    // ---- template values: one of _buttonNames
    std::string _buttonName;

    void OnClick() override;
};
