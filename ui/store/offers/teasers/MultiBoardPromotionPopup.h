#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "store/promotions/PromotionKinds.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/store/offers/CharacterBoardPromotionItem.h"
#include "ui/store/offers/OfferPopup.h"

#include <optional>

// The offer popup of a multi-board promotion: three boards side by side, each in a
// coloured panel with its animated model, name and coin or key price, and a button
// to the store (which sets no scroll point). It sells nothing itself and does not
// look at ownership: an owned board still shows its catalogue price.

namespace UI::Popups {

class MultiboardPromotionEntryView : public engine::Behaviour {
public:
    static constexpr int32_t KEY_ICON_WIDTH = 15;
    static constexpr int32_t ICON_WIDTH = 20;

    // ---- template values
    engine::Ref<UI::Generic::Layout::HorizontalLayout> _currencyContainer;
    engine::Ref<engine::ui::Sprite> _spriteCurrency;
    engine::Ref<engine::ui::Label> _labelCost;
    engine::Ref<engine::ui::Label> _labelTitle;
    Menus::RenderTextureObject _starObject;
    engine::Ref<engine::ui::TextureWidget> _boardTexture;
    engine::Ref<engine::ui::Widget> _widgetStroke;
    engine::Ref<engine::ui::Widget> _widgetBackdrop;
    engine::Ref<engine::ui::Sprite> _spriteBackground;
    engine::Ref<engine::ui::Sprite> _spriteFlash;
    engine::Ref<engine::ui::Sprite> _spriteFlare1;
    engine::Ref<engine::ui::Sprite> _spriteFlare2;
    engine::Ref<engine::ui::Sprite> _spriteFlare3;
    engine::Ref<engine::ui::Sprite> _spriteFlare4;

    std::optional<VARNOK::Orvane::Promotion::MultiBoardBundlePromotionEntry> _entry;

    MultiboardPromotionEntryView() = default;
    MultiboardPromotionEntryView(const MultiboardPromotionEntryView&) = default;

    void Init(const VARNOK::Orvane::Promotion::MultiBoardBundlePromotionEntry& entry);

    const Menus::BoardRenderTextureSetup* renderSetup() const { return _render.setup.get(); }

protected:
    ENGINE_REFERENCES(MultiboardPromotionEntryView, _currencyContainer, _spriteCurrency, _labelCost, _labelTitle,
                      _boardTexture, _widgetStroke, _widgetBackdrop, _spriteBackground, _spriteFlash, _spriteFlare1,
                      _spriteFlare2, _spriteFlare3, _spriteFlare4, _starObject);

private:
    OwnedSetup<Menus::BoardRenderTextureSetup> _render;
};

class MultiBoardPromotionPopup : public OfferPopup {
public:
    // ---- template values
    engine::Ref<MultiboardPromotionEntryView> _leftEntryView;
    engine::Ref<MultiboardPromotionEntryView> _centerEntryView;
    engine::Ref<MultiboardPromotionEntryView> _rightEntryView;

    MultiBoardPromotionPopup() = default;
    MultiBoardPromotionPopup(const MultiBoardPromotionPopup&) = default;

    static std::string TemplatePath();
    static void BuildTemplate(engine::GameObject& root);

    void OnGoToShop() { GoToStore(std::nullopt); }
    void OnCloseClicked() { CloseThisPopup(); }

protected:
    ENGINE_REFERENCES(MultiBoardPromotionPopup, _leftEntryView, _centerEntryView, _rightEntryView);
    std::shared_ptr<PromotionDefinition> LookUp() const override;
    std::string_view WrongKindText() const override { return "Current Promotion is not a multi board promotion."; }
    void Fill() override;
};

} // namespace UI::Popups
