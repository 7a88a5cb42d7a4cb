#pragma once
#include "ui/framework/screens/UIScreen.h"

// The base of every popup. Its back key and its close both close the popup at the
// head of the controller's popup queue; the back key does so directly, so a popup
// whose ClosePopup does more overrides BackButtonPressed too.
class UIPopup : public UIScreen {
public:
    void BackButtonPressed() override;
    virtual void ClosePopup();

protected:
    UIPopup() = default;
    UIPopup(const UIPopup& other) = default;
};
