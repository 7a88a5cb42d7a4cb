// The celebration's reveal of one reward, its screen per origin, the double-up
// presentation and the small animation routines they use.
#include "analytics/facade/Flurry.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/tweens/Tweens.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/logging/SDebug.h"
#include "foundation/random/TRandom.h"
#include "localization/Localized.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/collection/CharacterManager.h"
#include "progression/missions/MissionsManager.h"
#include "progression/records/Characters.h"
#include "progression/records/HoverboardThemes.h"
#include "progression/records/MissionTarget.h"
#include "progression/records/Outfits.h"
#include "progression/stats/StatTools.h"
#include "startup/sound/AudioStateLoop.h"
#include "storage/save/InventorySave.h"
#include "storage/save/PlayerSave.h"
#include "ui/framework/coinbox/CoinBoxSizer.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/helpers/LocalizedFormat.h"
#include "ui/framework/helpers/Utility.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/sound/UISound.h"
#include "ui/framework/widgets/Layout.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/celebration/BragCelebrationHandler.h"
#include "ui/rewards/celebration/CelebrationPopup.h"
#include "ui/rewards/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/rewards/celebration/CelebrationTime.h"
#include "ui/rewards/celebration/SuperMysteryBoxEffect.h"

#include <algorithm>
#include <cmath>

namespace {

using Origin = CelebrationPopup::Origin;
using Type = CelebrationPopup::RewardType;
using Tessal::Common::Utility::TRandom;

constexpr float kPi = 3.14159265358979f;
// Both spins average out to the same rate over the durations they are started with: 270000 over
// 3000 seconds and 270 over 3 seconds are each 90 per second. If you change one vector or one
// duration, change its partner too, or the glow will turn at a different pace from one origin to
// another.
constexpr engine::Vector3 kGlowSpinLong{0.0f, 0.0f, -270000.0f};
constexpr engine::Vector3 kGlowSpinShort{0.0f, 0.0f, -270.0f};

using Localization::Localized;

// Linear search over a short literal list. An origin that no list names simply yields false, so a
// new one has to be added by hand to each list whose treatment it should share; nothing reports a
// forgotten list.
bool Is(Origin origin, std::initializer_list<Origin> origins) {
    return std::find(origins.begin(), origins.end(), origin) != origins.end();
}

// The weekly boxes that hand out rewards without the token counter: ShowTokenCounter hides the
// counter for them and returns early.
bool IsWeeklyBox(Origin origin) {
    return Is(origin, {Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                       Origin::WeeklyChallengeTokenMysteryBox});
}

// Only half of the mega jackpot test. The callers also require an amount above 300000, and the
// plain weekly box is left out while the weekly super box is in.
bool IsMegaJackpotOrigin(Origin origin) {
    return Is(origin, {Origin::MysteryBox, Origin::SuperMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                       Origin::CharacterEventSuperMysteryBox});
}

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Not clamped here, so a t outside 0 to 1 extrapolates. The movers limit their progress first and
// pass it through an easing curve that stays within that range.
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Alpha is blended along with the three colour channels, which is what lets the flash sprite fade
// in and out. There is no clamp: AnimateEffectColor cuts its factor to 1 before calling.
engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The goal of a character's tokens: its next token outfit's price, else its own.
int32_t TokenGoal(Characters::CharacterId id) {
    // The index returned here is one below the outfit number asked for: 0 looks up outfit 1, 2
    // looks up outfit 3. A negative index fails the test below, and so does a missing outfit, and
    // both end at the character's own price.
    const int32_t next = Outfits::GetNextTokenUnlockableOutfitIndex(id);
    if (next + 1 >= 1)
        if (std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(id, next + 1)) return outfit->price;
    // An unknown character has the goal 0. ShowTokenCounter then limits the shown count to 0 as
    // well, so the text reads "0 / 0".
    const auto& characters = Characters::characterData();
    const auto entry = characters.find(id);
    return entry != characters.end() ? entry->second.Price : 0;
}

} // namespace

// ---- the screen per origin

void CelebrationPopup::UpdateGui(const Reward& reward) {
    // Whatever an earlier reward may have left on screen goes first: brag panel, trophy label,
    // token counter and weekly title. The chain below then switches on what this origin needs. An
    // origin in none of its branches keeps the coin box, background and open button as they were.
    DestroyBragPanel();
    if (engine::ui::Label* trophy = newTrophyLabel.get()) trophy->gameObject()->SetActive(false);
    if (engine::GameObject* counter = _tokenCounter.get()) counter->SetActive(false);
    if (engine::GameObject* title = _weeklyHuntTopTitle.get()) title->SetActive(false);
    auto coinbox = [this](bool shown) {
        if (engine::GameObject* box = _coinbox.get()) box->SetActive(shown);
    };
    const Origin origin = reward.CelebrationRewardOrigin;
    if (Is(origin, {Origin::MysteryBox, Origin::SuperMysteryBox, Origin::MysteryBoxMini, Origin::BundleUnlock,
                    Origin::UnlockItem, Origin::TokenMysteryBox, Origin::PromoCode})) {
        coinbox(true);
        ResetBackgroundToNormal();
        SetButtonEnabled(openButtonCollider, true);
    } else if (Is(origin, {Origin::WeeklyChallengeNormal, Origin::WeeklyChallengeCharacterUnlock,
                           Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                           Origin::WeeklyChallengeHiddenPrize, Origin::WeeklyChallengeTokenMysteryBox})) {
        coinbox(false);
        // The old routine has to end before a new one starts. Two of them would walk the same
        // stripe list and move each stripe twice a frame, and the handle of the first would be
        // overwritten, leaving StopStripes unable to end it.
        StopStripes();
        _stripeCoroutine = StartCoroutine(AnimateStripes());
        // Within the weekly group, the normal reward and the character unlock keep the open button
        // off, as the unlocks of the next branch do. The boxes and the hidden prize can be opened
        // by the player.
        SetButtonEnabled(openButtonCollider,
                         !Is(origin, {Origin::WeeklyChallengeNormal, Origin::WeeklyChallengeCharacterUnlock}));
        if (engine::GameObject* title = _weeklyHuntTopTitle.get()) title->SetActive(true);
    } else if (Is(origin,
                  {Origin::CharacterUnlock, Origin::BoardUnlock, Origin::BoardBundleUnlock, Origin::NewHighScore})) {
        coinbox(false);
        ResetBackgroundToNormal();
        SetButtonEnabled(openButtonCollider, false);
        if (origin == Origin::NewHighScore)
            if (engine::GameObject* source = _bragCelebrationHandlerPrefab.get()) {
                // The clone arrives with the layers of its prefab, so the whole subtree is moved
                // to the layer of the overlay it hangs under.
                engine::Transform* overlay = OverlayParent();
                engine::GameObject* panel = engine::Instantiate(source, overlay);
                Utility::SetLayerRecursively(panel->transform(), overlay->gameObject()->layer());
                // In front of the popup, as its hint is: a popup lifted over another
                // one would otherwise cover the brag with its own background.
                if (auto* own = panel->GetComponent<engine::ui::Panel>())
                    own->SetDepth(_rootPanel ? _rootPanel->depth() + 1 : 1);
                // _ShowReward reads this handler's state to choose between the stripes and the
                // disco lights. A panel without the component leaves it null, which is treated
                // there like a record that beat only the player's own.
                _currentBragCelebrationHandler = panel->GetComponent<BragCelebrationHandler>();
            }
    } else if (origin == Origin::Award || origin == Origin::ZurEra) {
        // The two origins share the awards background, but only an award shows the coin box.
        coinbox(origin == Origin::Award);
        ResetBackgroundToNormal();
        // Has to follow the reset, which puts the normal background in place; the other way round
        // the awards background would be replaced at once.
        SetBackground(awardsBackground);
        SetButtonEnabled(openButtonCollider, true);
    } else if (origin == Origin::CharacterEventSuperMysteryBox) {
        coinbox(true);
        ResetBackgroundToNormal();
        SetBackground(characterEventBackgroundTexture);
        SetButtonEnabled(openButtonCollider, true);
        if (engine::GameObject* source = _rewardLabelTemplate.get()) {
            engine::GameObject* label = engine::Instantiate(source, OverlayParent());
            label->transform()->SetLocalPosition(_labelPosition);
            // Kept in a member because the label outlives this call: ShowPrizeList hides it while
            // a list is open, and ClosePrizeList shows it again and fills it a second time.
            preOpenLabel = label;
            if (auto* text = label->GetComponent<CelebrationPopupLabelTemplate>())
                text->SetupCharacterWordEvent(reward.characterEventCompleted, reward.description);
        }
    }
    // Runs after the branches on purpose. The title counts as active only once the weekly branch
    // has switched on its parent, and a hidden title needs no alignment.
    if (engine::ui::Label* title = _weeklyHuntTopTitleLabel.get())
        if (title->gameObject()->activeInHierarchy())
            if (auto* layout = title->gameObject()->GetComponentInParent<UI::Generic::Layout::Layout>())
                layout->Align();
}

