/*
 * Dresses the celebration popup for one reward. UpdateGui puts away what the last reward left,
 * then one branch per group of origins sets the coin box, background, open button and extra panel;
 * the other entry points set the prize button, glow, token counter and reward model. The weekly
 * look runs as an endless routine, AnimateStripes, over two parallel lists of stripes and speeds.
 * ResetBackgroundToNormal therefore stops that routine before it empties the lists, and UpdateGui
 * stops it before starting another. Scene objects taken from m_look are tested before use, and an
 * absent one is left out.
 */
#include "ui/rewards/celebration/parts/CelebrationDressing.h"

#include "engine/loop/Time.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/TRandom.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/collection/CharacterManager.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/Characters.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/Outfits.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/widgets/layouts/Layout.h"
#include "ui/rewards/CelebrationRewardPayout.h"
#include "ui/rewards/RefParts.h"
#include "ui/rewards/celebration/BragCelebrationHandler.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationPopupLook.h"
#include "ui/rewards/celebration/parts/CelebrationStage.h"

#include <algorithm>
#include <optional>

namespace {

using Origin = CelebrationDressing::Origin;
using Type = UI::Screens::RewardManagement::CelebrationRewardType;
using Tessal::Common::Utility::TRandom;

bool Is(Origin origin, std::initializer_list<Origin> origins) {
    return std::find(origins.begin(), origins.end(), origin) != origins.end();
}

// Of the six weekly origins only the three boxes count. The normal reward, the character unlock
// and the hidden prize do not, so ShowTokenCounter still shows its counter for them.
bool IsWeeklyBox(Origin origin) {
    return Is(origin, {Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                       Origin::WeeklyChallengeTokenMysteryBox});
}

// The goal of a character's tokens: its next token outfit's price, else its own.
int32_t TokenGoal(Characters::CharacterId id) {
    // A negative index is taken as no outfit left to unlock. GetOutfitForCharacter is given the
    // index plus one, so 0 asks for outfit 1, while -1 fails the test and falls through to the
    // character's own price, as does an outfit that is not found.
    const int32_t next = Outfits::GetNextTokenUnlockableOutfitIndex(id);
    if (next + 1 >= 1)
        if (std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(id, next + 1)) return outfit->price;
    const auto& characters = Characters::characterData();
    const auto entry = characters.find(id);
    // An unknown character gets a goal of 0, which the counter then shows as 0 / 0.
    return entry != characters.end() ? entry->second.Price : 0;
}

} // namespace

