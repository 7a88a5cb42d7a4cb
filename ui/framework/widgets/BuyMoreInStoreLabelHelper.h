#pragma once
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

// The "buy more in the store" line of the not-enough-currency popup.
namespace engine::ui {
class Label;
}

namespace UI::Helpers {

class BuyMoreInStoreLabelHelper : public engine::Behaviour {
public:
    static constexpr const char* kKey = "BUY_MORE_IN_STORE";

    engine::Ref<engine::ui::Label> _buyMoreInStoreLabel;

    BuyMoreInStoreLabelHelper() = default;
    BuyMoreInStoreLabelHelper(const BuyMoreInStoreLabelHelper&) = default;

    void UpdateBuyMoreInStoreLabel();

protected:
    void OnInstantiated(const engine::CloneMap& map) override;
};

} // namespace UI::Helpers