void CelebrationPopup::StopStripes() {
    // The stripe routine loops without end and never clears this flag itself, so stopping it from
    // outside must do so. _ShowReward picks the label colours from the flag. Emptying the handle
    // makes a second call harmless.
    _stripeCoroutineRunning = false;
    if (_stripeCoroutine) StopCoroutine(_stripeCoroutine);
    _stripeCoroutine = {};
}

void CelebrationPopup::ResetBackgroundToNormal() {
    // The routine is stopped before its sprites go. If it kept running, it would go on over
    // emptied lists and the flag would still report a striped background.
    StopStripes();
    SetBackground(normalBackground);
    for (const engine::Ref<engine::ui::Sprite>& stripe : _stripeTextures)
        if (stripe) {
            stripe->gameObject()->SetActive(false);
            engine::Destroy(stripe->gameObject());
        }
    // The two lists run in parallel: speed i belongs to stripe i. They must be filled and cleared
    // together, since AnimateStripes uses one index for both.
    _stripeTextures.clear();
    _stripeSpeeds.clear();
}

void CelebrationPopup::TogglePrizeButtons(Origin origin) {
    // The numbers are the same as those PrizeListPopupName takes. The default -1 matches no
    // button, so an origin without a prize list, such as the weekly boxes, hides them all.
    int32_t chosen = -1;
    if (origin == Origin::MysteryBox)
        chosen = 0;
    else if (origin == Origin::SuperMysteryBox || origin == Origin::CharacterEventSuperMysteryBox)
        chosen = 1;
    else if (origin == Origin::MysteryBoxMini)
        chosen = 2;
    else if (origin == Origin::TokenMysteryBox)
        chosen = 3;
    for (int32_t i = 0; i < static_cast<int32_t>(_prizeButtons.size()); ++i) {
        engine::GameObject* button = _prizeButtons[static_cast<size_t>(i)].get();
        if (!button) continue;
        button->SetActive(i == chosen);
        if (i != chosen) continue;
        engine::Vector3 p = button->transform()->localPosition();
        // Only the height changes; x and z stay as laid out. On a restricted screen the button
        // drops by the top offset, so an offset of 40 would give -86 instead of -46.
        p.y = -46.0f -
              (Utilities::SafeArea::IsRestricted() ? static_cast<float>(Utilities::SafeArea::OFFSET_TOP()) : 0.0f);
        button->transform()->SetLocalPosition(p);
        if (auto* layout = button->GetComponent<UI::Generic::Layout::Layout>()) layout->Align();
    }
}

// Unknown indices give an empty view, which ShowPrizeList takes as the error case. OnPopClosed
// runs through the same indices to recognise the lists, so a new list needs a case here, a higher
// loop bound there and an entry in TogglePrizeButtons.
std::string_view CelebrationPopup::PrizeListPopupName(int32_t index) {
    switch (index) {
    case 0:
        return UIScreens::PRIZE_MB_POPUP_KEYS;
    case 1:
        return UIScreens::PRIZE_SMB_POPUP_KEYS;
    case 2:
        return UIScreens::PRIZE_MMB_POPUP;
    case 3:
        return UIScreens::TOKEN_MYSTERY_BOX_PRIZES_POPUP;
    default:
        return {};
    }
}

// The token list is logged here with the current screen name, which is why the switch in
// ShowPrizeList has no logging for index 3.
void CelebrationPopup::PrizeListTokenClicked() {
    Flurry::LogEventWithAParameter("Character token box view prices", "ScreenName", screenName);
    ShowPrizeList(3);
}

// Opens a prize list and shuts down the popup underneath: boxes, effect, both buttons and the
// hint. ClosePrizeList is its counterpart, so anything additionally hidden here must be restored
// there.
void CelebrationPopup::ShowPrizeList(int32_t index) {
    if (engine::GameObject* label = preOpenLabel.get()) label->SetActive(false);
    const std::string_view name = PrizeListPopupName(index);
    if (name.empty()) {
        SDebug::LogError("Unhandeled mysterybox type " + std::to_string(index));
        return;
    }
    switch (index) {
    case 0:
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowMysteryBox");
        break;
    case 1:
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowSuperMysteryBox");
        Flurry::LogEvent("Super Mystery Box prizes");
        break;
    case 2:
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "ShowMiniMysteryBox");
        Flurry::LogEvent("Mini Mystery Box prizes");
        break;
    default:
        break;
    }
    if (UIScreenController* controller = UIScreenController::Instance()) controller->PushPopup(name);
    // The list covers the boxes: nothing under it may be opened or skipped meanwhile.
    for (const engine::Ref<engine::GameObject>& box : _celebrationRewardContainer)
        if (box) box->SetActive(false);
    if (SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get()) {
        effect->StopEffect();
        effect->SetVisible(false);
    }
    SetButtonEnabled(openButtonCollider, false);
    SetButtonEnabled(skipButtonCollider, false);
    if (engine::ui::Label* hint = _tapToStartLabel.get()) hint->SetEnabled(false);
}

// Popups are told apart by name alone. One that matches none of the four lists is ignored, so
// closing an unrelated popup doesn't wake the boxes and buttons.
void CelebrationPopup::OnPopClosed(const std::string& popupName) {
    for (int32_t i = 0; i < 4; ++i)
        if (popupName == PrizeListPopupName(i)) {
            ClosePrizeList();
            return;
        }
}

void CelebrationPopup::ClosePrizeList() {
    for (const engine::Ref<engine::GameObject>& box : _celebrationRewardContainer)
        if (box) box->SetActive(true);
    // The current index may lie outside the list, before the first reward or after the last. The
    // origin is then Notset, which makes the effect stop below and skips refilling the label.
    const bool current = _currentReward >= 0 && _currentReward < static_cast<int32_t>(_rewardsToUnlock.size());
    const Origin origin =
        current ? _rewardsToUnlock[static_cast<size_t>(_currentReward)]->CelebrationRewardOrigin : Origin::Notset;
    if (SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get()) {
        // Visibility comes back for every origin, while the toggle decides whether the effect
        // actually runs again. ShowPrizeList had both stopped and hidden it.
        effect->SetVisible(true);
        ToggleSuperMysteryBoxEffect(origin);
    }
    SetButtonEnabled(openButtonCollider, true);
    SetButtonEnabled(skipButtonCollider, true);
    if (engine::ui::Label* hint = _tapToStartLabel.get()) hint->SetEnabled(true);
    if (engine::GameObject* label = preOpenLabel.get()) {
        label->SetActive(true);
        if (origin == Origin::CharacterEventSuperMysteryBox)
            if (auto* text = label->GetComponent<CelebrationPopupLabelTemplate>()) {
                // Indexing without another bounds check is fine at this point: the origin can
                // equal the character event only if the current index was found valid above.
                const Reward& reward = *_rewardsToUnlock[static_cast<size_t>(_currentReward)];
                text->SetupCharacterWordEvent(reward.characterEventCompleted, reward.description);
            }
    }
}

// Starts the effect for the listed origins and stops it for the rest, so one left running by the
// previous reward doesn't carry over. The list isn't simply the super boxes: the weekly plain box,
// awards and token boxes are in it, the ordinary mystery box is not.
void CelebrationPopup::ToggleSuperMysteryBoxEffect(Origin origin) {
    SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get();
    if (!effect) return;
    if (Is(origin, {Origin::SuperMysteryBox, Origin::WeeklyChallengeMysteryBox, Origin::WeeklyChallengeSuperMysteryBox,
                    Origin::WeeklyChallengeHiddenPrize, Origin::Award, Origin::CharacterEventSuperMysteryBox,
                    Origin::TokenMysteryBox, Origin::WeeklyChallengeTokenMysteryBox})) {
        effect->FastForwardEffect(3.0f);
        effect->StartEffect();
    } else {
        effect->StopEffect();
    }
}

// ---- the model of a reward