// Parts that belong to a single kind of reward are put away first, whatever the origin, so a
// branch only has to switch on what it needs. An origin named in no branch keeps the coin box,
// background and open button as they were. The label over a character event's box is not among the
// parts cleared here; it goes through DestroyPreOpenLabel.
void CelebrationDressing::UpdateGui(const Reward& reward) {
    DestroyBragPanel();
    if (engine::ui::Label* trophy = m_look.newTrophyLabel.get()) trophy->gameObject()->SetActive(false);
    if (engine::GameObject* counter = m_look._tokenCounter.get()) counter->SetActive(false);
    if (engine::GameObject* title = m_look._weeklyHuntTopTitle.get()) title->SetActive(false);
    auto coinbox = [this](bool shown) {
        if (engine::GameObject* box = m_stage.coinbox.get()) box->SetActive(shown);
    };
    const Origin origin = reward.CelebrationRewardOrigin;
    if (Is(origin, {Origin::MysteryBox, Origin::SuperMysteryBox, Origin::MysteryBoxMini, Origin::BundleUnlock,
                    Origin::UnlockItem, Origin::TokenMysteryBox, Origin::PromoCode})) {
        coinbox(true);
        ResetBackgroundToNormal();
        CelebrationStage::SetButtonEnabled(m_look.openButtonCollider, true);
    } else if (Is(origin, {Origin::WeeklyChallengeNormal, Origin::WeeklyChallengeCharacterUnlock,
                           Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                           Origin::WeeklyChallengeHiddenPrize, Origin::WeeklyChallengeTokenMysteryBox})) {
        coinbox(false);
        // With two weekly rewards in a row the first routine is still running. Left alone, it
        // would walk the same lists as the new one and move every stripe twice a frame.
        StopStripes();
        m_stripeCoroutine = m_stage.Start(AnimateStripes());
        // The weekly boxes and the hidden prize are opened by the player; the normal reward and
        // the character unlock leave the open button off.
        CelebrationStage::SetButtonEnabled(
            m_look.openButtonCollider,
            !Is(origin, {Origin::WeeklyChallengeNormal, Origin::WeeklyChallengeCharacterUnlock}));
        if (engine::GameObject* title = m_look._weeklyHuntTopTitle.get()) title->SetActive(true);
    } else if (Is(origin,
                  {Origin::CharacterUnlock, Origin::BoardUnlock, Origin::BoardBundleUnlock, Origin::NewHighScore})) {
        coinbox(false);
        ResetBackgroundToNormal();
        CelebrationStage::SetButtonEnabled(m_look.openButtonCollider, false);
        // DestroyBragPanel has already run above, so at most one brag panel is held at a time.
        if (origin == Origin::NewHighScore) MakeBragPanel();
    } else if (origin == Origin::Award || origin == Origin::ZurEra) {
        coinbox(origin == Origin::Award);
        ResetBackgroundToNormal();
        // This has to follow the reset, which sets the normal background itself. If the look names
        // no awards background, SetBackground does nothing and the normal one stays.
        SetBackground(m_look.awardsBackground);
        CelebrationStage::SetButtonEnabled(m_look.openButtonCollider, true);
    } else if (origin == Origin::CharacterEventSuperMysteryBox) {
        coinbox(true);
        ResetBackgroundToNormal();
        SetBackground(m_look.characterEventBackgroundTexture);
        CelebrationStage::SetButtonEnabled(m_look.openButtonCollider, true);
        MakePreOpenLabel(reward);
    }
    // The title was switched off at the top and is on again only for the weekly origins, so a
    // label under it is aligned only for them. The check covers the parents too, not just the
    // label's own object.
    if (engine::ui::Label* title = m_look._weeklyHuntTopTitleLabel.get())
        if (title->gameObject()->activeInHierarchy())
            if (auto* layout = title->gameObject()->GetComponentInParent<UI::Generic::Layout::Layout>())
                layout->Align();
}

void CelebrationDressing::MakeBragPanel() {
    engine::GameObject* source = m_look._bragCelebrationHandlerPrefab.get();
    if (!source) return;
    engine::Transform* overlay = m_stage.OverlayParent();
    engine::GameObject* panel = engine::Instantiate(source, overlay);
    // The copy would otherwise keep the layers saved in its prefab, which need not be the layer
    // the overlay is drawn on.
    Utility::SetLayerRecursively(panel->transform(), overlay->gameObject()->layer());
    // In front of the popup, as its hint is: a popup lifted over another
    // one would otherwise cover the brag with its own background.
    if (auto* own = panel->GetComponent<engine::ui::Panel>()) own->SetDepth(m_stage.DepthAbove());
    m_currentBragCelebrationHandler = panel->GetComponent<BragCelebrationHandler>();
}

void CelebrationDressing::MakePreOpenLabel(const Reward& reward) {
    engine::GameObject* source = m_look._rewardLabelTemplate.get();
    if (!source) return;
    engine::GameObject* label = engine::Instantiate(source, m_stage.OverlayParent());
    label->transform()->SetLocalPosition(m_layout._labelPosition);
    // The object is remembered before its text component is looked up, so DestroyPreOpenLabel can
    // remove it even if the template carries no such component.
    m_preOpenLabel = label;
    if (auto* text = label->GetComponent<CelebrationPopupLabelTemplate>())
        text->SetupCharacterWordEvent(reward.characterEventCompleted, reward.description);
}

void CelebrationDressing::DestroyPreOpenLabel() {
    rewards::DestroyAndForget(m_preOpenLabel);
}

// The flag drops here, so striped() turns false at once, but the sprites and both lists stay.
// Emptying the handle makes a second call harmless: there is nothing left to stop.
void CelebrationDressing::StopStripes() {
    m_stripeCoroutineRunning = false;
    if (m_stripeCoroutine) m_stage.popup.StopCoroutine(m_stripeCoroutine);
    m_stripeCoroutine = {};
}

