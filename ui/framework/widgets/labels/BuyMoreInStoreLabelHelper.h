#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"

// The "buy more in the store" line of the not-enough-currency popup.

namespace UI::Helpers {

class BuyMoreInStoreLabelHelper : public engine::Behaviour {
public:
    static constexpr const char* kKey = "BUY_MORE_IN_STORE";

    engine::Ref<engine::ui::Label> _buyMoreInStoreLabel;

    BuyMoreInStoreLabelHelper() = default;
    BuyMoreInStoreLabelHelper(const BuyMoreInStoreLabelHelper&) = default;

    void UpdateBuyMoreInStoreLabel();

protected:
    ENGINE_REFERENCES(BuyMoreInStoreLabelHelper, _buyMoreInStoreLabel);
};

} // namespace UI::Helpers