engine::GameObject* CelebrationPopup::ChooseRewardPrefab(const Reward& reward) {
    // Awards and tournament rewards are chosen by origin before the reward type is looked at, so
    // their type has no influence on the model. Tiers 1 to 4 take cans 0 to 3; a tier outside that
    // range shows coins.
    if (reward.CelebrationRewardOrigin == Origin::Award) {
        const int32_t tier = static_cast<int32_t>(reward.awardTierType);
        return tier >= 1 && tier <= 4 ? rewardCans[static_cast<size_t>(tier - 1)].get() : rewardCoins.get();
    }
    if (reward.CelebrationRewardOrigin == Origin::ZurEra) {
        // Must come before the index is worked out: with an empty list the last position would be
        // -1.
        if (rewardsZurEra.empty()) return rewardCoins.get();
        // A rank of 0 or less has no medal: it shows as the ranks beyond the list do.
        const int32_t count = static_cast<int32_t>(rewardsZurEra.size());
        // With a list of five, rank 2 takes entry 1, rank 5 takes entry 4, and rank 9 takes entry
        // 4 too.
        const int32_t index = reward.rank >= 1 && reward.rank <= count ? reward.rank - 1 : count - 1;
        return rewardsZurEra[static_cast<size_t>(index)].get();
    }
    // Types without a model of their own and ids out of range fall back to the coins. The result
    // can still be null when a prefab isn't set, and _ShowReward then goes on without a reward
    // object.
    switch (reward.rewardType) {
    case Type::coins:
        return IsJackpot(reward) ? rewardCoinsJackpot.get() : rewardCoins.get();
    case Type::powerup:
        if (reward.upgradeType == UpgradeType::hoverboard) return rewardPowerupHoverboard.get();
        if (reward.upgradeType == UpgradeType::headstart2000) return rewardPowerupHeadstart2000.get();
        if (reward.upgradeType == UpgradeType::scorebooster) return rewardPowerupScoreBooster.get();
        return rewardCoins.get();
    case Type::token: {
        const int32_t id = static_cast<int32_t>(reward.characterId);
        if (id < 0 || id >= static_cast<int32_t>(rewardTokens.size())) return rewardCoins.get();
        // Choosing this prefab also reports mission progress, so the method has a side effect.
        // Calling it more than once for the same reward, say for a preview, would count the token
        // again.
        if (reward.characterId == Characters::CharacterId::vidoza)
            MissionsManager::Instance().PlayerDidThis(MissionTarget::HaveVidoza, 1, -1);
        return rewardTokens[static_cast<size_t>(id)].get();
    }
    case Type::trophy: {
        const int32_t trophy = static_cast<int32_t>(reward.trophyType);
        if (trophy < 0 || trophy >= static_cast<int32_t>(trophies.size())) {
            SDebug::LogError(std::to_string(trophy));
            return rewardCoins.get();
        }
        return trophies[static_cast<size_t>(trophy)].get();
    }
    case Type::keys:
        return rewardKey.get();
    case Type::specialBoard:
        return rewardSpecialBoard.get();
    case Type::welcomePackBoard:
        return rewardWelcomePackBoard.get();
    default:
        return rewardCoins.get();
    }
}

// The time grows with the difference, from 1.5 seconds to 4 at 100000 coins and beyond, then is
// scaled by the multiplier. A count of 50000 takes 2.75 seconds; doubling 50000 to 100000 at a
// multiplier of 0.5 takes 1.375. A negative difference is treated as 0.
float CelebrationPopup::CalcCoinCountTime(int32_t toAmount, int32_t fromAmount, float countTimeMultiplier) {
    const float t = std::clamp(static_cast<float>(toAmount - fromAmount) / 100000.0f, 0.0f, 1.0f);
    return (1.5f + (4.0f - 1.5f) * t) * countTimeMultiplier;
}

// ---- the reveal

