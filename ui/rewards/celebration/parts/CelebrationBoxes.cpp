/*
 * Builds the row of slots, puts a box or character model into those that need opening, and drives
 * the effect and the idle bob around them. Slots and box references are parallel vectors indexed
 * like the reward list, and an empty box entry is what marks a reward as revealed in one step.
 * MakeSlots has to run before MakeEffect, which hangs the effect under the first slot. The bob is
 * a routine spread over frames that ends through a flag set by StopIdle.
 */
#include "ui/rewards/celebration/parts/CelebrationBoxes.h"

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "events/hunt/WeeklyHuntData.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/TRandom.h"
#include "storage/save/facades/PlayerSave.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/celebration/CelebrationPopupLook.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Origin = CelebrationBoxes::Origin;

bool Is(Origin origin, std::initializer_list<Origin> origins) {
    return std::find(origins.begin(), origins.end(), origin) != origins.end();
}

void SetLayerOf(engine::GameObject* go, int32_t layer) {
    if (go) Utility::SetLayerRecursively(go->transform(), layer);
}

} // namespace

// Rebuilds from nothing, so indexes into the old slots or boxes mean nothing afterwards. Slot 0
// sits at the first position, and the rest all share one offset from it: slots 1 and 2 are in the
// same place.
void CelebrationBoxes::MakeSlots(const std::vector<RewardPtr>& rewards) {
    DestroySlots();
    engine::GameObject* parent = m_look._boxParent.get();
    const int32_t count = static_cast<int32_t>(rewards.size());
    for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* slot = engine::GameObject::Create("Slot " + std::to_string(i));
        if (parent) {
            slot->transform()->SetParent(parent->transform(), false);
            slot->SetLayer(parent->layer());
        }
        slot->transform()->SetLocalPosition(CelebrationPopupLook::FIRST_SLOT_POSITION +
                                            CelebrationPopupLook::OTHER_SLOT_OFFSET * (i < 1 ? 0.0f : 1.0f));
        m_slots.emplace_back(slot);
    }
    // Sized with empty references before the fill, because the fill writes by index and skips
    // rewards without a box.
    m_celebrationRewardContainer.assign(static_cast<size_t>(count), engine::Ref<engine::GameObject>());
    FillOutAllTheSlotsWithRewardContainers(rewards);
}

// Needs at least one slot, since slot 0 is used as the parent without a check. Both templates must
// be set even though the origin selects just one of them.
void CelebrationBoxes::MakeEffect(Origin first) {
    if (m_look._superMysteryBoxEffectTemplate && m_look._roundGlowEffectTemplate) {
        engine::GameObject* effectTemplate = Is(first, {Origin::Award, Origin::ZurEra})
                                                 ? m_look._roundGlowEffectTemplate.get()
                                                 : m_look._superMysteryBoxEffectTemplate.get();
        engine::GameObject* effect = engine::Instantiate(effectTemplate, m_slots[0]->transform());
        effect->transform()->SetLocalPosition(CelebrationPopupLook::SUPERBOX_EFFECT_POSITION);
        m_superMysteryBoxEffect = effect->GetComponentInChildren<SuperMysteryBoxEffect>(true);
        if (!m_superMysteryBoxEffect)
            SDebug::LogError("CelebrationPopup ERROR: unable to find SuperMysteryBoxEffect component on "
                             "superMysteryBoxEffectPrefab");
        ToggleSuperMysteryBoxEffect(first);
    } else {
        SDebug::LogError("CelebrationPopup ERROR: superMysteryBoxEffectPrefab is not assigned");
    }
}

// Slots, boxes and the effect reference are dropped together, so BoxObject and effect() return
// null and IsTwoStepsCelebration returns false until the next build.
void CelebrationBoxes::DestroySlots() {
    for (const engine::Ref<engine::GameObject>& slot : m_slots)
        if (slot) engine::Destroy(slot.get());
    m_slots.clear();
    m_celebrationRewardContainer.clear();
    m_superMysteryBoxEffect = nullptr;
}

