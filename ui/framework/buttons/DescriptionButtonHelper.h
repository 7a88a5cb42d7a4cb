#pragma once
#include "progression/records/UpgradeType.h"
#include "ui/framework/buttons/UIBasicButton.h"

// The prize-list button of a mystery box upgrade: for the token box it pushes
// "TokenMysteryBoxPrizesPopup", for the mystery box "PrizeMBPopup", each with an
// analytics event naming where the list was opened from; other types do nothing.
class DescriptionButtonHelper : public UIBasicButton {
public:
    DescriptionButtonHelper() = default;
    DescriptionButtonHelper(const DescriptionButtonHelper&) = default;

    void Init(UpgradeType type) { _type = type; }
    UpgradeType type() const { return _type; }

    void Send() override;

private:
    UpgradeType _type = UpgradeType::_notset;
};
