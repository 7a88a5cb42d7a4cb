#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/ui/widgets/Label.h"
#include "foundation/utilities/time/DateTime.h"
#include "foundation/utilities/time/TimeSpan.h"

// Small store views whose labels are set in the scene: the restore button, the two
// footers, a bundle content slot's amount and the sale countdown.

class RestorePurchaseHelper : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> titleLabel;
    engine::Ref<engine::ui::Label> descriptionLabel;
    engine::Ref<engine::ui::Label> buttonLabel;
    void Awake() override;
    // A restore of every product, started by the player.
    void OnButtonClick();

protected:
    ENGINE_REFERENCES(RestorePurchaseHelper, titleLabel, descriptionLabel, buttonLabel);
};

class MeFooter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> _menuLabel;
    engine::Ref<engine::ui::Label> _charactersLabel;
    engine::Ref<engine::ui::Label> _boarsLabel;
    engine::Ref<engine::ui::Label> _awardsLabel;
    void OnEnable() override;

protected:
    ENGINE_REFERENCES(MeFooter, _menuLabel, _charactersLabel, _boarsLabel, _awardsLabel);
};

class ShopFooter : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> menuButtonLabel;
    engine::Ref<engine::ui::Label> boostsButtonLabel;
    engine::Ref<engine::ui::Label> earnCoinsButtonLabel;
    engine::Ref<engine::ui::Label> storeButtonLabel;
    engine::Ref<engine::ui::Label> storeCoolDealSingleLineLabel;
    void OnEnable() override;

protected:
    ENGINE_REFERENCES(ShopFooter, menuButtonLabel, boostsButtonLabel, earnCoinsButtonLabel, storeButtonLabel,
                      storeCoolDealSingleLineLabel);
};

class BundleContentSlot : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Label> amountField;
    void UpdateAmount(const std::string& amount);

protected:
    ENGINE_REFERENCES(BundleContentSlot, amountField);
};

// The time left of the sale on the label of its own object. Once the time is up the
// label keeps its last text and "ForceEndDiscount" goes up the hierarchy each frame.
class UIDiscountTimer : public engine::Behaviour {
public:
    double endTimeDouble = 0.0;
    DateTime endTime;
    TimeSpan timeLeft;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Label> _timerLabel;
};
