/*
 * Shows one upgrade as a store row, with its icon, texts, tier boxes and buy button, and sells it.
 * Setup keeps the payload in _shown and picks between two forms: a consumable shows the amount
 * owned, a permanent upgrade shows its tiers. The tier boxes are made once by LoadTierSection and
 * then painted by one of the two box methods. Update reads the stored price and the player's coins
 * to pulse the box that can be bought, and ButtonClicked refreshes the row after a purchase.
 */
#include "ui/store/screen/upgrade/UpgradeContainer.h"

#include "analytics/facade/Flurry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/extensions/NumberExtensions.h"
#include "localization/Localized.h"
#include "progression/PlayerUpgrades.h"
#include "progression/records/Upgrades.h"
#include "storage/save/facades/InventorySave.h"
#include "store/purchase/PurchaseHandler.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/store/screen/StoreWidgets.h"
#include "ui/store/screen/upgrade/UpgradeButtonHelper.h"
#include "ui/store/screen/upgrade/UpgradeTierHelper.h"

#include <cmath>

namespace {

using Localization::Localized;

// Gives null for a type the catalogue lacks, so the result has to be tested. The pointer leads to
// the map's own entry and not to a copy.
const Upgrade* Find(UpgradeType type) {
    const auto& all = Upgrades::upgrades();
    auto found = all.find(type);
    return found == all.end() ? nullptr : &found->second;
}

engine::Color WithAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

} // namespace

ENGINE_REMAP_REFERENCES(UpgradeContainer, engine::Behaviour)

void UpgradeContainer::SetupColors() {
    const UI::ColorData& colors = UI::ColorData::instance();
    UI::Store::Colour(_header.get(), colors.sun, colors.shadow);
    UI::Store::Colour(_description.get(), colors.white, colors.shadow);
    if (engine::ui::Sprite* background = _background.get()) background->SetColor(colors.iron);
}

// Can run again on the same row: the tier boxes are reused and the texts replaced. With a type
// missing from the catalogue, the icon and texts stay as they were and the button gets an empty
// text.
void UpgradeContainer::Setup(UpgradePayload payload) {
    _shown.payload = std::move(payload);
    SetupColors();
    const UpgradeType type = _shown.payload.upgradeType;
    const Upgrade* upgrade = Find(type);
    if (upgrade) {
        if (engine::ui::Sprite* icon = _upgradeIcon.get()) {
            icon->SetSpriteName(upgrade->iconNameMenu.value_or(""));
            icon->MakePixelPerfect();
        }
        if (engine::ui::Label* header = _header.get()) header->SetText(Localized(upgrade->name.value_or("")));
        if (engine::ui::Label* description = _description.get())
            description->SetText(Localized(upgrade->description.value_or("")));
    }
    UpgradeButtonHelper::UpgradeButtonPayload button;
    if (upgrade && Upgrades::IsConsumable(type)) {
        if (UI::Generic::Layout::Layout* tiers = _tierLayout.get()) tiers->gameObject()->SetActive(false);
        if (engine::ui::Label* count = _iconValue.get()) count->SetText(std::to_string(InventorySave::GetAmount(type)));
        // A consumable has no tiers to climb, so its price is read at tier 0 however many are
        // owned.
        button.buttonText = std::to_string(upgrade->GetPriceToIncreaseTier(0));
    } else if (upgrade && Upgrades::IsPermanent(type)) {
        // Switched on explicitly, since the same row may have shown a consumable before, which
        // hides the tiers. The count is emptied for the same reason.
        if (UI::Generic::Layout::Layout* tiers = _tierLayout.get()) tiers->gameObject()->SetActive(true);
        if (engine::ui::Label* count = _iconValue.get()) count->SetText("");
        // Has to come before the boxes are painted: both painting methods loop over _shown.tiers
        // and would do nothing while it is empty.
        LoadTierSection();
        if (PlayerUpgrades::IsCompleted(type)) {
            button.buttonText = Localized("UPGRADES_UPGRADE_COMPLETED");
            SetupCompleteTierBoxes(type);
            button.isComplete = true;
        } else {
            // The current tier picks the price of the next step, so a row at tier 2 asks for the
            // price at index 2. It is kept because Update compares it with the player's coins.
            _shown.price = upgrade->GetPriceToIncreaseTier(InventorySave::GetTier(type));
            button.buttonText = std::to_string(_shown.price);
            SetupNormalTierBoxes(type);
        }
    }
    if (UpgradeButtonHelper* helper = _buttonHelper.get()) helper->Setup(button);
}

