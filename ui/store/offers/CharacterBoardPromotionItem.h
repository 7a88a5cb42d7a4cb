#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/Boards.h"
#include "progression/records/Characters.h"
#include "store/promotions/PromotionDefinition.h"
#include "ui/menus/models/RenderTextureSetups.h"
#include "ui/rewards/boards/BundleIcon.h"

#include <memory>
#include <string>
#include <vector>

// One panel of a two-item offer: the item's model, its real-money price and buy
// button, and a purchased state once the player owns it. The panel of a character
// renders the character into a texture; the panel of a board shows the board's
// preview under its anchor with a row of theme icons. The purchased state is
// computed at Init and at each UpdateButtonState. Main thread only.
class InAppItemModel;
namespace UI::Generic::Layout {
class HorizontalLayout;
}

namespace UI::Popups {

using ModelPositionData = VARNOK::Orvane::Promotion::PromotionModelPosition;

// Render-texture set-ups cannot be copied; a copied panel starts without one.
template <class TSetup>
struct SetupHolder {
    std::unique_ptr<TSetup> setup;
};
template <class TSetup>
using OwnedSetup = engine::FreshInCopies<SetupHolder<TSetup>>;

template <class T>
class CharacterBoardPromotionItem : public engine::Behaviour {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> _labelPrice;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Sprite> _bgFlash;
    std::vector<engine::Ref<engine::ui::Sprite>> _bgFlares;
    engine::Ref<engine::ui::Label> _labelPurchased;
    engine::Ref<engine::GameObject> _buyContainer;
    engine::Ref<engine::GameObject> _purchasedContainer;

    T data{};
    std::shared_ptr<InAppItemModel> _item;

    virtual void SetupPresentation(const VARNOK::Orvane::Promotion::PromotionPresentation& presentation);
    virtual void Show() = 0;
    virtual void GainFocus() = 0;
    virtual void InitInternal(T itemData, const ModelPositionData& modelPositionData) = 0;
    virtual void Setup() = 0;
    virtual void LoseFocus() = 0;
    virtual void Align() = 0;
    virtual bool ItemOwned() const = 0;

    void Init(T itemData, std::shared_ptr<InAppItemModel> item, const ModelPositionData& modelPositionData);
    void UpdateButtonState();

protected:
    CharacterBoardPromotionItem() = default;
    CharacterBoardPromotionItem(const CharacterBoardPromotionItem&) = default;
    ENGINE_REFERENCES(CharacterBoardPromotionItem, _labelPrice, _background, _bgFlash, _bgFlares, _labelPurchased,
                      _buyContainer, _purchasedContainer);
};

class CharacterPromotionItem : public CharacterBoardPromotionItem<Characters::CharacterId> {
public:
    // ---- template values
    engine::Ref<engine::ui::Label> labelCharacterName;
    engine::Ref<engine::ui::TextureWidget> _characterTexture;
    Menus::RenderTextureObject _starObject;

    std::string CharacterAnimation;

    CharacterPromotionItem() = default;
    CharacterPromotionItem(const CharacterPromotionItem&) = default;

    void Show() override {}
    void GainFocus() override {}
    void InitInternal(Characters::CharacterId characterId, const ModelPositionData& modelPositionData) override;
    void Setup() override {}
    void LoseFocus() override {}
    void Align() override {}
    bool ItemOwned() const override;

    const Menus::CharacterRenderTextureSetup* renderSetup() const { return _render.setup.get(); }

protected:
    ENGINE_REFERENCES(CharacterPromotionItem, labelCharacterName, _characterTexture, _starObject);

private:
    OwnedSetup<Menus::CharacterRenderTextureSetup> _render;
};

class BoardPromotionItem : public CharacterBoardPromotionItem<Info::Boards::BoardId> {
public:
    // ---- template values
    engine::Ref<engine::Transform> _boardAnchor;
    engine::Ref<engine::Transform> _boardBottomAnchor;
    engine::Ref<UI::Generic::Layout::HorizontalLayout> _boardLayouter;
    BoardBundlePopupInternal::BundleIcon _boardIcon;
    std::vector<BoardBundlePopupInternal::BundleIcon> _bundleIcons;
    engine::Ref<engine::ui::TextureWidget> _starTexture;
    Menus::RenderTextureObject _starObject;

    engine::Ref<engine::GameObject> _boardRoot;
    ModelPositionData _modelPositionData;

    BoardPromotionItem() = default;
    BoardPromotionItem(const BoardPromotionItem&) = default;

    void Show() override;
    void GainFocus() override;
    void InitInternal(Info::Boards::BoardId boardId, const ModelPositionData& modelPositionData) override;
    void Setup() override;
    void LoseFocus() override;
    void Align() override;
    bool ItemOwned() const override;

    // The icon every theme slot of this panel shows, whatever the board.
    static HoverboardThemes::HoverboardTheme GliderTheme();

protected:
    // The theme icons remap themselves; the other references are described.
    BOOST_DESCRIBE_CLASS(BoardPromotionItem, (), (), (),
                         (_boardAnchor, _boardBottomAnchor, _boardLayouter, _starTexture, _starObject, _boardRoot))
    void OnInstantiated(const engine::CloneMap& map) override;

private:
    OwnedSetup<Menus::DefaultRenderTextureSetup> _backgroundStars;
};

extern template class CharacterBoardPromotionItem<Characters::CharacterId>;
extern template class CharacterBoardPromotionItem<Info::Boards::BoardId>;

} // namespace UI::Popups
