#pragma once
#include <memory>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/screen/deals/StoreCellBuyButton.h"
#include "ui/store/screen/deals/StoreDealCells.h"
#include "ui/store/screen/deals/StoreEventContainerPayload.h"

// The limited deals' cell of a triple-item promotion: the campaign's characters in
// one render texture, a countdown and a view button that opens the promotion's
// popup, "purchased" once all three entries are owned. The entries come from the
// promotion the cell was built for (the payload's, or its running stage's), never
// from whichever promotion happens to be current; without a triple-item promotion
// the cell shows "view" and no ownership. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class AlignTimer;
class UIButtonOverlayOff;

class StorePromotionsContainer : public engine::Behaviour, public IStoreDealCell {
public:
    using TripleItemPromotionEntry = VARNOK::Orvane::Promotion::TripleItemPromotionEntry;

    // ---- template values
    engine::Ref<engine::ui::Label> _titleText;
    engine::Ref<engine::ui::Sprite> _fill;
    engine::Ref<engine::ui::TextureWidget> _texture;
    Menus::RenderTextureObject _starObject;
    engine::Ref<UIButtonOverlayOff> _buyButton;
    engine::Ref<UI::Generic::Layout::Layout> _buyButtonLayout;
    engine::Ref<engine::ui::Label> _buyButtonLabel;
    engine::Ref<engine::ui::Sprite> _buyButtonPriceIcon;
    engine::Ref<engine::ui::Sprite> _buyButtonCheckedSprite;
    engine::Ref<engine::ui::Label> _timerTextLabel;
    engine::Ref<AlignTimer> _alignTimer;

    StorePromotionsContainer() = default;
    // A copy takes the template values only: its payload, entries and preview start
    // afresh, and its buy button is bound to its own widgets.
    StorePromotionsContainer(const StorePromotionsContainer& other);

    void Setup(std::shared_ptr<StoreEventContainerPayload> payload) override;
    void SetEndtime(TimeSpan timeLeft) override;
    void OnButtonClicked();
    // All three entries owned (none: never).
    bool IsContentOwned() const;
    const std::vector<TripleItemPromotionEntry>& promotedItems() const { return _currentPromotedItems; }
    const Menus::CharacterBoardBundleRenderTextureSetup* renderTextureSetup() const { return _renderSetup.get(); }

    void OnEnable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(StorePromotionsContainer, _titleText, _fill, _texture, _buyButton, _buyButtonLayout,
                      _buyButtonLabel, _buyButtonPriceIcon, _buyButtonCheckedSprite, _timerTextLabel, _alignTimer,
                      _starObject);

private:
    void UpdateButton();

    std::shared_ptr<StoreEventContainerPayload> _payload;
    int64_t _endTime = 0; // Unix seconds
    std::vector<TripleItemPromotionEntry> _currentPromotedItems;
    bool _isContentOwned = false;
    std::shared_ptr<Menus::CharacterBoardBundleRenderTextureSetup> _renderSetup;
    StoreCellBuyButton m_buyButton{
        {_buyButton, _buyButtonLayout, _buyButtonLabel, _buyButtonPriceIcon, _buyButtonCheckedSprite}};
};
