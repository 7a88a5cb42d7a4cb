#pragma once
#include "ui/framework/screens/UIPopup.h"

// A popup with nothing of its own: the contract's defaults, for templates whose
// content needs no code.
class PopupTemplate final : public UIPopup {
public:
    PopupTemplate() = default;
    PopupTemplate(const PopupTemplate& other) = default;
};
