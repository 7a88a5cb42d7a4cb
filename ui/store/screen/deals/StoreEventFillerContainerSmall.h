#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "store/records/IngameShopItems.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/records/StoreEventFillerDealSaveData.h"
#include "ui/store/screen/deals/StoreCellBuyButton.h"

// The daily filler deal in the limited deals' third small slot: a pack of tokens of
// a token character whose tokens the player can still use, or, when none is left,
// a number of super mystery boxes; always for coins or keys. The deal lives in the
// local record and is saved as soon as it is drawn, so a restart keeps the day's
// deal; a new one is drawn at the first local midnight after it was drawn (a clock
// set back keeps it) and earlier when the character's tokens stop being useful
// before the deal is bought. The shop items are checked when the cell starts: too
// few prices or payouts leave the cell unsold instead of failing later. Main thread
// only.
namespace UI::Generic::Layout {
class Layout;
}
namespace UI::Generic {
class UnscaledAnimation;
}
class AlignTimer;
class UIButtonOverlayOff;

class StoreEventFillerContainerSmall : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Sprite> _fill;
    engine::Ref<engine::ui::Label> _titleText;
    engine::Ref<engine::ui::Label> _subtitleText;
    engine::Ref<engine::ui::TextureWidget> _renderTexture;
    engine::Ref<engine::ui::Sprite> _icon;
    engine::Ref<engine::ui::Sprite> _subIconEventIcon;
    Menus::RenderTextureObject _starObject;
    engine::Ref<UIButtonOverlayOff> _buyButton;
    engine::Ref<UI::Generic::Layout::Layout> _buyButtonLayout;
    engine::Ref<engine::ui::Label> _buyButtonLabel;
    engine::Ref<engine::ui::Sprite> _buyButtonPriceIcon;
    engine::Ref<engine::ui::Sprite> _buyButtonPurchasedIcon;
    engine::Ref<AlignTimer> _alignTimer;
    // Token models of characters 0 to 4, in id order.
    std::vector<Menus::RenderTextureObject> _tokenPrefabs;
    // The token model's clip, and the box icon's (optional).
    std::shared_ptr<engine::AnimationClip> _tokenAnimation;
    std::shared_ptr<engine::AnimationClip> _mysteryBoxAnimation;

    StoreEventFillerContainerSmall() = default;
    // A copy takes the template values only: its preview, box animator and deal state
    // start afresh, and its buy button is bound to its own widgets.
    StoreEventFillerContainerSmall(const StoreEventFillerContainerSmall& other);

    void Setup();
    // Draws a new deal into the saved record and saves.
    static void ResetCurrentFillerDeal();
    // Enough prices and payouts for every deal the draw can make.
    static bool IsContentValid(const IngameShopItems& items);
    void UpdateContent();
    void UpdateBuyButton();
    void OnClick();
    std::optional<Menus::RenderTextureObject> GetCharacterTokenModelPrefab(Characters::CharacterId id) const;
    TimeSpan timeLeft() const { return _timeLeft; }
    const Menus::DefaultRenderTextureSetup* tokenModelRenderTexture() const { return _tokenModelRenderTexture.get(); }

    void Start() override;
    void OnEnable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(StoreEventFillerContainerSmall, _fill, _titleText, _subtitleText, _renderTexture, _icon,
                      _subIconEventIcon, _buyButton, _buyButtonLayout, _buyButtonLabel, _buyButtonPriceIcon,
                      _buyButtonPurchasedIcon, _alignTimer, _starObject, _tokenPrefabs);

private:
    static StoreEventFillerDealSaveData& Deal();
    TimeSpan ComputeTimeLeft() const;
    bool IsSoldOut() const;

    std::unique_ptr<Menus::DefaultRenderTextureSetup> _tokenModelRenderTexture;
    engine::Ref<UI::Generic::UnscaledAnimation> _mystBoxAnimator;
    TimeSpan _timeLeft;
    bool _initiated = false;
    bool _contentValid = false;
    StoreCellBuyButton m_buyButton{
        {_buyButton, _buyButtonLayout, _buyButtonLabel, _buyButtonPriceIcon, _buyButtonPurchasedIcon}};
};
