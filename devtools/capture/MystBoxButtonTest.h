#pragma once
#include "ui/framework/buttons/UIBasicButton.h"

// A developer button that queues a free mystery box (two independently rolled ones
// with doubleBox) for the next celebration.
namespace DevTools {

class MystBoxButtonTest : public UIBasicButton {
public:
    bool doubleBox = false;

    MystBoxButtonTest() = default;
    MystBoxButtonTest(const MystBoxButtonTest&) = default;

    void Send() override;
};

} // namespace DevTools