engine::Routine CelebrationPopup::_ShowReward(int32_t currentRewardIndex) {
    // A copy of the pointer, not a reference into the list: the routine is suspended many times,
    // and a list changed meanwhile would leave a reference dangling.
    const RewardPtr reward = _rewardsToUnlock[static_cast<size_t>(currentRewardIndex)];
    const Origin origin = reward->CelebrationRewardOrigin;
    const bool twoStep = IsTwoStepsCelebration(currentRewardIndex);
    engine::Ref<engine::GameObject> box(BoxObject(currentRewardIndex));
    // 1. statistics
    if (Is(origin, {Origin::MysteryBox, Origin::WeeklyChallengeMysteryBox}))
        StatTools::IncrementValue(Stat::MysteryBoxesOpened);
    // The character event box counts as a super box. Mini and token boxes are in neither list, so
    // this step records nothing for them.
    if (Is(origin,
           {Origin::SuperMysteryBox, Origin::WeeklyChallengeSuperMysteryBox, Origin::CharacterEventSuperMysteryBox}))
        StatTools::IncrementValue(Stat::SuperMysteryBoxesOpened);
    if (engine::Renderer* glow = _glowEffect.get()) glow->SetEnabled(true);
    // 2. the tournament's intro
    if (origin == Origin::ZurEra) {
        // The tournament starts its sound and glow here, ahead of the others, which is why the
        // later sound and glow steps leave it out.
        if (AudioStateLoop* sound = audioStateLoop.get()) sound->PlayRewardMysterySound();
        StartCoroutine(AnimateColor(_glowEffect, 1.5f, engine::Color::white()));
        StartCoroutine(RotateSceneObject(
            engine::Ref<engine::Transform>(_glowEffect ? _glowEffect->transform() : nullptr), 3000.0f, kGlowSpinLong));
        co_yield engine::WaitForSeconds{0.4f};
        if (engine::ui::Sprite* flash = _flashEffectSprite.get()) flash->SetColor(EFFECT_INITIAL_COLOR);
        // Awaited, so the box disappears only when the flash is fully white and the swap can't be
        // seen. At speed 4 this takes a quarter of a second; the fade back at speed 0.4 takes 2.5
        // seconds and runs alongside the next steps.
        co_await AnimateEffectColor(_flashEffectSprite, EFFECT_INITIAL_COLOR, engine::Color::white(), 4.0f, false);
        if (engine::GameObject* model = box.get()) model->SetActive(false);
        if (SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get()) effect->StartEffect();
        StartCoroutine(
            AnimateEffectColor(_flashEffectSprite, engine::Color::white(), EFFECT_INITIAL_COLOR, 0.4f, false));
    }
    Menus::UIModelController* models = Menus::UIModelController::Instance();
    // These origins are shown through a model screen. They get no reward object, skip the box
    // opening and its waits, and go straight to the label. Each one listed here needs a scene in
    // step 3 and a matching case in the clean-up switch.
    const bool modelReward = Is(origin, {Origin::CharacterUnlock, Origin::BoardUnlock, Origin::BoardBundleUnlock,
                                         Origin::NewHighScore, Origin::WeeklyChallengeCharacterUnlock});
    engine::Ref<engine::GameObject> rewardGo;
    const bool jackpot = reward->rewardType == Type::coins && IsJackpot(*reward);
    if (modelReward) {
        // 3. a scene instead of a reward object
        if (models) {
            if (origin == Origin::CharacterUnlock)
                models->ShowCharacterInCelebration(reward->characterId, reward->characterOutfitIndex,
                                                   ModelScreen::CelebrationCharacterUnlock, true);
            else if (origin == Origin::WeeklyChallengeCharacterUnlock)
                models->ShowCharacterInCelebration(reward->characterId, reward->characterOutfitIndex,
                                                   ModelScreen::CelebrationWeeklyChallengeCharacterUnlock, true);
            else if (origin == Origin::NewHighScore) {
                // Friends passed get the disco lights; the player's own record the stripes.
                BragCelebrationHandler* brag = _currentBragCelebrationHandler.get();
                if (!brag || brag->state() == BragCelebrationHandler::State::BeatenOnlySelf)
                    models->ActivateCelebrationBoardWithStripes(PlayerSave::currentBoardId(),
                                                                ModelScreen::CelebrationHighScore);
                else
                    models->SetDiscoLightBackground();
            } else
                models->ActivateCelebrationBoardWithStripes(reward->boardId, ModelScreen::CelebrationBoardUnlock);
        }
        if (AudioStateLoop* sound = audioStateLoop.get()) sound->PlayUnlockSound();
    } else {
        // 4. the reward object
        if (engine::GameObject* source = ChooseRewardPrefab(*reward)) {
            // The object is created in its start pose before the box animation plays. Step 7 then
            // animates from whatever pose is set here, since the routines read their starting
            // value from the transform.
            engine::GameObject* go = engine::Instantiate(source, _slots[0]->transform());
            engine::Transform* t = go->transform();
            if (jackpot) {
                t->SetLocalScale(_rewardStartScaleJackpot);
                t->SetLocalEulerAngles(_rewardStartRotationJackpot);
            } else if (origin == Origin::ZurEra) {
                t->SetLocalScale(_rewardStartScale);
                // The border between medals and plain ranks lies between 4 and 5. The tests on
                // rank in steps 7 and 9 repeat it, so all of them have to change together or an
                // object would start in one pose and end in the other's.
                t->SetLocalEulerAngles(reward->rank < 5 ? _rewardStartRotationZurEraMedal
                                                        : _rewardStartRotationZurEraRank);
            } else if (origin == Origin::Award) {
                t->SetLocalScale(_rewardStartScaleCans);
                t->SetLocalPosition(_rewardStartPositionCans);
                t->SetLocalEulerAngles(_rewardStartRotationCans);
            } else {
                t->SetLocalScale(_rewardStartScale);
                // The start height follows the screen's shape: 1080 by 1920 gives 1.78 * 3.5,
                // about 6.2, and the limit of 9 is reached at a ratio near 2.57. A width of 0
                // gives height 0 instead of a division by zero.
                const float aspect = engine::Screen::width() > 0 ? static_cast<float>(engine::Screen::height()) /
                                                                       static_cast<float>(engine::Screen::width())
                                                                 : 0.0f;
                t->SetLocalPosition({0.0f, std::clamp(aspect * 3.5f, 0.0f, 9.0f), 0.0f});
                t->SetLocalEulerAngles(_rewardStartRotation);
            }
            if (_boxParent) Utility::SetLayerRecursively(t, _boxParent->layer());
            rewardGo = go;
        }
        // The tournament had its sound with the intro; a weekly-hunt prize is an unlock.
        if (AudioStateLoop* sound = audioStateLoop.get()) {
            if (origin == Origin::WeeklyChallengeNormal)
                sound->PlayUnlockSound();
            else if (origin != Origin::ZurEra)
                sound->PlayCelebrationOpenSound();
        }
        // 5. the box opens
        if (twoStep && box)
            if (engine::Animation* animation = box->GetComponentInChildren<engine::Animation>())
                if (animation->GetClip("up")) {
                    animation->Play("up");
                    engine::Ref<engine::Animation> opening(animation);
                    // Holds the reward back until the opening clip is half played. The animation
                    // and its state are looked up again each frame, and a missing one ends the
                    // wait, so a box destroyed meanwhile can't hang the reveal.
                    while (opening) {
                        const engine::AnimationState* up = opening->GetState("up");
                        if (!up || up->normalizedTime() >= 0.5f) break;
                        co_yield {};
                    }
                }
        // 6. skipping is allowed from here
        _maySetTimeScale = true;
        // 7. the end transform
        engine::Ref<engine::Transform> t(rewardGo ? rewardGo->transform() : nullptr);
        // The routines from here to the glow are started, not awaited: scaling, moving and turning
        // run side by side while this routine goes on. Without a reward object the reference is
        // empty and each of them returns at once.
        if (reward->rewardType == Type::coins && !jackpot) {
            StartCoroutine(ScaleSceneObject(t, 2.0f,
                                            Utilities::SafeArea::IsRestricted() ? _rewardEndScaleCoinSafeAreaSpecific
                                                                                : _rewardEndScaleCoin));
        } else if (jackpot) {
            StartCoroutine(ScaleSceneObject(t, 2.0f, _rewardEndScaleCoinJackpot));
            // Only a jackpot model that has this clip is also moved to its end position; one
            // without it is just scaled where it stands.
            if (engine::Animation* animation =
                    rewardGo ? rewardGo->GetComponentInChildren<engine::Animation>() : nullptr)
                if (animation->GetClip("open_superJackpot")) {
                    animation->Play("open_superJackpot");
                    StartCoroutine(MoveSceneObject(t, 1.0f, _rewardEndPositionJackpot));
                }
        } else if (origin == Origin::Award) {
            StartCoroutine(ScaleSceneObject(t, 2.0f, _rewardEndScaleCan));
            StartCoroutine(MoveSceneObject(t, 2.0f, _rewardEndPositionCan));
        } else if (origin == Origin::ZurEra && reward->rank > 4) {
            StartCoroutine(ScaleSceneObject(t, 0.3f, _rewardEndScaleZurEraRank));
            StartCoroutine(MoveSceneObject(t, 0.5f, _rewardEndPositionZurEraRank));
        } else if (origin == Origin::ZurEra) {
            StartCoroutine(ScaleSceneObject(t, 1.5f, _rewardEndScaleZurEraRank));
            StartCoroutine(MoveSceneObject(t, 1.5f, _rewardEndPositionZurEraMedal));
        } else {
            StartCoroutine(
                ScaleSceneObject(t, 2.0f, reward->rewardType == Type::token ? _rewardEndScaleToken : _rewardEndScale));
        }
        // 8. the box drops out of view
        if (twoStep && box)
            StartCoroutine(
                MoveSceneObject(engine::Ref<engine::Transform>(box->transform()), 0.7f, _outOfScreenPosition));
        // 9. the turn
        if (!jackpot) {
            // The idle bobbing is given the same end position the move in step 7 aims for, so the
            // object hovers around the place where it arrives. Change the two together.
            if (origin == Origin::ZurEra && reward->rank <= 4) {
                StartCoroutine(RotateSceneObject(t, 2.0f, {0.0f, 1440.0f, 0.0f}));
                StartCoroutine(StartIdleAnimationFor(t, _rewardEndPositionZurEraMedal));
            } else if (origin == Origin::ZurEra) {
                StartCoroutine(StartIdleAnimationFor(t, _rewardEndPositionZurEraRank));
            } else if (origin == Origin::Award) {
                StartCoroutine(RotateSceneObject(t, 2.0f, {0.0f, 1440.0f, 0.0f}));
            } else {
                StartCoroutine(RotateSceneObject(t, 4.0f, {0.0f, 1500.0f, 0.0f}));
            }
        }
        co_yield engine::WaitForSeconds{0.5f};
        // 10. the glow
        engine::Ref<engine::Transform> glow(_glowEffect ? _glowEffect->transform() : nullptr);
        // An award's glow keeps turning for as long as the reward is on screen, while the other
        // origins get a 3 second spin that is over by itself. The tournament's glow has been
        // running since the intro.
        if (origin == Origin::Award) {
            StartCoroutine(AnimateColor(_glowEffect, 1.5f, engine::Color::white()));
            StartCoroutine(RotateSceneObject(glow, 3000.0f, kGlowSpinLong));
        } else if (origin != Origin::ZurEra) {
            StartCoroutine(AnimateColor(_glowEffect, 1.5f, engine::Color::white()));
            StartCoroutine(RotateSceneObject(glow, 3.0f, kGlowSpinShort));
        }
        // Together with the half second above, the label comes 1.8 seconds after the reward starts
        // to move. Model rewards don't pass through here and get their label right after their
        // scene.
        co_yield engine::WaitForSeconds{1.3f};
    }
    // 11. the label
    engine::Ref<CelebrationPopupLabelTemplate> label;
    if (engine::GameObject* source = _rewardLabelTemplate.get()) {
        engine::GameObject* go = engine::Instantiate(source, OverlayParent());
        engine::Vector3 position = _labelPosition;
        // Tested first because the next list holds the bundle origin as well: a bundle without
        // themes uses the ordinary celebration position.
        if (origin == Origin::BoardBundleUnlock && !reward->bundledThemes.empty())
            position = _labelPositionBoardBundleCelebration;
        else if (Is(origin, {Origin::BoardUnlock, Origin::CharacterUnlock, Origin::BoardBundleUnlock,
                             Origin::WeeklyChallengeCharacterUnlock}))
            position = _labelPositionCelebration;
        go->transform()->SetLocalPosition(position);
        _rewardLabelObject = go;
        label = go->GetComponent<CelebrationPopupLabelTemplate>();
    }
    if (CelebrationPopupLabelTemplate* text = label.get()) {
        text->Init(_rootPanel ? _rootPanel->depth() : 0);
        // The text colours depend on whether the stripes are running at this moment, not on the
        // origin, so the stripes must have been started or stopped before the label is made.
        const bool striped = _stripeCoroutineRunning;
        const engine::Color color =
            striped ? engine::Color(GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_COLOR_STRIPED_BACKGROUND)
                    : engine::Color(GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_COLOR);
        const engine::Color shadow =
            striped ? engine::Color(GlobalColorsGenerated::WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR_STRIPED_BACKGROUND)
                    : engine::Color(GlobalColors::WEEKLYHUNT_CELEBRATION_TEXT_SHADOW_COLOR);
        for (engine::ui::Label* line : {text->bigLabel.get(), text->subLabel.get()})
            if (line) {
                line->SetColor(color);
                line->SetEffectColor(shadow);
            }
        // Has to stay ahead of FillLabel, which switches the counter back on for a token reward.
        // Hiding it afterwards would remove it in the one case that needs it.
        if (engine::GameObject* counter = _tokenCounter.get()) counter->SetActive(false);
        FillLabel(*reward, *text);
    }
    // 12. the new-trophy label and the fade-in
    if (engine::ui::Label* trophy = newTrophyLabel.get())
        trophy->gameObject()->SetActive(reward->rewardType == Type::trophy || reward->rewardType == Type::medal);
    // A high score is left out because FillLabel has just deactivated its label; the brag panel
    // speaks for that reward.
    if (reward->rewardType != Type::highscore && label) StartCoroutine(AnimateAlpha(label, 0.2f, 1.0f));
    co_yield engine::WaitForSeconds{0.5f};
    // 13. the payout
    SetButtonEnabled(skipButtonCollider, false);
    // Read before the payout, since the coin box counts up from the old balance. With 1200 coins
    // and a reward of 500 it runs from 1200 to 1700; reading it after the payout would start the
    // count too high.
    const int32_t balance = InventorySave::coins();
    // Rewards in this list are presented like the others but not paid here, so that they aren't
    // granted twice.
    const bool paidElsewhere = std::find(_paidElsewhere.begin(), _paidElsewhere.end(), reward) != _paidElsewhere.end();
    if (!paidElsewhere) PayoutReward(reward, true, false);
    if (reward->rewardType == Type::coins) {
        // The limit is strict: exactly 300000 coins don't count as a mega jackpot, and neither
        // does a larger sum from an origin outside the list.
        const bool mega = IsMegaJackpotOrigin(origin) && reward->amount > 300000;
        // Awaited, so the double-up offer and the continue hint come only after the numbers have
        // stopped. The other rewards have no count and wait one second instead, except unlocks,
        // awards and the tournament, which go straight on.
        co_await CountUpCoins(balance, reward->amount, label, mega, 0, 1.0f, false);
    } else if (!Is(origin, {Origin::CharacterUnlock, Origin::BoardUnlock, Origin::BoardBundleUnlock, Origin::Award,
                            Origin::ZurEra})) {
        co_yield engine::WaitForSeconds{1.0f};
    }
    // 14. the double-up offer
    if (MysteryBoxMultiplyButton* multiply = _multiplyButton.get())
        if (multiply->TryEnable(reward, _multiplyRewardCallbacks)) {
            // The multiply callbacks take no arguments and find their reward and label in these
            // two members. They are set only when the button accepted the reward.
            _rewardToMultiply = reward;
            _rewardTemplate = label;
        }
    // Awards and the tournament keep their glow lit until the player goes on. For the rest it
    // fades out here, and an accepted double-up lights it again.
    if (origin != Origin::Award && origin != Origin::ZurEra)
        StartCoroutine(AnimateColor(_glowEffect, 0.5f, engine::Color::black()));
    if (!Is(origin,
            {Origin::CharacterUnlock, Origin::BoardUnlock, Origin::BoardBundleUnlock, Origin::Award, Origin::ZurEra}))
        co_yield engine::WaitForSecondsRealtime{0.75f};
    // 15. waiting for continue
    SetHint("CELEBRATION_POPUP_CONTINUE", 0.0f);
    StartCoroutine(AnimateAlpha(_tapToStartLabel, 0.5f, TAP_TO_START_ALPHA));
    // The flag that permits a changed time scale is withdrawn before the menu's scale is set, so
    // that a skip can't speed things up again while the popup waits for the player.
    _maySetTimeScale = false;
    celebration::SetMenuTimeScale();
    _isWaitingForInput = true;
    SetButtonEnabled(continueButtonCollider, true);
    // Waiting for the player isn't treated as part of the reveal: it is ended here and begun again
    // once the loop is left, so that the clean-up falls inside it. The two calls belong together.
    EndReveal();
    // Checked once a frame, with two ways out: the back button flag, or the waiting flag cleared
    // from elsewhere. The back button flag is consumed on the way out, or it would end the next
    // reward's wait immediately.
    while (true) {
        if (_skipWaitBackButtonPressed) {
            _skipWaitBackButtonPressed = false;
            break;
        }
        if (!_isWaitingForInput) break;
        co_yield {};
    }
    // 16. the clean-up
    BeginReveal();
    // Leaving through the back button hasn't cleared this flag yet, so it is cleared here for both
    // ways out.
    _isWaitingForInput = false;
    SetButtonEnabled(continueButtonCollider, false);
    // The offer has to go before the objects below are destroyed, since a double-up accepted later
    // would have no label left to animate.
    if (MysteryBoxMultiplyButton* multiply = _multiplyButton.get()) multiply->DisableButton();
    // Mirrors step 3: each model origin closes the screen it opened there. The tournament closes
    // only its screen, without deactivating popup models. Both board origins share one screen and
    // therefore one case.
    if (models) {
        switch (origin) {
        case Origin::CharacterUnlock:
            models->DeactivateCelebrationPopupModels();
            models->DeactivateModelScreen(ModelScreen::CelebrationCharacterUnlock, true);
            break;
        case Origin::BoardUnlock:
        case Origin::BoardBundleUnlock:
            models->DeactivateCelebrationPopupModels();
            models->DeactivateModelScreen(ModelScreen::CelebrationBoardUnlock, true);
            break;
        case Origin::NewHighScore:
            models->DeactivateCelebrationPopupModels();
            models->DeactivateModelScreen(ModelScreen::CelebrationHighScore, true);
            break;
        case Origin::ZurEra:
            models->DeactivateModelScreen(ModelScreen::CelebrationZurEra, true);
            break;
        case Origin::WeeklyChallengeCharacterUnlock:
            models->DeactivateCelebrationPopupModels();
            models->DeactivateModelScreen(ModelScreen::CelebrationWeeklyChallengeCharacterUnlock, true);
            break;
        default:
            break;
        }
    }
    // Destroying the reward object also ends its idle animation, whose loop runs for as long as
    // its target exists.
    if (rewardGo) engine::Destroy(rewardGo.get());
    if (_rewardLabelObject) engine::Destroy(_rewardLabelObject.get());
    _rewardLabelObject = nullptr;
    if (box) engine::Destroy(box.get());
    // Comes last, when the reward object, label and box of this reward are gone and the buttons
    // are off, so whatever follows starts from a cleared stage.
    _FinishOpening();
}

