#pragma once
#include <string>

#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "store/records/InAppData.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/screen/deals/StoreDealCells.h"
#include "ui/store/welcomepack/WelcomePackPurchase.h"

// The welcome pack's big cell at the top of the store's limited deals: board, the
// three amounts, the countdown and a buy button that turns to "purchased" once the
// welcome board is owned. Buying restores first (WelcomePackPurchase). When the
// time runs out the store is asked to rebuild on its next show, which drops it.
// Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;
class AlignTimer;

namespace UI::WelcomePack {

class WelcomePackBannerHelper : public engine::Behaviour, public IWelcomePackCell {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _title;
    engine::Ref<engine::ui::Label> _boardName;
    engine::Ref<engine::ui::TextureWidget> _mainCellTexture;
    engine::Ref<engine::ui::Label> _cell1Label, _cell2Label, _cell3Label;
    engine::Ref<UIButtonOverlayOff> _buyButton;
    engine::Ref<UI::Generic::Layout::Layout> _buyButtonLayout;
    engine::Ref<engine::ui::Label> _buyButtonLabel;
    engine::Ref<engine::ui::Sprite> _buyButtonCheckedSprite;
    engine::Ref<engine::ui::Label> _timerTextLabel;
    engine::Ref<AlignTimer> _alignTimer;

    void Init() override;
    void OnPurchaseClick();
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored);
    // Purchased while the welcome board is owned, else the pack's price.
    void UpdateButtonState();

    const WelcomePackPurchase& purchase() const { return _offered.purchase; }
    const std::string& lastSource() const { return _offered.lastScreenNameWhenPressingBuy; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(WelcomePackBannerHelper, _title, _boardName, _mainCellTexture, _cell1Label, _cell2Label,
                      _cell3Label, _buyButton, _buyButtonLayout, _buyButtonLabel, _buyButtonCheckedSprite,
                      _timerTextLabel, _alignTimer);

private:
    // The pack it offers, its purchase and preview; a copy takes the template values only.
    struct Offered {
        bool initiated = false;
        std::string lastScreenNameWhenPressingBuy;
        InAppData::Product inAppPack;
        WelcomePackPurchase purchase;
        Menus::BoardRenderTextureSetup preview;
        engine::Subscription purchaseSuccess;
    };
    engine::FreshInCopies<Offered> _offered;
};

} // namespace UI::WelcomePack