// The order matters: once the routine is stopped, nothing moves or refills the stripes while they
// are put away. CelebrationPayment also calls this when a reward is multiplied, to leave the
// weekly look.
void CelebrationDressing::ResetBackgroundToNormal() {
    StopStripes();
    SetBackground(m_look.normalBackground);
    PutAwayStripes();
}

// Put away at once: a destroyed stripe stays until the frame ends.
void CelebrationDressing::PutAwayStripes() {
    for (const engine::Ref<engine::ui::Sprite>& stripe : m_stripeTextures)
        if (stripe) {
            stripe->gameObject()->SetActive(false);
            engine::Destroy(stripe->gameObject());
        }
    // Index i in one list belongs to index i in the other, so they are emptied together, as they
    // are filled together.
    m_stripeTextures.clear();
    m_stripeSpeeds.clear();
}

// Shows the one prize-list button that fits the box and hides the others. The slots are 0 for the
// mystery box, 1 for both super boxes, 2 for the mini box and 3 for the token box. Other origins,
// the weekly boxes among them, keep -1, which matches no slot, so all the buttons are hidden.
void CelebrationDressing::TogglePrizeButtons(Origin origin) {
    int32_t chosen = -1;
    if (origin == Origin::MysteryBox)
        chosen = 0;
    else if (origin == Origin::SuperMysteryBox || origin == Origin::CharacterEventSuperMysteryBox)
        chosen = 1;
    else if (origin == Origin::MysteryBoxMini)
        chosen = 2;
    else if (origin == Origin::TokenMysteryBox)
        chosen = 3;
    for (int32_t i = 0; i < static_cast<int32_t>(m_look._prizeButtons.size()); ++i) {
        engine::GameObject* button = m_look._prizeButtons[static_cast<size_t>(i)].get();
        if (!button) continue;
        button->SetActive(i == chosen);
        if (i != chosen) continue;
        engine::Vector3 p = button->transform()->localPosition();
        // The height is set from a fixed value, not from the current one, so repeated calls do not
        // push the button further down. With a restricted safe area and a top offset of 30, y
        // becomes -76. x and z keep their values.
        p.y = -46.0f -
              (Utilities::SafeArea::IsRestricted() ? static_cast<float>(Utilities::SafeArea::OFFSET_TOP()) : 0.0f);
        button->transform()->SetLocalPosition(p);
        if (auto* layout = button->GetComponent<UI::Generic::Layout::Layout>()) layout->Align();
    }
}

// This writes the same material colour that CelebrationMotion::AnimateColor steps, so a glow fade
// still running would overwrite it on its next frame.
void CelebrationDressing::SetGlowColor(engine::Color color) {
    engine::Renderer* glow = m_look._glowEffect.get();
    if (engine::Material* material = glow ? glow->material() : nullptr) material->SetColor("_MainColor", color);
}

// An empty name means the look has no such background, and the current sprite stays.
void CelebrationDressing::SetBackground(const std::string& sprite) {
    if (sprite.empty()) return;
    if (engine::ui::Sprite* background = m_look.backgroundTexture.get()) background->SetSpriteName(sprite);
}

