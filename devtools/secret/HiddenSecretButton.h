#pragma once
#include "ui/framework/screens/UIScreen.h"

#include <cstdint>

// The invisible control that opens the diagnostic popup: three taps in a build for
// players, one in a debug build, with no time limit between them; the count starts
// again each time the popup opens.
namespace DevTools {

class HiddenSecretButton : public UIScreen {
public:
    static constexpr int32_t STANDARD_NUMBER_OF_CLICKS_TO_OPEN = 3;
    static constexpr int32_t DEBUG_NUMBER_OF_CLICKS_TO_OPEN = 1;

    HiddenSecretButton() = default;
    HiddenSecretButton(const HiddenSecretButton&) = default;

    void OnClick();
    int32_t taps() const { return _taps; }

    // An invisible tappable area of that size under the parent, wired to the button.
    static HiddenSecretButton* Create(engine::GameObject& parent, int32_t width, int32_t height);

private:
    int32_t _taps = 0;
};

} // namespace DevTools
