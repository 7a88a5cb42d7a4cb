#pragma once
#include "engine/Forward.h"
#include "engine/loop/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "engine/ui/input/PointerHandler.h"
#include "progression/records/HoverboardThemes.h"

#include <cstdint>
#include <string>

namespace UI::Screens::BoardScreenInternal {

// One button of the board theme row: its icon and colours, its gift and new
// bubbles, and a mark for owned, equipped or unobtainable. A press drops the new
// bubble and reports the theme index it stands for (0 the plain board).
class HoverboardThemeButton : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    enum class ThemeState : int32_t {
        NotOwned = 0,
        OwnedAndInactive = 1,
        OwnedAndActive = 2,
        NotPurchaseable = 3,
        BundleState = 4,
    };

    // ---- template values (the bubbles may be absent)
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> _icon;
    engine::Ref<engine::GameObject> giftBuble;
    engine::Ref<engine::GameObject> newBuble;
    engine::Ref<engine::GameObject> selectedCircle;
    engine::Ref<engine::GameObject> ownedCircle;
    engine::Ref<engine::GameObject> _lockIcon;
    HoverboardThemes::ThemeIdentifier _identifier = HoverboardThemes::ThemeIdentifier::none;

    // A copy is a new button: nobody listens to it yet.
    engine::FreshInCopies<engine::Event<int32_t>> OnPress;

    int32_t themeIndex() const { return _themeIndex; }
    ThemeState currentState() const { return _state; }

    void InitButton(const std::string& iconName, engine::Color32 bgColor, engine::Color32 iconColor, int32_t index);
    void SetActiveBubbles(bool enableGiftBuble, bool enableNewBuble);
    void SetCurrentState(ThemeState newState);
    void ButtonPressed();
    void OnClick() override { ButtonPressed(); }

protected:
    ENGINE_REFERENCES(HoverboardThemeButton, _background, _icon, giftBuble, newBuble, selectedCircle, ownedCircle,
                      _lockIcon);

private:
    int32_t _themeIndex = 0;
    ThemeState _state = ThemeState::NotOwned;
};

} // namespace UI::Screens::BoardScreenInternal