void UpgradeContainer::LoadTierSection() {
    // The boxes are made a single time. Without this test, another Setup would add a further set
    // of copies to the layout.
    if (!_shown.tiers.empty()) return;
    UpgradeTierHelper* original = _originalTierHelper.get();
    UI::Generic::Layout::Layout* layout = _tierLayout.get();
    if (!original || !layout) return;
    // The template's own box serves as tier 0, so the loop makes copies from 1 up to kTierBoxes -
    // 1. A box's place in the list is the tier it stands for.
    _shown.tiers.emplace_back(original);
    for (int32_t i = 1; i < kTierBoxes; ++i) {
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), layout->transform());
        copy->SetName("Tier" + std::to_string(i));
        _shown.tiers.emplace_back(copy->GetComponent<UpgradeTierHelper>());
    }
    // Aligned after the loop, when all the copies are under the layout.
    layout->Align(true);
}

void UpgradeContainer::SetupNormalTierBoxes(UpgradeType type) {
    const UI::ColorData& colors = UI::ColorData::instance();
    // At tier 2, box 0 is active without text, box 1 is active with the present duration at half
    // strength, box 2 shows the duration the next purchase brings, and the boxes from 3 on are
    // empty slots. At tier 0 no box comes before the current one, so no present duration is shown.
    const int32_t tier = InventorySave::GetTier(type);
    for (size_t index = 0; index < _shown.tiers.size(); ++index) {
        const int32_t i = static_cast<int32_t>(index);
        UpgradeTierHelper::UpgradeTierPayload box{"", "upgrade_tier_active", colors.white, colors.shadow};
        if (i == tier) {
            box.tierSpriteName = "upgrade_tier";
            box.tierText = GetUpgradeDurationString(type, true);
        } else if (i > tier) {
            box.tierSpriteName = "upgrade_tier_slot";
        } else if (i == tier - 1) {
            box.tierText = GetUpgradeDurationString(type, false);
            box._labelColor = WithAlpha(colors.white, 0.5f);
            box._labelEffectColor = WithAlpha(colors.shadow, 0.5f);
        }
        if (UpgradeTierHelper* helper = _shown.tiers[index].get()) helper->Setup(box);
    }
}

void UpgradeContainer::SetupCompleteTierBoxes(UpgradeType type) {
    const UI::ColorData& colors = UI::ColorData::instance();
    for (size_t index = 0; index < _shown.tiers.size(); ++index) {
        UpgradeTierHelper::UpgradeTierPayload box{"", "upgrade_tier_completed", colors.mahogany, colors.shadow};
        // The tiers are all bought, so one duration, in the last box, stands for the whole row.
        if (index + 1 == _shown.tiers.size()) box.tierText = GetUpgradeDurationString(type, true);
        if (UpgradeTierHelper* helper = _shown.tiers[index].get()) helper->Setup(box);
    }
}

std::string UpgradeContainer::GetUpgradeDurationString(UpgradeType type, bool nextValue) {
    // Rounded to whole seconds before the localized unit is added, so 7.6 seconds reads as 8.
    const float seconds =
        nextValue ? PlayerUpgrades::GetNextUpgradeDuration(type) : PlayerUpgrades::GetUpgradeDuration(type);
    return std::to_string(Tessal::Common::Extensions::NumberExtensions::RoundToInt(seconds)) +
           Localized("TIME_SHORTFORM_SECONDS");
}