// Like the choice of prefab, the text goes by origin for awards and the tournament and by reward
// type for the rest. It does more than fill in text: tokens also show the counter and report
// mission progress, so it should run once per reward.
void CelebrationPopup::FillLabel(const Reward& reward, CelebrationPopupLabelTemplate& label) {
    const Origin origin = reward.CelebrationRewardOrigin;
    if (origin == Origin::ZurEra) {
        label.SetupZurEra(reward.score, reward.rank, reward.weekNumber);
        return;
    }
    if (origin == Origin::Award) {
        label.SetupAward(reward.awardTitle.value_or(""), reward.amount, reward.awardTierType);
        return;
    }
    switch (reward.rewardType) {
    case Type::coins:
        label.SetupCoins();
        break;
    case Type::powerup:
        label.SetupPowerup(reward.upgradeType, reward.amount, false);
        break;
    case Type::token:
        // The payout comes later in _ShowReward, so the collected tokens don't hold this reward
        // yet. Passing the amount as pending makes the counter show the total it will lead to.
        ShowTokenCounter(reward, reward.amount);
        label.SetupToken(reward.characterId, reward.amount, false);
        MissionsManager::Instance().PlayerDidThis(MissionTarget::Tokens, reward.amount, -1);
        break;
    case Type::trophy:
        label.SetupTrophy(reward.trophyType);
        break;
    case Type::medal:
        label.SetupMedal();
        break;
    case Type::keys:
        label.SetupKeys(reward.amount, false);
        break;
    case Type::specialBoard:
    case Type::welcomePackBoard: {
        // A board missing from the data gives an empty name rather than an error, and the label is
        // still set up.
        const auto& boards = Info::Boards::boardData();
        const auto board = boards.find(reward.boardId);
        const std::string name = board != boards.end() ? Localized(board->second.name) : std::string();
        IEventManager* event = OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None);
        bool found = false;
        // The order of the tests matters. The event type is checked before the value is asked for,
        // and the found flag is read last, after the call that fills it in; otherwise it would
        // still hold the false it starts with.
        if (event && event->GetEventType() == OvEventType::SpecialPowerBoard &&
            event->GetEventValue<Info::Boards::BoardId>(found) == reward.boardId && found)
            label.SetupEventSpecialBoard(name);
        else if (reward.boardPower != BoardAbility::None)
            label.SetupSpecialBoard(HoverboardThemes::GetBoardPowerName(reward.boardId, reward.boardPower));
        else
            label.SetupSpecialBoard(LocalizedFormat::Format(Localized("BOARD_DISPLAY_NAME_WITH_SUFFIX"), name));
        break;
    }
    case Type::character: {
        // The outfit's title wins over the character's name. If neither the outfit nor the
        // character is known, the label gets an empty name.
        std::optional<Outfit> outfit = Outfits::GetOutfitForCharacter(reward.characterId, reward.characterOutfitIndex);
        std::string name;
        if (outfit) {
            name = Localized(outfit->title);
        } else {
            const auto& characters = Characters::characterData();
            const auto entry = characters.find(reward.characterId);
            if (entry != characters.end()) name = Localized(entry->second.name);
        }
        label.SetupCharacter(name);
        break;
    }
    case Type::highscore:
        label.gameObject()->SetActive(false);
        break;
    case Type::boardBundle: {
        const std::vector<HoverboardThemes::HoverboardTheme>* themes =
            HoverboardThemes::TryGetCustomThemesForBoard(reward.boardId);
        // Looks up the theme at a given place in the bundle by its identifier. It returns null in
        // three cases: the board has no themes, the bundle is shorter than that place, or no
        // identifier matches. The pointer refers into the theme list itself, not to a copy.
        auto find = [&](size_t position) -> const HoverboardThemes::HoverboardTheme* {
            if (!themes || reward.bundledThemes.size() <= position) return nullptr;
            for (const HoverboardThemes::HoverboardTheme& theme : *themes)
                if (theme.identifier == reward.bundledThemes[position]) return &theme;
            return nullptr;
        };
        const HoverboardThemes::HoverboardTheme* theme1 = find(0);
        const HoverboardThemes::HoverboardTheme* theme2 = find(1);
        // Only logged: the label is still set up with both pointers, the first of them null.
        if (theme2 && !theme1) SDebug::LogError("It shouldn't happen, but theme 2 is set while theme 1 is not");
        label.SetupBoardBundle(reward.boardId, theme1, theme2);
        break;
    }
    default:
        break;
    }
}