// The origin decides first, for awards and ZurEra, and the reward type only after that;
// rewardCoins stands in wherever nothing fits. What comes back is the entry from m_look itself,
// not a copy. The call is not a pure lookup: one token also reports mission progress, so asking
// twice for the same reward reports twice.
engine::GameObject* CelebrationDressing::ChooseRewardPrefab(const Reward& reward) {
    if (reward.CelebrationRewardOrigin == Origin::Award) {
        // Tiers count from 1 and the cans from 0: tier 1 takes can 0 and tier 4 takes can 3, so
        // rewardCans needs four entries. A tier outside 1 to 4 shows coins.
        const int32_t tier = static_cast<int32_t>(reward.awardTierType);
        return tier >= 1 && tier <= 4 ? m_look.rewardCans[static_cast<size_t>(tier - 1)].get()
                                      : m_look.rewardCoins.get();
    }
    if (reward.CelebrationRewardOrigin == Origin::ZurEra) {
        // Without this, count - 1 below would be -1 for an empty list.
        if (m_look.rewardsZurEra.empty()) return m_look.rewardCoins.get();
        // A rank of 0 or less has no medal: it shows as the ranks beyond the list do.
        const int32_t count = static_cast<int32_t>(m_look.rewardsZurEra.size());
        // With three entries, rank 1 gives index 0 and rank 3 gives index 2; ranks 0 and 4 both
        // give index 2, the last.
        const int32_t index = reward.rank >= 1 && reward.rank <= count ? reward.rank - 1 : count - 1;
        return m_look.rewardsZurEra[static_cast<size_t>(index)].get();
    }
    switch (reward.rewardType) {
    case Type::coins:
        return m_payout.IsJackpot(reward) ? m_look.rewardCoinsJackpot.get() : m_look.rewardCoins.get();
    case Type::powerup:
        if (reward.upgradeType == UpgradeType::hoverboard) return m_look.rewardPowerupHoverboard.get();
        if (reward.upgradeType == UpgradeType::headstart2000) return m_look.rewardPowerupHeadstart2000.get();
        if (reward.upgradeType == UpgradeType::scorebooster) return m_look.rewardPowerupScoreBooster.get();
        return m_look.rewardCoins.get();
    case Type::token: {
        // The character id doubles as the index into rewardTokens, so that list has to follow the
        // order of the ids. An id outside it returns before the mission report below.
        const int32_t id = static_cast<int32_t>(reward.characterId);
        if (id < 0 || id >= static_cast<int32_t>(m_look.rewardTokens.size())) return m_look.rewardCoins.get();
        if (reward.characterId == Characters::CharacterId::vidoza)
            MissionsManager::Instance().PlayerDidThis(MissionTarget::HaveVidoza, 1, -1);
        return m_look.rewardTokens[static_cast<size_t>(id)].get();
    }
    case Type::trophy: {
        const int32_t trophy = static_cast<int32_t>(reward.trophyType);
        // A trophy without a model is logged by its number and shown as coins, so the celebration
        // can go on.
        if (trophy < 0 || trophy >= static_cast<int32_t>(m_look.trophies.size())) {
            SDebug::LogError(std::to_string(trophy));
            return m_look.rewardCoins.get();
        }
        return m_look.trophies[static_cast<size_t>(trophy)].get();
    }
    case Type::keys:
        return m_look.rewardKey.get();
    case Type::specialBoard:
        return m_look.rewardSpecialBoard.get();
    case Type::welcomePackBoard:
        return m_look.rewardWelcomePackBoard.get();
    default:
        return m_look.rewardCoins.get();
    }
}