void UpgradeContainer::Update() {
    // Nothing pulses without a source of time or without boxes, as in a row that has shown only
    // consumables.
    if (!_shown.payload.getAnimationTime || _shown.tiers.empty()) return;
    // The coins are read at each update, so the pulse stops once they no longer cover the price. A
    // negative price counts as nothing to buy.
    if (_shown.price >= 0 && InventorySave::coins() >= _shown.price)
        SetAnimationTime(_shown.payload.getAnimationTime());
    else
        ResetAnimation();
}

void UpgradeContainer::SetAnimationTime(float time) {
    const int32_t tier = InventorySave::GetTier(_shown.payload.upgradeType);
    // The pulse repeats every two seconds, and halving the remainder gives the curve a position
    // from 0 up to just under 1. A time of 5.5 leaves 1.5, so the curve is read at 0.75; a curve
    // value of 1 makes the box a quarter larger.
    const float u = std::fmod(time, 2.0f);
    const float v = _buyableTierAnimationCurve.Evaluate(u * 0.5f);
    // The other boxes are set back to their normal size each time. Otherwise a box bought in the
    // middle of its pulse would stay enlarged when the pulse moves to the next tier.
    for (size_t index = 0; index < _shown.tiers.size(); ++index)
        if (UpgradeTierHelper* helper = _shown.tiers[index].get())
            helper->SetScale(static_cast<int32_t>(index) == tier ? 1.0f + 0.25f * v : 1.0f);
}

void UpgradeContainer::ResetAnimation() {
    for (const engine::Ref<UpgradeTierHelper>& box : _shown.tiers)
        if (UpgradeTierHelper* helper = box.get()) helper->SetScale(1.0f);
}

void UpgradeContainer::ButtonClicked() {
    const UpgradeType type = _shown.payload.upgradeType;
    // A finished upgrade has no next tier; its look alone must not be what stops it.
    if (Upgrades::IsPermanent(type) && PlayerUpgrades::IsCompleted(type)) return;
    // The row may be gone by the time the purchase reports back, so the callback holds this
    // reference and refreshes only if the row still exists. The purchase is logged either way,
    // which is why LogPurchase must not need a row.
    engine::Ref<UpgradeContainer> self(this);
    PurchaseHandler::Instance().PurchaseUpgrade(
        type,
        [self, type] {
            LogPurchase(type);
            if (UpgradeContainer* row = self.get()) row->Refresh();
        },
        [] {});
}

void UpgradeContainer::LogPurchase(UpgradeType type) {
    // The tier is read when the purchase is logged and is sent only with the tiered upgrades; the
    // hoverboard, headstart and score booster events go without it.
    const std::string tier = std::to_string(InventorySave::GetTier(type));
    switch (type) {
    case UpgradeType::hoverboard:
        Flurry::LogEvent("Boost Hoverboard purchased");
        break;
    case UpgradeType::headstart2000:
        Flurry::LogEvent("Boost Headstart2000 purchased");
        break;
    case UpgradeType::scorebooster:
        Flurry::LogEvent("Boost Scorebooster purchased");
        break;
    case UpgradeType::jetpack:
        Flurry::LogEventWithAParameter("Boost jetpack purchased", "Tier", tier);
        break;
    case UpgradeType::supersneakers:
        Flurry::LogEventWithAParameter("Boost supersneakers purchased", "Tier", tier);
        break;
    case UpgradeType::coinmagnet:
        Flurry::LogEventWithAParameter("Boost Coinmagnet purchased", "Tier", tier);
        break;
    case UpgradeType::doubleMultiplier:
        Flurry::LogEventWithAParameter("Boost 2x multiplier purchased", "Tier", tier);
        break;
    // A type without a case above is sold without an event, so a new upgrade has to be added here
    // to be counted.
    default:
        break;
    }
}
