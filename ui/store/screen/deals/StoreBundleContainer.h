#pragma once
#include <memory>
#include <string>

#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "progression/records/PurchaseData.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/screen/deals/StoreCellBuyButton.h"
#include "ui/store/screen/deals/StoreDealCells.h"
#include "ui/store/screen/deals/StoreEventContainerPayload.h"

// The big limited-deal cell of a character-and-board bundle: a duo (two characters,
// each with a board), a character-board promotion or a character-board bundle. Its
// title, ribbon, one render texture with every model, a countdown and one button;
// the bundle counts as owned when every character and board of it is. Ownership
// gained elsewhere reaches the button within a frame. The cell keeps one
// render-texture set-up for its life and draws it again on each set-up. Main
// thread only.
namespace UI::Generic::Layout {
class Layout;
}
class AlignTimer;
class UIButtonOverlayOff;

class StoreBundleContainer : public engine::Behaviour, public IStoreDealCell {
public:
    // ---- template values
    engine::Ref<engine::ui::Sprite> _fill;
    engine::Ref<engine::ui::Label> _titleText;
    engine::Ref<engine::ui::Label> _descriptionText;
    engine::Ref<engine::ui::TextureWidget> _texture;
    engine::Ref<engine::ui::Sprite> _bannerSprite;
    engine::Ref<engine::ui::Label> _bannerLabel;
    engine::Ref<UI::Generic::Layout::Layout> _bannerLayout;
    Menus::RenderTextureObject _starObject;
    engine::Ref<UIButtonOverlayOff> _buyButton;
    engine::Ref<UI::Generic::Layout::Layout> _buyButtonLayout;
    engine::Ref<engine::ui::Label> _buyButtonLabel;
    engine::Ref<engine::ui::Sprite> _buyButtonPriceIcon;
    engine::Ref<engine::ui::Sprite> _buyButtonCheckedSprite;
    engine::Ref<engine::ui::Label> _timerTextLabel;
    engine::Ref<AlignTimer> _alignTimer;

    // Raised once per frame with the cell.
    engine::Event<StoreBundleContainer&> onContainerUpdate;

    StoreBundleContainer() = default;
    // A copy takes the template values only: its payload, prices and preview start
    // afresh, its update event has no listeners and its buy button is bound to its
    // own widgets.
    StoreBundleContainer(const StoreBundleContainer& other);

    void Setup(std::shared_ptr<StoreEventContainerPayload> payload) override;
    void SetEndtime(TimeSpan timeLeft) override;
    void SetTimeRemaining(TimeSpan ts);
    bool IsBundleContentOwned() const;
    void UpdateButton();
    void OnButtonClicked();
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored);

    const std::shared_ptr<StoreEventContainerPayload>& payload() const { return _payload; }
    PurchaseData::UnlockType priceType() const { return _priceType; }
    const std::string& purchaseID() const { return _purchaseID; }
    const Menus::CharacterBoardBundleRenderTextureSetup* renderTextureSetup() const { return _renderSetup.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(StoreBundleContainer, _fill, _titleText, _descriptionText, _texture, _bannerSprite, _bannerLabel,
                      _bannerLayout, _buyButton, _buyButtonLayout, _buyButtonLabel, _buyButtonPriceIcon,
                      _buyButtonCheckedSprite, _timerTextLabel, _alignTimer, _starObject);

private:
    void SetupModel();

    std::shared_ptr<StoreEventContainerPayload> _payload;
    PurchaseData::UnlockType _priceType = PurchaseData::UnlockType::Redirect;
    std::string _purchaseID;
    bool _isBundleOwned = false;
    int64_t _endTime = 0; // Unix seconds
    std::shared_ptr<Menus::CharacterBoardBundleRenderTextureSetup> _renderSetup;
    engine::Subscription _purchaseSuccess;
    StoreCellBuyButton m_buyButton{
        {_buyButton, _buyButtonLayout, _buyButtonLabel, _buyButtonPriceIcon, _buyButtonCheckedSprite}};
};
