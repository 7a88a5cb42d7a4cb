#pragma once
#include "engine/Forward.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/References.h"
#include "engine/scene/Subscription.h"
#include "foundation/Event.h"

#include <cstdint>
#include <vector>

// The HUD's power-up timer bars: eight bars made once, one per active power-up in
// the statistics' order (most time left first), so the eight with the most time
// left show. They sit in two columns at the bottom corners, and line up in one
// column at the bottom right while the slide-in buttons are up (not while the
// runner is dead: the revive offer keeps them where they are). Main thread only.
struct ActivePowerup;
class UIPowerupHelper;

class UIPowerupHandler : public engine::Behaviour {
public:
    static constexpr int32_t MAX_SHOWABLE_PROGRESS_BARS = 8;

    // ---- template values
    engine::Ref<engine::GameObject> _powerupSlotPrefab;
    int32_t _screenOffset = 26;
    int32_t _bottomOffset = 5;

    void InstantiatePowerupSlots(int32_t amount);
    void HandleSlideInPowerUpShow();
    void HandleSlideInPowerUpHide();
    void ReanchorPowerupSlots();
    void SetPowerupSlotPosition(int32_t i);
    void SetPowerupSlotContent(const ActivePowerup& powerup, int32_t i);
    void DisablePowerupSlot(UIPowerupHelper& slot);
    int32_t getNumberOfSpaces(int32_t i) const;
    float getSliderHights(int32_t i, int32_t slotPosition) const;

    bool isPowerupButtonsShowing() const { return _slots.buttonsShowing; }
    UIPowerupHelper* slot(int32_t i) const;
    // Anchored to the bottom-right corner (else the bottom-left).
    bool isAnchoredRight(int32_t i) const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    ENGINE_REFERENCES(UIPowerupHandler, _powerupSlotPrefab);

private:
    bool AnchoredRight(int32_t i) const { return _slots.buttonsShowing || i % 2 == 1; }

    // The slots it made and what it listens to; a copy takes the template values only.
    struct Slots {
        std::vector<engine::Ref<UIPowerupHelper>> powerupSlots;
        bool buttonsShowing = false;
        int32_t previousSlotAmountLastFrame = 0;
        Connection buttonsShown;
        Connection buttonsHidden;
    };
    engine::FreshInCopies<Slots> _slots;
};