// Chooses a template for each reward's origin, starting from the common scale and rotation, which
// some cases override. Expects m_slots and the box vector to be as long as the reward list
// already, and no reward pointer to be null.
void CelebrationBoxes::FillOutAllTheSlotsWithRewardContainers(const std::vector<RewardPtr>& rewards) {
    const int32_t layer = m_look._boxParent ? m_look._boxParent->layer() : 0;
    const int32_t count = static_cast<int32_t>(rewards.size());
    for (int32_t i = 0; i < count; ++i) {
        const Reward& reward = *rewards[static_cast<size_t>(i)];
        engine::Transform* slot = m_slots[static_cast<size_t>(i)]->transform();
        engine::GameObject* source = nullptr;
        engine::Vector3 scale = m_layout._boxScale;
        engine::Vector3 rotation = m_layout._boxRotation;
        std::optional<engine::Vector3> position;
        switch (reward.CelebrationRewardOrigin) {
        case Origin::MysteryBox:
        case Origin::WeeklyChallengeMysteryBox:
            source = m_look._mysteryBoxTemplate.get();
            break;
        case Origin::SuperMysteryBox:
        case Origin::WeeklyChallengeSuperMysteryBox:
        case Origin::CharacterEventSuperMysteryBox:
            source = m_look._superMysteryBoxTemplate.get();
            break;
        case Origin::WeeklyChallengeHiddenPrize: {
            using Period = WeeklyHuntData::PrizePeriodId;
            const Period period = WeeklyHuntData::GetActivePeriod();
            // The active period selects the template: PeriodOne 0, PeriodTwo 1, PeriodThree 2.
            // With any other period the error is logged and template 0 is still used.
            size_t colour = 0;
            if (period == Period::PeriodTwo)
                colour = 1;
            else if (period == Period::PeriodThree)
                colour = 2;
            else if (period != Period::PeriodOne)
                SDebug::LogError("Weekly Hunt Period not available!");
            source = m_look._hiddenPrizeTemplates[colour].get();
            break;
        }
        case Origin::Award:
            source = m_look._awardBagTemplate.get();
            scale = m_layout._boxScaleAward;
            rotation = m_layout._boxRotationAward;
            position = m_layout._boxPositionAward;
            break;
        // This box is the player's current character and outfit, obtained from the model
        // controller instead of a template, so the case does its own placing and skips the shared
        // code below. Without a controller or model the entry stays empty and the reward counts as
        // one-step.
        case Origin::ZurEra: {
            Menus::UIModelController* models = Menus::UIModelController::Instance();
            engine::GameObject* model = models
                                            ? models->ShowCharacterInCelebration(PlayerSave::currentCharacterId(),
                                                                                 PlayerSave::currentOutfitIndex(),
                                                                                 ModelScreen::CelebrationZurEra, false)
                                            : nullptr;
            if (model) {
                model->transform()->SetParent(slot, false);
                model->transform()->SetLocalScale(m_layout._boxScaleZurEra);
                model->transform()->SetLocalEulerAngles(m_layout._boxRotationZurEra);
                model->transform()->SetLocalPosition(m_layout._boxPositionZurEra);
                SetLayerOf(model, layer);
            }
            m_celebrationRewardContainer[static_cast<size_t>(i)] = model;
            continue;
        }
        case Origin::MysteryBoxMini:
            source = m_look._miniMysteryBoxTemplate.get();
            scale = m_layout._miniboxScale;
            break;
        case Origin::TokenMysteryBox:
        case Origin::WeeklyChallengeTokenMysteryBox:
            source = m_look._tokenMysteryBoxTemplate.get();
            break;
        default:
            continue; // one-step: nothing to open
        }
        // A template left unassigned also leaves the entry empty, so that reward is revealed
        // without a box.
        if (!source) continue;
        engine::GameObject* box = engine::Instantiate(source, slot);
        box->transform()->SetLocalScale(scale);
        box->transform()->SetLocalEulerAngles(rotation);
        // Of the template boxes, only the award bag gets a position from the layout.
        if (position) box->transform()->SetLocalPosition(*position);
        // The box takes the box parent's layer through its whole hierarchy, or layer 0 when there
        // is no parent.
        SetLayerOf(box, layer);
        m_celebrationRewardContainer[static_cast<size_t>(i)] = box;
    }
}

