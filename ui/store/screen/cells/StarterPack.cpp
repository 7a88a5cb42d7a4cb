/*
 * Sells one bundle at a time, and the shared state in _selling drives it all. Init reads the last
 * bought tier from the save, and Setup turns that tier into a product and paints the cell from it.
 * OnBuyClicked starts a purchase of that same product. The result comes back through the purchase
 * event, which OnEnable subscribes to and OnDisable drops; it re-reads the save, then either
 * paints the next offer or closes the cell after the fifth tier.
 */
#include "ui/store/screen/cells/StarterPack.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>

#include "engine/loop/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "localization/Localized.h"
#include "storage/save/facades/UserSave.h"
#include "store/offers/StoreABManager.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/StoreRefreshRequest.h"
#include "ui/store/screen/StoreWidgets.h"

namespace {

using ItemType = InAppItemModel::ItemType;
using Tier = InAppData::BundleTier;

using Localization::Localized;

// The purchase event can carry the id of a product other than a bundle; OnPurchaseSuccess uses
// this to ignore ids outside the tier list.
bool IsBundleTierProduct(const std::string& productId) {
    const auto& tiers = InAppData::GetInAppBundleTiers();
    return std::find(tiers.begin(), tiers.end(), productId) != tiers.end();
}

} // namespace

ENGINE_REMAP_REFERENCES(StarterPack, engine::Behaviour)

void StarterPack::Init() {
    // Must come before Setup, which derives the tier on offer from this value.
    _selling.lastPurchased = UserSave::lastPurchasedBundle();
    Setup();
}

// Can be run again at any time: it rebuilds the offer from _selling.lastPurchased and does not
// read the save itself, so a caller has to refresh that field first.
void StarterPack::Setup() {
    const Tier tier = StoreABManager::GetBundleTier(_selling.lastPurchased);
    const std::string productId = InAppData::GetBundleId(tier);
    // A tier without a product gives a marker id instead of a real one. The marker and a failed
    // lookup both end as a null bundle, which the code below and OnBuyClicked treat as nothing to
    // sell.
    _selling.bundle = productId == InAppData::TIER_NOT_FOUND ? nullptr : InAppData::Find(productId);
    // All tiles go dark first and only the filled ones come back on, so going from a five-item
    // bundle to a three-item one leaves no stale tiles.
    for (CellElements& cell : _cells)
        if (engine::ui::Widget* tile = cell.tile.get()) tile->gameObject()->SetActive(false);
    if (!_selling.bundle) {
        // No tier to offer (or a catalogue without it): nothing can be bought here.
        engine::Debug::LogError("[StarterPack] no bundle product for tier " +
                                std::string(boost::describe::enum_to_string(tier, "?")) + " (" + productId + ")");
        if (UIButtonOverlayOff* button = _priceButton.get()) button->GoToNotAvailableState();
        return;
    }
    const InAppItemModel& product = *_selling.bundle;
    if (engine::ui::Label* price = _priceLabel.get()) price->SetText(product.localizedPrice());
    if (engine::ui::Label* title = _titelLabel.get()) {
        const std::string text = StoreABManager::GetBundleLabel(product.itemId.value_or(""));
        const UI::ColorData& colors = UI::ColorData::instance();
        UI::Store::Style(title, text, colors.midnight, colors.lightShadow);
    }
    if (engine::ui::Sprite* icon = _mainIcon.get()) icon->SetSpriteName(product.GetIconName());
    // Contents are optional: without them the tiles stay hidden, but the bundle can still be
    // bought.
    if (product.bundleContents) {
        const auto& items = *product.bundleContents;
        const int32_t n = static_cast<int32_t>(items.size());
        // Bounded by both lists, so items beyond the available cells are not shown. The size is
        // still chosen by n, the full item count, not by the number of tiles drawn.
        for (int32_t i = 0; i < n && i < static_cast<int32_t>(_cells.size()); ++i) {
            CellElements& cell = _cells[static_cast<size_t>(i)];
            engine::ui::Widget* tile = cell.tile.get();
            if (!tile) continue;
            const engine::Vector2 size = GetCellSize(i, n);
            tile->SetDimensions(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y));
            tile->gameObject()->SetActive(true);
            if (engine::ui::Label* label = cell._cellLabel.get())
                label->SetText(GetFormattedAmount(items[static_cast<size_t>(i)].amount));
            if (engine::ui::Sprite* sprite = cell._cellSprite.get()) {
                sprite->SetSpriteName(GetSpriteName(items[static_cast<size_t>(i)].type));
                // Set for every type, tilted or not, because the same sprite may have shown a
                // tilted item in the previous bundle.
                sprite->transform()->SetLocalEulerAngles(GetSpriteRotation(items[static_cast<size_t>(i)].type));
            }
        }
    }
    // Undoes the not-available state that an earlier Setup without a bundle may have left.
    if (UIButtonOverlayOff* button = _priceButton.get()) button->GoToNormalState();
    // Comes last because the tiles' sizes and visibility have only now settled.
    if (auto* layout = _cellLayout.get()) layout->Align(true);
}