// Shows the counter with its fade, the character's token sprite and the figures. pending stands
// for tokens not yet in the collected count, so it must be 0 once they have been paid.
void CelebrationDressing::ShowTokenCounter(const Reward& reward, int32_t pending) {
    engine::GameObject* counter = m_look._tokenCounter.get();
    if (!counter) return;
    if (IsWeeklyBox(reward.CelebrationRewardOrigin)) {
        counter->SetActive(false);
        return;
    }
    counter->SetActive(true);
    if (engine::ui::TweenAlpha* fade = m_look._tokenCounterFade.get()) {
        // The rewind lets the fade play for each reward; a tween that has already reached its end
        // would have nothing left to play.
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    const auto& characters = Characters::characterData();
    const auto entry = characters.find(reward.characterId);
    // If the character is unknown or names no token sprite, the sprite set before stays.
    if (engine::ui::Sprite* sprite = m_look._tokenCounterSprite.get())
        if (entry != characters.end() && entry->second.tokenSprite2dName)
            sprite->SetSpriteName(*entry->second.tokenSprite2dName);
    SetTokenCounterText(reward, pending);
}

void CelebrationDressing::SetTokenCounterText(const Reward& reward, int32_t pending) {
    const int32_t goal = TokenGoal(reward.characterId);
    // The sum stops at the goal: 48 collected and 5 pending of 50 read as 50 / 50. The inner max
    // keeps the upper bound from falling below 0, since std::clamp is undefined when its bounds
    // are reversed.
    const int32_t shown =
        std::clamp(CharacterManager::GetCollectedTokens(reward.characterId) + pending, 0, std::max(goal, 0));
    if (engine::ui::Label* text = m_look._tokenCounterLabel.get())
        text->SetText(std::to_string(shown) + " / " + std::to_string(goal));
}

BragCelebrationHandler* CelebrationDressing::bragPanel() const {
    return m_currentBragCelebrationHandler.get();
}

void CelebrationDressing::DestroyBragPanel() {
    rewards::DestroyAndForget(m_currentBragCelebrationHandler);
}

engine::Routine CelebrationDressing::AnimateStripes() {
    // The two heights are local to the stripe panel. The climb is 925 units, which a stripe at
    // speed 1000 covers in a little under a second.
    constexpr int32_t kStripes = 12;
    constexpr float kTop = 700.0f;
    constexpr float kBottom = -225.0f;
    m_stripeCoroutineRunning = true;
    SetBackground(m_look.weeklyHuntBackground);
    // StopStripes leaves the old sprites in place, so a restart has to remove them before making
    // twelve new ones.
    PutAwayStripes();
    engine::GameObject* panel = m_look.stripePanel.get();
    // Without a panel the routine ends here, yet striped() stays true until StopStripes, as the
    // weekly background has been asked for all the same.
    if (!panel) co_return;
    const engine::Color colour = GlobalColorsGenerated::WEEKLYHUNT_CELEBRATION_STRIPE_COLOR;
    auto dress = [&](engine::ui::Sprite& stripe, float speed) {
        stripe.MakePixelPerfect();
        engine::Color c = colour;
        // Faster stripes are more opaque and larger, which gives the field depth. Speed 600 gives
        // alpha 0.48 and scale 0.65; speed 2000 would give 0.9 and 1.
        c.a = 0.3f + (0.9f - 0.3f) * speed / 2000.0f;
        stripe.SetColor(c);
        const float scale = 0.5f + 0.5f * speed / 2000.0f;
        stripe.transform()->SetLocalScale({scale, scale, 1.0f});
    };
    for (int32_t i = 0; i < kStripes; ++i) {
        const float speed = static_cast<float>(TRandom::Range(600, 2000));
        engine::GameObject* go = engine::GameObject::Create("Stripe " + std::to_string(i));
        go->transform()->SetParent(panel->transform(), false);
        go->SetLayer(panel->layer());
        auto* stripe = go->AddComponent<engine::ui::Sprite>();
        if (!m_look.weeklyHuntStripe.empty()) stripe->SetSpriteName(m_look.weeklyHuntStripe);
        // This is the largest 32-bit value, so no other depth can rank above the stripes.
        stripe->SetDepth(2147483647);
        dress(*stripe, speed);
        // The first stripes are scattered over the whole height, so the screen is filled from the
        // start; later ones enter at the bottom.
        go->transform()->SetLocalPosition({TRandom::Range(-150.0f, 150.0f), TRandom::Range(kBottom, kTop), 0.0f});
        m_stripeTextures.emplace_back(stripe);
        m_stripeSpeeds.push_back(speed);
    }
    co_yield {};
    while (true) {
        for (size_t i = 0; i < m_stripeTextures.size(); ++i) {
            engine::ui::Sprite* stripe = m_stripeTextures[i].get();
            // A stripe destroyed elsewhere is skipped, not erased, so the indices of the two lists
            // still match.
            if (!stripe) continue;
            engine::Vector3 p = stripe->transform()->localPosition();
            // The test looks at the height left by the frame before, so a stripe may be drawn once
            // just above the top before it returns to the bottom with a new speed, look and
            // column.
            if (p.y > kTop) {
                m_stripeSpeeds[i] = static_cast<float>(TRandom::Range(600, 2000));
                dress(*stripe, m_stripeSpeeds[i]);
                stripe->transform()->SetLocalPosition({TRandom::Range(-150.0f, 150.0f), kBottom, 0.0f});
            } else {
                // Speed is in units per second: 1000 at a frame of 0.02 s moves the stripe by 20.
                p.y += m_stripeSpeeds[i] * engine::Time::deltaTime();
                stripe->transform()->SetLocalPosition(p);
            }
        }
        co_yield {};
    }
}
