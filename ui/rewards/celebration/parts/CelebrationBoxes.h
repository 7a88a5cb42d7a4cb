#pragma once
#include "engine/Forward.h"
#include "engine/loop/Routine.h"
#include "engine/scene/Object.h"
#include "progression/records/CelebrationReward.h"

#include <cstdint>
#include <memory>
#include <vector>

// The celebration's boxes: a slot for each pending reward under the box parent (the
// first in front, the others far behind), the box a two-step reward is opened from
// in its slot (the tournament's character for its reward), the effect behind the
// front box and the boxes' bob while they wait to be opened. A reward without a box
// is revealed at once. Part of CelebrationPopup.
class SuperMysteryBoxEffect;
struct CelebrationPopupLayout;
struct CelebrationPopupLook;

class CelebrationBoxes {
public:
    using Reward = UI::Screens::RewardManagement::CelebrationReward;
    using RewardPtr = std::shared_ptr<Reward>;
    using Origin = UI::Screens::RewardManagement::CelebrationRewardOrigin;

    CelebrationBoxes(const CelebrationPopupLook& look, const CelebrationPopupLayout& layout)
        : m_look(look), m_layout(layout) {}
    CelebrationBoxes(const CelebrationBoxes&) = delete;
    CelebrationBoxes& operator=(const CelebrationBoxes&) = delete;

    // The slots of the rewards, each with its box; the slots before are destroyed.
    void MakeSlots(const std::vector<RewardPtr>& rewards);
    // The effect behind the front box: the round glow for an award or the tournament,
    // the super box's otherwise; shown as the first reward's origin asks.
    void MakeEffect(Origin first);
    void DestroySlots();
    bool IsTwoStepsCelebration(int32_t rewardIndex) const;
    engine::GameObject* BoxObject(int32_t index) const;
    // Every box shown or put away (under a prize list).
    void SetBoxesActive(bool active);
    // The effect plays behind the boxes that come with one, from three seconds in.
    void ToggleSuperMysteryBoxEffect(Origin origin);
    SuperMysteryBoxEffect* effect() const;
    const std::vector<engine::Ref<engine::GameObject>>& slots() const { return m_slots; }

    // Bobs a slot until the box is held, then eases it back to where it was.
    engine::Routine BoxIdleAnimCoroutine(engine::Ref<engine::Transform> slot);
    void StopIdle() { m_stopIdleAnim = true; }

private:
    void FillOutAllTheSlotsWithRewardContainers(const std::vector<RewardPtr>& rewards);

    const CelebrationPopupLook& m_look;
    const CelebrationPopupLayout& m_layout;
    std::vector<engine::Ref<engine::GameObject>> m_slots;
    std::vector<engine::Ref<engine::GameObject>> m_celebrationRewardContainer;
    engine::Ref<SuperMysteryBoxEffect> m_superMysteryBoxEffect;
    bool m_stopIdleAnim = false;
};