// The pending amount is what the reward will add but the stored count doesn't contain yet: the
// full amount on the first showing, 0 after a double-up.
void CelebrationPopup::ShowTokenCounter(const Reward& reward, int32_t pending) {
    engine::GameObject* counter = _tokenCounter.get();
    if (!counter) return;
    if (IsWeeklyBox(reward.CelebrationRewardOrigin)) {
        counter->SetActive(false);
        return;
    }
    counter->SetActive(true);
    if (engine::ui::TweenAlpha* fade = _tokenCounterFade.get()) {
        // Rewound before it plays, so that the fade is seen again for each token reward and not
        // just for the first.
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    const auto& characters = Characters::characterData();
    const auto entry = characters.find(reward.characterId);
    if (engine::ui::Sprite* sprite = _tokenCounterSprite.get())
        if (entry != characters.end() && entry->second.tokenSprite2dName)
            sprite->SetSpriteName(*entry->second.tokenSprite2dName);
    // The shown count stops at the goal. With 40 collected, 5 pending and a goal of 50 it reads
    // "45 / 50"; with 48 collected it reads "50 / 50", not 53. The inner max keeps the upper limit
    // from falling below 0, which std::clamp doesn't allow.
    const int32_t goal = TokenGoal(reward.characterId);
    const int32_t shown =
        std::clamp(CharacterManager::GetCollectedTokens(reward.characterId) + pending, 0, std::max(goal, 0));
    if (engine::ui::Label* text = _tokenCounterLabel.get())
        text->SetText(std::to_string(shown) + " / " + std::to_string(goal));
}

// Runs two counts in step, the label from fromAmount to toAmount and the coin box up by the
// difference. For a reward of 500 doubled at a balance of 1500, the label goes from 500 to 1000
// and the box from 1500 to 2000. It changes only the display; paying is done by the callers.
engine::Routine CelebrationPopup::CountUpCoins(int32_t coinboxAmount, int32_t toAmount,
                                               engine::Ref<CelebrationPopupLabelTemplate> rewardTemplate,
                                               bool isMegaJackpot, int32_t fromAmount, float countTimeMultiplier,
                                               bool multiplied) {
    // Automatic sizing is off during the count because the loop adjusts the size itself after each
    // new number. It is turned on again on the last line, so an early return added in between
    // would leave it off.
    if (CoinBoxSizer* sizer = _coinboxSizer.get()) sizer->SetUpdateAutomatically(false);
    const float seconds = CalcCoinCountTime(toAmount, fromAmount, countTimeMultiplier);
    const float boxFrom = static_cast<float>(coinboxAmount);
    const float boxTo = static_cast<float>(coinboxAmount + toAmount - fromAmount);
    co_yield engine::WaitForSeconds{0.5f};
    float f = 0.0f;
    while (f < 1.0f) {
        // A time of 0 completes the count in a single step instead of dividing by zero. The
        // progress may end above 1; SmoothStep limits it.
        f += seconds > 0.0f ? engine::Time::deltaTime() / seconds : 1.0f;
        const int32_t value = static_cast<int32_t>(
            std::lround(SmoothStep(static_cast<float>(fromAmount), static_cast<float>(toAmount), f)));
        if (CelebrationPopupLabelTemplate* label = rewardTemplate.get())
            label->UpdateCoins(value, isMegaJackpot, multiplied);
        if (engine::ui::Label* box = _coinboxLabel.get())
            box->SetText(std::to_string(std::lround(SmoothStep(boxFrom, boxTo, f))));
        if (CoinBoxSizer* sizer = _coinboxSizer.get()) sizer->AdjustCoinsSegmentSize();
        // No wait after the final step, so the caller resumes in the same frame in which the last
        // numbers were written.
        if (f < 1.0f) co_yield {};
    }
    if (CoinBoxSizer* sizer = _coinboxSizer.get()) sizer->SetUpdateAutomatically(true);
}

// ---- the double-up

void CelebrationPopup::MultiplyCoins() {
    // Both members must be set: without an accepted offer, or once the label has been destroyed, a
    // callback does nothing.
    if (_rewardToMultiply && _rewardTemplate) StartCoroutine(MultiplyCoinsRoutine(_rewardToMultiply, _rewardTemplate));
}

// Keys and powerups share one routine since neither has a running count or a counter to update;
// only the label changes.
void CelebrationPopup::MultiplyKeys() {
    if (_rewardToMultiply && _rewardTemplate) StartCoroutine(MultiplyPlainRoutine(_rewardToMultiply, _rewardTemplate));
}

void CelebrationPopup::MultiplyPowerups() {
    if (_rewardToMultiply && _rewardTemplate) StartCoroutine(MultiplyPlainRoutine(_rewardToMultiply, _rewardTemplate));
}

void CelebrationPopup::MultiplyTokens() {
    if (_rewardToMultiply && _rewardTemplate) StartCoroutine(MultiplyTokensRoutine(_rewardToMultiply, _rewardTemplate));
}

engine::Routine CelebrationPopup::InitialGenericMultiplyRoutine(RewardPtr reward,
                                                                engine::Ref<CelebrationPopupLabelTemplate> label) {
    // First part of each double-up, awaited by the three routines below. The screen turns white,
    // the contents change under it, the extra is paid and the white fades while the routine
    // already returns to its caller.
    if (engine::GameObject* title = _weeklyHuntTopTitle.get()) title->SetActive(false);
    ResetBackgroundToNormal();
    if (engine::ui::Sprite* flash = _flashEffectSprite.get()) flash->SetColor(EFFECT_INITIAL_COLOR);
    co_await AnimateEffectColor(_flashEffectSprite, EFFECT_INITIAL_COLOR, engine::Color::white(), 4.0f, false);
    // Keeps the player from leaving in the middle of the double-up. EndMultiply is the counterpart
    // that turns the button on again, so each routine that awaits this one has to reach it.
    SetButtonEnabled(continueButtonCollider, false);
    SetHint("CELEBRATION_POPUP_CONTINUE", 0.0f);
    if (CelebrationPopupLabelTemplate* text = label.get()) text->SetupMultiply(*reward);
    SetBackground(awardsBackground);
    const int32_t multiplier = static_cast<int32_t>(MysteryBox::GetMultiplierForReward(*reward));
    const int32_t amount = reward->amount;
    // Only the part on top of the first payout: 500 coins at a multiplier of 2 give 500 more, 3
    // keys at 3 give 6 more. A multiplier of 1 gives 0 and skips the payout.
    const int32_t extra = amount * (multiplier - 1);
    if (extra > 0) {
        // The extra is paid as the reward's own amount, then the stored amount is put back.
        reward->amount = extra;
        PayoutReward(reward, false, true);
        // Restored before the subscribers are told, so they and the calling routine see the
        // original amount. Nothing may wait between the two assignments, since other code would
        // then read the extra as the reward's size.
        reward->amount = amount;
    }
    if (OnRewardMultiplied.SubscriberCount() > 0) OnRewardMultiplied.Invoke(reward);
    // The reveal faded the glow to black after its own payout; it is lit again here and given the
    // long spin so that it keeps turning while the player looks at the result.
    StartCoroutine(AnimateColor(_glowEffect, 1.5f, engine::Color::white()));
    StartCoroutine(RotateSceneObject(engine::Ref<engine::Transform>(_glowEffect ? _glowEffect->transform() : nullptr),
                                     3000.0f, kGlowSpinLong));
    if (SuperMysteryBoxEffect* effect = _superMysteryBoxEffect.get()) effect->StartEffect();
    StartCoroutine(AnimateEffectColor(_flashEffectSprite, engine::Color::white(), EFFECT_INITIAL_COLOR, 0.4f, false));
}

// Returns when the pulse is over, since TweenScaleUpDown waits for the way up and the way down. A
// missing label or item label simply means no pulse.
engine::Routine CelebrationPopup::PulseMultipliedLabel(engine::Ref<CelebrationPopupLabelTemplate> label) {
    if (CelebrationPopupLabelTemplate* text = label.get())
        co_await TweenScaleUpDown(
            engine::Ref<engine::GameObject>(text->doubleUpItemLabel ? text->doubleUpItemLabel->gameObject() : nullptr));
}

// Every multiplied reward ends alike: the player may go on.
void CelebrationPopup::EndMultiply() {
    StartCoroutine(AnimateAlpha(_tapToStartLabel, 0.5f, TAP_TO_START_ALPHA));
    SetButtonEnabled(continueButtonCollider, true);
}

void CelebrationPopup::PlayMultiplySound() {
    if (_multiplyRewardClip) UI::UISound::Play(_multiplyRewardClip, MULTIPLY_SOUND_VOLUME);
}

engine::Routine CelebrationPopup::MultiplyCoinsRoutine(RewardPtr reward,
                                                       engine::Ref<CelebrationPopupLabelTemplate> label) {
    // Has to be read before the generic part, which pays the extra. Read later, the balance would
    // already hold the coins the box is about to count up.
    const int32_t balance = InventorySave::coins();
    co_await InitialGenericMultiplyRoutine(reward, label);
    const int32_t multiplier = static_cast<int32_t>(MysteryBox::GetMultiplierForReward(*reward));
    const int32_t to = reward->amount * multiplier;
    // Judged by the amount before multiplying: 200000 coins doubled to 400000 aren't shown as a
    // mega jackpot.
    const bool mega = IsMegaJackpotOrigin(reward->CelebrationRewardOrigin) && reward->amount > 300000;
    // The sound comes with the count's last stretch, not at its end.
    StartCoroutine(
        PlaySoundDelayed(_multiplyRewardClip, CalcCoinCountTime(to, reward->amount, 0.5f), MULTIPLY_SOUND_VOLUME));
    // The count waits half a second before it begins, while the delayed sound started just above
    // waits for the counting time only. For 50000 doubled, the sound plays after 1.375 seconds and
    // the count ends after about 1.875.
    co_await CountUpCoins(balance, to, label, mega, reward->amount, 0.5f, true);
    co_await PulseMultipliedLabel(label);
    EndMultiply();
}

engine::Routine CelebrationPopup::MultiplyPlainRoutine(RewardPtr reward,
                                                       engine::Ref<CelebrationPopupLabelTemplate> label) {
    co_await InitialGenericMultiplyRoutine(reward, label);
    PlayMultiplySound();
    co_await PulseMultipliedLabel(label);
    EndMultiply();
}

engine::Routine CelebrationPopup::MultiplyTokensRoutine(RewardPtr reward,
                                                        engine::Ref<CelebrationPopupLabelTemplate> label) {
    co_await InitialGenericMultiplyRoutine(reward, label);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::Tokens, reward->amount, -1);
    // Nothing is pending this time: the extra has been through PayoutReward in the generic part,
    // and adding it again would show it twice.
    ShowTokenCounter(*reward, 0);
    co_await PulseMultipliedLabel(label);
    PlayMultiplySound();
    EndMultiply();
}

