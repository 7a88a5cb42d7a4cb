#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Forward.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"
#include "store/records/InAppData.h"

// The special deals' bundle offer: the tier to buy now, with its name, icon, price
// and a tile per item. After a tier is bought the next one shows; after the fifth
// the button turns to "purchased" and the store drops the cell at its next build.
// The purchase flow credits the bundle's contents, once per transaction; this view
// only shows what is on offer. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class UIButtonOverlayOff;

class StarterPack : public engine::Behaviour {
public:
    struct CellElements {
        engine::Ref<engine::ui::Widget> tile;
        engine::Ref<engine::ui::Sprite> _cellSprite;
        engine::Ref<engine::ui::Label> _cellLabel;
        BOOST_DESCRIBE_CLASS(CellElements, (), (tile, _cellSprite, _cellLabel), (), ())
    };

    // ---- template values
    std::vector<CellElements> _cells;
    engine::Ref<UI::Generic::Layout::Layout> _cellLayout;
    engine::Ref<engine::ui::Label> _titelLabel;
    engine::Ref<engine::ui::Sprite> _mainIcon;
    engine::Ref<UIButtonOverlayOff> _priceButton;
    engine::Ref<engine::ui::Label> _priceLabel;

    void Init();
    void Setup();
    void OnBuyClicked();
    void OnPurchaseSuccess(const std::string& productId, bool wasRestored);

    static engine::Vector2 GetCellSize(int32_t index, int32_t amount);
    static std::string GetFormattedAmount(int32_t amount);
    static std::string GetSpriteName(InAppItemModel::ItemType type);
    static engine::Vector3 GetSpriteRotation(InAppItemModel::ItemType type);
    InAppData::BundleTier GetBundleToSell() const;
    const InAppData::Product& currentBundle() const { return _selling.bundle; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    ENGINE_REFERENCES(StarterPack, _cells, _cellLayout, _titelLabel, _mainIcon, _priceButton, _priceLabel);

private:
    // The bundle it sells, looked up from the last one bought; a copy looks it up afresh.
    struct Selling {
        InAppData::BundleTier lastPurchased = InAppData::BundleTier::None;
        InAppData::Product bundle;
    };
    engine::FreshInCopies<Selling> _selling;
    engine::Subscription _purchaseSuccess;
};