// Safe indexes are not required of the caller: with three rewards, -1 and 3 both give false.
bool CelebrationBoxes::IsTwoStepsCelebration(int32_t rewardIndex) const {
    return rewardIndex >= 0 && rewardIndex < static_cast<int32_t>(m_celebrationRewardContainer.size()) &&
           static_cast<bool>(m_celebrationRewardContainer[static_cast<size_t>(rewardIndex)]);
}

engine::GameObject* CelebrationBoxes::BoxObject(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(m_celebrationRewardContainer.size())) return nullptr;
    return m_celebrationRewardContainer[static_cast<size_t>(index)].get();
}

SuperMysteryBoxEffect* CelebrationBoxes::effect() const {
    return m_superMysteryBoxEffect.get();
}

void CelebrationBoxes::SetBoxesActive(bool active) {
    for (const engine::Ref<engine::GameObject>& box : m_celebrationRewardContainer)
        if (box) box->SetActive(active);
}

// Starts or stops the effect by origin. WeeklyChallengeMysteryBox starts it, while a plain
// MysteryBox, like any origin not listed, stops it. Does nothing before MakeEffect has found the
// component.
void CelebrationBoxes::ToggleSuperMysteryBoxEffect(Origin origin) {
    SuperMysteryBoxEffect* effect = m_superMysteryBoxEffect.get();
    if (!effect) return;
    if (Is(origin, {Origin::SuperMysteryBox, Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                    Origin::WeeklyChallengeHiddenPrize, Origin::Award, Origin::CharacterEventSuperMysteryBox,
                    Origin::TokenMysteryBox, Origin::WeeklyChallengeTokenMysteryBox})) {
        // Particles are advanced before they play, so the effect appears already developed. When
        // it is already running, StartEffect returns early but the fast-forward still happens.
        effect->FastForwardEffect(3.0f);
        effect->StartEffect();
    } else {
        effect->StopEffect();
    }
}

engine::Routine CelebrationBoxes::BoxIdleAnimCoroutine(engine::Ref<engine::Transform> slot) {
    if (!slot) co_return;
    // The resting position is read before the first movement, because both the bob and the return
    // are measured from it.
    const engine::Vector3 base = slot->localPosition();
    // One flag serves all slots and starting a bob clears it, so a StopIdle call counts only if it
    // comes after this line.
    m_stopIdleAnim = false;
    // A random starting phase keeps slots from bobbing in step.
    float t = Tessal::Common::Utility::TRandom::Range(0.0f, 6.0f);
    while (!m_stopIdleAnim) {
        // The slot may have been destroyed while the routine was suspended, so the reference is
        // tested again after each yield.
        if (!slot) co_return;
        t += engine::Time::deltaTime();
        // Swings 10 units either side of the resting height, one full cycle taking about 3.1
        // seconds.
        slot->SetLocalPosition({base.x, base.y + std::sin(2.0f * t) * 10.0f, base.z});
        co_yield {};
    }
    while (slot) {
        engine::Vector3 p = slot->localPosition();
        const float step = 20.0f * engine::Time::deltaTime();
        // Returns at 20 units a second and snaps once within a step, so it cannot overshoot and
        // jitter around the base. From 10 units off at 0.02 s a frame, the step is 0.4 and the
        // slot is home on the 25th pass.
        if (std::abs(p.y - base.y) <= step + 1e-4f) {
            slot->SetLocalPosition(base);
            co_return;
        }
        p.y += p.y < base.y ? step : -step;
        slot->SetLocalPosition(p);
        co_yield {};
    }
}
