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

// The limited-deal cell of one character (in an outfit) or one board, maybe with its
// two themes: its model drawn into the cell, its name, a countdown and one button
// whose text and press depend on ownership, the deal's button action and the price
// type. It sets itself up again when a matching purchase succeeds or the character
// or board is unlocked elsewhere. The big template shows the description, the
// banner and the theme rows; the small one does not. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class AlignTimer;
class UIButtonOverlayOff;

class StoreEventContainerSmall : public engine::Behaviour, public IStoreDealCell {
public:
    struct ThemeRow {
        engine::Ref<engine::ui::Label> title;
        engine::Ref<engine::ui::Sprite> background;
        engine::Ref<engine::ui::Sprite> icon;
        engine::Ref<engine::GameObject> checkmark;
        BOOST_DESCRIBE_CLASS(ThemeRow, (), (title, background, icon, checkmark), (), ())
    };

    // ---- template values
    bool _wideCell = false;
    engine::Ref<engine::ui::Sprite> _fill;
    engine::Ref<UI::Generic::Layout::Layout> _rightLayout;
    engine::Ref<engine::ui::Label> _titleText;
    engine::Ref<engine::ui::Label> _descriptionText;
    engine::Ref<engine::ui::TextureWidget> _texture;
    engine::Ref<engine::GameObject> _themeParent;
    engine::Ref<UI::Generic::Layout::Layout> _themeLayout;
    ThemeRow _boardTheme1;
    ThemeRow _boardTheme2;
    engine::Ref<UI::Generic::Layout::Layout> _bannerLayout;
    engine::Ref<engine::ui::Label> _bannerLabel;
    Menus::RenderTextureObject _starObject;
    engine::Ref<UIButtonOverlayOff> _buyButton;
    engine::Ref<UI::Generic::Layout::Layout> _buyButtonLayout;
    engine::Ref<engine::ui::Label> _buyButtonLabel;
    engine::Ref<engine::ui::Sprite> _buyButtonPriceIcon;
    engine::Ref<engine::ui::Sprite> _buyButtonCheckedSprite;
    engine::Ref<engine::ui::Label> _timerTextLabel;
    engine::Ref<AlignTimer> _alignTimer;

    StoreEventContainerSmall() = default;
    // A copy takes the template values only: its payload, prices, end time and
    // previews start afresh, and its buy button is bound to its own widgets.
    StoreEventContainerSmall(const StoreEventContainerSmall& other);

    void Setup(std::shared_ptr<StoreEventContainerPayload> payload) override;
    void SetEndtime(TimeSpan timeLeft) override;
    void UpdateButton();
    void OnButtonClicked();
    static std::string GetPriceTypeIconName(PurchaseData::UnlockType type);
    bool IsHoverboardThemesOwned() const;
    void SetTimeRemaining(TimeSpan ts);

    const std::shared_ptr<StoreEventContainerPayload>& payload() const { return _payload; }
    PurchaseData::UnlockType priceType() const { return _priceType; }
    const std::string& purchaseID() const { return _purchaseID; }
    // The render-texture set-ups the cell made (at most one of each kind, ever).
    int32_t renderTextureSetups() const { return (_characterRenderTexture ? 1 : 0) + (_boardRenderTexture ? 1 : 0); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    ENGINE_REFERENCES(StoreEventContainerSmall, _fill, _rightLayout, _titleText, _descriptionText, _texture,
                      _themeParent, _themeLayout, _boardTheme1, _boardTheme2, _bannerLayout, _bannerLabel, _buyButton,
                      _buyButtonLayout, _buyButtonLabel, _buyButtonPriceIcon, _buyButtonCheckedSprite, _timerTextLabel,
                      _alignTimer, _starObject);

private:
    void CreateRenderTexture();
    bool IsOwned() const;

    std::shared_ptr<StoreEventContainerPayload> _payload;
    PurchaseData::UnlockType _priceType = PurchaseData::UnlockType::Redirect;
    std::string _purchaseID;
    std::string _boardBundle1PurchaseID;
    std::string _boardBundle2PurchaseID;
    int64_t _endTime = 0; // Unix seconds
    std::shared_ptr<Menus::CharacterRenderTextureSetup> _characterRenderTexture;
    std::shared_ptr<Menus::BoardRenderTextureSetup> _boardRenderTexture;
    engine::Subscriptions _connections;
    StoreCellBuyButton m_buyButton{
        {_buyButton, _buyButtonLayout, _buyButtonLabel, _buyButtonPriceIcon, _buyButtonCheckedSprite}};
};