// ---- the animation routines

float CelebrationPopup::MoveEase(float f) {
    // A sine from its lowest to its highest point, mapped to 0 to 1: slow at both ends, fastest in
    // the middle. 0.25 gives about 0.15, 0.5 gives 0.5.
    return (std::sin((f - 0.5f) * kPi) + 1.0f) / 2.0f;
}

float CelebrationPopup::ScaleEase(float f) {
    // Written with a cosine but the same curve as MoveEase, so an object that is moved and scaled
    // over the same duration does both in step.
    return (std::cos(kPi + f * kPi) + 1.0f) / 2.0f;
}

float CelebrationPopup::RotationProgress(float f) {
    // Runs from 0.5 to 1, not from 0: f = 0 gives 0.5, f = 0.5 gives about 0.85, f = 1 gives 1. It
    // is fastest at the start and slows to a stop. An angle of 1440 therefore starts at 720 and
    // ends at 1440.
    return (std::cos(1.5f * kPi + f * kPi / 2.0f) + 1.0f) / 2.0f;
}

engine::Routine CelebrationPopup::MoveSceneObject(engine::Ref<engine::Transform> target, float duration,
                                                  engine::Vector3 to) {
    if (!target) co_return;
    // The start is read when the routine first runs, so a pose set before that is respected. The
    // target is tested again after each wait, because it may have been destroyed between two
    // frames. A duration of 0 jumps to the end in one step.
    const engine::Vector3 from = target->localPosition();
    float f = 0.0f;
    while (true) {
        if (!target) co_return;
        f = std::clamp(f + (duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f), 0.0f, 1.0f);
        // The last step writes the target value itself rather than an interpolated one, so
        // rounding leaves no remainder.
        target->SetLocalPosition(f >= 1.0f ? to : Lerp(from, to, MoveEase(f)));
        if (f >= 1.0f) co_return;
        co_yield {};
    }
}

engine::Routine CelebrationPopup::ScaleSceneObject(engine::Ref<engine::Transform> target, float duration,
                                                   engine::Vector3 to) {
    if (!target) co_return;
    const engine::Vector3 from = target->localScale();
    float f = 0.0f;
    while (true) {
        if (!target) co_return;
        f = std::clamp(f + (duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f), 0.0f, 1.0f);
        target->SetLocalScale(Lerp(from, to, ScaleEase(f)));
        // Waits once more after the final step, unlike MoveSceneObject, so a caller awaiting it
        // resumes one frame after the end scale was set.
        co_yield {};
        if (f >= 1.0f) co_return;
    }
}

engine::Routine CelebrationPopup::RotateSceneObject(engine::Ref<engine::Transform> target, float duration,
                                                    engine::Vector3 angles) {
    if (!target) co_return;
    const engine::Quaternion start = target->rotation();
    float f = 0.0f;
    while (true) {
        if (!target) co_return;
        f = std::clamp(f + (duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f), 0.0f, 1.0f);
        // Each frame starts again from the stored rotation and applies the whole angle reached so
        // far, so rounding errors don't add up. Scaling the angles, not blending two rotations, is
        // what preserves several full turns. The world space argument keeps the axis fixed while
        // the object turns.
        target->SetRotation(start);
        target->Rotate(angles * RotationProgress(f), engine::Space::World);
        co_yield {};
        if (f >= 1.0f) co_return;
    }
}

engine::Routine CelebrationPopup::AnimateAlpha(engine::Ref<engine::ui::Label> label, float duration, float alpha) {
    if (!label) co_return;
    // Starts from the current alpha, so a fade that begins while the label is half visible doesn't
    // jump. The change is linear, without an easing curve.
    const float from = label->alpha();
    float f = 0.0f;
    while (true) {
        if (!label) co_return;
        f = std::clamp(f + (duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f), 0.0f, 1.0f);
        label->SetAlpha(from + (alpha - from) * f);
        co_yield {};
        if (f >= 1.0f) co_return;
    }
}

