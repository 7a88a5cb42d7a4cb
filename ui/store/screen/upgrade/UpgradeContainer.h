#pragma once
#include "engine/Forward.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "progression/records/UpgradeType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One row of the upgrade lists: icon, count held, name, description, the buy
// button and, for the permanent upgrades, six tier boxes with the current and next
// durations. The next tier's box pulses on the owner's shared clock while the
// player can afford it. A purchase goes through the purchase handler and refreshes
// the row. Main thread only.
namespace UI::Generic::Layout {
class Layout;
}
class UpgradeButtonHelper;
class UpgradeTierHelper;

class UpgradeContainer : public engine::Behaviour {
public:
    static constexpr int32_t kTierBoxes = 6;

    struct UpgradePayload {
        UpgradeType upgradeType = UpgradeType::_notset;
        // The shared pulse clock in seconds; none: the row never pulses.
        std::function<float()> getAnimationTime;
    };

    // ---- template values
    engine::Ref<engine::ui::Sprite> _upgradeIcon;
    engine::Ref<engine::ui::Sprite> _background;
    engine::Ref<engine::ui::Label> _iconValue;
    engine::Ref<engine::ui::Label> _header;
    engine::Ref<engine::ui::Label> _description;
    engine::Ref<UpgradeButtonHelper> _buttonHelper;
    engine::Ref<UI::Generic::Layout::Layout> _tierLayout;
    engine::Ref<UpgradeTierHelper> _originalTierHelper;
    engine::AnimationCurve _buyableTierAnimationCurve;

    void Setup(UpgradePayload payload);
    void Refresh() { Setup(_shown.payload); }
    void ButtonClicked();
    void SetAnimationTime(float time);
    void ResetAnimation();
    static std::string GetUpgradeDurationString(UpgradeType type, bool nextValue);

    UpgradeType upgradeType() const { return _shown.payload.upgradeType; }
    const std::vector<engine::Ref<UpgradeTierHelper>>& tierHelpers() const { return _shown.tiers; }
    int32_t price() const { return _shown.price; }

    void Update() override;

protected:
    ENGINE_REFERENCES(UpgradeContainer, _upgradeIcon, _background, _iconValue, _header, _description, _buttonHelper,
                      _tierLayout, _originalTierHelper);

private:
    void SetupColors();
    void LoadTierSection();
    void SetupNormalTierBoxes(UpgradeType type);
    void SetupCompleteTierBoxes(UpgradeType type);
    static void LogPurchase(UpgradeType type);

    // The tiers it made, its payload and price; a copy takes the template values only.
    struct Shown {
        std::vector<engine::Ref<UpgradeTierHelper>> tiers;
        UpgradePayload payload;
        int32_t price = -1;
    };
    engine::FreshInCopies<Shown> _shown;
};