// Five items give four 47x47 tiles and a tall 47x97 one at index 4; four items give 72x47 each;
// any other count gives tall tiles. The numbers agree for a spacing of 3 (2 * 47 + 3 = 97, and 3 *
// 47 + 2 * 3 = 147 = 2 * 72 + 3), so change them together.
engine::Vector2 StarterPack::GetCellSize(int32_t index, int32_t amount) {
    if (amount == 5) return index == 4 ? engine::Vector2{47.0f, 97.0f} : engine::Vector2{47.0f, 47.0f};
    if (amount == 4) return {72.0f, 47.0f};
    return {47.0f, 97.0f};
}

std::string StarterPack::GetFormattedAmount(int32_t amount) {
    if (amount < 10000) return std::to_string(amount);
    // Integer division cuts off the rest: 9999 stays "9999", 10000 becomes "10K" and 15999 becomes
    // "15K".
    return std::to_string(amount / 1000) + "K";
}

std::string StarterPack::GetSpriteName(ItemType type) {
    switch (type) {
    case ItemType::Coins:
        return "coin_pack_4";
    case ItemType::Keys:
        return "key_pack_1";
    case ItemType::Hoverboards:
        return "hoverboard_icon";
    case ItemType::Headstarts:
        return "icon_upgrade_headstart";
    case ItemType::Scoreboosters:
        return "score_booster_icon";
    // A type without art is logged and gives an empty name, which Setup passes on to the sprite; a
    // new item type needs a case above.
    default:
        engine::Debug::LogError("Type " + std::string(boost::describe::enum_to_string(type, "?")) + " is not defined");
        return {};
    }
}

engine::Vector3 StarterPack::GetSpriteRotation(ItemType type) {
    if (type == ItemType::Scoreboosters) return {0.0f, 0.0f, -25.0f};
    if (type == ItemType::Keys) return {0.0f, 0.0f, 40.0f};
    return {};
}

// A fixed ladder, one tier up from the last one bought: None gives BundleTier1 and BundleTier4
// gives BundleTier5. It only reads the stored tier, so the answer is as fresh as the last Init or
// purchase.
InAppData::BundleTier StarterPack::GetBundleToSell() const {
    switch (_selling.lastPurchased) {
    case Tier::None:
        return Tier::BundleTier1;
    case Tier::BundleTier1:
        return Tier::BundleTier2;
    case Tier::BundleTier2:
        return Tier::BundleTier3;
    case Tier::BundleTier3:
        return Tier::BundleTier4;
    case Tier::BundleTier4:
        return Tier::BundleTier5;
    case Tier::BundleTier5:
        engine::Debug::LogError("There are no more bundles to sell");
        return Tier::None;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    engine::Debug::LogError("Unidetified bundle tier: " +
                            std::string(boost::describe::enum_to_string(_selling.lastPurchased, "?")));
    return Tier::None;
}

void StarterPack::OnBuyClicked() {
    // Once the last tier is bought nothing is on sale, whatever the button looks like.
    if (_selling.lastPurchased == Tier::BundleTier5 || !_selling.bundle) return;
    // Only starts the purchase. The cell stays as it is until OnPurchaseSuccess hears of the
    // result.
    if (InApp::InAppManager* manager = InApp::InAppManager::instance())
        manager->StartPurchase(_selling.bundle->itemId.value_or(""));
}

void StarterPack::OnPurchaseSuccess(const std::string& productId, bool wasRestored) {
    if (!IsBundleTierProduct(productId)) return;
    // The tier comes from the save, not from productId, so the save must already hold the new
    // purchase when the event is raised.
    _selling.lastPurchased = UserSave::lastPurchasedBundle();
    // Setup is not run after the last tier, so _selling.bundle still points to the bundle just
    // sold; that is why OnBuyClicked tests the tier as well as the bundle.
    if (_selling.lastPurchased == Tier::BundleTier5) {
        StoreRefreshRequest::Raise();
        if (UIButtonOverlayOff* button = _priceButton.get()) button->GoToNotAvailableState();
        if (engine::ui::Label* price = _priceLabel.get()) price->SetText(Localized("STORE_CELL_PURCHASED"));
    } else {
        Setup();
    }
    // The purchase flow only pays the bundle out; the player sees what it held here.
    if (wasRestored) return;
    // Looked up by id because Setup may already have replaced _selling.bundle with the next offer.
    const InAppData::Product bought = InAppData::Find(productId);
    if (bought && bought->bundleContents)
        if (UIScreenController* controller = UIScreenController::Instance())
            controller->ShowRewardAnimationForBundlePurchase(*bought->bundleContents, productId);
}

// The handler captures this, so the subscription is held only while the cell is enabled. Without a
// manager there is none until the next enable. A purchase that completes while the cell is
// disabled is not heard here; the next Init picks it up from the save.
void StarterPack::OnEnable() {
    if (InApp::InAppManager* manager = InApp::InAppManager::existingInstance())
        _purchaseSuccess = manager->onPurchaseSuccess.Subscribe(
            [this](const std::string& productId, bool restored) { OnPurchaseSuccess(productId, restored); });
}

void StarterPack::OnDisable() {
    _purchaseSuccess.reset();
}