engine::Routine CelebrationPopup::AnimateAlpha(engine::Ref<CelebrationPopupLabelTemplate> label, float duration,
                                               float alpha) {
    if (!label) co_return;
    // The same linear fade for a whole reward label, which reads and sets its alpha through its
    // own methods.
    const float from = label->Alpha();
    float f = 0.0f;
    while (true) {
        if (!label) co_return;
        f = std::clamp(f + (duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f), 0.0f, 1.0f);
        label->SetAlpha(from + (alpha - from) * f);
        co_yield {};
        if (f >= 1.0f) co_return;
    }
}

engine::Routine CelebrationPopup::AnimateColor(engine::Ref<engine::Renderer> glow, float duration, engine::Color to) {
    engine::Material* material = glow ? glow->material() : nullptr;
    if (!material) co_return;
    const engine::Color from = material->GetColor("_MainColor");
    float f = 0.0f;
    while (true) {
        // The material is fetched again each frame instead of reusing the pointer from the start,
        // which might no longer be valid if the renderer went away during a wait. The first
        // pointer serves only to read the starting colour.
        engine::Material* current = glow ? glow->material() : nullptr;
        if (!current) co_return;
        f = std::clamp(f + (duration > 0.0f ? engine::Time::deltaTime() / duration : 1.0f), 0.0f, 1.0f);
        current->SetColor("_MainColor", LerpColor(from, to, f));
        co_yield {};
        if (f >= 1.0f) co_return;
    }
}

// Takes a speed where the other routines take a duration: 4 means a quarter of a second, 0.4 means
// 2.5 seconds. The starting colour is passed in and not read from the sprite; with instant set,
// only the end colour counts.
engine::Routine CelebrationPopup::AnimateEffectColor(engine::Ref<engine::ui::Sprite> sprite, engine::Color from,
                                                     engine::Color to, float speed, bool instant) {
    if (!sprite) co_return;
    if (instant) {
        sprite->SetColor(to);
        co_return;
    }
    // The progress is a member shared by all runs. A second run started before the first has ended
    // resets it and both then advance it, so one flash has to be awaited before the next begins.
    _animationLerpFactor = 0.0f;
    while (true) {
        if (!sprite) co_return;
        _animationLerpFactor += engine::Time::deltaTime() * speed;
        sprite->SetColor(LerpColor(from, to, std::min(_animationLerpFactor, 1.0f)));
        co_yield {};
        if (_animationLerpFactor >= 1.0f) co_return;
    }
}

engine::Routine CelebrationPopup::AnimateScreenFlash(engine::Ref<engine::ui::Sprite> sprite) {
    if (!sprite) co_return;
    sprite->SetColor(EFFECT_INITIAL_COLOR);
    // With the instant flag the sprite turns white at once and the speed of 1 isn't used. The fade
    // back that follows takes a tenth of a second and isn't awaited.
    co_await AnimateEffectColor(sprite, EFFECT_INITIAL_COLOR, engine::Color::white(), 1.0f, true);
    const engine::Color now = sprite ? sprite->color() : engine::Color::white();
    StartCoroutine(AnimateEffectColor(sprite, now, EFFECT_INITIAL_COLOR, 10.0f, false));
}

engine::Routine CelebrationPopup::StartIdleAnimationFor(engine::Ref<engine::Transform> target, engine::Vector3 base) {
    // A random phase, so objects started together don't bob in unison. The sine of 2t repeats
    // about every 3.14 seconds and moves the object 10 units up and down around the base. The loop
    // ends only when the target is gone.
    float t = TRandom::Range(0.0f, 6.0f);
    while (target) {
        t += engine::Time::deltaTime();
        target->SetLocalPosition({base.x, base.y + std::sin(2.0f * t) * 10.0f, base.z});
        co_yield {};
    }
}

engine::Routine CelebrationPopup::TweenScaleUpDown(engine::Ref<engine::GameObject> go) {
    if (!go) co_return;
    const float down = _scaleUpDuration * _scaleDownDurationFactor;
    auto* tween = go->GetComponent<engine::ui::TweenScale>();
    if (!tween) {
        // The handler is added together with the component, so a second pulse on the same object
        // finds the tween and doesn't subscribe again.
        tween = go->AddComponent<engine::ui::TweenScale>();
        // Lives as long as the tween: the way down is played after every way up.
        tween->onFinished
            .Subscribe([down, method = _scaleDownMethod](engine::ui::Tweener& t) {
                // The end of the way down raises the same event. Without this test it would start
                // another reverse each time it finished.
                if (!t.playingForward()) return; // back at the start
                t.duration = down;
                t.method = method;
                t.PlayReverse();
            })
            .Release();
    }
    const engine::Vector3 own = transform()->localScale();
    // The whole set-up is repeated for each pulse because the way down has left its own duration
    // and method in the tween.
    tween->from = go->transform()->localScale();
    // The peak size is based on the popup's own scale, not on the label's, so it doesn't grow from
    // pulse to pulse.
    tween->to = {own.x * _scaleTargetFactor.x, own.y * _scaleTargetFactor.y, own.z * _scaleTargetFactor.z};
    tween->duration = _scaleUpDuration;
    tween->method = _scaleUpMethod;
    tween->SetTweenFactor(0.0f);
    tween->PlayForward();
    // Covers both directions, so an awaiting caller goes on when the object is back at its
    // starting size.
    co_yield engine::WaitForSeconds{_scaleUpDuration + down};
}

// The clip is passed by value, so it stays alive through the delay even if the popup drops its own
// reference. A null clip waits and then does nothing.
engine::Routine CelebrationPopup::PlaySoundDelayed(std::shared_ptr<engine::AudioClip> clip, float delay, float volume) {
    co_yield engine::WaitForSeconds{delay};
    if (clip) UI::UISound::Play(clip, volume);
}

engine::Routine CelebrationPopup::AnimateStripes() {
    constexpr int32_t kStripes = 12;
    constexpr float kTop = 700.0f;
    constexpr float kBottom = -225.0f;
    // Set before the first wait, and also when there is no stripe panel below, so the label
    // colours follow the weekly background and not the stripes themselves.
    _stripeCoroutineRunning = true;
    SetBackground(weeklyHuntBackground);
    // Put away at once: a destroyed stripe stays until the frame ends.
    for (const engine::Ref<engine::ui::Sprite>& stripe : _stripeTextures)
        if (stripe) {
            stripe->gameObject()->SetActive(false);
            engine::Destroy(stripe->gameObject());
        }
    _stripeTextures.clear();
    _stripeSpeeds.clear();
    engine::GameObject* panel = stripePanel.get();
    if (!panel) co_return;
    const engine::Color colour = GlobalColorsGenerated::WEEKLYHUNT_CELEBRATION_STRIPE_COLOR;
    // Speed decides the look: 600 gives alpha 0.48 and scale 0.65, 2000 gives 0.9 and full size.
    // Slow stripes are therefore smaller and fainter. It is applied again when a stripe gets a new
    // speed, so the two never drift apart.
    auto dress = [&](engine::ui::Sprite& stripe, float speed) {
        stripe.MakePixelPerfect();
        engine::Color c = colour;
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
        if (!weeklyHuntStripe.empty()) stripe->SetSpriteName(weeklyHuntStripe);
        // The largest value a 32-bit signed integer holds, so no other sprite can have a greater
        // depth.
        stripe->SetDepth(2147483647);
        dress(*stripe, speed);
        // The first positions are spread over the whole height, so the background is filled from
        // the start. Later entries come in at the lower border.
        go->transform()->SetLocalPosition({TRandom::Range(-150.0f, 150.0f), TRandom::Range(kBottom, kTop), 0.0f});
        _stripeTextures.emplace_back(stripe);
        _stripeSpeeds.push_back(speed);
    }
    co_yield {};
    while (true) {
        for (size_t i = 0; i < _stripeTextures.size(); ++i) {
            engine::ui::Sprite* stripe = _stripeTextures[i].get();
            if (!stripe) continue;
            engine::Vector3 p = stripe->transform()->localPosition();
            // A stripe past the upper border is reused instead of destroyed: new speed, matching
            // look, new horizontal place, back at the bottom. The number of stripes stays constant
            // and both lists keep their order.
            if (p.y > kTop) {
                _stripeSpeeds[i] = static_cast<float>(TRandom::Range(600, 2000));
                dress(*stripe, _stripeSpeeds[i]);
                stripe->transform()->SetLocalPosition({TRandom::Range(-150.0f, 150.0f), kBottom, 0.0f});
            } else {
                // Scaled by the frame time, so the pace doesn't depend on the frame rate: at speed
                // 1200 a frame of a sixtieth of a second moves the stripe 20 units.
                p.y += _stripeSpeeds[i] * engine::Time::deltaTime();
                stripe->transform()->SetLocalPosition(p);
            }
        }
        co_yield {};
    }
}
